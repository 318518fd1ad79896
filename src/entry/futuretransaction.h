#pragma once
// The warning shown when a transaction is dated after today, with the
// choice of not showing it again (kept in the global base's preferences).

#include "entry/futuretransactiondtx.h"
#include "foundation/dialogskeleton.h"

#include <wx/bitmap.h>
#include <wx/icon.h>

class wxButton;
class wxCheckBox;
class wxStaticText;

enum FutureTransactionIds
{
    ID_FUTURETRANSACTION = 10231,
    ID_CHECKBOX_DISPLAY = 10232,
};

// Writes the preference ('Y' when the warning stays on).
void StoreFutureWarning(wxSQLite3Database& globalDb, bool display);

class FutureTransaction : public DialogSkeleton<FutureTransaction>
{
    DECLARE_DIALOG(FutureTransaction, ID_FUTURETRANSACTION);
    static wxSize DefaultSize() { return wxSize(400, 300); }
    static constexpr bool WithIcon = true;

    bool TransferDataToWindow() override;

    void OnCHECKBOXDisplayClick(wxCommandEvent& event);
    void OnOkClick(wxCommandEvent& event);

    wxStaticText* staticTextFutureTitle = nullptr;
    wxCheckBox* checkBoxDisplay = nullptr;
    wxButton* buttonRemember = nullptr;
    FutureTransactionDTX futureTransactionData;
    wxSQLite3Database* preferencesDb = nullptr;
};
