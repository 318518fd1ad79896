// VAT rates, the class of each category and the VAT report over real files,
// and their dialogs under X.

#include "fixture.h"

#include "categories/classestva.h"
#include "categories/reportvat.h"
#include "categories/vat.h"
#include "categories/vatofcategories.h"

#include <wx/filename.h>
#include <wx/textctrl.h>
#include <wx/utils.h>

#include <clocale>
#include <cstdlib>

using namespace cattest;
using testsupport::ClickButton;
using testsupport::ExpectMessage;
using testsupport::ExpectNothingCutOff;

namespace
{

// LC_NUMERIC set to a locale for the life of the object (French made with
// localedef into a temporary folder when the system lacks it).
class NumericLocale
{
public:
    // Tries the system's locale first and builds French only when that fails. The string members
    // exist before this body runs, so the temporary folder is ready to receive the compiled
    // locale.
    explicit NumericLocale(const char* name)
    {
        // A null locale only asks for the current setting. The answer is copied into a std::string
        // because the next setlocale call may overwrite the buffer it points to.
        old = std::setlocale(LC_NUMERIC, nullptr);
        ok = std::setlocale(LC_NUMERIC, name) != nullptr;
        if (!ok && std::string(name) == "fr_FR.UTF-8")
        {
            wxArrayString output, errors;
            const wxString target = folder.Path() + "fr_FR.UTF-8";
            // A non-zero exit is accepted as long as the locale folder exists, so a build that
            // ends with a complaint but leaves its output still counts.
            if (wxExecute("localedef -i fr_FR -f UTF-8 " + target, output, errors, wxEXEC_SYNC) == 0 ||
                wxDirExists(target))
            {
                // The C library looks in LOCPATH when setlocale runs, so the variable has to be
                // set before the second attempt.
                setenv("LOCPATH", folder.Path().utf8_str(), 1);
                ok = std::setlocale(LC_NUMERIC, name) != nullptr;
            }
        }
    }
    // Runs before the members are destroyed, so the process has left the temporary locale by the
    // time its folder object goes.
    ~NumericLocale()
    {
        std::setlocale(LC_NUMERIC, old.c_str());
        unsetenv("LOCPATH");
    }
    // Stays false when neither attempt worked. The constructor reports nothing itself, so a test
    // must check this before relying on the locale.
    bool ok = false;

private:
    std::string old;
    testsupport::TempDir folder;
};

// Adds a second database to the year fixture: the rates of the VAT classes are read from and
// written to `global`, while categories and movements are in `year`.
class Vat : public YearTest
{
protected:
    // The base class comes first, because the new database is placed in the Folder() it provides.
    void SetUp() override
    {
        YearTest::SetUp();
        testsupport::OpenNewGlobalBase(global, Folder() + "Tallora.db");
    }
    // Reverse order of SetUp: the database is closed while the folder that holds its file still
    // belongs to a live fixture.
    void TearDown() override
    {
        global.Close();
        YearTest::TearDown();
    }
    wxSQLite3Database global;
};

} // namespace

