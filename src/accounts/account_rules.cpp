/*
 * Judges the texts of an account form and turns a stored account row into the same form.
 * FirstOkBlock is the gate: it applies the day, amount and rank checks in a fixed order and
 * returns at the first that fails. LoadStoredAccount reads a row and FormOfStored fills a form
 * from it; the same StoredAccount, passed to FirstOkBlock, lets a day out of range stand while it
 * is unchanged. The functions share no state, and those that take a database only read it.
 */
#include "accounts/account_rules.h"

#include "accounts/account_sql.h"
#include "foundation/amounts.h"

namespace accounts
{

namespace
{

// A whole decimal number, with an optional leading minus and nothing else.
bool ReadWholeNumber(const wxString& text, long* value)
{
    if (text.empty())
        return false;
    size_t start = text[0] == '-' ? 1 : 0;
    // A lone "-" has no digit after its sign and is refused here; the loop below would find
    // nothing wrong with it.
    if (start == text.length())
        return false;
    // ToLong alone would let leading blanks and a "+" through, so each character is tested first.
    // What ToLong still refuses is a number too large for a long.
    for (size_t i = start; i < text.length(); ++i)
        if (text[i] < '0' || text[i] > '9')
            return false;
    return text.ToLong(value);
}

DayCheck CheckDay(const wxString& text, long low, long high, bool monthEnd99, bool lettersAreWrong)
{
    if (text.empty())
        return DayCheck::Empty;
    long day = 0;
    if (!ReadWholeNumber(text, &day))
        return lettersAreWrong ? DayCheck::WrongValue : DayCheck::NotANumber;
    // Tested before the range, since 99 lies above a high of 31 and would come out as WrongValue.
    if (monthEnd99 && day == 99)
        return DayCheck::MonthEnd;
    return day >= low && day <= high ? DayCheck::Day : DayCheck::WrongValue;
}

bool Accepted(DayCheck check)
{
    return check == DayCheck::Day || check == DayCheck::MonthEnd;
}

} // namespace

DayCheck CheckCutoffDay(const wxString& text)
{
    // Leading zeros could otherwise pass: "031" would read as 31. An empty text goes on to
    // CheckDay and gives Empty, which FirstOkBlock treats apart from a wrong value.
    if (text.length() > 2)
        return DayCheck::WrongValue;
    return CheckDay(text, 0, 31, false, true);
}

DayCheck CheckDebitDay(const wxString& text)
{
    return CheckDay(text, 1, 31, true, false);
}

DayCheck CheckStatementDay(const wxString& text)
{
    return CheckDay(text, 1, 31, false, false);
}

bool RankValueValid(const wxString& text)
{
    return text == "1" || text == "2" || text == "3";
}

bool SortOrderCoherent(const wxString& a, const wxString& b, const wxString& c)
{
    if (!RankValueValid(a) || !RankValueValid(b) || !RankValueValid(c))
        return false;
    // All three comparisons are needed: 1, 2, 1 passes the first two and fails only on a != c.
    // Three different values out of 1 to 3 use each rank once.
    return a != b && b != c && a != c;
}

bool MonthValid(const wxString& text, long* month)
{
    long value = 0;
    // On a refusal month is left untouched, so the caller must test the result before using it.
    if (!ReadWholeNumber(text, &value) || value < 1 || value > 12)
        return false;
    if (month != nullptr)
        *month = value;
    return true;
}

// Blanks are dropped first, so "1 234,56" is read like "1234,56". cents is written only on
// success.
bool AmountToCents(const wxString& text, bool separatorComma, long* cents)
{
    wxString trimmed = text;
    trimmed.Replace(" ", "");
    if (trimmed.empty() || trimmed == "-")
        return false;
    const wxString digits = MontantToCentimesToString(trimmed, separatorComma);
    long value = 0;
    // The conversion returns a text, so this is where one that is not a whole number, or does not
    // fit a long, is refused.
    if (!ReadWholeNumber(digits, &value))
        return false;
    *cents = value;
    return true;
}

OkBlock FirstOkBlock(const AccountForm& form, const StoredAccount* stored)
{
    // A securities account has no balance, card, statement or rank conditions, so it is settled
    // here and typeChosen is not consulted.
    if (form.type == "Stocks")
    {
        if (AccountName(form.name).empty())
            return OkBlock::Name;
        if (form.bank.empty())
            return OkBlock::Bank;
        if (form.associatedAccount.empty())
            return OkBlock::AssociatedAccount;
        return OkBlock::None;
    }

    // A day the account already had stays acceptable: an account whose stored
    // day the form would refuse remains editable.
    auto keeps = [&](const wxString& text, const wxString& storedText) {
        // The texts are compared as they are, not as numbers: a stored "45" is kept, but "045"
        // typed over it is not.
        return stored != nullptr && stored->found && !text.empty() && text == storedText;
    };

    long cents = 0;
    if (AccountName(form.name).empty())
        return OkBlock::Name;
    if (!AmountToCents(form.balance, form.separatorComma, &cents))
        return OkBlock::Balance;
    if (!form.typeChosen)
        return OkBlock::Type;
    // A card is paid from a checking account: elsewhere the card days may
    // stay empty. The debit day serves a deferred debit only: a cut-off of
    // 0 (immediate debit) needs none.
    const bool cards = form.type == "Checking" || form.type == "Checking Pro";
    const DayCheck cutoff = CheckCutoffDay(form.cardCutoffDay);
    // The second argument is evaluated before keeps can test stored, so a new account, with stored
    // null, needs an empty text here.
    const bool cutoffKept = keeps(form.cardCutoffDay, stored ? stored->cardCutoffDay : wxString());
    // Three ways to pass: a day from 0 to 31, an empty field on a type other than the two checking
    // ones, or the stored text unchanged.
    if (cutoff != DayCheck::Day && !(cutoff == DayCheck::Empty && !cards) && !cutoffKept)
        return OkBlock::CardCutoffDay;
    long cutoffDay = 0;
    // A kept cut-off counts too, even out of range. "15" makes the debit deferred; "0" or an empty
    // field does not.
    const bool deferred = (cutoff == DayCheck::Day || cutoffKept) && form.cardCutoffDay.ToLong(&cutoffDay) && cutoffDay > 0;
    // With the month end ticked, the day may be empty but a typed one must still be valid.
    // Unticked, an empty day blocks only a deferred debit: cut-off "15" with no debit day stops
    // here, cut-off "0" goes on. A typed day must be valid or the stored one.
    if (form.debitMonthEnd ? !form.cardDebitDay.empty() && !Accepted(CheckDebitDay(form.cardDebitDay))
        : form.cardDebitDay.empty() ? deferred
                                    : !Accepted(CheckDebitDay(form.cardDebitDay)) &&
                                          !keeps(form.cardDebitDay, stored ? stored->cardDebitDay : wxString()))
        return OkBlock::CardDebitDay;
    if (form.bank.empty())
        return OkBlock::Bank;
    // Stricter than the debit day: with the month end ticked any text blocks, and without it an
    // empty field does.
    if (form.statementMonthEnd ? !form.statementDay.empty()
                               : CheckStatementDay(form.statementDay) != DayCheck::Day &&
                                     !keeps(form.statementDay, stored ? stored->jourReleve : wxString()))
        return OkBlock::StatementDay;
    if (!SortOrderCoherent(form.rankInstrument, form.rankDateOperation, form.rankMontant))
        return OkBlock::SortOrder;
    if (!form.monthStartValid || !form.monthEndValid)
        return OkBlock::Months;
    return OkBlock::None;
}

wxString GetAccountType(wxSQLite3Database* db, const wxString& name)
{
    return QueryText(db, "SELECT Type FROM TousLesComptes WHERE Compte=?", {name});
}

StoredAccount LoadStoredAccount(wxSQLite3Database* db, const wxString& name, const wxString& type)
{
    StoredAccount stored;
    // Set before the query so that a result with found false still carries the name and type asked
    // for.
    stored.name = name;
    stored.type = type;
    if (type == "Stocks")
    {
        wxSQLite3ResultSet row = Query(db, "SELECT * FROM ComptesTitres WHERE Compte=?", {name});
        if (!row.NextRow())
            return stored;
        stored.found = true;
        stored.name = row.GetAsString("Compte");
        stored.type = row.GetAsString("Type");
        stored.etablissement = row.GetAsString("Etablissement");
        stored.numeroDeCompte = row.GetAsString("NumeroDeCompte");
        stored.modifiable = row.GetAsString("Modifiable");
        stored.compteAssocie = row.GetAsString("CompteAssocie");
        return stored;
    }

    wxSQLite3ResultSet row = Query(db, "SELECT * FROM ComptesCourants WHERE Compte=?", {name});
    if (!row.NextRow())
        return stored;
    stored.found = true;
    stored.name = row.GetAsString("Compte");
    stored.soldeInitial = row.GetAsString("SoldeInitial");
    stored.cardCutoffDay = row.GetAsString("CardCutoffDay");
    stored.cardDebitDay = row.GetAsString("CardDebitDay");
    const wxString storedType = row.GetAsString("Type");
    // An empty Type in the row leaves the caller's type in place, which FormOfStored needs to set
    // typeChosen.
    if (!storedType.empty())
        stored.type = storedType;
    stored.etablissement = row.GetAsString("Etablissement");
    stored.numeroDeCompte = row.GetAsString("NumeroDeCompte");
    stored.modifiable = row.GetAsString("Modifiable");
    stored.jourReleve = row.GetAsString("JourReleve");
    stored.rankInstrument = row.GetAsString("RankInstrument");
    stored.rankDateOperation = row.GetAsString("RankDateOperation");
    stored.rankMontant = row.GetAsString("RankMontant");
    stored.monthStart = row.GetAsString("MonthStartOfExercise");
    stored.monthEnd = row.GetAsString("MonthEndOfExercise");
    stored.numGL = row.GetAsString("NumGL");
    stored.nCarte = row.GetAsString("NCarte");
    stored.currency = row.GetAsString("Currency");
    stored.authorizedLimit = row.GetAsString("AuthorizedLimit");
    return stored;
}

namespace
{

// An empty column counts as 0 cents, so the form gets an amount text and not an empty field.
wxString StoredAmount(const wxString& cents)
{
    return MontantToEurosToString(cents.empty() ? wxString("0") : cents, true);
}

} // namespace

AccountForm FormOfStored(const StoredAccount& stored)
{
    AccountForm form;
    form.name = stored.name;
    form.type = stored.type;
    form.typeChosen = !stored.type.empty();
    form.bank = stored.etablissement;
    form.accountNumber = stored.numeroDeCompte;
    form.active = stored.modifiable == "Y";
    form.associatedAccount = stored.compteAssocie;
    // Must agree with the comma that StoredAmount asks for, because AmountToCents reads the
    // balance back with this flag.
    form.separatorComma = true;
    // The remaining fields keep their defaults for a securities account or a row that was not
    // found.
    if (stored.type == "Stocks" || !stored.found)
        return form;

    form.balance = StoredAmount(stored.soldeInitial);
    form.authorizedLimit = StoredAmount(stored.authorizedLimit);
    form.cardCutoffDay = stored.cardCutoffDay;
    form.debitMonthEnd = stored.cardDebitDay == "99";
    form.cardDebitDay = form.debitMonthEnd ? wxString() : stored.cardDebitDay;
    form.statementMonthEnd = stored.jourReleve == "99";
    // The day has to be emptied along with the tick: FirstOkBlock refuses a statement day typed
    // beside a ticked month end.
    form.statementDay = form.statementMonthEnd ? wxString() : stored.jourReleve;
    form.rankInstrument = stored.rankInstrument;
    form.rankDateOperation = stored.rankDateOperation;
    form.rankMontant = stored.rankMontant;
    // Without stored months the exercise runs from 1 to 12, the whole year.
    form.monthStart = stored.monthStart.empty() ? wxString("1") : stored.monthStart;
    form.monthEnd = stored.monthEnd.empty() ? wxString("12") : stored.monthEnd;
    form.currency = stored.currency;
    form.memberCards = stored.nCarte == "Y";
    form.generalLedger = stored.numGL == "Y";
    return form;
}

wxString AccountName(wxString typed)
{
    return typed.Trim(true).Trim(false);
}

// The list is searched first and a match there saves the query; a null list leaves the answer to
// the base. Case counts. No exception is made for an account being edited: its own name is
// reported as in use.
bool AccountNameInUse(wxSQLite3Database* db, const wxString& name, const wxArrayString* allAccounts)
{
    // Names that differ only by blanks around them look the same in every list.
    const wxString wanted = AccountName(name);
    if (allAccounts != nullptr)
        for (const wxString& listed : *allAccounts)
            if (AccountName(listed) == wanted)
                return true;
    // SQLite's trim removes only spaces unless given a set, so ?2 lists the blanks that
    // AccountName strips. The numbered parameters let two values serve all three tables, and their
    // order in the list must match ?1 and ?2.
    return QueryHasRow(db,
                       "SELECT Compte FROM TousLesComptes WHERE trim(Compte, ?2)=?1 "
                       "UNION SELECT Compte FROM ComptesCourants WHERE trim(Compte, ?2)=?1 "
                       "UNION SELECT Compte FROM ComptesTitres WHERE trim(Compte, ?2)=?1",
                       {wanted, wxString(" \t\n\v\f\r")});
}

} // namespace accounts
