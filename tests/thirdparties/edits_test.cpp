// The writes of the third-party, bank, instrument and prototype dialogs,
// checked in the files they leave.

#include "fixture.h"
#include "messages.h"

#include "thirdparties/bank_edits.h"
#include "thirdparties/instrument_edits.h"
#include "thirdparties/instrument_lists.h"
#include "thirdparties/prototype_edits.h"
#include "thirdparties/thirdparty_edits.h"

#include <wx/testing.h>

using namespace testsupport;
using namespace thirdpartiestest;

namespace
{

// Calls the write functions behind the dialogs without opening the dialogs, then reads the files
// back with SQL. Each fixture builds on YearsTest, whose 2025 database stays open as year while
// the other years are reached by path through File. Tests seed rows, make an edit, and compare its
// outcome with the tables and, where one is passed, with the list in memory. Triggers that abort a
// statement show what is left behind when a write fails midway.
class ThirdPartyEdits : public YearsTest
{
protected:
    // A third party named in every year: a row of Tiers, a transaction, a
    // pending one and a remembered default.
    void NameEverywhere(const wxString& name, const wxString& info)
    {
        for (int y : {2023, 2024, 2025})
        {
            wxSQLite3Database db;
            // 2025 is already open as year, so only the other two years are opened here; the
            // reference below then hides the difference.
            if (y != 2025)
                db.Open(File(y));
            wxSQLite3Database& base = y == 2025 ? year : db;
            // A throwaway list, because three additions of one name must not fill the shared list;
            // tests that need it there add it themselves.
            wxArrayString none;
            // The year is added to the infos, so a row read later tells which file it came from,
            // as in "corner 2025". A failed ASSERT leaves this helper only, not the test that
            // called it.
            ASSERT_EQ(AddThirdParty(base, name, info + wxString::Format(" %d", y), &none), ThirdPartyOutcome::Done);
            AddMovements(base, {{name, "D", wxString::Format("%d-03-01", y)}});
            AddMovements(base, {{name, "D", wxString::Format("%d-12-30", y)}}, "MouvementsEnAttente");
            AddPrototype(base, name, "Check", "Food");
            // Closed again so that the edit under test opens the files of the other years itself.
            if (db.IsOpen())
                db.Close();
        }
    }

    long Named(int y, const wxString& table, const wxString& name)
    {
        // Replace works in place, so the apostrophes are doubled in a copy: L'Épicerie becomes
        // L''Épicerie inside the SQL text.
        wxString quoted = name;
        quoted.Replace("'", "''");
        return Count(File(y), "SELECT COUNT(*) FROM " + table + " WHERE Tier='" + quoted + "'");
    }

    wxArrayString list;
};

} // namespace

