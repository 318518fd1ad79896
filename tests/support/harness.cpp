#include "harness.h"

#include <wx/app.h>
#include <wx/button.h>
#include <wx/combobox.h>
#include <wx/dir.h>
#include <wx/evtloop.h>
#include <wx/dcclient.h>
#include <wx/filename.h>
#include <wx/grid.h>
#include <wx/listbox.h>
#include <wx/listctrl.h>
#include <wx/scrolwin.h>
#include <wx/spinctrl.h>
#include <wx/statbox.h>
#include <wx/stopwatch.h>
#include <wx/textctrl.h>
#include <wx/treectrl.h>

#include <gtk/gtk.h>
#include <sstream>

#include <cstdlib>
#include <sys/stat.h>
#include <unistd.h>

namespace testsupport
{

TempDir::TempDir()
{
    char pattern[] = "/tmp/tallora-test-XXXXXX";
    const char* made = mkdtemp(pattern);
    if (made == nullptr)
        throw std::runtime_error("cannot create a temporary folder");
    path = wxString::FromUTF8(made) + "/";
}

TempDir::~TempDir()
{
    if (!path.empty())
        wxFileName::Rmdir(path, wxPATH_RMDIR_RECURSIVE);
}

void RunPendingEvents()
{
    wxEventLoopBase* active = wxEventLoopBase::GetActive();
    if (active != nullptr)
    {
        while (active->Pending())
            active->Dispatch();
        if (wxTheApp != nullptr)
            wxTheApp->ProcessPendingEvents();
        active->ProcessIdle();
        return;
    }
    wxEventLoop loop;
    wxEventLoopActivator activate(&loop);
    while (loop.Pending())
        loop.Dispatch();
    if (wxTheApp != nullptr)
        wxTheApp->ProcessPendingEvents();
    loop.ProcessIdle();
}

bool RunEventLoopUntil(const std::function<bool()>& cond, int timeoutMs)
{
    wxStopWatch watch;
    wxEventLoopBase* active = wxEventLoopBase::GetActive();
    std::unique_ptr<wxEventLoop> own;
    std::unique_ptr<wxEventLoopActivator> activate;
    if (active == nullptr)
    {
        own = std::make_unique<wxEventLoop>();
        activate = std::make_unique<wxEventLoopActivator>(own.get());
        active = own.get();
    }
    while (!cond())
    {
        if (watch.Time() > timeoutMs)
            return cond();
        if (active->Pending())
            active->Dispatch();
        else
            active->DispatchTimeout(10);
        if (wxTheApp != nullptr)
            wxTheApp->ProcessPendingEvents();
        active->ProcessIdle();
    }
    return true;
}

void ClickButton(wxWindow* parent, int id)
{
    wxWindow* control = parent->FindWindow(id);
    ASSERT_NE(control, nullptr) << "no control with id " << id;
    wxCommandEvent click(wxEVT_BUTTON, id);
    click.SetEventObject(control);
    control->GetEventHandler()->ProcessEvent(click);
}

std::string Describe(wxWindow* window)
{
    std::ostringstream out;
    out << wxString(window->GetClassInfo()->GetClassName()).utf8_string() << " id " << window->GetId();
    wxString label = window->GetLabel();
    if (auto* text = wxDynamicCast(window, wxTextCtrl))
        label = text->GetValue();
    else if (auto* combo = wxDynamicCast(window, wxComboBox))
        label = combo->GetValue();
    label.Replace("\n", "\\n");
    out << " \"" << label.utf8_string() << "\"";
    if (wxWindow* parent = window->GetParent())
        out << " in " << wxString(parent->GetClassInfo()->GetClassName()).utf8_string() << " \"" << parent->GetLabel().utf8_string() << "\"";
    return out.str();
}

namespace
{

// Lists, trees, grids and multi-line texts show their content by scrolling:
// their best size is their whole content, and what is inside them is theirs.
bool Scrolls(wxWindow* window)
{
    if (auto* text = wxDynamicCast(window, wxTextCtrl))
        return text->IsMultiLine();
    return wxDynamicCast(window, wxListBox) != nullptr || wxDynamicCast(window, wxListCtrl) != nullptr ||
           wxDynamicCast(window, wxTreeCtrl) != nullptr || dynamic_cast<wxScrollHelperBase*>(window) != nullptr;
}

// One fault found, written as a stream.
struct Fault
{
    std::ostringstream out;
    template <typename T>
    Fault& operator<<(const T& value)
    {
        out << value;
        return *this;
    }
    operator std::string() const { return out.str(); }
};

std::string Text(const wxSize& size)
{
    return std::to_string(size.x) + "x" + std::to_string(size.y);
}

// Where GTK draws the text of an entry (a one-line text field, the field of a
// combo box or of a spin control). wx measures a GTK entry with the offset of
// its text inside its current size, so that its best size grows with each
// new measure; what the entry must do is show its text in this area.
bool EntryTextArea(wxWindow* window, wxRect* area)
{
    GtkWidget* widget = window->GetHandle();
    if (wxDynamicCast(window, wxComboBox) != nullptr && widget != nullptr && GTK_IS_BIN(widget))
        widget = gtk_bin_get_child(GTK_BIN(widget));
    if (widget == nullptr || !GTK_IS_ENTRY(widget))
        return false;
    GdkRectangle drawn{};
    gtk_entry_get_text_area(GTK_ENTRY(widget), &drawn);
    *area = wxRect(drawn.x, drawn.y, drawn.width, drawn.height);
    return true;
}

// The text an entry must show whole: its value, at least one digit.
wxString EntryText(wxWindow* window)
{
    wxString value;
    if (auto* text = wxDynamicCast(window, wxTextCtrl))
        value = text->GetValue();
    else if (auto* combo = wxDynamicCast(window, wxComboBox))
        value = combo->GetValue();
    else if (auto* spin = wxDynamicCast(window, wxSpinCtrl))
        value = wxString::Format("%d", spin->GetValue());
    return value.empty() ? wxString("0") : value;
}

// A grid scrolls, but each of its cells and column labels shows its text
// whole: the renderers draw it one pixel inside the cell.
void CheckGridTexts(wxGrid* grid, std::vector<std::string>& faults)
{
    wxClientDC dc(grid);
    auto check = [&](const wxString& text, const wxFont& font, const wxSize& room, const std::string& where) {
        if (text.empty())
            return;
        dc.SetFont(font);
        const wxSize needed = dc.GetMultiLineTextExtent(text);
        if (room.x - 2 + 1 < needed.x || room.y - 2 + 1 < needed.y)
            faults.push_back(Fault() << Describe(grid) << ": " << where << " \"" << text.utf8_string() << "\" needs "
                          << Text(needed) << " in " << Text(room));
    };
    for (int col = 0; col < grid->GetNumberCols(); ++col)
    {
        if (!grid->IsColShown(col))
            continue; // a hidden column shows nothing to cut
        if (grid->GetColLabelSize() > 0)
            check(grid->GetColLabelValue(col), grid->GetLabelFont(),
                  wxSize(grid->GetColSize(col), grid->GetColLabelSize()), "column label");
        for (int row = 0; row < grid->GetNumberRows(); ++row)
            check(grid->GetCellValue(row, col), grid->GetCellFont(row, col),
                  wxSize(grid->GetColSize(col), grid->GetRowSize(row)),
                  "cell " + std::to_string(row) + "," + std::to_string(col));
    }
}

void CheckChildren(wxWindow* parent, std::vector<std::string>& faults)
{
    const wxSize room = parent->GetClientSize();
    std::vector<wxWindow*> placed;
    for (wxWindow* child : parent->GetChildren())
    {
        if (child->IsTopLevel() || !child->IsShown())
            continue;
        const wxRect rect = child->GetRect();
        const wxSize size = rect.GetSize();
        if (rect.x < -1 || rect.y < -1 || rect.GetRight() + 1 > room.x + 1 || rect.GetBottom() + 1 > room.y + 1)
            faults.push_back(Fault() << Describe(child) << ": at " << rect.x << "," << rect.y << " size "
                                     << Text(size) << " outside its parent's client area " << Text(room));

        wxRect area;
        const bool entry = EntryTextArea(child, &area);
        if (entry)
        {
            const wxString text = EntryText(child);
            const wxSize needed(child->GetTextExtent(text).x, child->GetCharHeight());
            if (area.width + 1 < needed.x || area.height + 1 < needed.y)
                faults.push_back(Fault() << Describe(child) << ": size " << Text(size) << " leaves "
                                         << Text(area.GetSize()) << " for its text, \"" << text.utf8_string()
                                         << "\" needs " << Text(needed));
        }
        // A text field's best size is only wx's default width (and the
        // growing height above): its text is what it must show.
        const auto* text = wxDynamicCast(child, wxTextCtrl);
        if (!Scrolls(child) && text == nullptr)
        {
            child->InvalidateBestSize();
            const wxSize best = child->GetBestSize();
            if (size.x + 1 < best.x || size.y + 1 < best.y)
                faults.push_back(Fault() << Describe(child) << ": size " << Text(size)
                                         << " smaller than its best size " << Text(best));
        }

        // A static box frames the controls drawn over it.
        if (wxDynamicCast(child, wxStaticBox) == nullptr)
        {
            for (wxWindow* other : placed)
            {
                const wxRect common = rect.Intersect(other->GetRect());
                if (common.width > 1 && common.height > 1)
                    faults.push_back(Fault() << Describe(child) << " at " << rect.x << "," << rect.y << " size "
                                             << Text(size) << " covers " << Describe(other) << " at "
                                             << other->GetRect().x << "," << other->GetRect().y << " size "
                                             << Text(other->GetSize()));
            }
            placed.push_back(child);
        }

        if (auto* grid = wxDynamicCast(child, wxGrid))
            CheckGridTexts(grid, faults);
        if (!Scrolls(child))
            CheckChildren(child, faults);
    }
}

} // namespace

int Permissions(const wxString& path)
{
    struct stat info;
    if (stat(path.fn_str(), &info) != 0)
        return -1;
    return info.st_mode & 0777;
}

wxTreeItemId FindTreeItem(wxTreeCtrl* tree, const wxTreeItemId& under, const wxString& text)
{
    wxTreeItemIdValue cookie;
    for (wxTreeItemId child = tree->GetFirstChild(under, cookie); child.IsOk(); child = tree->GetNextChild(under, cookie))
    {
        if (tree->GetItemText(child) == text)
            return child;
        const wxTreeItemId found = FindTreeItem(tree, child, text);
        if (found.IsOk())
            return found;
    }
    return wxTreeItemId();
}

void ExpectNothingCutOff(wxWindow* window)
{
    ASSERT_NE(window, nullptr);
    // GTK styles, sizes and draws its widgets in its own time, later on a
    // loaded machine: the window is looked at until it is whole, and what is
    // still cut after a generous while is reported.
    std::vector<std::string> faults;
    const auto whole = [&] {
        if (!window->IsShownOnScreen())
            return false;
        window->Update();
        RunPendingEvents();
        faults.clear();
        CheckChildren(window, faults);
        return faults.empty();
    };
    RunPendingEvents();
    RunEventLoopUntil(whole, 10000);
    ASSERT_TRUE(window->IsShownOnScreen()) << Describe(window) << " is not shown";
    for (const std::string& fault : faults)
        ADD_FAILURE() << fault;
    if (window->IsTopLevel())
        ExpectTabReachesEveryField(window);
}

void TypeInto(wxTextCtrl* field, const wxString& text)
{
    for (const wxUniChar c : text)
        field->WriteText(wxString(c));
}

void PasteInto(wxTextCtrl* field, const wxString& text)
{
    wxClipboardTextEvent paste(wxEVT_TEXT_PASTE, field->GetId());
    paste.SetEventObject(field);
    field->GetEventHandler()->ProcessEvent(paste);
    field->WriteText(text);
}

} // namespace testsupport
