#pragma once
// The credit cards: each card's last digits and the account it is debited from.

#include "accounts/cards_and_limits.h"
#include "accounts/creditcardsdtx.h"
#include "foundation/dialogskeleton.h"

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

class CreditCards : public DialogSkeleton<CreditCards>
{
    DECLARE_DIALOG(CreditCards, ID_CREDITCARDS);
    static wxString DefaultCaption() { return _("CreditCards"); }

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

    wxGrid* gridCreditCards = nullptr;
    wxChoice* choiceCartesCompte = nullptr;
    wxButton* buttonCreditCardsAdd = nullptr;
    wxButton* buttonCreditCardsModify = nullptr;
    wxButton* buttonCreditCardsDelete = nullptr;
    wxButton* buttonCreditCardsRecord = nullptr;

    wxSQLite3Database* database = nullptr;
    int rowCount = 0;    // rows of the grid
    int selectedRow = -1; // the row last chosen; -1 before any choice
    bool addingCard = false;
    bool modifyingCard = false;
    bool deletingCard = false;

private:
    // The statement that Record runs.
    enum class Pending
    {
        None,
        Insert,
        Update,
    };
    Pending pending = Pending::None;
    wxString pendingKey; // the stored card an update rewrites
    accounts::CardRow pendingCard;

    // The cards as stored, one per grid row from the top; rows below are new.
    std::vector<accounts::CardRow> storedCards;
    wxString Hint() const;
};
