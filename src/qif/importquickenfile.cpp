/*
 * Runs the QIF import dialog: choosing a file loads it, the year found in it fills the account
 * list, and choosing an account enables Import. Each step starts from the control event of the one
 * before, and a change to an earlier field withdraws what follows. Run then checks the dates,
 * opens or creates the year's base, settles the records against a reference base and records them.
 * The running flag makes the handlers ignore events meanwhile. Results go back to the caller in
 * dtx.
 */
#include "qif/importquickenfile.h"

#include "database/currentyear.h"
#include "database/globaldb.h"
#include "database/nextyear.h"
#include "database/yearfiles.h"
#include "database/yearupgrade.h"
#include "foundation/dberror.h"
#include "foundation/gtkcalls.h"
#include "foundation/readprogress.h"
#include "foundation/uihelpers.h"
#include "qif/translatetransactioncodes.h"

#include <wx/button.h>
#include <wx/choice.h>
#include <wx/evtloop.h>
#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/intl.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/utils.h>

namespace
{

void Inform(wxWindow* parent, const wxString& text)
{
    wxMessageBox(text, _("Message"), wxOK | wxCENTRE, parent);
}

// GTK file filters tell letter case apart: every spelling of the extension.
wxString QifWildcard()
{
    wxArrayString patterns;
    // The three bits of mask choose the case of the three letters: 0 gives "*.qif", 5 gives
    // "*.QiF" and 7 gives "*.QIF".
    for (int mask = 0; mask < 8; ++mask)
    {
        wxString pattern = "*.";
        pattern += (mask & 1) ? 'Q' : 'q';
        pattern += (mask & 2) ? 'I' : 'i';
        pattern += (mask & 4) ? 'F' : 'f';
        patterns.Add(pattern);
    }
    // The '\0' turns off wxJoin's escaping.
    const wxString list = wxJoin(patterns, ';', '\0');
    return _("QIF files") + " (*.qif)|" + list + "|" + _("All files") + " (*)|*";
}

// Names at most ten lines, so a file with many bad records cannot swell the message; with twelve,
// the first ten are followed by ", ...".
wxString LineList(const std::vector<long>& lines)
{
    wxString text;
    const size_t shown = std::min<size_t>(lines.size(), 10);
    for (size_t i = 0; i < shown; ++i)
        text += (i ? ", " : "") + wxString::Format("%ld", lines[i]);
    if (lines.size() > shown)
        text += ", ...";
    return text;
}

} // namespace

wxIMPLEMENT_DYNAMIC_CLASS(ImportQuickenFile, wxDialog);

wxBEGIN_EVENT_TABLE(ImportQuickenFile, wxDialog)
    EVT_BUTTON(ID_BUTTON_BROWSE_QIF, ImportQuickenFile::OnBUTTONBrowseQifClick)
    EVT_TEXT(ID_TEXTCTRL_QIF_FILE, ImportQuickenFile::OnTEXTCTRLQifFileTextUpdated)
    EVT_TEXT(ID_TEXTCTRL_QIF_YEAR, ImportQuickenFile::OnTEXTCTRLQifYearTextUpdated)
    EVT_CHOICE(ID_CHOICE_QIF_ACCOUNT, ImportQuickenFile::OnCHOICEQifAccountSelected)
    EVT_BUTTON(wxID_OK, ImportQuickenFile::OnProcessClick)
    EVT_BUTTON(wxID_CANCEL, ImportQuickenFile::OnCancelClick)
    EVT_CLOSE(ImportQuickenFile::OnCloseWindow)
wxEND_EVENT_TABLE()

