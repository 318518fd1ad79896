// The securities transaction form under the X server: its rules as a user
// meets them, and what OK records.

#include "fixture.h"
#include "securitiesentry.h"

#include "securities/mouvementct.h"
#include "securities/pamp.h"

#include <wx/button.h>
#include <wx/calctrl.h>
#include <wx/listbox.h>
#include <wx/stattext.h>
#include <wx/testing.h>
#include <wx/textctrl.h>
#include <wx/treectrl.h>

using namespace securitiestest;
using testsupport::AnswerMessage;
using testsupport::ClickButton;
using testsupport::ExpectMessage;
using testsupport::ExpectNothingCutOff;
using testsupport::RunEventLoopUntil;
using testsupport::TypeInto;

namespace
{

wxArrayString Lines(std::initializer_list<const char*> texts)
{
    wxArrayString lines;
    for (const char* text : texts)
        lines.Add(wxString::FromUTF8(text));
    return lines;
}

// Selects the entry and then sends the event a click would send, because SetSelection alone sends
// none. The event carries the index and text, for handlers that read them from it and not from the
// list.
void Choose(wxListBox* list, const wxString& entry)
{
    const int index = list->FindString(entry, true);
    // Leaves this helper only: the calling test goes on after the failure is recorded.
    ASSERT_NE(index, wxNOT_FOUND) << entry.utf8_string();
    list->SetSelection(index);
    wxCommandEvent click(wxEVT_LISTBOX, list->GetId());
    click.SetEventObject(list);
    click.SetInt(index);
    click.SetString(entry);
    list->GetEventHandler()->ProcessEvent(click);
}

// SetDate moves the calendar silently, so the event is sent by hand. The type can be changed to
// imitate a turned page, with the day standing for the date the calendar then shows.
void ClickDay(wxCalendarCtrlBase* calendar, const wxDateTime& day, wxEventType type = wxEVT_CALENDAR_SEL_CHANGED)
{
    calendar->SetDate(day);
    wxCalendarEvent event(calendar, day, type);
    calendar->GetEventHandler()->ProcessEvent(event);
}

// Searches the direct children of the root only, so a nested category would not be found.
// SelectItem needs no hand-made event, since the tree announces the new selection itself.
void ChooseCategory(wxTreeCtrl* tree, const wxString& name)
{
    wxTreeItemIdValue cookie;
    for (wxTreeItemId item = tree->GetFirstChild(tree->GetRootItem(), cookie); item.IsOk();
         item = tree->GetNextChild(tree->GetRootItem(), cookie))
        if (tree->GetItemText(item) == name)
        {
            tree->SelectItem(item);
            return;
        }
    ADD_FAILURE() << "no category " << name.utf8_string();
}

// Prepares in d the data of a new operation, which a test adjusts and copies into its form. The
// lists and bases are passed as pointers to members of the fixture, so each copy shares them, and
// they must outlive the form.
class FormTest : public RecordingTest
{
protected:
    void SetUp() override
    {
        RecordingTest::SetUp();
        shares = Lines({"ACME", "L'AIR"});
        operations = Lines({"Buy", "Dividends", "No-cost shares addition", "No-cost shares withdrawal", "Sell"});
        categories = Lines({"Investments", "Taxes"});
        accounts = Lines({"Broker's", "Other's"});
        const int thisYear = wxDateTime::Today().GetYear();
        d.Database = &year;
        d.GlobalDatabase = &global;
        d.Compte = "Broker's";
        d.LinkedAccount = "Bank's";
        d.ShareList = &shares;
        d.InstrumentDisplayList = &operations;
        // The English and the local terms are the same list, so no translation comes between the
        // labels chosen and the operations stored.
        d.DbTermsEnglish = &operations;
        d.DbTermsLocal = &operations;
        d.CategoryList = &categories;
        d.StockAccountList = &accounts;
        d.CurrentYear = wxString::Format("%d", thisYear);
        // A calendar year as fiscal year, from January to December of today's year, so that the
        // March dates from Day fall inside it.
        d.ExerciseStartYear = d.ExerciseEndYear = thisYear;
        d.MonthStartOfExercise = 1;
        d.MonthEndOfExercise = 12;
        // Amounts are typed and shown with a decimal comma, as in "100,00", while the bases hold
        // them in hundredths, as 10000.
        d.SeparatorComma = true;
        d.ScreenWidth = 1280;
        d.Font = *wxNORMAL_FONT;
        d.NewTransaction = true;
    }
    // A day of March in today's year, worked out at run time so that the tests don't expire with
    // the calendar.
    wxDateTime Day(int day) const { return wxDateTime(static_cast<wxDateTime::wxDateTime_t>(day), wxDateTime::Mar, wxDateTime::Today().GetYear()); }
    // The form fills its lists after it has opened. Operations in their list box are taken as the
    // sign that it can be used.
    static bool SetUpDone(MouvementCT& form) { return form.listBoxMTInstrument->GetCount() > 0; }

