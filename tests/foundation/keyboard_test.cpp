// Mnemonics chosen without clash, and a dialog made by BuildDialog driven by
// real keys: Enter presses its default button from any field, Escape
// cancels it, the focus never starts on a button Enter would wrongly press.

#include "harness.h"
#include "keys.h"

#include "foundation/keyboard.h"
#include "foundation/uihelpers.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/dialog.h>
#include <wx/menu.h>
#include <wx/msgdlg.h>
#include <wx/timer.h>
#include <wx/uiaction.h>
#include <wx/sizer.h>
#include <wx/textctrl.h>

#include <set>

using namespace testsupport;

TEST(Mnemonics, EachLabelGetsALetterOfItsOwnNoneTwice)
{
    const struct
    {
        std::vector<wxString> labels;
        std::set<wchar_t> taken;
        std::vector<wxString> expected;
    } cases[] = {
        {{"OK", "Cancel"}, {}, {"&OK", "&Cancel"}},
        // A word's first letter first, then any letter of the label.
        {{"Add", "Abandon", "Apply"}, {}, {"&Add", "A&bandon", "A&pply"}},
        {{"Modify a budget", "Create with manual entry"}, {}, {"&Modify a budget", "&Create with manual entry"}},
        // A mnemonic written in the label stays; letters taken elsewhere are avoided.
        {{"Send", "&Save"}, {}, {"S&end", "&Save"}},
        {{"OK"}, {'o'}, {"O&K"}},
        // A later label with a single letter takes it from an earlier one
        // that can move, so that both get one.
        {{"Ab", "A"}, {}, {"A&b", "&A"}},
        // No letter, no mnemonic; "&&" is a plain '&'.
        {{"+", "145,00", "..."}, {}, {"+", "145,00", "..."}},
        {{"Profit && loss", "Print"}, {}, {"&Profit && loss", "P&rint"}},
        // A letter outside ASCII only when no other is left.
        {{wxString::FromUTF8("Écrire"), "Effacer"}, {}, {wxString::FromUTF8("É&crire"), "&Effacer"}},
        // Every letter taken: the label stays as it is.
        {{"Ok", "Ko", "OK"}, {}, {"&Ok", "&Ko", "OK"}},
    };
    for (const auto& c : cases)
    {
        const std::vector<wxString> marked = WithMnemonics(c.labels, c.taken);
        EXPECT_EQ(marked, c.expected) << c.labels.front();
        std::set<wchar_t> seen = c.taken;
        for (const wxString& label : marked)
        {
            if (const wchar_t m = MnemonicOf(label))
            {
                EXPECT_TRUE(seen.insert(m).second) << label;
            }
        }
    }
}

TEST(Mnemonics, MenuItemsKeepTheirAccelerators)
{
    wxMenu menu;
    menu.Append(1, "Undo\tCtrl+Z");
    menu.Append(2, "Update");
    auto* sub = new wxMenu;
    sub->Append(3, "Open");
    menu.AppendSubMenu(sub, "Other");
    AddMenuMnemonics(&menu);
    EXPECT_EQ(menu.GetLabel(1), "&Undo\tCtrl+Z");
    EXPECT_EQ(menu.GetLabel(2), "U&pdate");
    EXPECT_EQ(sub->GetLabel(3), "&Open");
    EXPECT_EQ(menu.FindItemByPosition(2)->GetItemLabel(), "&Other");
}

namespace
{

// A small dialog made the program's way. Its buttons are made first, so
// that the toolkit alone would start with the focus on Cancel.
struct KeyDialog : wxDialog
{
    enum Buttons
    {
        okAndCancel,
        finishedOnly,
        severalWithoutCancel,
    };

    explicit KeyDialog(Buttons buttons)
    {
        BuildDialog(this, nullptr, wxID_ANY, "Keys", wxDefaultPosition, wxDefaultSize, wxDEFAULT_DIALOG_STYLE, [&] {
            auto* top = new wxBoxSizer(wxVERTICAL);
            SetSizer(top);
            auto* row = new wxBoxSizer(wxHORIZONTAL);
            if (buttons == okAndCancel)
            {
                row->Add(cancel = new wxButton(this, wxID_CANCEL, "Cancel"));
                row->Add(new wxButton(this, wxID_OK, "OK"));
            }
            else if (buttons == finishedOnly)
                row->Add(new wxButton(this, wxID_HIGHEST + 1, "Finished"));
            else
            {
                row->Add(new wxButton(this, wxID_HIGHEST + 1, "Add"));
                row->Add(new wxButton(this, wxID_HIGHEST + 2, "Delete"));
            }
            top->Add(row);
            top->Add(text = new wxTextCtrl(this, wxID_ANY, "text"));
            top->Add(check = new wxCheckBox(this, wxID_ANY, "Check"));
            const wxString months[] = {"January", "February"};
            top->Add(choice = new wxChoice(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, 2, months));
            choice->SetSelection(0);
        });
        Bind(wxEVT_BUTTON, [this](wxCommandEvent& event) {
            pressed = event.GetId();
            event.Skip();
        });
    }

    // Shows the dialog, runs keys in it once it has the keyboard, and gives
    // how it ended (wxID_NONE: still open, closed by the test).
    int Run(const std::function<void()>& keys)
    {
        CallAfter([this, keys] {
            EXPECT_TRUE(GiveKeyboard(this));
            RunPendingEvents();
            focusAtStart = wxWindow::FindFocus();
            keys();
            if (IsModal())
                EndModal(wxID_NONE);
        });
        return ShowModal();
    }

