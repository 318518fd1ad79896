// The "Association" menu of the real main window over an October-September
// data folder: the ledger and the member list of the open year, also when
// the "Year" menu has opened last year's base, and their exports.

#include "../startup/fixture.h"

#include "association/grandlivre.h"
#include "association/members.h"
#include "categories/category_edits.h"
#include "database/renames.h"
#include "association/membership.h"
#include "foundation/ordinal.h"
#include "printing/gridexport.h"
#include "thirdparties/thirdparty_edits.h"

#include "fixture.h"

#include <wx/grid.h>
#include <wx/textfile.h>

using startup::AccountAnswer;
using startup::FiscalYearAnswer;
using startup::YearAnswer;
using testsupport::AnswerMessage;
using Strings = std::vector<std::string>;

namespace
{

// The fee category while the preferences name none.
const char* const kDefaultFee = "0 Cotisation";

// AddRow opens the bases by their paths on connections of its own, so the tests dispose of the
// frame before they call it and see the rows through a new frame.
class AssociationFrameTest : public startup::StartDataBaseTest
{
protected:
    // A receipt (or a debit) written into a year file as the entry writes it.
    void AddRow(const wxString& label, const wxString& date, const wxString& tier, const wxString& category,
                long cents, const wxString& sense = "C")
    {
        wxSQLite3Database global, year;
        global.Open(Folder() + "Tallora.db");
        year.Open(Year(label));
        // The third party is created only when the year does not know it yet, so several rows can
        // share a name.
        if (!testsupport::Count(year, "SELECT COUNT(*) FROM Tiers WHERE Tier = '" + tier + "'"))
        {
            ASSERT_EQ(AddThirdParty(year, tier, wxString(), nullptr), ThirdPartyOutcome::Done);
        }
        year.ExecuteUpdate(CreateSQLMouvement(false, "Mouvements", GetNewOrdinal(&global), "Main", date, date,
                                              "Check", tier, sense, wxString::Format("%ld", cents), category,
                                              wxString(), "n", "0", wxString(), wxString()));
        year.Close();
        global.Close();
    }

    // The event is processed synchronously. A menu item that shows a modal dialog returns only
    // once that dialog has closed, with the scripted step already run.
    void Menu(int id)
    {
        wxCommandEvent item(wxEVT_MENU, id);
        frame->GetEventHandler()->ProcessEvent(item);
    }

    Strings GridColumn(wxGrid* grid, int column)
    {
        Strings texts;
        for (int r = 0; r < grid->GetNumberRows(); ++r)
            texts.push_back(grid->GetCellValue(r, column).utf8_string());
        return texts;
    }
};

} // namespace

