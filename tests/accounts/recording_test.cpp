// Recording of the account form into a real year base: the six paths, the
// rename across the year's tables, and failures that leave base and lists as
// they were.

#include "fixture.h"

#include "accounts/account_recording.h"

#include <functional>

using namespace accounts;
using accountstest::BaseTest;
using Strings = std::vector<std::string>;

namespace
{

// Gives a form that passes every check, so that a test spoils or changes only the field it is
// about. The debit and statement days stay empty because the month-end flags stand in for them.
AccountForm CurrentForm(const wxString& name, const wxString& type = "Checking")
{
    AccountForm form;
    form.name = name;
    form.type = type;
    // Without this flag the form counts as having no type, even with the type text filled in.
    form.typeChosen = true;
    form.balance = "12,34";
    // Makes the comma the decimal mark, so the balance above is read as 1234 cents.
    form.separatorComma = true;
    form.cardCutoffDay = "25";
    form.debitMonthEnd = true;
    form.statementMonthEnd = true;
    // The three ranks must be 1, 2 and 3, each used once. The order 2, 1, 3 differs from the plain
    // one, so two columns swapped in the INSERT would show up.
    form.rankInstrument = "2";
    form.rankDateOperation = "1";
    form.rankMontant = "3";
    form.monthStart = "1";
    form.monthEnd = "12";
    form.currency = "USD";
    form.bank = "L'Agence";
    form.accountNumber = "FR76";
    return form;
}

// Fills only what a securities account needs. The card, statement, sort and month fields keep
// their defaults, which the rules do not look at for this type.
AccountForm StocksForm(const wxString& name, const wxString& associated)
{
    AccountForm form;
    form.name = name;
    form.type = "Stocks";
    form.typeChosen = true;
    form.bank = "Broker";
    form.accountNumber = "S1";
    form.associatedAccount = associated;
    return form;
}

// Runs RecordAccount as the form does, once for a new account and once for a stored one. Both
// helpers hand over the lists of the base fixture, so the tests call LoadLists after preparing
// their accounts; accounts added later would be missing from those lists.
class Recording : public BaseTest
{
protected:

    // The false flag asks for a new account, and the empty StoredAccount says there is no earlier
    // state to compare with.
    RecordResult New(const AccountForm& form) { return RecordAccount(&year, false, form, StoredAccount(), Lists(), categories); }

    // The type is looked up first, because the loader is told which kind of account it has to
    // read.
    StoredAccount Stored(const wxString& name)
    {
        return LoadStoredAccount(&year, name, GetAccountType(&year, name));
    }

    // Goes the way of a user who opens an account, edits it and confirms. The stored state is read
    // before the change and passed along with the form: a name that differs between the two is a
    // rename, and equal fields mean there is nothing to write. An exception from the recording
    // reaches the caller.
    RecordResult Modify(const wxString& storedName, const std::function<void(AccountForm&)>& change)
    {
        const StoredAccount stored = Stored(storedName);
        AccountForm form = FormOfStored(stored);
        change(form);
        return RecordAccount(&year, true, form, stored, Lists(), categories);
    }

    // These are the English labels. Some tests store rows under the French ones, to show that
    // following a securities account does not depend on these texts.
    const ShareCategories categories{"Shares bought", "Shares sold", "Revenues:Dividends"};
};

} // namespace

