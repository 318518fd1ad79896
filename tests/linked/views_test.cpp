// What the views show after an entry or a click is what a reload shows:
// a loan or savings account's figures, a row of the next fiscal year, the
// members of a consolidated view, a composite on a bank statement.

#include "fixture.h"

#include "../entry/fixture.h"

#include "entry/entry_appending.h"
#include "entry/mouvementcc.h"
#include "reconciliation/statementmatch.h"

#include <wx/button.h>
#include <wx/stattext.h>

namespace linkedtest
{
namespace
{

// The command zone's figures only (an appended row keeps the list's
// summary lines away until the list is next built).
Strings Figures(const Strings& screen)
{
    Strings figures;
    for (const std::string& line : screen)
        if (line.rfind("figure ", 0) == 0)
            figures.push_back(line);
    return figures;
}

struct EntryCase
{
    const char* name;
    const char* account;
    const char* date;
};

const EntryCase entryCases[] = {
    {"AFutureRowOfASavingsAccount", "Savings", "2025-05-02"},
    {"ARowOfTheNextFiscalYear", "Main", "2026-01-10"},
    {"ARowOfTheNextFiscalYearInASavingsAccount", "Savings", "2026-01-10"},
};

class EntryViewTest : public LinkedTest, public ::testing::WithParamInterface<EntryCase>
{
};

TEST_P(EntryViewTest, TheEnteredRowIsShownAndCountedAsAReloadDoes)
{
    const EntryCase& c = GetParam();
    Show(c.account);
    const wxString ordinal = Record(c.account, c.date, 4000, "C", "Employer");
    // The new-transaction button's work once the form has recorded the row.
    AppendEnteredTransaction(*frame, Entered(ordinal));
    const Strings entered = Screen();
    Show(c.account);
    EXPECT_EQ(Figures(entered), Figures(Screen()));
    EXPECT_EQ(RowOf(ordinal) >= 0, Where(ordinal) == "booked") << "listed exactly when booked";
}

INSTANTIATE_TEST_SUITE_P(Entries, EntryViewTest, ::testing::ValuesIn(entryCases),
                         [](const ::testing::TestParamInfo<EntryCase>& info) { return info.param.name; });

TEST_F(LinkedTest, EachRowOfAConsolidatedViewFollowsItsOwnAccount)
{
    AddAccount("Old", "Checking", 0, "15", false);
    const wxString active = Record("Main", "2025-02-03", 1200, "D", "Shop");
    const wxString inactive = Record("Old", "2025-02-04", 800, "D", "Shop");
    // Either member loaded last.
    for (const std::vector<wxString>& members : {std::vector<wxString>{"Main", "Old"}, {"Old", "Main"}})
    {
        const wxString name = "Both " + members.front();
        AddConsolidated(name, members);
        LoadLists();
        Show(name);
        frame->LoadInstruments("Checking");
        wxCommandEvent event;

        ClickRow(inactive);
        wxTEST_DIALOG(frame->OnLISTCTRLModifyRepeat(event), testsupport::ExpectMessage("Account is not modifiable"));

        ClickRow(active);
        entrytest::DialogScript script;
        script.On(ID_MOUVEMENTCC, [](wxDialog* dialog) { testsupport::ClickButton(dialog, wxID_CANCEL); });
        frame->answer = 0;
        frame->OnLISTCTRLModifyRepeat(event);
        EXPECT_EQ(script.seen(ID_MOUVEMENTCC), 1) << "the active member's row opens in the form";
        EXPECT_EQ(frame->answer, wxID_CANCEL);
    }
}

TEST_F(LinkedTest, AStatementLineTicksTheCompositesBankLineNotItsElement)
{
    // One cheque remitted alone: the element has the bank line's date and amount.
    const wxString line = Composite("Main", "2025-03-05", "REM-13", {{"2025-03-05", 10000}});
    ParsedStatementLine credit;
    credit.kind = StatementLineKind::transaction;
    credit.row.date = "05.03";
    credit.sense = "C";
    credit.cents = 10000;
    const std::vector<MatchCandidate> candidates = ReadMatchCandidates(frame->db, "Main");
    const std::vector<long> found = MatchStatement({credit}, candidates, "2025", 1);
    ASSERT_EQ(found.size(), 1u);
    ASSERT_GE(found.front(), 0);
    EXPECT_EQ(candidates[static_cast<size_t>(found.front())].ordinal, line);
    for (const MatchCandidate& candidate : candidates)
        EXPECT_NE(candidate.ordinal, Elements("REM-13").front()) << "an element is never a candidate";
}

} // namespace
} // namespace linkedtest