void ImportQuickenFile::CreateControls()
{
    // The controls are made in the order they are used, which is also the Tab order.
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    SetSizer(sizer);
    const int item = wxALIGN_CENTER_HORIZONTAL | wxALL;
    const int cell = wxALIGN_CENTER_VERTICAL | wxALL;

    auto* fileRow = new wxBoxSizer(wxVERTICAL);
    sizer->Add(fileRow, 0, item, 5);
    buttonBrowse = new wxButton(this, ID_BUTTON_BROWSE_QIF, _("Browse for a QIF file"));
    fileRow->Add(buttonBrowse, 0, item, 5);
    textCtrlQifFile = new wxTextCtrl(this, ID_TEXTCTRL_QIF_FILE, wxEmptyString, wxDefaultPosition, wxSize(300, 50),
                                     wxTE_MULTILINE | wxTE_READONLY);
    // The path is chosen with the button above, never typed: no cursor, no Tab stop.
    gtk::NoTabStop(textCtrlQifFile);
    fileRow->Add(textCtrlQifFile, 0, item, 5);

    auto* grid = new wxFlexGridSizer(2, 0, 0);
    sizer->Add(grid, 0, item, 5);
    staticQifYear = new wxStaticText(this, ID_STATIC_QIF_YEAR, _("Year of transactions"));
    grid->Add(staticQifYear, 0, cell, 5);
    textCtrlQifYear = new wxTextCtrl(this, ID_TEXTCTRL_QIF_YEAR, wxEmptyString, wxDefaultPosition, wxSize(150, -1),
                                     wxTE_CENTRE);
    grid->Add(textCtrlQifYear, 0, cell, 5);
    grid->Add(new wxStaticText(this, wxID_STATIC, _("Name of account in Quicken")), 0, cell, 5);
    textCtrlQuickenAccountName = new wxTextCtrl(this, ID_TEXTCTRL_QUICKEN_ACCOUNT_NAME, wxEmptyString,
                                                wxDefaultPosition, wxSize(150, -1), wxTE_CENTRE | wxTE_READONLY);
    grid->Add(textCtrlQuickenAccountName, 0, cell, 5);
    grid->Add(new wxStaticText(this, ID_STATIC_NAME_IN_TALLORA, _("Name in Tallora")), 0, cell, 5);
    choiceQifAccount = new wxChoice(this, ID_CHOICE_QIF_ACCOUNT, wxDefaultPosition, wxSize(150, -1));
    // Enabled once the year field holds a complete label of the folder.
    choiceQifAccount->Enable(false);
    grid->Add(choiceQifAccount, 0, cell, 5);
    staticProcessed = new wxStaticText(this, ID_STATIC_PROCESSED, _("Processed"));
    grid->Add(staticProcessed, 0, cell, 5);
    textCtrlProcessed = new wxTextCtrl(this, ID_TEXTCTRL_PROCESSED, wxEmptyString, wxDefaultPosition,
                                       wxSize(150, -1), wxTE_CENTRE | wxTE_READONLY);
    grid->Add(textCtrlProcessed, 0, cell, 5);

    auto* buttons = OkCancelRow(this, _("Import"), _("Quit"));
    sizer->Add(buttons, 0, item, 5);
    buttonProcess = buttons->GetAffirmativeButton();
    buttonQuit = buttons->GetCancelButton();
    // Enabled by choosing an account, the last step before an import.
    buttonProcess->Enable(false);
}

bool ImportQuickenFile::TransferDataToWindow()
{
    SetFontAll(this, dtx.Font, true, nullptr, nullptr);
    mainDb = dtx.Database;
    globalDbQif = dtx.GlobalDatabase;
    // The paths built later get a folder ending in "/"; an empty folder stays empty and does not
    // turn into the root.
    if (!dtx.DataFolder.empty() && !dtx.DataFolder.EndsWith("/"))
        dtx.DataFolder += "/";
    if (globalDbQif != nullptr && globalDbQif->IsOpen())
        GuardDatabase(this, {}, [&] {
            wxSQLite3ResultSet months =
                globalDbQif->ExecuteQuery("SELECT MonthStartOfExercise, MonthEndOfExercise FROM ExerciseDates");
            // Without a row the members keep the months they had.
            if (months.NextRow())
            {
                exerciseStartMonth = months.GetInt(0);
                exerciseEndMonth = months.GetInt(1);
            }
        });
    Refit(this);
    return wxDialog::TransferDataToWindow();
}