// Main and Shares hold ranks 0 and 1, so the new account gets 2 in both tables. In ComptesCourants
// it is only the second row, but the rank there is the place among all accounts and not among the
// current ones.
TEST_F(Recording, NewCurrentAccountGoesLastInBothTables)
{
    AddCurrent("Main");
    AddStocks("Shares", "Main");
    LoadLists();
    AccountForm form = CurrentForm("L'Epargne", "Loan");
    // Amounts are stored in cents: "1500" becomes 150000, just as the balance "12,34" becomes
    // 1234.
    form.authorizedLimit = "1500";

    const RecordResult result = New(form);

    EXPECT_EQ(result.outcome, RecordOutcome::Recorded);
    EXPECT_EQ(result.path, RecordPath::NewCurrent);
    // The two 99s are the debit day and the statement day, the stored form of the month-end flags.
    // The apostrophe is doubled in this SQL text only; the name and the bank must come back with a
    // single one.
    EXPECT_EQ(Rows("SELECT SoldeInitial, CardCutoffDay, CardDebitDay, RANK, Type, Etablissement, NumeroDeCompte,"
                   " SoldeReel, Modifiable, Matched, JourReleve, RankInstrument, RankDateOperation, RankMontant,"
                   " MonthStartOfExercise, MonthEndOfExercise, NCarte, NumGL, Currency, AuthorizedLimit"
                   " FROM ComptesCourants WHERE Compte='L''Epargne'"),
              Strings{"1234|25|99|2|Loan|L'Agence|FR76|Y|Y|Y|99|2|1|3|1|12|N|N|USD|150000"});
    EXPECT_EQ(Rows("SELECT Type, Rank, Currency FROM TousLesComptes WHERE Compte='L''Epargne'"),
              Strings{"Loan|2|USD"});
    // The account is added at the end of the list of all accounts, with its type at the same
    // index, and also at the end of the list of its own kind.
    EXPECT_EQ(all, wxSplit("Main,Shares,L'Epargne", ','));
    EXPECT_EQ(types, wxSplit("Checking,Stocks,Loan", ','));
    EXPECT_EQ(current, wxSplit("Main,L'Epargne", ','));
}

// One name space covers current, securities and consolidated accounts. Both kinds of form are
// tried against each taken name, since a check limited to the table of the new account's kind
// would let the other names through.
TEST_F(Recording, NewAccountNameMustBeFreeInEveryKindOfAccount)
{
    AddCurrent("Main");
    AddStocks("Shares", "Main");
    // This name exists in TousLesComptes alone, so a search of the two detail tables would not
    // find it.
    Exec("INSERT INTO TousLesComptes (Compte, Type, Rank) VALUES ('All', 'Consolidation', 2)");
    LoadLists();
    const Strings before = Snapshot();

    for (const char* taken : {"Main", "Shares", "All"})
    {
        EXPECT_EQ(New(CurrentForm(taken)).outcome, RecordOutcome::NameInUse) << taken;
        EXPECT_EQ(New(StocksForm(taken, "Main")).outcome, RecordOutcome::NameInUse) << taken;
    }
    EXPECT_EQ(Snapshot(), before);
    // Another case is another name.
    EXPECT_EQ(New(CurrentForm("main")).outcome, RecordOutcome::Recorded);
}

// Names that differ only by blanks around them look the same in every list:
// they are one name. Blanks alone are no name.
TEST_F(Recording, NamesAreKeptTrimmedAndComparedTrimmed)
{
    AddCurrent("Main");
    AddCurrent("Old "); // written so by an earlier version
    LoadLists();
    const Strings before = Snapshot();
    // Both sides of the comparison are trimmed. The typed "Old" is refused although the stored
    // text is "Old " with a blank, and no stored row equals it exactly.
    for (const char* taken : {"Main ", " Main", "Main\t", "Main\n", "Old", " Old "})
        EXPECT_EQ(New(CurrentForm(taken)).outcome, RecordOutcome::NameInUse) << taken;
    // A blank name is Invalid and not NameInUse: once trimmed nothing is left, which is the same
    // as no name at all.
    for (const char* blank : {"", "   ", "\t"})
        EXPECT_EQ(New(CurrentForm(blank)).outcome, RecordOutcome::Invalid) << "'" << blank << "'";
    EXPECT_EQ(Snapshot(), before);

    const RecordResult made = New(CurrentForm("  Savings\t"));
    EXPECT_EQ(made.outcome, RecordOutcome::Recorded);
    // The result carries the name as it was stored, not as it was typed, so a caller can look the
    // account up with it.
    EXPECT_EQ(made.name, "Savings");
    EXPECT_EQ(Count("SELECT COUNT(*) FROM TousLesComptes WHERE Compte='Savings'"), 1);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM ComptesCourants WHERE Compte='Savings'"), 1);
    EXPECT_EQ(all.Last(), "Savings");
    // the same name typed with a blank after it modifies, it does not rename
    EXPECT_EQ(Modify("Savings", [](AccountForm& f) { f.name = "Savings "; }).path, RecordPath::ModifyCurrent);
}

