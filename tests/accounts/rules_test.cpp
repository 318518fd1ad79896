// The account form's field rules and its OK rule.

#include "accounts/account_rules.h"

#include <gtest/gtest.h>

#include <functional>

using namespace accounts;

// The same text is given to the three day checks, which differ in what they make of 0, of 99 and
// of letters. A shared rule would have to keep these differences.
TEST(DayFields, EachFieldAcceptsItsOwnDays)
{
    struct Case
    {
        const char* text;
        DayCheck cutoff;
        DayCheck debit;
        DayCheck statement;
    };
    // A cut-off of 0 is a day, while 0 is wrong in the other two fields. 99 means the month end
    // for the debit day only. Text that is no number gives NotANumber for debit and statement but
    // plain WrongValue for the cut-off. A leading blank is not skipped, so " 5" is no number,
    // whereas "-1" is one and fails by its range.
    const Case cases[] = {
        {"", DayCheck::Empty, DayCheck::Empty, DayCheck::Empty},
        {"0", DayCheck::Day, DayCheck::WrongValue, DayCheck::WrongValue},
        {"1", DayCheck::Day, DayCheck::Day, DayCheck::Day},
        {"05", DayCheck::Day, DayCheck::Day, DayCheck::Day},
        {"31", DayCheck::Day, DayCheck::Day, DayCheck::Day},
        {"32", DayCheck::WrongValue, DayCheck::WrongValue, DayCheck::WrongValue},
        {"45", DayCheck::WrongValue, DayCheck::WrongValue, DayCheck::WrongValue},
        {"99", DayCheck::WrongValue, DayCheck::MonthEnd, DayCheck::WrongValue},
        {"x", DayCheck::WrongValue, DayCheck::NotANumber, DayCheck::NotANumber},
        {"1a", DayCheck::WrongValue, DayCheck::NotANumber, DayCheck::NotANumber},
        {" 5", DayCheck::WrongValue, DayCheck::NotANumber, DayCheck::NotANumber},
        {"-1", DayCheck::WrongValue, DayCheck::WrongValue, DayCheck::WrongValue},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(CheckCutoffDay(c.text), c.cutoff);
        EXPECT_EQ(CheckDebitDay(c.text), c.debit);
        EXPECT_EQ(CheckStatementDay(c.text), c.statement);
    }
}

// The three values must be 1, 2 and 3 in some order. "2", "2", "2" adds up to 6 just as 1, 2 and 3
// do, so comparing the sum would not be enough.
TEST(SortRanks, EachOfOneTwoThreeOnce)
{
    EXPECT_TRUE(SortOrderCoherent("1", "2", "3"));
    EXPECT_TRUE(SortOrderCoherent("3", "1", "2"));
    EXPECT_FALSE(SortOrderCoherent("2", "2", "2"));
    EXPECT_FALSE(SortOrderCoherent("3", "3", "1"));
    EXPECT_FALSE(SortOrderCoherent("1", "", "3"));
    EXPECT_FALSE(SortOrderCoherent("0", "1", "2"));
    // A single rank is judged by itself here. "12" begins with a valid digit, so the whole text
    // has to be looked at and not its first character.
    for (const char* refused : {"0", "4", "", "12", "a"})
        EXPECT_FALSE(RankValueValid(refused)) << refused;
}

TEST(Months, OneToTwelve)
{
    // Starts outside the valid range, so the 9 below can only come from the call.
    long month = 0;
    EXPECT_TRUE(MonthValid("9", &month));
    EXPECT_EQ(month, 9);
    // The pointer for the month may be left out when only the validity matters.
    EXPECT_TRUE(MonthValid("12"));
    for (const char* refused : {"0", "13", "", "x"})
        EXPECT_FALSE(MonthValid(refused)) << refused;
}

namespace
{

// The base for the cases below: it passes every rule, so a case that changes one field shows the
// rule of that field alone. The two flags for valid months are not set here and have to be true by
// default, or the case without a change would fail.
AccountForm ValidChecking()
{
    AccountForm form;
    form.name = "Main";
    form.type = "Checking";
    form.typeChosen = true;
    form.balance = "100,00";
    form.separatorComma = true;
    form.cardCutoffDay = "25";
    // An empty debit day is accepted because the month-end flag below replaces it.
    form.cardDebitDay = "";
    form.debitMonthEnd = true;
    form.statementDay = "15";
    form.rankInstrument = "1";
    form.rankDateOperation = "2";
    form.rankMontant = "3";
    form.monthStart = "1";
    form.monthEnd = "12";
    form.bank = "Bank";
    return form;
}

} // namespace