wxString ImportQuickenFile::OpenBaseFile() const
{
    return YearFilePath(dtx.DataFolder, dtx.AppName, dtx.OpenYearLabel);
}

// Beyond the general form, the label must be the very one the folder's fiscal months give to a
// year starting in its first four digits. A label of another form fails the comparison.
bool ImportQuickenFile::IsYearLabelOfFolder(const wxString& label) const
{
    if (!IsYearLabel(label))
        return false;
    long first = 0;
    label.Left(4).ToLong(&first);
    return FiscalYearOf(exerciseStartMonth, exerciseEndMonth, first, exerciseStartMonth).label == label;
}

// Forgets the loaded file and all that was derived from it, but leaves the text fields to the
// caller. Used before a file is read and again when the dialog is made ready for the next.
void ImportQuickenFile::ClearFile()
{
    file = QifFile();
    fileLoaded = false;
    yearReady = false;
    destinationAccount.clear();
    choiceQifAccount->Clear();
    choiceQifAccount->Enable(false);
    buttonProcess->Enable(false);
}

void ImportQuickenFile::OnBUTTONBrowseQifClick(wxCommandEvent&)
{
    if (running)
        return;
    wxFileDialog dialog(this, _("QIF file"), wxEmptyString, wxEmptyString, QifWildcard(),
                        wxFD_OPEN | wxFD_FILE_MUST_EXIST);
    FitChooserToScreen(&dialog);
    if (dialog.ShowModal() != wxID_OK)
        return;
    // The total of an earlier import is dropped as soon as another file is chosen.
    dtx.ImportedTotal = 0;
    // SetValue sends a text event, so this line is what loads the file, through the handler below.
    textCtrlQifFile->SetValue(dialog.GetPath());
}

void ImportQuickenFile::OnTEXTCTRLQifFileTextUpdated(wxCommandEvent&)
{
    const wxString path = textCtrlQifFile->GetValue();
    if (path.empty() || running)
        return;
    ClearFile();
    // ChangeValue sends no event, so the year handler does not run on the emptied field.
    textCtrlQifYear->ChangeValue(wxString());
    textCtrlQuickenAccountName->ChangeValue(wxFileName(path).GetName());

    // The file is read once, here: the import works on what it found.
    QifFile read;
    FileRead outcome = FileRead::Done;
    {
        // The block ends the progress dialog before a message can open over it.
        ReadProgressDialog progress(this, path, readProgressDelayMs);
        progress.afterUpdate = duringRead;
        outcome = LoadQifFile(path, todayYear, _("Opening balance"), _("Account to account transfer"),
                              progress.Function(), &read);
    }
    if (outcome == FileRead::TooLarge)
    {
        const wxULongLong size = wxFileName::GetSize(path);
        Inform(this, FileTooLargeMessage(static_cast<long long>(size.GetValue())));
        ReadyForAnotherFile();
        return;
    }
    if (outcome == FileRead::Cancelled)
    {
        ReadyForAnotherFile();
        return;
    }
    if (outcome == FileRead::Changed)
    {
        Inform(this, FileChangedMessage(path));
        ReadyForAnotherFile();
        return;
    }
    // From here on the failures leave the path on display, while the three cases above empty the
    // fields. In both, fileLoaded stays false and Import stays off.
    if (outcome == FileRead::CannotRead)
    {
        Inform(this, _("The file cannot be read."));
        return;
    }
    if (read.result == QifUnreadable)
    {
        Inform(this, wxString::Format(_("Line %ld of the file cannot be read: its date or its amount is not "
                                        "understood.\n\nNothing was imported."),
                                      read.errorLine));
        return;
    }
    if (read.records.empty())
    {
        Inform(this, _("No transactions data to import"));
        return;
    }
    // The member is filled only after every check has passed; until then it stays empty, as
    // ClearFile left it.
    file = std::move(read);
    fileLoaded = true;
    // The first record's date proposes the year, and SetValue's event makes the year handler fill
    // the account list. Run checks the other records later.
    textCtrlQifYear->SetValue(
        FiscalYearLabelOfDate(file.records.front().dateOperation.ToWx(), exerciseStartMonth, exerciseEndMonth));
}