// Each change spoils a single day of a valid form. The base has no account yet, so a refusal
// cannot come from the name.
TEST_F(Recording, RefusedDaysAreNeverRecorded)
{
    LoadLists();
    const Strings before = Snapshot();
    // The month-end flag is switched off wherever a day is typed, so that the day itself is
    // judged. A typed 99 is refused as a statement day, although 99 is what the base holds for a
    // month end: that value is reached through the flag.
    const std::function<void(AccountForm&)> refused[] = {
        [](AccountForm& f) { f.debitMonthEnd = false; f.cardDebitDay = "0"; },
        [](AccountForm& f) { f.debitMonthEnd = false; f.cardDebitDay = "45"; },
        [](AccountForm& f) { f.debitMonthEnd = false; f.cardDebitDay = "ab"; },
        [](AccountForm& f) { f.statementMonthEnd = false; f.statementDay = "99"; },
        [](AccountForm& f) { f.statementMonthEnd = false; f.statementDay = "0"; },
        [](AccountForm& f) { f.cardCutoffDay = "32"; },
    };
    for (const auto& change : refused)
    {
        AccountForm form = CurrentForm("Main");
        change(form);
        EXPECT_EQ(New(form).outcome, RecordOutcome::Invalid);
    }
    EXPECT_EQ(Snapshot(), before);
    EXPECT_TRUE(all.empty());
}

// Begins with an unchanged confirmation and then alters several fields at once. The name stays the
// same, so the path is ModifyCurrent and no row of another table needs a new name.
TEST_F(Recording, ModifiedCurrentAccountWritesWhatChanged)
{
    AddCurrent("Main");
    LoadLists();
    const Strings before = Snapshot();

    // Opened and confirmed without a change: nothing written, the form closes.
    EXPECT_EQ(Modify("Main", [](AccountForm&) {}).outcome, RecordOutcome::Recorded);
    EXPECT_EQ(Snapshot(), before);

    EXPECT_EQ(Modify("Main",
                     [](AccountForm& f) {
                         f.currency = "GBP";
                         // An inactive account is stored with Modifiable set to N.
                         f.active = false;
                         // The day is emptied and the flag set, which is recorded as statement day
                         // 99.
                         f.statementDay.clear();
                         f.statementMonthEnd = true;
                         // Zero is a valid balance and is written as 0 cents. Only an empty text
                         // would block the form.
                         f.balance = "0";
                     })
                  .path,
              RecordPath::ModifyCurrent);
    // The last two columns, debit day and bank, were not touched and must keep the values the
    // account was added with.
    EXPECT_EQ(Rows("SELECT Currency, Modifiable, JourReleve, SoldeInitial, CardDebitDay, Etablissement FROM "
                   "ComptesCourants"),
              Strings{"GBP|N|99|0|99|Bank"});
    // The currency is held in both tables, so a change has to reach this one too or the two would
    // disagree.
    EXPECT_EQ(Scalar("SELECT Currency FROM TousLesComptes WHERE Compte='Main'"), "GBP");
    EXPECT_EQ(all, wxSplit("Main", ','));
}

// A stored balance of 0, or a statement day of 0 (none), leaves the account
// editable; confirming it unchanged writes nothing.
TEST_F(Recording, StoredZerosKeepTheAccountEditable)
{
    AddCurrent("Main");
    // Puts values into the row that would not all pass if typed anew: a statement day of 0 is
    // refused on a new form.
    Exec("UPDATE ComptesCourants SET SoldeInitial=0, JourReleve='0'");
    LoadLists();
    const StoredAccount stored = Stored("Main");
    const AccountForm form = FormOfStored(stored);
    // A zero balance has to come back as text. An empty field would read as a missing balance and
    // block OK.
    EXPECT_EQ(form.balance, "0,00");
    // The stored account is passed in, and that is what makes day 0 acceptable: it equals the
    // stored day.
    EXPECT_EQ(FirstOkBlock(form, &stored), OkBlock::None);
    const Strings before = Snapshot();
    EXPECT_EQ(RecordAccount(&year, true, form, stored, Lists(), categories).outcome, RecordOutcome::Recorded);
    EXPECT_EQ(Snapshot(), before);
}

