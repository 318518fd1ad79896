// Transaction numbers from the global counter, and the SQL text of a
// transaction row run into a real table.

#include "dbtest.h"
#include "harness.h"

#include "foundation/ordinal.h"

using namespace dbtest;

namespace
{

// Tests the two steps that give a transaction its row: taking a number from the Ordinals table,
// then building the INSERT text. GetNewOrdinal adds one to the stored number and returns it as
// text, or "-1" when its own transaction cannot begin or finish; the Counter tests compare each
// answer with what Stored finds in the table. The CreateSQLMouvement tests execute the text on a
// new year base and read the row back.
class Counter : public testsupport::DataFolderTest
{
protected:
    void SetUp() override { testsupport::OpenNewGlobalBase(globalDb, temp.File("Tallora.db")); }
    // group_concat joins every row, so a second counter row would show as "1,2" instead of passing
    // unseen.
    std::string Stored() { return Value(globalDb, "SELECT group_concat(Ordinal) FROM Ordinals"); }

    wxSQLite3Database globalDb;
};

} // namespace

TEST_F(Counter, HandsOutConsecutiveNumbersAndKeepsTheLast)
{
    EXPECT_EQ(GetNewOrdinal(&globalDb), "1");
    EXPECT_EQ(GetNewOrdinal(&globalDb), "2");
    EXPECT_EQ(Stored(), "2");
    // The next number must follow the table, not a value remembered from the calls before: 1207
    // gives 1208.
    globalDb.ExecuteUpdate("UPDATE Ordinals SET Ordinal=1207");
    EXPECT_EQ(GetNewOrdinal(&globalDb), "1208");
}

// Without its row the counter used to hand out "1" every time.
TEST_F(Counter, MissingRowIsCreatedSoNumbersStayUnique)
{
    globalDb.ExecuteUpdate("DELETE FROM Ordinals");
    EXPECT_EQ(GetNewOrdinal(&globalDb), "1");
    EXPECT_EQ(GetNewOrdinal(&globalDb), "2");
    EXPECT_EQ(Stored(), "2");
}

TEST_F(Counter, FailedTransactionGivesMinusOneAndLeavesTheCounter)
{
    globalDb.ExecuteUpdate("UPDATE Ordinals SET Ordinal=41");
    // RAISE(ABORT) undoes the UPDATE but leaves the transaction open, so GetNewOrdinal has to roll
    // back by itself.
    globalDb.ExecuteUpdate("CREATE TRIGGER Refuse BEFORE UPDATE ON Ordinals "
                           "BEGIN SELECT RAISE(ABORT,'refused'); END");
    EXPECT_EQ(GetNewOrdinal(&globalDb), "-1");
    EXPECT_TRUE(globalDb.GetAutoCommit()); // nothing left open
    EXPECT_EQ(Stored(), "41");
    globalDb.ExecuteUpdate("DROP TRIGGER Refuse");
    // 41 + 1: the refused call used up no number.
    EXPECT_EQ(GetNewOrdinal(&globalDb), "42");
}

// Called by mistake inside the caller's own transaction: no number, and the
// caller's work is not rolled back behind its back.
TEST_F(Counter, CallerTransactionIsNotRolledBack)
{
    globalDb.Begin();
    globalDb.ExecuteUpdate("INSERT INTO Currencies (Currency) VALUES ('CHF')");
    // SQLite does not nest BEGIN, so the function cannot start its transaction here. It must roll
    // back only one that it began itself.
    EXPECT_EQ(GetNewOrdinal(&globalDb), "-1");
    EXPECT_FALSE(globalDb.GetAutoCommit());
    globalDb.Commit();
    EXPECT_EQ(Value(globalDb, "SELECT COUNT(*) FROM Currencies WHERE Currency='CHF'"), "1");
    EXPECT_EQ(Stored(), "0");
}

TEST(CreateSQLMouvement, RowReadsBackColumnByColumnWithApostrophesEverywhere)
{
    testsupport::TempDir temp;
    const wxString path = temp.File("Tallora2025.db");
    wxSQLite3Database db;
    testsupport::OpenNewYearBase(db, path);

    // The accounting date comes before the operation date among the arguments.
    for (const char* table : {"Mouvements", "MouvementsEnAttente"})
    {
        SCOPED_TRACE(table);
        db.ExecuteUpdate(CreateSQLMouvement(
            false, table, "7", "Compte d'Anne", "2025-03-02", "2025-03-01", "Card'debit",
            U("L'Épicerie d'en bas"), "D", "1250", U("Courses:Marché d'été"), "R-'1",
            "C*ompte 'O*rdinal'", "3", "Detail'", U("note d'élément")));
        // SELECT * gives the table's order, where Nature comes before NumGrandLivre; the arguments
        // have them the other way round, "3" before "Detail'".
        EXPECT_EQ(Rows(db, "SELECT * FROM " + std::string(table)),
                  (std::vector<std::string>{
                      "7|Compte d'Anne|2025-03-02|2025-03-01|Card'debit|L'Épicerie d'en bas|D|"
                      "1250|Courses:Marché d'été|R-'1|C*ompte 'O*rdinal'|Detail'|3|note d'élément"}));
        // The numbers are passed as text; the integer columns must turn them into integers, or
        // sums and sorting would work on strings.
        EXPECT_EQ(Value(db, "SELECT typeof(Ordinal)||typeof(Montant)||typeof(NumGrandLivre) FROM " +
                                std::string(table)),
                  "integerintegerinteger");
    }

    // Row 7 is already there and Ordinal is the primary key. With true as first argument the
    // statement replaces that row instead of failing, so a single row is expected. This call also
    // uses the form that takes the ledger number as a long.
    db.ExecuteUpdate(CreateSQLMouvement(true, "Mouvements", "7", U("Épargne d'Anne"), "2025-04-02",
                                        "2025-04-01", "Check", "O'Neil", "C", "99", "", "", "",
                                        0L, "", ""));
    EXPECT_EQ(Rows(db, "SELECT * FROM Mouvements"),
              (std::vector<std::string>{
                  "7|Épargne d'Anne|2025-04-02|2025-04-01|Check|O'Neil|C|99|||||0|"}));
}

TEST(CreateSQLMouvement, BothFormsWriteTheSameText)
{
    const wxString asText = CreateSQLMouvement(false, "Mouvements", "1", "A", "2025-01-02",
                                               "2025-01-01", "Check", "T", "D", "5", "C", "", "",
                                               "0", "", "");
    EXPECT_EQ(CreateSQLMouvement(false, "Mouvements", "1", "A", "2025-01-02", "2025-01-01",
                                 "Check", "T", "D", "5", "C", "", "", 0L, "", ""),
              asText);
    // The INSERT must name its columns, since its order differs from that of the table.
    EXPECT_TRUE(asText.Contains("(Ordinal,Compte,DateOperation,DateComptabilisation,Instrument,"
                                "Tier,DebitCredit,Montant,Categorie,Rapprochement,Note,"
                                "NumGrandLivre,Nature,NoteDetail)"));
}
