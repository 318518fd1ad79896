#pragma once
// The credit cards: each card's last digits and the account it is debited from.

#include "accounts/cards_and_limits.h"
#include "accounts/creditcardsdtx.h"

#include <wx/dialog.h>

#include <vector>

class wxButton;
class wxChoice;
class wxGrid;
class wxGridEvent;

enum CreditCardsIds
{
    ID_CREDITCARDS = 10210,
    ID_GRID_CREDIT_CARDS = 10211,
    ID_BUTTON_CREDIT_CARDS_ADD = 10212,
    ID_BUTTON_CREDIT_CARDS_MODIFY = 10213,
    ID_BUTTON_CREDIT_CARDS_DELETE = 10214,
    ID_BUTTON_CREDIT_CARDS_RECORD = 10215,
    ID_CHOICE_CARTES_COMPTE = 10000,
};

class CreditCards : public wxDialog
{
    wxDECLARE_DYNAMIC_CLASS(CreditCards);
    wxDECLARE_EVENT_TABLE();

public:
    CreditCards();
    CreditCards(wxWindow* parent, wxWindowID id = ID_CREDITCARDS, const wxString& caption = _("CreditCards"),
                const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                long style = wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxRESIZE_BORDER | wxTAB_TRAVERSAL);
    ~CreditCards() override;

    bool Create(wxWindow* parent, wxWindowID id = ID_CREDITCARDS, const wxString& caption = _("CreditCards"),
                const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                long style = wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxRESIZE_BORDER | wxTAB_TRAVERSAL);
    void Init();
    void CreateControls();
    wxBitmap GetBitmapResource(const wxString& name);
    wxIcon GetIconResource(const wxString& name);
    static bool ShowToolTips();

    bool TransferDataToWindow() override;

    void AddRow(int row);

    void OnCellChange(wxGridEvent& event);
    void OnCellChanged(wxGridEvent& event);
    void OnSelectCell(wxGridEvent& event);
    void OnCHOICECartesCompteSelected(wxCommandEvent& event);
    void OnBUTTONCreditCardsAddClick(wxCommandEvent& event);
    void OnBUTTONCreditCardsModifyClick(wxCommandEvent& event);
    void OnBUTTONCreditCardsDeleteClick(wxCommandEvent& event);
    void OnBUTTONCreditCardsRecordClick(wxCommandEvent& event);

    CreditCardsDTX dtx;

    wxGrid* gridCreditCards;
    wxChoice* choiceCartesCompte;
    wxButton* buttonCreditCardsAdd;
    wxButton* buttonCreditCardsModify;
    wxButton* buttonCreditCardsDelete;
    wxButton* buttonCreditCardsRecord;

    wxSQLite3Database* database;
    int rowCount;    // rows of the grid
    int selectedRow; // the row last chosen; -1 before any choice
    bool addingCard;
    bool modifyingCard;
    bool deletingCard;

private:
    // The statement that Record runs.
    enum class Pending
    {
        None,
        Insert,
        Update,
    };
    Pending pending;
    wxString pendingKey; // the stored card an update rewrites
    accounts::CardRow pendingCard;

    // The cards as stored, one per grid row from the top; rows below are new.
    std::vector<accounts::CardRow> storedCards;
    wxString Hint() const;
};