TEST_F(ThirdPartyEdits, RenameReachesEveryYearAndTheShortlist)
{
    NameEverywhere(U("L'Épicerie d'Anne"), "corner");
    Exec(year, U("INSERT INTO MostUsedTiers (Tier, Count) VALUES ('L''Épicerie d''Anne', 12)"));
    list.Add(U("L'Épicerie d'Anne"));
    // The infos are passed empty, and the check on InfoDivers below shows that a rename then keeps
    // the old ones.
    ASSERT_EQ(ModifyThirdParty(year, &global, &files, U("L'Épicerie d'Anne"), U("L'Épicerie d'Anne et Fils"), "",
                               &list),
              ThirdPartyOutcome::Done);
    // Three years and four tables make twelve checks, each wanting no row under the old name and
    // one under the new.
    for (int y : {2023, 2024, 2025})
        for (const char* table : {"Tiers", "Mouvements", "MouvementsEnAttente", "MouvementsType"})
        {
            SCOPED_TRACE(wxString::Format("%d %s", y, table).utf8_string());
            EXPECT_EQ(Named(y, table, U("L'Épicerie d'Anne")), 0);
            EXPECT_EQ(Named(y, table, U("L'Épicerie d'Anne et Fils")), 1);
        }
    EXPECT_EQ(Scalar(year, "SELECT InfoDivers FROM Tiers"), "corner 2025");
    EXPECT_EQ(Rows(year, "SELECT Tier FROM MostUsedTiers"), std::vector<std::string>{"L'Épicerie d'Anne et Fils"});
    EXPECT_EQ(Strings(list), std::vector<std::string>{"L'Épicerie d'Anne et Fils"});

    wxArrayString shortlist;
    shortlist.Add("Bakery");
    shortlist.Add(U("L'Épicerie d'Anne"));
    // The entry is replaced where it stands, so Bakery stays first.
    RenameInShortlist(shortlist, U("L'Épicerie d'Anne"), U("L'Épicerie d'Anne et Fils"));
    EXPECT_EQ(Strings(shortlist), (std::vector<std::string>{"Bakery", "L'Épicerie d'Anne et Fils"}));
    // The new name is already in the list, so the old entry goes away rather than leaving the name
    // twice.
    RenameInShortlist(shortlist, "Bakery", U("L'Épicerie d'Anne et Fils"));
    EXPECT_EQ(Strings(shortlist), std::vector<std::string>{"L'Épicerie d'Anne et Fils"});
}

TEST_F(ThirdPartyEdits, MergeKeepsOneRowAndOneDefaultInEachYear)
{
    NameEverywhere("Edf", "power");
    // The surviving name exists in 2024 only.
    {
        wxSQLite3Database db;
        db.Open(File(2024));
        wxArrayString none;
        AddThirdParty(db, "Engie", "gas", &none);
        AddPrototype(db, "Engie", "Direct debit", "Home");
        // Closed before the merge, which opens this file itself.
        db.Close();
    }
    ASSERT_EQ(ModifyThirdParty(year, &global, &files, "Edf", "Engie", "", &list), ThirdPartyOutcome::Done);
    // Where both names exist, the surviving name keeps its own infos and its own default, and
    // those of Edf are dropped.
    EXPECT_EQ(Rows(File(2024), "SELECT Tier, InfoDivers FROM Tiers"), std::vector<std::string>{"Engie|gas"});
    EXPECT_EQ(Rows(File(2024), "SELECT Tier, Instrument FROM MouvementsType"),
              std::vector<std::string>{"Engie|Direct debit"});
    // Only Edf had a transaction in 2024, so this one row is its transaction under the new name.
    EXPECT_EQ(Named(2024, "Mouvements", "Engie"), 1);
    // Engie did not exist in 2023, so there the row of Edf is simply renamed and keeps its infos.
    EXPECT_EQ(Rows(File(2023), "SELECT Tier, InfoDivers FROM Tiers"), std::vector<std::string>{"Engie|power 2023"});
}

TEST_F(ThirdPartyEdits, InfoChangeReachesEveryYearAndNothingElse)
{
    NameEverywhere("O'Neil", "old");
    const std::vector<std::string> movements = Rows(File(2023), "SELECT * FROM Mouvements");
    // The same name on both sides makes this a change of infos only, with a line break and quotes
    // to test the storing.
    ASSERT_EQ(ModifyThirdParty(year, &global, &files, "O'Neil", "O'Neil", "line one\nline 'two'", &list),
              ThirdPartyOutcome::Done);
    for (int y : {2023, 2024, 2025})
        EXPECT_EQ(Rows(File(y), "SELECT Tier, InfoDivers FROM Tiers"),
                  std::vector<std::string>{"O'Neil|line one\nline 'two'"});
    EXPECT_EQ(Rows(File(2023), "SELECT * FROM Mouvements"), movements);
}