// Gives the base that accounts and codes are read from: the year after the open one when its file
// exists, else the open year. The result may be mainDb, which the caller must leave open, or own,
// which the caller closes. Closing own is what the callers do in both cases.
wxSQLite3Database* ImportQuickenFile::OpenReference(wxSQLite3Database& own)
{
    const wxString next = FollowingYearLabel(dtx.OpenYearLabel);
    const wxString nextFile = YearFilePath(dtx.DataFolder, dtx.AppName, next);
    if (next.empty() || !wxFileName::FileExists(nextFile))
        return mainDb;
    OpenDatabase(own, nextFile, WXSQLITE_OPEN_READWRITE);
    return &own;
}

void ImportQuickenFile::OnTEXTCTRLQifYearTextUpdated(wxCommandEvent&)
{
    if (running)
        return;
    // An edit withdraws the account and the Import button, since the account was checked against
    // the year typed before.
    yearReady = false;
    choiceQifAccount->Clear();
    choiceQifAccount->Enable(false);
    buttonProcess->Enable(false);
    destinationAccount.clear();
    wxString label = textCtrlQifYear->GetValue();
    label.Trim(true).Trim(false);
    // Only a whole label of the folder's form names a base: nothing is made
    // or opened while the user types.
    if (!IsYearLabelOfFolder(label))
        return;
    wxSQLite3Database own;
    wxArrayString accounts;
    // The names are copied out while the base is open; it is closed again before the list is
    // filled, so no connection is held while the user decides.
    const bool read = GuardDatabase(this, {}, [&] { accounts = QifAccountChoices(OpenReference(own)); });
    CloseQuietly(&own);
    if (!read)
        return;
    choiceQifAccount->Append(accounts);
    choiceQifAccount->Enable(true);
    yearReady = true;
}

void ImportQuickenFile::OnCHOICEQifAccountSelected(wxCommandEvent&)
{
    if (running)
        return;
    const wxString account = choiceQifAccount->GetStringSelection();
    if (account.empty())
        return;
    // Set before the question below and cleared again if the user declines.
    destinationAccount = account;
    wxString label = textCtrlQifYear->GetValue();
    label.Trim(true).Trim(false);
    const wxString importFile = YearFilePath(dtx.DataFolder, dtx.AppName, label);

    // The open year is looked up through its own connection. Another year is opened read-only and
    // only if its file exists, so choosing an account creates no base.
    bool hasRows = false;
    wxSQLite3Database reference, import;
    const bool read = GuardDatabase(this, {}, [&] {
        accountInfo = ReadQifAccountInfo(OpenReference(reference), account);
        if (label == dtx.OpenYearLabel)
            hasRows = AccountHasTransactions(mainDb, account);
        else if (wxFileName::FileExists(importFile))
        {
            import.Open(importFile, wxEmptyString, WXSQLITE_OPEN_READONLY);
            // The table is tested first, because querying a base without it would raise an error.
            hasRows = import.TableExists("Mouvements") && AccountHasTransactions(&import, account);
        }
    });
    CloseQuietly(&reference);
    CloseQuietly(&import);
    // The question is skipped when the reading failed; Import then stays off through the test of
    // read below.
    if (read && hasRows &&
        wxMessageBox(_("The account already contains transactions.\n\nSure you want to add the transactions in "
                       "this file?"),
                     _("Message"), wxYES_NO, this) != wxYES)
    {
        destinationAccount.clear();
        choiceQifAccount->SetSelection(wxNOT_FOUND);
        buttonProcess->Enable(false);
        return;
    }
    buttonProcess->Enable(read && fileLoaded && yearReady);
}

