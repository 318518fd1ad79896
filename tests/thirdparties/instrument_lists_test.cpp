// The instrument lists of an account type and the sense of one instrument,
// read from a year base as the program creates it.

#include "dbhelpers.h"
#include "harness.h"

#include "app/accounts.h"
#include "thirdparties/instrument_lists.h"

#include <vector>

using namespace testsupport;

namespace
{

// Reads Instruments with plain queries of its own, to compare with what ReadInstrumentLists
// returns.
class InstrumentListsTest : public DataFolderTest
{
protected:
    void SetUp() override { OpenNewYearBase(db, temp.File("Tallora2025.db")); }
    void TearDown() override { db.Close(); }

    // The stored names valid for the type, in table order, with Display.
    std::vector<std::string> Valid(const wxString& type, const wxString& display)
    {
        // The type is a column name and is quoted because of the blank in "Checking Pro". The
        // display argument is the rest of a condition: "='Y'" gives Display='Y', while " IS NOT
        // NULL" lets hidden rows through as well.
        return Rows(db, "SELECT Instrument FROM Instruments WHERE \"" + type + "\"='Y' AND Display" +
                            display + " ORDER BY rowid");
    }

    static std::vector<std::string> Strings(const wxArrayString& list)
    {
        std::vector<std::string> out;
        for (const wxString& item : list)
            out.push_back(item.utf8_string());
        return out;
    }

    wxSQLite3Database db;
};

} // namespace

// For the two checking types, hidden instruments are left out of stored too, so one index serves
// all three lists.
TEST_F(InstrumentListsTest, CheckingTypesGiveParallelSortedOfferedLists)
{
    for (const char* type : {"Checking", "Checking Pro"})
    {
        SCOPED_TRACE(type);
        const InstrumentLists lists = ReadInstrumentLists(db, type);
        ASSERT_EQ(lists.displayed.size(), lists.stored.size());
        ASSERT_EQ(lists.senses.size(), lists.stored.size());
        std::vector<std::string> expected = Valid(type, "='Y'");
        // Sorting the UTF-8 bytes gives code point order, the order expected of the lists.
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(Strings(lists.stored), expected);
        EXPECT_EQ(Strings(lists.displayed), expected); // untranslated: same text, sorted by code
        for (size_t i = 0; i < lists.stored.size(); ++i)
            EXPECT_EQ(lists.senses[i], Scalar(db, "SELECT Sens FROM Instruments WHERE Instrument='" +
                                                      lists.stored[i] + "'"));
    }
}

// Here stored keeps hidden instruments in row order, while displayed is sorted and holds the shown
// ones. An index into one is therefore no index into the other; senses goes with stored.
TEST_F(InstrumentListsTest, OtherTypesKeepHiddenInstrumentsInRowOrder)
{
    for (const char* type : {"Savings", "Life Insurance", "Stocks", "Loan"})
    {
        SCOPED_TRACE(type);
        const InstrumentLists lists = ReadInstrumentLists(db, type);
        EXPECT_EQ(Strings(lists.stored), Valid(type, " IS NOT NULL"));
        std::vector<std::string> shown = Valid(type, "='Y'");
        std::sort(shown.begin(), shown.end());
        EXPECT_EQ(Strings(lists.displayed), shown);
        ASSERT_EQ(lists.senses.size(), lists.stored.size());
        for (size_t i = 0; i < lists.stored.size(); ++i)
            EXPECT_EQ(lists.senses[i], Scalar(db, "SELECT Sens FROM Instruments WHERE Instrument='" +
                                                      lists.stored[i] + "'"));
    }
    // Savings holds hidden ones: they are found by stored name, never offered.
    const InstrumentLists savings = ReadInstrumentLists(db, "Savings");
    EXPECT_NE(savings.stored.Index("New funds deposited"), wxNOT_FOUND);
    EXPECT_EQ(savings.displayed.Index("New funds deposited"), wxNOT_FOUND);
}

