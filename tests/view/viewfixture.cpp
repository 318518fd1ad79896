/*
 * Builds a real main frame over a fresh 2025 fiscal-year database and a global database in a
 * temporary folder, lets a test fill them, and reads back what the transaction list shows. SetUp
 * prepares the files and the frame's state by hand; the Add functions write to the databases
 * without touching the frame's own account list. A test that needs that list calls LoadLists after
 * adding accounts. Show then loads one account into the list, which Column and Line read cell by
 * cell, while RowCountOf asks the database itself.
 */
#include "viewfixture.h"

#include "accounts/account_recording.h"
#include "accounts/group_edits.h"
#include "foundation/ordinal.h"
#include "foundation/text.h"
#include "view/transactionlist.h"

#include <wx/app.h>

namespace viewtest
{

void ViewTest::SetUp()
{
    DataFolderTest::SetUp();
    yearFile = temp.File("Tallora2025.db");
    globalFile = temp.File("Tallora.db");
    testsupport::MakeYearFile(yearFile);
    {
        // This connection must end before the frame opens the same file below, hence the inner
        // scope.
        wxSQLite3Database global;
        testsupport::OpenNewGlobalBase(global, globalFile);
        global.Close();
    }
    frame = new Accounts();
    // Set before Create, so that building the window already finds the temporary folder as its
    // home.
    frame->homeRoot = temp.Path();
    frame->Create(nullptr, ID_ACCOUNTS, wxEmptyString, wxDefaultPosition, wxSize(1000, 700), wxDEFAULT_FRAME_STYLE);
    // Stopped before the databases are opened, so that its handler does not run over the state set
    // by hand below.
    frame->timerStart.Stop();
    frame->db->Open(yearFile);
    frame->globalDb->Open(globalFile);
    frame->baseFile = frame->exerciseBaseFile = yearFile;
    frame->dataFolder = temp.Path();
    frame->exerciseLabel = "2025";
    frame->exerciseStartMonth = 1;
    frame->exerciseEndMonth = 12;
    frame->exerciseStartYear = frame->exerciseEndYear = 2025;
    frame->calendarExercise = true;
    frame->daysInAdvance = 15;
    frame->separatorComma = true;
    frame->dateYYYYMMDD = 0;
    frame->firstRun = false;
    frame->listFont = frame->applicationFont;
    frame->CreateTransactionList();
    frame->Show();
    // Comes last because it also rewrites the start and end years: with this date they stay 2025.
    SetToday("2025-03-12");
}

void ViewTest::TearDown()
{
    // The timer stops before the resources go, so it cannot fire on released ones. Destroy only
    // schedules the deletion of a top-level window; the pending events carry it out before the
    // base class cleans up.
    frame->timerRap.Stop();
    frame->ReleaseResources();
    frame->Destroy();
    testsupport::RunPendingEvents();
    DataFolderTest::TearDown();
}

void ViewTest::SetToday(const wxString& iso)
{
    wxDateTime today;
    today.ParseISODate(iso);
    frame->SetToday(today);
    // currentYear is read after the frame has taken its new date; the months stay January to
    // December.
    frame->exerciseStartYear = frame->exerciseEndYear = frame->currentYear;
}

void ViewTest::AddAccount(const wxString& name, const wxString& type, long openingCents,
                          const wxString& statementDay, bool active, const wxString& limit)
{
    accounts::AccountForm form;
    form.name = name;
    form.type = type;
    form.typeChosen = true;
    // Cents become text with a decimal comma, matching separatorComma below: 123456 gives
    // "1234,56" and -1250 gives "-12,50".
    form.balance = wxString::Format("%ld", openingCents / 100) + "," + wxString::Format("%02ld", std::labs(openingCents) % 100);
    // Between -99 and -1 the division gives 0 and the sign is lost: -50 would read "0,50", so the
    // minus is put back.
    if (openingCents < 0 && openingCents > -100)
        form.balance = "-" + form.balance;
    form.authorizedLimit = limit;
    form.separatorComma = true;
    form.cardCutoffDay = "5";
    form.cardDebitDay = "10";
    form.statementDay = statementDay;
    form.rankInstrument = "1";
    form.rankDateOperation = "2";
    form.rankMontant = "3";
    form.monthStart = "1";
    form.monthEnd = "12";
    form.currency = "EUR";
    form.bank = "Bank";
    form.accountNumber = "123";
    form.active = active;
    accounts::StoredAccount stored;
    accounts::AccountLists lists;
    accounts::ShareCategories categories;
    const auto result = accounts::RecordAccount(frame->db, false, form, stored, lists, categories);
    // A failed ASSERT leaves only this helper; the calling test goes on.
    ASSERT_EQ(result.outcome, accounts::RecordOutcome::Recorded) << name.utf8_string();
    if (!active)
    {
        // A new account is always active; making it inactive is a modification.
        const accounts::StoredAccount existing = accounts::LoadStoredAccount(frame->db, name, type);
        // The same form, its active flag false, is recorded again as a modification of the account
        // just read back.
        const auto changed = accounts::RecordAccount(frame->db, true, form, existing, lists, categories);
        ASSERT_EQ(changed.outcome, accounts::RecordOutcome::Recorded);
    }
}

void ViewTest::AddSecurities(const wxString& name, const wxString& associated)
{
    testsupport::RecordTestSecuritiesAccount(*frame->db, name, associated);
}

void ViewTest::AddConsolidated(const wxString& name, const std::vector<wxString>& names)
{
    wxArrayString members;
    for (const wxString& member : names)
        members.Add(member);
    accounts::GroupLists lists;
    // The group has to exist before members can be attached to it.
    ASSERT_EQ(accounts::AddGroup(frame->db, accounts::GroupConsolidated, name, "EUR", lists),
              accounts::AddGroupOutcome::Added);
    wxArrayString existing;
    accounts::AddMembers(frame->db, accounts::GroupConsolidated, name, members, lists, &existing);
}

wxString ViewTest::AddRow(const wxString& account, const wxString& date, const wxString& instrument,
                          const wxString& sense, long cents, const wxString& tier, const wxString& category,
                          const wxString& mark, const wxString& note, const wxString& table)
{
    // The number is drawn from the global database, while the row goes into the year's file. The
    // one date fills both date fields, and the amount is written as whole cents.
    const wxString ordinal = GetNewOrdinal(frame->globalDb);
    frame->db->ExecuteUpdate(CreateSQLMouvement(false, table, ordinal, account, date, date, instrument, tier, sense,
                                                wxString::Format("%ld", cents), category, mark, note, "0",
                                                wxString(), wxString()));
    return ordinal;
}

void ViewTest::LoadLists()
{
    // Cleared first, so a second call replaces the names instead of doubling them.
    frame->allAccounts.Clear();
    wxSQLite3ResultSet rows = frame->db->ExecuteQuery("SELECT Compte FROM TousLesComptes ORDER BY Rank");
    while (rows.NextRow())
        frame->allAccounts.Add(rows.GetAsString(0));
    frame->nbAccounts = static_cast<int>(frame->allAccounts.size());
}

void ViewTest::Show(const wxString& account)
{
    frame->compte = account;
    frame->compteType = testsupport::Scalar(*frame->db, "SELECT Type FROM TousLesComptes WHERE Compte='" +
                                                             OneQuoteToTwo(account) + "'");
    const wxString type = frame->compteType;
    // The two flags are opposites: a consolidated account or a loan counts as a current account
    // here.
    frame->stocksAccountShown = type == "Stocks";
    frame->currentAccountShown = !frame->stocksAccountShown;
    frame->announceEmpty = true; // as when the user picks it
    // A type not named in these branches, such as the default "Checking", goes to
    // LoadCompteCourant.
    if (type == "Consolidation")
        frame->LoadCompteConsolidation(account);
    else if (type == "Stocks")
        frame->LoadCompteTitres(account);
    else if (type == "Loan" || type == "Savings" || type == "Life Insurance")
        frame->LoadComptePret(account, frame->baseFile);
    else
        frame->LoadCompteCourant(account, frame->baseFile);
    frame->announceEmpty = false;
}

std::vector<wxString> ViewTest::Column(long column) const
{
    std::vector<wxString> texts;
    for (long i = 0; i < frame->listCtrlMouvements->RowCount(); ++i)
        texts.push_back(frame->listCtrlMouvements->Cell(i, column));
    return texts;
}

wxString ViewTest::Line(long row) const
{
    // Joins columns 0 to 10, so a line has ten separators added and an empty cell shows as two
    // bars side by side.
    wxString line;
    for (long c = 0; c < 11; ++c)
        line += (c ? "|" : "") + frame->listCtrlMouvements->Cell(row, c);
    return line;
}

long ViewTest::RowCountOf(const wxString& table, const wxString& account)
{
    // The table name enters the query as it stands; only the account name has its quotes doubled.
    return testsupport::Count(*frame->db, "SELECT COUNT(*) FROM " + table + " WHERE Compte='" +
                                              OneQuoteToTwo(account) + "'");
}

} // namespace viewtest
