#pragma once
// Small window helpers many dialogs share: the user's font on a whole
// dialog, grid colours, the total rows of a list, and the sort order of a
// transaction list.

#include <map>
#include <wx/arrstr.h>
#include <wx/colour.h>
#include <wx/font.h>
#include <wx/gdicmn.h>
#include <wx/icon.h>
#include <wx/intl.h>
#include <wx/string.h>

#include <functional>

class wxDialog;
class wxGrid;
class wxListCtrl;
class wxSizer;
class wxStdDialogButtonSizer;
class wxWindow;

// An OK box captioned "Message" over parent.
void ShowMessage(wxWindow* parent, const wxString& text);

// The toolkit's message boxes leave the window untitled whatever caption
// they are given: from this call on, every one shows its caption ("Message")
// in its title bar. The application calls it once at its start.
void ShowMessageBoxCaptions();

// A dialog's row of its wxID_OK and wxID_CANCEL buttons, with these labels,
// made in that order (Tab follows it); GetAffirmativeButton and
// GetCancelButton give them.
wxStdDialogButtonSizer* OkCancelRow(wxWindow* dialog, const wxString& okLabel = _("&OK"),
                                    const wxString& cancelLabel = _("&Cancel"));
// The same row centred at the end of top.
wxStdDialogButtonSizer* AddOkCancel(wxWindow* dialog, wxSizer* top, const wxString& okLabel = _("&OK"),
                                    const wxString& cancelLabel = _("&Cancel"));

// The "Finished" (OK) and "Abandon" (Cancel) buttons of an editing dialog,
// centred at the end of top.
void AddFinishedAndAbandon(wxWindow* dialog, wxSizer* top);

// The second step of a dialog's two-step construction: the window, its
// controls (createControls), its keyboard (PrepareKeyboard: default button,
// Enter, Escape, mnemonics), the icon when there is one, the size its sizer
// asks for, centred on its parent.
void BuildDialog(wxDialog* dialog, wxWindow* parent, wxWindowID id, const wxString& caption, const wxPoint& pos,
                 const wxSize& size, long style, const std::function<void()>& createControls,
                 const wxIcon& icon = wxNullIcon);

// A top-level window's controls are never laid out in less room than they
// need: GTK may size the window, for a moment, below what its controls ask
// for (the size it had while a larger one is on its way to the screen, or a
// size it gives before the first), and a toolbar or a scroll bar squeezed
// below its own minimum cannot be drawn (GTK complains). They are then laid
// out at their minimum, cut by the window's edge until the window has its
// size. BuildDialog does it for its dialogs.
void LayOutNeverBelowMinimum(wxWindow* window);

// GTK sizes its file and folder choosers from the font alone and centres
// them on their parent, so on a laptop screen they reach past its edges
// (1096x822 at y=-27 on 1366x768: the name field and the buttons cut off).
// Called before ShowModal: once shown, the chooser is shrunk to the work area
// of its screen where larger, and centred in it.
void FitChooserToScreen(wxDialog* chooser);

// Gives font to window and everything in it, then fits, lays out and
// refreshes each window from the innermost out. exceptWindow, when given,
// gets exceptFont instead and is not descended into.
void SetFontAll(wxWindow* window, const wxFont& font, bool relayout = true,
                wxWindow* exceptWindow = nullptr, wxFont* exceptFont = nullptr);
// Measures window and everything in it afresh, fits the window to its sizer
// and lays it out; once more when GTK has caught up. A top-level window's new
// labels get their mnemonics. For a dialog that has
// shown or hidden controls or changed their texts: the sizes cached until
// then are those of the old texts, or of controls measured while hidden,
// before GTK gave them their font, and would cut them off.
void Refit(wxWindow* window);

// Refit's first measure alone, with no second pass after painting: for a
// window that its caller sizes itself afterwards, which that pass would undo.
void FitNow(wxWindow* window);
// Gives font to the windows of a sizer and the boxes of its static-box
// sizers, without fitting anything; a window of own takes its own font
// instead (one font given once: a second font given at once may be drawn
// in the first).
void SetFontAllSizer(wxSizer* sizer, const wxFont& font, const std::map<const wxWindow*, wxFont>& own = {});

void SetRowBackgroundColour(wxGrid* grid, int row, const wxColour& colour);
void SetColBackgroundColour(wxGrid* grid, int column, const wxColour& colour);
// Cells of the block (x, y are column and row); parts beyond the grid left out.
void SetRectBackgroundColour(wxGrid* grid, const wxRect& block, wxColour* colour);
// Cells from topLeft to bottomRight, both included.
void SetRectBackgroundColour(wxGrid* grid, const wxPoint& topLeft, const wxPoint& bottomRight,
                             wxColour* colour);

// Takes the "Net" row (when the last row is one) and the total row off the
// end of a list, keeping their texts; the restore puts them back at the end.
void SaveAndDeleteTotalAndNetRows(wxListCtrl* list, wxArrayString* totalCells,
                                  wxArrayString* netCells, wxColour& netColour);
void RestoreSavedTotalAndNetRows(wxListCtrl* list, wxArrayString* totalCells,
                                 wxArrayString* netCells, wxColour& netColour);

// Flips direction ("ASC"/"DESC") and gives the ORDER BY keys of a
// transaction list sorted on column, with its tie-breaks; empty for a column
// that does not sort. accountType "Stocks" is a securities account.
wxString SortByColumn(wxString accountType, wxString column, wxString* direction);