TEST_F(ThirdPartyEdits, EmptyOrBlankNamesAreRefused)
{
    NameEverywhere("Shop", "x");
    list.Add("Shop");
    // A tab counts as blank just like spaces.
    for (const char* name : {"", "   ", "\t"})
    {
        EXPECT_EQ(ModifyThirdParty(year, &global, &files, "Shop", name, "", &list), ThirdPartyOutcome::EmptyName);
        EXPECT_EQ(AddThirdParty(year, name, "", &list), ThirdPartyOutcome::EmptyName);
    }
    for (int y : {2023, 2024, 2025})
        EXPECT_EQ(Named(y, "Mouvements", "Shop"), 1);
    // Blanks at both ends go and words get a capital, also after an apostrophe, but the linking
    // word "et" stays small.
    EXPECT_EQ(ThirdPartyName("  o'neil et fils  "), "O'Neil et Fils");
}

TEST_F(ThirdPartyEdits, FailedRenameChangesNothingAnywhere)
{
    NameEverywhere("Shop", "x");
    {
        wxSQLite3Database db;
        db.Open(File(2024));
        // The trigger makes any update of the transactions of 2024 fail, while 2023 and 2025 would
        // accept theirs. Those two must therefore come out unchanged as well.
        db.ExecuteUpdate("CREATE TRIGGER forced BEFORE UPDATE ON Mouvements BEGIN SELECT RAISE(ABORT, 'forced'); END");
        db.Close();
    }
    list.Add("Shop");
    SeenMessage said;
    // Declared outside because the macro runs the call as an expression, and set to Done so that a
    // call that never ran would fail the check.
    ThirdPartyOutcome outcome = ThirdPartyOutcome::Done;
    wxTEST_DIALOG(outcome = ModifyThirdParty(year, &global, &files, "Shop", "Store", "", &list),
                  AnswerMessage(wxOK, &said));
    EXPECT_EQ(outcome, ThirdPartyOutcome::Failed);
    // The year that refused is named.
    EXPECT_TRUE(said.text.StartsWith(_("Operation failed. Nothing was changed"))) << said.text;
    // Only the start and the end of the message are compared, which leaves room for the details
    // between them.
    EXPECT_TRUE(said.text.EndsWith("\n\nThe file " + File(2024) + " could not be changed.")) << said.text;
    for (int y : {2023, 2024, 2025})
        EXPECT_EQ(Named(y, "Tiers", "Shop"), 1);
    // The list in memory may only follow once the files have changed, so it still has the old
    // name.
    EXPECT_EQ(Strings(list), std::vector<std::string>{"Shop"});
}

TEST_F(ThirdPartyEdits, DeleteRemovesExactlyTheStoredName)
{
    list.Add("Edf");
    list.Add("Edf ");
    // No list is passed because both names were put into it by hand above.
    ASSERT_EQ(AddThirdParty(year, "Edf", "", nullptr), ThirdPartyOutcome::Done);
    // An older file may hold a name with a trailing blank.
    Exec(year, "INSERT INTO Tiers (Tier) VALUES ('Edf ')");
    AddMovements(year, {{"Edf "}});
    // The transaction names "Edf " with its blank. It protects that row only, so the plain Edf can
    // be deleted on the next line.
    EXPECT_EQ(DeleteThirdParty(year, "Edf ", &list), ThirdPartyOutcome::InUse);
    EXPECT_EQ(DeleteThirdParty(year, "Edf", &list), ThirdPartyOutcome::Done);
    EXPECT_EQ(Rows(year, "SELECT Tier FROM Tiers"), std::vector<std::string>{"Edf "});
    EXPECT_EQ(Strings(list), std::vector<std::string>{"Edf "});
    // Used only by pending rows, prototypes or other years: deleted here.
    AddThirdParty(year, "Later", "", &list);
    AddMovements(year, {{"Later"}}, "MouvementsEnAttente");
    EXPECT_EQ(DeleteThirdParty(year, "Later", &list), ThirdPartyOutcome::Done);
    // The plain Edf is gone by now, so it is the name with the trailing blank that causes the
    // refusal.
    EXPECT_EQ(AddThirdParty(year, "Edf ", "", &list), ThirdPartyOutcome::NameExists);
}

