// The query as the main window opens it (button 10054) over a data folder of
// three years: the criteria controls driven as a user does (a period button
// then an account, Clear, "Select" without a year, the "Grouped" switches,
// group trees, letters, right clicks, plus buttons), nothing escapes, no
// window is left open, the books and the window's connection as they were.

#include "books.h"
#include "messages.h"

#include "accounts/composites.h"
#include "accounts/group_edits.h"
#include "app/accounts.h"
#include "foundation/lettres.h"
#include "query/date.h"
#include "query/interro.h"
#include "view/columnsets.h"
#include "view/transactionlist.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/listbox.h>
#include <wx/radiobut.h>
#include <wx/textctrl.h>
#include <wx/treectrl.h>

using querytest::Books;
using querytest::Choose;
using testsupport::ClickButton;
using testsupport::RunEventLoopUntil;
using testsupport::RunPendingEvents;

namespace
{

// Answers a date picker with a day.
class PickDay : public wxExpectModalBase<Date, PickDay>
{
public:
    explicit PickDay(const wxDateTime& day) : day(day) {}

protected:
    int OnInvoked(Date* picker) const override
    {
        picker->dtxDate.SelectedDate = day;
        return wxID_OK;
    }

private:
    wxDateTime day;
};

// Answers the letter picker with a letter.
class PickLetter : public wxExpectModalBase<Lettres, PickLetter>
{
public:
    explicit PickLetter(int letter) : letter(letter) {}

protected:
    int OnInvoked(Lettres*) const override { return letter; }

private:
    int letter;
};

// Checks what a groups manager is handed, then closes it.
class CloseManager : public wxExpectModalBase<Composites, CloseManager>
{
public:
    CloseManager(const wxString& kind, wxArrayString* members) : kind(kind), members(members) {}

protected:
    int OnInvoked(Composites* manager) const override
    {
        EXPECT_EQ(manager->dtx.GroupKind, kind);
        if (manager->dtx.MemberList)
            *members = *manager->dtx.MemberList;
        return wxID_CANCEL;
    }

private:
    wxString kind;
    wxArrayString* members;
};

void Select(wxListBox* list, const wxString& text)
{
    const int at = list->FindString(text, true);
    ASSERT_NE(at, wxNOT_FOUND) << text;
    querytest::Select(list, at);
}

void Tick(wxCheckBox* box, bool value)
{
    box->SetValue(value);
    wxCommandEvent event(wxEVT_CHECKBOX, box->GetId());
    event.SetEventObject(box);
    event.SetInt(value);
    box->GetEventHandler()->ProcessEvent(event);
}

void RightDown(wxWindow* window)
{
    wxMouseEvent event(wxEVT_RIGHT_DOWN);
    event.SetEventObject(window);
    window->GetEventHandler()->ProcessEvent(event);
}

wxTreeItemId TopItem(wxTreeCtrl* tree, const wxString& text)
{
    wxTreeItemIdValue cookie;
    const wxTreeItemId root = tree->GetRootItem();
    for (wxTreeItemId item = tree->GetFirstChild(root, cookie); item.IsOk(); item = tree->GetNextChild(root, cookie))
        if (tree->GetItemText(item) == text)
            return item;
    return wxTreeItemId();
}

class QueryFromFrame : public testsupport::DataFolderTest
{
protected:
    void SetUp() override
    {
        books = std::make_unique<Books>(temp);
        for (const wxString label : {"2023", "2024", "2025"})
        {
            books->AddYear(label);
            books->AddAccount(label, "Main");
            books->AddAccount(label, "O'Brien Savings", "Savings");
            books->AddRow(label, "Main", label + "-02-10", "D", 1250, "Garage Dupont", "Car");
            books->AddRow(label, "O'Brien Savings", label + "-03-10", "C", 2000, "St. Anne Pharmacy", "Health");
        }
        books->AddCategory("2025", "", "Transport");
        books->AddCategory("2025", "Transport", "Train");
        books->AddRow("2025", "Main", "2025-04-01", "D", 4500, "Railways", "Transport:Train");
        books->AddGroupRows("2025", accounts::GroupThirdParties, "Health", wxArrayString(1, "St. Anne Pharmacy"));
        books->AddGroupRows("2025", accounts::GroupCategories, "Travel", wxArrayString(1, "Transport.Train"));

        frame = new Accounts();
        frame->homeRoot = Folder();
        frame->Create(nullptr);
        frame->timerStart.Stop();
        frame->dataFolder = Folder();
        frame->appName = "Tallora";
        frame->baseFile = books->File("2025");
        frame->baseFileForQuery = Folder() + "Tallora";
        frame->baseFiles = books->Files();
        frame->db->Open(frame->baseFile);
        frame->globalDb->Open(books->global);
        frame->exerciseLabel = "2025";
        frame->exerciseStartYear = frame->exerciseEndYear = 2025;
        frame->exerciseStartMonth = 1;
        frame->exerciseEndMonth = 12;
        frame->applicationFont = frame->listFont = *wxNORMAL_FONT;
        frame->LoadTables(frame->db);
        frame->staticAccountName->SetLabel("2025");
        frame->SetSize(1024, 740); // the narrowest screen the program accepts
        frame->Show();
    }
    void TearDown() override
    {
        frame->ReleaseResources();
        frame->Destroy();
        RunPendingEvents();
        books.reset();
    }