// A rate must mean the same whatever LC_NUMERIC says. The C locale has a decimal point and the
// French one a comma, so a parser that leaned on the C library alone would misread one of the two
// spellings in each pass.
TEST_F(Vat, RatesTypedWithEitherSeparatorUnderEitherLocale)
{
    for (const char* locale : {"C.UTF-8", "fr_FR.UTF-8"})
    {
        SCOPED_TRACE(locale);
        NumericLocale numeric(locale);
        // Fails the test but goes on with the next locale, so one absent locale does not hide the
        // result of the other.
        if (!numeric.ok)
        {
            ADD_FAILURE() << "locale not available";
            continue;
        }
        struct Case
        {
            const char* text;
            bool ok;
            double rate;
        };
        // Surrounding blanks, a minus sign and an exponent are accepted, so "1e1" gives 10. Empty
        // text, a second separator, "inf" and an apostrophe are refused, even though strtod would
        // take "inf" as a number.
        const Case cases[] = {{"5.5", true, 5.5}, {"5,5", true, 5.5},  {" 20 ", true, 20},  {"-5", true, -5},
                              {"1e1", true, 10},  {"", false, 0},      {"5,5,5", false, 0}, {"x", false, 0},
                              {"inf", false, 0},  {"5'5", false, 0}};
        for (const Case& c : cases)
        {
            // Starts at -1, a value no accepted case expects, so a parse that returns true without
            // storing its result is caught. After a refusal only the return value is checked.
            double rate = -1;
            EXPECT_EQ(vat::ParseRate(c.text, &rate), c.ok) << c.text;
            if (c.ok)
            {
                EXPECT_DOUBLE_EQ(rate, c.rate) << c.text;
            }
        }

        // Typed into the dialog, stored as numbers, read back as 5.5.
        wxArrayString texts = wxSplit("20.0,10.0,5.5,2.1,0.0", ',');
        ClassesTVA dialog(nullptr);
        ClassesTVADTX data;
        data.RateTexts = &texts;
        data.GlobalDatabase = &global;
        data.Font = *wxNORMAL_FONT;
        dialog.dtx = data;
        // Queued before ShowModal and run by its event loop. The captured references stay valid
        // because ShowModal does not return until the dialog has ended.
        dialog.CallAfter([&] {
            dialog.rateFields[0]->SetValue("19,6");
            dialog.rateFields[2]->SetValue("5,5");
            dialog.rateFields[3]->SetValue("2.1");
            // SetValue sends a text event, so the check and its message box happen inside this
            // call and the expectation has to wrap it.
            wxTEST_DIALOG(dialog.rateFields[4]->SetValue("none"), ExpectMessage("Digits and decimal separator only"));
            EXPECT_FALSE(dialog.buttonOk->IsEnabled());
            wxTEST_DIALOG(dialog.rateFields[1]->SetValue(""), ExpectMessage("Digits and decimal separator only"));
            // Mending one field is not enough: OK depends on the whole set of fields, not on the
            // one edited last.
            dialog.rateFields[1]->SetValue("10");
            EXPECT_FALSE(dialog.buttonOk->IsEnabled()) << "the No Vat field still holds no number";
            dialog.rateFields[4]->SetValue("0");
            EXPECT_TRUE(dialog.buttonOk->IsEnabled());
            ExpectNothingCutOff(&dialog);
            ClickButton(&dialog, wxID_OK);
        });
        EXPECT_EQ(dialog.ShowModal(), wxID_OK);
        // typeof shows that numbers reached the table, not text. Typed "19,6" is stored as the
        // real 19.6, and the untouched 10.0 comes back as a real too.
        EXPECT_EQ(Rows(global, "SELECT Classe, typeof(Taux), Taux FROM ClassesTVA ORDER BY Classe"),
                  (Lines{"0|real|19.6", "1|real|10.0", "2|real|5.5", "3|real|2.1", "4|real|0.0"}));
        EXPECT_EQ(vat::ReadRates(&global), (std::vector<double>{19.6, 10, 5.5, 2.1, 0}));
        // The caller's list is rewritten through the pointer in dtx, with a point and one decimal
        // whichever separator was typed: "19,6" becomes "19.6" and "0" becomes "0.0".
        EXPECT_EQ(texts, wxSplit("19.6,10.0,5.5,2.1,0.0", ','));
    }
}

// Readers have to cope with a table that has not been upgraded yet, so ReadRates is checked first
// on the mixed rows and must give the same numbers as after the upgrade.
TEST_F(Vat, RatesStoredAsTextAreReadAndUpgradedOnce)
{
    Exec(global, "DELETE FROM ClassesTVA;"
                 "INSERT INTO ClassesTVA VALUES (0,'19,6');INSERT INTO ClassesTVA VALUES (1,'10');"
                 "INSERT INTO ClassesTVA VALUES (2,'5,5');INSERT INTO ClassesTVA VALUES (3,'2.1');"
                 "INSERT INTO ClassesTVA VALUES (4,0)");
    EXPECT_EQ(vat::ReadRates(&global), (std::vector<double>{19.6, 10, 5.5, 2.1, 0}));
    // The result counts converted rows: 2 of the 5, matching the comma texts '19,6' and '5,5'. The
    // later call returns 0, so running the upgrade again is harmless.
    EXPECT_EQ(vat::UpgradeStoredRates(&global), 2);
    EXPECT_EQ(Rows(global, "SELECT typeof(Taux), Taux FROM ClassesTVA ORDER BY Classe"),
              (Lines{"real|19.6", "real|10.0", "real|5.5", "real|2.1", "real|0.0"}));
    EXPECT_EQ(vat::UpgradeStoredRates(&global), 0);
}

