// A securities operation's cash and fee rows go with it wherever the
// horizon put them: showing its cash account (a checking account) moves the
// rows dated past today and the days in advance into the pending table, and
// a change or a deletion of the operation, from its account or from the
// pending list, still finds them there once; a cash row deleted from the
// pending list takes its operation, as the account list's deletion does,
// and its amount is changed only with the operation. Written and read in
// English and in French.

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
    purchase, // 10 ACME for 1 000,00 and 15,00 of fees
    dividend, // 12,34 of ACME
    move,     // 4 ACME to the other securities account, 4,50 of fees
};

enum class Action
{
    changed,                    // the form's change: a cost of 1 200,00, a dividend of 20,00
    deletedFromItsAccount,      // the securities account's list, Delete
    cashDeletedFromPendingList, // its cash (or fee) row, "this one only", Delete
    cashRepricedInPendingList,  // its cash row given a new amount
};

struct SecuritiesCase
{
    const char* name;
    Kind kind;
    Action action;
};

const SecuritiesCase securitiesCases[] = {
    {"APurchaseChanged", Kind::purchase, Action::changed},
    {"ADividendChanged", Kind::dividend, Action::changed},
    {"APurchaseDeletedFromItsAccount", Kind::purchase, Action::deletedFromItsAccount},
    {"ADividendDeletedFromItsAccount", Kind::dividend, Action::deletedFromItsAccount},
    {"AMoveOfSharesDeletedFromItsAccount", Kind::move, Action::deletedFromItsAccount},
    {"APurchasesCashRowDeletedFromThePendingList", Kind::purchase, Action::cashDeletedFromPendingList},
    {"ADividendsCashRowDeletedFromThePendingList", Kind::dividend, Action::cashDeletedFromPendingList},
    {"AMovesFeeRowDeletedFromThePendingList", Kind::move, Action::cashDeletedFromPendingList},
    {"APurchasesCashRowRepricedInThePendingList", Kind::purchase, Action::cashRepricedInPendingList},
};

using Case = std::tuple<SecuritiesCase, bool /*written in French*/, bool /*read in French*/>;

class SecuritiesTest : public LinkedTest, public ::testing::WithParamInterface<Case>
{
protected:
    void SetUp() override
    {
        LinkedTest::SetUp();
        AddSecurities("Shares", "Main");
        AddSecurities("Other shares", "Savings");
        AddShare("ACME", 0, 0, 0);
        LoadLists();
    }

    // The operation as the securities form records it on its OK; gives the
    // securities row's number.
    wxString Record(Kind kind)
    {
        SecuritiesEntry entry =
            testsupport::SecuritiesOperation("Shares", "Main", kDate, kind == Kind::dividend ? kOperationDividends
                                                                                               : kOperationBuy,
                                             "ACME", 10, 100000, 1500, _("Investment"));
        if (kind == Kind::dividend)
        {
            entry.quantity = 0;
            entry.cost = entry.fees = 0;
            entry.dividend = 1234;
        }
        if (kind == Kind::move)
        {
            // Shares bought long ago (booked), then moved.
            SecuritiesEntry bought = entry;
            bought.date = "2025-02-10";
            RecordSecuritiesEntry(frame->db, frame->globalDb, bought);
            entry.operation = kOperationTransferSent;
            entry.quantity = 4;
            entry.cost = 40000;
            entry.fees = 450;
            entry.receivingAccount = "Other shares";
        }
        return RecordSecuritiesEntry(frame->db, frame->globalDb, entry).ordinal;
    }

    // The cash (or fee) rows of the operation's day, booked or pending.
    std::vector<std::string> CashRows()
    {
        return testsupport::Rows(*frame->db, "SELECT 'booked', Compte, DebitCredit, Montant FROM Mouvements WHERE "
                                             "DateOperation = '" + wxString(kDate) + "' AND Tier IN ('Shares', "
                                             "'Other shares') UNION ALL SELECT 'pending', Compte, DebitCredit, "
                                             "Montant FROM MouvementsEnAttente WHERE DateOperation = '" +
                                             wxString(kDate) + "' AND Tier IN ('Shares', 'Other shares')");
    }

    wxString CashOrdinal()
    {
        return testsupport::Scalar(*frame->db, "SELECT Ordinal FROM MouvementsEnAttente WHERE DateOperation = '" +
                                                   wxString(kDate) + "' AND Tier = 'Shares'");
    }