    // Presses the query button and runs steps in the dialog once it is set up.
    void Query(const std::function<void(Interro&)>& steps)
    {
        bool ran = false;
        frame->CallAfter([&] {
            Interro* dialog = nullptr;
            const bool shown = RunEventLoopUntil([&] {
                dialog = wxDynamicCast(wxWindow::FindWindowById(ID_INTERRO), Interro);
                return dialog != nullptr && dialog->listCtrlResults != nullptr;
            });
            ASSERT_TRUE(shown);
            steps(*dialog);
            ran = true;
            if (wxWindow::FindWindowById(ID_INTERRO))
                ClickButton(dialog, wxID_CANCEL);
        });
        wxCommandEvent press(wxEVT_BUTTON, ID_BUTTON_INTERRO);
        frame->GetEventHandler()->ProcessEvent(press);
        EXPECT_TRUE(ran);
        RunPendingEvents();
        // No window left open but the main one.
        for (wxWindow* window : wxTopLevelWindows)
            EXPECT_EQ(window, frame) << window->GetClassInfo()->GetClassName();
    }

    std::unique_ptr<Books> books;
    Accounts* frame = nullptr;
};

} // namespace

TEST_F(QueryFromFrame, CriteriaDrivenAsAUserDoesAndNothingChanged)
{
    const auto before = books->Dump();
    const wxArrayString files = books->Files();
    Query([&](Interro& dialog) {
        // Set-up: the window's size in the top-left corner, months up to April.
        EXPECT_EQ(dialog.GetPosition(), wxPoint(0, 0));
        EXPECT_EQ(dialog.GetSize(), frame->GetSize());
        EXPECT_EQ(dialog.listBoxMonthsOrYears->GetCount(), 5u);
        EXPECT_TRUE(dialog.staticBoxPeriod->GetLabel().Contains("2025"));
        testsupport::ExpectNothingCutOff(&dialog);

        // A period button, then an account: its instruments come from the year's files.
        wxTEST_DIALOG(ClickButton(&dialog, ID_BITMAPBUTTON_PERIOD_START),
                      PickDay(wxDateTime(1, wxDateTime::Feb, 2025)));
        EXPECT_EQ(dialog.textCtrlPeriodStart->GetValue(), "01-02-2025");
        Select(dialog.listBoxAccounts, "O'Brien Savings");
        EXPECT_EQ(dialog.instrumentsAccountType, "Savings");
        EXPECT_GT(dialog.listBoxInstruments->GetCount(), 0u);
        EXPECT_EQ(dialog.selectedAccounts, wxArrayString(1, "O'Brien Savings"));
        ClickButton(&dialog, ID_BITMAPBUTTON_CLEAR_PERIOD);
        EXPECT_TRUE(dialog.textCtrlPeriodStart->IsEmpty());
        EXPECT_TRUE(dialog.radioButtonAllYears->IsEnabled());

        // A right click in the account list clears the account; in the
        // amount field it empties the field.
        RightDown(dialog.listBoxAccounts);
        EXPECT_TRUE(dialog.selectedAccounts.empty());
        testsupport::TypeInto(dialog.textCtrlMontant, "20");
        EXPECT_TRUE(dialog.buttonOk->IsEnabled());
        RightDown(dialog.textCtrlMontant);
        EXPECT_TRUE(dialog.textCtrlMontant->IsEmpty());
        EXPECT_FALSE(dialog.buttonOk->IsEnabled());

        // "Select" without a year: a criterion is not enough.
        dialog.textCtrlQueryNote->SetValue("x");
        Choose(dialog.radioButtonSelectedYear);
        EXPECT_FALSE(dialog.buttonOk->IsEnabled());
        EXPECT_EQ(dialog.listBoxTiers->GetCount(), 0u);
        dialog.textCtrlQueryNote->SetValue("");

        // "All years", the group of third parties whose member holds a point.
        Choose(dialog.radioButtonAllYears);
        Tick(dialog.checkBoxGroupedTiers, true);
        EXPECT_TRUE(dialog.treeCtrlGroupedTiers->IsShown());
        EXPECT_FALSE(dialog.listBoxTiers->IsShown());
        EXPECT_TRUE(dialog.bitmapButtonPlusTiers->IsEnabled());
        testsupport::ExpectNothingCutOff(&dialog);
        const wxTreeItemId health = TopItem(dialog.treeCtrlGroupedTiers, "Health");
        ASSERT_TRUE(health.IsOk());
        dialog.treeCtrlGroupedTiers->SelectItem(health);
        EXPECT_EQ(dialog.selectedTiers, wxArrayString(1, "St. Anne Pharmacy"));
        ASSERT_TRUE(dialog.buttonOk->IsEnabled());
        ClickButton(&dialog, wxID_OK);
        EXPECT_EQ(dialog.listCtrlResults->Cell(0, colDate), "2023-03-10");
        EXPECT_EQ(dialog.listCtrlResults->Cell(2, colDate), "2025-03-10");
        EXPECT_EQ(dialog.listCtrlResults->Cell(3, colDate), wxGetTranslation("Totals"));

        // The plus button hands the manager the group lists; closed, nothing changes.
        wxArrayString members;
        wxTEST_DIALOG(ClickButton(&dialog, ID_BITMAPBUTTON_PLUS_TIERS),
                      CloseManager(frame->groupCaptions[1], &members));
        EXPECT_NE(members.Index("Railways"), wxNOT_FOUND);
        EXPECT_EQ(dialog.selectedTiers, wxArrayString(1, "St. Anne Pharmacy"));
        Tick(dialog.checkBoxGroupedTiers, false);
        EXPECT_TRUE(dialog.selectedTiers.empty());
        EXPECT_TRUE(dialog.listBoxTiers->IsShown());

        // A main category with sub-categories stands for all of them; a
        // category group converts its members' points.
        const wxTreeItemId transport = TopItem(dialog.treeCtrlCategories, "Transport");
        ASSERT_TRUE(transport.IsOk());
        dialog.treeCtrlCategories->SelectItem(transport);
        EXPECT_EQ(dialog.selectedCategories, wxSplit("Transport:Train,Transport:Transport", ','));
        Tick(dialog.checkBoxGroupedCategories, true);
        testsupport::ExpectNothingCutOff(&dialog);
        EXPECT_TRUE(dialog.selectedCategories.empty());
        dialog.treeCtrlGroupedCategories->SelectItem(TopItem(dialog.treeCtrlGroupedCategories, "Travel"));
        EXPECT_EQ(dialog.selectedCategories, wxArrayString(1, "Transport:Train"));
        ClickButton(&dialog, wxID_OK);
        EXPECT_EQ(dialog.listCtrlResults->Cell(0, colTier), "Railways");
        Tick(dialog.checkBoxGroupedCategories, false);

        // Letters: a third party's initial, then one that begins nothing.
        wxTEST_DIALOG(ClickButton(&dialog, ID_BITMAPBUTTON_TIERS_LETTER), PickLetter('S'));
        wxTEST_DIALOG(ClickButton(&dialog, ID_BITMAPBUTTON_TIERS_LETTER), PickLetter('Z'));
        wxTEST_DIALOG(ClickButton(&dialog, ID_BITMAPBUTTON_CATEGORIES_LETTER), PickLetter('T'));

        // An instrument, then its right click.
        ASSERT_GT(dialog.listBoxInstruments->GetCount(), 0u);
        Select(dialog.listBoxInstruments, dialog.listBoxInstruments->GetString(0));
        EXPECT_FALSE(dialog.selectedInstrument.empty());
        RightDown(dialog.listBoxInstruments);
        EXPECT_TRUE(dialog.selectedInstrument.empty());
        EXPECT_EQ(dialog.listBoxInstruments->GetSelection(), wxNOT_FOUND);
    });

    // The books unchanged, no file made, nothing attached to the window's year.
    EXPECT_EQ(books->Dump(), before);
    EXPECT_EQ(books->Files(), files);
    EXPECT_EQ(testsupport::FilesOpenOn(*frame->db), wxArrayString(1, "main"));
}
