/*
 * Lists the forms in which a term of the program may stand in stored data. A fixed table pairs
 * English terms with their French; StoredForms adds the running catalogue's translation, and the
 * other lookups build on it. AddOnce keeps each result free of blanks and repeats.
 */
#include "foundation/ownterms.h"

#include <wx/intl.h>

#include <vector>

namespace
{

// The languages the program ships besides English. A language added to the
// catalogues adds its forms here.
const std::vector<OwnTermForm> forms = {
    {wxTRANSLATE("Account to account transfer"), "Virement de compte à compte"},
    {wxTRANSLATE("Loan acct to current acct"), "Du compte de prêt au compte courant"},
    {wxTRANSLATE("Loan management"), "Gestion du prêt"},
    {wxTRANSLATE("Update value"), "Actualisation de la valeur"},
    {wxTRANSLATE("Year-end value"), "Valeur de fin d'exercice"},
    {wxTRANSLATE("Grouped debits"), "Débits groupés"},
    {wxTRANSLATE("Grouped credits"), "Crédits groupés"},
    {wxTRANSLATE("Totals"), "Totaux"},
    {wxTRANSLATE("Shares bought"), "Titres achetés"},
    {wxTRANSLATE("Shares sold"), "Titres vendus"},
    {wxTRANSLATE("Revenues"), "Revenus"},
    {wxTRANSLATE("Dividends"), "Dividendes"},
    {wxTRANSLATE("Membership Fee"), "Cotisation"},
};

// The comparison minds case, so forms differing only in capitals are both kept.
void AddOnce(wxArrayString& list, const wxString& form)
{
    if (!form.empty() && list.Index(form, true) == wxNOT_FOUND)
        list.Add(form);
}

} // namespace

const std::vector<OwnTermForm>& OwnTermForms()
{
    return forms;
}

wxArrayString StoredForms(const wxString& english)
{
    wxArrayString found;
    AddOnce(found, english);
    for (const OwnTermForm& form : forms)
        if (english == form.english)
            AddOnce(found, wxString::FromUTF8(form.french));
    // Under French, "Totals" has already given "Totals" and "Totaux", and the catalogue's "Totaux"
    // is dropped as a repeat. Without a translation wxGetTranslation returns the English, dropped
    // likewise.
    AddOnce(found, wxGetTranslation(english));
    return found;
}

bool IsStoredForm(const wxString& stored, const wxString& english)
{
    return StoredForms(english).Index(stored, true) != wxNOT_FOUND;
}

// Only these eight terms are left out of sums; "Dividends" or "Shares sold" are in the table but
// not here.
wxArrayString TechnicalCategories()
{
    wxArrayString terms;
    for (const char* term : {"Account to account transfer", "Loan acct to current acct", "Loan management",
                             "Update value", "Year-end value", "Grouped debits", "Grouped credits", "Totals"})
        for (const wxString& form : StoredForms(term))
            AddOnce(terms, form);
    return terms;
}
