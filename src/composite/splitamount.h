#pragma once
// The split picker: the persons who share one element of a composite
// amount. OK is offered only while exactly two names are checked.

#include "composite/splitamountdtx.h"
#include "foundation/dialogskeleton.h"

#include <wx/dynarray.h>

class wxButton;
class wxCheckListBox;

enum SplitAmountIds
{
    ID_SPLITAMOUNT = 10541,
    ID_CHECKLISTBOX_PERSONS = 10542,
};

class SplitAmount : public DialogSkeleton<SplitAmount>
{
    DECLARE_DIALOG(SplitAmount, ID_SPLITAMOUNT);
    static wxString DefaultCaption() { return _("SplitPersons"); }
    static wxSize DefaultSize() { return wxSize(400, 300); }

    bool TransferDataToWindow() override;

    void OnCHECKLISTBOXPersonsToggled(wxCommandEvent& event);
    void OnOkClick(wxCommandEvent& event);

    SplitAmountDTX dtx;
    wxCheckListBox* listPersons = nullptr;
    wxButton* buttonOk = nullptr;
    wxArrayInt checkedPositions;
};
