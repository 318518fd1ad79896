/*
 * Gathers the securities rows of one share from several SQLite files into a single prepared list,
 * with totals on request. The SQL text is built once and run on each file in name order, through a
 * read-only connection opened for that file. Row colours and totals carry on from one file to the
 * next.
 */
#include "reports/detail_securities.h"

#include "foundation/amounts.h"
#include "foundation/dates.h"
#include "foundation/dberror.h"
#include "foundation/text.h"
#include "securities/share_positions.h"

#include <wx/intl.h>

namespace
{

// Finds the term in one array, case-sensitively, and takes the entry at the same index of the
// other. A null array, an unknown term or a local array that is too short falls back to the
// message catalogue, which gives the text itself when it has no translation.
wxString Shown(const wxString& english, const wxArrayString* englishTerms, const wxArrayString* localTerms)
{
    if (englishTerms && localTerms)
    {
        const int at = englishTerms->Index(english, true);
        if (at != wxNOT_FOUND && static_cast<size_t>(at) < localTerms->GetCount())
            return (*localTerms)[at];
    }
    return wxGetTranslation(english);
}

wxString AmountCell(wxSQLite3ResultSet& rows, const char* column, bool comma)
{
    // NULL gives a blank cell, while a stored zero is still formatted as an amount.
    if (rows.IsNull(column))
        return wxString();
    return MontantToEurosToString(static_cast<long>(rows.GetInt64(column).GetValue()), comma);
}

} // namespace

wxArrayString SecuritiesDetailCaptions()
{
    wxArrayString captions;
    // wxTRANSLATE only marks a text for extraction; the loop translates it at run time. The order
    // must match the cells built in PrepareSecuritiesDetailRows.
    for (const char* caption : {wxTRANSLATE("Transaction date"), wxTRANSLATE("Account"), wxTRANSLATE("Share name"),
                                wxTRANSLATE("Quantity"), wxTRANSLATE("Quote"), wxTRANSLATE("Operation"),
                                wxTRANSLATE("Shares cost"), wxTRANSLATE("Fees"), wxTRANSLATE("Category"),
                                wxTRANSLATE("Rec"), wxTRANSLATE("Dividends"), wxTRANSLATE("Note")})
        captions.Add(wxGetTranslation(caption));
    return captions;
}

TransactionRows PrepareSecuritiesDetailRows(const wxArrayString& baseFiles, const wxString& globalName,
                                            const wxString& share, const wxArrayString& accounts,
                                            bool separatorComma, int dateDisplayMode, const wxColour& first,
                                            const wxColour& second, const wxArrayString* dbTermsEnglish,
                                            const wxArrayString* dbTermsLocal, SecuritiesTotals* totals)
{
    wxString sql = "SELECT * FROM MouvementsTitres WHERE Titre='" + OneQuoteToTwo(share) + "'";
    // An empty account list gives "IN ()", which SQLite accepts and which matches no row.
    if (accounts.IsEmpty() || accounts[0] != "__AllAccounts__")
    {
        wxString list;
        for (const wxString& account : accounts)
            list += (list.empty() ? "'" : ",'") + OneQuoteToTwo(account) + "'";
        sql += " AND Compte IN (" + list + ")";
    }
    sql += " ORDER BY DateOperation";
    wxArrayString files = YearFilesOfList(baseFiles, globalName);
    // The SQL orders rows within one file only, so the order across files rests on how their names
    // sort.
    files.Sort();
    TransactionRows prepared;
    for (const wxString& file : files)
    {
        try
        {
            wxSQLite3Database db;
            OpenDatabase(db, file, WXSQLITE_OPEN_READONLY);
            wxSQLite3ResultSet rows = db.ExecuteQuery(sql);
            while (rows.NextRow())
            {
                TransactionRow row(
                    {ConvertFromYMD(rows.GetAsString("DateOperation"), dateDisplayMode), rows.GetAsString("Compte"),
                     rows.GetAsString("Titre"), rows.GetAsString("Nombre"), rows.GetAsString("Cours"),
                     Shown(rows.GetAsString("Operation"), dbTermsEnglish, dbTermsLocal),
                     AmountCell(rows, "CoutTitres", separatorComma), AmountCell(rows, "Frais", separatorComma),
                     rows.GetAsString("Categorie"), rows.GetAsString("Rapprochement"),
                     AmountCell(rows, "Dividends", separatorComma), rows.GetAsString("Note")},
                    rows.GetAsString("Ordinal"));
                // The count includes rows of earlier files, so the colours keep alternating across
                // a change of file.
                row.background = prepared.Count() % 2 == 0 ? first : second;
                if (totals != nullptr)
                {
                    // Sums are added to what the caller passes in, so it must start at zero; a
                    // NULL counts as 0.
                    totals->quantity += rows.GetInt64("Nombre", 0).GetValue();
                    totals->cost += rows.GetInt64("CoutTitres", 0).GetValue();
                    totals->fees += rows.GetInt64("Frais", 0).GetValue();
                    totals->dividends += rows.GetInt64("Dividends", 0).GetValue();
                }
                prepared.Append(std::move(row));
            }
            // The statement is released before its connection is closed. Rows appended before an
            // exception stay listed, and their amounts stay in the totals.
            rows.Finalize();
            db.Close();
        }
        catch (const wxSQLite3Exception&)
        {
            // A copy or a damaged file in the data folder: the other years still show.
        }
    }
    return prepared;
}