// The type must match exactly: a small first letter or a trailing blank is enough to give three
// empty lists, without an exception.
TEST_F(InstrumentListsTest, UnknownTypeWordsGiveEmptyLists)
{
    for (const char* type : {"Consolidation", "checking", "", "Checking "})
    {
        SCOPED_TRACE(type);
        const InstrumentLists lists = ReadInstrumentLists(db, type);
        EXPECT_TRUE(lists.displayed.empty());
        EXPECT_TRUE(lists.stored.empty());
        EXPECT_TRUE(lists.senses.empty());
    }
}

// Unlike for Savings, where a hidden instrument stays in stored, hiding one here removes it from
// each list, its sense included.
TEST_F(InstrumentListsTest, HiddenCheckingInstrumentLeavesAllThreeLists)
{
    Exec(db, "UPDATE Instruments SET Display='N' WHERE Instrument='Check'");
    const InstrumentLists lists = ReadInstrumentLists(db, "Checking");
    EXPECT_EQ(lists.stored.Index("Check"), wxNOT_FOUND);
    EXPECT_EQ(lists.displayed.Index("Check"), wxNOT_FOUND);
    EXPECT_EQ(lists.stored.size(), lists.senses.size());
}

// The call fails even for "Checking", which has no use for Loan, and for "Consolidation", which
// otherwise gives empty lists. A base with a missing type column is thus noticed whichever type is
// asked for.
TEST_F(InstrumentListsTest, MissingTypeColumnFailsForEveryType)
{
    Exec(db, "ALTER TABLE Instruments DROP COLUMN Loan");
    for (const char* type : {"Checking", "Savings", "Consolidation"})
        EXPECT_THROW(ReadInstrumentLists(db, type), wxSQLite3Exception) << type;
}

TEST_F(InstrumentListsTest, SenseOfOneInstrument)
{
    // The doubled quote in the SQL text is stored as a single one, so the lookup below must find
    // the name with one quote.
    Exec(db, wxString::FromUTF8("INSERT INTO Instruments (Instrument,Sens,Display,Checking) VALUES ('Chèque d''achat','C','Y','Y')"));
    EXPECT_EQ(GetSensForInstrument(db, "Check"), "D");
    EXPECT_EQ(GetSensForInstrument(db, "Transfer received"), "C");
    EXPECT_EQ(GetSensForInstrument(db, wxString::FromUTF8("Chèque d'achat")), "C");
    EXPECT_EQ(GetSensForInstrument(db, "No such"), "");
    // The whole text has to be taken as a name. Were it read as SQL, the OR would match each row
    // and a sense would come back instead of "".
    EXPECT_EQ(GetSensForInstrument(db, "Check' OR '1'='1"), "");
}

TEST_F(InstrumentListsTest, FrameKeepsTheListsOfTheTypeShown)
{
    Accounts* frame = new Accounts();
    frame->homeRoot = Folder();
    frame->Create(nullptr);
    frame->timerStart.Stop();
    // The frame opens the same file on its own connection, so the fixture's is closed first and
    // reopened at the end for TearDown.
    db.Close();
    frame->db->Open(temp.File("Tallora2025.db"));
    // Loading has to replace the lists, not add to them; this entry would make the comparison with
    // checking.stored fail.
    frame->instruments.Add("left over");
    frame->LoadInstruments("Checking");
    const InstrumentLists checking = ReadInstrumentLists(*frame->db, "Checking");
    EXPECT_EQ(frame->instrumentsDisplayed, checking.displayed);
    EXPECT_EQ(frame->instruments, checking.stored);
    EXPECT_EQ(frame->instrumentsSens, checking.senses);
    // A type without instruments must also empty the lists, or those of the account shown before
    // would remain.
    frame->LoadInstruments("Consolidation");
    EXPECT_TRUE(frame->instruments.empty());
    EXPECT_TRUE(frame->instrumentsDisplayed.empty());
    EXPECT_TRUE(frame->instrumentsSens.empty());
    frame->ReleaseResources();
    frame->Destroy();
    RunPendingEvents();
    db.Open(temp.File("Tallora2025.db"));
}
