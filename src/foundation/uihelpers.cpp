// Fonts, grid colours, list total rows and sort clauses.

#include "foundation/uihelpers.h"

#include "foundation/gtkcalls.h"
#include "foundation/keyboard.h"

#include <wx/app.h>
#include <wx/button.h>
#include <wx/dialog.h>
#include <wx/display.h>
#include <wx/frame.h>
#include <wx/grid.h>
#include <wx/listbox.h>
#include <wx/listctrl.h>
#include <wx/modalhook.h>
#include <wx/msgdlg.h>
#include <wx/weakref.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/settings.h>
#include <wx/textctrl.h>
#include <wx/timer.h>
#include <wx/treectrl.h>
#include <wx/listbox.h>
#include <wx/scrolwin.h>
#include <wx/window.h>

#include <algorithm>
#include <unordered_map>


namespace
{


void GiveFont(wxWindow* window, const wxFont& font, wxWindow* exceptWindow, wxFont* exceptFont)
{
    if (window->GetFont() != font)
        window->SetFont(font);
    for (wxWindow* child : window->GetChildren())
    {
        // A dialog owned by this one is not part of it.
        if (child->IsTopLevel())
            continue;
        if (child == exceptWindow)
        {
            if (exceptFont != nullptr)
                child->SetFont(*exceptFont);
            continue;
        }
        GiveFont(child, font, nullptr, nullptr);
    }
}

// From the innermost out.
void FitEach(wxWindow* window, bool fitSelf, wxWindow* exceptWindow)
{
    for (wxWindow* child : window->GetChildren())
        if (!child->IsTopLevel() && child != exceptWindow)
            FitEach(child, true, nullptr);
    if (fitSelf)
    {
        window->Fit();
        window->Layout();
        window->Refresh();
    }
}

#ifdef __WXGTK__
// GTK's own preferred size of a control's widget.
struct ToolkitMeasure : wxControl
{
    static wxSize Preferred(const wxControl* window)
    {
        return (window->*(&ToolkitMeasure::GTKGetPreferredSize))(window->GetHandle());
    }
};
#endif

void ForgetBestSizes(wxWindow* window)
{
    window->InvalidateBestSize();
#ifdef __WXGTK__
    // wx measures a GTK text entry with the offset of its text inside its
    // current height, so that each new measure makes it taller; GTK's own
    // preferred height is what the entry needs.
    if (auto* field = wxDynamicCast(window, wxTextCtrl); field != nullptr && field->IsSingleLine())
    {
        wxSize best = field->GetBestSize();
        best.y = ToolkitMeasure::Preferred(field).y;
        field->CacheBestSize(best);
    }
    // wx measures a list box from its rows, and an empty or short one comes
    // out narrower than the scroll bars GTK draws around it, which GTK
    // cannot fit in and complains about.
    if (auto* list = wxDynamicCast(window, wxListBox); list != nullptr)
    {
        wxSize best = list->GetBestSize();
        best.IncTo(ToolkitMeasure::Preferred(list));
        list->CacheBestSize(best);
    }
    // A grid or a tree sized to its rows (or given a size of its own) may
    // be shorter than the scroll bar it shows once a row is added, which
    // GTK cannot draw in that room.
    if (const wxSize scrolling = gtk::ScrollingMinimum(window); scrolling.x > 0 || scrolling.y > 0)
    {
        wxSize best = window->GetBestSize();
        best.IncTo(scrolling);
        window->CacheBestSize(best);
        wxSize least = window->GetMinSize();
        if (least.x != wxDefaultCoord && least.x < scrolling.x)
            least.x = scrolling.x;
        if (least.y != wxDefaultCoord && least.y < scrolling.y)
            least.y = scrolling.y;
        if (least != window->GetMinSize())
            window->SetMinSize(least);
    }
#endif
    for (wxWindow* child : window->GetChildren())
        if (!child->IsTopLevel())
            ForgetBestSizes(child);
}

// A shown window moved back onto the screen it is on when part of it lies
// beyond: centred on its parent while small, it may grow past the screen's
// edge once its data and fonts are in. One larger than the screen keeps its
// top left corner on it.
void KeepOnScreen(wxWindow* window)
{
    if (!window->IsTopLevel() || !window->IsShown())
        return;
    const wxRect area = wxDisplay(window).GetClientArea();
    const wxRect rect = window->GetRect();
    if (area.Contains(rect))
        return;
    const int x = std::max(area.x, std::min(rect.x, area.GetRight() + 1 - rect.width));
    const int y = std::max(area.y, std::min(rect.y, area.GetBottom() + 1 - rect.height));
    if (x != rect.x || y != rect.y)
        window->Move(x, y);
}

void FitAfresh(wxWindow* window)
{
    const wxRect before = window->GetRect();
    gtk::Restyle(window);
    ForgetBestSizes(window);
    if (wxSizer* sizer = window->GetSizer())
        sizer->SetSizeHints(window);
    else
        window->Fit();
    // A dialog grows or shrinks about its centre, where it was placed, but
    // never past the screen's edge (one shown at a corner of the screen).
    const wxSize after = window->GetSize();
    if (window->IsTopLevel() && window->IsShown() && after != before.GetSize())
    {
        window->Move(before.x + (before.width - after.x) / 2, before.y + (before.height - after.y) / 2);
        KeepOnScreen(window);
    }
    window->Layout();
    window->Refresh();
}

void RefitAfterPaint(wxPaintEvent& event)
{
    event.Skip();
    auto* window = wxDynamicCast(event.GetEventObject(), wxWindow);
    if (window == nullptr)
        return;
    window->Unbind(wxEVT_PAINT, &RefitAfterPaint);
    // Not while painting; the call goes with the window if it is destroyed.
    window->CallAfter([window] { FitAfresh(window); });
}

// A control GTK measured before styling it may still be short of what it
// needs after the pass that follows the paint: on a loaded machine GTK
// styles it later, and nothing paints the dialog again. The dialog is
// looked at a few times more and fitted again while a control is cut.
bool SomethingCut(wxWindow* window)
{
    const wxSize room = window->GetClientSize();
    for (wxWindow* child : window->GetChildren())
    {
        if (child->IsTopLevel() || !child->IsShown())
            continue;
        const wxRect rect = child->GetRect();
        if (rect.GetRight() > room.x || rect.GetBottom() > room.y)
            return true;
        // Text fields and lists have no size of their own to need.
        const bool ownSize = wxDynamicCast(child, wxTextCtrl) == nullptr && wxDynamicCast(child, wxListBox) == nullptr &&
                             wxDynamicCast(child, wxListCtrl) == nullptr && wxDynamicCast(child, wxTreeCtrl) == nullptr &&
                             dynamic_cast<wxScrollHelperBase*>(child) == nullptr;
        if (ownSize)
        {
            child->InvalidateBestSize();
            const wxSize best = child->GetBestSize();
            if (rect.width + 1 < best.x || rect.height + 1 < best.y)
                return true;
        }
        if (SomethingCut(child))
            return true;
    }
    return false;
}

class Settler : public wxTimer
{
public:
    explicit Settler(wxWindow* window) : window(window) {}

