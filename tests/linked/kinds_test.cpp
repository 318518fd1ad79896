// What a row is comes from what is stored for it, never from the words of
// its instrument or category: a composite's bank line by its nature, a
// transfer (to or from any account: a loan's drawdown, a Life Insurance
// advance or buy-up from the policy) by its third party naming another
// account and its other side. Each kind, written by a program running in
// English or in French and read in either, through the form's modification,
// the pending list's new amount and deletion, the account list's deletion
// and the repetition.

#include "fixture.h"
#include "wholeness.h"

#include "../entry/fixture.h"

#include "frenchcatalogue.h"
#include "messages.h"

#include "composite/compositeamount.h"
#include "entry/mouvementcc.h"
#include "foundation/amounts.h"
#include "pending/repetitionrecord.h"

#include <wx/button.h>
#include <wx/listbox.h>
#include <wx/textctrl.h>

#include <memory>
#include <tuple>

namespace linkedtest
{
namespace
{

using testsupport::AnswerMessage;
using testsupport::ClickButton;
using testsupport::SeenMessage;

enum class Kind
{
    composite,    // a bank line and two elements summing 15,00
    userWord,     // a user's own category holding the composite's word
    transfer,     // Main to Savings
    loanTransfer, // a drawdown: Mortgage to Main, seen from Main
    advance,      // a Life Insurance advance: Policy to Main, seen from Policy
    buyUp,        // a Life Insurance buy-up: Policy to Main, seen from Policy
};

enum class Action
{
    formModify,
    pendingAmount,
    pendingDelete,
    listDelete,
    repeated, // monthly, three times, as the form's repetition records it
};

const char* const kindNames[] = {"Composite", "UserCategoryWithTheWord", "Transfer", "LoanTransfer",
                                 "LifeInsuranceAdvance", "LifeInsuranceBuyUp"};
const char* const actionNames[] = {"ModifiedInTheForm", "RepricedInThePendingList", "DeletedInThePendingList",
                                   "DeletedInTheAccountList", "Repeated"};

// Closes the composite amount's dialog unchanged.
class CancelComposite : public wxExpectModalBase<CompositeAmount, CancelComposite>
{
protected:
    int OnInvoked(CompositeAmount*) const override { return wxID_CANCEL; }
};

using KindCase = std::tuple<Kind, bool /*written in French*/, bool /*read in French*/, Action>;

class KindTest : public LinkedTest, public ::testing::WithParamInterface<KindCase>
{
protected:
    // The case's row as a program in that language writes it; the row acted
    // on, the other rows that belong with it in *others.
    wxString Write(Kind kind, bool french, const wxString& date, std::vector<wxString>* others)
    {
        std::unique_ptr<testsupport::FrenchCatalogue> catalogue;
        if (french)
        {
            catalogue = std::make_unique<testsupport::FrenchCatalogue>();
            EXPECT_TRUE(catalogue->loaded);
        }
        wxString other;
        switch (kind)
        {
        case Kind::composite: {
            const wxString line = recorder->Composite("Main", date, "D", "REF-1",
                                                      {{"Shop", 500, "Food"}, {"Baker", 1000, "Bread"}});
            for (const wxString& element : Elements("REF-1"))
                others->push_back(element);
            return line;
        }
        case Kind::userWord:
            return recorder->Row("Main", date, "Check", "Shop", "D", 2000,
                                 french ? wxString::FromUTF8("Achats Groupés") : wxString("Grouped purchases"));
        case Kind::transfer: {
            const wxString line = recorder->Transfer("Main", "Savings", date, 5000, _("Account to account transfer"),
                                                     "holidays", &other);
            others->push_back(other);
            return line;
        }
        case Kind::loanTransfer: {
            const wxString loanSide = recorder->Transfer("Mortgage", "Main", date, 5000,
                                                         _("Loan acct to current acct"), "drawdown", &other);
            others->push_back(loanSide);
            return other;
        }
        case Kind::advance:
        case Kind::buyUp: {
            // As the form records it: the policy's row under the instrument
            // and its category, the current account's "Transfer received".
            const wxString instrument = kind == Kind::advance ? "Advance" : "Buy up";
            const wxString policySide =
                recorder->Transfer("Policy", "Main", date, 5000, _("Investment") + ":" + wxGetTranslation(instrument),
                                   "policy", &other, instrument);
            others->push_back(other);
            return policySide;
        }
        }
        return wxString();
    }
};

TEST_P(KindTest, IsKnownByWhatIsStored)
{
    const auto [kind, writtenInFrench, readInFrench, action] = GetParam();
    const bool group = kind == Kind::composite;
    if (group && action == Action::repeated)
        GTEST_SKIP() << "a composite is not repeated";
    AddAccount("Mortgage", "Loan", 0);
    AddAccount("Policy", "Life Insurance", 0);
    LoadLists();
    const bool pending = action == Action::pendingAmount || action == Action::pendingDelete;
    // Beyond the fiscal year a row waits among the pending ones.
    const wxString date = pending ? "2026-02-05" : "2025-03-05";
    std::vector<wxString> others;
    const wxString row = Write(kind, writtenInFrench, date, &others);
    ASSERT_FALSE(row.empty());
    ASSERT_EQ(Where(row), pending ? "pending" : "booked");
    const wxString before = Montant(row);
    const bool linked = kind != Kind::composite && kind != Kind::userWord;
    const wxString account = testsupport::Scalar(*frame->db, "SELECT Compte FROM Mouvements WHERE Ordinal = " + row +
                                                                 " UNION ALL SELECT Compte FROM MouvementsEnAttente "
                                                                 "WHERE Ordinal = " + row);
    // The other side's account (for a row alone: an account it has nothing to do with).
    const wxString otherAccount = kind == Kind::loanTransfer                            ? "Mortgage"
                                  : kind == Kind::advance || kind == Kind::buyUp ? "Main"
                                                                                  : "Savings";

    std::unique_ptr<testsupport::FrenchCatalogue> reading;
    if (readInFrench)
    {
        reading = std::make_unique<testsupport::FrenchCatalogue>();
        ASSERT_TRUE(reading->loaded);
    }
    if (!pending)
        Show(account);

    bool deleted = false;
    SeenMessage seen;
    switch (action)
    {
    case Action::formModify: {
        frame->LoadInstruments(frame->compteType);
        ClickRow(row);
        entrytest::DialogScript script;
        script.On(ID_MOUVEMENTCC, [group](wxDialog* dialog) {
            auto* form = static_cast<MouvementCC*>(dialog);
            ASSERT_TRUE(testsupport::RunEventLoopUntil(
                [form] { return form->listBoxMVInstrument->GetCount() > 0; }, 20000));
            if (group)
            {
                // The bank line's amount is its elements' sum, its note their reference.
                EXPECT_FALSE(form->textCtrlMVMontant->IsEnabled());
                EXPECT_FALSE(form->textCtrlMVCCNote->IsEnabled());
                ClickButton(form, wxID_CANCEL);
                return;
            }
            EXPECT_TRUE(form->textCtrlMVMontant->IsEnabled());
            form->textCtrlMVMontant->ChangeValue(wxString());
            testsupport::TypeInto(form->textCtrlMVMontant, "75");
            ASSERT_TRUE(form->buttonOk->IsEnabled()) << "OK refused";
            ClickButton(form, wxID_OK);
        });
        wxCommandEvent event;
        frame->OnLISTCTRLModifyRepeat(event);
        EXPECT_EQ(script.seen(ID_MOUVEMENTCC), 1);
        break;
    }
    case Action::pendingAmount:
        InPendingList([&](DetailDesOperations& window) {
            if (group)
            {
                // A composite is changed through its elements.
                wxTEST_DIALOG(RightClick(window, PendingRowOf(window, row)),
                              testsupport::AnswerQuestion(true, 5100),
                              CancelComposite());
            }
            else
            {
                wxTEST_DIALOG(RightClick(window, PendingRowOf(window, row)),
                              testsupport::AnswerQuestion(true, 5100), testsupport::AnswerAmount("75,00"),
                              AnswerMessage(wxOK, &seen));
            }
        });
        break;
    case Action::pendingDelete:
        InPendingList([&](DetailDesOperations& window) {
            wxTEST_DIALOG(RightClick(window, PendingRowOf(window, row)), testsupport::AnswerQuestion(true, 5038),
                          AnswerMessage(wxOK, &seen));
        });
        deleted = true;
        break;
    case Action::listDelete: {
        ClickRow(row);
        wxCommandEvent event;
        if (group)
        {
            wxTEST_DIALOG(frame->OnLISTCTRLDeleteUngroup(event), listtest::AnswerMoveDelete(kResultDelete));
        }
        else if (linked)
        {
            wxTEST_DIALOG(frame->OnLISTCTRLMoveDelete(event), listtest::AnswerMoveDelete(kResultDelete),
                          AnswerMessage(wxOK, &seen));
        }
        else
        {
            wxTEST_DIALOG(frame->OnLISTCTRLMoveDelete(event), listtest::AnswerMoveDelete(kResultDelete));
        }
        deleted = true;
        break;
    }
    case Action::repeated: {
        // Once the form's OK recorded the row, its copies are written with
        // the other side its link shows.
        const MouvementCCDTX d = Entered(row);
        const RepeatedTransaction repeated{d.Compte,      d.DateOperation, d.DateComptabilisation,
                                           d.Tier,        d.Instrument,    MontantToEurosToString(wxAtol(d.Montant), true),
                                           d.DebitCredit, d.Categorie,     d.Note,
                                           CounterpartOf(*frame->db, row),
                                           row};
        EXPECT_EQ(RecordRepetition(frame->db, frame->globalDb, repeated, 3, 1, frame->todayIso).recorded, 3);
        break;
    }
    }
    reading.reset();

    if (deleted)
    {
        EXPECT_EQ(Where(row), "");
        for (const wxString& other : others)
            EXPECT_EQ(Where(other), "") << "a row that belonged with it stayed";
        if (linked)
        {
            // The user is told which other account lost its side.
            EXPECT_TRUE(seen.text.Contains("'" + otherAccount + "'") ||
                        seen.text.Contains(wxString::FromUTF8("« ") + otherAccount + wxString::FromUTF8(" »")))
                << seen.text;
        }
    }
    else if (action == Action::repeated)
    {
        const wxString copies = "SELECT COUNT(*) FROM MouvementsEnAttente WHERE DateOperation > '" + date +
                                "' AND Montant = " + before + " AND Compte = ";
        EXPECT_EQ(testsupport::Count(*frame->db, copies + "'" + account + "'"), 3);
        EXPECT_EQ(testsupport::Count(*frame->db, copies + "'" + otherAccount + "'"), linked ? 3 : 0)
            << "each copy with its other side";
    }
    else if (group)
    {
        EXPECT_EQ(Montant(row), before);
        long sum = 0;
        for (const wxString& element : others)
            sum += wxAtol(Montant(element));
        EXPECT_EQ(wxString::Format("%ld", sum), before) << "the bank line is its elements' sum";
    }
    else
    {
        EXPECT_EQ(Montant(row), "7500");
        for (const wxString& other : others)
            EXPECT_EQ(Montant(other), "7500") << "the other side follows";
    }
    testsupport::ExpectLinkedRowsWhole(*frame->db);
    ExpectWhole(*frame->db);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, KindTest,
    ::testing::Combine(::testing::Values(Kind::composite, Kind::userWord, Kind::transfer, Kind::loanTransfer,
                                         Kind::advance, Kind::buyUp),
                       ::testing::Bool(), ::testing::Bool(),
                       ::testing::Values(Action::formModify, Action::pendingAmount, Action::pendingDelete,
                                         Action::listDelete, Action::repeated)),
    [](const ::testing::TestParamInfo<KindCase>& info) {
        return kindNames[static_cast<int>(std::get<0>(info.param))] +
               LanguagesName(std::get<1>(info.param), std::get<2>(info.param)) +
               actionNames[static_cast<int>(std::get<3>(info.param))];
    });

} // namespace
} // namespace linkedtest
