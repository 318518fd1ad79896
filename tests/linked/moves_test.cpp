// The list's Move of a row that goes with others keeps them together: a
// transfer's side (of any kind) moved to another account takes its other
// side along, which names the new account; a move onto the other side's own
// account, a composite's row and a securities operation's cash row moved
// alone are refused, saying why, and change nothing; a trade moved to
// another securities account takes its cash row to that account's cash
// account. After each, the rows are whole and a later deletion from either
// side takes both. Written and read in English and in French.

#include "fixture.h"
#include "wholeness.h"

#include "frenchcatalogue.h"
#include "securitiesentry.h"

#include <memory>
#include <tuple>

namespace linkedtest
{
namespace
{

using testsupport::AnswerMessage;
using testsupport::SeenMessage;

enum class Kind
{
    transfer,        // Main to Savings, the debited side moved
    transferCredit,  // Main to Savings, the credited side moved
    loanDrawdown,    // Mortgage to Main, Main's side moved
    advance,         // a Life Insurance advance, the policy's side moved
    ontoOtherSide,   // Main to Savings, Main's side moved to Savings
    composite,       // a remittance's bank line
    cashRow,         // a purchase's cash row in Main
    trade,           // the purchase itself, to the other securities account
};

struct MoveCase
{
    const char* name;
    Kind kind;
    bool refused;
};

const MoveCase moveCases[] = {
    {"ATransfersDebitedSideTakesItsOtherSideAlong", Kind::transfer, false},
    {"ATransfersCreditedSideTakesItsOtherSideAlong", Kind::transferCredit, false},
    {"ALoanDrawdownsSideTakesItsOtherSideAlong", Kind::loanDrawdown, false},
    {"ALifeInsuranceAdvanceTakesItsOtherSideAlong", Kind::advance, false},
    {"ATransfersSideOntoItsOtherSidesAccountIsRefused", Kind::ontoOtherSide, true},
    {"ACompositeIsRefused", Kind::composite, true},
    {"ACashRowAloneIsRefused", Kind::cashRow, true},
    {"ATradeTakesItsCashRowToTheOtherCashAccount", Kind::trade, false},
};

using Case = std::tuple<MoveCase, bool /*written in French*/, bool /*read in French*/>;

class MoveTest : public LinkedTest, public ::testing::WithParamInterface<Case>
{
protected:
    void SetUp() override
    {
        LinkedTest::SetUp();
        AddAccount("Checking2", "Checking", 0);
        AddAccount("Mortgage", "Loan", 0);
        AddAccount("Policy", "Life Insurance", 0);
        AddAccount("Policy2", "Life Insurance", 0);
        AddSecurities("Shares", "Main");
        AddSecurities("Other shares", "Savings");
        AddShare("ACME", 0, 0, 0);
        LoadLists();
        MoveTargets({"Main", "Savings", "Checking2", "Mortgage", "Policy", "Policy2"}, {"Shares", "Other shares"});
    }

