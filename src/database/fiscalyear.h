#pragma once
// The fiscal-year dialog: asks, on the first start, in which month the fiscal
// years begin. A fiscal year is twelve months, so the last month follows.

#include "database/fiscalyeardtx.h"
#include "foundation/dialogskeleton.h"

class wxChoice;

enum FiscalYearIds
{
    ID_FISCALYEAR = 10229,
    ID_CHOICE_FISCALYEAR_MONTH = 10230,
};

class FiscalYear : public DialogSkeleton<FiscalYear>
{
    DECLARE_DIALOG(FiscalYear, ID_FISCALYEAR);
    static wxSize DefaultSize() { return wxSize(400, 300); }

    bool TransferDataToWindow() override;
    bool TransferDataFromWindow() override;

    void OnCHOICEMonthSelected(wxCommandEvent& event);
    void OnOkClick(wxCommandEvent& event);

    FiscalYearDTX dtx;
    wxChoice* choiceMonth = nullptr;
    wxButton* buttonOk = nullptr;
};
