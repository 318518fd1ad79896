#pragma once
// A small modeless notice: its message is its title, shown while a long
// piece of work runs. It has no controls and no handlers of its own.

#include <wx/dialog.h>

#define ID_INFORMATION 10073
#define SYMBOL_INFORMATION_STYLE (wxCAPTION | wxRESIZE_BORDER | wxSYSTEM_MENU | wxCLOSE_BOX | wxTAB_TRAVERSAL)
#define SYMBOL_INFORMATION_SIZE wxSize(400, 300)

class Information : public wxDialog
{
    wxDECLARE_DYNAMIC_CLASS(Information);
    wxDECLARE_EVENT_TABLE();

public:
    Information();
    Information(wxWindow* parent, wxWindowID id = ID_INFORMATION,
                const wxString& caption = _("Information"), const wxPoint& pos = wxDefaultPosition,
                const wxSize& size = SYMBOL_INFORMATION_SIZE, long style = SYMBOL_INFORMATION_STYLE);

    bool Create(wxWindow* parent, wxWindowID id = ID_INFORMATION,
                const wxString& caption = _("Information"), const wxPoint& pos = wxDefaultPosition,
                const wxSize& size = SYMBOL_INFORMATION_SIZE, long style = SYMBOL_INFORMATION_STYLE);

    void Init();
    void CreateControls();

    wxBitmap GetBitmapResource(const wxString& name);
    wxIcon GetIconResource(const wxString& name);
    static bool ShowToolTips();
};