// Returns mainDb for the open year, own for another year, or null once the user has been told why.
// A missing file is accepted in two cases: the year after the open one, created here, and a year
// before the first, left to OpenYearBase. May throw, so it is called inside GuardDatabase.
wxSQLite3Database* ImportQuickenFile::OpenImportBase(const wxString& label, wxSQLite3Database& own)
{
    if (label == dtx.OpenYearLabel)
        return mainDb;
    const wxString file = YearFilePath(dtx.DataFolder, dtx.AppName, label);
    // Listed before a base is created, so a new next year is not among them; its path then
    // compares with the former last one for latestYear.
    const wxArrayString years = YearFilesOf(ListBaseFiles(dtx.DataFolder));
    if (!wxFileName::FileExists(file))
    {
        const wxString first = years.IsEmpty() ? wxString() : YearLabelOfFile(years[0]);
        if (label == FollowingYearLabel(dtx.OpenYearLabel))
        {
            // Made as the "Creation" command makes it, from the open year.
            const NextYearCreation made =
                CreateBaseForNextExercise(file, OpenBaseFile(), dtx.OpenYearLabel, exerciseStartMonth);
            if (made != NextYearCreation::Created)
            {
                // The file was found missing just above, so AlreadyExists is reported as a plain
                // failure.
                Inform(this, NextYearCreationTrouble(
                                 made == NextYearCreation::AlreadyExists ? NextYearCreation::Failed : made, label));
                return nullptr;
            }
            // Set as soon as the file exists, even if the import stops later: the main window
            // updates its menu from it.
            dtx.NextYearCreated = true;
        }
        else if (first.empty() || FirstYearOfLabel(label) >= FirstYearOfLabel(first))
        {
            // With bases from 2020 to 2024 and 2024 open, 2026 ends here, while 2019 goes on to be
            // made empty. A folder without year files ends here too, since first is then empty.
            Inform(this, wxString::Format(_("There is no base for %s.\n\nAn import can only create the base of "
                                            "the year after the open one, or of a year before the first one."),
                                          label));
            return nullptr;
        }
    }
    // Brought to the current shape (an older file), or made empty (a year
    // before the first one) by the year upgrade.
    YearUpgradeSettings settings;
    settings.yearFile = file;
    settings.principalCurrency = dtx.PrincipalCurrency;
    settings.latestYear = years.IsEmpty() || file >= years.Last();
    wxString log;
    if (!OpenYearBase(own, settings, dtx.AppName, log))
    {
        Inform(this, log);
        return nullptr;
    }
    // Waits up to two seconds for a lock held by another connection before giving up.
    own.SetBusyTimeout(2000);
    return &own;
}

QifImportOutcome ImportQuickenFile::RecordTransaction(wxSQLite3Database* database, const QifImportPlan& plan)
{
    // The callback shows the count given by RecordQifImport while it works. ChangeValue keeps the
    // display from sending events.
    return RecordQifImport(database, globalDbQif, plan, [this](int recorded) {
        textCtrlProcessed->ChangeValue(wxString::Format("%d", recorded));
        // Repaints only: no click or key reaches a window while rows are written.
        if (wxEventLoopBase* loop = wxEventLoopBase::GetActive())
            loop->YieldFor(wxEVT_CATEGORY_UI);
        if (duringRun)
            duringRun();
    });
}

void ImportQuickenFile::OnProcessClick(wxCommandEvent&)
{
    // Repeats the conditions that enable the button, so the import cannot start without a file, a
    // year and an account.
    if (running || !fileLoaded || !yearReady || destinationAccount.empty())
        return;
    // The flag is set before Run, which opens messages and repaints; handlers reached from there
    // return at once. Disabling the controls shows the same state to the user.
    running = true;
    for (wxWindow* control : {static_cast<wxWindow*>(buttonBrowse), static_cast<wxWindow*>(textCtrlQifYear),
                              static_cast<wxWindow*>(choiceQifAccount), static_cast<wxWindow*>(buttonProcess),
                              static_cast<wxWindow*>(buttonQuit)})
        control->Enable(false);
    Run();
    running = false;
    // The account choice and Import stay off: they come back with the next year label and the next
    // account.
    buttonBrowse->Enable(true);
    textCtrlQifYear->Enable(true);
    buttonQuit->Enable(true);
}