    void Look()
    {
        ticks = 15;
        Start(200);
    }

    bool For(const wxWindow* other) const { return window.get() == other; }

    void Notify() override
    {
        if (window && window->IsShownOnScreen() && SomethingCut(window))
            FitAfresh(window);
        if (window && --ticks > 0)
            return;
        Stop();
        const void* key = this;
        // Not from inside its own notification.
        wxTheApp->CallAfter([key] { Forget(key); });
    }

    // Settlers by window. Not destroyed at exit: the toolkit is gone then.
    static std::unordered_map<const wxWindow*, Settler*>& All()
    {
        static auto* all = new std::unordered_map<const wxWindow*, Settler*>;
        return *all;
    }

private:
    static void Forget(const void* settler)
    {
        for (auto it = All().begin(); it != All().end(); ++it)
            if (it->second == settler && !it->second->IsRunning())
            {
                delete it->second;
                All().erase(it);
                return;
            }
    }

    wxWeakRef<wxWindow> window;
    int ticks = 0;
};

void Settle(wxWindow* window)
{
    if (wxDynamicCast(window, wxDialog) == nullptr || wxTheApp == nullptr)
        return;
    Settler*& settler = Settler::All()[window];
    if (settler != nullptr && !settler->For(window))
    {
        // Left by a destroyed window at the same address.
        settler->Stop();
        delete settler;
        settler = nullptr;
    }
    if (settler == nullptr)
        settler = new Settler(window);
    settler->Look();
}

} // namespace

