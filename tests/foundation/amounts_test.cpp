// Amounts in cents: the field filter and the conversions between typed
// text, cents and display text.

#include "harness.h"

#include "foundation/amounts.h"

#include <wx/frame.h>
#include <wx/grid.h>
#include <wx/textctrl.h>

#include <climits>

using namespace testsupport;

namespace
{
const bool Comma = true;
const bool Point = false;

struct Filter
{
    const char* in;
    int caret;
    bool comma;
    const char* out;
    int result;
};

void CheckFilter(const Filter* cases, size_t n, bool whole)
{
    for (size_t i = 0; i < n; ++i)
    {
        const Filter& c = cases[i];
        wxString text = wxString::FromUTF8(c.in);
        const int result = ValidateMontant(&text, c.caret, c.comma, whole);
        EXPECT_EQ(text, wxString::FromUTF8(c.out)) << c.in << (c.comma ? " comma" : " point");
        EXPECT_EQ(result, c.result) << c.in << (c.comma ? " comma" : " point");
    }
}
} // namespace

TEST(ValidateMontant, Keystrokes)
{
    const Filter cases[] = {
        {"12a", 3, Comma, "12", 3},
        {"1x2x", 2, Comma, "12", 2},     // every occurrence of the stray character goes
        {"12.", 3, Comma, "12,", 3},     // "." becomes the separator
        {"12,5.", 5, Comma, "12,5", 5},  // a "." when a "," is there already
        {"12,5,", 5, Comma, "12,5", 5},  // a second separator
        {"12,,5", 3, Comma, "12,5", 3},
        {"12,567", 6, Comma, "12,56", 6}, // third decimal refused
        {"1.234", 2, Comma, "1234", 2},  // separator with more than two digits after it
        {"1,234", 2, Comma, "1234", 2},
        {",123", 1, Comma, ",12", 1},
        {"1-2", 2, Comma, "1-2", 2},     // "-" stays in keystroke mode
        {"12", 0, Comma, "12", 0},
        {"", 0, Comma, "", 0},
        {"12.34.", 6, Point, "12.34", 6},
        {"12,", 3, Point, "12,", 3},     // a "," stays under the point preference
        {"12.345", 6, Point, "12.34", 6},
        {"1.234", 2, Point, "1234", 2},
        {"12 ", 3, Point, "12 ", 3},
        {"x", 1, Comma, "", 1},
        // a third digit after either separator is refused as it is typed
        {"1,234", 5, Point, "1,23", 5},
        {"1,23,", 5, Point, "1,23", 5},  // one separator, whatever its kind
        {"1,23.", 5, Point, "1,23", 5},
        {"12.3,", 5, Point, "12.3", 5},
        {"1,23.", 5, Comma, "1,23", 5},
        {"-1,234", 6, Comma, "-1,23", 6},
        {"\u22125", 1, Comma, "-5", 1},  // the typographic minus reads as "-"
    };
    CheckFilter(cases, WXSIZEOF(cases), false);
}

TEST(ValidateMontant, PastedValues)
{
    const Filter cases[] = {
        {"1.234.567,89", 12, Comma, "1234567,89", 10},
        {"-1a2-3", 6, Comma, "-123", 4},
        {"  12 34  ", 9, Comma, "12 34", 5},
        {"12.50", 5, Comma, "12,50", 5},
        {"abc", 3, Comma, "", 0},
        {"", 2, Comma, "", 0},
        {"12", 2, Point, "12.00", 2},
        {"12,50", 5, Point, "12.50", 5},
        {"1,234.56", 8, Point, "1234.56", 8},
        {"12,5", 4, Point, "12,5", -1},
        {"1.234,56", 8, Point, "1.234,56", -1},
        {"12.5", 4, Point, "12.5", -1},
        {"x", 1, Comma, "", 1}, // caret below 2: keystroke mode
        // more than two decimals: refused, never read as cents
        {"12,345", 6, Comma, "12,345", -1},
        {"1,234.5", 7, Comma, "1,234,5", -1},
        {"1,234,567", 9, Comma, "1,234,567", -1},
        {"1,234", 5, Point, "1,234", -1},
        {"\u221212,50", 6, Comma, "-12,50", 6},
    };
    CheckFilter(cases, WXSIZEOF(cases), true);
}

