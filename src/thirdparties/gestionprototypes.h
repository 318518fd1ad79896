/*
 * Declares a modal dialog that gets its input through dtx and tracks the current row in
 * selectedRow. Fill dtx after construction and before showing, since TransferDataToWindow reads
 * it.
 */
#pragma once
// The list of transaction prototypes: delete one, change one through the
// prototype editor, jump by initial.

#include "foundation/dialogskeleton.h"
#include "thirdparties/gestionprototypesdtx.h"

class TransactionList;
class wxBitmapButton;
class wxButton;
class wxListEvent;

// These ids tie the controls to the event table and must stay distinct. The ids of the third-party
// dialog begin at 10247, right after the last one here, so a new id cannot simply continue the
// run.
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

class GestionPrototypes : public DialogSkeleton<GestionPrototypes>
{
    DECLARE_DIALOG(GestionPrototypes, ID_GESTIONPROTOTYPES);
    static wxString DefaultCaption() { return _("Management of transaction prototypes"); }
    static constexpr bool WithIcon = true;

    bool TransferDataToWindow() override;

    void OnBITMAPBUTTONAbcClick(wxCommandEvent& event);
    void OnLISTCTRLPrototypesSelected(wxListEvent& event);
    void OnLISTCTRLPrototypesItemActivated(wxListEvent& event);
    void OnLISTCTRLPrototypesRightClick(wxListEvent& event);
    void OnBUTTONGPModifyClick(wxCommandEvent& event);
    void OnBUTTONDeleteClick(wxCommandEvent& event);
    void OnBUTTONGPTermineClick(wxCommandEvent& event);
    void OnBUTTONGPAbandonnerClick(wxCommandEvent& event);

    GestionPrototypesDTX dtx;
    // Copied from dtx when the window is filled.
    wxSQLite3Database* database = nullptr;
    int selectedRow = -1; // -1: none

    wxBitmapButton* buttonAbc = nullptr;
    TransactionList* listPrototypes = nullptr;
    wxButton* buttonModify = nullptr;
    wxButton* buttonDelete = nullptr;
    wxButton* buttonFinished = nullptr;
    wxButton* buttonAbandon = nullptr;

private:
    // Edit and DeleteRow do nothing when the row is out of range.
    void Edit(long row);
    void DeleteRow(long row);
    wxString Shown(const wxString& storedInstrument) const;
};