// A rename has to reach each place that holds the name: the account's own rows, transfers that
// name it as third party, pending rows, settings, the securities account tied to it and the groups
// it belongs to. "Joe's 2" begins with the same text and must stay as it is throughout. Old and
// new name both contain an apostrophe, so each of these statements is tried with a quote in it.
TEST_F(Recording, RenamedCurrentAccountIsFollowedByTheYearsRows)
{
    AddCurrent("Joe's");
    AddCurrent("Joe's 2");
    AddCurrent("Other");
    AddStocks("Shares", "Joe's");
    AddMovement(1, "Joe's", "2025-02-01", "Check", "D", 500);
    AddMovement(2, "Joe's 2", "2025-02-01", "Check", "D", 600);
    AddMovement(3, "Joe's", "2026-02-01", "Check", "D", 700, "Shop", "Food", "MouvementsEnAttente");
    // Transfers: each side names the other account as its third party.
    AddMovement(4, "Other", "2025-03-01", "Transfer received", "C", 800, "Joe's", "Transfer");
    // Here the renamed account is in Compte and the other one in Tier, the reverse of the row
    // before. Together the two rows need both columns updated, each without disturbing the other
    // name.
    AddMovement(5, "Joe's", "2025-03-01", "Transfer sent", "D", 800, "Other", "Transfer");
    AddMovement(6, "Other", "2026-03-01", "Transfer received", "C", 900, "Joe's", "Transfer", "MouvementsEnAttente");
    Exec("INSERT INTO PresentationReleve (Compte, Instrument, Rank) VALUES ('Joe''s', 'Check', 1)");
    // Groups name their members after a colon, so the account is only the tail of the text.
    // "Family:Joe's 2" is there to catch a replacement that does not compare the whole tail.
    Exec("INSERT INTO Budget (Categorie, Montant, DebitCredit, Compte) VALUES ('Food', 100, 'D', 'Joe''s');"
         "INSERT INTO CartesDeCredit (Carte, Compte) VALUES ('1234', 'Joe''s');"
         "INSERT INTO CompositeAccounts VALUES ('Family');"
         "INSERT INTO CompositeAccounts VALUES ('Family:Joe''s');"
         "INSERT INTO CompositeAccounts VALUES ('Family:Joe''s 2');"
         "INSERT INTO ComptesConsolides (CompteConsolide) VALUES ('All');"
         "INSERT INTO ComptesConsolides (CompteConsolide) VALUES ('All:Joe''s');"
         "INSERT INTO TousLesComptes (Compte, Type, Rank) VALUES ('All', 'Consolidation', 4)");
    LoadLists();

    // The bank changes in the same recording, so a rename must also write the other fields of the
    // form.
    const RecordResult result = Modify("Joe's", [](AccountForm& f) { f.name = "Jo'e"; f.bank = "New bank"; });

    EXPECT_EQ(result.path, RecordPath::RenameCurrent);
    EXPECT_EQ(result.name, "Jo'e");
    // The account ranked first keeps its place (the start shows it); the
    // columns the form does not show are kept.
    EXPECT_EQ(Rows("SELECT RANK, Etablissement, SoldeReel, PremierJourReleve FROM ComptesCourants WHERE Compte='Jo''e'"),
              Strings{"0|New bank|N|01"});
    // The rows keep their order and their ranks 0 to 4. A rename made by deleting the row and
    // adding it again at the end would move the account from 0 to 4.
    EXPECT_EQ(Rows("SELECT Compte, Rank FROM TousLesComptes ORDER BY Rank"),
              (Strings{"Jo'e|0", "Joe's 2|1", "Other|2", "Shares|3", "All|4"}));
    EXPECT_EQ(Count("SELECT COUNT(*) FROM TousLesComptes WHERE Compte='Joe''s'"), 0);
    // Row 4 changes only in Tier and row 5 only in Compte, while row 2 belongs to the neighbour
    // and keeps its name.
    EXPECT_EQ(Rows("SELECT Ordinal, Compte, Tier FROM Mouvements ORDER BY Ordinal"),
              (Strings{"1|Jo'e|Shop", "2|Joe's 2|Shop", "4|Other|Jo'e", "5|Jo'e|Other"}));
    EXPECT_EQ(Rows("SELECT Compte, Tier FROM MouvementsEnAttente ORDER BY Ordinal"),
              (Strings{"Jo'e|Shop", "Other|Jo'e"}));
    EXPECT_EQ(Scalar("SELECT Compte FROM PresentationReleve"), "Jo'e");
    EXPECT_EQ(Scalar("SELECT Compte FROM Budget"), "Jo'e");
    EXPECT_EQ(Scalar("SELECT Compte FROM CartesDeCredit"), "Jo'e");
    EXPECT_EQ(Scalar("SELECT CompteAssocie FROM ComptesTitres"), "Jo'e");
    // The group itself and its other member are untouched; only the tail that equals the old name
    // is replaced.
    EXPECT_EQ(Rows("SELECT CompositeAccount FROM CompositeAccounts ORDER BY 1"),
              (Strings{"Family", "Family:Jo'e", "Family:Joe's 2"}));
    EXPECT_EQ(Rows("SELECT CompteConsolide FROM ComptesConsolides ORDER BY 1"), (Strings{"All", "All:Jo'e"}));

    // The lists are updated in place as well: the new name takes index 0, so the types beside it
    // need no move.
    EXPECT_EQ(all, wxSplit("Jo'e,Joe's 2,Other,Shares,All", ','));
    EXPECT_EQ(types, wxSplit("Checking,Checking,Checking,Stocks,Consolidation", ','));
    EXPECT_EQ(current, wxSplit("Jo'e,Joe's 2,Other", ','));
    EXPECT_EQ(consolidated, wxSplit("All,All:Jo'e", ','));
    // The list of groups holds entries from CompositeAccounts and from ComptesConsolides, so the
    // new name is looked for under both. The last check makes sure the old entry was replaced and
    // not merely joined by a new one.
    EXPECT_NE(accountGroups.Index("Family:Jo'e"), wxNOT_FOUND);
    EXPECT_NE(accountGroups.Index("All:Jo'e"), wxNOT_FOUND);
    EXPECT_EQ(accountGroups.Index("Family:Joe's"), wxNOT_FOUND);
}

