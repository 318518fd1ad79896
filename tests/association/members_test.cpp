// Member cards: the numbering over a real year base, its failure, the list
// and its re-sorting by a click on a label.

#include "csv.h"
#include "fixture.h"

#include "association/members.h"
#include "association/membership.h"
#include "foundation/dberror.h"
#include "printing/gridexport.h"

#include <wx/ffile.h>

#include <wx/grid.h>

using namespace association;
using assoc::Row;
using testsupport::AnswerMessage;
using testsupport::SeenMessage;
using Strings = std::vector<std::string>;

namespace
{

const wxString FeeCategory = "0 Cotisation";

class MembersTest : public assoc::AssociationTest
{
protected:
    // Third parties with numbers of other years, an old '0', a number left
    // from an earlier numbering; fee receipts, one without third party.
    void FillYear()
    {
        const struct
        {
            const char* name;
            const char* card;
        } parties[] = {{"Alice", ""},     {"Bob", "2023-017"}, {"Carol", ""},        {"Dan", "0"},
                       {"Eve", "2025-003"}, {"Frank", "2024-005"}, {"O'Hara", "2024-17"}};
        for (const auto& party : parties)
            AddThirdParty(party.name, party.card);
        const wxString year = YearPath("2024-2025");
        Add(year, {
                      {"Bank", "2024-10-03", "C", 2000, "Carol", FeeCategory},
                      {"Bank", "2024-10-04", "C", 2000, "Alice", FeeCategory},
                      {"Cash", "2024-11-04", "C", 500, "Alice", FeeCategory},
                      {"Bank", "2025-01-04", "C", 500, "Alice", FeeCategory},
                      {"Bank", "2025-01-05", "D", 500, "Bob", FeeCategory},
                      {"Bank", "2025-01-06", "C", 500, "Dan", "Dons"},
                      {"Bank", "2025-02-01", "C", 2000, "O'Hara", FeeCategory},
                      {"Cash", "2025-03-01", "C", 2000, "", FeeCategory},
                  });
    }

    Strings Cards()
    {
        return testsupport::Rows(db, "SELECT Tier, NCarte FROM Tiers ORDER BY Tier");
    }

    // Opens the member list on the year and runs step inside it.
    int Run(const std::function<void(Membership&)>& step, const wxString& year = "2024")
    {
        Membership dialog(nullptr, ID_MEMBERSHIP, "Membership");
        MembershipDTX dtx;
        dtx.Database = &db;
        dtx.ExerciseStartYear = year;
        dtx.FeeCategory = FeeCategory;
        dtx.ExportFolder = temp.Path();
        dialog.dtxMembership = dtx;
        dialog.CallAfter([&] {
            step(dialog);
            if (dialog.IsModal())
                dialog.EndModal(wxID_CANCEL);
        });
        return dialog.ShowModal();
    }
};

Strings GridLines(wxGrid* grid)
{
    Strings lines;
    for (int r = 0; r < grid->GetNumberRows(); ++r)
        lines.push_back((grid->GetCellValue(r, 0) + "|" + grid->GetCellValue(r, 1) + "|" + grid->GetCellValue(r, 2))
                            .utf8_string());
    return lines;
}

void ClickLabel(wxGrid* grid, int row, int column)
{
    wxGridEvent click(grid->GetId(), wxEVT_GRID_LABEL_LEFT_CLICK, grid, row, column);
    grid->GetEventHandler()->ProcessEvent(click);
}

} // namespace

// One number for three receipts, a debit ignored, earlier years' numbers
// and '0' cleared, a later year's number kept, the year's own numbers given
// again so that none is left to a third party without receipt.
TEST_F(MembersTest, NumberingOfTheYear)
{
    FillYear();
    Run([&](Membership& dialog) {
        EXPECT_EQ(GridLines(dialog.gridMembers),
                  (Strings{"|001|    ", "Alice|002|    ", "Carol|003|    ", "O'Hara|004|    "}));
        EXPECT_EQ(dialog.gridMembers->GetColLabelValue(1), "Card #");
        testsupport::ExpectNothingCutOff(&dialog);
    });
    EXPECT_EQ(Cards(), (Strings{"Alice|2024-002", "Bob|", "Carol|2024-003", "Dan|", "Eve|2025-003", "Frank|",
                                "O'Hara|2024-004"}));

    // A receipt gone: the next opening leaves no number to two members.
    db.ExecuteUpdate("DELETE FROM Mouvements WHERE Tier = 'Alice'");
    Run([&](Membership& dialog) {
        EXPECT_EQ(GridLines(dialog.gridMembers), (Strings{"|001|    ", "Carol|002|    ", "O'Hara|003|    "}));
    });
    EXPECT_EQ(Cards(), (Strings{"Alice|", "Bob|", "Carol|2024-002", "Dan|", "Eve|2025-003", "Frank|",
                                "O'Hara|2024-003"}));
}

// A click on a label of the name or number column lists the stored numbers
// in that order, never renumbering; any other label changes nothing.
TEST_F(MembersTest, LabelClicksReSortTheStoredNumbers)
{
    FillYear();
    Run([&](Membership& dialog) {
        const Strings opened = GridLines(dialog.gridMembers);
        const Strings byName = {"Alice|002|    ", "Carol|003|    ", "Eve|003|    ", "O'Hara|004|    "};
        const Strings byNumber = {"Alice|002|    ", "Carol|003|    ", "O'Hara|004|    ", "Eve|003|    "};
        const struct
        {
            int row;
            int column;
            Strings lines;
        } clicks[] = {{-1, 1, byNumber}, {-1, 1, byNumber}, {-1, 0, byName}, {-1, 2, byName},
                      {2, -1, byName},   {-1, -1, byName},  {-1, 1, byNumber}};
        for (const auto& click : clicks)
        {
            ClickLabel(dialog.gridMembers, click.row, click.column);
            EXPECT_EQ(GridLines(dialog.gridMembers), click.lines) << click.row << "," << click.column;
        }
        EXPECT_NE(opened, byName);
    });
    EXPECT_EQ(testsupport::Scalar(db, "SELECT NCarte FROM Tiers WHERE Tier='Carol'"), "2024-003");
}

