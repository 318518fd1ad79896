#pragma once
// The list of transaction prototypes: delete one, change one through the
// prototype editor, jump by initial.

#include "thirdparties/gestionprototypesdtx.h"

#include <wx/dialog.h>

class TransactionList;
class wxBitmapButton;
class wxButton;
class wxListEvent;

enum GestionPrototypesIds
{
    ID_GESTIONPROTOTYPES = 10240,
    ID_BITMAPBUTTON_ABC = 10241,
    ID_LISTCTRL_PROTOTYPES = 10242,
    ID_BUTTON_GP_MODIFY = 10243,
    ID_BUTTON_GP_DELETE = 10244,
    ID_BUTTON_GP_TERMINE = 10245,
    ID_BUTTON_GP_ABANDONNER = 10246,
};

class GestionPrototypes : public wxDialog
{
    wxDECLARE_DYNAMIC_CLASS(GestionPrototypes);
    wxDECLARE_EVENT_TABLE();

public:
    GestionPrototypes();
    GestionPrototypes(wxWindow* parent, wxWindowID id = ID_GESTIONPROTOTYPES,
                      const wxString& caption = _("Management of transaction prototypes"),
                      const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                      long style = wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER | wxTAB_TRAVERSAL);
    ~GestionPrototypes() override;

    bool Create(wxWindow* parent, wxWindowID id = ID_GESTIONPROTOTYPES,
                const wxString& caption = _("Management of transaction prototypes"),
                const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                long style = wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER | wxTAB_TRAVERSAL);
    void Init();
    void CreateControls();
    wxBitmap GetBitmapResource(const wxString& name);
    wxIcon GetIconResource(const wxString& name);
    static bool ShowToolTips();

    bool TransferDataToWindow() override;
    bool TransferDataFromWindow() override;

    void OnBITMAPBUTTONAbcClick(wxCommandEvent& event);
    void OnLISTCTRLPrototypesSelected(wxListEvent& event);
    void OnLISTCTRLPrototypesItemActivated(wxListEvent& event);
    void OnLISTCTRLPrototypesRightClick(wxListEvent& event);
    void OnBUTTONGPModifyClick(wxCommandEvent& event);
    void OnBUTTONDeleteClick(wxCommandEvent& event);
    void OnBUTTONGPTermineClick(wxCommandEvent& event);
    void OnBUTTONGPAbandonnerClick(wxCommandEvent& event);

    GestionPrototypesDTX dtx;
    wxSQLite3Database* database;
    int selectedRow; // -1: none

    wxBitmapButton* buttonAbc;
    TransactionList* listPrototypes;
    wxButton* buttonModify;
    wxButton* buttonDelete;
    wxButton* buttonFinished;
    wxButton* buttonAbandon;

private:
    void Edit(long row);
    void DeleteRow(long row);
    wxString Shown(const wxString& storedInstrument) const;
};
