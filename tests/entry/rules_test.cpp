// The form's rules without a window: dates of the fiscal year, card debit
// dates, the OK and third-party checks, the type-ahead walk.

#include "harness.h"

#include "entry/entry_rules.h"

#include <wx/defs.h>
#include <wx/intl.h>

using namespace entry;

namespace
{

// A fiscal year that matches the calendar year, from January to December 2025.
Exercise Calendar2025()
{
    Exercise e;
    e.startYear = e.endYear = 2025;
    e.startMonth = 1;
    e.endMonth = 12;
    e.label = "2025";
    return e;
}

// A fiscal year across two calendar years. Its end month, 8, is smaller than its start month, 9,
// so comparing months without their years would give wrong answers.
Exercise SeptemberToAugust()
{
    Exercise e;
    e.startYear = 2024;
    e.endYear = 2025;
    e.startMonth = 9;
    e.endMonth = 8;
    e.label = "2024-2025";
    return e;
}

} // namespace

TEST(EntryDates, FiscalYearsOfOneAndTwoCalendarYears)
{
    struct Case
    {
        Exercise exercise;
        const char* date;
        bool inYear;
        bool refused;
    };
    // Each year is tested on both sides of its first and last day. A date before the year is
    // refused; a date after it is outside the year but not refused, so both flags are false.
    const Case cases[] = {
        {Calendar2025(), "2024-12-31", false, true},      {Calendar2025(), "2025-01-01", true, false},
        {Calendar2025(), "2025-12-31", true, false},      {Calendar2025(), "2026-01-01", false, false},
        {SeptemberToAugust(), "2024-08-31", false, true}, {SeptemberToAugust(), "2024-09-01", true, false},
        {SeptemberToAugust(), "2025-08-31", true, false}, {SeptemberToAugust(), "2025-09-01", false, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.date);
        const Exercise& e = c.exercise;
        EXPECT_EQ(IsDateInExercise(c.date, e.startYear, e.startMonth, e.endYear, e.endMonth), c.inYear);
        EXPECT_EQ(DateBeforeExercise(c.date, e), c.refused);
    }
    EXPECT_EQ(DayAfterExercise(Calendar2025()), "2026-01-01");
    EXPECT_EQ(DayAfterExercise(SeptemberToAugust()), "2025-09-01");
    EXPECT_EQ(LastDayOfExercise(SeptemberToAugust()), "2025-08-31");
}

TEST(EntryCards, DebitDatesOfPurchases)
{
    struct Case
    {
        const char* purchase;
        long cutoff, debitDay;
        const char* debit;
    };
    // A purchase on the cutoff day stays in its month, so 10 March is debited on 5 March, before
    // the purchase. One day later it moves to April, where day 99 is cut to the 30th. February
    // gives 28 or 29 by year, and December rolls into January. With a cutoff of 0 every day is
    // past it, and a debit day of 0 or less returns the purchase date.
    const Case cases[] = {
        {"2023-03-10", 10, 5, "2023-03-05"},  {"2023-03-11", 10, 99, "2023-04-30"},
        {"2024-01-31", 25, 99, "2024-02-29"}, {"2024-01-31", 25, 30, "2024-02-29"},
        {"2023-01-31", 25, 99, "2023-02-28"}, {"2023-01-31", 25, 30, "2023-02-28"},
        {"2023-12-20", 15, 5, "2024-01-05"},  {"2023-06-01", 0, 10, "2023-07-10"},
        {"2023-06-01", 10, 0, "2023-06-01"},  {"2023-06-20", 10, -3, "2023-06-20"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.purchase);
        CardDays days;
        days.cutoff = c.cutoff;
        days.debitDay = c.debitDay;
        EXPECT_EQ(CardDebitDate(c.purchase, days), c.debit);
    }
}