TEST_F(ThirdPartyEdits, InfosComeFromOneQuery)
{
    AddThirdParty(year, "A", "one\ntwo", &list);
    AddThirdParty(year, "B'", "", &list);
    const auto infos = ReadThirdPartyInfos(year);
    // The third party without infos is in the map too, so a caller finds an entry for each name.
    EXPECT_EQ(infos.size(), 2u);
    EXPECT_EQ(infos.at("A"), "one\ntwo");
    EXPECT_EQ(Strings(list), (std::vector<std::string>{"A", "B'"}));
}

namespace
{

class BankEdits : public YearsTest
{
protected:
    // Sorted by SQL, so comparing it with the list also demands that the list be kept in this
    // order.
    std::vector<std::string> Table() { return Rows(year, "SELECT Name FROM Banks ORDER BY Name"); }
    wxArrayString banks;
};

} // namespace

TEST_F(BankEdits, AddRenameMergeDeleteKeepTableAndListAlike)
{
    EXPECT_EQ(AddBank(year, U("  Crédit d'Ouest "), &banks), BankOutcome::Added);
    // Found as a duplicate only because the first name was trimmed before it was stored.
    EXPECT_EQ(AddBank(year, U("Crédit d'Ouest"), &banks), BankOutcome::NameExists);
    EXPECT_EQ(AddBank(year, U("crédit d'ouest"), &banks), BankOutcome::Added); // another case is another bank
    EXPECT_EQ(AddBank(year, "   ", &banks), BankOutcome::EmptyName);
    AddBank(year, "Poste", &banks);
    AddPrototype(year, "Shop", "Client check", "Food", U("Crédit d'Ouest"));
    AddPrototype(year, "Bar", "Client check", "Food", "Poste");
    EXPECT_EQ(Table(), Strings(banks));

    // The new name is trimmed as well, and the default that remembers the old bank follows it.
    EXPECT_EQ(RenameBank(year, U("Crédit d'Ouest"), " Banque d'Ouest  ", &banks), BankOutcome::Renamed);
    EXPECT_EQ(Table(), Strings(banks));
    EXPECT_EQ(Scalar(year, "SELECT Banque FROM MouvementsType WHERE Tier='Shop'"), "Banque d'Ouest");
    EXPECT_EQ(RenameBank(year, "Poste", "", &banks), BankOutcome::EmptyName);
    EXPECT_EQ(RenameBank(year, "Poste", "  ", &banks), BankOutcome::EmptyName);
    // Trimming comes before the comparison, so a trailing blank alone is no change.
    EXPECT_EQ(RenameBank(year, "Poste", "Poste ", &banks), BankOutcome::Unchanged);

    // The target exists, so the two rows of Banks become one and both defaults end up naming it.
    EXPECT_EQ(RenameBank(year, "Poste", "Banque d'Ouest", &banks), BankOutcome::Merged);
    EXPECT_EQ(Table(), Strings(banks));
    EXPECT_EQ(Rows(year, "SELECT Banque FROM MouvementsType ORDER BY Tier"),
              (std::vector<std::string>{"Banque d'Ouest", "Banque d'Ouest"}));

    DeleteBank(year, "Banque d'Ouest", &banks);
    EXPECT_EQ(Table(), Strings(banks));
    EXPECT_EQ(Table(), std::vector<std::string>{"crédit d'ouest"});
    // Remembered banks keep the deleted name.
    EXPECT_EQ(Count(year, "SELECT COUNT(*) FROM MouvementsType WHERE Banque='Banque d''Ouest'"), 2);
}

