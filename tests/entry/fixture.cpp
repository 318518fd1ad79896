/*
 * Builds the bases, the main window and the dialog automation that the entry tests stand on.
 * RecordingTest works directly on two newly made bases, while FormTest writes a year file and a
 * global file and then sets up a real main frame over them, field by field. DialogScript hooks
 * into the opening of modal dialogs and queues the test's steps, so that a call such as PressNew
 * can block in a dialog which the script fills in and closes. Show loads the lists and the account
 * that the form works on, so it comes before PressNew.
 */
#include "fixture.h"

#include "accounts/account_recording.h"
#include "database/startupsteps.h"
#include "foundation/text.h"
#include "view/transactionlist.h"

#include <wx/app.h>

namespace entrytest
{

void RecordAccount(wxSQLite3Database& db, const wxString& name, const wxString& type, const wxString& cutoff,
                   const wxString& debitDay)
{
    testsupport::RecordTestAccount(db, name, type, cutoff, debitDay);
}

void RecordingTest::SetUp()
{
    testsupport::OpenNewGlobalBase(global, temp.File("Tallora.db"));
    testsupport::OpenNewYearBase(db, YearFile());
}

void RecordingTest::TearDown()
{
    // IsOpen covers a test that closed a base itself and a SetUp that stopped half-way, since
    // TearDown still runs then.
    if (db.IsOpen())
        db.Close();
    if (global.IsOpen())
        global.Close();
    DataFolderTest::TearDown();
}

std::vector<std::string> RecordingTest::Table(const char* table)
{
    return testsupport::Rows(db, wxString("SELECT * FROM ") + table + " ORDER BY Ordinal");
}

std::vector<std::string> RecordingTest::Dump()
{
    std::vector<std::string> all;
    for (const std::string& table : testsupport::Tables(db))
    {
        all.push_back("== " + table);
        // Sorting by the first column fixes the row order without the Ordinal column that Table
        // needs, so two dumps can be compared line by line.
        for (const std::string& row : testsupport::Rows(db, wxString("SELECT * FROM ") + table + " ORDER BY 1"))
            all.push_back(row);
    }
    return all;
}

int DialogScript::seen(int id) const
{
    const auto found = counts.find(id);
    return found == counts.end() ? 0 : found->second;
}

int DialogScript::Enter(wxDialog* dialog)
{
    const int id = dialog->GetId();
    const auto found = steps.find(id);
    if (found == steps.end())
        return wxID_NONE;
    // The count before the increment is the index, so the first opening runs step 0. Openings past
    // the last step still count in seen(), while ids without a script have returned above and stay
    // at 0.
    const int n = counts[id]++;
    if (n >= static_cast<int>(found->second.size()))
        return wxID_NONE;
    std::function<void(wxDialog*)> step = found->second[static_cast<size_t>(n)];
    wxWindowID windowId = id;
    // Enter is called before the dialog's own event loop starts, so the step is queued and runs
    // once that loop handles pending events. It is captured by copy and does not depend on the
    // stored vector.
    wxTheApp->CallAfter([step, windowId, dialog] {
        // Let the dialog's own set-up timer run first.
        testsupport::RunEventLoopUntil([] { return false; }, 250);
        (void)windowId;
        step(dialog);
    });
    // wxID_NONE lets the dialog open as usual; another value would be taken as its result without
    // showing it.
    return wxID_NONE;
}

void FormTest::SetUp()
{
    yearFile = temp.File("Tallora" + Year() + ".db");
    globalFile = temp.File("Tallora.db");
    testsupport::MakeYearFile(yearFile);
    {
        wxSQLite3Database global;
        testsupport::OpenNewGlobalBase(global, globalFile);
        global.ExecuteUpdate("UPDATE Preferences SET DisplayFutureTransactionWarning = 'N'");
        // Closed before the frame opens the same file through its own connection.
        global.Close();
    }
    frame = new Accounts();
    frame->homeRoot = temp.Path();
    frame->Create(nullptr, ID_ACCOUNTS, wxEmptyString, wxDefaultPosition, wxSize(1100, 700), wxDEFAULT_FRAME_STYLE);
    frame->timerStart.Stop();
    frame->db->Open(yearFile);
    frame->globalDb->Open(globalFile);
    frame->baseFile = frame->exerciseBaseFile = yearFile;
    frame->nextBaseFile = temp.File("Tallora" + wxString::Format("%ld", frame->currentYear + 1) + ".db");
    frame->dataFolder = temp.Path();
    long year = 0;
    Year().ToLong(&year);
    frame->exerciseLabel = Year();
    frame->exerciseStartMonth = 1;
    frame->exerciseEndMonth = 12;
    frame->exerciseStartYear = frame->exerciseEndYear = year;
    frame->calendarExercise = true;
    frame->daysInAdvance = 15;
    frame->separatorComma = true;
    frame->dateYYYYMMDD = 0;
    frame->firstRun = false;
    frame->paintValue2 = 14;
    frame->textWidth = 1280;
    frame->listFont = frame->applicationFont;
    frame->SetToday(wxDateTime::Today());
    frame->CreateTransactionList();
    frame->Show();
}

void FormTest::TearDown()
{
    // A test may have closed the window as a user does.
    if (frame != nullptr)
    {
        frame->timerRap.Stop();
        frame->ReleaseResources();
        frame->Destroy();
        // Destroy only schedules the deletion of a top-level window; the pending events are run so
        // that it can go through before the base class cleans up.
        testsupport::RunPendingEvents();
    }
    DataFolderTest::TearDown();
}

void FormTest::Reload()
{
    frame->LoadTables(frame->db);
    LoadStoredTerms(*frame->db, "en", frame->dbTermsEnglish, frame->dbTermsTranslated);
    frame->ReloadPrototypes();
}

void FormTest::Show(const wxString& account)
{
    Reload();
    frame->compte = account;
    // The horizon, the instruments and the choice of loader below all depend on this type, so it
    // is read first. Quotes in the name are doubled for the SQL text.
    frame->compteType = testsupport::Scalar(*frame->db, "SELECT Type FROM TousLesComptes WHERE Compte='" +
                                                             OneQuoteToTwo(account) + "'");
    frame->stocksAccountShown = false;
    frame->currentAccountShown = true;
    frame->cutoffDate = frame->HorizonFor(frame->compteType);
    frame->LoadInstruments(frame->compteType); // as the chooser does
    if (frame->compteType == "Loan" || frame->compteType == "Savings" || frame->compteType == "Life Insurance")
        frame->LoadComptePret(account, frame->baseFile);
    else
        frame->LoadCompteCourant(account, frame->baseFile);
}

void FormTest::PressNew()
{
    wxCommandEvent event(wxEVT_BUTTON, ID_BITMAPBUTTON_NOUVEAU_MOUVEMENT);
    frame->OnBITMAPBUTTONNouveauMouvementClick(event);
}

wxString FormTest::PastDate(const wxString& monthDay) const
{
    const wxString date = Year() + "-" + monthDay;
    // ISO dates compare as text in date order. On 2025-02-05, "01-10" gives 2025-01-10 but "03-20"
    // gives 2025-02-05, so a test written for March also runs in February.
    return date <= Today() ? date : Today();
}

wxString FormTest::Line(long row) const
{
    wxString line;
    for (long c = 0; c < 11; ++c)
        line += (c ? "|" : "") + frame->listCtrlMouvements->Cell(row, c);
    return line;
}

entry::NewTransaction FormTest::CheckDebit(const wxString& monthDay, const wxString& tier, const wxString& cents,
                                           const wxString& category) const
{
    entry::NewTransaction t;
    t.compte = "Main";
    t.dateOperation = t.dateComptabilisation = PastDate(monthDay);
    t.instrument = "Check";
    t.tier = tier;
    t.debitCredit = "D";
    // Cents as text: "1000" is 10,00.
    t.montant = cents;
    t.categorie = category;
    t.numGrandLivre = "0";
    long year = 0;
    Year().ToLong(&year);
    t.exercise = {year, 1, year, 12, Year()};
    return t;
}

void FormTest::OpenStoredRow(MouvementCCDTX& d, const wxString& ordinal) const
{
    d.AccountType = "Checking";
    d.Database = frame->db;
    d.GlobalDatabase = frame->globalDb;
    d.Compte = "Main";
    d.NewTransaction = false;
    d.Ordinal = ordinal;
    d.TableName = "Mouvements";
    d.SeparatorComma = true;
    d.ExerciseLabel = Year();
    d.ExerciseStartYear = d.ExerciseEndYear = frame->exerciseStartYear;
    d.MonthStartOfExercise = 1;
    d.MonthEndOfExercise = 12;
    // From here on the form gets pointers to the frame's own lists, so the frame must outlive it.
    d.ThirdPartyList = &frame->tiers;
    d.MostUsedThirdParties = &frame->mostUsedTiers;
    d.CategoryList = &frame->categoryNames;
    d.InstrumentList = &frame->instruments;
    d.InstrumentDisplayList = &frame->instrumentsDisplayed;
    d.InstrumentSenseList = &frame->instrumentsSens;
    d.PrototypeTiers = &frame->prototypeTiers;
    d.PrototypeInstruments = &frame->prototypeInstruments;
    d.PrototypeCategories = &frame->prototypeCategories;
    d.PrototypeBanks = &frame->prototypeBanks;
    d.DbTermsEnglish = &frame->dbTermsEnglish;
    d.DbTermsLocal = &frame->dbTermsTranslated;
    d.LineHeight = 14;
}

} // namespace entrytest