TEST(EntryCards, AccountingDateDefersOnlyCardsOfDeferredAccounts)
{
    CardDays deferred;
    deferred.cutoff = 15;
    deferred.debitDay = 5;
    CardDays immediate;
    // CardDebitDate alone would still defer with a cutoff of 0, as in the table above.
    // AccountingDate is what treats it as immediate debit.
    immediate.cutoff = 0;
    immediate.debitDay = 5;
    CardDays unset;
    // The debit day keeps its default here, and a cutoff without a debit day must not move the
    // date.
    unset.cutoff = 15;
    EXPECT_EQ(AccountingDate("2025-03-20", "Card debit", deferred), "2025-04-05");
    EXPECT_EQ(AccountingDate("2025-03-20", "Card credit", deferred), "2025-04-05");
    EXPECT_EQ(AccountingDate("2025-03-20", "Card debit", immediate), "2025-03-20");
    EXPECT_EQ(AccountingDate("2025-03-20", "Card credit", immediate), "2025-03-20");
    EXPECT_EQ(AccountingDate("2025-03-20", "Card debit", unset), "2025-03-20");
    // The account defers, but the instrument is not a card, so the date stays.
    EXPECT_EQ(AccountingDate("2025-03-20", "Check", deferred), "2025-03-20");
    // An empty date comes back empty instead of being parsed.
    EXPECT_EQ(AccountingDate("", "Card debit", deferred), "");
}

TEST(EntryInstruments, SenseOfAnUnlistedInstrumentKeepsTheFallback)
{
    // The two arrays run in parallel: the sense at an index belongs to the name at the same index.
    wxArrayString names, senses;
    names.Add("Check");
    senses.Add("D");
    names.Add("Deposit");
    senses.Add("C");
    // The fallback is "D", so the "C" can only come from the list. Advance is not listed and
    // returns its fallback.
    EXPECT_EQ(SenseOf("Deposit", names, senses, "D"), "C");
    EXPECT_EQ(SenseOf("Advance", names, senses, "C"), "C");
}

TEST(EntryChecks, OkNeedsEveryFieldByAccountType)
{
    // A form that passes the check. Each case copies it and alters what it is about, so a changed
    // result comes from that alteration.
    FormFields full;
    full.accountType = "Checking";
    full.tierOk = true;
    full.amount = "12,50";
    full.date = "2025-03-01";
    full.instrument = "Check";
    full.category = "Food";
    // Held apart from instrument. The client check cases below change this field alone, so the
    // bank rule depends on it and not on the instrument shown.
    full.instrumentStored = "Check";
    struct Case
    {
        const char* what;
        std::function<void(FormFields&)> change;
        OkState expected;
    };
    // Savings, loan and life insurance accounts pass with the same fields as a checking account.
    // An unknown account type gives Unchanged, neither enabling nor disabling OK.
    const Case cases[] = {
        {"complete", [](FormFields&) {}, OkState::Enabled},
        {"third party refused", [](FormFields& f) { f.tierOk = false; }, OkState::Disabled},
        {"amount refused", [](FormFields& f) { f.amountValid = false; }, OkState::Disabled},
        {"no amount", [](FormFields& f) { f.amount.clear(); }, OkState::Disabled},
        {"no date", [](FormFields& f) { f.date.clear(); }, OkState::Disabled},
        {"no instrument", [](FormFields& f) { f.instrument.clear(); }, OkState::Disabled},
        {"no category", [](FormFields& f) { f.category.clear(); }, OkState::Disabled},
        {"savings", [](FormFields& f) { f.accountType = "Savings"; }, OkState::Enabled},
        {"loan", [](FormFields& f) { f.accountType = "Loan"; }, OkState::Enabled},
        {"life insurance", [](FormFields& f) { f.accountType = "Life Insurance"; }, OkState::Enabled},
        {"unknown type", [](FormFields& f) { f.accountType = "Stocks"; }, OkState::Unchanged},
        {"pro, ledger refused",
         [](FormFields& f) {
             f.accountType = "Checking Pro";
             f.ledgerNumberValid = false;
         },
         OkState::Disabled},
        {"pro, client check without bank",
         [](FormFields& f) {
             f.accountType = "Checking Pro";
             // On a pro account a client check needs a bank, and full has none.
             f.instrumentStored = "Client check";
         },
         OkState::Disabled},
        {"pro, client check with bank",
         [](FormFields& f) {
             f.accountType = "Checking Pro";
             f.instrumentStored = "Client check";
             f.bank = "Bnp";
         },
         OkState::Enabled},
        {"pro in a September year, client check without bank",
         [](FormFields& f) {
             f.accountType = "Checking Pro";
             f.instrumentStored = "Client check";
             // A fiscal year starting in September lifts the bank requirement: the same fields
             // were refused two cases earlier.
             f.monthStartOfExercise = 9;
         },
         OkState::Enabled},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // A fresh copy each time, so no change carries over to the next case.
        FormFields fields = full;
        c.change(fields);
        EXPECT_EQ(CheckOkRule(fields), c.expected);
    }
}