// The rule for new accounts holds for renames too, across all kinds. Accepting such a name would
// merge the rows of two accounts, and they could not be told apart afterwards.
TEST_F(Recording, RenameToAnotherAccountsNameIsRefused)
{
    AddCurrent("Main");
    AddCurrent("Savings", "Savings");
    AddStocks("Shares", "Main");
    Exec("INSERT INTO TousLesComptes (Compte, Type, Rank) VALUES ('All', 'Consolidation', 3)");
    LoadLists();
    const Strings before = Snapshot();
    // A copy, to be compared with the list after all the refused attempts.
    const wxArrayString listBefore = all;

    for (const char* taken : {"Savings", "Shares", "All"})
        EXPECT_EQ(Modify("Main", [&](AccountForm& f) { f.name = taken; }).outcome, RecordOutcome::NameInUse);
    // Main is also the account Shares is tied to. That link gives no right to its name.
    for (const char* taken : {"Main", "Savings", "All"})
        EXPECT_EQ(Modify("Shares", [&](AccountForm& f) { f.name = taken; }).outcome, RecordOutcome::NameInUse);
    EXPECT_EQ(Snapshot(), before);
    EXPECT_EQ(all, listBefore);
}

// Neither account added before is a securities account, so the list of stocks starts empty and
// this one becomes its first entry.
TEST_F(Recording, NewSecuritiesAccountComesAfterTheLast)
{
    AddCurrent("Main");
    AddCurrent("Other");
    LoadLists();

    const RecordResult result = New(StocksForm("Bob's shares", "Main"));

    EXPECT_EQ(result.path, RecordPath::NewStocks);
    EXPECT_EQ(Rows("SELECT Etablissement, NumeroDeCompte, Matched, Type, Modifiable, Rank, CompteAssocie FROM "
                   "ComptesTitres"),
              Strings{"Broker|S1|N|Stocks|Y|3|Main"});
    // The account needs a row here besides the one in ComptesTitres, because the list of all
    // accounts and their order rest on this table. The doubled apostrophe is again only SQL
    // quoting.
    EXPECT_EQ(Rows("SELECT Type, Rank FROM TousLesComptes WHERE Compte='Bob''s shares'"), Strings{"Stocks|3"});
    EXPECT_EQ(stocks, wxSplit("Bob's shares", ','));
    EXPECT_EQ(all, wxSplit("Main,Other,Bob's shares", ','));
    EXPECT_EQ(types, wxSplit("Checking,Checking,Stocks", ','));
}

