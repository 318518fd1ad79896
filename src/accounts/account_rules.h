#pragma once
// The rules of the account form, apart from its window: what each field
// accepts, when OK may be pressed, and the account's stored row.

#include <wx/string.h>
#include <wx/wxsqlite3.h>

namespace accounts
{

// What the account form holds (texts as typed).
struct AccountForm
{
    wxString name;
    wxString type;       // English stored term
    bool typeChosen = false;
    wxString balance;    // amount text
    wxString authorizedLimit;
    bool separatorComma = false;
    wxString cardCutoffDay;
    wxString cardDebitDay;
    bool debitMonthEnd = false;
    wxString statementDay;
    bool statementMonthEnd = false;
    wxString rankInstrument;
    wxString rankDateOperation;
    wxString rankMontant;
    wxString monthStart;
    wxString monthEnd;
    bool monthStartValid = true;
    bool monthEndValid = true;
    wxString currency;
    bool generalLedger = false;
    bool memberCards = false;
    wxString bank;
    wxString accountNumber;
    bool active = true;
    wxString associatedAccount;
};

// The stored row of an existing account, every column as text.
struct StoredAccount
{
    bool found = false;
    wxString name;
    wxString type;
    wxString soldeInitial;
    wxString cardCutoffDay;
    wxString cardDebitDay;
    wxString jourReleve;
    wxString rankInstrument;
    wxString rankDateOperation;
    wxString rankMontant;
    wxString monthStart;
    wxString monthEnd;
    wxString nCarte;
    wxString numGL;
    wxString currency;
    wxString authorizedLimit;
    wxString etablissement;
    wxString numeroDeCompte;
    wxString modifiable;
    wxString compteAssocie;
};

// Verdict on a day field.
enum class DayCheck
{
    Empty,
    Day,        // a day the field accepts
    MonthEnd,   // 99 typed into the card debit day
    WrongValue, // a number the field refuses
    NotANumber,
};

DayCheck CheckCutoffDay(const wxString& text);    // 0 to 31; anything else is a wrong value
DayCheck CheckDebitDay(const wxString& text);     // 1 to 31, or 99 for the month end
DayCheck CheckStatementDay(const wxString& text); // 1 to 31

// A sort rank: "1", "2" or "3".
bool RankValueValid(const wxString& text);
// The three ranks hold 1, 2 and 3, each once.
bool SortOrderCoherent(const wxString& a, const wxString& b, const wxString& c);

// A month from 1 to 12; gives it in month when not null.
bool MonthValid(const wxString& text, long* month = nullptr);

// An amount text as cents; false when it is not an amount.
bool AmountToCents(const wxString& text, bool separatorComma, long* cents);

// The first condition of the OK rule that fails, in the order the rule tests them.
enum class OkBlock
{
    None,
    Name,
    Balance,
    Type,
    CardCutoffDay,
    CardDebitDay,
    Bank,
    StatementDay,
    SortOrder,
    Months,
    AssociatedAccount,
};

// The OK rule. stored is the account being edited, or null for a new one: a
// day that the account already had is accepted as it stands.
OkBlock FirstOkBlock(const AccountForm& form, const StoredAccount* stored);

// The stored type of the account, empty when TousLesComptes lacks it.
wxString GetAccountType(wxSQLite3Database* db, const wxString& name);

// The stored row of an account of that type (ComptesTitres for "Stocks",
// ComptesCourants otherwise).
StoredAccount LoadStoredAccount(wxSQLite3Database* db, const wxString& name, const wxString& type);

// The form as the load fills it from a stored account: amounts with a comma
// ("0,00" for a stored 0, so the balance of such an account is not empty),
// "99" days as an empty day with its month end ticked.
AccountForm FormOfStored(const StoredAccount& stored);

// A typed account name as it is kept: without blanks, tabs or line ends
// around it.
wxString AccountName(wxString typed);

// Whether an account of any kind already has this name, blanks around
// either name ignored.
bool AccountNameInUse(wxSQLite3Database* db, const wxString& name, const wxArrayString* allAccounts);

} // namespace accounts