    // The case's rows as the program records them; gives the row moved, its
    // account, the target, and the other rows that go with it.
    wxString Write(Kind kind, wxString* account, wxString* target, std::vector<wxString>* others)
    {
        const wxString date = "2025-03-05";
        wxString other;
        *target = "Checking2";
        switch (kind)
        {
        case Kind::transfer:
        case Kind::ontoOtherSide: {
            *account = "Main";
            const wxString row = recorder->Transfer("Main", "Savings", date, 5000, _("Account to account transfer"),
                                                    "holidays", &other);
            others->push_back(other);
            if (kind == Kind::ontoOtherSide)
                *target = "Savings";
            return row;
        }
        case Kind::transferCredit: {
            *account = "Savings";
            others->push_back(recorder->Transfer("Main", "Savings", date, 5000, _("Account to account transfer"),
                                                 "holidays", &other));
            return other;
        }
        case Kind::loanDrawdown:
            *account = "Main";
            others->push_back(recorder->Transfer("Mortgage", "Main", date, 5000, _("Loan acct to current acct"),
                                                 "drawdown", &other));
            return other;
        case Kind::advance: {
            *account = "Policy";
            *target = "Policy2";
            const wxString row = recorder->Transfer("Policy", "Main", date, 5000,
                                                    _("Investment") + ":" + wxGetTranslation("Advance"), "policy",
                                                    &other, "Advance");
            others->push_back(other);
            return row;
        }
        case Kind::composite:
            *account = "Main";
            return Composite("Main", date, "REM-1", {{date, 2500}, {date, 1500}});
        case Kind::cashRow:
        case Kind::trade: {
            SecuritiesEntry entry = testsupport::SecuritiesOperation("Shares", "Main", date, kOperationBuy, "ACME", 10,
                                                                     100000, 1500, _("Investment"));
            const wxString trade = RecordSecuritiesEntry(frame->db, frame->globalDb, entry).ordinal;
            const wxString cash =
                testsupport::Scalar(*frame->db, "SELECT Ordinal FROM Mouvements WHERE Tier = 'Shares'");
            if (kind == Kind::trade)
            {
                *account = "Shares";
                *target = "Other shares";
                others->push_back(cash);
                return trade;
            }
            *account = "Main";
            others->push_back(trade);
            return cash;
        }
        }
        return wxString();
    }
};

TEST_P(MoveTest, LinkedRowsStayTogether)
{
    const auto [c, writtenInFrench, readInFrench] = GetParam();
    std::unique_ptr<testsupport::FrenchCatalogue> writing;
    if (writtenInFrench)
        writing = std::make_unique<testsupport::FrenchCatalogue>();
    wxString account, target;
    std::vector<wxString> others;
    const wxString row = Write(c.kind, &account, &target, &others);
    writing.reset();
    ASSERT_FALSE(row.empty());
    Show(account);
    const std::vector<std::string> before = YearDump();

    std::unique_ptr<testsupport::FrenchCatalogue> reading;
    if (readInFrench)
        reading = std::make_unique<testsupport::FrenchCatalogue>();
    ClickRow(row);
    SeenMessage seen;
    wxCommandEvent event;
    wxTEST_DIALOG(frame->OnLISTCTRLMoveDelete(event), listtest::AnswerMoveDelete(kResultMove, target),
                  AnswerMessage(wxOK, &seen));
    reading.reset();

    if (c.refused)
    {
        EXPECT_EQ(YearDump(), before) << "a refused move changes nothing";
        EXPECT_GE(RowOf(row), 0);
        const wxString named = c.kind == Kind::cashRow ? "Shares" : c.kind == Kind::ontoOtherSide ? "Savings" : "";
        EXPECT_TRUE(seen.text.Contains(named)) << seen.text;
        EXPECT_EQ(seen.text.Find(wxString::FromUTF8("transférée")), wxNOT_FOUND) << seen.text;
        EXPECT_FALSE(seen.text.StartsWith("Transaction transferred")) << seen.text;
    }
    else if (c.kind == Kind::trade)
    {
        // Its cash row names the new account, in that account's cash account.
        EXPECT_EQ(testsupport::Rows(*frame->db, "SELECT Compte, Tier FROM Mouvements WHERE Ordinal = " + others[0]),
                  (Strings{"Savings|Other shares"}));
        // And it is deleted with it.
        Show("Other shares");
        const wxString moved =
            testsupport::Scalar(*frame->db, "SELECT Ordinal FROM MouvementsTitres WHERE Compte = 'Other shares'");
        ClickRow(moved);
        wxTEST_DIALOG(frame->OnLISTCTRLMoveDelete(event), listtest::AnswerMoveDelete(kResultDelete),
                      AnswerMessage(wxOK));
        EXPECT_EQ(Where(others[0]), "");
    }
    else
    {
        // The row is in the new account, its other side names it.
        EXPECT_EQ(testsupport::Scalar(*frame->db, "SELECT Compte FROM Mouvements WHERE Ordinal = " + row), target);
        EXPECT_EQ(testsupport::Scalar(*frame->db, "SELECT Tier FROM Mouvements WHERE Ordinal = " + others[0]), target);
        const wxString otherAccount =
            testsupport::Scalar(*frame->db, "SELECT Compte FROM Mouvements WHERE Ordinal = " + others[0]);
        EXPECT_TRUE(seen.text.Contains(otherAccount)) << seen.text;
        // A deletion from the other side's account takes the moved row.
        Show(otherAccount);
        ClickRow(others[0]);
        SeenMessage deleted;
        wxTEST_DIALOG(frame->OnLISTCTRLMoveDelete(event), listtest::AnswerMoveDelete(kResultDelete),
                      AnswerMessage(wxOK, &deleted));
        EXPECT_TRUE(deleted.text.Contains(target)) << deleted.text;
        EXPECT_EQ(Where(row), "");
    }
    testsupport::ExpectLinkedRowsWhole(*frame->db);
    ExpectWhole(*frame->db, frame->globalDb);
}

INSTANTIATE_TEST_SUITE_P(Moves, MoveTest,
                         ::testing::Combine(::testing::ValuesIn(moveCases), ::testing::Bool(), ::testing::Bool()),
                         [](const ::testing::TestParamInfo<Case>& info) {
                             return std::get<0>(info.param).name +
                                    LanguagesName(std::get<1>(info.param), std::get<2>(info.param));
                         });

} // namespace
} // namespace linkedtest
