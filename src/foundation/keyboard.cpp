// Mnemonics, default buttons, Enter and Escape for every dialog and menu.

#include "foundation/keyboard.h"

#include "foundation/gtkcalls.h"

#include <wx/button.h>
#include <wx/calctrl.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/dialog.h>
#include <wx/frame.h>
#include <wx/grid.h>
#include <wx/combobox.h>
#include <wx/menu.h>
#include <wx/radiobox.h>
#include <wx/radiobut.h>
#include <wx/slider.h>
#include <wx/spinctrl.h>
#include <wx/textctrl.h>
#include <wx/tglbtn.h>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>

namespace
{

bool IsAsciiLetter(wchar_t c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// The places of a label's letters that could carry its mnemonic, best first:
// the first letter of a word, any other letter, a digit, a letter outside
// ASCII (not on every keyboard).
std::vector<std::pair<size_t, wchar_t>> Candidates(const wxString& label)
{
    std::vector<std::pair<size_t, wchar_t>> tiers[4];
    bool wordStart = true;
    for (size_t i = 0; i < label.length(); ++i)
    {
        const wxUniChar ch = label[i];
        if (ch == '&')
        {
            ++i; // "&&" is a plain '&'
            wordStart = true;
            continue;
        }
        const wchar_t c = static_cast<wchar_t>(ch.GetValue());
        const wchar_t lower = static_cast<wchar_t>(wxTolower(c));
        if (IsAsciiLetter(c))
            tiers[wordStart ? 0 : 1].emplace_back(i, lower);
        else if (c >= '0' && c <= '9')
            tiers[2].emplace_back(i, lower);
        else if (wxIsalpha(c))
            tiers[3].emplace_back(i, lower);
        wordStart = !wxIsalnum(c) && c != '\'';
    }
    std::vector<std::pair<size_t, wchar_t>> all;
    for (const auto& tier : tiers)
        all.insert(all.end(), tier.begin(), tier.end());
    return all;
}

bool HasLetter(const wxString& label)
{
    for (const wxUniChar ch : label)
        if (wxIsalpha(static_cast<wchar_t>(ch.GetValue())))
            return true;
    return false;
}

// The controls AddMnemonics looks after.
bool TakesMnemonic(wxWindow* window)
{
    return wxDynamicCast(window, wxButton) != nullptr || wxDynamicCast(window, wxToggleButton) != nullptr ||
           wxDynamicCast(window, wxCheckBox) != nullptr;
}

void Walk(wxWindow* window, const std::function<void(wxWindow*)>& visit)
{
    for (wxWindow* child : window->GetChildren())
    {
        if (child->IsTopLevel())
            continue;
        visit(child);
        Walk(child, visit);
    }
}

void Press(wxButton* button)
{
    wxCommandEvent click(wxEVT_BUTTON, button->GetId());
    click.SetEventObject(button);
    button->GetEventHandler()->ProcessEvent(click);
}

wxButton* UsableButton(wxWindow* window)
{
    auto* button = wxDynamicCast(window, wxButton);
    return button != nullptr && button->IsEnabled() && button->IsShown() ? button : nullptr;
}

// A focused control of these kinds does nothing useful with Enter (a check
// box would even tick): Enter then presses the default button.
bool EnterMeansDefault(wxWindow* focus)
{
    if (focus == nullptr)
        return false;
    if (wxDynamicCast(focus, wxCheckBox) || wxDynamicCast(focus, wxRadioButton) || wxDynamicCast(focus, wxChoice) ||
        wxDynamicCast(focus, wxRadioBox) || wxDynamicCast(focus, wxSlider) || wxDynamicCast(focus, wxCalendarCtrl))
        return true;
    if (wxDynamicCast(focus, wxSpinCtrl) || wxDynamicCast(focus, wxSpinCtrlDouble))
        return !focus->HasFlag(wxTE_PROCESS_ENTER);
    return false;
}

// A one-line field that does not take Enter itself. GTK would pass Enter on
// to the window's default widget, but that is not always the button wx
// names as default (after the focus went through other buttons, GTK's
// default can stay elsewhere): the field then ignored Enter.
bool EnterLeftToDefault(wxWindow* focus)
{
    auto* field = wxDynamicCast(focus, wxTextCtrl);
    return field != nullptr && !field->IsMultiLine() && !field->HasFlag(wxTE_PROCESS_ENTER);
}

// The fields given buttons of their own by EnterPresses.
std::map<const wxWindow*, std::vector<wxButton*>>& FieldButtons()
{
    static std::map<const wxWindow*, std::vector<wxButton*>> buttons;
    return buttons;
}

void OnDialogKey(wxDialog* dialog, wxKeyEvent& event)
{
    const int code = event.GetKeyCode();
    if (event.HasAnyModifiers())
    {
        event.Skip();
        return;
    }
    if (code == WXK_RETURN || code == WXK_NUMPAD_ENTER)
    {
        wxWindow* focus = wxWindow::FindFocus();
        const auto own = FieldButtons().find(focus);
        if (own != FieldButtons().end() && !static_cast<wxTextCtrl*>(focus)->IsEmpty())
        {
            for (wxButton* button : own->second)
                if (UsableButton(button) != nullptr)
                {
                    Press(button);
                    break;
                }
            return;
        }
        if (EnterLeftToDefault(focus))
        {
            if (wxButton* button = UsableButton(dialog->GetDefaultItem()))
                Press(button);
            else
                event.Skip();
            return;
        }
        if (!EnterMeansDefault(focus))
        {
            event.Skip();
            return;
        }
        if (wxButton* button = UsableButton(dialog->GetDefaultItem()))
            Press(button);
        return;
    }
    if (code != WXK_ESCAPE)
    {
        event.Skip();
        return;
    }
    const int escapeId = dialog->GetEscapeId();
    if (escapeId == wxID_NONE)
    {
        event.Skip();
        return;
    }
    // The cancel button; a disabled one means the dialog cannot be left now.
    if (wxWindow* cancel = dialog->FindWindow(escapeId == wxID_ANY ? wxID_CANCEL : escapeId))
    {
        if (wxButton* button = UsableButton(cancel))
            Press(button);
        return;
    }
    // Without one, the button that ends it (OK, "Finished") or its only button.
    if (wxButton* button = UsableButton(dialog->FindWindow(dialog->GetAffirmativeId())))
    {
        Press(button);
        return;
    }
    std::vector<wxButton*> buttons;
    Walk(dialog, [&](wxWindow* w) {
        if (wxButton* button = UsableButton(w); button != nullptr && HasLetter(button->GetLabelText()))
            buttons.push_back(button);
    });
    if (buttons.size() == 1)
    {
        Press(buttons.front());
        return;
    }
    // As its close box does, but never through a button: the toolkit would
    // otherwise press the affirmative one.
    dialog->SetEscapeId(wxID_NONE);
    dialog->Close();
    dialog->SetEscapeId(escapeId);
}

// Shown, with every parent up to the dialog shown: IsShownOnScreen() is
// still false while the dialog is being mapped.
bool ShownIn(wxWindow* w, wxWindow* top)
{
    for (; w != nullptr && w != top; w = w->GetParent())
        if (!w->IsShown())
            return false;
    return true;
}

// GTK makes a choice with nothing to choose insensitive: the keys given to
// it would go nowhere, and Escape with them.
bool TakesKeys(wxWindow* w)
{
    auto* choice = wxDynamicCast(w, wxChoice);
    if (choice != nullptr && wxDynamicCast(w, wxComboBox) == nullptr && choice->IsEmpty())
        return false;
    return w->CanAcceptFocusFromKeyboard();
}

bool Focusable(wxWindow* w, wxWindow* top)
{
    return ShownIn(w, top) && w->IsEnabled() && TakesKeys(w);
}

// The first field in the order of the controls.
wxWindow* FirstInOrder(wxWindow* window)
{
    wxWindow* found = nullptr;
    Walk(window, [&](wxWindow* w) {
        if (found == nullptr && Focusable(w, window) && dynamic_cast<wxAnyButton*>(w) == nullptr &&
            w->GetChildren().empty())
            found = w;
    });
    if (found == nullptr)
        Walk(window, [&](wxWindow* w) {
            if (found == nullptr && Focusable(w, window) && dynamic_cast<wxAnyButton*>(w) == nullptr)
                found = w;
        });
    return found;
}

// The fields named by TypeFirstIn, by dialog.
std::map<const wxWindow*, wxWindow*>& NamedFirstFields()
{
    static std::map<const wxWindow*, wxWindow*> fields;
    return fields;
}

// The field a dialog named, when it can take the keys now.
wxWindow* NamedFirstField(wxWindow* window)
{
    const auto named = NamedFirstFields().find(window);
    return named != NamedFirstFields().end() && Focusable(named->second, window) ? named->second : nullptr;
}

bool Within(const wxWindow* focus, const wxWindow* field)
{
    for (; focus != nullptr; focus = focus->GetParent())
        if (focus == field)
            return true;
    return false;
}

// The focus out of a button (or from nowhere) into the first field, where
// the user types and Enter still presses the default button; without a
// field, onto the default button. The field a dialog named takes it also
// from the field the toolkit chose by itself, the first in order.
void FocusFirstField(wxDialog* dialog)
{
    if (!dialog->IsShown())
        return;
    wxWindow* focus = wxWindow::FindFocus();
    wxWindow* defaultItem = dialog->GetDefaultItem();
    // The dialog itself holds it before the toolkit gives it to a control.
    const bool inside = focus != nullptr && focus != dialog && wxGetTopLevelParent(focus) == dialog;
    const bool onButton = dynamic_cast<wxAnyButton*>(focus) != nullptr;
    if (wxWindow* named = NamedFirstField(dialog))
    {
        if (!inside || onButton || Within(focus, FirstInOrder(dialog)))
            if (!Within(focus, named))
                named->SetFocus();
        return;
    }
    if (inside && !onButton)
        return;
    if (wxWindow* field = FirstInOrder(dialog))
        field->SetFocus();
    else if (wxButton* button = UsableButton(defaultItem))
        button->SetFocus();
}

// The controls Tab stops at inside window, in their order; a grid, made of
// several windows, counts once.
void TabStops(wxWindow* window, wxWindow* top, std::vector<wxWindow*>& stops)
{
    for (wxWindow* child : window->GetChildren())
    {
        if (child->IsTopLevel() || !ShownIn(child, top) || !child->IsEnabled())
            continue;
        if (wxDynamicCast(child, wxGrid) != nullptr || child->GetChildren().empty())
        {
            if (TakesKeys(child))
                stops.push_back(child);
            continue;
        }
        TabStops(child, top, stops);
    }
}

// The keys to the stop after (or before) from, round the window.
void FocusNextStop(wxWindow* from, bool forward)
{
    wxWindow* top = wxGetTopLevelParent(from);
    std::vector<wxWindow*> stops;
    TabStops(top, top, stops);
    const auto at = std::find(stops.begin(), stops.end(), from);
    if (at == stops.end() || stops.size() < 2)
        return;
    const size_t index = static_cast<size_t>(at - stops.begin());
    stops[(index + (forward ? 1 : stops.size() - 1)) % stops.size()]->SetFocus();
}

// A one-line field made read-only shows a value (a total, a count): Tab
// passes it by, as it would a label. GTK takes Tab itself, so the field is
// taken out of its focus chain.
void SkipReadOnlyFields(wxWindow* window)
{
    Walk(window, [&](wxWindow* w) {
        auto* field = wxDynamicCast(w, wxTextCtrl);
        if (field != nullptr && field->HasFlag(wxTE_READONLY) && !field->IsMultiLine())
            gtk::NoTabStop(field);
    });
}

// Once the dialog is up with its data in: mnemonics for the labels its data
// gave, and the focus where the user types. The toolkit gives the focus back
// to the window it had when the dialog first becomes active, so that is
// looked at again then.
void AfterShown(wxDialog* dialog)
{
    if (!dialog->IsShown())
        return;
    AddMnemonics(dialog);
    FocusFirstField(dialog);
    // The toolkit moves the focus again once the window is on screen and
    // active: the first idle time after that has the last word.
    auto done = std::make_shared<bool>(false);
    dialog->Bind(wxEVT_IDLE, [dialog, done](wxIdleEvent& event) {
        event.Skip();
        if (*done || !dialog->IsShownOnScreen() || !dialog->IsActive())
            return;
        *done = true;
        FocusFirstField(dialog);
    });
}

} // namespace

wchar_t MnemonicOf(const wxString& label)
{
    for (size_t i = 0; i + 1 < label.length(); ++i)
    {
        if (label[i] != '&')
            continue;
        if (label[i + 1] == '&')
        {
            ++i;
            continue;
        }
        return static_cast<wchar_t>(wxTolower(static_cast<wchar_t>(label[i + 1].GetValue())));
    }
    return 0;
}

std::vector<wxString> WithMnemonics(const std::vector<wxString>& labels, std::set<wchar_t> taken)
{
    for (const wxString& label : labels)
        if (const wchar_t c = MnemonicOf(label))
            taken.insert(c);

    std::vector<std::vector<std::pair<size_t, wchar_t>>> candidates(labels.size());
    std::vector<int> chosen(labels.size(), -1); // index into candidates
    std::map<wchar_t, size_t> owner;            // letters given in this run
    for (size_t i = 0; i < labels.size(); ++i)
        if (MnemonicOf(labels[i]) == 0 && HasLetter(labels[i]))
            candidates[i] = Candidates(labels[i]);

    // A label takes its best free letter; when every one is given, it takes
    // one from a label that can move to another (the usual matching by
    // augmenting paths), so that as many labels as possible get one.
    std::function<bool(size_t, std::set<size_t>&)> place = [&](size_t i, std::set<size_t>& seen) -> bool {
        for (size_t k = 0; k < candidates[i].size(); ++k)
        {
            const wchar_t c = candidates[i][k].second;
            if (taken.count(c) == 0 && owner.count(c) == 0)
            {
                owner[c] = i;
                chosen[i] = static_cast<int>(k);
                return true;
            }
        }
        for (size_t k = 0; k < candidates[i].size(); ++k)
        {
            const wchar_t c = candidates[i][k].second;
            const auto held = owner.find(c);
            if (held == owner.end() || seen.count(held->second) != 0)
                continue;
            const size_t other = held->second;
            seen.insert(other);
            // Held for i while the other looks for another letter.
            held->second = i;
            if (place(other, seen))
            {
                chosen[i] = static_cast<int>(k);
                return true;
            }
            owner[c] = other;
        }
        return false;
    };
    for (size_t i = 0; i < labels.size(); ++i)
    {
        if (candidates[i].empty())
            continue;
        std::set<size_t> seen{i};
        place(i, seen);
    }

    std::vector<wxString> out = labels;
    for (size_t i = 0; i < labels.size(); ++i)
        if (chosen[i] >= 0)
            out[i].insert(candidates[i][static_cast<size_t>(chosen[i])].first, "&");
    return out;
}

void AddMnemonics(wxWindow* window)
{
    std::set<wchar_t> taken;
    if (auto* frame = wxDynamicCast(window, wxFrame); frame != nullptr && frame->GetMenuBar() != nullptr)
    {
        wxMenuBar* bar = frame->GetMenuBar();
        for (size_t i = 0; i < bar->GetMenuCount(); ++i)
            if (const wchar_t c = MnemonicOf(bar->GetMenuLabel(i)))
                taken.insert(c);
    }
    std::vector<wxControl*> controls;
    wxWindow* defaultItem = nullptr;
    if (auto* top = wxDynamicCast(window, wxTopLevelWindow))
        defaultItem = top->GetDefaultItem();
    if (auto* first = wxDynamicCast(defaultItem, wxControl); first != nullptr && TakesMnemonic(first))
        controls.push_back(first);
    Walk(window, [&](wxWindow* w) {
        auto* control = wxDynamicCast(w, wxControl);
        if (control == nullptr || control == defaultItem)
            return;
        if (TakesMnemonic(control))
        {
            // Buttons before check boxes.
            if (dynamic_cast<wxAnyButton*>(control) != nullptr)
                controls.insert(std::find_if(controls.begin(), controls.end(),
                                             [](wxControl* c) { return dynamic_cast<wxAnyButton*>(c) == nullptr; }),
                                control);
            else
                controls.push_back(control);
        }
        else if (const wchar_t c = MnemonicOf(control->GetLabel()))
            taken.insert(c);
    });
    std::vector<wxString> labels;
    for (wxControl* control : controls)
        labels.push_back(control->GetLabel());
    const std::vector<wxString> marked = WithMnemonics(labels, taken);
    for (size_t i = 0; i < controls.size(); ++i)
        if (marked[i] != labels[i])
            controls[i]->SetLabel(marked[i]);
}

void AddMenuMnemonics(wxMenu* menu)
{
    std::vector<wxMenuItem*> items;
    std::vector<wxString> labels;
    for (wxMenuItem* item : menu->GetMenuItems())
    {
        if (item->GetSubMenu() != nullptr)
            AddMenuMnemonics(item->GetSubMenu());
        if (item->IsSeparator())
            continue;
        items.push_back(item);
        // The accelerator after a tab is no part of the label.
        labels.push_back(item->GetItemLabel().BeforeFirst('\t'));
    }
    const std::vector<wxString> marked = WithMnemonics(labels);
    for (size_t i = 0; i < items.size(); ++i)
        if (marked[i] != labels[i])
        {
            const wxString label = items[i]->GetItemLabel();
            items[i]->SetItemLabel(marked[i] + (label.Contains('\t') ? "\t" + label.AfterFirst('\t') : wxString()));
        }
}

void AddMenuMnemonics(wxMenuBar* bar)
{
    std::vector<wxString> titles;
    for (size_t i = 0; i < bar->GetMenuCount(); ++i)
    {
        titles.push_back(bar->GetMenuLabel(i));
        AddMenuMnemonics(bar->GetMenu(i));
    }
    const std::vector<wxString> marked = WithMnemonics(titles);
    for (size_t i = 0; i < titles.size(); ++i)
        if (marked[i] != titles[i])
            bar->SetMenuLabel(i, marked[i]);
}

void PrepareKeyboard(wxDialog* dialog)
{
    if (dialog->GetDefaultItem() == nullptr)
    {
        if (auto* button = wxDynamicCast(dialog->FindWindow(dialog->GetAffirmativeId()), wxButton))
            button->SetDefault();
        else
        {
            // A dialog with a single button (an information box): that one.
            std::vector<wxButton*> buttons;
            Walk(dialog, [&](wxWindow* w) {
                if (auto* button = wxDynamicCast(w, wxButton); button != nullptr && HasLetter(button->GetLabelText()))
                    buttons.push_back(button);
            });
            if (buttons.size() == 1 && buttons.front()->GetId() != wxID_CANCEL)
                buttons.front()->SetDefault();
        }
    }
    AddMnemonics(dialog);
    SkipReadOnlyFields(dialog);
    Walk(dialog, [](wxWindow* w) {
        if (auto* combo = wxDynamicCast(w, wxComboBox))
            gtk::ArrowNoTabStop(combo);
        // Tab leaves a grid, as it leaves every other control: the grids
        // here list rows to choose, the arrows move between their cells.
        if (auto* grid = wxDynamicCast(w, wxGrid))
            grid->Bind(wxEVT_KEY_DOWN, [grid](wxKeyEvent& event) {
                if (event.GetKeyCode() != WXK_TAB || (event.GetModifiers() & ~(wxMOD_SHIFT | wxMOD_CONTROL)) != 0)
                    event.Skip();
                else
                    FocusNextStop(grid, !event.ShiftDown());
            });
    });
    dialog->Bind(wxEVT_CHAR_HOOK, [dialog](wxKeyEvent& event) { OnDialogKey(dialog, event); });
    dialog->Bind(wxEVT_INIT_DIALOG, [dialog](wxInitDialogEvent& event) {
        event.Skip();
        dialog->CallAfter([dialog] { AfterShown(dialog); });
    });
}

void TypeFirstIn(wxWindow* field)
{
    wxWindow* dialog = wxGetTopLevelParent(field);
    if (dialog == nullptr)
        return;
    if (NamedFirstFields().count(dialog) == 0)
        dialog->Bind(wxEVT_DESTROY, [dialog](wxWindowDestroyEvent& event) {
            if (event.GetEventObject() == dialog)
                NamedFirstFields().erase(dialog);
            event.Skip();
        });
    NamedFirstFields()[dialog] = field;
    // Before the dialog shows, so that its first key lands there already.
    field->SetFocus();
}

void EnterPresses(wxTextCtrl* field, std::vector<wxButton*> buttons)
{
    FieldButtons()[field] = std::move(buttons);
    field->Bind(wxEVT_DESTROY, [field](wxWindowDestroyEvent& event) {
        FieldButtons().erase(field);
        event.Skip();
    });
}

void CloseOpenMenu(wxMenuBar* bar)
{
    gtk::CloseMenus(bar);
}