// FirstOkBlock gives one reason, the first in its order, even when several fields are wrong. The
// order therefore counts as behaviour, and one case breaks two rules at once to fix it.
TEST(OkRule, FirstFailingConditionOfACurrentAccount)
{
    struct Case
    {
        const char* what;
        std::function<void(AccountForm&)> change;
        OkBlock expected;
    };
    // The month cases change the validity flags and not the month texts, because the rule relies
    // on these flags. In the last case both the sort order and a month are wrong, and the sort
    // order is the one reported.
    const Case cases[] = {
        {"valid", [](AccountForm&) {}, OkBlock::None},
        {"no name", [](AccountForm& f) { f.name.clear(); }, OkBlock::Name},
        {"no balance", [](AccountForm& f) { f.balance.clear(); }, OkBlock::Balance},
        {"balance a lone minus", [](AccountForm& f) { f.balance = "-"; }, OkBlock::Balance},
        {"zero balance", [](AccountForm& f) { f.balance = "0"; }, OkBlock::None},
        {"no type", [](AccountForm& f) { f.typeChosen = false; }, OkBlock::Type},
        {"no cut-off", [](AccountForm& f) { f.cardCutoffDay.clear(); }, OkBlock::CardCutoffDay},
        {"cut-off 0", [](AccountForm& f) { f.cardCutoffDay = "0"; }, OkBlock::None},
        {"debit day 15", [](AccountForm& f) { f.debitMonthEnd = false; f.cardDebitDay = "15"; }, OkBlock::None},
        {"debit day 99", [](AccountForm& f) { f.debitMonthEnd = true; f.cardDebitDay = "99"; }, OkBlock::None},
        {"debit day 0", [](AccountForm& f) { f.debitMonthEnd = false; f.cardDebitDay = "0"; }, OkBlock::CardDebitDay},
        {"debit day 45", [](AccountForm& f) { f.debitMonthEnd = false; f.cardDebitDay = "45"; }, OkBlock::CardDebitDay},
        {"debit day letters", [](AccountForm& f) { f.debitMonthEnd = false; f.cardDebitDay = "ab"; },
         OkBlock::CardDebitDay},
        {"no debit day", [](AccountForm& f) { f.debitMonthEnd = false; }, OkBlock::CardDebitDay},
        {"immediate debit, no debit day",
         [](AccountForm& f) {
             // A cut-off of 0 means the card is debited at once, so there is no later debit day to
             // ask for. With the cut-off of 25 the same form is blocked.
             f.cardCutoffDay = "0";
             f.debitMonthEnd = false;
         },
         OkBlock::None},
        {"savings without card days",
         [](AccountForm& f) {
             // A savings account may leave the cut-off empty, and then needs no debit day either.
             // On a checking account the empty cut-off blocks the form.
             f.type = "Savings";
             f.cardCutoffDay.clear();
             f.debitMonthEnd = false;
         },
         OkBlock::None},
        {"savings with a deferred debit, no debit day",
         [](AccountForm& f) {
             // The cut-off of 25 stays in place here, so the debit is deferred and its day is
             // required for savings as well.
             f.type = "Savings";
             f.debitMonthEnd = false;
         },
         OkBlock::CardDebitDay},
        {"savings with a wrong cut-off", [](AccountForm& f) { f.type = "Savings"; f.cardCutoffDay = "45"; },
         OkBlock::CardCutoffDay},
        {"no bank", [](AccountForm& f) { f.bank.clear(); }, OkBlock::Bank},
        {"statement month end", [](AccountForm& f) { f.statementDay.clear(); f.statementMonthEnd = true; },
         OkBlock::None},
        {"statement 99", [](AccountForm& f) { f.statementDay = "99"; }, OkBlock::StatementDay},
        {"statement 0", [](AccountForm& f) { f.statementDay = "0"; }, OkBlock::StatementDay},
        {"no statement day", [](AccountForm& f) { f.statementDay.clear(); }, OkBlock::StatementDay},
        {"ranks repeated", [](AccountForm& f) { f.rankMontant = "2"; }, OkBlock::SortOrder},
        {"rank empty", [](AccountForm& f) { f.rankInstrument.clear(); }, OkBlock::SortOrder},
        {"bad start month", [](AccountForm& f) { f.monthStartValid = false; }, OkBlock::Months},
        {"sort order before months", [](AccountForm& f) { f.rankMontant.clear(); f.monthEndValid = false; },
         OkBlock::SortOrder},
    };
    for (const Case& c : cases)
    {
        // A fresh form for each case, so that no change carries over into the next.
        AccountForm form = ValidChecking();
        c.change(form);
        // The null pointer means there is no stored account, so each day has to pass by its own
        // value.
        EXPECT_EQ(FirstOkBlock(form, nullptr), c.expected) << c.what;
    }
}