    // Past today and its fifteen days in advance.
    static constexpr const char* kDate = "2025-06-10";
};

TEST_P(SecuritiesTest, TheCashRowIsFoundInEitherTable)
{
    const auto [c, writtenInFrench, readInFrench] = GetParam();
    std::unique_ptr<testsupport::FrenchCatalogue> writing;
    if (writtenInFrench)
        writing = std::make_unique<testsupport::FrenchCatalogue>();
    const wxString operation = Record(c.kind);
    writing.reset();
    ASSERT_FALSE(operation.empty());
    // The cash account shown: its rows past the horizon go pending, the cash row among them.
    Show("Main");
    const wxString cash = CashOrdinal();
    ASSERT_FALSE(cash.empty()) << "the cash row went pending";

    std::unique_ptr<testsupport::FrenchCatalogue> reading;
    if (readInFrench)
        reading = std::make_unique<testsupport::FrenchCatalogue>();
    const std::vector<std::string> yearBefore = YearDump();
    SeenMessage seen;
    switch (c.action)
    {
    case Action::changed: {
        SecuritiesEntry entry = testsupport::SecuritiesOperation(
            "Shares", "Main", kDate, c.kind == Kind::dividend ? kOperationDividends : kOperationBuy, "ACME", 10,
            120000, 1500, _("Investment"));
        if (c.kind == Kind::dividend)
        {
            entry.quantity = 0;
            entry.cost = entry.fees = 0;
            entry.dividend = 2000;
        }
        RecordSecuritiesChange(frame->db, frame->globalDb, operation, entry);
        EXPECT_EQ(CashRows(), (std::vector<std::string>{c.kind == Kind::dividend ? "pending|Main|C|2000"
                                                                                  : "pending|Main|D|121500"}))
            << "one cash row, changed where it stands";
        break;
    }
    case Action::deletedFromItsAccount: {
        Show("Shares");
        ClickRow(operation);
        wxCommandEvent event;
        wxTEST_DIALOG(frame->OnLISTCTRLMoveDelete(event), listtest::AnswerMoveDelete(kResultDelete),
                      AnswerMessage(wxOK, &seen));
        break;
    }
    case Action::cashDeletedFromPendingList:
        InPendingList([&](DetailDesOperations& window) {
            wxTEST_DIALOG(RightClick(window, PendingRowOf(window, cash)), AnswerQuestion(true, 5038),
                          AnswerMessage(wxOK, &seen));
        });
        break;
    case Action::cashRepricedInPendingList:
        InPendingList([&](DetailDesOperations& window) {
            wxTEST_DIALOG(RightClick(window, PendingRowOf(window, cash)), AnswerQuestion(true, 5100),
                          AnswerMessage(wxOK, &seen));
        });
        break;
    }
    reading.reset();

    if (c.action == Action::deletedFromItsAccount || c.action == Action::cashDeletedFromPendingList)
    {
        EXPECT_EQ(testsupport::Count(*frame->db, "SELECT COUNT(*) FROM MouvementsTitres WHERE DateOperation = '" +
                                                     wxString(kDate) + "'"),
                  0)
            << "the operation went whole";
        EXPECT_TRUE(CashRows().empty()) << "its cash (or fee) row went with it";
        // The user is told which other accounts lost a row.
        const wxString other = c.action == Action::cashDeletedFromPendingList ? "Shares" : "Main";
        EXPECT_TRUE(seen.text.Contains("'" + other + "'") ||
                    seen.text.Contains(wxString::FromUTF8("« ") + other + wxString::FromUTF8(" »")))
            << seen.text;
    }
    if (c.action == Action::cashRepricedInPendingList)
    {
        EXPECT_EQ(YearDump(), yearBefore) << "a cash row's amount is its operation's";
        EXPECT_TRUE(seen.text.Contains("Shares")) << seen.text;
    }
    ExpectWhole(*frame->db, frame->globalDb);
}

INSTANTIATE_TEST_SUITE_P(Operations, SecuritiesTest,
                         ::testing::Combine(::testing::ValuesIn(securitiesCases), ::testing::Bool(),
                                            ::testing::Bool()),
                         [](const ::testing::TestParamInfo<Case>& info) {
                             return std::get<0>(info.param).name +
                                    LanguagesName(std::get<1>(info.param), std::get<2>(info.param));
                         });

} // namespace
} // namespace linkedtest