void FitNow(wxWindow* window)
{
    FitAfresh(window);
}

void Refit(wxWindow* window)
{
    // Labels changed since the last pass lost their mnemonics.
    if (window->IsTopLevel())
        AddMnemonics(window);
    FitAfresh(window);
    // GTK styles a control that was hidden (its font included) only when it
    // next lays out the window, just before painting it: the sizes measured
    // now may still be those of the default font. Measure once more after
    // that paint. One pending pass is enough, however often this is called.
    window->Unbind(wxEVT_PAINT, &RefitAfterPaint);
    window->Bind(wxEVT_PAINT, &RefitAfterPaint);
    Settle(window);
}


void FitChooserToScreen(wxDialog* chooser)
{
    wxWindow* parent = chooser->GetParent();
    // GTK sizes it again when it shows it, and may later: each time GTK
    // places it, it is brought back within the area.
    gtk::KeepWithin(chooser, wxDisplay(parent != nullptr ? parent : chooser).GetClientArea());
}

void ShowMessage(wxWindow* parent, const wxString& text)
{
    wxMessageBox(text, _("Message"), wxOK | wxCENTRE, parent);
}

namespace
{

// The box's window exists only once it is shown: its title is set then,
// unless another hook answered for it and it is already gone.
class MessageCaptionHook : public wxModalDialogHook
{
protected:
    int Enter(wxDialog* dialog) override
    {
        if (auto* box = wxDynamicCast(dialog, wxMessageDialog); box != nullptr && !box->GetTitle().empty())
        {
            wxWeakRef<wxDialog> shown(box);
            const wxString caption = box->GetTitle();
            wxTheApp->CallAfter([shown, caption] {
                if (shown)
                    shown->wxTopLevelWindow::SetTitle(caption);
            });
        }
        return wxID_NONE;
    }
    void Exit(wxDialog*) override {}
};

} // namespace

void ShowMessageBoxCaptions()
{
    static MessageCaptionHook* hook = nullptr;
    if (hook != nullptr)
        return;
    hook = new MessageCaptionHook;
    hook->Register();
}

wxStdDialogButtonSizer* OkCancelRow(wxWindow* dialog, const wxString& okLabel, const wxString& cancelLabel)
{
    auto* buttons = new wxStdDialogButtonSizer;
    buttons->AddButton(new wxButton(dialog, wxID_OK, okLabel));
    buttons->AddButton(new wxButton(dialog, wxID_CANCEL, cancelLabel));
    buttons->Realize();
    return buttons;
}

