#pragma once
// The about box: program, version, build date, maker, data folder, licence.

#include "app/aproposdtx.h"
#include "foundation/dialogskeleton.h"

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

class Apropos : public DialogSkeleton<Apropos>
{
    DECLARE_DIALOG(Apropos, ID_APROPOS);
    static constexpr long DefaultStyle = wxCAPTION | wxRESIZE_BORDER | wxSYSTEM_MENU | wxCLOSE_BOX | wxSTAY_ON_TOP
                                      | wxTAB_TRAVERSAL | wxFULL_REPAINT_ON_RESIZE;
    static constexpr bool WithIcon = true;

    bool TransferDataToWindow() override;

    void OnButton1Click(wxCommandEvent& event);

    AproposDTX dtx;
    wxGrid* gridApropos = nullptr;
    wxTextCtrl* textCtrlLicence = nullptr;
};
