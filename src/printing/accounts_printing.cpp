// The main frame's printing and export commands: the print button, the
// displayed-list export button and the export of the year's transactions.

#include "app/accounts.h"

#include "database/yearfiles.h"
#include "foundation/dberror.h"
#include "printing/exportfiles.h"
#include "printing/gridexport.h"
#include "printing/listctrlprint.h"
#include "printing/listexport.h"
#include "printing/printsetup.h"
#include "printing/rowchoice.h"
#include "printing/selectmonthtoprint.h"

#include <wx/msgdlg.h>
#include <wx/stattext.h>

namespace
{

// The account's opening balance in cents (0 for a view without one).
long long OpeningBalanceOf(wxSQLite3Database* db, const wxString& account)
{
    // The account name is bound, not pasted into the SQL, so a quote in it cannot break the query.
    // A name with no row in ComptesCourants and a NULL SoldeInitial both end in 0.
    wxSQLite3Statement statement = db->PrepareStatement("SELECT SoldeInitial FROM ComptesCourants WHERE Compte = ?");
    statement.Bind(1, account);
    wxSQLite3ResultSet rows = statement.ExecuteQuery();
    return rows.NextRow() ? rows.GetInt64(0, 0).GetValue() : 0;
}

} // namespace

// The name in the account header, as the view shows it.
static wxString ShownAccountName(const Accounts* frame)
{
    // The header label wins while it has text; without a label, or with an empty one, compte
    // stands in. The callers also hand the result to OpeningBalanceOf, so it has to equal a Compte
    // value for the balance to be found.
    if (frame->staticHeader3 != nullptr && !frame->staticHeader3->GetLabel().empty())
        return frame->staticHeader3->GetLabel();
    return frame->compte;
}

// Asks for "All" or a month, to print or (without the page set-up) to
// export; false when the user gave up.
static bool ChooseMonth(Accounts* frame, bool hidePageSetup, int* month, bool* pageSetupAsked)
{
    SelectMonthToPrint dialog(frame, ID_SELECTMONTHTOPRINT,
                              hidePageSetup ? _("Select month to export") : _("Select month to print"));
    // The settings travel in a copy: the dialog must have them in dtx before ShowModal, and the
    // answers are read back from dtx after OK. On a cancel, month and pageSetupAsked keep what the
    // caller put in them.
    SelectMonthToPrintDTX data;
    data.PageSetup = frame->displayPageSetupDialog;
    data.HidePageSetup = hidePageSetup;
    data.Font = frame->applicationFont;
    data.LastMonth = static_cast<int>(frame->latestTransactionMonth);
    data.FirstMonth = static_cast<int>(frame->exerciseStartMonth);
    data.MonthList = &frame->monthLabels;
    data.CurrentMonth = MonthInYear(frame->todayIso, frame->exerciseStartYear, frame->exerciseStartMonth,
                                    frame->exerciseEndYear, frame->exerciseEndMonth);
    dialog.dtx = data;
    if (dialog.ShowModal() != wxID_OK)
        return false;
    data = dialog.dtx;
    *month = data.SelectedMonth;
    // The export passes null here, as it has no use for the answer.
    if (pageSetupAsked != nullptr)
        *pageSetupAsked = !hidePageSetup && data.PageSetupPressed;
    return true;
}

