#pragma once
// The order of the instruments in one account's bank statement: a rank
// typed beside each instrument of the account's type.

#include "reports/presentationrelevedtx.h"

#include <wx/arrstr.h>
#include <wx/dialog.h>

class wxGrid;

enum PresentationReleveIds
{
    ID_PRESENTATIONRELEVE = 10446,
    ID_GRID_PRESENTATION_RELEVE = 10447,
};

class PresentationReleve : public wxDialog
{
    wxDECLARE_DYNAMIC_CLASS(PresentationReleve);
    wxDECLARE_EVENT_TABLE();

public:
    PresentationReleve();
    PresentationReleve(wxWindow* parent, wxWindowID id = ID_PRESENTATIONRELEVE,
                       const wxString& caption = _("Bank statement layout"), const wxPoint& pos = wxDefaultPosition,
                       const wxSize& size = wxDefaultSize,
                       long style = wxCAPTION | wxRESIZE_BORDER | wxSYSTEM_MENU | wxCLOSE_BOX | wxTAB_TRAVERSAL);
    ~PresentationReleve() override = default;

    void Init();
    bool Create(wxWindow* parent, wxWindowID id = ID_PRESENTATIONRELEVE,
                const wxString& caption = _("Bank statement layout"), const wxPoint& pos = wxDefaultPosition,
                const wxSize& size = wxDefaultSize,
                long style = wxCAPTION | wxRESIZE_BORDER | wxSYSTEM_MENU | wxCLOSE_BOX | wxTAB_TRAVERSAL);
    void CreateControls();
    wxBitmap GetBitmapResource(const wxString& name);
    wxIcon GetIconResource(const wxString& name);
    static bool ShowToolTips();

    bool TransferDataToWindow() override;
    void OnOkClick(wxCommandEvent& event);
    void OnCancelClick(wxCommandEvent& event);

    PresentationReleveDTX dtxPresentationReleve;
    wxSQLite3Database* database;
    wxArrayString instruments; // English names, one per grid row
    wxGrid* gridRanks;
};