TEST(ValidateMontant, FieldIsWrittenBack)
{
    wxFrame frame(nullptr, wxID_ANY, "f");
    auto* field = new wxTextCtrl(&frame, wxID_ANY);
    int changes = 0;
    field->Bind(wxEVT_TEXT, [&](wxCommandEvent&) { ++changes; });

    field->ChangeValue("1.234,56 EUR");
    field->SetInsertionPointEnd();
    EXPECT_EQ(ValidateMontant(field, Comma, true), 7);
    EXPECT_EQ(field->GetValue(), "1234,56");
    EXPECT_EQ(field->GetInsertionPoint(), 7);
    EXPECT_EQ(changes, 1) << "the removal of stray characters raises the change event once";

    changes = 0;
    field->ChangeValue("12,5");
    field->SetInsertionPointEnd();
    EXPECT_EQ(ValidateMontant(field, Point, true), -1);
    EXPECT_EQ(field->GetValue(), "12,5");
    EXPECT_EQ(changes, 0);

    field->ChangeValue("12a");
    field->SetInsertionPoint(3);
    EXPECT_EQ(ValidateMontant(field, Comma, false), 3);
    EXPECT_EQ(field->GetValue(), "12");

    // A watched field filters a paste whole: the value is refused as it
    // stands, not cut to two decimals as a keystroke would be.
    WatchAmountPaste(field);
    field->ChangeValue("");
    wxClipboardTextEvent paste(wxEVT_TEXT_PASTE, field->GetId());
    paste.SetEventObject(field);
    field->GetEventHandler()->ProcessEvent(paste);
    field->ChangeValue("1,234");
    field->SetInsertionPointEnd();
    EXPECT_EQ(ValidateMontant(field, Point, false), -1);
    EXPECT_EQ(field->GetValue(), "1,234");
    // the next change is a keystroke again
    field->SetInsertionPointEnd();
    EXPECT_EQ(ValidateMontant(field, Point, false), 5);
    EXPECT_EQ(field->GetValue(), "1,23");
}

TEST(Amounts, TypedTextToCents)
{
    const struct
    {
        const char* in;
        const char* out;
    } cases[] = {
        {"", "0"},        {"0", "0"},         {"0,00", "0"},         {"0.00", "0"},
        {"12", "1200"},   {"12,5", "1250"},   {"12.5", "1250"},      {"12,", "1200"},
        {"-3,05", "-305"}, {"1 234,56", "123456"}, {",5", "50"},     {"12,34", "1234"},
        {"30000000000,00", "3000000000000"},
    };
    for (const auto& c : cases)
        for (bool comma : {Comma, Point})
            EXPECT_EQ(MontantToCentimesToString(c.in, comma), wxString(c.out))
                << c.in << (comma ? " comma" : " point");

    // A separator followed by three digits or more is no amount.
    for (const char* text : {"1,234", "1.234", "1,234,567", "12,3456", "1,234.5"})
        for (bool comma : {Comma, Point})
            EXPECT_EQ(MontantToCentimesToString(text, comma), "") << text;
    EXPECT_EQ(EurosToLong("1,234"), 0);
    EXPECT_EQ(MontantToCentimesToString(wxString::FromUTF8("\u221212,50"), Point), "-1250");

    EXPECT_EQ(MontantToCentimesToString(-305L), "-305");
    EXPECT_EQ(MontantToCentimesToString(300000000000L), "300000000000");
    EXPECT_EQ(MontantToCentimesToString("12,50", "0,5", Comma), "1300");
    EXPECT_EQ(MontantToCentimesToString("0,01", "0,03", Comma), "04");
    // Two amounts each near the largest number of cents: their sum is none,
    // never a wrapped negative one.
    EXPECT_EQ(MontantToCentimesToString("92233720368547758", "92233720368547758", Comma), "");
    EXPECT_EQ(MontantToCentimesToString("-92233720368547758,08", "-0,01", Comma), "");
    EXPECT_EQ(MontantToCentimesToString("92233720368547758", "-92233720368547758", Comma), "00");
}

