#pragma once
// Test harness shared by every test program.
//
// - The test main creates the wx application and turns every wx assert into a
//   test failure (a wx assert would otherwise open a modal box and hang).
// - HOME and XDG folders point into a temporary folder for the whole run, so
//   no test touches a real user's files.
// - A modal dialog is driven by queuing steps with dialog.CallAfter(...) and
//   then calling ShowModal(); a message box raised inside a step is answered
//   with wxTEST_DIALOG(step, wxExpectModal<wxMessageDialog>(wxID_YES)).

#include <wx/string.h>
#include <wx/treebase.h>
#include <wx/window.h>

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

class wxTextCtrl;
class wxTreeCtrl;

// Readable wxString values in failure messages.
inline void PrintTo(const wxString& text, std::ostream* out)
{
    *out << '"' << text.utf8_string() << '"';
}

namespace testsupport
{

// A fresh folder under the system's temporary folder, removed with everything
// in it when the object goes away.
class TempDir
{
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    // The folder, ending with "/".
    const wxString& Path() const { return path; }
    // A path inside the folder.
    wxString File(const wxString& name) const { return path + name; }

private:
    wxString path;
};

// Fixture giving each test its own data folder.
class DataFolderTest : public ::testing::Test
{
protected:
    TempDir temp;
    wxString Folder() const { return temp.Path(); }
};

// Runs the event loop (timers, CallAfter, paint) until cond() holds or the
// time is up. Returns whether cond() held.
bool RunEventLoopUntil(const std::function<bool()>& cond, int timeoutMs = 5000);

// Handles what is pending now (pending events, CallAfter, idle).
void RunPendingEvents();

// Sends a button click to the control with this id inside the window.
void ClickButton(wxWindow* parent, int id);

// Types text into a field one character at a time, as a user does: each
// character goes in at the insertion point and raises the field's change
// event, so the field's keystroke filter runs on it (SetValue would put the
// whole text in with the insertion point at 0).
void TypeInto(wxTextCtrl* field, const wxString& text);

// Pastes text into a field at its insertion point: the paste event first,
// then the text in one change.
void PasteInto(wxTextCtrl* field, const wxString& text);

// The folder that stands in for the user's home during the test run.
const wxString& TestHome();

// The permission bits of a file or folder (-1 when it is missing).
int Permissions(const wxString& path);

// Fails (non-fatally, once per fault, naming the control) for every shown
// control of a shown window that is cut off. After the toolkit has settled:
// each control is at least as large as its best size measured afresh; a text
// field, a combo box or a spin control shows its whole value (at least one
// digit) in one line; each control lies inside its parent's client area and
// covers no sibling. Lists, trees, grids and multi-line texts scroll: they are
// held only to their place, except that a grid's cells and column labels
// show their texts whole.
// A top-level window is also walked with Tab (ExpectTabReachesEveryField).
void ExpectNothingCutOff(wxWindow* window);

// The first item below under (at any depth) whose text is text; not OK when
// there is none.
wxTreeItemId FindTreeItem(wxTreeCtrl* tree, const wxTreeItemId& under, const wxString& text);

// A control named for failure messages: its class, id, label or value, parent.
std::string Describe(wxWindow* window);

// The fields inside window (controls a user fills or presses, shown and
// enabled; a composite control counts once) in the order GTK's Tab key
// reaches them, read from where the round goes back least against the
// reading order.
std::vector<wxWindow*> TabOrder(wxWindow* window);

// Fails for each field Tab never reaches, and for each step of Tab that goes
// back against the reading order (up, unless to a column further right, or
// left along a row).
void ExpectTabReachesEveryField(wxWindow* window);

} // namespace testsupport