// The trigger aborts the insert of class 4, the last class, so the write breaks off late. Finding
// the table as it was proves that the rates are replaced as a whole or not at all.
TEST_F(Vat, FailedWriteOfTheRatesKeepsThem)
{
    const Lines before = Rows(global, "SELECT * FROM ClassesTVA ORDER BY Classe");
    global.ExecuteUpdate(
        "CREATE TRIGGER trap BEFORE INSERT ON ClassesTVA WHEN NEW.Classe=4 BEGIN SELECT RAISE(ABORT,'x'); END");
    wxArrayString texts = wxSplit("20.0,10.0,5.5,2.1,0.0", ',');
    ClassesTVA dialog(nullptr);
    dialog.dtx.RateTexts = &texts;
    dialog.dtx.GlobalDatabase = &global;
    dialog.dtx.Font = *wxNORMAL_FONT;
    dialog.CallAfter([&] {
        dialog.rateFields[0]->SetValue("21");
        wxTEST_DIALOG(ClickButton(&dialog, wxID_OK), ExpectMessage("Update failed"));
    });
    // The failure has its own return code, so the opener can tell it from OK and from Cancel.
    EXPECT_EQ(dialog.ShowModal(), VatWriteFailed);
    EXPECT_EQ(Rows(global, "SELECT * FROM ClassesTVA ORDER BY Classe"), before);
    // "21" was typed for this class, yet the caller's list keeps its old text: the list may change
    // only once the write has succeeded.
    EXPECT_EQ(texts[0], "20.0");
}

TEST_F(Vat, ClassOfAMainCategoryGoesToItsSubCategoriesOnly)
{
    // "Carpool" begins with "Car" but is another main category, so passing a class down has to
    // match "Car:" and not just the leading letters. The apostrophe in "Kid's" tests the quoting
    // in the SQL.
    Add({"Car", "Car:Fuel", "Car:Insurance", "Carpool", "Carpool:Van", "Kid's"});
    Exec(year, "UPDATE Categories SET ClasseTVA=7 WHERE Categorie='Kid''s'");
    wxArrayString rates = wxSplit("20.0,10.0,5.5,2.1,0.0", ',');
    // A copy, so that "Ghost", which is listed but was never added to the year, does not alter the
    // fixture's own list.
    wxArrayString paths = list;
    paths.Add("Ghost");
    VatOfCategories dialog(nullptr);
    dialog.dtx.Database = &year;
    dialog.dtx.CategoryList = &paths;
    dialog.dtx.RateTexts = &rates;
    dialog.dtx.Font = *wxNORMAL_FONT;
    auto rowOf = [&](const wxString& path) { return paths.Index(path); };
    // SetCellValue sends no change event, so the one a user's edit would cause is built and sent
    // by hand. Without it the dialog would not react to the new text.
    auto type = [&](const wxString& path, const wxString& text) {
        dialog.grid->SetCellValue(rowOf(path), 1, text);
        wxGridEvent changed(ID_GRID_VAT_OF_CATEGORIES, wxEVT_GRID_CELL_CHANGED, dialog.grid, rowOf(path), 1);
        dialog.grid->GetEventHandler()->ProcessEvent(changed);
    };
    dialog.CallAfter([&] {
        EXPECT_EQ(dialog.legendFields[2]->GetValue(), "5.5");
        // A category with no stored class leaves its class cell blank but still shows the rate of
        // class 0, 20.0.
        EXPECT_EQ(dialog.grid->GetCellValue(rowOf("Ghost"), 1), "");
        EXPECT_EQ(dialog.grid->GetCellValue(rowOf("Ghost"), 2), "20.0");
        EXPECT_EQ(dialog.grid->GetCellValue(rowOf("Kid's"), 2), "20.0") << "a stored class 7 counts as 0";
        // The sub-category is set before its main one on purpose: the 2 given to "Car" must
        // replace the 3. "7" is outside classes 0 to 4 and "x" is no number, so both end as 0.
        type("Car:Fuel", "3");
        type("Car", "2");
        type("Carpool:Van", "7");
        type("Carpool", "x");
        type("Kid's", "4");
        EXPECT_EQ(dialog.grid->GetCellValue(rowOf("Car:Fuel"), 1), "2");
        EXPECT_EQ(dialog.grid->GetCellValue(rowOf("Car:Insurance"), 2), "5.5");
        EXPECT_EQ(dialog.grid->GetCellValue(rowOf("Carpool:Van"), 1), "0");
        EXPECT_EQ(dialog.grid->GetCellValue(rowOf("Carpool"), 1), "0");
        ExpectNothingCutOff(&dialog);
        ClickButton(&dialog, wxID_OK);
    });
    EXPECT_EQ(dialog.ShowModal(), wxID_OK);
    // The pattern 'Car%' takes in the Carpool rows as well, which shows that they kept class 0
    // while "Car" spread its 2. The same-named subs Car:Car and Carpool:Carpool follow their main
    // category.
    EXPECT_EQ(Query("SELECT Categorie, typeof(ClasseTVA), ClasseTVA FROM Categories WHERE Categorie LIKE 'Car%' "
                    "OR Categorie LIKE 'Kid%' ORDER BY 1"),
              (Lines{"Car|integer|2", "Car:Car|integer|2", "Car:Fuel|integer|2", "Car:Insurance|integer|2",
                     "Carpool|integer|0", "Carpool:Carpool|integer|0", "Carpool:Van|integer|0", "Kid's|integer|4"}));
}