TEST(Amounts, CentsToDisplay)
{
    const struct
    {
        long cents;
        const char* comma;
        const char* point;
    } cases[] = {
        {0, "", ""},
        {5, "0,05", "0.05"},
        {-5, "-0,05", "-0.05"},
        {100, "1,00", "1.00"},
        {-123456, "-1234,56", "-1234.56"},
        {2147483648L, "21474836,48", "21474836.48"},
        {-300000000000L, "-3000000000,00", "-3000000000.00"},
        {LONG_MIN, "-92233720368547758,08", "-92233720368547758.08"},
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(MontantToEurosToString(c.cents, Comma), wxString(c.comma)) << c.cents;
        EXPECT_EQ(MontantToEurosToString(c.cents, Point), wxString(c.point)) << c.cents;
    }
}

TEST(Amounts, StoredCentsTextToDisplay)
{
    const struct
    {
        const char* in;
        const char* out;
    } cases[] = {
        {"", ""},          {"0", "0,00"},      {"5", "0,05"},         {"50", "0,50"},
        {"-5", "-0,05"},   {"12345", "123,45"}, {"12,50", "12,50"},   {"-1234", "-12,34"},
        {"300000000000", "3000000000,00"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(MontantToEurosToString(wxString(c.in), Comma), wxString(c.out)) << c.in;
    EXPECT_EQ(MontantToEurosToString(wxString("12345"), Point), "123.45");
}

// Display text back to cents and cents back to display text give the same
// values, for both separators and amounts beyond 32 bits.
TEST(Amounts, RoundTrips)
{
    for (long cents : {1L, -1L, 99L, 100L, -123456L, 2147483647L, 2147483648L, -2147483649L,
                       999999999999999L})
        for (bool comma : {Comma, Point})
        {
            const wxString shown = MontantToEurosToString(cents, comma);
            EXPECT_EQ(EurosToLong(shown), cents) << shown;
            long back = 0;
            EXPECT_TRUE(MontantToCentimesToString(shown, comma).ToLong(&back)) << shown;
            EXPECT_EQ(back, cents) << shown; // "0,01" gives "001": the same number
            EXPECT_EQ(MontantToEurosToString(MontantToCentimesToString(cents), comma), shown);
        }
}

TEST(Amounts, EurosToLong)
{
    EXPECT_EQ(EurosToLong("12,5"), 1250);
    EXPECT_EQ(EurosToLong("12.5"), 1250);
    EXPECT_EQ(EurosToLong(""), 0);
    EXPECT_EQ(EurosToLong("abc"), 0);
    EXPECT_EQ(EurosToLong("30000000,01"), 3000000001L);

    wxFrame frame(nullptr, wxID_ANY, "f");
    auto* grid = new wxGrid(&frame, wxID_ANY);
    EXPECT_EQ(EurosToLong(grid, 0, 0), 0) << "a grid without table";
    grid->CreateGrid(1, 1);
    grid->SetCellValue(0, 0, "-7,25");
    EXPECT_EQ(EurosToLong(grid, 0, 0), -725);
    auto* field = new wxTextCtrl(&frame, wxID_ANY, "1 000,1");
    EXPECT_EQ(EurosToLong(field), 100010);
}

TEST(Amounts, PricesAreCutNotRounded)
{
    EXPECT_EQ(MontantToEurosToString(12.5, Comma, 2), "12,50");
    EXPECT_EQ(MontantToEurosToString(12.5, Point, 2), "12.50");
    EXPECT_EQ(MontantToEurosToString(3.14159, Comma, 2), "3,14");
    EXPECT_EQ(MontantToEurosToString(-0.999, Comma, 2), "-0,99");
    EXPECT_EQ(MontantToEurosToString(2.0 / 3.0, Point, 4), "0.6666");
}

TEST(Amounts, Vat)
{
    EXPECT_EQ(Ttc2Ht(12000L, 20), "100.00");
    EXPECT_EQ(Ht2Ttc(10000L, 20), "12000");
    EXPECT_EQ(Ht2Ttc(10000L, 19.6), "11960"); // not one cent short
    EXPECT_EQ(Ht2Ttc(-999L, 20), "-1198");
    // Amounts whose tax-inclusive value no number of cents holds.
    EXPECT_EQ(Ht2Ttc(9000000000000000000L, 20), "");
    EXPECT_EQ(Ht2Ttc(-9000000000000000000L, 20), "");
    EXPECT_EQ(Ttc2Ht(wxString("120,00"), 20), "100.00");
    EXPECT_EQ(Ht2Ttc(wxString("100"), 5.5), "105.50");
}