TEST_F(BankEdits, RefusedStatementLeavesTableAndListAsTheyWere)
{
    AddBank(year, "Alpha", &banks);
    AddBank(year, "Beta", &banks);
    // Without a default that names Alpha the trigger would have no row to fire on, and the rename
    // would succeed.
    AddPrototype(year, "Shop", "Check", "Food", "Alpha");
    year.ExecuteUpdate("CREATE TRIGGER forced BEFORE UPDATE ON MouvementsType BEGIN SELECT RAISE(ABORT, 'forced'); END");
    EXPECT_THROW(RenameBank(year, "Alpha", "Gamma", &banks), wxSQLite3Exception);
    // Alpha is still there and Gamma is not, so no half of the rename was kept.
    EXPECT_EQ(Table(), (std::vector<std::string>{"Alpha", "Beta"}));
    EXPECT_EQ(Table(), Strings(banks));
    // SQLite is in autocommit mode only outside a transaction, so this proves that the failed
    // rename left none open.
    EXPECT_TRUE(year.GetAutoCommit());
    // The next trigger has the same name, so this one must go first; it would also keep blocking
    // updates.
    year.ExecuteUpdate("DROP TRIGGER forced");
    year.ExecuteUpdate("CREATE TRIGGER forced BEFORE INSERT ON Banks BEGIN SELECT RAISE(ABORT, 'forced'); END");
    EXPECT_THROW(AddBank(year, "Delta", &banks), wxSQLite3Exception);
    EXPECT_EQ(Table(), Strings(banks));
}

namespace
{

class InstrumentEdits : public YearsTest
{
protected:
    // Switches on only the account types that are named; the others stay as a new InstrumentFlags
    // has them.
    InstrumentFlags Flags(bool debit, bool display, std::initializer_list<const char*> types)
    {
        InstrumentFlags flags;
        flags.debit = debit;
        flags.display = display;
        for (const char* type : types)
            flags.types[type] = true;
        return flags;
    }
    // Joins eight columns into one word: the direction, Display, then Checking, Checking Pro,
    // Savings, Life Insurance, Stocks and Loan. The name goes into the SQL as it is, so the caller
    // doubles its apostrophes. An instrument that does not exist gives an empty text.
    std::string Row(const wxString& name)
    {
        return Scalar(year, "SELECT Sens||Display||Checking||\"Checking Pro\"||Savings||\"Life Insurance\"||Stocks||Loan "
                            "FROM Instruments WHERE Instrument='" + name + "'")
            .utf8_string();
    }
};

} // namespace

TEST_F(InstrumentEdits, FlagsChangeAndTheListsFollow)
{
    SetInstrumentFlags(year, "Check", Flags(false, true, {"Checking", "Savings"}));
    // C because debit is false, Y for Display, then Y for Checking and Savings and N for the other
    // four types.
    EXPECT_EQ(Row("Check"), "CYYNYNNN");
    EXPECT_EQ(GetSensForInstrument(year, "Check"), "C");
    const InstrumentLists savings = ReadInstrumentLists(year, "Savings");
    EXPECT_NE(savings.displayed.Index("Check"), wxNOT_FOUND);
    EXPECT_EQ(ReadInstrumentLists(year, "Checking Pro").stored.Index("Check"), wxNOT_FOUND);
    const InstrumentFlags read = ReadInstrumentFlags(year, "Check");
    EXPECT_FALSE(read.debit);
    EXPECT_TRUE(read.types.at("Savings"));
    EXPECT_FALSE(read.types.at("Loan"));
}

