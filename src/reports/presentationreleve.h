#pragma once
// The order of the instruments in one account's bank statement: a rank
// typed beside each instrument of the account's type.

#include "foundation/dialogskeleton.h"
#include "reports/presentationrelevedtx.h"

#include <wx/arrstr.h>

class wxGrid;

enum PresentationReleveIds
{
    ID_PRESENTATIONRELEVE = 10446,
    ID_GRID_PRESENTATION_RELEVE = 10447,
};

class PresentationReleve : public DialogSkeleton<PresentationReleve>
{
    DECLARE_DIALOG(PresentationReleve, ID_PRESENTATIONRELEVE);
    static wxString DefaultCaption() { return _("Bank statement layout"); }
    static constexpr bool WithIcon = true;

    bool TransferDataToWindow() override;
    void OnOkClick(wxCommandEvent& event);

    PresentationReleveDTX dtxPresentationReleve;
    wxSQLite3Database* database = nullptr;
    wxArrayString instruments; // English names, one per grid row
    wxGrid* gridRanks = nullptr;
};