void Accounts::OnBITMAPBUTTONImprimerClick(wxCommandEvent&)
{
    if (listCtrlMouvements == nullptr)
        return;
    // Nothing follows the guarded block, so a return inside the lambda ends the whole command:
    // giving up in the month chooser prints nothing.
    GuardDatabase(this, {db, globalDb}, [this] {
        wxPrintData printData;
        wxPageSetupDialogData pageSetup;
        DefaultPaper(printData, pageSetup);
        OfferPageSetup(this, globalDb, &displayPageSetupDialog, printData, pageSetup);
        printFontSize = ReadPrintFontSize(globalDb);
        // Refreshed before ChooseMonth, which hands it to the dialog as the last month.
        latestTransactionMonth = LatestTransactionMonth(db);

        // Selected rows settle what is printed, so no month is asked for; month stays 0 and
        // PrintListLines reads the selection from the list itself.
        int month = 0;
        if (listCtrlMouvements->SelectedRows().empty())
        {
            bool pageSetupAsked = false;
            if (!ChooseMonth(this, false, &month, &pageSetupAsked))
                return;
            // The chooser's "Page Setup" button: the dialog it names, then
            // the print goes on with the month chosen.
            if (pageSetupAsked)
            {
                // The dialog works on a copy, so a cancel leaves both pageSetup and printData as
                // they were.
                wxPageSetupDialogData chosen(pageSetup);
                chosen.SetPrintData(printData);
                if (Printer().pageSetup(this, chosen))
                {
                    // Both are taken over together: PrintListLines receives them separately, and
                    // the paper laid out must be the paper printed on.
                    pageSetup = chosen;
                    printData = chosen.GetPrintData();
                }
            }
        }
        const wxString account = ShownAccountName(this);
        // For "Stocks" the opening balance is passed as 0 without a query.
        const bool stocks = compteType == "Stocks";
        PrintListLines(listCtrlMouvements, account, compteType, stocks ? 0 : OpeningBalanceOf(db, account),
                       YearLabelOfFile(baseFile), static_cast<int>(exerciseStartMonth), month, pageSetup,
                       printData, &monthLabels, separatorComma, dateYYYYMMDD, printFontSize, applicationFont);
    });
}

void Accounts::OnBITMAPBUTTONExcelClick(wxCommandEvent&)
{
    if (listCtrlMouvements == nullptr)
        return;
    GuardDatabase(this, {db}, [this] {
        latestTransactionMonth = LatestTransactionMonth(db);
        int month = 0;
        // Unlike the print command, the export does not look at the selected rows: it takes one
        // month or the whole list.
        if (!ChooseMonth(this, true, &month, nullptr))
            return;
        const wxString chosen = Files().saveFile(this, _("Select a file"), excelDir);
        if (chosen.empty())
            return;
        // The question before replacing is asked for the completed path: when "march" was chosen,
        // it is "march.csv" that could be overwritten.
        const wxString path = ExportFilePath(chosen);
        if (!ConfirmReplace(this, path))
            return;

        const wxString account = ShownAccountName(this);
        const bool stocks = compteType == "Stocks";
        const ListSnapshot snapshot = SnapshotOf(listCtrlMouvements);
        RowRequest request;
        // Month 3 asks for that month alone; 0, or any number outside 1 to 12, asks for all rows.
        request.kind = month >= 1 && month <= 12 ? RowRequest::Month : RowRequest::All;
        request.month = month;
        request.stocks = stocks;
        request.dateMode = dateYYYYMMDD;
        request.openingCents = stocks ? 0 : OpeningBalanceOf(db, account);
        request.yearLabel = YearLabelOfFile(baseFile);
        request.startMonth = static_cast<int>(exerciseStartMonth);
        request.monthLabels = &monthLabels;
        const RowChoice choice =
            ChooseRows(*snapshot.rows, snapshot.rowCount, LocateColumns(snapshot.captions), request);
        const wxString title = request.kind == RowRequest::Month ? account + " " + choice.periodText : account;
        // WriteExportFile has already told the user of a failure, so the handler just ends without
        // the success message.
        if (!WriteExportFile(this, path, DisplayedListText(snapshot, choice, title, stocks)))
            return;
        wxString done = _("Excel file created: '*'");
        // The path goes in after the translation, so a translated message must keep the '*'.
        done.Replace("*", path);
        wxMessageBox(done, _("Message"), wxOK | wxCENTRE);
    });
}

void Accounts::OnMENUITEMGestionExportExcelClick(wxCommandEvent&)
{
    GuardDatabase(this, {db}, [this] {
        const wxString folder =
            Files().folder(this, _("The folder to save 'MouvementsGestionComptes.txt' in?"));
        if (folder.empty())
            return;
        const wxString path = folder + "/" + AllTransactionsFileName;
        if (!ConfirmReplace(this, path))
            return;
        // The text is built in full before WriteExportFile is entered, so a query that throws
        // leaves an existing file as it was.
        if (!WriteExportFile(this, path, AllTransactionsText(db)))
            return;
        wxString done = _("'MouvementsGestionComptes.txt' was saved in 'P*ath', its fields separated by semicolons");
        done.Replace("P*ath", folder);
        wxMessageBox(done, _("Message"), wxOK | wxCENTRE);
    });
}