    wxButton* cancel = nullptr;
    wxTextCtrl* text = nullptr;
    wxCheckBox* check = nullptr;
    wxChoice* choice = nullptr;
    wxWindow* focusAtStart = nullptr;
    int pressed = wxID_NONE;
};

} // namespace

TEST(DialogKeyboard, EnterPressesTheDefaultButtonFromEveryField)
{
    const struct
    {
        const char* field;
        std::function<wxWindow*(KeyDialog&)> of;
    } cases[] = {
        {"text", [](KeyDialog& d) { return d.text; }},
        {"check box", [](KeyDialog& d) { return d.check; }},
        {"choice", [](KeyDialog& d) { return d.choice; }},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.field);
        KeyDialog dialog(KeyDialog::okAndCancel);
        EXPECT_EQ(dialog.GetDefaultItem(), dialog.FindWindow(wxID_OK));
        EXPECT_EQ(dialog.Run([&] {
            c.of(dialog)->SetFocus();
            RunPendingEvents();
            PressKey(WXK_RETURN);
            RunEventLoopUntil([&] { return !dialog.IsModal(); }, 3000);
        }),
                  wxID_OK);
        EXPECT_FALSE(dialog.check->GetValue()) << "Enter ticked the check box";
        EXPECT_EQ(dialog.choice->GetSelection(), 0);
    }
}

TEST(DialogKeyboard, TheFocusStartsInTheFirstFieldNotOnCancel)
{
    KeyDialog dialog(KeyDialog::okAndCancel);
    EXPECT_EQ(dialog.Run([] {}), wxID_NONE);
    EXPECT_EQ(dialog.focusAtStart, static_cast<wxWindow*>(dialog.text))
        << (dialog.focusAtStart ? dialog.focusAtStart->GetClassInfo()->GetClassName() : L"nothing");
}

TEST(DialogKeyboard, EscapeCancelsElseEndsWithTheOnlyButtonElseCloses)
{
    const struct
    {
        KeyDialog::Buttons buttons;
        const char* what;
        int result;
        int pressed;
    } cases[] = {
        {KeyDialog::okAndCancel, "OK and Cancel", wxID_CANCEL, wxID_CANCEL},
        {KeyDialog::finishedOnly, "Finished only", wxID_NONE, wxID_HIGHEST + 1},
        {KeyDialog::severalWithoutCancel, "Add and Delete", wxID_CANCEL, wxID_NONE},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        KeyDialog dialog(c.buttons);
        if (c.buttons == KeyDialog::finishedOnly)
            dialog.Bind(
                wxEVT_BUTTON,
                [&](wxCommandEvent& event) {
                    event.Skip();
                    dialog.EndModal(wxID_NONE);
                },
                wxID_HIGHEST + 1);
        EXPECT_EQ(dialog.Run([&] {
            PressKey(WXK_ESCAPE);
            RunEventLoopUntil([&] { return !dialog.IsModal(); }, 3000);
            EXPECT_FALSE(dialog.IsModal());
        }),
                  c.result);
        EXPECT_EQ(dialog.pressed, c.pressed);
    }
    // A disabled Cancel: the dialog cannot be left now, OK is never pressed.
    KeyDialog dialog(KeyDialog::okAndCancel);
    EXPECT_EQ(dialog.Run([&] {
        dialog.cancel->Disable();
        PressKey(WXK_ESCAPE);
        RunPendingEvents();
    }),
              wxID_NONE);
    EXPECT_EQ(dialog.pressed, wxID_NONE);
}

TEST(DialogKeyboard, AltAndTheUnderlinedLetterPressesTheButton)
{
    KeyDialog dialog(KeyDialog::okAndCancel);
    EXPECT_EQ(dialog.FindWindow(wxID_OK)->GetLabel(), "&OK");
    EXPECT_EQ(dialog.cancel->GetLabel(), "&Cancel");
    EXPECT_EQ(dialog.check->GetLabel(), "C&heck");
    EXPECT_EQ(dialog.Run([&] {
        PressKey('h', wxMOD_ALT);
        EXPECT_TRUE(dialog.check->GetValue());
        PressKey('c', wxMOD_ALT);
        RunEventLoopUntil([&] { return !dialog.IsModal(); }, 3000);
    }),
              wxID_CANCEL);
}

// The toolkit leaves its message boxes untitled: the caption they are given
// is what the title bar shows, and Enter closes them.
TEST(MessageBoxes, ShowTheirCaptionAndCloseWithEnter)
{
    wxArrayString seen;
    wxTimer look;
    // Enter again at each tick until the box is gone, in case the first one
    // came before the box had the keyboard.
    look.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
        if (ShownTitles().Index("Message") == wxNOT_FOUND)
            return;
        seen = ShownTitles();
        GiveKeyboardToTitled("Message");
        wxUIActionSimulator().Char(WXK_RETURN);
    });
    look.Start(200);
    EXPECT_EQ(wxMessageBox("Saved.", "Message", wxOK | wxCENTRE), wxOK);
    look.Stop();
    EXPECT_NE(seen.Index("Message"), wxNOT_FOUND) << wxJoin(ShownTitles(), ',');
}