void ImportQuickenFile::Run()
{
    wxString label = textCtrlQifYear->GetValue();
    label.Trim(true).Trim(false);
    // A copy, because ReadyForAnotherFile clears the member.
    const wxString account = destinationAccount;

    // A row belongs to the file of its fiscal year: a file that spans two
    // is refused before anything is asked or made.
    std::int32_t monthInYear = 0; // YYYYMM of the last month found in the year
    for (const QifRecord& record : file.records)
    {
        // 20250314 divided by 100 gives 202503. A fiscal year is made of whole months, so later
        // records of a month already accepted skip the label computation.
        const std::int32_t month = record.dateOperation.Number() / 100;
        if (month == monthInYear)
            continue;
        if (FiscalYearLabelOfDate(record.dateOperation.ToWx(), exerciseStartMonth, exerciseEndMonth) == label)
        {
            monthInYear = month;
            continue;
        }
        // Stops at the first record outside the year, before a base is opened or created.
        Inform(this, wxString::Format(_("Line %ld of the file is dated %s, outside the year %s.\n\nEvery "
                                        "transaction of a file must fall in the year it is imported into: "
                                        "nothing was imported."),
                                      static_cast<long>(record.line), record.dateOperation.ToWx(), label));
        ReadyForAnotherFile();
        return;
    }

    wxBusyCursor busy;
    // These two own the connections opened here; the pointers below may refer to them or to
    // mainDb. Only the owners are closed, so the open year's connection survives the import.
    wxSQLite3Database importOwn, referenceOwn;
    wxSQLite3Database* importDb = nullptr;
    wxSQLite3Database* referenceDb = nullptr;
    std::vector<QifRecord> records;
    int result = QifLast;
    const bool prepared = GuardDatabase(this, {}, [&] {
        importDb = OpenImportBase(label, importOwn);
        // Nothing is thrown here, so the code below tests importDb as well as prepared.
        if (importDb == nullptr)
            return;
        // Comes after OpenImportBase, which may just have created the following year; that base
        // then serves as the reference.
        referenceDb = OpenReference(referenceOwn);
        LoadQifReferences(reader, referenceDb, importDb);
        // The questions come through reader, which RecordTransaction is not given, so they are
        // over before rows are written.
        reader.askCode = [this](const wxString& code, bool chequeNumbers, wxString* answer) {
            return AskTransactionCode(this, code, chequeNumbers, &reader.instrumentNames, answer);
        };
        // Moves the records out of file; its opening balance and skipped lines stay there for the
        // plan and the report.
        records = std::move(file.records);
        result = SettleQifRecords(reader, records);
    });

    // Translations the user confirmed are kept, even when the import stops.
    if (referenceDb != nullptr)
        GuardDatabase(this, {referenceDb},
                      [&] { StoreQuickenCodes(referenceDb, reader.newQuickenCodes, reader.newCodeInstruments); });

    // A refusal ends the whole dialog, unlike the other outcomes, which make it ready for another
    // file. Both bases are closed before the message waits for the user.
    if (prepared && importDb != nullptr && result == QifRefused)
    {
        CloseQuietly(&importOwn);
        CloseQuietly(&referenceOwn);
        Inform(this, "Aborting the import of the Quicken file");
        if (IsModal())
            EndModal(wxID_CANCEL);
        return;
    }
    if (prepared && importDb != nullptr)
    {
        // The account's details were read when it was chosen, while the list of year files is read
        // now, so it includes a base just created.
        QifImportPlan plan;
        plan.account = account;
        plan.info = accountInfo;
        plan.records = std::move(records);
        plan.openingBalance = file.openingBalance;
        plan.hasOpeningBalance = file.hasOpeningBalance;
        plan.newCategories = reader.newCategories;
        plan.newTiers = reader.newTiers;
        plan.unspecified = _("Unspecified");
        // The account keeps its closing balance in the earlier years too.
        plan.yearFiles = ListBaseFiles(dtx.DataFolder);
        plan.label = label;
        // The reference base may be an earlier year: its connection would
        // keep that year's change from committing.
        CloseQuietly(&referenceOwn);
        QifImportOutcome outcome;
        bool earlierYearsUnchanged = false;
        // QifEarlierYearsUnchanged is caught inside the guarded call, so GuardDatabase does not
        // see it. The flag must therefore be tested before recorded, or the success report would
        // appear.
        const bool recorded = GuardDatabase(this, {importDb}, [&] {
            try
            {
                outcome = RecordTransaction(importDb, plan);
            }
            catch (const QifEarlierYearsUnchanged&)
            {
                earlierYearsUnchanged = true;
            }
        });
        if (earlierYearsUnchanged)
            Inform(this, wxString::Format(_("The opening balance of account '%s' could not be changed in the "
                                            "earlier years.\n\nNothing was imported."),
                                          account));
        else if (recorded)
        {
            dtx.ImportAccount = account;
            // xgettext:no-c-format
            wxString report = _("Processing terminated.\n\n* transactions were recorded in account '%' of year $");
            // The text carries bare marks, not formats, so they are filled by replacement: "*" the
            // count, "%" the account, "$" the year.
            report.Replace("*", wxString::Format("%d", outcome.recorded));
            report.Replace("%", account);
            report.Replace("$", label);
            // The total and its year go back to the caller only when the balance was lowered by an
            // amount other than zero; ImportAccount is set for every recorded import.
            if (outcome.balanceLowered && outcome.total != 0)
            {
                dtx.ImportedTotal = outcome.total;
                dtx.ImportYear = label;
                if (outcome.earlierYearsDeferred)
                    report += "\n\n" + wxString::Format(_("The opening balance of account '%s' will be changed "
                                                          "in some earlier years at the next start."),
                                                        account);
            }
            if (outcome.fileBalanceUnused)
                report += "\n\n" + wxString::Format(_("The opening balance in the file was not used: account '%s' "
                                                      "already had transactions in year %s, and keeps its closing "
                                                      "balance."),
                                                    account, label);
            if (!file.skippedLines.empty())
                report += "\n\n" + wxString::Format(_("Records without a date or an amount were not recorded "
                                                      "(lines %s)."),
                                                    LineList(file.skippedLines));
            // A separate plural text is looked up by the count, since languages differ in their
            // plural forms.
            if (file.sectionsLeft > 0)
                report += "\n\n" + wxString::Format(wxPLURAL("The file holds %d more account; only the first one "
                                                             "was imported.",
                                                             "The file holds %d more accounts; only the first one "
                                                             "was imported.",
                                                             file.sectionsLeft),
                                                    file.sectionsLeft);
            Inform(this, report);
        }
    }
    // Reached after a failed preparation too, when either base may still be open; after a
    // recording, referenceOwn has already been closed above.
    CloseQuietly(&importOwn);
    CloseQuietly(&referenceOwn);

    ReadyForAnotherFile();
}

// Empties the fields without sending events, so the file and year handlers do not run, then drops
// the loaded data.
void ImportQuickenFile::ReadyForAnotherFile()
{
    textCtrlQifFile->ChangeValue(wxString());
    textCtrlQifYear->ChangeValue(wxString());
    textCtrlQuickenAccountName->ChangeValue(wxString());
    textCtrlProcessed->ChangeValue(wxString());
    ClearFile();
}

void ImportQuickenFile::OnCancelClick(wxCommandEvent&)
{
    // The bases are in use during a run, so the dialog must not end under it.
    if (running)
        return;
    EndModal(wxID_CANCEL);
}

void ImportQuickenFile::OnCloseWindow(wxCloseEvent& event)
{
    // A close that cannot be vetoed goes through even during a run.
    if (running && event.CanVeto())
    {
        event.Veto();
        return;
    }
    // A modal dialog must leave through EndModal so that ShowModal returns; otherwise Skip hands
    // the event on to the default handling.
    if (IsModal())
        EndModal(wxID_CANCEL);
    else
        event.Skip();
}
