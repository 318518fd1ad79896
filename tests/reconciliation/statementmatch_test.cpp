// Reading bank statement lines, decoding statement files, matching lines
// with transactions and the results file.

#include "dbhelpers.h"
#include "diskfaults.h"
#include "memorypeak.h"
#include "harness.h"

#include "foundation/ordinal.h"
#include "foundation/text.h"
#include "reconciliation/statementmatch.h"

#include <wx/ffile.h>
#include <wx/filename.h>

#include <cstdio>
#include <unistd.h>

namespace
{

// The instrument is taken by value because ProcessLine wants a variable it can change: a title
// read here alters the copy, and the caller may pass a plain literal such as "Check".
ParsedStatementLine Parse(const wxString& line, wxString instrument, const wxString* next = nullptr)
{
    return ProcessLine(line, instrument, next);
}

// ProcessLine keeps the current section in the instrument passed by reference, so the order of
// these calls matters: each expectation depends on the last title that was recognised.
TEST(StatementLines, TitlesSetTheInstrumentOthersAreSkipped)
{
    wxString instrument = "Check";
    // An empty line is no error. It is of kind other, like text between the sections of a
    // statement.
    EXPECT_EQ(Parse("", instrument).kind, StatementLineKind::other);
    ProcessLine("VIREMENTS RECUS", instrument, nullptr);
    EXPECT_EQ(instrument, "Transfer received");
    ProcessLine("VIREMENTS RECUS ", instrument, nullptr); // a blank after: no title
    // Titles are compared with their case. The lower-case text leaves the instrument at "Transfer
    // received", where the title VIREMENTS EMIS would have changed it.
    ProcessLine("virements emis", instrument, nullptr);
    EXPECT_EQ(instrument, "Transfer received");
    ProcessLine("DIVERS", instrument, nullptr);
    EXPECT_EQ(instrument, "Direct debit");
    // A first date without a second is no transaction line.
    EXPECT_EQ(Parse("03.02 CARTE 12,00", "Card debit").kind, StatementLineKind::other);
    EXPECT_TRUE(IsStatementDate("03.02"));
    // A day below ten may be padded with a blank in place of the zero, so the first position takes
    // a blank or a digit. The dot between day and month is required.
    EXPECT_TRUE(IsStatementDate(" 3.02"));
    EXPECT_FALSE(IsStatementDate("03-02"));
    EXPECT_FALSE(IsStatementDate("0a.02"));
}

// The same line layout is read differently in each section, so the cases give the instrument as
// well as the text. It decides the side of the amount and the words at which the label begins.
TEST(StatementLines, LabelsAmountsAndSenseBySection)
{
    // The text "12 123,45" can be read in two ways. In "DU 09/12 123,45" the 12 completes the card
    // date and the amount is 123,45; in "DU 09/02 12 123,45" the date is already complete, so the
    // 12 counts thousands and the amount is 12123,45. A change to the grouping rule has to keep
    // both.
    const struct
    {
        const char* instrument;
        const char* line;
        const char* label;
        const char* debit;
        const char* credit;
    } cases[] = {
        {"Transfer received", "05.02 05.02 VIR SEPA RECU /DE ACME PAYROLL 2 345,67", "DE ACME PAYROLL", "", "2345,67"},
        {"Transfer sent", "06.02 06.02 VIRT CPTE A CPTE EMIS 100,00", "VIRT CPTE A CPTE", "100,00", ""},
        {"Transfer sent", "06.02 06.02 VIREMENT ETRANGER /BEN JOHN DOE 50,00", "OHN DOE 50,00", "50,00", ""},
        {"Direct debit", "07.02 07.02 PRELEVEMENT SEPA EDF CLIENT 78,90", "EDF CLIENT", "78,90", ""},
        {"Direct debit", "07.02 07.02 PRELEVEMENT SEPA REMBOURST ASSUR 12,00", "REMBOURST ASSUR", "", "12,00"},
        {"Withdrawal", "08.02 08.02 RETRAIT DAB 08/02 PARIS 60,00", "Retrait DAB", "60,00", ""},
        {"Check", "09.02 09.02 CHEQUE 1234567 45,00", "02 09.02 CHEQUE", "45,00", ""},
        {"Check deposit", "10.02 10.02 REMISE CHEQUES /DE 4 BANQUE 150,00", "4 BANQUE", "", "150,00"},
        // Card payments: the card date's month goes, the amount stays whole
        // (a grouped 12 123,45 after the date included).
        {"Card debit", "11.02 11.02 FACTURE CARTE DU 09/02 SHOP 12 12,34", "02 11.02 FACTURE CARTE DU 09/02 SHOP", "12,34", ""},
        {"Card debit", "11.02 11.02 FACTURE CARTE SHOP DU 09/12 123,45", nullptr, "123,45", ""},
        {"Card debit", "11.02 11.02 FACTURE CARTE DU 09/02 12 123,45", nullptr, "12123,45", ""},
        // Grouped thousands stay; a two-digit word before a group is no group.
        {"Bank services", "12.02 12.02 FRAIS /DE  BANK 123 456,78", "BANK", "123456,78", ""},
        {"Bank services", "12.02 12.02 FRAIS X 1 234,56", "02 12.02 FRAIS X", "1234,56", ""},
        {"", "13.02 13.02 ABC 1234567,89", "02 13.02 ABC", "1234567,89", ""},
    };
    for (const auto& c : cases)
    {
        const ParsedStatementLine parsed = Parse(c.line, c.instrument);
        SCOPED_TRACE(c.line);
        // The fields of the row mean nothing unless the line was taken as a transaction, so the
        // case stops here if it was not.
        ASSERT_EQ(parsed.kind, StatementLineKind::transaction);
        // The row keeps the first of the two dates, as day and month without a year. The year is
        // found later, when the lines are matched.
        EXPECT_EQ(parsed.row.date, wxString(c.line).Left(5));
        EXPECT_EQ(parsed.row.instrument, c.instrument);
        // A null label marks the cases that are about the amount, where the label is not compared.
        if (c.label != nullptr)
        {
            EXPECT_EQ(parsed.row.label, c.label);
        }
        EXPECT_EQ(parsed.row.debit, c.debit);
        EXPECT_EQ(parsed.row.credit, c.credit);
        // The table has no column for the sense because the filled side gives it: an empty debit
        // means "C", otherwise "D". A refund among the direct debits, such as the REMBOURST case,
        // therefore expects "C".
        EXPECT_EQ(parsed.sense, wxString(c.debit).empty() ? "C" : "D");
    }
}

// The amount is built from the end of the text backwards. A word joins it when what follows is a
// group of three digits: "123 456,78" gives 123456,78, while in "12 12,34" the last word has two
// digits before the comma and stands alone. The second argument is true when a leading two-digit
// word is the rest of a card date, so "12 123,45" gives 123,45.
TEST(StatementLines, AmountWords)
{
    // A cheque number before the amount must not run into it: 45 is no group of three, so 1234567
    // stays out.
    EXPECT_EQ(StatementAmountText("1234567 45,00", false), "45,00");
    EXPECT_EQ(StatementAmountText("12 12,34", false), "12,34");
    EXPECT_EQ(StatementAmountText("02 12,34", true), "12,34");
    EXPECT_EQ(StatementAmountText("12 123,45", true), "123,45");
    EXPECT_EQ(StatementAmountText("123 456,78", false), "123456,78");
    // Grouping goes on over more than one blank, here from 567,89 back through 234 to the 1.
    EXPECT_EQ(StatementAmountText("1 234 567,89", false), "1234567,89");
    // Leading blanks are dropped, so the text can be compared and shown without trimming it again.
    EXPECT_EQ(StatementAmountText("  45,00", false), "45,00");
}

// Besides the text of the amount, these cases check its value in cents, which the matching works
// with. The text 1234,56 becomes 123456, and -1 stands for an amount that could not be read.
TEST(StatementLines, AmountsReadFromTheLinesEnd)
{
    // Grouped with a no-break space (PDF text, or Latin-1 0xA0), a thin
    // no-break space, or after a label that holds commas.
    const struct
    {
        const char* instrument;
        const char* line; // UTF-8
        const char* label;
        const char* debit;
        const char* credit;
        long long cents;
    } cases[] = {
        {"Transfer received", "05.02 05.02 VIR SEPA RECU /DE ACME 1\u00a0234,56", "DE ACME", "", "1234,56", 123456},
        {"Direct debit", "07.02 07.02 PRELEVEMENT SEPA EDF 12\u202f345,60", "EDF", "12345,60", "", 1234560},
        {"Direct debit", "07.02 07.02 PRELEVEMENT SEPA EDF, CLIENT 4 45,60", "EDF, CLIENT", "45,60", "", 4560},
        {"Check", "05.02 05.02 LABEL, SHOP 45,00 ", "02 05.02 LABEL, SHOP", "45,00", "", 4500},
        // Still unreadable: listed, never matched.
        {"Check", "05.02 05.02 SOMETHING 45", "02 05.02 SOMETHING 45", "not read", "", -1},
        {"Check", "05.02 05.02 LABEL, 45,0", "02 05.02 LABEL, 45,0", "not read", "", -1},
        {"Transfer received", "05.02 05.02 /DE X 45,AB", "DE X 45,AB", "", "not read", -1},
    };
    for (const auto& c : cases)
    {
        // The table holds UTF-8, so the line has to be converted explicitly. A plain conversion
        // from char would depend on the locale and could spoil the no-break spaces.
        const ParsedStatementLine parsed = Parse(wxString::FromUTF8(c.line), c.instrument);
        SCOPED_TRACE(c.line);
        // A line with two dates stays a transaction even when its amount is unreadable, so it is
        // shown to the user instead of vanishing from the list.
        EXPECT_EQ(parsed.kind, StatementLineKind::transaction);
        EXPECT_EQ(parsed.row.label, wxString::FromUTF8(c.label));
        // The words "not read" stand on the side where the amount would have been: debit for a
        // Check line, credit for a received transfer.
        EXPECT_EQ(parsed.row.debit, c.debit);
        EXPECT_EQ(parsed.row.credit, c.credit);
        EXPECT_EQ(parsed.cents, c.cents);
    }
    // The literal is split after \xA0 because the digits that follow would otherwise be taken as
    // part of the hexadecimal escape. The single byte 0xA0 is not valid UTF-8, so the text must be
    // read as ISO 8859-1 to give the no-break space.
    EXPECT_EQ(DecodeStatementText("01.02 01.02 /DE X 1\xA0" "234,56\n")[0], wxString::FromUTF8("01.02 01.02 /DE X 1\u00a0234,56"));
}

// An instant transfer names its beneficiary on the following line, so ProcessLine may look one
// line ahead. It reports through usedNextLine that the line was consumed, and the caller must then
// step over it.
TEST(StatementLines, InstantTransfers)
{
    const wxString next = "REF 123 /BEN JANE SMITH";
    // The label is what follows "/BEN " in the next line, while the date and the amount still come
    // from the transfer's own line.
    const ParsedStatementLine instant = Parse("06.02 06.02 VIR INSTANTANE EMI 20,00", "Transfer sent", &next);
    EXPECT_TRUE(instant.usedNextLine);
    EXPECT_EQ(instant.row.label, "JANE SMITH");
    // With a null next line, as at the end of a file, the label is empty and nothing is reported
    // as consumed.
    const ParsedStatementLine last = Parse("06.02 06.02 VIR INSTANTANE EMI 20,00", "Transfer sent");
    EXPECT_FALSE(last.usedNextLine);
    EXPECT_EQ(last.row.label, "");
}

// ReadStatementRun feeds the lines in order to the same parsing, with two additions: it passes
// over the first line whatever it says, and it skips a line that the previous one has consumed.
TEST(StatementLines, ARunSkipsTheHeadingTakesTheBeneficiaryLineAndKeepsTheLastIncompleteRow)
{
    // The heading is never a title; an incomplete last line is the row left to fill.
    const std::vector<wxString> cheques = {"CHEQUES EMIS", "09.02 09.02 CHEQUE 1 45,00", "10.02 10.02 NO AMOUNT"};
    wxString instrument;
    // CHEQUES EMIS stands in the place of the heading here, so it sets no instrument and the rows
    // below it keep the empty one the run began with.
    StatementRun run = ReadStatementRun(cheques, instrument);
    ASSERT_EQ(run.lines.size(), 2u);
    EXPECT_EQ(run.lines[0].row.instrument, "");
    EXPECT_EQ(run.lines[0].cents, 4500);
    EXPECT_EQ(run.lines[1].row.date, "10.02");
    // A last line without an amount is listed with -1 like one in the middle; the run does not
    // drop it.
    EXPECT_EQ(run.lines[1].cents, -1);
    EXPECT_TRUE(run.pendingRow.date.empty());

    // The beneficiary line looks like a transaction: it is taken along, not read.
    run = ReadStatementRun({"RELEVE", "VIREMENTS EMIS", "06.02 06.02 VIR INSTANTANE EMI 20,00",
                            "07.02 07.02 /BEN 30,00", "CHEQUES EMIS", "09.02 09.02 CHEQUE 1 45,00"},
                           instrument);
    ASSERT_EQ(run.lines.size(), 2u);
    // The label is the text after "/BEN ", which happens to be 30,00 here. The value stays at 2000
    // cents, read from the transfer itself.
    EXPECT_EQ(run.lines[0].row.label, "30,00");
    EXPECT_EQ(run.lines[0].cents, 2000);
    EXPECT_EQ(run.lines[1].row.instrument, "Check");
    EXPECT_TRUE(run.pendingRow.date.empty());

    // The next run of the window starts with the last title read.
    EXPECT_EQ(ReadStatementRun(cheques, instrument).lines[0].row.instrument, "Check");
}

// One text is stored in six byte forms and must decode to the same lines. It mixes LF, CR LF and a
// lone CR, and has no line end after the final X.
TEST(StatementFiles, EncodingsAndLineEnds)
{
    const wxString text = wxString::FromUTF8("RELEVE\n05.02 05.02 CAFÉ DÉLICE 3,50\r\nDIVERS\rX");
    const std::vector<wxString> expected = {"RELEVE", wxString::FromUTF8("05.02 05.02 CAFÉ DÉLICE 3,50"), "DIVERS",
                                            "X"};
    // The buffer's own length is used because UTF-16 and UTF-32 put zero bytes inside the text,
    // where a copy up to the first zero would stop.
    const auto bytesOf = [](const wxScopedCharBuffer& buffer, std::string bom) {
        return bom + std::string(buffer.data(), buffer.length());
    };
    EXPECT_EQ(DecodeStatementText(bytesOf(text.utf8_str(), "")), expected);
    EXPECT_EQ(DecodeStatementText(bytesOf(text.utf8_str(), "\xEF\xBB\xBF")), expected);
    // There is no mark to go by in this form. The byte 0xC9 for É is followed by a blank or an L,
    // which is not valid UTF-8, and so the bytes are read as ISO 8859-1.
    EXPECT_EQ(DecodeStatementText(bytesOf(text.mb_str(wxConvISO8859_1), "")), expected);
    EXPECT_EQ(DecodeStatementText(bytesOf(text.mb_str(wxMBConvUTF16LE()), "\xFF\xFE")), expected);
    EXPECT_EQ(DecodeStatementText(bytesOf(text.mb_str(wxMBConvUTF16BE()), "\xFE\xFF")), expected);
    // The UTF-32 mark begins with the same two bytes as the UTF-16 little-endian one, so the
    // longer mark has to be tested first. The explicit length of 4 keeps the two zero bytes that a
    // plain literal would lose.
    EXPECT_EQ(DecodeStatementText(bytesOf(text.mb_str(wxMBConvUTF32LE()), std::string("\xFF\xFE\0\0", 4))),
              expected);
}

// Control characters never reach a label: a NUL would cut it short where
// it is written, the others are no part of a name.
TEST(StatementFiles, ControlCharactersAreDroppedWhereTheFileIsRead)
{
    testsupport::TempDir temp;
    const wxString path = temp.File("statement.txt");
    // The NUL is built with a count because a string made from a literal would end before it. The
    // last case is one control character, U+0085, that takes two bytes in UTF-8, so a filter on
    // single bytes below 0x20 would not be enough.
    for (const std::string& control : {std::string(1, '\0'), std::string("\x1B"), std::string("\x7F"),
                                      std::string("\xC2\x85")})
    {
        // The first byte is traced as a number since the character itself cannot be printed; the
        // two-byte case shows as 194.
        SCOPED_TRACE(static_cast<int>(static_cast<unsigned char>(control[0])));
        // The character is put inside two words. The label must come back as "EDF CLIENT", which
        // shows that it is removed and not replaced by a blank.
        const std::string text = "RELEVE\nPRELEVEMENTS/AMORTISSEMENTS DE PRETS\n07.02 07.02 PRELEVEMENT SEPA ED" +
                                 control + "F CLI" + control + "ENT 12,00\n";
        {
            // The inner block closes the file, and so flushes it, before LoadStatementRun opens
            // it.
            wxFFile file(path, "wb");
            file.Write(text.data(), text.size());
        }
        wxString instrument;
        StatementRun run;
        ASSERT_EQ(LoadStatementRun(path, instrument, ReadProgress(), &run), FileRead::Done);
        ASSERT_EQ(run.lines.size(), 1u);
        EXPECT_EQ(run.lines[0].row.label, "EDF CLIENT");
        EXPECT_EQ(run.lines[0].cents, 1200);
    }
}

// The last argument is the first month of the accounting year. With a label of two years, months
// from that one on belong to the first year and earlier months to the second: for a start in
// September, 9 and 12 give 2024 and 8 gives 2025. A label of one year is returned as it is.
TEST(StatementMatching, YearOfAStatementMonth)
{
    EXPECT_EQ(StatementYear("2025", 3, 1), "2025");
    EXPECT_EQ(StatementYear("2024-2025", 9, 9), "2024");
    EXPECT_EQ(StatementYear("2024-2025", 12, 9), "2024");
    EXPECT_EQ(StatementYear("2024-2025", 8, 9), "2025");
}

// Gives each test an empty year file and the global base from which the ordinals are drawn. The
// helpers write rows, parse lines and turn the result of the matching back into ordinals, so that
// expectations can name rows instead of positions.
class MatchTest : public testsupport::DataFolderTest
{
protected:
    void SetUp() override
    {
        testsupport::OpenNewYearBase(db, temp.File("Tallora2024.db"));
        testsupport::OpenNewGlobalBase(global, temp.File("Tallora.db"));
    }
    void TearDown() override
    {
        db.Close();
        global.Close();
    }
    // Writes one row and returns its ordinal, the key by which a test recognises it later. The
    // date is used for both date columns, so it does not matter here which of them the matching
    // reads.
    wxString Add(const wxString& date, const wxString& sense, long cents, const wxString& mark = wxString(),
                 const wxString& account = "Bank")
    {
        const wxString ordinal = GetNewOrdinal(&global);
        db.ExecuteUpdate(CreateSQLMouvement(false, "Mouvements", ordinal, account, date, date, "Check", "T", sense,
                                            wxString::Format("%ld", cents), "C", mark, "", "0", "", ""));
        return ordinal;
    }
    // The instrument is carried from one text to the next, as in a real statement. The next line
    // is passed as null, so these helpers do not suit an instant transfer.
    std::vector<ParsedStatementLine> Lines(std::initializer_list<const char*> texts, const char* instrument = "Check")
    {
        std::vector<ParsedStatementLine> lines;
        wxString current = instrument;
        for (const char* text : texts)
            lines.push_back(ProcessLine(text, current, nullptr));
        return lines;
    }
    // Reads the candidates anew on each call, so marks written between two calls are taken into
    // account. The year is taken to begin in January.
    std::vector<wxString> Matched(const std::vector<ParsedStatementLine>& lines, const wxString& label = "2024")
    {
        const std::vector<MatchCandidate> candidates = ReadMatchCandidates(&db, "Bank");
        std::vector<wxString> ordinals;
        // MatchStatement answers with one index into the candidates for each line, in the order of
        // the lines. A negative index means no match and becomes an empty ordinal; it must not be
        // used as a position.
        for (long index : MatchStatement(lines, candidates, label, 1))
            ordinals.push_back(index < 0 ? wxString() : candidates[static_cast<size_t>(index)].ordinal);
        return ordinals;
    }
    wxSQLite3Database db;
    wxSQLite3Database global;
};

// The distance between a line and a row is counted in real days, across the end of a month and a
// leap day. A near date is not enough: the account, the sense and the exact amount have to agree
// too.
TEST_F(MatchTest, DateWindowAmountAndSense)
{
    const wxString leap = Add("2024-02-29", "D", 4500);
    const wxString march = Add("2024-03-02", "D", 4500);
    Add("2024-03-01", "C", 4500);
    Add("2024-03-01", "D", 4500, "", "Other");
    const wxString late = Add("2024-03-10", "D", 4500);
    // The line of 1 March is one day from both 29 February and 2 March, and the later row is
    // taken. The two rows dated exactly 1 March are passed over, one for its sense and the other
    // for its account.
    EXPECT_EQ(Matched(Lines({"01.03 01.03 CHEQUE 1 45,00"})), std::vector<wxString>{march});
    EXPECT_EQ(Matched(Lines({"28.02 28.02 CHEQUE 1 45,00"})), std::vector<wxString>{leap});
    // The row of 10 March is near enough, but it holds 45,00 and the line says 46,00, so the line
    // stays without a match.
    EXPECT_EQ(Matched(Lines({"12.03 12.03 CHEQUE 1 46,00"})), std::vector<wxString>{""});
    // A row may also be dated before its line, here by one day.
    EXPECT_EQ(Matched(Lines({"11.03 11.03 CHEQUE 1 45,00"})), std::vector<wxString>{late});
}

// A row can be given to one line only. Among rows that fit equally well, those not yet validated
// go first, and equal ones follow in the order they were added.
TEST_F(MatchTest, IdenticalLinesTakeTwoRowsOpenBeforeValidated)
{
    // The validated row is added first on purpose: were the order of entry the sole rule, it would
    // be taken before the two open ones.
    const wxString validated = Add("2024-03-05", "D", 1000, "R-02");
    const wxString first = Add("2024-03-05", "D", 1000);
    const wxString second = Add("2024-03-05", "D", 1000);
    const auto lines = Lines({"05.03 05.03 CHEQUE 1 10,00", "05.03 05.03 CHEQUE 1 10,00", "05.03 05.03 CHEQUE 1 10,00",
                              "05.03 05.03 CHEQUE 1 10,00"});
    // Four equal lines meet three rows. The third line falls back on the validated row, and the
    // fourth finds nothing left.
    EXPECT_EQ(Matched(lines), (std::vector<wxString>{first, second, validated, ""}));
    // Run again once ticked: the same rows.
    db.ExecuteUpdate("UPDATE Mouvements SET Rapprochement='r' WHERE Ordinal IN (" + first + "," + second + ")");
    // A tick "r" still counts as open, so the ticked rows keep their place before the one marked
    // R-02 and a second run over the statement changes nothing.
    EXPECT_EQ(Matched(Lines({"05.03 05.03 CHEQUE 1 10,00", "05.03 05.03 CHEQUE 1 10,00"})),
              (std::vector<wxString>{first, second}));
}

// The lines carry no year. With a start in September, 05.10 is read as 2024 and 05.03 as 2025,
// which is how each finds its row although the amounts are equal.
TEST_F(MatchTest, TwoYearLabel)
{
    const wxString autumn = Add("2024-10-05", "D", 1000);
    const wxString spring = Add("2025-03-05", "D", 1000);
    const auto lines = Lines({"05.10 05.10 CHEQUE 1 10,00", "05.03 05.03 CHEQUE 1 10,00"});
    const std::vector<MatchCandidate> candidates = ReadMatchCandidates(&db, "Bank");
    // Called directly because the helper Matched takes January as the first month.
    const std::vector<long> found = MatchStatement(lines, candidates, "2024-2025", 9);
    ASSERT_EQ(found.size(), 2u);
    EXPECT_EQ(candidates[static_cast<size_t>(found[0])].ordinal, autumn);
    EXPECT_EQ(candidates[static_cast<size_t>(found[1])].ordinal, spring);
}

TEST(ResultsFile, RecordsAreQuotedAndAppended)
{
    // A field is quoted when it holds the separator, a quote or a line break, and quotes inside it
    // are doubled. An empty field stays bare, so two separators stand side by side.
    EXPECT_EQ(ResultsRecord({"05.02", "A;B", "say \"hi\"", "x\ny", "", "r"}),
              "05.02;\"A;B\";\"say \"\"hi\"\"\";\"x\ny\";;r");
    testsupport::TempDir temp;
    const wxString path = temp.File("ExcelDir/Rapprochement-2025.csv");
    ASSERT_EQ(AppendResultLines(path, "a\n"), ResultsWrite::Written);
    // Earlier lines in ISO 8859-1 with CR LF ends, no final line end.
    {
        wxFFile file(path, "wb");
        const std::string old = "caf\xE9\r\nold";
        file.Write(old.data(), old.size());
    }
    ASSERT_EQ(AppendResultLines(path, "b;c\n"), ResultsWrite::Written);
    std::string bytes;
    {
        wxFFile file(path, "rb");
        bytes.resize(static_cast<size_t>(file.Length()));
        file.Read(&bytes[0], bytes.size());
    }
    // The old text is carried over into UTF-8, so the single byte E9 becomes C3 A9. Its CR LF is
    // kept, and a line end is added after "old", without which the first new record would run on
    // from it.
    EXPECT_EQ(bytes, "caf\xC3\xA9\r\nold\nb;c\n");
}

// A results file whose bytes are no text (UTF-16 cut to an odd length, a
// lone surrogate) would be rewritten from nothing: it is left byte for byte,
// and the refusal is told apart from a failed write.
TEST(ResultsFile, AFileThatDoesNotDecodeIsLeftAsItIs)
{
    testsupport::TempDir temp;
    const wxString path = temp.File("Rapprochement-2025.csv");
    // The lengths are given because the texts contain zero bytes. The first has 11 bytes: the
    // mark, four whole units and half of a fifth.
    const std::string cases[] = {
        std::string("\xFF\xFE" "a\0;\0b\0\n\0c", 11),      // UTF-16LE, odd length
        std::string("\xFE\xFF\0a\xD8\x01\0b\0\n", 10),     // UTF-16BE, lone high surrogate
        std::string("\xFF\xFE\x01\xDC\x41\0\n\0", 8),      // UTF-16LE, lone low surrogate
    };
    for (const std::string& bytes : cases)
    {
        {
            wxFFile file(path, "wb");
            file.Write(bytes.data(), bytes.size());
        }
        // NotText is distinct from Failed so that the caller can tell a file it must not rewrite
        // from a disk that did not take the write.
        EXPECT_EQ(AppendResultLines(path, "new;block\n"), ResultsWrite::NotText);
        std::string now;
        ASSERT_TRUE(ReadFileBytes(path, &now));
        EXPECT_EQ(now, bytes);
    }
    // A mark alone is an empty text, and UTF-16 that decodes is added to.
    {
        // The mark alone must not be confused with an undecodable file: it holds no characters, so
        // there is nothing to lose by writing.
        wxFFile file(path, "wb");
        file.Write("\xFF\xFE", 2);
    }
    EXPECT_EQ(AppendResultLines(path, "a\n"), ResultsWrite::Written);
    {
        wxFFile file(path, "wb");
        file.Write(std::string("\xFF\xFE" "o\0\n\0", 6).data(), 6);
    }
    EXPECT_EQ(AppendResultLines(path, "a\n"), ResultsWrite::Written);
    std::string now;
    ASSERT_TRUE(ReadFileBytes(path, &now));
    // The UTF-16 file is rewritten as UTF-8 without a mark, old lines first. Adding UTF-8 bytes
    // behind the old ones would have mixed two encodings in one file.
    EXPECT_EQ(now, "o\na\n");
}

// Earlier results of the year are never lost: a full disk at any point of
// the write, or a stop (a crash or a power cut) at any sync, leaves the file
// as it was or with the new block whole after it.
TEST(ResultsFile, EarlierResultsSurviveAFullDiskAndEveryStop)
{
    testsupport::TempDir temp;
    const wxString path = temp.File("ExcelDir/Rapprochement-2025.csv");
    wxString earlier;
    // A thousand records make about 31,000 bytes, so that a budget of 4096 bytes and one of half
    // the size both end in the middle of the earlier lines.
    for (int row = 1; row <= 1000; ++row)
        earlier += ResultsRecord({"05.02", wxString::Format("LABEL %d", row), "Check", "12,00", "", "r"}) + "\n";
    const wxString block = ResultsRecord({"statement.txt 2025-03"}) + "\n" +
                           ResultsRecord({"20.03", "NEW", "Check", "99,00", "", "r"}) + "\n";
    // Brings the file back to the earlier lines alone. The removal comes first because
    // AppendResultLines would otherwise add them to what the last attempt left.
    const auto prepare = [&] {
        if (wxFileName::FileExists(path))
            wxRemoveFile(path);
        ASSERT_EQ(AppendResultLines(path, earlier), ResultsWrite::Written);
    };
    const auto read = [&] {
        std::string bytes;
        EXPECT_TRUE(ReadFileBytes(path, &bytes));
        return wxString::FromUTF8(bytes.data(), bytes.size());
    };
    prepare();
    const long long size = static_cast<long long>(read().utf8_string().size());
    ASSERT_GT(size, 20000);
    // The budgets stop the write at its start, early, halfway, and at the point where the old
    // lines fit but the added block does not. A budget that also covered the block would let the
    // write succeed.
    for (const long long budget : {0LL, 4096LL, size / 2, size})
    {
        SCOPED_TRACE(budget);
        prepare();
        EXPECT_TRUE(testsupport::RunWithDiskBudget(budget, [&] {
            // The outcome is reported through the exit code. _exit ends the process at once,
            // without destructors or exit handlers, so nothing of the test's own state is tidied
            // up on that path.
            if (AppendResultLines(path, block) != ResultsWrite::Failed)
                _exit(1);
        }));
        EXPECT_EQ(read(), earlier);
    }
    // The write is repeated with a stop at one sync after another, starting from a fresh file, and
    // the check looks at what is left. A mixture of old and new, or a part of the block, is not
    // accepted at any of them.
    const int syncs = testsupport::AtEverySync(prepare, [&] { AppendResultLines(path, block); }, [&](int n) {
        const wxString now = read();
        EXPECT_TRUE(now == earlier || now == earlier + block) << now.length();
        // For n equal to 0 the old content is no longer enough: the block must be there, or a
        // write that did nothing would pass.
        if (n == 0)
        {
            EXPECT_EQ(now, earlier + block);
        }
    });
    EXPECT_EQ(syncs, 2) << "the new file, then its folder";
}

// A statement of a million transaction lines is read line by line into
// compact rows: the reading's peak stays within three times the file's size.
TEST(StatementFiles, AMillionLinesAreReadWithinThreeTimesTheFilesSize)
{
    testsupport::TempDir temp;
    const wxString path = temp.File("statement.txt");
    {
        std::string text = "RELEVE DE COMPTE\nPRELEVEMENTS/AMORTISSEMENTS DE PRETS\n";
        char line[128];
        // Days run from 1 to 28, so they exist in every month. The last line has i = 999999, which
        // gives 999 for the number before EDF and 399,99 for the amount; the check below relies on
        // these values.
        for (int i = 0; i < 1000000; ++i)
        {
            const int length = snprintf(line, sizeof line, "%02d.%02d %02d.%02d PRELEVEMENT SEPA %d EDF CLIENT %d,%02d\n",
                                        i % 28 + 1, i % 12 + 1, i % 28 + 1, i % 12 + 1, i % 9000, i % 700, i % 100);
            text.append(line, static_cast<size_t>(length));
        }
        // The text is released together with the file at the end of this block. Otherwise the
        // whole statement would still be in memory while the reading is measured.
        wxFFile file(path, "wb");
        file.Write(text.data(), text.size());
    }
    testsupport::ExpectReadWithin(path, 3, [&] {
        wxString instrument;
        StatementRun run;
        // The count and the last row are checked along with the memory, so a reading that stays
        // small by dropping lines or text does not pass.
        if (LoadStatementRun(path, instrument, ReadProgress(), &run) != FileRead::Done ||
            run.lines.size() != 1000000 || run.lines.back().cents != 39999 ||
            run.lines.back().row.label != "999 EDF CLIENT")
            _exit(2);
    });
}

} // namespace
