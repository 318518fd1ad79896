// Walks a window's fields with GTK's own Tab traversal, as the keyboard does.

#include "harness.h"

#include <wx/bmpbuttn.h>
#include <wx/combobox.h>
#include <wx/dataview.h>
#include <wx/gauge.h>
#include <wx/grid.h>
#include <wx/listbox.h>
#include <wx/listctrl.h>
#include <wx/modalhook.h>
#include <wx/notebook.h>
#include <wx/panel.h>
#include <wx/pickerbase.h>
#include <wx/radiobut.h>
#include <wx/radiobox.h>
#include <wx/spinctrl.h>
#include <wx/statbmp.h>
#include <wx/statbox.h>
#include <wx/statline.h>
#include <wx/statusbr.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/toolbar.h>
#include <wx/toplevel.h>
#include <wx/treectrl.h>

#include <gtk/gtk.h>

#include <algorithm>
#include <map>
#include <memory>
#include <set>

namespace testsupport
{

namespace
{

// Controls made of several widgets that Tab enters as one field.
bool Composite(wxWindow* window)
{
    return wxDynamicCast(window, wxComboBox) != nullptr || wxDynamicCast(window, wxSpinCtrl) != nullptr ||
           wxDynamicCast(window, wxSpinCtrlDouble) != nullptr || wxDynamicCast(window, wxGrid) != nullptr ||
           wxDynamicCast(window, wxListCtrl) != nullptr || wxDynamicCast(window, wxTreeCtrl) != nullptr ||
           wxDynamicCast(window, wxDataViewCtrl) != nullptr || wxDynamicCast(window, wxPickerBase) != nullptr ||
           wxDynamicCast(window, wxListBox) != nullptr || wxDynamicCast(window, wxRadioBox) != nullptr;
}

// What a user fills or presses. Radio buttons are left out: Tab enters only
// the chosen one of a group, the arrows move between them.
bool IsField(wxWindow* window)
{
    if (wxDynamicCast(window, wxStaticText) != nullptr || wxDynamicCast(window, wxStaticBox) != nullptr ||
        wxDynamicCast(window, wxStaticLine) != nullptr || wxDynamicCast(window, wxStaticBitmap) != nullptr ||
        wxDynamicCast(window, wxRadioButton) != nullptr || wxDynamicCast(window, wxNotebook) != nullptr ||
        wxDynamicCast(window, wxGauge) != nullptr || wxDynamicCast(window, wxToolBar) != nullptr ||
        wxDynamicCast(window, wxStatusBar) != nullptr)
        return false;
    if (auto* text = wxDynamicCast(window, wxTextCtrl))
        return text->IsEditable();
    if (wxDynamicCast(window, wxControl) != nullptr)
        return true;
    // A plain panel holds fields; it is not one.
    return Composite(window);
}

// The shown fields; disabled ones too when asked, as the walk itself may
// enable some (a list taking the focus selects its first row).
void CollectFields(wxWindow* parent, std::vector<wxWindow*>& fields, bool disabledToo = false)
{
    for (wxWindow* child : parent->GetChildren())
    {
        if (child->IsTopLevel() || !child->IsShownOnScreen() || (!disabledToo && !child->IsEnabled()))
            continue;
        if (IsField(child))
            fields.push_back(child);
        if (!Composite(child))
            CollectFields(child, fields, disabledToo);
    }
}

wxRect ScreenRect(wxWindow* window)
{
    return window->GetScreenRect();
}

// Whether Tab going from prev to next steps back in reading order: up to a
// field that is not in a column further right, or left along the same row.
bool StepsBack(wxWindow* prev, wxWindow* next)
{
    const wxRect p = ScreenRect(prev);
    const wxRect n = ScreenRect(next);
    if (n.GetBottom() < p.GetTop())
        return n.GetLeft() <= p.GetRight();
    const bool sameRow = n.GetTop() <= p.GetBottom() && p.GetTop() <= n.GetBottom();
    return sameRow && n.GetRight() < p.GetLeft();
}

wxWindow* FieldHolding(GtkWidget* widget, const std::vector<wxWindow*>& fields)
{
    if (widget == nullptr)
        return nullptr;
    for (wxWindow* field : fields)
    {
        GtkWidget* handle = field->GetHandle();
        if (widget == handle || gtk_widget_is_ancestor(widget, handle))
            return field;
    }
    return nullptr;
}

// A field taking the focus may act as if chosen (a list selects its first
// row): a dialog it opens is answered with Cancel, so the walk goes on.
class CancelEveryDialog : public wxModalDialogHook
{
public:
    CancelEveryDialog() { Register(); }
    ~CancelEveryDialog() override { Unregister(); }

protected:
    int Enter(wxDialog*) override { return wxID_CANCEL; }
    void Exit(wxDialog*) override {}
};

// The walk only looks: while it runs, no handler of the window hears of it,
// and the lists get back the selection GTK gives a list taking the focus.
class Observer
{
public:
    explicit Observer(wxWindow* window) { Watch(window); }
    ~Observer()
    {
        for (auto& [list, rows] : selections)
        {
            list->SetSelection(wxNOT_FOUND);
            for (int row : rows)
                list->SetSelection(row);
        }
    }

private:
    void Watch(wxWindow* window)
    {
        blockers.push_back(std::make_unique<wxEventBlocker>(window));
        if (auto* list = wxDynamicCast(window, wxListBox))
            list->GetSelections(selections[list]);
        for (wxWindow* child : window->GetChildren())
            if (!child->IsTopLevel())
                Watch(child);
    }