TEST_F(AssociationFrameTest, LedgerAndMembersOfTheOpenYearAndOfLastYear)
{
    NewFrame(2025, 3, 14);
    // The answers are used up in the order in which the dialogs appear, and an Optional one may
    // stay unused. A year starting in month 10 puts March 2025 into 2024-2025.
    wxTEST_DIALOG(frame->TimerStart(), AnswerMessage(), FiscalYearAnswer(10), AnswerMessage(),
                  AccountAnswer("Main"), AnswerMessage().Optional());
    ASSERT_EQ(frame->exerciseLabel, "2024-2025");
    Dispose();
    // Last year's base is a copy taken while this one has no transactions, so it already has the
    // account Main that the rows need. The frame is disposed of first so that the file is not in
    // use.
    wxCopyFile(Year("2024-2025"), Year("2023-2024"));
    // Each row tests a limit. Yan pays in the second calendar year of 2023-2024. Zoe's gift is
    // dated the day before 2024-2025 begins and is no fee, so it counts neither in the ledger nor
    // for membership. Bea pays on the first day. Hall is a debit, which belongs in the ledger but
    // makes no member.
    AddRow("2023-2024", "2023-12-01", "Zoe", kDefaultFee, 1500);
    AddRow("2023-2024", "2024-01-01", "Yan", kDefaultFee, 1500);
    AddRow("2024-2025", "2024-09-30", "Zoe", "Dons", 1500);
    AddRow("2024-2025", "2024-10-01", "Bea", kDefaultFee, 2000);
    AddRow("2024-2025", "2025-03-01", "Hall", "Location", 700, "D");

    NewFrame(2025, 3, 15);
    wxTEST_DIALOG(frame->TimerStart(), AnswerMessage().Optional(), AnswerMessage().Optional());
    ASSERT_EQ(frame->baseFile, Year("2024-2025"));
    // The export puts the time into its title and file name, so the clock is fixed at 5 March
    // 2025, 14:05. It is shared by the whole program and is set back at the end of the test.
    ExportClock() = [] { return wxDateTime(5, wxDateTime::Mar, 2025, 14, 5); };

    assoc::DialogScript script;
    // The step must be registered before the menu item is sent, because Menu does not return until
    // the dialog is closed.
    script.On(ID_GRANDLIVRE, [&](wxDialog* shown) {
        auto* dialog = static_cast<GrandLivre*>(shown);
        EXPECT_EQ(dialog->dtxGrandLivre.ExerciseStartYear, "2024");
        EXPECT_EQ(dialog->dtxGrandLivre.ExerciseEndYear, "2025");
        EXPECT_EQ(dialog->dtxGrandLivre.HeaderText, "October 2024 - September 2025");
        assoc::Click(dialog, ID_BUTTON_GL_PRODUIRE);
        // The last, empty text belongs to the row of totals, which has no third party.
        EXPECT_EQ(GridColumn(dialog->gridGL, 7), (Strings{"Bea", "Hall", ""}));
        testsupport::ExpectNothingCutOff(dialog);
        // No click on the end button follows, unlike in the later steps: the export closes the
        // dialog by itself.
        wxTEST_DIALOG(assoc::Click(dialog, ID_BUTTON_GL_EXCEL), AnswerMessage());
        EXPECT_EQ(dialog->GetReturnCode(), 5100);
    });
    script.On(ID_MEMBERSHIP, [&](wxDialog* shown) {
        auto* dialog = static_cast<Membership*>(shown);
        EXPECT_EQ(GridColumn(dialog->gridMembers, 0), (Strings{"Bea"}));
        testsupport::ExpectNothingCutOff(dialog);
        wxTEST_DIALOG(assoc::Click(dialog, ID_BUTTON_MM_EXCEL), AnswerMessage());
        EXPECT_EQ(dialog->GetReturnCode(), 5100);
    });
    Menu(ID_MENUITEM_ASSOCIATION_GENERAL_LEDGER);
    Menu(ID_MENUITEM_ASSOCIATION_MEMBERSHIP);
    // A step that never ran would have checked nothing, so the count proves that both dialogs were
    // shown.
    EXPECT_EQ(script.ran, 2);

    const wxString excel = frame->excelDir;
    wxTextFile ledger(excel + "GL 2024-10 - 2025-09  Document produced on 2025-03-05 14h05.csv");
    ASSERT_TRUE(ledger.Open());
    ASSERT_EQ(ledger.GetLineCount(), 5u);
    // Debit, credit and balance: 700 cents for Hall, 2000 for Bea, and 2000 - 700 = 1300.
    EXPECT_EQ(ledger[4], ";;;;;;;;7,00;20,00;13,00;");
    wxTextFile members(excel + "Members  Document produced on 2025-03-05 14h05.csv");
    ASSERT_TRUE(members.Open());
    ASSERT_EQ(members.GetLineCount(), 3u);
    EXPECT_EQ(members[0], "Members  Document produced on 2025-03-05 14h05");
    EXPECT_EQ(members[1], "Name;Card #;    ;");
    // The list shows the number without its year: 001 here is stored as 2024-001.
    EXPECT_EQ(members[2], "Bea;001;    ;");
    // Showing the member list has given Bea a card number. Hall and Zoe are no members this year,
    // so theirs stay empty.
    EXPECT_EQ(testsupport::Rows(Year("2024-2025"), "SELECT Tier, NCarte FROM Tiers ORDER BY Tier"),
              (Strings{"Bea|2024-001", "Hall|", "Zoe|"}));

    // Last year's base opened from the "Year" menu: its own years and rows.
    wxTEST_DIALOG(frame->ChooseYear(), YearAnswer("2023-2024"));
    ASSERT_EQ(frame->baseFile, Year("2023-2024"));
    script.On(ID_GRANDLIVRE, [&](wxDialog* shown) {
        auto* dialog = static_cast<GrandLivre*>(shown);
        EXPECT_EQ(dialog->dtxGrandLivre.ExerciseStartYear, "2023");
        EXPECT_EQ(dialog->dtxGrandLivre.ExerciseEndYear, "2024");
        assoc::Click(dialog, ID_BUTTON_GL_PRODUIRE);
        // The ledger goes by date, so Zoe in December precedes Yan in January. The member list
        // below goes by name and turns them round.
        EXPECT_EQ(GridColumn(dialog->gridGL, 7), (Strings{"Zoe", "Yan", ""}));
        assoc::Click(dialog, ID_BUTTON_GL_END);
    });
    script.On(ID_MEMBERSHIP, [&](wxDialog* shown) {
        auto* dialog = static_cast<Membership*>(shown);
        EXPECT_EQ(GridColumn(dialog->gridMembers, 0), (Strings{"Yan", "Zoe"}));
        assoc::Click(dialog, ID_BUTTON_MM_END);
    });
    Menu(ID_MENUITEM_ASSOCIATION_GENERAL_LEDGER);
    Menu(ID_MENUITEM_ASSOCIATION_MEMBERSHIP);
    EXPECT_EQ(script.ran, 4);
    // Numbers start again at 001 in each year, take the year in which it begins as prefix, and are
    // given in the order of the list.
    EXPECT_EQ(testsupport::Rows(Year("2023-2024"), "SELECT Tier, NCarte FROM Tiers ORDER BY Tier"),
              (Strings{"Yan|2023-001", "Zoe|2023-002"}));
    // Work in last year's base must leave the numbers of the current one as they were.
    EXPECT_EQ(testsupport::Rows(Year("2024-2025"), "SELECT Tier, NCarte FROM Tiers ORDER BY Tier"),
              (Strings{"Bea|2024-001", "Hall|", "Zoe|"}));
    ExportClock() = [] { return wxDateTime::Now(); };
}

