#pragma once
// The transaction-details window, as far as the card use needs it: it lists
// the rows of Mouvements handed to it, in their order.

#include "reports/detaildesoperationsdtx.h"
#include "view/transactionrows.h"

#include <wx/dialog.h>

class TransactionList;
class wxListEvent;
class wxStaticText;

enum DetailDesOperationsIds
{
    ID_DETAILDESOPERATIONS = 10218,
    ID_LISTCTRL_DETAIL = 10219,
};

// The list rows of a result set of Mouvements rows, read from where it stands
// to its end: date (in the display mode), instrument, third party, debit,
// credit, category, note; rows alternate between the first two colours.
TransactionRows PrepareDetailRows(wxSQLite3ResultSet& rows, bool separatorComma, int dateDisplayMode,
                                  const wxColour& first, const wxColour& second);

class DetailDesOperations : public wxDialog
{
    wxDECLARE_DYNAMIC_CLASS(DetailDesOperations);

public:
    DetailDesOperations();
    DetailDesOperations(wxWindow* parent, wxWindowID id = ID_DETAILDESOPERATIONS,
                        const wxString& caption = _("List of transactions"), const wxPoint& pos = wxDefaultPosition,
                        const wxSize& size = wxDefaultSize,
                        long style = wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxMINIMIZE_BOX | wxMAXIMIZE_BOX |
                                     wxRESIZE_BORDER);
    ~DetailDesOperations() override;

    bool Create(wxWindow* parent, wxWindowID id = ID_DETAILDESOPERATIONS,
                const wxString& caption = _("List of transactions"), const wxPoint& pos = wxDefaultPosition,
                const wxSize& size = wxDefaultSize,
                long style = wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxMINIMIZE_BOX | wxMAXIMIZE_BOX |
                             wxRESIZE_BORDER);
    void Init();
    void CreateControls();

    bool TransferDataToWindow() override;

    // Pending mode: dtx.Compte is the translated "Pending transactions". The
    // list holds the pending rows of every account but composite elements,
    // sorted on the date or the third party; a right click deletes or
    // changes a row, its following copies or a composite group.
    bool PendingMode() const;
    void SetUpPendingMode();
    // Lists the pending rows again; false when there is none.
    bool FillPendingList();
    void OnPendingColumnClick(wxListEvent& event);
    void OnPendingRightClick(wxListEvent& event);

    // Securities mode: dtx.Titre names a share (see detail_securities.h).
    bool SecuritiesMode() const;
    void SetUpSecuritiesMode();

    DetailDesOperationsDTX dtx;
    bool pendingByThirdParty = false;
    wxStaticText* staticHeading;
    TransactionList* listDetail;
};
