// A user's year driven from the keyboard alone, in English and in French:
// real keys through the X server into the real main window and its forms,
// the year file read after each step against what was typed.

#include "../entry/fixture.h"
#include "elementdialog.h"
#include "frenchcatalogue.h"
#include "keyboard.h"

#include "categories/category_edits.h"
#include "database/sqltext.h"
#include "database/startupsteps.h"
#include "database/yearschema.h"
#include "database/yearupgrade.h"
#include "composite/compositeamount.h"
#include "entry/mouvementcc.h"
#include "listactions/moveordeletemovement.h"
#include "view/transactionlist.h"

#include <wx/bmpbuttn.h>
#include <wx/button.h>
#include <wx/display.h>
#include <wx/listbox.h>
#include <wx/radiobut.h>
#include <wx/textctrl.h>
#include <wx/treectrl.h>

#include <memory>

using namespace entrytest;
using namespace testsupport;

namespace
{

class Journey : public FormTest, public ::testing::WithParamInterface<const char*>
{
protected:
    void SetUp() override
    {
        if (wxString(GetParam()) == "fr")
            french = std::make_unique<FrenchCatalogue>();
        FormTest::SetUp();
        if (french)
        {
            // The year file as the program makes it under a French interface:
            // its stored terms in French.
            frame->db->Close();
            wxRemoveFile(yearFile);
            wxSQLite3Database made;
            made.Open(yearFile);
            CreateYearBaseTables(made, CatalogueTranslation);
            YearUpgradeSettings settings;
            settings.yearFile = yearFile;
            settings.principalCurrency = "EUR";
            wxString log;
            ASSERT_TRUE(UpgradeYearBase(made, settings, log)) << log.utf8_string();
            made.Close();
            frame->db->Open(yearFile);
        }
        wxSQLite3Database& db = *frame->db;
        RecordAccount(db, "Main", "Checking", "15", "5");
        RecordAccount(db, "Savings", "Savings");
        wxArrayString none;
        categories::AddCategory(&db, wxString(), "Food", none);
        categories::AddCategory(&db, wxString(), "Books", none);
        wxArrayString food;
        food.Add("Food");
        categories::AddCategory(&db, "Food", "Groceries", food);
        // A known third party, with an instrument remembered.
        entry::NewTransaction t = CheckDebit("01-01", "Card shop", "1000", "Books");
        t.rememberDefaults = true;
        ASSERT_EQ(entry::RecordNewTransaction(frame->db, frame->globalDb, t).outcome,
                  entry::CreationOutcome::Recorded);
        Show("Main");
        if (french)
        {
            // The stored terms in the interface's language, as the start-up reads them.
            LoadStoredTerms(*frame->db, "fr", frame->dbTermsEnglish, frame->dbTermsTranslated);
            frame->LoadInstruments(frame->compteType);
        }
    }
    void TearDown() override
    {
        FormTest::TearDown();
        french.reset();
    }

    // Presses the "New transaction" button from the keyboard; the form is
    // then worked by the step.
    void NewTransaction(std::function<void(MouvementCC*)> step)
    {
        DialogScript script;
        script.On(ID_MOUVEMENTCC, [&](wxDialog* dialog) {
            auto* form = static_cast<MouvementCC*>(dialog);
            const wxSize screen(1366, 768);
            EXPECT_LE(form->GetSize().x, screen.x) << "the form fits a 1366x768 screen";
            EXPECT_LE(form->GetSize().y, screen.y);
            step(form);
        });
        AimKeys(frame->bitmapButtonNouveauMouvement);
        PressKey(WXK_SPACE);
        EXPECT_EQ(script.seen(ID_MOUVEMENTCC), 1);
    }

    // The day shown chosen, then the third party typed.
    static void DayAndThirdParty(MouvementCC* form, const wxString& tier)
    {
        AimKeys(form->calendarCtrl);
        PressKey(WXK_SPACE);
        EXPECT_FALSE(form->textCtrlMVDate->GetValue().empty());
        AimKeys(form->textCtrlMVTiers);
        TypeKeys(tier);
    }

    // The first letters of the instrument's name typed in the list.
    static void Instrument(MouvementCC* form, const wxString& stored, size_t letters)
    {
        AimKeys(form->listBoxMVInstrument);
        TypeKeys(wxGetTranslation(stored).Left(letters));
        EXPECT_EQ(form->textCtrlMVInstrument->GetValue(), wxGetTranslation(stored));
    }

    // A main category reached by its first letters, a sub-category below it.
    static void Category(MouvementCC* form, const wxString& main, int down)
    {
        AimKeys(form->treeCtrlCategoriesMv);
        TypeKeys(main);
        for (int i = 0; i < down; ++i)
        {
            PressKey(WXK_RIGHT);
            PressKey(WXK_DOWN);
        }
    }

    static void Amount(MouvementCC* form, const wxString& amount)
    {
        AimKeys(form->textCtrlMVMontant);
        PressKey('A', wxMOD_CONTROL);
        TypeKeys(amount);
    }

    std::vector<std::string> Stored(const wxString& where)
    {
        return Rows(*frame->db, "SELECT Tier, Instrument, DebitCredit, Montant, Categorie FROM Mouvements WHERE " +
                                    where + " ORDER BY Ordinal");
    }

    std::unique_ptr<FrenchCatalogue> french;
};

TEST_P(Journey, AYearFromTheKeyboard)
{
    // A payment to a new third party: "Check" typed in the instruments
    // never chooses "Card credit".
    NewTransaction([&](MouvementCC* form) {
        DayAndThirdParty(form, "Bookshop");
        Instrument(form, "Check", 2);
        Category(form, wxGetTranslation("Books"), 0);
        EXPECT_EQ(form->textCtrlMVCategorie->GetValue(), wxGetTranslation("Books"));
        Amount(form, "12,50");
        EXPECT_EQ(form->textCtrlMVTiers->GetValue(), "Bookshop");
        ExpectNothingCutOff(form);
        PressKey(WXK_RETURN);
    });
    EXPECT_EQ(Stored("Tier = 'Bookshop'"), (std::vector<std::string>{"Bookshop|Check|D|1250|Books"}));
}

INSTANTIATE_TEST_SUITE_P(Languages, Journey, ::testing::Values("en", "fr"));

} // namespace