// The fee category renamed in the category manager: the preferences follow
// it, and the member list still finds every member by their receipts.
TEST_F(AssociationFrameTest, TheMemberListFollowsTheFeeCategoryRenamed)
{
    NewFrame(2025, 3, 14);
    wxTEST_DIALOG(frame->TimerStart(), AnswerMessage(), FiscalYearAnswer(10), AnswerMessage(),
                  AccountAnswer("Main"), AnswerMessage().Optional());
    // The category has to exist in the Categories table, as that is what the rename below acts on.
    ASSERT_EQ(categories::AddCategory(frame->db, wxString(), kDefaultFee, wxArrayString()).outcome,
              categories::AddOutcome::Added);
    Dispose();
    AddRow("2024-2025", "2024-10-01", "Bea", kDefaultFee, 2000);
    AddRow("2024-2025", "2024-11-02", "Carl", kDefaultFee, 2000);

    NewFrame(2025, 3, 15);
    wxTEST_DIALOG(frame->TimerStart(), AnswerMessage().Optional(), AnswerMessage().Optional());
    assoc::DialogScript script;
    // A step is used up by the dialog it runs in, so each call registers it anew before opening
    // the list.
    const auto members = [&] {
        script.On(ID_MEMBERSHIP, [&](wxDialog* shown) {
            auto* dialog = static_cast<Membership*>(shown);
            EXPECT_EQ(GridColumn(dialog->gridMembers, 0), (Strings{"Bea", "Carl"}));
            assoc::Click(dialog, ID_BUTTON_MM_END);
        });
        Menu(ID_MENUITEM_ASSOCIATION_MEMBERSHIP);
    };
    members();

    // A result set still being read keeps a lock on its base, which could block the writes of the
    // rename.
    frame->FinalizeResultSets();
    ASSERT_TRUE(UpdateAllDataBases(frame->globalDb, &frame->baseFiles, "Categories", "Categorie", kDefaultFee,
                                   "0 Adhesion", "Rename"));
    // The preferences must now hold the new name. If they still led to the default fee category,
    // the list would look for receipts that no longer carry it.
    EXPECT_EQ(testsupport::Scalar(Folder() + "Tallora.db", "SELECT CategorieCotisation FROM Preferences"),
              "0 Adhesion");
    members();
    EXPECT_EQ(script.ran, 2);
    // The second showing must not number anyone again: Bea keeps 001 and Carl 002.
    EXPECT_EQ(testsupport::Rows(Year("2024-2025"), "SELECT Tier, NCarte FROM Tiers ORDER BY Tier"),
              (Strings{"Bea|2024-001", "Carl|2024-002"}));
    // Loading an account sets up the main window again, and the membership item has to be
    // available afterwards.
    frame->LoadCompteCourant("Main", frame->baseFile);
    EXPECT_TRUE(frame->menuBar->IsEnabled(ID_MENUITEM_ASSOCIATION_MEMBERSHIP));
}
