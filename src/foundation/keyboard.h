#pragma once
// The keyboard conventions of a GTK desktop, given to every window at one
// place instead of dialog by dialog: mnemonics (Alt + an underlined letter)
// on buttons, check boxes and menus, none twice in one window
// or menu; a default button that Enter presses; Escape cancelling a dialog;
// the focus starting in a field rather than on a button.

#include <wx/string.h>

#include <set>
#include <vector>

class wxButton;
class wxDialog;
class wxMenu;
class wxMenuBar;
class wxTextCtrl;
class wxWindow;

// The mnemonic of a label written with '&' ("&&" is a plain '&'), lower case;
// 0 when it has none.
wchar_t MnemonicOf(const wxString& label);

// Labels with a mnemonic added to each label that has none, taken from its
// own letters (the first letter of a word first, then any letter, then a
// digit), never one of taken nor one given to another label. Earlier labels
// get the better letters; a label left without one (every letter of it
// taken) comes back unchanged. Labels without a letter (amounts, "+", "...")
// get none.
std::vector<wxString> WithMnemonics(const std::vector<wxString>& labels, std::set<wchar_t> taken = {});

// Gives a mnemonic to every shown or hidden button and check box inside
// window that has a letter in its label and no mnemonic yet, keeping those it
// has. Radio buttons are left as they are: the arrows move between them, and
// some dialogs read the chosen one's label as its value. Code reading a
// button's or check box's label reads GetLabelText(). The default button comes first, then the controls in their
// tab order. A frame's menu titles count as taken: Alt opens them too.
// Run it again after labels change.
void AddMnemonics(wxWindow* window);

// The same for a menu's items (submenus each on their own), and for a menu
// bar's titles and every menu in it.
void AddMenuMnemonics(wxMenu* menu);
void AddMenuMnemonics(wxMenuBar* bar);

// Closes the menu of the bar that is open, if any, with its grab of the
// keyboard: a command that opens a window as its menu opens (the "Year"
// menu's chooser) must not leave the menu holding the keys.
void CloseOpenMenu(wxMenuBar* bar);

// Makes a dialog work from the keyboard alone:
// - its affirmative button (wxID_OK unless it named another with
//   SetAffirmativeId), else its only button, becomes its default button
//   unless it chose one itself;
//   Enter presses it from any field that does not take Enter for itself
//   (check boxes, radio buttons and choices included);
// - Escape presses its cancel button (wxID_CANCEL, or the one it named with
//   SetEscapeId), else its only button, else closes it;
// - mnemonics as AddMnemonics gives them, again once its data are in;
// - a one-line field made read-only (a total shown) is no Tab stop;
// - a combo box is one Tab stop (its arrow none of its own), and Tab leaves
//   a grid;
// - when it opens with the focus on a button (or nowhere), the focus goes to
//   its first field (the one named with TypeFirstIn, else the first in
//   order), else to the default button.
// BuildDialog runs it; a dialog made otherwise calls it once its controls
// exist.
void PrepareKeyboard(wxDialog* dialog);

// Names the field of its dialog where the user types first (a name, when
// the day above it is already chosen): the dialog opens with the keys there,
// with or without a window manager, rather than in its first field in order.
void TypeFirstIn(wxWindow* field);

// A field whose text a button of the dialog takes (a new name and its
// "Add"): Enter there presses the first of buttons that can be pressed, so
// that what was typed is never dropped by the default button; with none of
// them usable Enter does nothing, and in the empty field it presses the
// default button as elsewhere.
void EnterPresses(wxTextCtrl* field, std::vector<wxButton*> buttons);