// Amounts are whole cents that include the tax, so the VAT in an amount is amount x rate / (100 +
// rate), cut to whole cents for each movement: 12000 at 20 % holds 12000 x 20 / 120 = 2000.
TEST_F(Vat, ReportFigures)
{
    Add({"Food", "Books", "Car", "Car:Fuel"});
    Exec(year, "UPDATE Categories SET ClasseTVA=2 WHERE Categorie='Books';"
               "UPDATE Categories SET ClasseTVA=9 WHERE Categorie='Car:Fuel'");
    long ordinal = 1;
    AddMovement(year, ordinal++, "Food", "D", 12000);
    for (int i = 0; i < 3; ++i)
        AddMovement(year, ordinal++, "Car:Car", "D", 1000);
    AddMovement(year, ordinal++, "Books", "D", 1000);
    // A credit, which must not appear in any expenditure figure.
    AddMovement(year, ordinal++, "Food", "C", 5000);
    // A composite of 3000: its bank line and two elements.
    AddMovement(year, ordinal++, "Grouped debits", "D", 3000, "Global");
    // The elements count, each under its own class, and the "Global" line does not. Counting both
    // would take the 3000 in twice.
    AddMovement(year, ordinal++, "Books", "D", 1000, "Detail");
    AddMovement(year, ordinal++, "Food", "D", 2000, "Detail");
    // A movement without a category falls into class 0. Its single cent adds to the expenditure,
    // but its tax is cut to 0.
    AddMovement(year, ordinal++, "", "D", 1);
    AddMovement(year, ordinal++, "Car:Fuel", "D", 600);
    // Recorded in the table of pending movements, so its 500 must stay out of the report.
    AddMovement(year, ordinal++, "Food", "D", 500, "", "MouvementsEnAttente");

    const std::vector<double> rates = {20, 10, 5.5, 2.1, 0};
    const vat::Report report = vat::ComputeReport(&year, rates);
    // Class 0: 12000 + 3 x 1000 + 2000 + 1 + 600 (class 9 counts as 0).
    EXPECT_EQ(report.expenditure[0], 17601);
    // Cutting is done per movement and not on the sum: each 1000 gives 166, so three give 498,
    // where 3000 taken at once would give 500. The total is 2931, shown below as "29,31".
    EXPECT_EQ(report.vat[0], 2000 + 3 * 166 + 333 + 0 + 100);
    EXPECT_EQ(report.expenditure[2], 2000);
    // 1000 at 5.5 % holds 52.13, cut to 52, once for the plain debit and once for the element of
    // the composite.
    EXPECT_EQ(report.vat[2], 2 * 52);
    // The entry after the five classes holds the totals: 17601 + 2000.
    EXPECT_EQ(report.expenditure[5], 19601);
    EXPECT_EQ(report.vat[5], report.vat[0] + report.vat[2]);

    // The dialog shows them; a class without debits shows its rate only.
    wxVector<double> shown(rates.begin(), rates.end());
    ReportVAT dialog(nullptr);
    dialog.dtx.Database = &year;
    dialog.dtx.Rates = &shown;
    dialog.dtx.Font = *wxNORMAL_FONT;
    dialog.dtx.OddRowColour = *wxLIGHT_GREY;
    dialog.CallAfter([&] {
        EXPECT_EQ(dialog.grid->GetCellValue(0, 1), "176,01");
        EXPECT_EQ(dialog.grid->GetCellValue(0, 2), "29,31");
        EXPECT_EQ(dialog.grid->GetCellValue(2, 2), "1,04");
        EXPECT_EQ(dialog.grid->GetCellValue(1, 1), "");
        EXPECT_EQ(dialog.grid->GetCellValue(5, 0), "Totals");
        ExpectNothingCutOff(&dialog);
        ClickButton(&dialog, ID_BUTTON_REPORT_VAT_QUIT);
    });
    EXPECT_EQ(dialog.ShowModal(), wxID_OK);
}

TEST_F(Vat, ReportOfAYearWithoutDebitsIsEmpty)
{
    const vat::Report report = vat::ComputeReport(&year, {20, 10, 5.5, 2.1, 0});
    // The inclusive bound takes in the totals entry that follows the last class.
    for (int i = 0; i <= vat::ClassCount; ++i)
        EXPECT_EQ(report.expenditure[i] + report.vat[i], 0) << i;
}
