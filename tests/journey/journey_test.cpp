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
#include "view/columnsets.h"
#include "view/transactionlist.h"

#include <wx/bmpbuttn.h>
#include <wx/button.h>
#include <wx/display.h>
#include <wx/listbox.h>
#include <wx/radiobut.h>
#include <wx/textctrl.h>
#include <wx/treectrl.h>
#include <wx/uiaction.h>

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
        entry::NewTransaction t = CheckDebit("01-01", "Corner Shop", "1000", "Books");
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
        Press(WXK_SPACE);
        EXPECT_EQ(script.seen(ID_MOUVEMENTCC), 1);
    }

    // The day shown chosen, then the third party typed.
    static void DayAndThirdParty(MouvementCC* form, const wxString& tier)
    {
        AimKeys(form->calendarCtrl);
        Press(WXK_SPACE);
        EXPECT_FALSE(form->textCtrlMVDate->GetValue().empty());
        AimKeys(form->textCtrlMVTiers);
        Type(tier);
    }

    // The first letters of the instrument's name typed in the list.
    static void Instrument(MouvementCC* form, const wxString& stored, size_t letters)
    {
        AimKeys(form->listBoxMVInstrument);
        Type(wxGetTranslation(stored).Left(letters));
        EXPECT_EQ(form->textCtrlMVInstrument->GetValue(), wxGetTranslation(stored));
    }

    // A main category reached by its first letters, a sub-category below it.
    static void Category(MouvementCC* form, const wxString& main, int down)
    {
        AimKeys(form->treeCtrlCategoriesMv);
        Type(main);
        for (int i = 0; i < down; ++i)
        {
            Press(WXK_RIGHT);
            Press(WXK_DOWN);
        }
    }

    static void Amount(MouvementCC* form, const wxString& amount)
    {
        AimKeys(form->textCtrlMVMontant);
        Press('A', wxMOD_CONTROL);
        Type(amount);
    }

    // The list's row of a stored transaction, selected with the arrows.
    void SelectRow(const wxString& ordinal)
    {
        TransactionList* list = frame->listCtrlMouvements;
        long row = -1;
        for (long r = 0; r < list->RowCount(); ++r)
            if (list->Cell(r, colOrdinal) == ordinal)
                row = r;
        ASSERT_GE(row, 0) << "row " << ordinal.utf8_string() << " not listed";
        AimKeys(list);
        Press(WXK_HOME);
        for (long r = 0; r < row; ++r)
            Press(WXK_DOWN);
        RunEventLoopUntil([&] { return list->GetItemState(row, wxLIST_STATE_SELECTED) != 0; });
        ASSERT_NE(list->GetItemState(row, wxLIST_STATE_SELECTED), 0) << "row " << row;
    }

    // The selected row's menu opened with the Menu key, its item chosen
    // with the arrows and Enter once the menu is open and holds the keys
    // (the menu runs its own loop until an item is chosen).
    void RowMenu(int downs)
    {
        bool sent = false;
        wxTimer later;
        later.Bind(wxEVT_TIMER, [&sent, downs](wxTimerEvent&) {
            sent = true;
            wxUIActionSimulator sim;
            // A menu opened from the keyboard highlights no item yet.
            for (int i = 0; i <= downs; ++i)
                sim.Char(WXK_DOWN);
            sim.Char(WXK_RETURN);
        });
        later.StartOnce(1500);
        Press(WXK_MENU);
        RunEventLoopUntil([&] { return sent; });
        SettleKeys();
    }

    wxString OrdinalOf(const wxString& tier)
    {
        return Scalar(*frame->db, "SELECT Ordinal FROM Mouvements WHERE Tier = '" + tier + "'");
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
        Press(WXK_RETURN);
    });
    EXPECT_EQ(Stored("Tier = 'Bookshop'"), (std::vector<std::string>{"Bookshop|Check|D|1250|Books"}));

    // A transfer to the savings account, the account chosen with the arrows.
    DialogScript chooser;
    chooser.On(10134, [](wxDialog* dialog) {
        AimKeys(dialog->FindWindow(wxID_OK)->GetParent());
        for (wxWindow* child : dialog->GetChildren())
            if (auto* list = dynamic_cast<wxListBox*>(child))
            {
                AimKeys(list);
                Press(WXK_DOWN);
                EXPECT_EQ(list->GetStringSelection(), "Savings");
            }
        Press(WXK_RETURN);
    });
    NewTransaction([&](MouvementCC* form) {
        AimKeys(form->calendarCtrl);
        Press(WXK_SPACE);
        AimKeys(form->buttonAccountToAccount);
        Press(WXK_SPACE);
        EXPECT_EQ(form->textCtrlMVTiers->GetValue(), "Savings");
        Amount(form, "100");
        Press(WXK_RETURN);
    });
    // The category of a transfer is written in the interface's language.
    const std::string transfer = wxGetTranslation("Account to account transfer").utf8_string();
    EXPECT_EQ(Stored("Montant = 10000"), (std::vector<std::string>{"Savings|Transfer sent|D|10000|" + transfer,
                                                                   "Main|Transfer received|C|10000|" + transfer}));

    // A card purchase of the known third party: its name proposed after two
    // letters and taken by Tab, its remembered instrument changed.
    NewTransaction([&](MouvementCC* form) {
        DayAndThirdParty(form, "Co");
        EXPECT_EQ(form->TierText(), "Corner Shop");
        Press(WXK_TAB);
        Instrument(form, "Card debit", 6);
        Category(form, wxGetTranslation("Food"), 1);
        EXPECT_EQ(form->textCtrlMVCategorie->GetValue(), wxGetTranslation("Food") + ":" + wxGetTranslation("Groceries"));
        Amount(form, "30,20");
        Press(WXK_RETURN);
    });
    EXPECT_EQ(Stored("Montant = 3020"), (std::vector<std::string>{"Corner Shop|Card debit|D|3020|Food:Groceries"}));

    // A change from the list's menu: the amount of the payment.
    const wxString payment = OrdinalOf("Bookshop");
    SelectRow(payment);
    {
        DialogScript change;
        change.On(ID_MOUVEMENTCC, [&](wxDialog* dialog) {
            Amount(static_cast<MouvementCC*>(dialog), "14,00");
            Press(WXK_RETURN);
        });
        RowMenu(0);
        EXPECT_EQ(change.seen(ID_MOUVEMENTCC), 1);
    }
    EXPECT_EQ(Stored("Tier = 'Bookshop'"), (std::vector<std::string>{"Bookshop|Check|D|1400|Books"}));

    // A reconciliation mark from the menu, then validated from the keyboard.
    SelectRow(payment);
    RowMenu(2);
    EXPECT_EQ(Scalar(*frame->db, "SELECT Rapprochement FROM Mouvements WHERE Ordinal = " + payment), "r");
    // The question's "Yes" by Enter, once the box holds the keys.
    wxTimer later;
    later.Bind(wxEVT_TIMER, [](wxTimerEvent&) { wxUIActionSimulator().Char(WXK_RETURN); });
    later.StartOnce(1500);
    AimKeys(frame->buttonValiderSolde);
    Press(WXK_SPACE);
    RunEventLoopUntil([&] { return !later.IsRunning(); });
    SettleKeys();
    EXPECT_TRUE(Scalar(*frame->db, "SELECT Rapprochement FROM Mouvements WHERE Ordinal = " + payment).StartsWith("R"));

    // Delete from the keyboard, through the same dialog, then Ctrl+Z.
    const std::vector<std::string> before = Rows(*frame->db, "SELECT * FROM Mouvements ORDER BY Ordinal");
    SelectRow(payment);
    {
        DialogScript deletion;
        deletion.On(ID_MOVEORDELETEMOVEMENT, [](wxDialog* dialog) {
            AimKeys(dialog->FindWindow(ID_BUTTON_MOV_DELETE));
            Press(WXK_SPACE);
        });
        Press(WXK_DELETE);
        EXPECT_EQ(deletion.seen(ID_MOVEORDELETEMOVEMENT), 1);
    }
    EXPECT_TRUE(Stored("Tier = 'Bookshop'").empty());
    AimKeys(frame->listCtrlMouvements);
    Press('Z', wxMOD_CONTROL);
    EXPECT_EQ(Rows(*frame->db, "SELECT * FROM Mouvements ORDER BY Ordinal"), before);

}

INSTANTIATE_TEST_SUITE_P(Languages, Journey, ::testing::Values("en", "fr"));

} // namespace
