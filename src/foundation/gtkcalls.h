#pragma once
// What is done in GTK itself, where wxWidgets stops. These are the program's
// only calls into GTK, made through GTK's own headers: a signature that
// changes breaks the build, not the program at run time.

#include <wx/gdicmn.h>
#include <wx/string.h>

class wxButton;
class wxComboBox;
class wxMenuBar;
class wxTextCtrl;
class wxTopLevelWindow;
class wxWindow;

namespace gtk
{

// Tells the window's widget and every part of it that its style changed:
// GTK then measures it in its real font. GTK brings a widget's style (its
// font included) up to date only while it is on screen, at its next frame; a
// control given a font while hidden keeps measuring its text in the old font
// until then.
void Restyle(wxWindow* window);

// The word the button shows, without its mnemonic: the toolkit's own
// for a standard button ("Valider" for OK under a French system), which
// wx does not know.
wxString ShownLabel(wxButton* button);

// The least room GTK lays out a window that scrolls in (a grid, a tree, a
// list): its scroll bars' length. Given less, a scroll bar cannot be drawn
// and GTK complains. 0x0 for a window that does not scroll.
wxSize ScrollingMinimum(const wxWindow* window);

// Takes the field out of GTK's focus chain: Tab passes it by and a click
// leaves the keys where they were. A multi-line field shows no cursor.
void NoTabStop(wxTextCtrl* field);

// The arrow of a combo box with a text field is no Tab stop of its own: Tab
// goes from the field to the next control, Alt+Down opens the list.
void ArrowNoTabStop(wxComboBox* combo);

// Closes the menu of the bar that is open, if any, with its grab of the keys.
void CloseMenus(wxMenuBar* bar);

// Classic scroll bars for the toolkit's scrolled window inside window (its
// own or a child's): overlay scroll bars fade in and out after each scroll,
// and each frame of the fade paints the window again.
void ClassicScrollBars(wxWindow* window);

// Where GTK draws the text of a combo box's field, inside the combo box;
// empty when it cannot say.
wxRect EntryTextArea(wxComboBox* combo);

// Each time GTK places the window (sizing it from the font alone, as it
// does its own file choosers), the window is shrunk to the area where larger
// and centred in it.
void KeepWithin(wxTopLevelWindow* window, const wxRect& area);

// The window takes the keys each time it appears, as a window manager
// gives them to a new window: without one, X leaves them where they were
// (on the main window, or on none).
void TakeKeysWhenShown(wxTopLevelWindow* window);

} // namespace gtk
