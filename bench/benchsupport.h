#pragma once
// Set-up shared by the benchmarks: a temporary folder, year files made as the
// program makes them, accounts and transactions recorded as the forms record
// them, and the main window over a year file.

#include "accounts/account_recording.h"
#include "app/accounts.h"
#include "database/globaldb.h"
#include "database/yearschema.h"
#include "database/yearupgrade.h"
#include "foundation/ordinal.h"

#include <wx/app.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/init.h>

#include <benchmark/benchmark.h>

#include <functional>
#include <memory>
#include <stdexcept>

namespace benchsupport
{

// A new empty folder under the system's temporary folder, ending with "/".
inline wxString TempFolder()
{
    wxString folder = wxFileName::CreateTempFileName("tallora-bench");
    wxRemoveFile(folder);
    wxFileName::Mkdir(folder, 0700);
    return folder + "/";
}

// Removes a folder of TempFolder once the windows over it are gone.
inline void RemoveFolder(const wxString& folder)
{
    wxTheApp->ProcessPendingEvents();
    wxFileName::Rmdir(folder, wxPATH_RMDIR_RECURSIVE);
}

// Opens db on a new year file in euros, made and upgraded as the program
// makes one.
inline void CreateYear(wxSQLite3Database& db, const wxString& file)
{
    db.Open(file);
    const auto same = [](const wxString& term) { return term; };
    CreateYearBaseTables(db, same);
    YearUpgradeSettings settings;
    settings.yearFile = file;
    settings.principalCurrency = "EUR";
    settings.translate = same;
    wxString log;
    if (!UpgradeYearBase(db, settings, log))
        throw std::runtime_error("year file not upgraded");
}

// One transaction of Mouvements, its two dates the same.
inline void AddMovement(wxSQLite3Database& db, long ordinal, const wxString& account, const wxString& date,
                        const wxString& instrument, const wxString& tier, const wxString& sense, long cents,
                        const wxString& category, const wxString& reconciliation = wxString(),
                        const wxString& note = wxString())
{
    db.ExecuteUpdate(CreateSQLMouvement(false, "Mouvements", wxString::Format("%ld", ordinal), account, date, date,
                                        instrument, tier, sense, wxString::Format("%ld", cents), category,
                                        reconciliation, note, "0", wxString(), wxString()));
}

// An account with card cut-off and debit days, statement day 15, euros.
inline void AddAccount(wxSQLite3Database* db, const wxString& name, const wxString& type, const wxString& balance,
                       const wxString& cardCutoffDay, const wxString& cardDebitDay)
{
    accounts::AccountForm form;
    form.name = name;
    form.type = type;
    form.typeChosen = true;
    form.balance = balance;
    form.separatorComma = true;
    form.cardCutoffDay = cardCutoffDay;
    form.cardDebitDay = cardDebitDay;
    form.statementDay = "15";
    form.rankInstrument = "1";
    form.rankDateOperation = "2";
    form.rankMontant = "3";
    form.monthStart = "1";
    form.monthEnd = "12";
    form.currency = "EUR";
    form.bank = "Bank";
    form.accountNumber = "1";
    if (accounts::RecordAccount(db, false, form, accounts::StoredAccount(), accounts::AccountLists(),
                                accounts::ShareCategories())
            .outcome != accounts::RecordOutcome::Recorded)
        throw std::runtime_error("account not recorded");
}

// The main window over yearFile, the global base made beside it in folder,
// the year 2025 open on 31 December; the caller picks accounts and shows it.
inline Accounts* OpenMainWindow(const wxString& folder, const wxString& yearFile)
{
    Accounts* frame = new Accounts();
    frame->Create(nullptr, ID_ACCOUNTS, wxEmptyString, wxDefaultPosition, wxSize(1200, 900),
                  wxDEFAULT_FRAME_STYLE);
    frame->timerStart.Stop();
    frame->db->Open(yearFile);
    CreateGlobalDB(*frame->globalDb, folder + "Tallora.db", 11, "2.2122");
    frame->baseFile = frame->exerciseBaseFile = yearFile;
    frame->exerciseLabel = "2025";
    frame->exerciseStartMonth = 1;
    frame->exerciseEndMonth = 12;
    frame->firstRun = true;
    frame->listFont = frame->applicationFont;
    frame->CreateTransactionList();
    wxDateTime today;
    today.ParseISODate("2025-12-31");
    frame->SetToday(today);
    frame->exerciseStartYear = frame->exerciseEndYear = 2025;
    return frame;
}

inline void CloseMainWindow(Accounts* frame)
{
    frame->timerRap.Stop();
    frame->ReleaseResources();
    frame->Destroy();
}

// The one fixture of type T that a program's benchmarks share, made at first
// use and kept until ReleaseShared.
template <class T> std::unique_ptr<T>& SharedSlot()
{
    static std::unique_ptr<T> slot;
    return slot;
}

template <class T> T& Shared()
{
    std::unique_ptr<T>& slot = SharedSlot<T>();
    if (!slot)
        slot.reset(new T);
    return *slot;
}

template <class T> void ReleaseShared()
{
    SharedSlot<T>().reset();
}

// The body of a benchmark program showing windows: the benchmarks run in a
// started wx application, and release (when given) drops what they share
// before it ends.
inline int RunBenchmarks(int argc, char** argv, const std::function<void()>& release = {})
{
    wxApp::SetInstance(new wxApp);
    if (!wxEntryStart(argc, argv))
        return 1;
    wxTheApp->CallOnInit();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (release)
        release();
    wxTheApp->OnExit();
    wxEntryCleanup();
    return 0;
}

} // namespace benchsupport