// Every cash row names its securities account: trades, dividends and a
// move's fees alike, in whichever language they were written.
TEST_F(Recording, NewAssociatedAccountTakesEveryCashRowOfThisAccountOnly)
{
    AddCurrent("Main");
    AddCurrent("Second");
    // Both securities accounts use Main for their cash, so the account of a row does not tell
    // whose trade it is. Only the third party does.
    AddStocks("S1", "Main");
    AddStocks("S2", "Main");
    AddMovement(1, "Main", "2025-03-01", "Transfer sent", "D", 1000, "S1", "Shares bought");
    // A French category, which matches none of the labels handed to RecordAccount. The row has to
    // move all the same.
    AddMovement(2, "Main", "2025-03-02", "Transfer received", "C", 2000, "S1", wxString::FromUTF8("Titres vendus"));
    AddMovement(3, "Main", "2025-03-03", "Transfer sent", "D", 3000, "S2", "Shares bought");
    // The fees of a move carry neither a trade category nor a dividend one, so a choice made by
    // category would leave this row behind.
    AddMovement(4, "Main", "2025-03-04", "Direct debit", "D", 450, "S1", "Investment");
    AddMovement(5, "Main", "2025-03-05", "Deposit", "C", 2500, "S1", "Revenus:Dividendes");
    AddMovement(6, "Main", "2025-03-06", "Check", "D", 4000, "Shop", "Food");
    LoadLists();
    const Strings before = Snapshot();

    // An unchanged securities account is reported as Unchanged, whereas an unchanged current
    // account gives Recorded. Neither writes anything.
    EXPECT_EQ(Modify("S1", [](AccountForm&) {}).outcome, RecordOutcome::Unchanged);
    EXPECT_EQ(Snapshot(), before);

    EXPECT_EQ(Modify("S1", [](AccountForm& f) { f.associatedAccount = "Second"; }).outcome, RecordOutcome::Recorded);
    EXPECT_EQ(Scalar("SELECT CompteAssocie FROM ComptesTitres WHERE Compte='S1'"), "Second");
    // Rows 1, 2, 4 and 5 name S1 and follow it to Second. Row 3 names S2 and row 6 a shop, so both
    // stay with Main.
    EXPECT_EQ(Rows("SELECT Ordinal, Compte FROM Mouvements ORDER BY Ordinal"),
              (Strings{"1|Second", "2|Second", "3|Main", "4|Second", "5|Second", "6|Main"}));
}

// Shares sits between two current accounts, so a rename that put it last, or changed the order of
// its neighbours, would show in the ranks.
TEST_F(Recording, RenamedSecuritiesAccountKeepsItsPlace)
{
    AddCurrent("Main");
    AddStocks("Shares", "Main");
    AddCurrent("Other");
    AddMovement(1, "Main", "2025-03-01", "Transfer sent", "D", 1000, "Shares", "Shares bought");
    AddMovement(2, "Main", "2025-03-01", "Direct debit", "D", 450, "Shares", "Investment");
    AddMovement(3, "Main", "2025-03-01", "Check", "D", 1000, "Shop", "Food");
    // Trades name the securities account in Compte, while the cash rows above name it in Tier. The
    // rename has to cover both.
    Exec("INSERT INTO MouvementsTitres (Ordinal, Compte, DateOperation, Operation, Titre, Nombre) VALUES "
         "(1, 'Shares', '2025-03-01', 'Buy', 'ACME', 10)");
    LoadLists();

    const RecordResult result =
        Modify("Shares", [](AccountForm& f) { f.name = "Ann's shares"; f.active = false; });

    EXPECT_EQ(result.path, RecordPath::RenameStocks);
    // The last column is set by no test line here; it comes with the account as it was added.
    // Finding it again shows that the row was updated and not rebuilt from the form.
    EXPECT_EQ(Rows("SELECT Compte, Rank, Modifiable, DerniereEvaluation FROM ComptesTitres"),
              Strings{"Ann's shares|1|N|123456"});
    EXPECT_EQ(Rows("SELECT Compte, Type, Rank FROM TousLesComptes ORDER BY Rank"),
              (Strings{"Main|Checking|0", "Ann's shares|Stocks|1", "Other|Checking|2"}));
    EXPECT_EQ(Scalar("SELECT Compte FROM MouvementsTitres"), "Ann's shares");
    // The cash rows stay with Main and change only their third party. The row of the shop has
    // nothing to do with the account and is left alone.
    EXPECT_EQ(Rows("SELECT Compte, Tier FROM Mouvements ORDER BY Ordinal"),
              (Strings{"Main|Ann's shares", "Main|Ann's shares", "Main|Shop"}));
    EXPECT_EQ(all, wxSplit("Main,Ann's shares,Other", ','));
    EXPECT_EQ(types, wxSplit("Checking,Stocks,Checking", ','));
    EXPECT_EQ(stocks, wxSplit("Ann's shares", ','));
}

