#include "reports/detail_securities.h"

#include "foundation/amounts.h"
#include "foundation/dates.h"
#include "foundation/dberror.h"
#include "foundation/text.h"
#include "reports/detaildesoperations.h"
#include "securities/share_positions.h"
#include "view/transactionlist.h"

#include <wx/intl.h>
#include <wx/stattext.h>

namespace
{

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
    if (rows.IsNull(column))
        return wxString();
    return MontantToEurosToString(static_cast<long>(rows.GetInt64(column).GetValue()), comma);
}

} // namespace

wxArrayString SecuritiesDetailCaptions()
{
    wxArrayString captions;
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
                                            const wxArrayString* dbTermsLocal)
{
    wxString sql = "SELECT * FROM MouvementsTitres WHERE Titre='" + OneQuoteToTwo(share) + "'";
    if (accounts.IsEmpty() || accounts[0] != "__AllAccounts__")
    {
        wxString list;
        for (const wxString& account : accounts)
            list += (list.empty() ? "'" : ",'") + OneQuoteToTwo(account) + "'";
        sql += " AND Compte IN (" + list + ")";
    }
    sql += " ORDER BY DateOperation";
    wxArrayString files = YearFilesOfList(baseFiles, globalName);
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
                row.background = prepared.Count() % 2 == 0 ? first : second;
                prepared.Append(std::move(row));
            }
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

bool DetailDesOperations::SecuritiesMode() const
{
    return !dtx.Titre.empty();
}

void DetailDesOperations::SetUpSecuritiesMode()
{
    wxString heading = dtx.Title;
    if (!dtx.ShortTitle.empty())
    {
        const size_t cut = heading.find("(CD)");
        if (cut != wxString::npos)
            heading = heading.substr(0, cut);
    }
    heading.Replace("*", dtx.Titre);
    SetTitle(heading);
    staticHeading->SetLabel(heading);
    if (dtx.Font.IsOk())
        listDetail->SetFont(dtx.Font);
    listDetail->DeleteAllColumns();
    for (const wxString& caption : SecuritiesDetailCaptions())
        listDetail->AppendColumn(caption);
    const wxArrayString none;
    listDetail->SetRows(PrepareSecuritiesDetailRows(dtx.BaseFileList ? *dtx.BaseFileList : none, _("Tallora"),
                                                    dtx.Titre, dtx.AccountList ? *dtx.AccountList : none,
                                                    dtx.SeparatorComma, dtx.DateDisplayMode, dtx.Colour1, dtx.Colour2,
                                                    dtx.DbTermsEnglish, dtx.DbTermsLocal));
    for (int column = 0; column < listDetail->GetColumnCount(); ++column)
        listDetail->FitColumn(column);
    GetSizer()->Fit(this);
}
