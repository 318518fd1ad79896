#pragma once
// The program's own words that it writes into a transaction's category in
// the language it runs in ("Account to account transfer" in English,
// "Virement de compte à compte" in French). The language follows the
// system's, so one data folder may hold both: whatever recognises such a
// category, or leaves it out of a sum, knows every form.

#include <wx/arrstr.h>
#include <wx/string.h>

#include <vector>

// Every form a term given in English may be stored in: the English, its form
// in each language the program ships, and the current catalogue's (a
// language added later).
wxArrayString StoredForms(const wxString& english);

// True when stored is one of those forms.
bool IsStoredForm(const wxString& stored, const wxString& english);

// The categories of the program's own that stand for no income or expense:
// transfers between accounts, the loan's management, value updates, the
// bank lines of composite amounts (whose elements count) and the label of
// the totals; every stored form of each. Reports and budgets leave them out.
wxArrayString TechnicalCategories();

// The French form of each term above that has one, for the check against the
// catalogue.
struct OwnTermForm
{
    const char* english;
    const char* french; // UTF-8
};
const std::vector<OwnTermForm>& OwnTermForms();