TEST_F(InstrumentEdits, RenameReachesTheYearsRowsAndOnlyThem)
{
    AddMovements(year, {{"Shop", "D", "2025-01-02", "Withdrawal"}});
    AddMovements(year, {{"Shop", "D", "2025-12-30", "Withdrawal"}}, "MouvementsEnAttente");
    AddPrototype(year, "Shop", "Withdrawal", "Food");
    // A row in another year's file that must still say Withdrawal at the end, since this rename is
    // limited to the year it is given.
    AddMovements(File(2024), {{"Shop", "D", "2024-01-02", "Withdrawal"}});
    EXPECT_EQ(RenameInstrument(year, "Withdrawal", U("Retrait d'espèces"), Flags(true, true, {"Checking"})),
              InstrumentOutcome::Renamed);
    for (const char* table : {"Mouvements", "MouvementsEnAttente", "MouvementsType"})
        EXPECT_EQ(Rows(year, wxString("SELECT Instrument FROM ") + table),
                  std::vector<std::string>{"Retrait d'espèces"})
            << table;
    EXPECT_EQ(Row("Withdrawal"), "");
    // The flags passed with the rename are written along with it: debit, displayed, and Checking
    // as the only type.
    EXPECT_EQ(Row(U("Retrait d''espèces")), "DYYNNNNN");
    EXPECT_EQ(Rows(File(2024), "SELECT Instrument FROM Mouvements"), std::vector<std::string>{"Withdrawal"});
    EXPECT_EQ(GetSensForInstrument(year, U("Retrait d'espèces")), "D");
}

TEST_F(InstrumentEdits, TakenEmptyAndBuiltInNamesAreKept)
{
    AddMovements(year, {{"Shop", "D", "2025-01-02", "Withdrawal"}});
    const std::vector<std::string> before = Rows(year, "SELECT * FROM Instruments ORDER BY rowid");
    // The flags passed here differ from the stored ones, so the comparison below shows that a
    // refusal writes neither name nor flags.
    EXPECT_EQ(RenameInstrument(year, "Withdrawal", "Check", Flags(false, false, {})), InstrumentOutcome::NameTaken);
    EXPECT_EQ(RenameInstrument(year, "Withdrawal", "  ", Flags(false, false, {})), InstrumentOutcome::EmptyName);
    EXPECT_EQ(Rows(year, "SELECT * FROM Instruments ORDER BY rowid"), before);
    EXPECT_EQ(Rows(year, "SELECT Instrument FROM Mouvements"), std::vector<std::string>{"Withdrawal"});

    for (const char* kept : {"Direct debit", "Update value", "Year-end value", "Transfer sent", "Transfer received",
                             "Card debit", "Buy", "Dividends"})
    {
        SCOPED_TRACE(kept);
        EXPECT_EQ(RenameInstrument(year, kept, "Something else", Flags(true, false, {"Loan"})),
                  InstrumentOutcome::BuiltIn);
        // D for debit, N for Display, five types off and Loan on.
        EXPECT_EQ(Row(kept), "DNNNNNNY"); // the flags still change
    }
    EXPECT_EQ(Count(year, "SELECT COUNT(*) FROM Instruments WHERE Instrument='Something else'"), 0);
}

TEST_F(InstrumentEdits, DeleteLeavesTheRowsThatNameIt)
{
    AddMovements(year, {{"Shop", "D", "2025-01-02", "Withdrawal"}});
    DeleteInstrument(year, "Withdrawal");
    EXPECT_EQ(Row("Withdrawal"), "");
    // Deleting the instrument takes away only its own row; the transaction keeps the name.
    EXPECT_EQ(Rows(year, "SELECT Instrument FROM Mouvements"), std::vector<std::string>{"Withdrawal"});
}

TEST_F(ThirdPartyEdits, PrototypeRowsByThirdParty)
{
    AddPrototype(year, "O'Neil", "Check", "Food", "Poste");
    AddPrototype(year, "Bar", "Card debit", "Leisure");
    // The fields come in the order of the table: third party, instrument, category and bank. The
    // third party picks the row to change, so Bar stays as it was.
    UpdatePrototype(year, {"O'Neil", "Direct debit", "Home:Rent", "Poste"});
    EXPECT_EQ(Rows(year, "SELECT * FROM MouvementsType ORDER BY Tier"),
              (std::vector<std::string>{"Bar|Card debit|Leisure|", "O'Neil|Direct debit|Home:Rent|Poste"}));
    EXPECT_EQ(StoredBankOf(year, "O'Neil"), "Poste");
    DeletePrototype(year, "O'Neil");
    EXPECT_EQ(ReadPrototypes(year).size(), 1u);
}
