// The type-ahead of name fields and lists, typed with real keys: what is
// typed is what the field holds, a completion is only proposed.

#include "harness.h"
#include "keyboard.h"

#include "foundation/typeahead.h"

#include <wx/dialog.h>
#include <wx/listbox.h>
#include <wx/sizer.h>
#include <wx/textctrl.h>

using namespace testsupport;

namespace
{

// The first match in list order wins: "C" gives "Card credit", not "Check", and "le b" passes over
// "Leclerc". Empty text proposes nothing, though every name begins with it. KnownNameOf wants the
// whole name, but forgives its case and a trailing blank.
TEST(CompletionOf, FirstNameBeginningWithTheTypedTextWhateverItsCase)
{
    const wxArrayString names = wxSplit("Card credit,Check,Leclerc,Le Bon Coin", ',');
    EXPECT_EQ(CompletionOf(names, "ch"), "Check");
    EXPECT_EQ(CompletionOf(names, "C"), "Card credit");
    EXPECT_EQ(CompletionOf(names, "le b"), "Le Bon Coin");
    EXPECT_EQ(CompletionOf(names, "x"), "");
    EXPECT_EQ(CompletionOf(names, ""), "");
    EXPECT_EQ(KnownNameOf(names, "leclerc "), "Leclerc");
    EXPECT_EQ(KnownNameOf(names, "lecler"), "");
}

// A name field with its completion, a list searched by typing, and a last
// field to leave them for.
class TypeAheadWindow : public ::testing::Test
{
protected:
    void SetUp() override
    {
        names = wxSplit("Bank,Card credit,Check,Leclerc,Supermarket", ',');
        dialog = new wxDialog(nullptr, wxID_ANY, "type-ahead");
        auto* sizer = new wxBoxSizer(wxVERTICAL);
        field = new wxTextCtrl(dialog, wxID_ANY, wxEmptyString, wxDefaultPosition, wxSize(250, -1));
        list = new wxListBox(dialog, wxID_ANY, wxDefaultPosition, wxSize(250, 150), names);
        other = new wxTextCtrl(dialog, wxID_ANY);
        for (wxWindow* w : {static_cast<wxWindow*>(field), static_cast<wxWindow*>(list), static_cast<wxWindow*>(other)})
            sizer->Add(w, 0, wxALL, 5);
        dialog->SetSizerAndFit(sizer);
        // The names are handed over through a callback that returns the fixture's own list, so
        // that list must outlive the completion.
        completion = std::make_unique<NameCompletion>(field, [this] { return &names; });
        KeepListUnchosenOnFocus(list);
        SearchListByTyping(list);
        // As the dialog holding the list hears it.
        dialog->Bind(wxEVT_LISTBOX, [this](wxCommandEvent& e) { chosen.Add(e.GetString()); });
        dialog->Show();
        RunEventLoopUntil([this] { return dialog->IsShownOnScreen(); });
    }
    void TearDown() override
    {
        // The completion works on the field, so it goes before the dialog destroys the field.
        // Destroy only queues a top-level window for deletion, and running the pending events
        // afterwards lets that proceed.
        completion.reset();
        dialog->Destroy();
        RunPendingEvents();
    }
    wxArrayString names;
    wxDialog* dialog = nullptr;
    wxTextCtrl* field = nullptr;
    wxListBox* list = nullptr;
    wxTextCtrl* other = nullptr;
    std::unique_ptr<NameCompletion> completion;
    wxArrayString chosen;
};

TEST_F(TypeAheadWindow, TypedSequencesGiveWhatWasTyped)
{
    struct Step
    {
        const char* text; // typed, or null for the key
        int key;
        int modifiers;
    };
    const Step tab{nullptr, WXK_TAB, 0}, ctrlA{nullptr, 'A', wxMOD_CONTROL}, back{nullptr, WXK_BACK, 0};
    // A proposal's tail is selected, so the next key replaces it. After "Le" the field holds
    // "Leclerc" with "clerc" selected: "x" then gives "Lex", Backspace gives "Le", and Tab leaves
    // "Leclerc" in place as a known name.
    const struct
    {
        const char* name;
        bool after;       // the field reached from another with text in it
        std::vector<Step> steps;
        const char* held; // the field's text at the end
        const char* known;
    } cases[] = {
        {"a new name", false, {{"Bookshop", 0, 0}}, "Bookshop", ""},
        {"back into the field with Shift+Tab, then a new name", true, {{"Bookshop", 0, 0}}, "Bookshop", ""},
        {"a known name typed whole", true, {{"Supermarket", 0, 0}}, "Supermarket", "Supermarket"},
        {"a proposal, then Tab", false, {{"Le", 0, 0}, tab}, "Leclerc", "Leclerc"},
        {"a new name, then Tab through the list", false, {{"Lex", 0, 0}, tab, tab}, "Lex", ""},
        {"Backspace takes the proposal back", false, {{"Le", 0, 0}, back}, "Le", ""},
        {"Ctrl+A selects, the next key replaces", false, {{"abc", 0, 0}, ctrlA, {"Zed", 0, 0}}, "Zed", ""},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        // One window serves every case, so nothing may carry over. ChangeValue sends no
        // wxEVT_TEXT, hence the explicit Reset of the completion.
        field->ChangeValue(wxString());
        completion->Reset();
        list->SetSelection(wxNOT_FOUND);
        chosen.Clear();
        if (c.after)
        {
            // Tab order is field, list, other, so two Shift+Tabs lead from the last field back
            // through the list to the name field.
            AimKeys(other);
            Type("x");
            Press(WXK_TAB, wxMOD_SHIFT);
            Press(WXK_TAB, wxMOD_SHIFT);
            ASSERT_EQ(wxWindow::FindFocus(), field);
            other->ChangeValue(wxString());
        }
        else
            AimKeys(field);
        for (const Step& step : c.steps)
        {
            if (step.text != nullptr)
                Type(step.text);
            else
                Press(step.key, step.modifiers);
        }
        EXPECT_EQ(field->GetValue(), wxString(c.held));
        EXPECT_EQ(completion->KnownName(), wxString(c.known));
        // The message is evaluated only on failure, when there is an entry to show; with an empty
        // array chosen[0] would be out of range.
        EXPECT_TRUE(chosen.IsEmpty()) << "passing through the list chose " << chosen[0];
    }
}

// Typed letters keep their case: "c" gives "card credit", 11 characters with 1 to 11 selected. "h"
// replaces that selection, making "ch" and so "check", while KnownName returns the list's own
// spelling, "Check".
TEST_F(TypeAheadWindow, TheProposalIsSelectedForTheNextKey)
{
    AimKeys(field);
    Type("c");
    EXPECT_EQ(field->GetValue(), "card credit");
    long from = 0, to = 0;
    field->GetSelection(&from, &to);
    EXPECT_EQ(from, 1);
    EXPECT_EQ(to, 11);
    Type("h");
    EXPECT_EQ(field->GetValue(), "check");
    EXPECT_EQ(completion->KnownName(), "Check");
}

TEST_F(TypeAheadWindow, AListMovesToTheRowBeginningWithWhatIsTyped)
{
    AimKeys(list);
    Type("Check");
    EXPECT_EQ(list->GetStringSelection(), "Check");
    // Only the last choice is checked, because "C" alone already matches "Card credit" and may
    // have chosen it on the way.
    EXPECT_EQ(chosen.Last(), "Check");
    // The condition is never true, so this waits the full 1200 ms. After that pause "s" starts a
    // new search; added to "Check" it would match no row.
    RunEventLoopUntil([] { return false; }, 1200);
    Type("s");
    EXPECT_EQ(list->GetStringSelection(), "Supermarket");
}

} // namespace
