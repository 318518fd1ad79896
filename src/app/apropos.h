#pragma once
// The about box: program, version, build date, maker, data folder, licence.

#include "app/aproposdtx.h"

#include <wx/dialog.h>

class wxGrid;
class wxTextCtrl;

enum AproposIds
{
    ID_APROPOS = 10092,
    ID_GRID_APROPOS = 10093,
    ID_TEXTCTRL_LICENCE = 10094,
    ID_BUTTON_APROPOS_OK = 10095,
};

// The licence notice the about box shows.
wxString LicenceNotice();

// The maker's contact address, as the about box shows it (empty when the
// build sets none).
wxString MakerContact();

class Apropos : public wxDialog
{
    wxDECLARE_DYNAMIC_CLASS(Apropos);
    wxDECLARE_EVENT_TABLE();

public:
    Apropos();
    Apropos(wxWindow* parent, wxWindowID id = ID_APROPOS, const wxString& caption = wxEmptyString,
            const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
            long style = wxCAPTION | wxRESIZE_BORDER | wxSYSTEM_MENU | wxCLOSE_BOX
                         | wxSTAY_ON_TOP | wxTAB_TRAVERSAL | wxFULL_REPAINT_ON_RESIZE);
    ~Apropos() override = default;

    void Init();
    bool Create(wxWindow* parent, wxWindowID id = ID_APROPOS,
                const wxString& caption = wxEmptyString, const wxPoint& pos = wxDefaultPosition,
                const wxSize& size = wxDefaultSize,
                long style = wxCAPTION | wxRESIZE_BORDER | wxSYSTEM_MENU | wxCLOSE_BOX
                             | wxSTAY_ON_TOP | wxTAB_TRAVERSAL | wxFULL_REPAINT_ON_RESIZE);
    void CreateControls();
    wxBitmap GetBitmapResource(const wxString& name);
    wxIcon GetIconResource(const wxString& name);
    static bool ShowToolTips();

    bool TransferDataToWindow() override;
    bool TransferDataFromWindow() override;

    void OnButton1Click(wxCommandEvent& event);

    AproposDTX dtx;
    wxGrid* gridApropos;
    wxTextCtrl* textCtrlLicence;
};
