/*
 * Declares a dialog that shows the accounts in one list box beside buttons to move, add, modify
 * and delete them. Its data come in through the public dtx, whose lists and databases are plain
 * pointers, so the caller's objects must outlive the dialog. The public members next to dtx hold
 * the state of the current session: the selection, the renames and whether the order changed.
 */
#pragma once
// The account list: the order of the accounts, and their addition,
// modification and deletion.

#include "accounts/comptedtx.h"
#include "accounts/gestioncomptesdtx.h"
#include "foundation/dialogskeleton.h"

class wxBitmapButton;
class wxButton;
class wxListBox;

// wxWidgets matches events to handlers by these numbers, so two controls of the dialog must not
// share one.
enum GestionComptesIds
{
    ID_GESTIONCOMPTES = 10233,
    ID_LISTBOX_GC_COMPTES = 10234,
    ID_BITMAPBUTTON_UP = 10235,
    ID_BITMAPBUTTON_DOWN = 10236,
    ID_BUTTON_ADD_GC = 10237,
    ID_BUTTON_MODIFY_GC = 10238,
    ID_BUTTON_DELETE_GC = 10239,
};

class GestionComptes : public DialogSkeleton<GestionComptes>
{
    DECLARE_DIALOG(GestionComptes, ID_GESTIONCOMPTES);
    static wxString DefaultCaption() { return _("Accounts management"); }
    static constexpr bool WithIcon = true;

    bool TransferDataToWindow() override;

    void OnLISTBOXGCComptesSelected(wxCommandEvent& event);
    void OnLISTBOXGCComptesDoubleClicked(wxCommandEvent& event);
    void OnBITMAPBUTTONUpClick(wxCommandEvent& event);
    void OnBITMAPBUTTONDownClick(wxCommandEvent& event);
    void OnBUTTONAddGCClick(wxCommandEvent& event);
    void OnBUTTONModifyGCClick(wxCommandEvent& event);
    void OnBUTTONDeleteCGClick(wxCommandEvent& event);
    void OnOkClick(wxCommandEvent& event);

    GestionComptesDTX dtx;

    // Renames made in the dialog, former and recorded names in parallel.
    wxArrayString renamedFrom;
    // The entry at an index here belongs to the one at the same index in renamedFrom, so both must
    // grow together.
    wxArrayString renamedTo;

    wxSQLite3Database* database = nullptr;
    bool orderChanged = false;
    // -1 equals wxNOT_FOUND, the list box's answer when nothing is selected.
    int selectedIndex = -1;
    wxString selectedName;
    wxArrayString consolidatedRows;

private:
    CompteDTX FormData(bool modify, const wxString& name) const;
    wxString TypeOf(const wxString& name);
    void SelectionButtons(int position);
    void ClearSelection();
    void SyncWithAccountList();
    void OpenConsolidated(const wxString& name);

    wxListBox* listBoxComptes = nullptr;
    wxBitmapButton* buttonUp = nullptr;
    wxBitmapButton* buttonDown = nullptr;
    wxButton* buttonAdd = nullptr;
    wxButton* buttonModify = nullptr;
    wxButton* buttonDelete = nullptr;
};
