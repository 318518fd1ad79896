// Quoting, name capitalisation and stored terms.

#include "harness.h"

#include "foundation/text.h"

#include <wx/wxsqlite3.h>

#include <clocale>
#include <string>

using namespace testsupport;

// Quotes are doubled one by one, with no regard to pairs already there: two quotes become four.
TEST(OneQuoteToTwo, DoublesEveryQuote)
{
    const struct
    {
        const char* in;
        const char* out;
    } cases[] = {
        {"", ""},
        {"'", "''"},
        {"plain", "plain"},
        {"l'eau d'ici", "l''eau d''ici"},
        {"''", "''''"},
        {"x' OR '1'='1", "x'' OR ''1''=''1"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(OneQuoteToTwo(c.in), wxString(c.out)) << c.in;
}

// The doubled text must come back unchanged from a real SQL literal, which is
// the whole point of the function.
TEST_F(DataFolderTest, QuotedTextRoundTripsThroughSqlite)
{
    wxSQLite3Database db;
    db.Open(temp.File("q.db"));
    db.ExecuteUpdate("CREATE TABLE T (Note TEXT)");
    const wxString note = "it's 'quoted'; DROP TABLE T; --";
    // With its quotes doubled the note stays a single literal, so the semicolon and the DROP are
    // stored as text and the table is still there for the SELECT.
    db.ExecuteUpdate("INSERT INTO T VALUES ('" + OneQuoteToTwo(note) + "')");
    wxSQLite3ResultSet rs = db.ExecuteQuery("SELECT Note FROM T");
    ASSERT_TRUE(rs.NextRow());
    EXPECT_EQ(rs.GetAsString(0), note);
    db.Close();
}

// Words start with a capital and the rest is lowered, so "McDonald" gives "Mcdonald". Particles
// such as "de", "la" and "et" stay lower except at the start, and "d'" stays lower after the first
// word while what follows it takes a capital. Blanks around a hyphen go.
TEST(Capitalisation, WrittenForms)
{
    const struct
    {
        const char* in;
        const char* out;
    } cases[] = {
        {"", ""},
        {"jean de la fontaine", "Jean de la Fontaine"},
        {"JEAN DUPONT", "Jean Dupont"},
        {"jean dupont", "Jean dupont"}, // a long word with a particle's initial stays lower
        {"jean-luc", "Jean-Luc"},
        {"pierre-emmanuel", "Pierre-emmanuel"},
        {"l'eau", "L'Eau"},
        {"rue d'artagnan", "Rue d'Artagnan"},
        {"de gaulle", "De Gaulle"},
        {"dupont et fils", "Dupont et Fils"},
        {"McDonald", "Mcdonald"},
        {"du", "Du"},
        {"jean du", "Jean du"},
        {"jean dup", "Jean Dup"},
        {"jean d'a", "Jean d'A"},
        {"  x", "X"},
        {"a  -  b", "A-B"},
        {"jean d' arc", "Jean d'Arc"},
        {"a   b", "A  B"}, // blank pairs are replaced in one pass
        {"paul ", "Paul "},
        {"a\tb", "A\tB"},
        {"   ", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Capitalisation(c.in), wxString(c.out)) << '"' << c.in << '"';
}

// The program runs under the user's locale; the test takes a UTF-8 one so
// that the wide-character case mapping knows accented letters.
TEST(Capitalisation, AccentedLettersChangeCase)
{
    // Copied into a string because a later setlocale call may overwrite the text the returned
    // pointer refers to.
    const std::string previous = setlocale(LC_CTYPE, nullptr);
    // A setlocale that fails changes nothing, so stopping here leaves the earlier locale in place.
    ASSERT_NE(setlocale(LC_CTYPE, "C.UTF-8"), nullptr);
    EXPECT_EQ(Capitalisation(wxString::FromUTF8("ÉMILE ZOLA")), wxString::FromUTF8("Émile Zola"));
    EXPECT_EQ(Capitalisation(wxString::FromUTF8("éric")), wxString::FromUTF8("Éric"));
    // An accented letter is never a separator.
    EXPECT_EQ(Capitalisation(wxString::FromUTF8("andréa")), wxString::FromUTF8("Andréa"));
    // The locale belongs to the whole process, so it is put back for the tests that follow. The
    // checks above are EXPECTs, which let a failing run still reach this line.
    setlocale(LC_CTYPE, previous.c_str());
}

// The two arrays are parallel. "Cheque" stands at 0 and 2 and gives entry 0, "Check", not
// "Transfer". Case counts, and a term that is not found comes back as given.
TEST(EnglishTerm, LooksUpTheFirstTranslation)
{
    wxArrayString english, translated;
    for (const char* e : {"Check", "Card", "Transfer"})
        english.Add(e);
    for (const char* t : {"Cheque", "Carte", "Cheque"})
        translated.Add(t);

    EXPECT_EQ(EnglishTerm("Carte", &english, &translated), "Card");
    EXPECT_EQ(EnglishTerm("Cheque", &english, &translated), "Check");
    EXPECT_EQ(EnglishTerm("carte", &english, &translated), "carte");
    EXPECT_EQ(EnglishTerm("My own", &english, &translated), "My own");
}

// "\r\n" is one end of line, and so is a lone "\r" or "\n". An end closes its line without opening
// another, so "a\n" is one line, while "\r\r\n" is a "\r" then a "\r\n": two empty lines.
TEST(TextLines, EveryEndOfLineAndALastLineWithoutOne)
{
    using Lines = std::vector<wxString>;
    const struct
    {
        const char* text;
        Lines lines;
    } cases[] = {
        {"", {}},
        {"a", {"a"}},
        {"a\n", {"a"}},
        {"a\r\nb\rc\nd", {"a", "b", "c", "d"}},
        {"a\n\nb\r\n\r\n", {"a", "", "b", ""}},
        {"\r\r\n", {"", ""}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SplitTextLines(c.text), c.lines) << c.text;
    EXPECT_EQ(SplitTextLines(wxString::FromUTF8("Caf\xC3\xA9\nna\xC3\xAFve")),
              (Lines{wxString::FromUTF8("Caf\xC3\xA9"), wxString::FromUTF8("na\xC3\xAFve")}));
}