    std::vector<std::unique_ptr<wxEventBlocker>> blockers;
    std::map<wxListBox*, wxArrayInt> selections;
};

} // namespace

std::vector<wxWindow*> TabOrder(wxWindow* window)
{
    std::vector<wxWindow*> order;
    wxTopLevelWindow* top = wxDynamicCast(wxGetTopLevelParent(window), wxTopLevelWindow);
    if (top == nullptr)
        return order;
    std::vector<wxWindow*> fields;
    CollectFields(window, fields, true);
    if (fields.empty())
        return order;

    GtkWindow* gtkWindow = GTK_WINDOW(top->GetHandle());
    GtkWidget* focusBefore = gtk_window_get_focus(gtkWindow);
    // GTK moves the focus only inside the window that has the keyboard.
    if (GdkWindow* gdkWindow = gtk_widget_get_window(GTK_WIDGET(gtkWindow)))
        gdk_window_focus(gdkWindow, 0);
    RunEventLoopUntil([top] { return top->IsActive(); }, 10000);
    // What the window does once active (its focus put in its first field)
    // is done before the walk, as it is before a user's first Tab.
    RunPendingEvents();
    // From no focus, Tab goes to the window's first field.
    gtk_window_set_focus(gtkWindow, nullptr);
    std::set<wxWindow*> seen;
    CancelEveryDialog noDialogs;
    auto observer = std::make_unique<Observer>(top);
    const size_t most = fields.size() * 4 + 20;
    for (size_t step = 0; step < most; ++step)
    {
        g_signal_emit_by_name(gtkWindow, "move-focus", GTK_DIR_TAB_FORWARD);
        RunPendingEvents();
        wxWindow* field = FieldHolding(gtk_window_get_focus(gtkWindow), fields);
        if (field == nullptr)
            continue;
        if (!order.empty() && order.back() == field)
            continue;
        if (seen.count(field) != 0)
            break;
        seen.insert(field);
        order.push_back(field);
    }
    gtk_window_set_focus(gtkWindow, focusBefore);
    RunPendingEvents();
    observer.reset();

    // Tab goes round, and one step of the round takes the reader back to the
    // start: read it from the field that makes the fewest steps back.
    size_t best = 0;
    size_t fewest = order.size() + 1;
    for (size_t start = 0; start < order.size(); ++start)
    {
        size_t back = 0;
        for (size_t i = 1; i < order.size(); ++i)
            back += StepsBack(order[(start + i - 1) % order.size()], order[(start + i) % order.size()]) ? 1 : 0;
        if (back < fewest)
        {
            fewest = back;
            best = start;
        }
    }
    std::rotate(order.begin(), order.begin() + static_cast<std::ptrdiff_t>(best), order.end());
    return order;
}

void ExpectTabReachesEveryField(wxWindow* window)
{
    std::vector<wxWindow*> order = TabOrder(window);
    // The fields as the walk leaves them.
    std::vector<wxWindow*> fields;
    CollectFields(window, fields);
    const auto missed = [&] {
        return std::any_of(fields.begin(), fields.end(),
                           [&](wxWindow* field) { return std::find(order.begin(), order.end(), field) == order.end(); });
    };
    // On a loaded machine GTK may still be setting up the window's focus
    // when the first walk starts: a field it misses is looked for in a
    // second walk. A real gap in the order is missed by both.
    if (missed())
    {
        RunPendingEvents();
        order = TabOrder(window);
    }
    for (wxWindow* field : fields)
        if (std::find(order.begin(), order.end(), field) == order.end())
            ADD_FAILURE() << Describe(field) << " is not reached with Tab";
    for (size_t i = 1; i < order.size(); ++i)
        if (StepsBack(order[i - 1], order[i]))
            ADD_FAILURE() << Describe(order[i]) << " comes with Tab after " << Describe(order[i - 1])
                          << ", against the reading order";
}

} // namespace testsupport
