// The main frame's portfolio reports: the shares portfolio at current
// quotes and the shares history of a securities account.

#include "app/accounts.h"

#include "app/choixcompte.h"
#include "foundation/dberror.h"
#include "securities/quote_pages.h"
#include "securities/rapportportefeuille.h"
#include "securities/sharesaccounthistory.h"

#include <wx/msgdlg.h>

// Opens the portfolio report on the shares currently held. It stops if a share in Titres has an
// empty currency, refreshes the frame's held-share lists, lends them to the modal report by
// pointer, and afterwards stores the page setup choice if the report changed it.
void Accounts::OnMENUITEMRapportPortefeuilleTitresClick(wxCommandEvent&)
{
    bool missingCurrency = false;
    // The query result is kept in a local flag, so that the message box opens after the result set
    // is closed.
    if (!GuardDatabase(this, {globalDb}, [&] {
            wxSQLite3ResultSet rows = globalDb->ExecuteQuery("SELECT * FROM Titres WHERE Devise = ''");
            missingCurrency = rows.NextRow();
        }))
        return;
    if (missingCurrency)
    {
        wxMessageBox(_("Before using this function, please update the shares to include the currency, the "
                       "exchange,\nthe Isin code for shares traded on Euronext, or the Bloomberg-type codes for "
                       "the other shares"),
                     _("Message"), wxOK | wxCENTRE, this);
        return;
    }
    CloseOpenReports();
    // Must run before the count is taken: it rebuilds activeShareNames, whose length sets the size
    // of the two text lists below.
    UpdateActiveShares();
    const size_t held = activeShareNames.GetCount();
    activeShareText1.SetCount(held);
    activeShareText2.SetCount(held);
    // These two lists run parallel to activeShareNames: entry i holds the quote and the quote date
    // of share i. They are blanked so that the report starts without earlier quotes.
    for (size_t i = 0; i < held; ++i)
    {
        activeShareText1[i].clear();
        activeShareText2[i].clear();
    }
    ApplyQuoteSiteSettings(iniFile);

    RapportPortefeuilleDTX data;
    // Most of the lists are passed as pointers to the frame's own members, so the report works on
    // the frame's data and not on a copy. They must not be rebuilt while it is open.
    data.AccountList = &stockAccounts;
    data.Database = db;
    data.DbTermsEnglish = &dbTermsEnglish;
    data.BaseFileList = &baseFiles;
    data.ShareExchangeCodes = &activeShareExchCodes;
    data.ShareExchanges = &activeShareExchanges;
    data.Font = listFont;
    data.GlobalDatabase = globalDb;
    data.MonthLabels = &monthLabels;
    data.EvenRowColour = lightBlue;
    data.ShareQuotes = &activeShareText1;
    data.PrincipalCurrency = principalCurrency;
    data.ShareCurrencies = &activeShareCurrencies;
    data.ShareIsinCodes = &activeShareIsin;
    data.SeparatorComma = separatorComma;
    data.DisplayPageSetupDialog = displayPageSetupDialog;
    data.ShareNames = &activeShareNames;
    data.ShareQuoteDates = &activeShareText2;
    data.SharePampTexts = &activeSharePamp;
    data.DbTermsLocal = &dbTermsTranslated;
    data.ShareQuantities = &activeShareQuantities;
    data.DetailOddRowColour = lightGreen;
    data.OddRowColour = darkBlue;
    data.DateDisplayMode = dateYYYYMMDD;
    data.DetailEvenRowColour = darkGreen;

    RapportPortefeuille* report = new RapportPortefeuille(this, ID_RAPPORTPORTEFEUILLE, _("Shares portfolio"));
    // The report gets its own copy of data, which is why the flag is read back from report->dtx
    // after ShowModal.
    report->dtx = data;
    report->ShowModal();
    if (report->dtx.DisplayPageSetupDialog != displayPageSetupDialog)
    {
        displayPageSetupDialog = report->dtx.DisplayPageSetupDialog;
        GuardDatabase(this, {globalDb}, [&] {
            // There is no WHERE clause, so the flag is set in each row of Preferences.
            globalDb->ExecuteUpdate(wxString("UPDATE Preferences SET DisplayPageSetupDialog='") +
                                    (displayPageSetupDialog ? "Y" : "N") + "'");
        });
    }
    // Created with new, so it is released with Destroy, after the last read of its dtx.
    report->Destroy();
}

// Asks for a securities account, then shows its history. The choices are gathered from the year
// files, so an account found only in another year can still be picked.
void Accounts::OnMENUITEMRapportHistoriqueCompteTitresClick(wxCommandEvent&)
{
    accountChoices.Clear();
    accountChoices.Add(_("All stock accounts"));
    for (const wxString& account : StockAccountsOfFiles(baseFiles, appName))
        if (accountChoices.Index(account, true) == wxNOT_FOUND)
            accountChoices.Add(account);

    ChoixCompteDTX chooserData;
    chooserData.Database = db;
    chooserData.Font = applicationFont;
    chooserData.AccountList = &accountChoices;
    ChoixCompte chooser(this, 10134, _("Select account"), wxDefaultPosition, wxSize(400, 300),
                        wxCAPTION | wxRESIZE_BORDER | wxSYSTEM_MENU | wxCLOSE_BOX | wxTAB_TRAVERSAL);
    chooser.dtx = chooserData;
    // Cancelling the chooser ends the command before the history is built.
    if (chooser.ShowModal() != wxID_OK)
        return;

    SharesAccountHistoryDTX data;
    data.Database = db;
    data.Account = chooser.dtx.SelectedAccount;
    data.BaseFiles = &baseFiles;
    data.Font = listFont;
    data.GlobalDatabase = globalDb;
    data.RowColour = lightGreen;
    data.ShareNames = &shareNames;
    SharesAccountHistory history(this, ID_SHARESACCOUNTHISTORY, _("Shares history"), wxDefaultPosition,
                                 wxDefaultSize,
                                 wxCAPTION | wxRESIZE_BORDER | wxSYSTEM_MENU | wxCLOSE_BOX | wxTAB_TRAVERSAL);
    history.dtx = data;
    history.ShowModal();
}
