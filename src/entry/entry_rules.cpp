/*
 * Holds the date, card and field checks of a transaction form as functions that keep no state;
 * only the reading of an account's card days touches the database. Dates travel as "YYYY-MM-DD"
 * text and fiscal years as an Exercise. The card settings read for an account feed the accounting
 * date, which in turn rests on the debit date. The remaining functions judge or shape the texts of
 * the form's fields one at a time.
 */
#include "entry/entry_rules.h"

#include "foundation/dates.h"
#include "foundation/ownterms.h"
#include "foundation/text.h"

#include <wx/datetime.h>
#include <wx/intl.h>
#include <wx/defs.h>

namespace entry
{

bool IsDateInExercise(wxString date, long startYear, long startMonth, long endYear, long endMonth)
{
    // The day is not looked at, and a date whose year or month cannot be read counts as outside.
    // For July 2024 to June 2025, 2024-09 passes by the first half of the test and 2025-03 by the
    // second.
    long year = 0, month = 0;
    if (!date.Left(4).ToLong(&year) || !date.Mid(5, 2).ToLong(&month))
        return false;
    return (year == startYear && month >= startMonth) || (year == endYear && month <= endMonth);
}

bool DateBeforeExercise(const wxString& date, const Exercise& exercise)
{
    // The four-digit year is compared with the label as text, and a prefix sorts before the longer
    // text. With the label "2024-2025" starting in July, 2024-03 is before the year because "2024"
    // is less than "2024-2025", while 2025-08 is not.
    return !IsDateInExercise(date, exercise.startYear, exercise.startMonth, exercise.endYear, exercise.endMonth) &&
           date.Left(4) < exercise.label;
}

wxString DayAfterExercise(const Exercise& exercise)
{
    if (exercise.endMonth >= 12)
        return wxString::Format("%ld-01-01", exercise.endYear + 1);
    return wxString::Format("%ld-%02ld-01", exercise.endYear, exercise.endMonth + 1);
}

wxString LastDayOfExercise(const Exercise& exercise)
{
    // An end month outside 1 to 12 is read as December. The library counts months from 0, hence
    // the minus one, and knows leap years: February 2024 gives 29.
    const int month = static_cast<int>(exercise.endMonth < 1 || exercise.endMonth > 12 ? 12 : exercise.endMonth);
    const int last = wxDateTime::GetNumberOfDays(static_cast<wxDateTime::Month>(month - 1),
                                                 static_cast<int>(exercise.endYear));
    return wxString::Format("%ld-%02d-%02d", exercise.endYear, month, last);
}

CardDays ReadCardDays(wxSQLite3Database& db, const wxString& account)
{
    CardDays days;
    wxSQLite3Statement statement =
        db.PrepareStatement("SELECT CardCutoffDay, CardDebitDay FROM ComptesCourants WHERE Compte = ?");
    statement.Bind(1, account);
    wxSQLite3ResultSet row = statement.ExecuteQuery();
    if (row.NextRow())
    {
        // The columns are read as text so that blanks and empty values can be handled; a failed
        // conversion is reset to 0 explicitly. An account that is not found keeps both zeros.
        if (!row.GetAsString(0).Trim().Trim(false).ToLong(&days.cutoff))
            days.cutoff = 0;
        if (!row.GetAsString(1).Trim().Trim(false).ToLong(&days.debitDay))
            days.debitDay = 0;
    }
    row.Finalize();
    return days;
}

static bool DebitDaySet(long day)
{
    return (day >= 1 && day <= 31) || day == 99;
}

wxString CardDebitDate(const wxString& purchase, const CardDays& days)
{
    long year = 0, month = 0, day = 0;
    if (!DebitDaySet(days.debitDay) || !ExplodeIsoDate(purchase, &year, &month, &day) || month < 1 || month > 12)
        return purchase;
    // A purchase of 2025-01-20 with a cut-off of 15 and a debit day of 31 moves to February and is
    // debited on 2025-02-28. A cut-off of 0 would push each purchase to the next month, so
    // AccountingDate handles that case before calling.
    if (day > days.cutoff)
    {
        if (month == 12)
        {
            month = 1;
            ++year;
        }
        else
            ++month;
    }
    const long length =
        wxDateTime::GetNumberOfDays(static_cast<wxDateTime::Month>(month - 1), static_cast<int>(year));
    const long debit = days.debitDay == 99 || days.debitDay > length ? length : days.debitDay;
    return wxString::Format("%ld-%02ld-%02ld", year, month, debit);
}

bool IsCardInstrument(const wxString& instrument)
{
    return instrument == "Card debit" || instrument == "Card credit";
}

wxString AccountingDate(const wxString& dateOperation, const wxString& instrument, const CardDays& days)
{
    if (dateOperation.empty() || !IsCardInstrument(instrument) || days.cutoff < 1 || days.cutoff > 31)
        return dateOperation;
    return CardDebitDate(dateOperation, days);
}

wxString SenseOf(const wxString& instrument, const wxArrayString& names, const wxArrayString& senses,
                 const wxString& fallback)
{
    // The two arrays are parallel and the comparison respects case. The size test covers a list of
    // senses shorter than that of names.
    const int at = names.Index(instrument, true);
    if (at == wxNOT_FOUND || static_cast<size_t>(at) >= senses.size())
        return fallback;
    return senses[static_cast<size_t>(at)];
}

// The first entry from the walk's position whose first characters match
// the prefix without regard to case; one pass over the list at most.
TierCheck CheckTierName(wxString name, const wxString& categoryShown, const wxArrayString& otherAccounts,
                        const wxString& compte, bool transfer)
{
    name.Trim(false).Trim(true);
    if (name.empty())
        return TierCheck::Empty;
    // For a transfer the third party has to be an account, so this exemption comes before the name
    // is compared with the accounts.
    if (transfer || IsStoredForm(categoryShown, "Account to account transfer"))
        return TierCheck::Ok;
    if (otherAccounts.Index(name, true) == wxNOT_FOUND && name != compte)
        return TierCheck::Ok;
    // These two investment categories may name an account as well. They are compared in translated
    // form because the category received is the text shown.
    const wxString investment = _("Investment") + ":";
    if (categoryShown == investment + _("Buy up") || categoryShown == investment + _("Advance"))
        return TierCheck::Ok;
    return TierCheck::AccountName;
}

OkState CheckOkRule(const FormFields& f)
{
    const bool plain = f.accountType == "Checking" || f.accountType == "Savings" ||
                       f.accountType == "Life Insurance" || f.accountType == "Loan";
    const bool pro = f.accountType == "Checking Pro";
    // An unknown account type leaves the button as it is, and is tested first so that empty fields
    // do not disable it.
    if (!plain && !pro)
        return OkState::Unchanged;
    if (!f.tierOk || !f.amountValid || f.amount.empty() || f.date.empty() || f.instrument.empty() ||
        f.category.empty())
        return OkState::Disabled;
    if (pro)
    {
        if (!f.ledgerNumberValid)
            return OkState::Disabled;
        // The bank of a client cheque is required only when the fiscal year starts in January.
        if (f.monthStartOfExercise == 1 && f.instrumentStored == "Client check" && f.bank.empty())
            return OkState::Disabled;
    }
    return OkState::Enabled;
}

static bool WholeNumber(wxString text)
{
    // Leading blanks are accepted, trailing ones are not. After the digit test, the conversion
    // still refuses a number too large for 64 bits.
    text.Trim(false);
    wxString digits = text;
    if (digits.StartsWith("-") || digits.StartsWith("+"))
        digits = digits.Mid(1);
    if (!AllDigits(digits))
        return false;
    wxLongLong_t value = 0;
    return text.ToLongLong(&value);
}

bool LedgerNumberAccepted(const wxString& text)
{
    return text.empty() || WholeNumber(text);
}

bool CardNumberAccepted(const wxString& text)
{
    wxString plain = text;
    plain.Replace("-", "");
    return WholeNumber(plain);
}

bool IsMembershipFee(const wxString& category, const wxString& membershipCategory)
{
    return !membershipCategory.empty() && category == membershipCategory;
}

long NextCardNumber(const wxString& highest)
{
    const int dash = highest.Find('-');
    const wxString part = dash == wxNOT_FOUND ? highest : highest.Mid(static_cast<size_t>(dash) + 1);
    size_t n = 0;
    // Reading stops at the first character that is not a digit, and more than nine digits are
    // refused, which keeps the number and its successor within a 32-bit long.
    while (n < part.length() && part[n] >= '0' && part[n] <= '9')
        ++n;
    long number = 0;
    if (n == 0 || n > 9 || !part.Left(n).ToLong(&number))
        return 0;
    return number + 1;
}

wxString CardNumberText(long startYear, const wxString& typed)
{
    if (typed.empty())
        return wxString();
    size_t n = 0;
    while (n < typed.length() && typed[n] >= '0' && typed[n] <= '9')
        ++n;
    long number = 0;
    typed.Left(n).ToLong(&number);
    return wxString::Format("%ld-%03ld", startYear, number);
}

int BankCompleting(const wxArrayString& banks, const wxString& prefix)
{
    // The first match in list order wins, so an empty prefix gives the first bank of a list that
    // has one.
    const wxString lower = prefix.Lower();
    for (size_t i = 0; i < banks.size(); ++i)
        if (banks[i].Lower().StartsWith(lower))
            return static_cast<int>(i);
    return -1;
}

wxString FirstUpper(const wxString& text)
{
    if (text.empty())
        return text;
    // The rest is lowered too, so "CAR INSURANCE" becomes "Car insurance".
    return text.Left(1).Upper() + text.Mid(1).Lower();
}

} // namespace entry
