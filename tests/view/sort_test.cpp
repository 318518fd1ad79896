// The in-memory sort of listed rows against SQLite's own ORDER BY, for every
// column a click can sort on and both directions.

#include "dbhelpers.h"
#include "harness.h"

#include "foundation/ordinal.h"
#include "foundation/uihelpers.h"
#include "view/listsort.h"

namespace
{

// Fills one year table with rows that tie, differ only by case or carry accents, then reads them
// twice for each sort order: once as SQLite orders them and once by falling ordinal, to be sorted
// in memory. Both results are reduced to strings of their sort keys and compared, so rows tied on
// every key may swap places. The fixture opens the base before each test and puts every row in
// account A, the one that Read selects. A second test covers which ORDER BY bodies the parser
// refuses or accepts.
class SortTest : public testsupport::DataFolderTest
{
protected:
    void SetUp() override
    {
        testsupport::OpenNewYearBase(db, temp.File("Tallora2025.db"));
        // Captured by reference, so the nine rows below get ordinals 1 to 9 in the order they are
        // added.
        long ordinal = 1;
        const auto add = [&](const char* date, const char* instrument, const wxString& tier, const char* sense,
                             long cents, const char* category, const char* mark, const wxString& note) {
            db.ExecuteUpdate(CreateSQLMouvement(false, "Mouvements", wxString::Format("%ld", ordinal++), "A", date,
                                                date, instrument, tier, sense, wxString::Format("%ld", cents),
                                                category, mark, note, "0", wxString(), wxString()));
        };
        // Ties on every key, apostrophes, accents and case.
        add("2025-01-05", "Check", "Zoé", "D", 1000, "Food", "", "b");
        add("2025-01-05", "Check", "zoe", "C", 1000, "Food", "r", "B");
        add("2025-01-05", "Card debit", "O'Brien", "D", 250, "Car", "R-01", "l'avion");
        add("2025-01-03", "Transfer sent", "Éric", "D", 99999, "Éducation", "R", "");
        add("2025-01-03", "Transfer sent", "eric", "D", 5, "education", "", "é");
        // These two rows differ only in their ordinal, so they tie whatever the sort key.
        add("2025-02-01", "Check", "Eric", "C", 1000, "Food", "r", "");
        add("2025-02-01", "Check", "Eric", "C", 1000, "Food", "r", "");
        add("2025-01-05", "Direct debit", "Zoé", "D", 1000, "Food:Bread", "", "z");
        add("2024-12-31", "Check", "", "D", 700, "", "", "");
    }
    void TearDown() override
    {
        db.Close();
        DataFolderTest::TearDown();
    }

    Movements Read(const wxString& order)
    {
        // The order is pasted in as SQL text, so it must be a complete ORDER BY body such as
        // "Ordinal DESC".
        wxSQLite3ResultSet rows = db.ExecuteQuery("SELECT * FROM Mouvements WHERE Compte='A' ORDER BY " + order);
        Movements result = ReadMovements(rows);
        // Ends the statement once the rows are read; one left open would get in the way of closing
        // the base.
        rows.Finalize();
        return result;
    }

    wxSQLite3Database db;
};

// The values of the sort keys, row by row, so that rows tied on every key
// may come in any order.
std::vector<std::string> Keys(const Movements& rows, const std::vector<MovementSortKey>& keys)
{
    std::vector<std::string> out;
    for (const Movement& m : rows)
    {
        std::string line;
        for (const MovementSortKey& key : keys)
        {
            // With the keys Tier and Montant, the O'Brien row becomes "O'Brien|250|".
            switch (key.field)
            {
            case Movement::dateOperation: line += std::string(m.Bytes(Movement::dateOperation)); break;
            case MovementSortKey::montant: line += std::to_string(m.montant); break;
            case Movement::instrument: line += std::string(m.Bytes(Movement::instrument)); break;
            case Movement::tier: line += std::string(m.Bytes(Movement::tier)); break;
            case Movement::categorie: line += std::string(m.Bytes(Movement::categorie)); break;
            case Movement::compte: line += std::string(m.Bytes(Movement::compte)); break;
            case Movement::rapprochement: line += std::string(m.Bytes(Movement::rapprochement)); break;
            case Movement::note: line += std::string(m.Bytes(Movement::note)); break;
            // A new sort key needs its own case above: here both sides would read "?" and compare
            // equal in any order.
            default: line += "?"; break;
            }
            line += "|";
        }
        out.push_back(line);
    }
    return out;
}

TEST_F(SortTest, EveryColumnAndDirectionAgreesWithSqlite)
{
    for (const char* column : {"DateOperation", "Instrument", "Tier", "Categorie", "Compte", "Montant",
                               "Rapprochement", "Note"})
        for (const char* before : {"ASC", "DESC"})
        {
            // Set afresh on each pass, since SortByColumn gets its address and may change it.
            wxString direction = before;
            const wxString body = SortByColumn("Checking", column, &direction);
            ASSERT_FALSE(body.empty()) << column;
            std::vector<MovementSortKey> keys;
            ASSERT_TRUE(ParseOrderBy(body, &keys)) << body.utf8_string();

            const Movements bySqlite = Read(body);
            // Starts from the reverse of the order of insertion, so a sort that left the rows
            // alone would be noticed.
            Movements inMemory = Read("Ordinal DESC");
            SortMovements(inMemory, keys);
            EXPECT_EQ(Keys(inMemory, keys), Keys(bySqlite, keys)) << body.utf8_string();
        }
}

TEST_F(SortTest, BodiesThatCannotBeSortedInMemory)
{
    std::vector<MovementSortKey> keys;
    EXPECT_FALSE(ParseOrderBy("", &keys));
    EXPECT_FALSE(ParseOrderBy(" Titre ASC", &keys));
    EXPECT_FALSE(ParseOrderBy(" Tier SIDEWAYS", &keys));
    // Shows that blanks around a comma and a missing direction are accepted. The vector is the one
    // the refused calls were given, so a size of 3 also means nothing of theirs remains.
    EXPECT_TRUE(ParseOrderBy(" Rapprochement DESC , DateOperation, Montant ASC", &keys));
    ASSERT_EQ(keys.size(), 3u);
    EXPECT_TRUE(keys[0].descending);
    EXPECT_FALSE(keys[1].descending);
}

} // namespace