TEST(EntryChecks, ThirdPartyNamedLikeAnAccount)
{
    wxArrayString others;
    others.Add("Savings");
    // Investment categories are recognised by this translated prefix with its colon, so the test
    // builds it through _() too.
    const wxString investment = _("Investment") + ":";
    EXPECT_EQ(CheckTierName("   ", "Food", others, "Main"), TierCheck::Empty);
    EXPECT_EQ(CheckTierName("Shop", "Food", others, "Main"), TierCheck::Ok);
    // The leading space is ignored when the name is compared with the accounts.
    EXPECT_EQ(CheckTierName(" Savings", "Food", others, "Main"), TierCheck::AccountName);
    // Main is not in the list of others. The current account is passed separately and is refused
    // just the same.
    EXPECT_EQ(CheckTierName("Main", "Food", others, "Main"), TierCheck::AccountName);
    // With a transfer or an investment category the third party may be an account, so the same
    // name is accepted.
    EXPECT_EQ(CheckTierName("Savings", _("Account to account transfer"), others, "Main"), TierCheck::Ok);
    EXPECT_EQ(CheckTierName("Savings", investment + _("Buy up"), others, "Main"), TierCheck::Ok);
    EXPECT_EQ(CheckTierName("Savings", investment + _("Advance"), others, "Main"), TierCheck::Ok);
}

TEST(EntryChecks, LedgerAndCardNumbers)
{
    EXPECT_TRUE(LedgerNumberAccepted(""));
    EXPECT_TRUE(LedgerNumberAccepted("  -42"));
    EXPECT_FALSE(LedgerNumberAccepted("12a"));
    // Twenty digits do not fit in a 64-bit integer, so the number is refused although each
    // character is a digit.
    EXPECT_FALSE(LedgerNumberAccepted("99999999999999999999"));
    EXPECT_TRUE(CardNumberAccepted("12-3"));
    EXPECT_FALSE(CardNumberAccepted(""));
    EXPECT_FALSE(CardNumberAccepted("1x"));
    // Counts on from the part after the hyphen, 015 to 16. A plain "0" gives 1, while text with no
    // digits to read, such as "" or "2024-", gives 0.
    EXPECT_EQ(NextCardNumber("2024-015"), 16);
    EXPECT_EQ(NextCardNumber("0"), 1);
    EXPECT_EQ(NextCardNumber(""), 0);
    EXPECT_EQ(NextCardNumber("2024-"), 0);
    EXPECT_EQ(CardNumberText(2024, "17"), "2024-017");
    // An empty number stays empty and does not become "2024-000".
    EXPECT_EQ(CardNumberText(2024, ""), "");
}

TEST(EntryChecks, BankCompletionIgnoresCase)
{
    wxArrayString banks;
    banks.Add("Banque Postale");
    banks.Add("Bnp Paribas");
    // The result is an index into banks, here the one starting with "Bnp", and -1 when no name
    // begins with the typed text.
    EXPECT_EQ(BankCompleting(banks, "bn"), 1);
    EXPECT_EQ(BankCompleting(banks, "BA"), 0);
    EXPECT_EQ(BankCompleting(banks, "cr"), -1);
    // The first letter is raised and the rest lowered, so the capital R disappears.
    EXPECT_EQ(FirstUpper("cRedit"), "Credit");
}
