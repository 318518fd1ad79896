#pragma once
// The rules of the transaction form that need no window: the fiscal-year
// test of a date, card debit dates, the third-party and OK checks, and the
// senses of instruments. The form's handlers apply them to its controls;
// tests reach them directly.

#include <wx/arrstr.h>
#include <wx/string.h>
#include <wx/wxsqlite3.h>

namespace entry
{

// The months of the open fiscal year and its label ("2025", "2024-2025").
struct Exercise
{
    long startYear = 0;
    long startMonth = 1;
    long endYear = 0;
    long endMonth = 12;
    wxString label;
};

// Whether the date's year and month fall in the fiscal year.
bool IsDateInExercise(wxString date, long startYear, long startMonth, long endYear, long endMonth);
// A chosen day is refused when it lies before the fiscal year.
bool DateBeforeExercise(const wxString& date, const Exercise& exercise);
// "YYYY-MM-DD" of the first day after the fiscal year.
wxString DayAfterExercise(const Exercise& exercise);
// "YYYY-MM-DD" of the fiscal year's last day.
wxString LastDayOfExercise(const Exercise& exercise);

// The card settings of an account ("" and anything unreadable read 0).
struct CardDays
{
    long cutoff = 0;   // last purchase day debited in the same month; 0: immediate debit
    long debitDay = 0; // 1-31, 99 the month's end; anything else: not set
};
CardDays ReadCardDays(wxSQLite3Database& db, const wxString& account);

// The debit date of a purchase: its own month up to the cut-off day, else
// the next month, on the debit day (the month's end for 99 or a day the
// month lacks). A debit day that is not set gives the purchase date itself.
wxString CardDebitDate(const wxString& purchase, const CardDays& days);

// Whether an instrument's rows are debited by the card.
bool IsCardInstrument(const wxString& instrument);
// The accounting date a row gets from its final date and instrument: the
// card debit date for card instruments of an account with a cut-off of 1-31
// and a debit day set, else the date itself.
wxString AccountingDate(const wxString& dateOperation, const wxString& instrument, const CardDays& days);

// The sense of a stored instrument, fallback when the list lacks it.
wxString SenseOf(const wxString& instrument, const wxArrayString& names, const wxArrayString& senses,
                 const wxString& fallback);

// The third party check.
enum class TierCheck
{
    Ok,
    Empty,
    AccountName, // refused: the name of an account
};
// transfer: the row is one side of a transfer (set up here, or stored
// with its other side), whose third party is the other account.
TierCheck CheckTierName(wxString name, const wxString& categoryShown, const wxArrayString& otherAccounts,
                        const wxString& compte, bool transfer = false);

// What the form's fields hold, for the OK check.
struct FormFields
{
    wxString accountType;
    bool tierOk = false;
    bool amountValid = true;
    wxString amount, date, instrument, category, bank;
    bool ledgerNumberValid = true;
    int monthStartOfExercise = 1;
    wxString instrumentStored; // the stored form of the instrument shown
};
enum class OkState
{
    Enabled,
    Disabled,
    Unchanged, // an account type the check does not know
};
OkState CheckOkRule(const FormFields& fields);

// A ledger number is empty or a whole decimal number fitting 64 bits.
bool LedgerNumberAccepted(const wxString& text);
// A card number once its "-" are removed is a whole decimal number.
bool CardNumberAccepted(const wxString& text);
// A transaction of the category pays a membership fee: the category is the
// association's fee category of the preferences (none when it is empty),
// whatever the interface's language.
bool IsMembershipFee(const wxString& category, const wxString& membershipCategory);
// The number proposed after the highest stored card number ("2024-015"
// gives 16), 0 when none can be read.
long NextCardNumber(const wxString& highest);

// The stored member card number of a typed one: the fiscal year's first
// year, "-" and the typed leading digits on three places ("2024-017");
// empty for an empty text.
wxString CardNumberText(long startYear, const wxString& typed);

// The bank completing a prefix (case ignored), or -1.
int BankCompleting(const wxArrayString& banks, const wxString& prefix);

// The text with its first letter in upper case and the rest in lower case.
wxString FirstUpper(const wxString& text);

} // namespace entry