wxStdDialogButtonSizer* AddOkCancel(wxWindow* dialog, wxSizer* top, const wxString& okLabel,
                                    const wxString& cancelLabel)
{
    auto* buttons = OkCancelRow(dialog, okLabel, cancelLabel);
    top->Add(buttons, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    return buttons;
}

void AddFinishedAndAbandon(wxWindow* dialog, wxSizer* top)
{
    AddOkCancel(dialog, top, _("Finished"), _("Cancel"));
}

void LayOutNeverBelowMinimum(wxWindow* window)
{
    window->Bind(wxEVT_SIZE, [window](wxSizeEvent& event) {
        // The window's own size, not a child's passed up.
        if (event.GetEventObject() != window)
        {
            event.Skip();
            return;
        }
        // Laid out by its sizer, or a frame's only window filling it (its
        // bars aside).
        wxSizer* sizer = window->GetSizer();
        wxWindow* only = nullptr;
        auto* frame = wxDynamicCast(window, wxFrame);
        if (sizer == nullptr)
            for (wxWindow* child : window->GetChildren())
                if (!child->IsTopLevel() &&
                    (frame == nullptr || (child != frame->GetStatusBar() && child != frame->GetToolBar())))
                {
                    if (only != nullptr)
                    {
                        event.Skip();
                        return;
                    }
                    only = child;
                }
        if (sizer == nullptr && only == nullptr)
        {
            event.Skip();
            return;
        }
        const wxSize room = window->GetClientSize();
        const wxSize needed = sizer != nullptr ? sizer->GetMinSize() : only->GetEffectiveMinSize();
        if (room.x >= needed.x && room.y >= needed.y)
        {
            event.Skip();
            return;
        }
        const wxSize laid(std::max(room.x, needed.x), std::max(room.y, needed.y));
        if (sizer != nullptr)
            sizer->SetDimension(wxPoint(0, 0), laid);
        else
            only->SetSize(wxRect(wxPoint(0, 0), laid));
    });
}

void BuildDialog(wxDialog* dialog, wxWindow* parent, wxWindowID id, const wxString& caption, const wxPoint& pos,
                 const wxSize& size, long style, const std::function<void()>& createControls, const wxIcon& icon)
{
    dialog->SetExtraStyle(wxWS_EX_BLOCK_EVENTS);
    dialog->Create(parent, id, caption, pos, size, style);
    createControls();
    PrepareKeyboard(dialog);
    if (icon.IsOk())
        dialog->SetIcon(icon);
    // A dialog without controls (a notice whose title is its message) keeps
    // the size it was given: fitted to its empty sizer it would be 0x0, which
    // GTK refuses once a window manager has framed it.
    if (wxSizer* sizer = dialog->GetSizer(); sizer != nullptr && !sizer->IsEmpty())
    {
        // A window manager cuts a caption wider than the window ("Select ...
        // export"): the window is as wide as its title bar needs, the caption
        // in bold (as title bars mostly draw it) beside an icon and three
        // buttons.
        if (!caption.empty())
        {
            const wxFont bold = wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT).Bold();
            int width = 0, height = 0;
            dialog->GetTextExtent(caption, &width, &height, nullptr, nullptr, &bold);
            sizer->SetMinSize(wxSize(width + 7 * height, wxDefaultCoord));
        }
        sizer->SetSizeHints(dialog);
    }
    dialog->Centre(wxBOTH);
    LayOutNeverBelowMinimum(dialog);
    // Whatever makes it grow later (its data, its fonts), it stays on screen.
    dialog->Bind(wxEVT_SIZE, [dialog](wxSizeEvent& event) {
        event.Skip();
        dialog->CallAfter([dialog] { KeepOnScreen(dialog); });
    });
}

void SetFontAll(wxWindow* window, const wxFont& font, bool relayout, wxWindow* exceptWindow,
                wxFont* exceptFont)
{
    GiveFont(window, font, exceptWindow, exceptFont);
    gtk::Restyle(window);
    FitEach(window, exceptWindow == nullptr || relayout, exceptWindow);
    if (exceptWindow != nullptr && !relayout)
        return;
    // GTK applies a new font to its widgets only at their next style update,
    // so the sizes measured just now may still be those of the old font
    // (labels would be cut). Measure and fit once more when the toolkit has
    // caught up; the event goes with the window if it is destroyed first.
    window->CallAfter([window] {
        ForgetBestSizes(window);
        window->Fit();
        window->Layout();
        window->Refresh();
    });
}

void SetFontAllSizer(wxSizer* sizer, const wxFont& font, const std::map<const wxWindow*, wxFont>& own)
{
    for (wxSizerItem* item : sizer->GetChildren())
    {
        if (item->IsWindow())
        {
            const auto special = own.find(item->GetWindow());
            item->GetWindow()->SetFont(special != own.end() ? special->second : font);
            gtk::Restyle(item->GetWindow());
        }
        else if (item->IsSizer())
        {
            if (auto* box = wxDynamicCast(item->GetSizer(), wxStaticBoxSizer))
            {
                box->GetStaticBox()->SetFont(font);
                gtk::Restyle(box->GetStaticBox());
            }
            SetFontAllSizer(item->GetSizer(), font, own);
        }
    }
}