// The thousandth member's number has four digits and sorts after the 999th.
TEST_F(MembersTest, ThousandMembers)
{
    std::vector<Row> receipts;
    for (int i = 1; i <= 1000; ++i)
    {
        const wxString name = wxString::Format("M%04d", i);
        AddThirdParty(name);
        receipts.push_back({"Bank", "2024-10-10", "C", 1000, name, FeeCategory});
    }
    Add(YearPath("2024-2025"), receipts);
    Run([&](Membership& dialog) {
        ASSERT_EQ(dialog.gridMembers->GetNumberRows(), 1000);
        EXPECT_EQ(dialog.gridMembers->GetCellValue(999, 1), "1000");
        ClickLabel(dialog.gridMembers, -1, 1);
        EXPECT_EQ(dialog.gridMembers->GetCellValue(998, 0), "M0999");
        EXPECT_EQ(dialog.gridMembers->GetCellValue(999, 0), "M1000");
    });
    EXPECT_EQ(testsupport::Scalar(db, "SELECT NCarte FROM Tiers WHERE Tier='M1000'"), "2024-1000");
}

// A failure in the middle of the numbering: said, nothing stored, no
// number listed.
TEST_F(MembersTest, FailedNumberingStoresAndListsNothing)
{
    FillYear();
    db.ExecuteUpdate("CREATE TRIGGER refuse BEFORE UPDATE OF NCarte ON Tiers WHEN NEW.NCarte = '2024-003' "
                     "BEGIN SELECT RAISE(ABORT, 'refused'); END");
    const Strings before = Cards();
    {
        // The box comes while the list opens, before any step can answer it.
        testsupport::MessageCatcher said(DatabaseErrorMessage());
        Run([&](Membership& dialog) { EXPECT_EQ(dialog.gridMembers->GetNumberRows(), 0); });
        EXPECT_EQ(said.caught, 1);
    }
    EXPECT_EQ(Cards(), before);
    EXPECT_TRUE(db.GetAutoCommit());
}

// Receipts that write a member's name in other cases are one member, with
// the third party's stored name and one number, stored.
TEST_F(MembersTest, OneCardWhateverTheCaseOfTheReceipts)
{
    AddThirdParty("Alice");
    AddThirdParty("Zed");
    Add(YearPath("2024-2025"), {
                                   {"Bank", "2024-10-03", "C", 2000, "ALICE", FeeCategory},
                                   {"Bank", "2024-10-04", "C", 2000, "Alice", FeeCategory},
                                   {"Bank", "2024-10-05", "C", 2000, "alice", FeeCategory},
                                   {"Bank", "2024-10-06", "C", 2000, "Zed", FeeCategory},
                               });
    Run([&](Membership& dialog) {
        EXPECT_EQ(GridLines(dialog.gridMembers), (Strings{"Alice|001|    ", "Zed|002|    "}));
    });
    EXPECT_EQ(Cards(), (Strings{"Alice|2024-001", "Zed|2024-002"}));
}

// The member list's file read as a spreadsheet reads it: every name whole
// in its column, none run as a formula.
TEST_F(MembersTest, ExportKeepsEveryNameInItsColumn)
{
    const wxString names[] = {"Dupont; Fils", "=HYPERLINK(\"x\")", "Say \"hi\""};
    std::vector<Row> receipts;
    for (const wxString& name : names)
    {
        AddThirdParty(name);
        receipts.push_back({"Bank", "2024-10-10", "C", 1000, name, FeeCategory});
    }
    Add(YearPath("2024-2025"), receipts);
    ExportClock() = [] { return wxDateTime(5, wxDateTime::Mar, 2025, 14, 5); };
    Run([&](Membership& dialog) {
        wxTEST_DIALOG(testsupport::ClickButton(&dialog, ID_BUTTON_MM_EXCEL), AnswerMessage());
    });
    ExportClock() = [] { return wxDateTime::Now(); };
    wxFFile file(temp.Path() + "Members  Document produced on 2025-03-05 14h05.csv", "rb");
    wxString text;
    ASSERT_TRUE(file.ReadAll(&text, wxConvUTF8));
    const testsupport::CsvRecords records = testsupport::ReadCsv(text);
    ASSERT_EQ(records.size(), 5u);
    EXPECT_EQ(records[2], (std::vector<wxString>{"'=HYPERLINK(\"x\")", "001", "    ", ""}));
    EXPECT_EQ(records[3], (std::vector<wxString>{"Dupont; Fils", "002", "    ", ""}));
    EXPECT_EQ(records[4], (std::vector<wxString>{"Say \"hi\"", "003", "    ", ""}));
}

TEST(CardNumbers, FormatAndOrdinal)
{
    EXPECT_EQ(CardNumber("2024", 1), "2024-001");
    EXPECT_EQ(CardNumber("2024", 1000), "2024-1000");
    EXPECT_EQ(CardOrdinal("2024-017"), "017");
    EXPECT_EQ(CardOrdinal("2024-17"), "17");
}