// A statement that fails late in each path rolls the whole recording back and
// leaves the caller's lists as they were.
TEST_F(Recording, FailedRecordingLeavesBaseAndListsUnchanged)
{
    AddCurrent("Main");
    AddCurrent("Second");
    AddStocks("Shares", "Main");
    // Without this row, moving Shares to another associated account would update nothing in
    // Mouvements, and the trigger of that case would never fire.
    AddMovement(1, "Main", "2025-03-01", "Transfer sent", "D", 1000, "Shares", "Shares bought");
    // Serves the rename of the securities account in the same way: a row trigger needs a row to be
    // updated.
    Exec("INSERT INTO MouvementsTitres (Ordinal, Compte, DateOperation, Operation, Titre, Nombre) VALUES "
         "(1, 'Shares', '2025-03-01', 'Buy', 'ACME', 10)");
    // Gives the rename of Main a group member to update, which its trigger waits for.
    Exec("INSERT INTO CompositeAccounts VALUES ('Family:Main')");

    // The recording is kept as a function and not as a result, so that it runs only after the loop
    // has set the trigger.
    struct Case
    {
        const char* what;
        const char* trigger;
        std::function<RecordResult()> record;
    };
    // Each trigger sits on a table its path has to write, so that the failure comes while the
    // recording is under way. A path that no longer touches that table would not throw, and its
    // case would fail at the first check.
    const Case cases[] = {
        {"new current", "BEFORE INSERT ON TousLesComptes", [&] { return New(CurrentForm("New")); }},
        {"modified current", "BEFORE UPDATE ON TousLesComptes",
         [&] { return Modify("Main", [](AccountForm& f) { f.currency = "JPY"; }); }},
        {"renamed current", "BEFORE UPDATE ON CompositeAccounts",
         [&] { return Modify("Main", [](AccountForm& f) { f.name = "Renamed"; }); }},
        {"new securities", "BEFORE INSERT ON TousLesComptes", [&] { return New(StocksForm("New", "Main")); }},
        {"modified securities", "BEFORE UPDATE ON Mouvements",
         [&] { return Modify("Shares", [](AccountForm& f) { f.associatedAccount = "Second"; }); }},
        {"renamed securities", "BEFORE UPDATE ON MouvementsTitres",
         [&] { return Modify("Shares", [](AccountForm& f) { f.name = "Renamed"; }); }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // Each case starts from lists read from the base again, so one case that went wrong does
        // not spoil the comparison of the next.
        LoadLists();
        const wxArrayString allBefore = all, typesBefore = types, currentBefore = current, stocksBefore = stocks,
                            groupsBefore = accountGroups;
        // The trigger is set before the snapshot, so that both snapshots are taken with the same
        // schema.
        ForceFailure(c.trigger);
        const Strings before = Snapshot();

        EXPECT_THROW(c.record(), wxSQLite3Exception);

        // SQLite leaves autocommit mode while a transaction is open. If this were false, the
        // comparison below would only see the uncommitted state of this connection.
        EXPECT_TRUE(year.GetAutoCommit()) << "no transaction left open";
        EXPECT_EQ(Snapshot(), before);
        EXPECT_EQ(all, allBefore);
        EXPECT_EQ(types, typesBefore);
        EXPECT_EQ(current, currentBefore);
        EXPECT_EQ(stocks, stocksBefore);
        EXPECT_EQ(accountGroups, groupsBefore);
        // Only one trigger may exist at a time, or the next case could fail on the wrong table.
        // The checks above are EXPECTs, which do not leave the loop, so this line is reached even
        // when one of them fails.
        DropFailure();
    }
}