    wxArrayString shares, operations, categories, accounts;
    MouvementCTDTX d;
};

TEST_F(FormTest, ABuyTypedThroughTheFormIsRecorded)
{
    d.RowTop = 100;
    d.RowHeight = 20;
    MouvementCT form(nullptr, ID_MOUVEMENTCT, "Stocks account operation");
    form.dtx = d;
    // ShowModal blocks, so the user's part is queued first and runs inside its loop. The form is
    // captured by reference and lives until the call returns.
    form.CallAfter([&] {
        ASSERT_TRUE(RunEventLoopUntil([&] { return SetUpDone(form); }));
        // The row top of 100 plus 60 and 10 gives 170.
        EXPECT_EQ(form.GetPosition().y, 100 + 60 + 10) << "placed below the clicked row";
        EXPECT_FALSE(form.buttonMTOk->IsEnabled());
        EXPECT_FALSE(form.buttonCTAccountToAccount->IsEnabled());
        // The date field is red as long as no date is chosen.
        EXPECT_EQ(form.textCtrlMTDate->GetBackgroundColour(), wxColour(255, 0, 0));
        ExpectNothingCutOff(&form);

        ClickDay(form.calendarCtrlMT, Day(2));
        Choose(form.listBoxMTTitres, "L'AIR");
        Choose(form.listBoxMTInstrument, "Buy");
        ChooseCategory(form.treeCtrlCategoriesMT, "Investments");
        TypeInto(form.textCtrlMTNombre, "-10"); // the operation gives the sign
        EXPECT_FALSE(form.buttonMTOk->IsEnabled());
        EXPECT_EQ(form.staticTextMTMissing->GetLabel(), "Type the total cost of shares") << "OK says what it waits for";
        // This is the last field OK needs: the fees are still empty at this point, and OK must
        // become enabled all the same.
        TypeInto(form.textCtrlMTSharesCost, "100,00");
        EXPECT_TRUE(form.buttonMTOk->IsEnabled()) << "empty fees are no fees";
        EXPECT_EQ(form.staticTextMTMissing->GetLabel(), "");
        TypeInto(form.textCtrlFrais, "2,50");
        TypeInto(form.textCtrlMTNote, "l'ordre");
        EXPECT_TRUE(form.buttonMTOk->IsEnabled());
        ExpectNothingCutOff(&form);
        // The message appears while the click is handled, so the click itself is wrapped. The
        // amount is the cost plus the fees: 100,00 + 2,50 = 102,50.
        wxTEST_DIALOG(ClickButton(&form, wxID_OK),
                      ExpectMessage("A cash transaction with amount of 102,50 and note '10 L'AIR' was recorded in "
                                    "account 'Bank's'"));
    });
    EXPECT_EQ(form.ShowModal(), wxID_OK);
    // The typed -10 is stored as 10 because the operation is a purchase. The amounts are in
    // hundredths: 10000 and 250.
    EXPECT_EQ(Rows(year, "SELECT Compte, Operation, Titre, Nombre, CoutTitres, Frais, Categorie, Note FROM "
                         "MouvementsTitres"),
              (std::vector<std::string>{"Broker's|Buy|L'AIR|10|10000|250|Investments|l'ordre"}));
    // The fees count in the average price: (100.00 + 2.50) / 10 = 10.25.
    EXPECT_EQ(Position("L'AIR"), "10|10|10.25");
    EXPECT_EQ(form.dtx.Nombre, "10");
    // The price leaves the fees out: 100.00 / 10 = 10.0000.
    EXPECT_EQ(form.dtx.Cours, "10.0000");
    EXPECT_FALSE(form.dtx.Ordinal.empty());

    // The same again is a duplicate: nothing written, the form ends with Cancel.
    MouvementCT again(nullptr, ID_MOUVEMENTCT, "Stocks account operation");
    // The first form worked on its own copy, so d still describes a new operation with no ordinal.
    again.dtx = d;
    again.CallAfter([&] {
        ASSERT_TRUE(RunEventLoopUntil([&] { return SetUpDone(again); }));
        ClickDay(again.calendarCtrlMT, Day(2));
        Choose(again.listBoxMTTitres, "L'AIR");
        EXPECT_TRUE(again.buttonCTAccountToAccount->IsEnabled()) << "the account holds the share";
        Choose(again.listBoxMTInstrument, "Buy");
        ChooseCategory(again.treeCtrlCategoriesMT, "Investments");
        TypeInto(again.textCtrlMTNombre, "10");
        TypeInto(again.textCtrlMTSharesCost, "100,00");
        TypeInto(again.textCtrlFrais, "2,50");
        TypeInto(again.textCtrlMTNote, "l'ordre");
        // The message is answered here without a check of its text. The refusal shows in the
        // Cancel result and in the row count staying at 1.
        wxTEST_DIALOG(ClickButton(&again, wxID_OK), AnswerMessage());
    });
    EXPECT_EQ(again.ShowModal(), wxID_CANCEL);
    EXPECT_EQ(Count(year, "SELECT COUNT(*) FROM MouvementsTitres"), 1);
}

TEST_F(FormTest, SwitchingTheOperationRestoresItsFieldsBothWays)
{
    MouvementCT form(nullptr, ID_MOUVEMENTCT, "Stocks account operation");
    form.dtx = d;
    form.CallAfter([&] {
        ASSERT_TRUE(RunEventLoopUntil([&] { return SetUpDone(form); }));
        ClickDay(form.calendarCtrlMT, Day(3));
        Choose(form.listBoxMTTitres, "ACME");
        Choose(form.listBoxMTInstrument, "Buy");
        ChooseCategory(form.treeCtrlCategoriesMT, "Investments");
        TypeInto(form.textCtrlMTNombre, "5");
        TypeInto(form.textCtrlMTSharesCost, "50,00");
        TypeInto(form.textCtrlFrais, "1,00");

        // A dividend has a single amount and no cost or fees. The number field takes that amount
        // under another label, so the 5 shares typed before must not stay in it, and the category
        // is filled in by the operation.
        Choose(form.listBoxMTInstrument, "Dividends");
        EXPECT_EQ(form.staticTextMTNombre->GetLabel(), "Total amount");
        EXPECT_FALSE(form.textCtrlMTSharesCost->IsShown());
        EXPECT_FALSE(form.textCtrlFrais->IsShown());
        EXPECT_EQ(form.textCtrlMTNombre->GetValue(), "") << "a quantity is no dividend";
        EXPECT_EQ(form.textCtrlMTCategorie->GetValue(), "Revenues:Dividends");
        TypeInto(form.textCtrlMTNombre, "12,50");
        // The dividend goes to a field of its own, in hundredths: 12,50 becomes 1250.
        EXPECT_EQ(form.dtx.DividendAmount, "1250");
        EXPECT_TRUE(form.buttonMTOk->IsEnabled());
        ExpectNothingCutOff(&form);

        // An addition at no cost still asks for a value, in the field that held the cost of
        // shares, but it has no fees.
        Choose(form.listBoxMTInstrument, "No-cost shares addition");
        EXPECT_EQ(form.staticTextMTSharesCost->GetLabel(), "Value");
        EXPECT_TRUE(form.textCtrlMTSharesCost->IsShown());
        EXPECT_FALSE(form.textCtrlFrais->IsShown());
        EXPECT_EQ(form.textCtrlMTNombre->GetValue(), "");
        ExpectNothingCutOff(&form);

        // Coming back from the other operations, both labels and both hidden fields must return.
        Choose(form.listBoxMTInstrument, "Sell");
        EXPECT_EQ(form.staticTextMTNombre->GetLabel(), "Number of shares");
        EXPECT_EQ(form.staticTextMTSharesCost->GetLabel(), "Total cost of shares");
        EXPECT_TRUE(form.textCtrlMTSharesCost->IsShown());
        EXPECT_TRUE(form.textCtrlFrais->IsShown());
        EXPECT_EQ(form.textCtrlMTCategorie->GetValue(), "") << "the free operation's category is not a sale's";
        ChooseCategory(form.treeCtrlCategoriesMT, "Investments");
        TypeInto(form.textCtrlMTNombre, "5");
        // Emptied first, so that the field holds only the new figure.
        form.textCtrlMTSharesCost->SetValue("");
        TypeInto(form.textCtrlMTSharesCost, "10,00");
        // Fees of 11,00 on a sale of 10,00 would leave a negative cash amount.
        TypeInto(form.textCtrlFrais, "11,00");
        EXPECT_FALSE(form.buttonMTOk->IsEnabled()) << "a sale's fees above its amount";
        form.textCtrlFrais->SetValue("");
        TypeInto(form.textCtrlFrais, "1,00");
        EXPECT_TRUE(form.buttonMTOk->IsEnabled());
        TypeInto(form.textCtrlMTSharesCost, "-");
        EXPECT_FALSE(form.textCtrlMTSharesCost->GetValue().Contains("-")) << "no negative cost";
        ExpectNothingCutOff(&form);

        // The letter is refused with a message and the quantity stays 5. The minus sign in the
        // cost above is dropped without one.
        wxTEST_DIALOG(TypeInto(form.textCtrlMTNombre, "a"), ExpectMessage("Must be a number"));
        EXPECT_EQ(form.dtx.Nombre, "5");
        // SetValue sends a text event as typing does, so the form checks the field again.
        form.textCtrlMTNombre->SetValue("0");
        EXPECT_FALSE(form.buttonMTOk->IsEnabled()) << "no sale of 0 shares";
        ClickButton(&form, wxID_CANCEL);
    });
    EXPECT_EQ(form.ShowModal(), wxID_CANCEL);
    EXPECT_EQ(Count(year, "SELECT COUNT(*) FROM MouvementsTitres"), 0);
}

// The open file's fiscal year decides, whatever today's year: last year's
// file opened from the Years menu, and a year from September to August.
TEST_F(FormTest, EveryDateOfTheOpenFiscalYearIsTaken)
{
    // The fiscal year and today's year are set apart on purpose, so a form that checked dates
    // against today's year alone would refuse both cases.
    const int thisYear = wxDateTime::Today().GetYear();
    struct Case
    {
        const char* what;
        long startYear, startMonth, endYear, endMonth;
        int today; // the calendar year
        wxDateTime date;
    };
    // In the second case the year runs from September of last year to August of this one, so 4
    // October of last year is inside it although its calendar year differs from today's.
    const Case cases[] = {
        {"last year's file", thisYear, 1, thisYear, 12, thisYear + 1, Day(4)},
        {"a September to August year", thisYear - 1, 9, thisYear, 8, thisYear,
         wxDateTime(4, wxDateTime::Oct, thisYear - 1)},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        MouvementCT form(nullptr, ID_MOUVEMENTCT, "Stocks account operation");
        d.ExerciseStartYear = c.startYear;
        d.MonthStartOfExercise = static_cast<int>(c.startMonth);
        d.ExerciseEndYear = c.endYear;
        d.MonthEndOfExercise = static_cast<int>(c.endMonth);
        d.CurrentYear = wxString::Format("%d", c.today);
        form.dtx = d;
        form.CallAfter([&] {
            ASSERT_TRUE(RunEventLoopUntil([&] { return SetUpDone(form); }));
            // Optional lets the click pass when no dialog appears, which is the result wanted
            // here. A dialog that does appear fails the test.
            wxTEST_DIALOG(ClickDay(form.calendarCtrlMT, c.date), testsupport::ExpectNoDialog().Optional());
            // Taken means stored in ISO form in the form's data, not merely shown.
            EXPECT_EQ(form.dtx.DateOperation, c.date.FormatISODate());
            ClickButton(&form, wxID_CANCEL);
        });
        form.ShowModal();
    }
}

// Given no fiscal year, the form falls back on today's year.
TEST_F(FormTest, DatesOfThePastYearAndMonthPagesAreRefused)
{
    MouvementCT form(nullptr, ID_MOUVEMENTCT, "Stocks account operation");
    // Today's year is set one ahead, which makes the March dates belong to the past year.
    d.CurrentYear = wxString::Format("%d", wxDateTime::Today().GetYear() + 1);
    // Zero in both years means that no fiscal year was given.
    d.ExerciseStartYear = d.ExerciseEndYear = 0;
    form.dtx = d;
    form.CallAfter([&] {
        ASSERT_TRUE(RunEventLoopUntil([&] { return SetUpDone(form); }));
        wxTEST_DIALOG(ClickDay(form.calendarCtrlMT, Day(4)),
                      ExpectMessage("To enter a transaction for a previous year, open the base for that year "
                                    "(menu Years)"));
        // A refused day leaves no date behind.
        EXPECT_EQ(form.dtx.DateOperation, "");
        // Changed in the open form's own copy: the year is compared at each click, so the same day
        // is accepted next.
        form.dtx.CurrentYear = wxString::Format("%d", wxDateTime::Today().GetYear());
        ClickDay(form.calendarCtrlMT, Day(4));
        EXPECT_EQ(form.dtx.DateOperation, Day(4).FormatISODate());
        // The calendar announces a day in another month, then its page: the
        // day stays chosen.
        ClickDay(form.calendarCtrlMT, Day(4), wxEVT_CALENDAR_PAGE_CHANGED);
        EXPECT_EQ(form.dtx.DateOperation, Day(4).FormatISODate());
        EXPECT_FALSE(form.textCtrlMTDate->GetValue().empty());
        // A page turned away from the chosen day withdraws it until one is chosen.
        ClickDay(form.calendarCtrlMT, Day(5), wxEVT_CALENDAR_PAGE_CHANGED);
        EXPECT_EQ(form.dtx.DateOperation, "");
        EXPECT_EQ(form.textCtrlMTDate->GetValue(), "");
        ClickDay(form.calendarCtrlMT, Day(6));
        EXPECT_EQ(form.dtx.DateOperation, Day(6).FormatISODate());
        ClickButton(&form, wxID_CANCEL);
    });
    form.ShowModal();
}

// Records a sale directly, loads it into the form as an existing operation and changes it there.
// The securities row, its cash row and the share's position must then all follow.
TEST_F(FormTest, ALoadedSaleIsChangedWithItsCashRow)
{
    SecuritiesEntry sale;
    sale.account = "Broker's";
    sale.linkedAccount = "Bank's";
    sale.date = Day(2).FormatISODate();
    sale.operation = "Sell";
    sale.share = "L'AIR";
    sale.quantity = 10;
    sale.cost = 10000;
    sale.fees = 250;
    sale.category = "Investments";
    // Writes to both bases and gives back the ordinal under which the form will find the row
    // again.
    const StoredSecuritiesRow stored = RecordSecuritiesEntry(&year, &global, sale);

    // Together with the ordinal, this makes OK change the recorded row instead of adding another.
    d.NewTransaction = false;
    d.Ordinal = stored.ordinal;
    d.DateOperation = sale.date;
    d.Titre = "L'AIR";
    // The form receives a sold quantity with its minus sign, although the entry above was given as
    // a plain 10.
    d.Nombre = "-10";
    d.Operation = "Sell";
    d.CoutTitres = "100,00";
    d.Frais = "2,50";
    d.Categorie = "Investments";
    MouvementCT form(nullptr, ID_MOUVEMENTCT, "Stocks account operation");
    form.dtx = d;
    form.CallAfter([&] {
        ASSERT_TRUE(RunEventLoopUntil([&] { return SetUpDone(form); }));
        EXPECT_EQ(form.textCtrlMTNombre->GetValue(), "-10");
        EXPECT_TRUE(form.buttonMTOk->IsEnabled());
        EXPECT_FALSE(form.listBoxMTTitres->IsEnabled()) << "the share of a recorded operation stays";
        ExpectNothingCutOff(&form);
        form.textCtrlMTNombre->SetValue("-8");
        form.textCtrlFrais->SetValue("");
        TypeInto(form.textCtrlFrais, "4,00");
        wxTEST_DIALOG(ClickButton(&form, wxID_OK), ExpectMessage("The cash transaction was also modified"));
    });
    EXPECT_EQ(form.ShowModal(), wxID_OK);
    // One row only, changed in place. The cost was left alone and stays 10000, while the fees go
    // from 250 to 400.
    EXPECT_EQ(Rows(year, "SELECT Nombre, CoutTitres, Frais FROM MouvementsTitres"),
              (std::vector<std::string>{"-8|10000|400"}));
    // A sale credits its cost less its fees: 10000 - 400 = 9600. The note gives the quantity
    // without its sign.
    EXPECT_EQ(Rows(year, "SELECT DebitCredit, Montant, Note FROM Mouvements"),
              (std::vector<std::string>{"C|9600|8 L'AIR"}));
    // The change replaces the old quantity and does not add to it: the position goes from -10 to
    // -8, not to -18.
    EXPECT_EQ(Position("L'AIR"), "-8|0|0.0") << "nothing held: nothing to average";
    EXPECT_EQ(form.dtx.Nombre, "-8");
}

// Shares bought in an earlier year are held in this one: the move to another
// securities account is offered for them as for this year's.
TEST_F(FormTest, SharesBoughtInAnEarlierYearCanGoToAnotherAccount)
{
    // A second year file beside the current one. The purchase also goes through the shared global
    // base, where the share's position is kept across years.
    wxSQLite3Database earlier;
    testsupport::OpenNewYearBase(earlier, temp.File("Tallora2025.db"));
    SecuritiesEntry purchase;
    purchase.account = "Broker's";
    purchase.linkedAccount = "Bank's";
    purchase.date = "2025-06-02";
    purchase.operation = "Buy";
    purchase.share = "ACME";
    purchase.quantity = 10;
    purchase.cost = 10000;
    purchase.category = "Investments";
    RecordSecuritiesEntry(&earlier, &global, purchase);
    // Closed before the form opens, so the test keeps no hold on the earlier file.
    earlier.Close();
    // Shows that the button enabled below can't owe its state to a row of the current year's file.
    EXPECT_EQ(testsupport::Count(year, "SELECT COUNT(*) FROM MouvementsTitres"), 0) << "none bought this year";

    MouvementCT form(nullptr, ID_MOUVEMENTCT, "Stocks account operation");
    form.dtx = d;
    form.CallAfter([&] {
        ASSERT_TRUE(RunEventLoopUntil([&] { return SetUpDone(form); }));
        // A share never bought comes first, so the button is seen disabled and then enabled in the
        // same form.
        Choose(form.listBoxMTTitres, "L'AIR");
        EXPECT_FALSE(form.buttonCTAccountToAccount->IsEnabled()) << "none held";
        Choose(form.listBoxMTTitres, "ACME");
        EXPECT_TRUE(form.buttonCTAccountToAccount->IsEnabled()) << "10 held from last year";
        form.EndModal(wxID_CANCEL);
    });
    form.ShowModal();
}

TEST_F(FormTest, ALoadedPurchaseWithoutFeesCanBeRecordedAsLoaded)
{
    // The list shows no fees for a purchase that had none: the form loads an
    // empty fees field, which counts 0.
    const StoredSecuritiesRow stored = RecordSecuritiesEntry(
        &year, &global, testsupport::SecuritiesOperation("Broker's", "Bank's", Day(2).FormatISODate(), "Buy",
                                                         "L'AIR", 10, 11000, 0, "Investments"));
    d.NewTransaction = false;
    // The ordinal of the row just recorded, so that OK changes that purchase.
    d.Ordinal = stored.ordinal;
    d.DateOperation = Day(2).FormatISODate();
    d.Titre = "L'AIR";
    d.Nombre = "10";
    d.Operation = "Buy";
    d.CoutTitres = "110,00";
    // Empty, not "0,00": OK has to accept the row as it was loaded.
    d.Frais = "";
    d.Categorie = "Investments";
    MouvementCT form(nullptr, ID_MOUVEMENTCT, "Stocks account operation");
    form.dtx = d;
    form.CallAfter([&] {
        ASSERT_TRUE(RunEventLoopUntil([&] { return SetUpDone(form); }));
        EXPECT_EQ(form.textCtrlFrais->GetValue(), "");
        EXPECT_TRUE(form.buttonMTOk->IsEnabled());
        // Unlike the fees, the cost can't be left out, so emptying it disables OK and names the
        // field.
        form.textCtrlMTSharesCost->SetValue("");
        EXPECT_FALSE(form.buttonMTOk->IsEnabled());
        EXPECT_EQ(form.staticTextMTMissing->GetLabel(), "Type the total cost of shares");
        ExpectNothingCutOff(&form);
        TypeInto(form.textCtrlMTSharesCost, "120,00");
        wxTEST_DIALOG(ClickButton(&form, wxID_OK), ExpectMessage("The cash transaction was also modified"));
    });
    EXPECT_EQ(form.ShowModal(), wxID_OK);
    // The empty fees are written as 0, and the new cost replaces 11000.
    EXPECT_EQ(Rows(year, "SELECT Nombre, CoutTitres, Frais FROM MouvementsTitres"),
              (std::vector<std::string>{"10|12000|0"}));
    // A purchase debits its cost plus its fees, here 12000 + 0, in the same cash row as before.
    EXPECT_EQ(Rows(year, "SELECT DebitCredit, Montant FROM Mouvements"), (std::vector<std::string>{"D|12000"}));
    // The average follows the new cost: 120.00 / 10 = 12.0, where it would have been 11.0 before.
    EXPECT_EQ(Position("L'AIR"), "10|10|12.0");
}

// The form names one missing item at a time, in a fixed order: date, share, operation, category,
// number, cost. Each step supplies the item just named and expects the next.
TEST_F(FormTest, OkSaysWhichFieldItWaitsFor)
{
    MouvementCT form(nullptr, ID_MOUVEMENTCT, "Stocks account operation");
    form.dtx = d;
    form.CallAfter([&] {
        ASSERT_TRUE(RunEventLoopUntil([&] { return SetUpDone(form); }));
        // Checks the disabled button and the text together, as the text is there to explain the
        // button.
        const auto waitsFor = [&](const char* text) {
            EXPECT_FALSE(form.buttonMTOk->IsEnabled()) << text;
            EXPECT_EQ(form.staticTextMTMissing->GetLabel(), text);
        };
        waitsFor("Choose a date");
        ClickDay(form.calendarCtrlMT, Day(2));
        waitsFor("Choose a share");
        Choose(form.listBoxMTTitres, "ACME");
        waitsFor("Choose an operation");
        // A sale, because the limit on fees tested further down concerns sales.
        Choose(form.listBoxMTInstrument, "Sell");
        waitsFor("Choose a category");
        ChooseCategory(form.treeCtrlCategoriesMT, "Investments");
        waitsFor("Type the number of shares");
        TypeInto(form.textCtrlMTNombre, "4");
        waitsFor("Type the total cost of shares");
        TypeInto(form.textCtrlMTSharesCost, "10,00");
        TypeInto(form.textCtrlFrais, "11,00");
        // All the fields are filled by now, so what remains is a rule between two of them: 11,00
        // of fees against 10,00 of cost.
        waitsFor("The fees of a sale cannot exceed its amount");
        ExpectNothingCutOff(&form);
        // The switch brings its own category, drops the cost and fees and empties the number, so
        // the amount alone is missing.
        Choose(form.listBoxMTInstrument, "Dividends");
        waitsFor("Type the total amount");
        ClickButton(&form, wxID_CANCEL);
    });
    EXPECT_EQ(form.ShowModal(), wxID_CANCEL);
}

TEST_F(FormTest, AShareDeletedFromTheListMeanwhileIsRefusedAndNothingWritten)
{
    // The form's list still offers a share the shares list has deleted.
    shares.Add("GONE");
    // The whole share table is kept for comparison, so a change to another share would be noticed
    // too.
    const std::vector<std::string> before = Rows(global, "SELECT * FROM Titres ORDER BY Nom");
    // The last ordinal given out. It must not move, since a refused operation should not use one
    // up.
    const long ordinals = Count(global, "SELECT Ordinal FROM Ordinals");
    MouvementCT form(nullptr, ID_MOUVEMENTCT, "Stocks account operation");
    form.dtx = d;
    form.CallAfter([&] {
        ASSERT_TRUE(RunEventLoopUntil([&] { return SetUpDone(form); }));
        ClickDay(form.calendarCtrlMT, Day(2));
        Choose(form.listBoxMTTitres, "GONE");
        Choose(form.listBoxMTInstrument, "Buy");
        ChooseCategory(form.treeCtrlCategoriesMT, "Investments");
        TypeInto(form.textCtrlMTNombre, "10");
        TypeInto(form.textCtrlMTSharesCost, "100,00");
        // OK is enabled because the form's own list still has the share. The refusal comes only
        // when the recording is tried.
        wxTEST_DIALOG(ClickButton(&form, wxID_OK),
                      ExpectMessage("The share 'GONE' is no longer in the shares list: nothing was recorded."));
        EXPECT_TRUE(form.IsShown()) << "the form stays open for another share";
        ClickButton(&form, wxID_CANCEL);
    });
    EXPECT_EQ(form.ShowModal(), wxID_CANCEL);
    // Neither half of the operation may remain: no securities row and no cash row.
    EXPECT_EQ(Count(year, "SELECT COUNT(*) FROM MouvementsTitres"), 0);
    EXPECT_EQ(Count(year, "SELECT COUNT(*) FROM Mouvements"), 0);
    EXPECT_EQ(Rows(global, "SELECT * FROM Titres ORDER BY Nom"), before);
    EXPECT_EQ(Count(global, "SELECT Ordinal FROM Ordinals"), ordinals);
    // The recording refuses it too, whoever calls it.
    EXPECT_THROW(RecordSecuritiesEntry(&year, &global,
                                       testsupport::SecuritiesOperation("Broker's", "Bank's", Day(2).FormatISODate(),
                                                                        "Buy", "GONE", 10, 10000, 0, "Investments")),
                 wxSQLite3Exception);
    // Counted again after the exception, to show that the direct call left nothing half written
    // either.
    EXPECT_EQ(Count(year, "SELECT COUNT(*) FROM MouvementsTitres"), 0);
    EXPECT_EQ(Rows(global, "SELECT * FROM Titres ORDER BY Nom"), before);
}

} // namespace