namespace
{

void ColourCells(wxGrid* grid, int top, int left, int bottom, int right, const wxColour& colour)
{
    top = std::max(top, 0);
    left = std::max(left, 0);
    bottom = std::min(bottom, grid->GetNumberRows() - 1);
    right = std::min(right, grid->GetNumberCols() - 1);
    for (int row = top; row <= bottom; ++row)
        for (int col = left; col <= right; ++col)
            grid->SetCellBackgroundColour(row, col, colour);
}

wxArrayString RowTexts(wxListCtrl* list, long row)
{
    wxArrayString texts;
    for (int col = 0; col < list->GetColumnCount(); ++col)
        texts.Add(list->GetItemText(row, col));
    return texts;
}

long AppendRow(wxListCtrl* list, const wxArrayString& texts)
{
    const long row = list->InsertItem(list->GetItemCount(), texts[0]);
    const size_t cols = std::min(static_cast<size_t>(list->GetColumnCount()), texts.GetCount());
    for (size_t col = 1; col < cols; ++col)
        list->SetItem(row, static_cast<int>(col), texts[col]);
    return row;
}

} // namespace

void SetRowBackgroundColour(wxGrid* grid, int row, const wxColour& colour)
{
    if (row < 0)
        return;
    ColourCells(grid, row, 0, row, grid->GetNumberCols() - 1, colour);
}

void SetColBackgroundColour(wxGrid* grid, int column, const wxColour& colour)
{
    if (column < 0)
        return;
    ColourCells(grid, 0, column, grid->GetNumberRows() - 1, column, colour);
}

void SetRectBackgroundColour(wxGrid* grid, const wxRect& block, wxColour* colour)
{
    ColourCells(grid, block.y, block.x, block.y + block.height - 1, block.x + block.width - 1,
                *colour);
}

void SetRectBackgroundColour(wxGrid* grid, const wxPoint& topLeft, const wxPoint& bottomRight,
                             wxColour* colour)
{
    ColourCells(grid, topLeft.y, topLeft.x, bottomRight.y, bottomRight.x, *colour);
}

void SaveAndDeleteTotalAndNetRows(wxListCtrl* list, wxArrayString* totalCells,
                                  wxArrayString* netCells, wxColour& netColour)
{
    if (list->IsVirtual() || list->GetItemCount() == 0)
        return;
    long last = list->GetItemCount() - 1;
    if (list->GetItemText(last, 0) == "Net")
    {
        netColour = list->GetItemTextColour(last);
        for (const wxString& text : RowTexts(list, last))
            netCells->Add(text);
        list->DeleteItem(last);
        if (--last < 0)
            return;
    }
    for (const wxString& text : RowTexts(list, last))
        totalCells->Add(text);
    list->DeleteItem(last);
}

void RestoreSavedTotalAndNetRows(wxListCtrl* list, wxArrayString* totalCells,
                                 wxArrayString* netCells, wxColour& netColour)
{
    if (list->IsVirtual())
        return;
    if (!totalCells->IsEmpty())
        AppendRow(list, *totalCells);
    if (!netCells->IsEmpty())
        list->SetItemTextColour(AppendRow(list, *netCells), netColour);
}

wxString SortByColumn(wxString accountType, wxString column, wxString* direction)
{
    *direction = *direction == "ASC" ? "DESC" : "ASC";
    // Reconciliation marks and notes read best the other way round first.
    const bool reversed = column == "Rapprochement" || column == "Note";
    const wxString word = !reversed ? *direction : *direction == "ASC" ? wxString("DESC") : wxString("ASC");
    const wxString head = " " + column + " " + word + " ";

    const wxString byDate = ", DateOperation ASC, Montant ASC";
    if (accountType == "Stocks")
    {
        if (column == "DateOperation")
            return head + ", Montant ASC";
        for (const char* c : {"Operation", "Titre", "Number", "Cours", "CoutTitres", "Fees",
                              "Rapprochement", "Category", "Dividends"})
            if (column == c)
                return head + byDate;
        if (column == "Note")
            return head;
        return wxString();
    }
    if (column == "DateOperation")
        return head + ", Montant ASC";
    for (const char* c : {"Instrument", "Tier", "Categorie", "Compte"})
        if (column == c)
            return head + byDate;
    if (column == "Montant")
        return head + ", Tier ASC" + byDate;
    if (column == "Rapprochement")
        return head + ", DateOperation, Montant ASC";
    if (column == "Note")
        return head;
    return wxString();
}