// Balance, card days, sort ranks and months are all left unset, and the type is not marked as
// chosen either. None of this may block a securities account.
TEST(OkRule, SecuritiesAccountNeedsNameBankAndAssociatedAccount)
{
    AccountForm form;
    form.type = "Stocks";
    form.name = "Shares";
    form.bank = "Broker";
    form.associatedAccount = "Main";
    EXPECT_EQ(FirstOkBlock(form, nullptr), OkBlock::None);
    form.associatedAccount.clear();
    EXPECT_EQ(FirstOkBlock(form, nullptr), OkBlock::AssociatedAccount);
    // The associated account is still empty from the step before. Bank is reported, so the bank is
    // checked first.
    form.bank.clear();
    EXPECT_EQ(FirstOkBlock(form, nullptr), OkBlock::Bank);
}

// An account stored with a day the form refuses (statement day "0" means
// none) stays editable, but such a day cannot be typed anew.
TEST(OkRule, StoredDayStaysAcceptable)
{
    // A hand-made stored account with day 0 in both fields, no base needed. It is marked as found,
    // as one that was read would be.
    StoredAccount stored;
    stored.found = true;
    stored.jourReleve = "0";
    stored.cardDebitDay = "0";
    AccountForm form = ValidChecking();
    form.statementDay = "0";
    form.debitMonthEnd = false;
    form.cardDebitDay = "0";
    EXPECT_EQ(FirstOkBlock(form, &stored), OkBlock::None);
    // Without the stored account both zeros are refused, and the card debit day is reported
    // because it comes before the statement day.
    EXPECT_EQ(FirstOkBlock(form, nullptr), OkBlock::CardDebitDay);
    // The exception covers only the stored value itself. 99 differs from the stored "0", so it is
    // judged like any newly typed day.
    form.statementDay = "99";
    EXPECT_EQ(FirstOkBlock(form, &stored), OkBlock::StatementDay);
}

// The flag says whether the comma or the point is the decimal mark. The result is a whole number
// of cents, which keeps rounding out of the stored amounts.
TEST(Amounts, TextToCents)
{
    long cents = 0;
    ASSERT_TRUE(AmountToCents("1500", true, &cents));
    EXPECT_EQ(cents, 150000);
    // A single decimal counts as tenths, so ",5" is 50 cents and not 5. The sign applies to the
    // whole amount, giving -1250.
    ASSERT_TRUE(AmountToCents("-12,5", true, &cents));
    EXPECT_EQ(cents, -1250);
    ASSERT_TRUE(AmountToCents("7.05", false, &cents));
    EXPECT_EQ(cents, 705);
    // Three thousand million cents is more than a signed 32-bit integer can hold (2147483647), so
    // no step of the conversion may go through one.
    ASSERT_TRUE(AmountToCents("30000000,00", true, &cents));
    EXPECT_EQ(cents, 3000000000L);
    // An empty text is refused and not taken for zero, which lets the form tell a missing balance
    // from a balance of 0.
    EXPECT_FALSE(AmountToCents("", true, &cents));
    EXPECT_FALSE(AmountToCents("abc", true, &cents));
    // never three decimals read as cents of a smaller amount
    for (bool comma : {true, false})
        for (const char* text : {"1,234", "1.234", "1,234,567", "12,345"})
            EXPECT_FALSE(AmountToCents(text, comma, &cents)) << text;
}
