#include "query/interro.h"

#include "accounts/composites.h"
#include "accounts/compositesdtx.h"
#include "accounts/group_rows.h"
#include "database/yearfiles.h"
#include "foundation/amounts.h"
#include "foundation/dberror.h"
#include "foundation/keyboard.h"
#include "foundation/lettres.h"
#include "foundation/tree.h"
#include "foundation/uihelpers.h"
#include "printing/exportfiles.h"
#include "query/date.h"
#include "query/similarthirdparties.h"
#include "view/columnsets.h"
#include "view/listsort.h"
#include "view/transactionlist.h"

#include <wx/artprov.h>
#include <wx/bmpbuttn.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/filename.h>
#include <wx/gbsizer.h>
#include <wx/intl.h>
#include <wx/listbox.h>
#include <wx/menu.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

wxIMPLEMENT_DYNAMIC_CLASS(Interro, wxDialog);

wxBEGIN_EVENT_TABLE(Interro, wxDialog)
    EVT_CLOSE(Interro::OnCloseWindow)
    EVT_RADIOBUTTON(ID_RADIOBUTTON_CURRENT_YEAR, Interro::OnRADIO_BUTTONCurrentYearSelected)
    EVT_RADIOBUTTON(ID_RADIOBUTTON_SELECTED_YEAR, Interro::OnRADIO_BUTTONSelectedYearSelected)
    EVT_RADIOBUTTON(ID_RADIOBUTTON_ALL_YEARS, Interro::OnRADIO_BUTTONAllYearsSelected)
    EVT_BUTTON(ID_BITMAPBUTTON_PERIOD_START, Interro::OnBITMAPBUTTONPeriodStartClick)
    EVT_BUTTON(ID_BITMAPBUTTON_PERIOD_END, Interro::OnBITMAPBUTTONPeriodEndClick)
    EVT_BUTTON(ID_BITMAPBUTTON_CLEAR_PERIOD, Interro::OnBITMAPBUTTONClearPeriodClick)
    EVT_BUTTON(ID_BITMAPBUTTON_INTERRO_EXCEL, Interro::OnBITMAPBUTTONInterroExcelClick)
    EVT_LISTBOX(ID_LISTBOX_MONTHS_OR_YEARS, Interro::OnLISTBOXMonthsOrYearsSelected)
    EVT_LISTBOX(ID_LISTBOX_ACCOUNTS, Interro::OnLISTBOXAccountsSelected)
    EVT_TREE_SEL_CHANGED(ID_TREECTRL_GROUPED_ACCOUNTS, Interro::OnTREECTRLInterroGroupedAccountSelChanged)
    EVT_TREE_ITEM_RIGHT_CLICK(ID_TREECTRL_GROUPED_ACCOUNTS, Interro::OnTREECTRLInterroGroupedAccountItemRightClick)
    EVT_CHECKBOX(ID_CHECKBOX_GROUPED_ACCOUNTS, Interro::OnCHECKBOXInterroGroupedAccountsClick)
    EVT_BUTTON(ID_BITMAPBUTTON_PLUS_ACCOUNTS, Interro::OnBITMAPBUTTONInterroPlusAccountsClick)
    EVT_BUTTON(ID_BITMAPBUTTON_TIERS_LETTER, Interro::OnBITMAPBUTTONIOnterroTiersClick)
    EVT_LISTBOX(ID_LISTBOX_TIERS, Interro::OnLISTBOXITTiersSelected)
    EVT_TREE_SEL_CHANGED(ID_TREECTRL_GROUPED_TIERS, Interro::OnTREECTRLInterroGroupedTiersSelChanged)
    EVT_TREE_ITEM_RIGHT_CLICK(ID_TREECTRL_GROUPED_TIERS, Interro::OnTREECTRLInterroGroupedTiersItemRightClick)
    EVT_CHECKBOX(ID_CHECKBOX_GROUPED_TIERS, Interro::OnCHECKBOXInterroGroupedTiersClick)
    EVT_BUTTON(ID_BITMAPBUTTON_PLUS_TIERS, Interro::OnBITMAPBUTTONInterroPlusTiersClick)
    EVT_LISTBOX(ID_LISTBOX_INSTRUMENTS, Interro::OnLISTBOXITInstrumentsSelected)
    EVT_BUTTON(ID_BITMAPBUTTON_CATEGORIES_LETTER, Interro::OnBITMAPBUTTONInterroCatClick)
    EVT_TREE_SEL_CHANGED(ID_TREECTRL_CATEGORIES, Interro::OnTREECTRLInterroCategoriesSelChanged)
    EVT_TREE_ITEM_RIGHT_CLICK(ID_TREECTRL_CATEGORIES, Interro::OnTREECTRLInterroCategoriesRightClick)
    EVT_TREE_SEL_CHANGED(ID_TREECTRL_GROUPED_CATEGORIES, Interro::OnTREECTRLInterroGroupedCategoriesSelChanged)
    EVT_TREE_ITEM_RIGHT_CLICK(ID_TREECTRL_GROUPED_CATEGORIES, Interro::OnTREECTRLInterroGroupedCategoriesItemRightClick)
    EVT_CHECKBOX(ID_CHECKBOX_GROUPED_CATEGORIES, Interro::OnCHECKBOXInterroGroupedCategoriesClick)
    EVT_BUTTON(ID_BITMAPBUTTON_PLUS_CATEGORIES, Interro::OnBITMAPBUTTONInterroPlusCategoriesClick)
    EVT_TEXT(ID_TEXTCTRL_MONTANT, Interro::OnTEXTCTRLMontantTextUpdated)
    EVT_RADIOBUTTON(ID_RADIOBUTTON_LESS_THAN, Interro::OnCriterionOption)
    EVT_RADIOBUTTON(ID_RADIOBUTTON_MORE_THAN, Interro::OnCriterionOption)
    EVT_RADIOBUTTON(ID_RADIOBUTTON_RECONCILED, Interro::OnCriterionOption)
    EVT_RADIOBUTTON(ID_RADIOBUTTON_NOT_RECONCILED, Interro::OnCriterionOption)
    EVT_RADIOBUTTON(ID_RADIOBUTTON_RECONCILED_ALL, Interro::OnCriterionOption)
    EVT_TEXT(ID_TEXTCTRL_QUERY_NOTE, Interro::OnCriterionOption)
    EVT_BUTTON(wxID_OK, Interro::OnOkClick)
    EVT_BUTTON(wxID_CANCEL, Interro::OnCancelClick)
    EVT_TIMER(ID_TIMER_INTERRO_START, Interro::OnTimerStart)
    EVT_LIST_ITEM_RIGHT_CLICK(ID_LISTCTRL_RESULTS, Interro::OnLISTCTRLMouvmentsRightClick)
    EVT_LIST_COL_CLICK(ID_LISTCTRL_RESULTS, Interro::OnLISTCTRLColClick)
    EVT_MENU(ID_MENU_TOTALIZE, Interro::OnLISTCTRLTotalize)
wxEND_EVENT_TABLE()

namespace
{

enum GroupKind
{
    kindCategories = 0,
    kindTiers = 1,
    kindAccounts = 2,
};

wxString DayText(const wxDateTime& day)
{
    return day.Format("%d-%m-%Y");
}

wxDateTime FirstDay(long year, long month)
{
    return wxDateTime(1, static_cast<wxDateTime::Month>(month - 1), static_cast<int>(year));
}

wxDateTime LastDay(long year, long month)
{
    const auto m = static_cast<wxDateTime::Month>(month - 1);
    return wxDateTime(wxDateTime::GetNumberOfDays(m, static_cast<int>(year)), m, static_cast<int>(year));
}

} // namespace

Interro::~Interro()
{
    timerStart.Stop();
}

void Interro::CreateControls()
{
    sizerDialog = new wxBoxSizer(wxVERTICAL);
    SetSizer(sizerDialog);
    auto* grid = new wxGridBagSizer(0, 0);
    grid->SetEmptyCellSize(wxSize(10, 20));
    // The criteria share the window's width: the lists grow from a narrow
    // minimum, so the whole row fits a 1024-pixel screen.
    sizerDialog->Add(grid, 0, wxEXPAND | wxLEFT | wxRIGHT, 5);

    // Period.
    staticBoxPeriod = new wxStaticBox(this, wxID_ANY, _("Year"));
    auto* periodBox = new wxStaticBoxSizer(staticBoxPeriod, wxVERTICAL);
    grid->Add(periodBox, wxGBPosition(1, 1), wxGBSpan(2, 1), wxALIGN_TOP | wxALL, 5);
    auto* options = new wxFlexGridSizer(3, 0, 0);
    periodBox->Add(options, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 2);
    radioButtonCurrentYear = new wxRadioButton(this, ID_RADIOBUTTON_CURRENT_YEAR, _("Current"), wxDefaultPosition,
                                               wxDefaultSize, wxRB_GROUP);
    radioButtonCurrentYear->SetValue(true);
    radioButtonSelectedYear = new wxRadioButton(this, ID_RADIOBUTTON_SELECTED_YEAR, _("Select"));
    radioButtonAllYears = new wxRadioButton(this, ID_RADIOBUTTON_ALL_YEARS, _("All years"));
    for (wxWindow* w : {static_cast<wxWindow*>(radioButtonCurrentYear), static_cast<wxWindow*>(radioButtonSelectedYear),
                        static_cast<wxWindow*>(radioButtonAllYears)})
        options->Add(w, 0, wxALIGN_CENTER_VERTICAL | wxALL, 3);
    auto* betweenBox = new wxStaticBoxSizer(wxVERTICAL, this, _("Between two dates"));
    auto* betweenRow = new wxBoxSizer(wxHORIZONTAL);
    periodBox->Add(betweenRow, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 2);
    betweenRow->Add(betweenBox, 0, wxALIGN_CENTER_VERTICAL | wxALL, 2);
    auto* dates = new wxFlexGridSizer(3, 0, 0);
    betweenBox->Add(dates, 0, wxALL, 2);
    const wxBitmap dateImage = wxArtProvider::GetBitmap(wxART_GO_DOWN, wxART_BUTTON);
    dates->Add(new wxStaticText(this, wxID_STATIC, _("From")), 0, wxALIGN_CENTER_VERTICAL | wxALL, 3);
    bitmapButtonPeriodStart = new wxBitmapButton(this, ID_BITMAPBUTTON_PERIOD_START, dateImage);
    bitmapButtonPeriodStart->SetToolTip(_("Choose the first day"));
    dates->Add(bitmapButtonPeriodStart, 0, wxALIGN_CENTER_VERTICAL | wxALL, 2);
    textCtrlPeriodStart = new wxTextCtrl(this, ID_TEXTCTRL_PERIOD_START, wxEmptyString, wxDefaultPosition,
                                         wxSize(100, -1), wxTE_READONLY | wxTE_CENTRE);
    dates->Add(textCtrlPeriodStart, 0, wxALIGN_CENTER_VERTICAL | wxALL, 2);
    dates->Add(new wxStaticText(this, wxID_STATIC, _("To")), 0, wxALIGN_CENTER_VERTICAL | wxALL, 3);
    bitmapButtonPeriodEnd = new wxBitmapButton(this, ID_BITMAPBUTTON_PERIOD_END, dateImage);
    bitmapButtonPeriodEnd->SetToolTip(_("Choose the last day"));
    bitmapButtonPeriodEnd->Disable();
    dates->Add(bitmapButtonPeriodEnd, 0, wxALIGN_CENTER_VERTICAL | wxALL, 2);
    textCtrlPeriodEnd = new wxTextCtrl(this, ID_TEXTCTRL_PERIOD_END, wxEmptyString, wxDefaultPosition,
                                       wxSize(100, -1), wxTE_READONLY | wxTE_CENTRE);
    dates->Add(textCtrlPeriodEnd, 0, wxALIGN_CENTER_VERTICAL | wxALL, 2);
    bitmapButtonClearPeriod = new wxBitmapButton(this, ID_BITMAPBUTTON_CLEAR_PERIOD,
                                                 wxArtProvider::GetBitmap(wxART_DELETE, wxART_BUTTON));
    bitmapButtonClearPeriod->SetToolTip(_("Clear"));
    bitmapButtonClearPeriod->Disable();
    betweenRow->Add(bitmapButtonClearPeriod, 0, wxALIGN_CENTER_VERTICAL | wxALL, 2);

    bitmapButtonExcel = new wxBitmapButton(this, ID_BITMAPBUTTON_INTERRO_EXCEL, GetBitmapResource("xls.xpm"));
    bitmapButtonExcel->SetToolTip(_("Export the list"));
    bitmapButtonExcel->Disable();
    grid->Add(bitmapButtonExcel, wxGBPosition(3, 1), wxGBSpan(3, 1), wxALIGN_CENTER | wxALL, 5);

    staticMonthOrYear = new wxStaticText(this, wxID_STATIC, _("Month"));
    grid->Add(staticMonthOrYear, wxGBPosition(1, 2), wxDefaultSpan, wxALIGN_CENTER_HORIZONTAL | wxALIGN_BOTTOM | wxALL, 3);
    listBoxMonthsOrYears = new wxListBox(this, ID_LISTBOX_MONTHS_OR_YEARS, wxDefaultPosition, wxSize(80, 155), 0,
                                         nullptr, wxLB_SINGLE);
    grid->Add(listBoxMonthsOrYears, wxGBPosition(2, 2), wxDefaultSpan, wxEXPAND | wxALL, 3);

    const auto column = [&](int col, wxStaticText** single, const wxString& singleText, wxStaticText** grouped,
                            const wxString& groupedText, wxBitmapButton** letter, int letterId) {
        auto* captions = new wxBoxSizer(wxHORIZONTAL);
        *single = new wxStaticText(this, wxID_STATIC, singleText);
        captions->Add(*single, 0, wxALIGN_CENTER_VERTICAL | wxALL, 3);
        *grouped = new wxStaticText(this, wxID_STATIC, groupedText);
        (*grouped)->Hide();
        captions->Add(*grouped, 0, wxALIGN_CENTER_VERTICAL | wxALL, 3);
        if (letter)
        {
            *letter = new wxBitmapButton(this, letterId, GetBitmapResource("A.xpm"));
            (*letter)->SetToolTip(_("Go to a letter"));
            captions->Add(*letter, 0, wxALIGN_CENTER_VERTICAL | wxALL, 2);
        }
        grid->Add(captions, wxGBPosition(1, col), wxDefaultSpan, wxALIGN_CENTER_HORIZONTAL | wxALIGN_BOTTOM);
    };
    const auto groupedRow = [&](int col, wxCheckBox** box, int boxId, wxBitmapButton** plus, int plusId) {
        auto* row = new wxBoxSizer(wxHORIZONTAL);
        *box = new wxCheckBox(this, boxId, _("Grouped"));
        row->Add(*box, 0, wxALIGN_CENTER_VERTICAL | wxALL, 3);
        *plus = new wxBitmapButton(this, plusId, GetBitmapResource("plus.xpm"));
        (*plus)->SetToolTip(_("Groups"));
        (*plus)->Disable();
        row->Add(*plus, 0, wxALIGN_CENTER_VERTICAL | wxALL, 3);
        grid->Add(row, wxGBPosition(3, col), wxDefaultSpan, wxALIGN_CENTER_HORIZONTAL);
    };
    const auto listAndTree = [&](int col, wxWindow* list, wxTreeCtrl* tree) {
        auto* both = new wxBoxSizer(wxHORIZONTAL);
        both->Add(list, 1, wxEXPAND | wxALL, 3);
        both->Add(tree, 1, wxEXPAND | wxALL, 3);
        tree->Hide();
        grid->Add(both, wxGBPosition(2, col), wxDefaultSpan, wxEXPAND);
    };
    const long treeStyle = wxTR_HAS_BUTTONS | wxTR_HIDE_ROOT | wxTR_LINES_AT_ROOT | wxTR_SINGLE;
    const int listWidth = 100;

    column(3, &staticAccount, _("Account"), &staticGroupedAccounts, _("Grouped accounts"), nullptr, 0);
    listBoxAccounts = new wxListBox(this, ID_LISTBOX_ACCOUNTS, wxDefaultPosition, wxSize(listWidth, 155), 0, nullptr,
                                    wxLB_SINGLE);
    treeCtrlGroupedAccounts = new wxTreeCtrl(this, ID_TREECTRL_GROUPED_ACCOUNTS, wxDefaultPosition, wxSize(listWidth, 155),
                                             treeStyle);
    listAndTree(3, listBoxAccounts, treeCtrlGroupedAccounts);
    groupedRow(3, &checkBoxGroupedAccounts, ID_CHECKBOX_GROUPED_ACCOUNTS, &bitmapButtonPlusAccounts,
               ID_BITMAPBUTTON_PLUS_ACCOUNTS);

    column(4, &staticTiers, _("Third party"), &staticGroupedTiers, _("Grouped third parties"),
           &bitmapButtonTiersLetter, ID_BITMAPBUTTON_TIERS_LETTER);
    listBoxTiers = new wxListBox(this, ID_LISTBOX_TIERS, wxDefaultPosition, wxSize(listWidth, 155), 0, nullptr,
                                 wxLB_SINGLE);
    treeCtrlGroupedTiers = new wxTreeCtrl(this, ID_TREECTRL_GROUPED_TIERS, wxDefaultPosition, wxSize(listWidth, 155),
                                          treeStyle);
    listAndTree(4, listBoxTiers, treeCtrlGroupedTiers);
    groupedRow(4, &checkBoxGroupedTiers, ID_CHECKBOX_GROUPED_TIERS, &bitmapButtonPlusTiers, ID_BITMAPBUTTON_PLUS_TIERS);
    staticItemCount = new wxStaticText(this, wxID_STATIC, wxEmptyString);
    grid->Add(staticItemCount, wxGBPosition(4, 4), wxDefaultSpan, wxALIGN_CENTER_HORIZONTAL | wxALL, 3);

    staticInstrument = new wxStaticText(this, wxID_STATIC, _("Instrument"));
    grid->Add(staticInstrument, wxGBPosition(1, 5), wxDefaultSpan, wxALIGN_CENTER_HORIZONTAL | wxALIGN_BOTTOM | wxALL, 3);
    listBoxInstruments = new wxListBox(this, ID_LISTBOX_INSTRUMENTS, wxDefaultPosition, wxSize(90, 155), 0, nullptr,
                                       wxLB_SINGLE | wxLB_SORT);
    grid->Add(listBoxInstruments, wxGBPosition(2, 5), wxDefaultSpan, wxEXPAND | wxALL, 3);

    column(6, &staticCategory, _("Category"), &staticGroupedCategories, _("Grouped categories"),
           &bitmapButtonCategoriesLetter, ID_BITMAPBUTTON_CATEGORIES_LETTER);
    treeCtrlCategories =
        new wxTreeCtrl(this, ID_TREECTRL_CATEGORIES, wxDefaultPosition, wxSize(130, 155), treeStyle);
    treeCtrlGroupedCategories =
        new wxTreeCtrl(this, ID_TREECTRL_GROUPED_CATEGORIES, wxDefaultPosition, wxSize(130, 155), treeStyle);
    {
        auto* both = new wxBoxSizer(wxHORIZONTAL);
        both->Add(treeCtrlCategories, 1, wxEXPAND | wxALL, 3);
        both->Add(treeCtrlGroupedCategories, 1, wxEXPAND | wxALL, 3);
        treeCtrlGroupedCategories->Hide();
        grid->Add(both, wxGBPosition(2, 6), wxDefaultSpan, wxEXPAND);
    }
    groupedRow(6, &checkBoxGroupedCategories, ID_CHECKBOX_GROUPED_CATEGORIES, &bitmapButtonPlusCategories,
               ID_BITMAPBUTTON_PLUS_CATEGORIES);
    grid->AddGrowableCol(2, 2);
    grid->AddGrowableCol(3, 3);
    grid->AddGrowableCol(4, 4);
    grid->AddGrowableCol(5, 3);
    grid->AddGrowableCol(6, 5);

    // Amount and reconciliation.
    grid->Add(new wxStaticText(this, wxID_STATIC, _("Amount")), wxGBPosition(1, 7), wxDefaultSpan,
              wxALIGN_CENTER_HORIZONTAL | wxALIGN_BOTTOM | wxALL, 3);
    auto* amountBox = new wxStaticBoxSizer(wxVERTICAL, this, wxEmptyString);
    grid->Add(amountBox, wxGBPosition(2, 7), wxDefaultSpan, wxALL, 3);
    textCtrlMontant = new wxTextCtrl(this, ID_TEXTCTRL_MONTANT, wxEmptyString, wxDefaultPosition, wxSize(120, -1),
                                     wxTE_CENTRE);
    WatchAmountPaste(textCtrlMontant);
    amountBox->Add(textCtrlMontant, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 3);
    auto* operators = new wxBoxSizer(wxHORIZONTAL);
    amountBox->Add(operators, 0, wxALIGN_CENTER_HORIZONTAL);
    radioButtonEqual = new wxRadioButton(this, ID_RADIOBUTTON_EQUAL, "=", wxDefaultPosition, wxDefaultSize, wxRB_GROUP);
    radioButtonEqual->SetValue(true);
    radioButtonLessThan = new wxRadioButton(this, ID_RADIOBUTTON_LESS_THAN, "<");
    radioButtonMoreThan = new wxRadioButton(this, ID_RADIOBUTTON_MORE_THAN, ">");
    for (wxRadioButton* r : {radioButtonEqual, radioButtonLessThan, radioButtonMoreThan})
    {
        r->Disable();
        operators->Add(r, 0, wxALL, 3);
    }
    amountBox->Add(new wxStaticText(this, wxID_STATIC, _("Reconciliation")), 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 3);
    radioButtonReconciled =
        new wxRadioButton(this, ID_RADIOBUTTON_RECONCILED, _("Yes"), wxDefaultPosition, wxDefaultSize, wxRB_GROUP);
    radioButtonNotReconciled = new wxRadioButton(this, ID_RADIOBUTTON_NOT_RECONCILED, _("No"));
    radioButtonReconciledAll = new wxRadioButton(this, ID_RADIOBUTTON_RECONCILED_ALL, _("All"));
    radioButtonReconciledAll->SetValue(true);
    for (wxRadioButton* r : {radioButtonReconciled, radioButtonNotReconciled, radioButtonReconciledAll})
        amountBox->Add(r, 0, wxLEFT | wxRIGHT | wxBOTTOM, 3);

    auto* noteBox = new wxBoxSizer(wxVERTICAL);
    grid->Add(noteBox, wxGBPosition(3, 7), wxGBSpan(3, 1), wxALIGN_CENTER_HORIZONTAL);
    noteBox->Add(new wxStaticText(this, wxID_STATIC, _("Note")), 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 2);
    textCtrlQueryNote = new wxTextCtrl(this, ID_TEXTCTRL_QUERY_NOTE, wxEmptyString, wxDefaultPosition, wxSize(120, -1));
    noteBox->Add(textCtrlQueryNote, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 2);
    noteBox->Add(new wxStaticText(this, wxID_STATIC, _("(é does not find É)")), 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 2);

    auto* bottom = new wxBoxSizer(wxHORIZONTAL);
    grid->Add(bottom, wxGBPosition(5, 3), wxGBSpan(1, 3), wxALIGN_CENTER_HORIZONTAL);
    staticDeselectHint = new wxStaticText(this, wxID_STATIC, _("Click-right to deselect"));
    bottom->Add(staticDeselectHint, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    buttonOk = new wxButton(this, wxID_OK, _("OK"));
    bottom->Add(buttonOk, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    bottom->Add(new wxButton(this, wxID_CANCEL, _("Cancel")), 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);

    staticGreyedHint = new wxStaticText(this, wxID_STATIC,
                                        _("Greyed items are global values of individual items with the same identifier "
                                          "in 'Note'. Click header 'Note' to gather by identifier if needed."));
    sizerDialog->Add(staticGreyedHint, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    sizerDialog->Show(staticGreyedHint, false);
    sizerDialog->SetItemMinSize(staticGreyedHint, staticGreyedHint->GetBestSize());
    if (wxSizerItem* item = sizerDialog->GetItem(staticGreyedHint))
        item->SetFlag(item->GetFlag() | wxRESERVE_SPACE_EVEN_IF_HIDDEN);

    listBoxMonthsOrYears->Bind(wxEVT_RIGHT_DOWN, &Interro::OnMonthRightDown, this);
    listBoxAccounts->Bind(wxEVT_RIGHT_DOWN, &Interro::OnLISTBOXAccountsRightDown, this);
    listBoxTiers->Bind(wxEVT_RIGHT_DOWN, &Interro::OnLISTBOXITTiersRightDown, this);
    listBoxInstruments->Bind(wxEVT_RIGHT_DOWN, &Interro::OnInstrumentRightDown, this);
    textCtrlMontant->Bind(wxEVT_RIGHT_DOWN, &Interro::OnTEXTCTRLMontantRightDown, this);
}

// ---- Showing and set-up

bool Interro::TransferDataToWindow()
{
    // The font without SetFontAll's later fit to the sizer, which would undo
    // the main window's size given at set-up (that set-up measures again).
    if (dtxInterro.Font.IsOk())
    {
        SetFont(dtxInterro.Font);
        SetFontAllSizer(sizerDialog, dtxInterro.Font);
    }
    // The group captions are longer than their lists are wide: two lines.
    for (wxStaticText* caption : {staticGroupedAccounts, staticGroupedTiers, staticGroupedCategories})
        caption->Wrap(listBoxAccounts->GetMinSize().x);
    baseFilePrefix = dtxInterro.BaseFilePrefix;
    staticBoxPeriod->SetLabel(_("Year") + " (" + _("Current: ") + dtxInterro.CurrentYearCaption + ")");
    if (dtxInterro.Font.IsOk())
    {
        staticGreyedHint->SetFont(dtxInterro.Font.Scaled(1.2f));
        staticDeselectHint->SetFont(dtxInterro.Font.Bold());
        // The height kept for the hidden hint is that of its own font,
        // measured from the font: GTK styles a hidden label only once shown.
        sizerDialog->SetItemMinSize(staticGreyedHint,
                                    wxSize(-1, staticGreyedHint->GetTextExtent(staticGreyedHint->GetLabelText()).y));
    }
    if (dialogDateStart == nullptr)
    {
        dialogDateStart = new Date(this, ID_DATE, _("Date"));
        dialogDateEnd = new Date(this, ID_DATE, _("Date"));
    }
    yearFiles.Clear();
    yearLabels.Clear();
    if (dtxInterro.YearDatabases)
        yearFiles = YearFilesOf(*dtxInterro.YearDatabases);
    for (const wxString& file : yearFiles)
        yearLabels.Add(YearLabelOfFile(file));
    twoYearExercise = !yearLabels.empty() && yearLabels[0].Contains("-");
    sortColumn = "DateOperation";
    sortDirection = "DESC";
    // The set-up gives the window the main window's size: no later refit.
    FitNow(this);
    timerStart.StartOnce(100);
    return wxDialog::TransferDataToWindow();
}

void Interro::OnTimerStart(wxTimerEvent&)
{
    staticItemCount->SetForegroundColour(wxColour(255, 0, 0));
    // Measured again now that GTK has styled the controls.
    FitNow(this);
    if (dtxInterro.FrameWidth > 0 && dtxInterro.FrameHeight > 0)
        SetSize(dtxInterro.FrameWidth, dtxInterro.FrameHeight);
    Move(0, 0);
    listCtrlResults = new TransactionList(this, ID_LISTCTRL_RESULTS);
    if (dtxInterro.ListFont.IsOk())
        listCtrlResults->SetFont(dtxInterro.ListFont);
    sizerDialog->Add(listCtrlResults, 1, wxEXPAND | wxALL, 5);
    Layout();
    ListHeaderCC(listCtrlResults, true, false, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                 nullptr);
    Refresh();
    currentExerciseLabel = dtxInterro.ExerciseLabel;
    queryExerciseLabel = currentExerciseLabel;
    CurrentExerciseSetting();
}

void Interro::OnCancelClick(wxCommandEvent&)
{
    timerStart.Stop();
    if (listCtrlResults)
    {
        listCtrlResults->Destroy();
        listCtrlResults = nullptr;
    }
    EndModal(wxID_CANCEL);
}

void Interro::OnCloseWindow(wxCloseEvent&)
{
    timerStart.Stop();
    if (listCtrlResults)
    {
        listCtrlResults->Destroy();
        listCtrlResults = nullptr;
    }
    EndModal(wxID_OK);
}

void Interro::OnBITMAPBUTTONClearPeriodClick(wxCommandEvent&)
{
    textCtrlPeriodStart->Clear();
    textCtrlPeriodEnd->Clear();
    bitmapButtonPeriodEnd->Disable();
    bitmapButtonClearPeriod->Disable();
    radioButtonAllYears->Enable();
    radioButtonSelectedYear->Enable();
    radioButtonCurrentYear->Enable();
    listBoxMonthsOrYears->Enable(periodMode != 2);
    EmptyResults();
    buttonOk->Disable();
}

// ---- Periods

wxString Interro::CurrentFile() const
{
    return baseFilePrefix + dtxInterro.ExerciseLabel + ".db";
}

wxArrayString Interro::PeriodFiles() const
{
    if (!textCtrlPeriodStart->IsEmpty() && !textCtrlPeriodEnd->IsEmpty())
        return query::FilesOfRange(yearFiles, periodStartIso, periodEndIso, dtxInterro.MonthStartOfExercise);
    wxArrayString files;
    switch (periodMode)
    {
    case 1:
    {
        const int at = listBoxMonthsOrYears->GetSelection();
        if (at != wxNOT_FOUND)
        {
            const wxString file = baseFilePrefix + listBoxMonthsOrYears->GetString(at) + ".db";
            if (wxFileName::FileExists(file))
                files.Add(file);
        }
        break;
    }
    case 2:
        for (const wxString& file : yearFiles)
            if (wxFileName::FileExists(file))
                files.Add(file);
        break;
    default:
        if (wxFileName::FileExists(CurrentFile()))
            files.Add(CurrentFile());
        break;
    }
    return files;
}

query::Period Interro::QueryPeriod() const
{
    if (!textCtrlPeriodStart->IsEmpty() && !textCtrlPeriodEnd->IsEmpty())
        return query::Period{periodStartIso, periodEndIso};
    if (periodMode == 1)
        return query::Period();
    if (periodMode == 2)
        return query::AllYearsPeriod(yearFiles, dtxInterro.MonthStartOfExercise, dtxInterro.MonthEndOfExercise);
    const int month = listBoxMonthsOrYears->GetSelection();
    return query::CurrentPeriod(dtxInterro.ExerciseLabel, twoYearExercise, month, dtxInterro.ExerciseStartYear,
                                dtxInterro.ExerciseEndYear, dtxInterro.MonthStartOfExercise,
                                dtxInterro.MonthEndOfExercise);
}

void Interro::SetRange(const wxDateTime& start, const wxDateTime& end)
{
    rangeStart = start;
    rangeEnd = end;
    dtxDate.RangeStart = start;
    dtxDate.RangeEnd = end;
    if (dialogDateStart)
    {
        dialogDateStart->dtxDate = dtxDate;
        dialogDateEnd->dtxDate = dtxDate;
    }
}

void Interro::FillMonths()
{
    listBoxMonthsOrYears->Clear();
    if (dtxInterro.MonthLabels)
        for (long m = 0; m <= dtxInterro.LatestMonth && m < static_cast<long>(dtxInterro.MonthLabels->size()); ++m)
            listBoxMonthsOrYears->Append((*dtxInterro.MonthLabels)[m]);
    if (listBoxMonthsOrYears->IsEmpty())
        listBoxMonthsOrYears->Append(_("All"));
    listBoxMonthsOrYears->SetSelection(0);
    listBoxMonthsOrYears->Enable();
}

void Interro::LoadParameterTables()
{
    ClearTables();
    const wxArrayString files = PeriodFiles();
    GuardDatabase(this, {}, [&] { lists = query::LoadCriteriaLists(files); });
}

void Interro::CurrentExerciseSetting()
{
    periodMode = 0;
    textCtrlPeriodStart->Clear();
    textCtrlPeriodEnd->Clear();
    SetRange(FirstDay(dtxInterro.ExerciseStartYear, dtxInterro.MonthStartOfExercise),
             LastDay(dtxInterro.ExerciseEndYear, dtxInterro.MonthEndOfExercise));
    staticMonthOrYear->SetLabel(_("Month"));
    FillMonths();
    staticBoxPeriod->SetLabel(_("Year") + " (" + _("Current: ") + dtxInterro.CurrentYearCaption + ")");
    LoadParameterTables();
    DisplayCollectedElements();
    CheckOk();
}

void Interro::OnRADIO_BUTTONCurrentYearSelected(wxCommandEvent&)
{
    EmptyResults();
    CurrentExerciseSetting();
}

void Interro::OnRADIO_BUTTONSelectedYearSelected(wxCommandEvent&)
{
    periodMode = 1;
    EmptyResults();
    ClearTables();
    listBoxMonthsOrYears->Clear();
    for (const wxString& label : yearLabels)
        listBoxMonthsOrYears->Append(label);
    staticMonthOrYear->SetLabel(_("Year"));
    listBoxMonthsOrYears->Enable();
    listBoxAccounts->Clear();
    listBoxTiers->Clear();
    listBoxInstruments->Clear();
    treeCtrlCategories->DeleteAllItems();
    treeCtrlGroupedCategories->DeleteAllItems();
    treeCtrlGroupedTiers->DeleteAllItems();
    treeCtrlGroupedAccounts->DeleteAllItems();
    CheckOk();
}

void Interro::OnRADIO_BUTTONAllYearsSelected(wxCommandEvent&)
{
    periodMode = 2;
    EmptyResults();
    textCtrlPeriodStart->Clear();
    textCtrlPeriodEnd->Clear();
    LoadParameterTables();
    if (!yearFiles.empty())
        SetRange(FirstDay(query::FirstYearOfFile(yearFiles.front()), dtxInterro.MonthStartOfExercise),
                 LastDay(query::LastYearOfFile(yearFiles.back()), dtxInterro.MonthEndOfExercise));
    DisplayCollectedElements();
    listBoxMonthsOrYears->Clear();
    listBoxMonthsOrYears->Disable();
    CheckOk();
}

void Interro::OnLISTBOXMonthsOrYearsSelected(wxCommandEvent&)
{
    EmptyResults();
    if (periodMode == 1)
    {
        selectedMonth = -1;
        const int at = listBoxMonthsOrYears->GetSelection();
        if (at != wxNOT_FOUND)
        {
            const wxString label = listBoxMonthsOrYears->GetString(at);
            const wxString file = baseFilePrefix + label + ".db";
            SetRange(FirstDay(query::FirstYearOfFile(file), dtxInterro.MonthStartOfExercise),
                     LastDay(query::LastYearOfFile(file), dtxInterro.MonthEndOfExercise));
            staticBoxPeriod->SetLabel(_("Year") + " (" + _("Current: ") + label + ")");
            LoadParameterTables();
            DisplayCollectedElements();
        }
    }
    CheckOk();
}

void Interro::OnBITMAPBUTTONPeriodStartClick(wxCommandEvent&)
{
    radioButtonCurrentYear->Disable();
    radioButtonSelectedYear->Disable();
    radioButtonAllYears->Disable();
    listBoxMonthsOrYears->Disable();
    dtxDate.RangeStart = rangeStart;
    dtxDate.RangeEnd = rangeEnd;
    dialogDateStart->dtxDate = dtxDate;
    if (dialogDateStart->ShowModal() != wxID_OK)
    {
        radioButtonCurrentYear->Enable();
        radioButtonSelectedYear->Enable();
        radioButtonAllYears->Enable();
        listBoxMonthsOrYears->Enable(periodMode != 2);
        return;
    }
    EmptyResults();
    dtxDate = dialogDateStart->dtxDate;
    const wxDateTime day = dtxDate.SelectedDate;
    const wxString iso = day.FormatISODate();
    const wxString first = yearFiles.empty() ? wxString("0000") : wxString::Format("%ld", query::FirstYearOfFile(yearFiles.front()));
    if (iso.Left(4) < first)
    {
        wxString text = _("Cannot query prior to first base (*)");
        text.Replace("*", first);
        ShowMessage(this, text);
        return;
    }
    periodStartIso = iso;
    textCtrlPeriodStart->SetValue(DayText(day));
    bitmapButtonClearPeriod->Enable();
    bitmapButtonPeriodEnd->Enable();
    CheckOk();
}

void Interro::OnBITMAPBUTTONPeriodEndClick(wxCommandEvent&)
{
    dtxDate.RangeStart = rangeStart;
    dtxDate.RangeEnd = rangeEnd;
    dialogDateEnd->dtxDate = dtxDate;
    if (dialogDateEnd->ShowModal() != wxID_OK)
    {
        radioButtonCurrentYear->Enable();
        radioButtonSelectedYear->Enable();
        radioButtonAllYears->Enable();
        listBoxMonthsOrYears->Enable(periodMode != 2);
        return;
    }
    dtxDate = dialogDateEnd->dtxDate;
    const wxDateTime day = dtxDate.SelectedDate;
    const wxString iso = day.FormatISODate();
    const wxString last =
        yearFiles.empty() ? wxString("9999") : wxString::Format("%ld", query::LastYearOfFile(yearFiles.back()));
    if (iso.Left(4) > last)
    {
        wxString text = _("Cannot query beyond the latest base (*)");
        text.Replace("*", last);
        ShowMessage(this, text);
        return;
    }
    EmptyResults();
    periodEndIso = iso;
    textCtrlPeriodEnd->SetValue(DayText(day));
    listBoxMonthsOrYears->SetSelection(wxNOT_FOUND);
    listBoxMonthsOrYears->Disable();
    if (periodEndIso < periodStartIso)
    {
        std::swap(periodStartIso, periodEndIso);
        const wxString startText = textCtrlPeriodStart->GetValue();
        textCtrlPeriodStart->SetValue(textCtrlPeriodEnd->GetValue());
        textCtrlPeriodEnd->SetValue(startText);
    }
    // The criteria lists follow the years of the period.
    LoadParameterTables();
    DisplayCollectedElements();
    CheckOk();
}

// ---- Query

void Interro::CheckOk()
{
    if (buttonOk == nullptr || loading)
        return;
    buttonOk->Disable();
    if (listBoxAccounts->GetSelection() == wxNOT_FOUND && checkBoxGroupedAccounts->IsChecked() &&
        !treeCtrlGroupedAccounts->GetSelection().IsOk())
        return;
    if (selectedTiers.empty() && selectedTier.empty() && selectedInstrument.empty() && selectedCategories.empty() &&
        textCtrlMontant->IsEmpty() && textCtrlQueryNote->IsEmpty())
        return;
    const bool dates = !textCtrlPeriodStart->IsEmpty() && !textCtrlPeriodEnd->IsEmpty();
    if (dates || periodMode == 2 || (periodMode == 0 && listBoxMonthsOrYears->GetCount() > 0) ||
        (periodMode == 1 && listBoxMonthsOrYears->GetSelection() != wxNOT_FOUND))
        buttonOk->Enable();
}

void Interro::OnOkClick(wxCommandEvent&)
{
    EmptyResults();
    buttonOk->Disable();
    LaunchQuery();
    bitmapButtonExcel->Enable();
    CheckOk();
}

void Interro::LaunchQuery()
{
    query::Criteria criteria;
    criteria.accounts = selectedAccounts;
    criteria.tiers = selectedTiers;
    if (criteria.tiers.empty() && !selectedTier.empty() && !checkBoxGroupedTiers->IsChecked())
        criteria.tiers.Add(selectedTier);
    criteria.instrument = selectedInstrument;
    criteria.categories = selectedCategories;
    wxString amount = textCtrlMontant->GetValue();
    amount.Replace(" ", "");
    if (!amount.empty())
    {
        textCtrlMontant->ChangeValue(amount);
        criteria.amountCents = MontantToCentimesToString(amount, dtxInterro.SeparatorComma);
        if (criteria.amountCents.empty())
            criteria.amountCents = amount; // refused below as no amount
        criteria.amountOperator = radioButtonEqual->GetValue()      ? "="
                                  : radioButtonMoreThan->GetValue() ? ">"
                                                                    : "<";
    }
    criteria.reconciled = radioButtonReconciled->GetValue() ? 1 : radioButtonNotReconciled->GetValue() ? 2 : 0;
    criteria.note = textCtrlQueryNote->GetValue();

    query::BoundWhere where;
    if (!query::BuildWhere(criteria, QueryPeriod(), &where))
    {
        ShowMessage(this, _("The amount is not valid"));
        return;
    }
    const wxArrayString files = PeriodFiles();
    lastQueryOrdered = periodMode != 1 || (!textCtrlPeriodStart->IsEmpty() && !textCtrlPeriodEnd->IsEmpty());
    const bool ran = GuardDatabase(
        this, {}, [&] { results = query::RunQuery(files, where, lastQueryOrdered); },
        periodMode == 2 ? _("Error attaching databases. Abandon") : wxString());
    if (!ran)
        return;
    if (results.empty())
    {
        ShowMessage(this, _("No data corresponding to this query"));
        return;
    }
    ShowResults(nullptr);
}

void Interro::ShowResults(const std::vector<std::size_t>* order)
{
    greyedRowsShown = false;
    sizerDialog->Show(staticGreyedHint, false);
    FillRequest request;
    request.dateMode = dtxInterro.DateDisplayMode;
    request.comma = dtxInterro.SeparatorComma;
    request.futureColourA = dtxInterro.LightBlue;
    request.futureColourB = dtxInterro.DarkBlue;
    request.pastColourEven = dtxInterro.LightGreen;
    request.pastColourOdd = dtxInterro.DarkGreen;
    request.listMode = true;
    FillOutputs out;
    out.greyedShown = &greyedRowsShown;
    FillTransactionList(listCtrlResults, results, request, out, order);
    if (greyedRowsShown)
        sizerDialog->Show(staticGreyedHint, true);
    Layout();
    listCtrlResults->SetFocus();
    if (listCtrlResults->RowCount() > 0)
        listCtrlResults->EnsureVisible(0);
}

void Interro::EmptyResults()
{
    if (listCtrlResults)
        listCtrlResults->ClearRows();
    if (staticGreyedHint && sizerDialog)
        sizerDialog->Show(staticGreyedHint, false);
}

// ---- Criteria

void Interro::ClearTables()
{
    lists = query::CriteriaLists();
}

void Interro::DisplayCollectedElements()
{
    loading = true;
    listBoxTiers->Set(lists.tiers);
    listBoxInstruments->Set(lists.instruments);
    wxArrayString accounts = lists.accounts;
    accounts.Insert(_("All accounts"), 0);
    listBoxAccounts->Set(accounts);
    listBoxAccounts->SetSelection(0);
    wxArrayString names = lists.categories;
    categoriesRoot = GenerateTree(treeCtrlCategories, wxEmptyString, &names);
    treeCtrlCategories->Show(!checkBoxGroupedCategories->IsChecked());
    for (int kind : {kindCategories, kindTiers, kindAccounts})
        RebuildGroupTree(kind);
    loading = false;
    Layout();
}

void Interro::RebuildGroupTree(int kind)
{
    wxArrayString rows = kind == kindCategories ? lists.categoryGroups
                         : kind == kindTiers    ? lists.tierGroups
                                                : lists.accountGroups;
    wxTreeCtrl* tree = kind == kindCategories ? treeCtrlGroupedCategories
                       : kind == kindTiers    ? treeCtrlGroupedTiers
                                              : treeCtrlGroupedAccounts;
    wxCheckBox* box = kind == kindCategories ? checkBoxGroupedCategories
                      : kind == kindTiers    ? checkBoxGroupedTiers
                                             : checkBoxGroupedAccounts;
    const bool wasLoading = loading;
    loading = true;
    const wxTreeItemId root = GenerateTree(tree, wxEmptyString, &rows);
    loading = wasLoading;
    (kind == kindCategories ? groupedCategoriesRoot : kind == kindTiers ? groupedTiersRoot : groupedAccountsRoot) = root;
    tree->Show(box->IsChecked());
}

void Interro::InitializeSelections()
{
    checkBoxGroupedAccounts->SetValue(false);
    checkBoxGroupedTiers->SetValue(false);
    checkBoxGroupedCategories->SetValue(false);
    ProcessGroupedAccountsClick(false);
    ProcessGroupedTiersClick(false);
    ProcessGroupedCategoriesClick(false);
    staticItemCount->SetLabel(wxEmptyString);
    sizerDialog->Show(staticGreyedHint, false);
}

void Interro::OnLISTBOXAccountsSelected(wxCommandEvent&)
{
    const int at = listBoxAccounts->GetSelection();
    selectedAccounts.Clear();
    if (at > 0)
    {
        const wxString account = listBoxAccounts->GetString(at);
        selectedAccounts.Add(account);
        GuardDatabase(this, {}, [&] {
            const wxArrayString files = PeriodFiles();
            instrumentsAccountType = query::AccountType(files, account);
            const wxArrayString instruments = query::InstrumentsOfType(files, instrumentsAccountType);
            if (!instruments.empty())
                listBoxInstruments->Set(instruments);
        });
    }
    CheckOk();
}

void Interro::OnLISTBOXITInstrumentsSelected(wxCommandEvent&)
{
    EmptyResults();
    const int at = listBoxInstruments->GetSelection();
    selectedInstrument.clear();
    if (at != wxNOT_FOUND)
    {
        const wxString shown = listBoxInstruments->GetString(at);
        selectedInstrument = shown;
        if (dtxInterro.DbTermsLocal && dtxInterro.DbTermsEnglish)
        {
            const int found = dtxInterro.DbTermsLocal->Index(shown, true);
            if (found != wxNOT_FOUND && found < static_cast<int>(dtxInterro.DbTermsEnglish->size()))
                selectedInstrument = (*dtxInterro.DbTermsEnglish)[found];
        }
    }
    CheckOk();
}

void Interro::OnLISTBOXITTiersSelected(wxCommandEvent&)
{
    selectedTiers.Clear();
    staticItemCount->SetLabel(wxEmptyString);
    EmptyResults();
    const int at = listBoxTiers->GetSelection();
    if (at == wxNOT_FOUND)
    {
        CheckOk();
        return;
    }
    selectedTier = listBoxTiers->GetString(at);
    int chosenAt = -1;
    selectedTiers = query::SimilarNames(listBoxTiers->GetStrings(), selectedTier, &chosenAt);
    if (selectedTiers.size() > 1)
    {
        SimilarThirdParties chooser(this, ID_SIMILARTHIRDPARTIES, _("Similar Third Parties"));
        SimilarThirdPartiesDTX data;
        data.Font = dtxInterro.Font;
        data.PreselectedIndex = chosenAt;
        data.TierList = &selectedTiers;
        chooser.dtxSimilarThirdParties = data;
        if (chooser.ShowModal() == wxID_OK)
        {
            if (selectedTiers.size() > 1)
            {
                staticItemCount->SetLabel(wxString::Format(_("%d items"), static_cast<int>(selectedTiers.size())));
                Layout();
            }
        }
        else
        {
            listBoxTiers->SetSelection(wxNOT_FOUND);
            selectedTiers.Clear();
        }
    }
    CheckOk();
}

void Interro::OnTREECTRLInterroCategoriesSelChanged(wxTreeEvent&)
{
    if (loading)
        return;
    const wxTreeItemId item = treeCtrlCategories->GetSelection();
    if (!item.IsOk())
        return;
    EmptyResults();
    selectedCategories.Clear();
    const wxString text = treeCtrlCategories->GetItemText(item);
    if (treeCtrlCategories->ItemHasChildren(item))
    {
        wxTreeItemIdValue cookie;
        for (wxTreeItemId child = treeCtrlCategories->GetFirstChild(item, cookie); child.IsOk();
             child = treeCtrlCategories->GetNextChild(item, cookie))
            selectedCategories.Add(text + ":" + treeCtrlCategories->GetItemText(child));
    }
    else if (treeCtrlCategories->GetItemParent(item) == categoriesRoot)
        selectedCategories.Add(text);
    else
        selectedCategories.Add(treeCtrlCategories->GetItemText(treeCtrlCategories->GetItemParent(item)) + ":" + text);
    CheckOk();
}

void Interro::OnTREECTRLInterroCategoriesRightClick(wxTreeEvent&)
{
    loading = true;
    treeCtrlCategories->UnselectAll();
    loading = false;
    selectedCategories.Clear();
    EmptyResults();
    CheckOk();
}

namespace
{

// The group of the selected item, or empty when it is a member or a group
// without members.
wxString SelectedGroup(wxTreeCtrl* tree, const wxTreeItemId& root)
{
    const wxTreeItemId item = tree->GetSelection();
    if (!item.IsOk() || !tree->ItemHasChildren(item) || tree->GetItemParent(item) != root)
        return wxString();
    return tree->GetItemText(item);
}

} // namespace

void Interro::OnTREECTRLInterroGroupedAccountSelChanged(wxTreeEvent&)
{
    if (loading)
        return;
    const wxString group = SelectedGroup(treeCtrlGroupedAccounts, groupedAccountsRoot);
    selectedAccounts.Clear();
    if (group.empty())
    {
        loading = true;
        treeCtrlGroupedAccounts->UnselectAll();
        loading = false;
    }
    else
    {
        EmptyResults();
        selectedAccounts = accounts::GroupMembers(lists.accountGroups, group);
    }
    CheckOk();
}

void Interro::OnTREECTRLInterroGroupedTiersSelChanged(wxTreeEvent&)
{
    if (loading)
        return;
    selectedTiers.Clear();
    const wxString group = SelectedGroup(treeCtrlGroupedTiers, groupedTiersRoot);
    if (group.empty())
    {
        selectedTier.clear();
        loading = true;
        treeCtrlGroupedTiers->UnselectAll();
        loading = false;
    }
    else
    {
        EmptyResults();
        selectedTiers = accounts::GroupMembers(lists.tierGroups, group);
    }
    CheckOk();
}

void Interro::OnTREECTRLInterroGroupedCategoriesSelChanged(wxTreeEvent&)
{
    if (loading)
        return;
    const wxString group = SelectedGroup(treeCtrlGroupedCategories, groupedCategoriesRoot);
    selectedCategories.Clear();
    if (group.empty())
    {
        loading = true;
        treeCtrlGroupedCategories->UnselectAll();
        loading = false;
    }
    else
    {
        EmptyResults();
        selectedCategories = accounts::GroupMembers(lists.categoryGroups, group, &lists.categories);
    }
    CheckOk();
}

void Interro::OnTREECTRLInterroGroupedAccountItemRightClick(wxTreeEvent& event)
{
    loading = true;
    treeCtrlGroupedAccounts->UnselectAll();
    loading = false;
    selectedAccounts.Clear();
    EmptyResults();
    CheckOk();
    event.Skip();
}

void Interro::OnTREECTRLInterroGroupedTiersItemRightClick(wxTreeEvent&)
{
    loading = true;
    treeCtrlGroupedTiers->UnselectAll();
    loading = false;
    selectedTier.clear();
    selectedTiers.Clear();
    EmptyResults();
    CheckOk();
}

void Interro::OnTREECTRLInterroGroupedCategoriesItemRightClick(wxTreeEvent& event)
{
    loading = true;
    treeCtrlGroupedCategories->UnselectAll();
    loading = false;
    selectedCategories.Clear();
    EmptyResults();
    CheckOk();
    event.Skip();
}

void Interro::ProcessGroupedAccountsClick(bool ticked)
{
    selectedAccounts.Clear();
    bitmapButtonPlusAccounts->Enable(ticked);
    staticGroupedAccounts->Show(ticked);
    treeCtrlGroupedAccounts->Show(ticked);
    staticAccount->Show(!ticked);
    listBoxAccounts->Show(!ticked);
    Layout();
    CheckOk();
}

void Interro::ProcessGroupedTiersClick(bool ticked)
{
    selectedTier.clear();
    selectedTiers.Clear();
    bitmapButtonPlusTiers->Enable(ticked);
    staticGroupedTiers->Show(ticked);
    treeCtrlGroupedTiers->Show(ticked);
    staticTiers->Show(!ticked);
    listBoxTiers->Show(!ticked);
    // A letter finds no group: the button gives its room to the longer caption.
    bitmapButtonTiersLetter->Show(!ticked);
    Layout();
    CheckOk();
}

void Interro::ProcessGroupedCategoriesClick(bool ticked)
{
    selectedCategories.Clear();
    bitmapButtonPlusCategories->Enable(ticked);
    staticGroupedCategories->Show(ticked);
    treeCtrlGroupedCategories->Show(ticked);
    staticCategory->Show(!ticked);
    treeCtrlCategories->Show(!ticked);
    bitmapButtonCategoriesLetter->Show(!ticked);
    Layout();
    CheckOk();
}

void Interro::OnCHECKBOXInterroGroupedAccountsClick(wxCommandEvent&)
{
    ProcessGroupedAccountsClick(checkBoxGroupedAccounts->IsChecked());
}

void Interro::OnCHECKBOXInterroGroupedTiersClick(wxCommandEvent&)
{
    staticItemCount->SetLabel(wxEmptyString);
    ProcessGroupedTiersClick(checkBoxGroupedTiers->IsChecked());
}

void Interro::OnCHECKBOXInterroGroupedCategoriesClick(wxCommandEvent&)
{
    ProcessGroupedCategoriesClick(checkBoxGroupedCategories->IsChecked());
}

void Interro::ShowGroupsManager(int kind)
{
    if (dtxInterro.Database == nullptr || dtxInterro.GroupCaptions == nullptr ||
        dtxInterro.GroupCaptions->size() < 3)
        return;
    wxArrayString* rows = kind == kindCategories ? &lists.categoryGroups
                          : kind == kindTiers    ? &lists.tierGroups
                                                 : &lists.accountGroups;
    wxArrayString accounts = lists.accounts;
    CompositesDTX data;
    data.Database = dtxInterro.Database;
    data.Font = dtxInterro.Font;
    data.GroupCaptions = dtxInterro.GroupCaptions;
    data.GroupKind = (*dtxInterro.GroupCaptions)[kind];
    data.GroupList = rows;
    if (kind == kindCategories)
    {
        data.MembersCaption = _("Categories");
        data.GroupsCaption = _("Grouped categories");
        data.NameCaption = _("Group name");
        data.MemberList = &lists.categories;
    }
    else if (kind == kindTiers)
    {
        data.MembersCaption = _("Third parties");
        data.GroupsCaption = _("Grouped third parties");
        data.MemberList = &lists.tiers;
    }
    else
    {
        data.MembersCaption = _("Accounts");
        data.GroupsCaption = _("Grouped accounts");
        data.MemberList = &accounts;
    }
    Composites manager(this, wxID_ANY, _("Groups"));
    manager.dtx = data;
    const bool ok = manager.ShowModal() == wxID_OK;
    // The manager keeps the rows in step with what it wrote, whatever its end.
    RebuildGroupTree(kind);
    if (ok)
    {
        (kind == kindCategories ? checkBoxGroupedCategories
         : kind == kindTiers    ? checkBoxGroupedTiers
                                : checkBoxGroupedAccounts)
            ->Enable();
        Layout();
    }
}

void Interro::OnBITMAPBUTTONInterroPlusAccountsClick(wxCommandEvent&)
{
    ShowGroupsManager(kindAccounts);
}

void Interro::OnBITMAPBUTTONInterroPlusTiersClick(wxCommandEvent&)
{
    ShowGroupsManager(kindTiers);
}

void Interro::OnBITMAPBUTTONInterroPlusCategoriesClick(wxCommandEvent&)
{
    ShowGroupsManager(kindCategories);
}

void Interro::OnBITMAPBUTTONIOnterroTiersClick(wxCommandEvent&)
{
    const wxPoint at = GetPosition() + listBoxTiers->GetPosition();
    Lettres picker(this, wxID_ANY, wxEmptyString, wxPoint(at.x, GetPosition().y));
    const int letter = picker.ShowModal();
    if (letter <= 0)
        return;
    for (unsigned int i = 0; i < listBoxTiers->GetCount(); ++i)
    {
        const wxString name = listBoxTiers->GetString(i);
        if (!name.empty() && wxString(name[0]).Upper()[0] == wxUniChar(letter))
        {
            listBoxTiers->SetFirstItem(static_cast<int>(i));
            break;
        }
    }
    listBoxTiers->SetFocus();
}

void Interro::OnBITMAPBUTTONInterroCatClick(wxCommandEvent&)
{
    const wxPoint at = GetPosition() + treeCtrlCategories->GetPosition();
    Lettres picker(this, wxID_ANY, wxEmptyString, wxPoint(at.x, GetPosition().y));
    const int letter = picker.ShowModal();
    if (letter <= 0)
        return;
    wxTreeItemIdValue cookie;
    for (wxTreeItemId item = treeCtrlCategories->GetFirstChild(categoriesRoot, cookie); item.IsOk();
         item = treeCtrlCategories->GetNextChild(categoriesRoot, cookie))
    {
        const wxString text = treeCtrlCategories->GetItemText(item);
        if (!text.empty() && text[0] == wxUniChar(letter))
        {
            treeCtrlCategories->ScrollTo(item);
            break;
        }
    }
    treeCtrlCategories->SetFocus();
}

void Interro::OnTEXTCTRLMontantTextUpdated(wxCommandEvent&)
{
    if (textCtrlMontant->IsEmpty())
    {
        for (wxRadioButton* r : {radioButtonEqual, radioButtonLessThan, radioButtonMoreThan})
            r->Disable();
        radioButtonEqual->SetValue(true);
        CheckOk();
        return;
    }
    EmptyResults();
    // An amount is looked for by its size, debits and credits alike: no sign.
    wxString typed = textCtrlMontant->GetValue();
    if (typed.Contains("-") || typed.Contains("+"))
    {
        const long caret = textCtrlMontant->GetInsertionPoint();
        const size_t removed = typed.Replace("-", wxString()) + typed.Replace("+", wxString());
        textCtrlMontant->ChangeValue(typed);
        textCtrlMontant->SetInsertionPoint(std::max(0L, caret - static_cast<long>(removed)));
    }
    ValidateMontant(textCtrlMontant, dtxInterro.SeparatorComma, false);
    const bool some = !textCtrlMontant->IsEmpty();
    for (wxRadioButton* r : {radioButtonEqual, radioButtonLessThan, radioButtonMoreThan})
        r->Enable(some);
    CheckOk();
}

void Interro::OnCriterionOption(wxCommandEvent&)
{
    CheckOk();
}

void Interro::OnMonthRightDown(wxMouseEvent&)
{
    listBoxMonthsOrYears->SetSelection(wxNOT_FOUND);
    selectedMonth = -1;
    EmptyResults();
    CheckOk();
}

void Interro::OnLISTBOXAccountsRightDown(wxMouseEvent&)
{
    listBoxAccounts->SetSelection(wxNOT_FOUND);
    selectedAccounts.Clear();
    CheckOk();
}

void Interro::OnLISTBOXITTiersRightDown(wxMouseEvent&)
{
    listBoxTiers->SetSelection(wxNOT_FOUND);
    selectedTier.clear();
    selectedTiers.Clear();
    staticItemCount->SetLabel(wxEmptyString);
    EmptyResults();
    CheckOk();
}

void Interro::OnInstrumentRightDown(wxMouseEvent&)
{
    listBoxInstruments->SetSelection(wxNOT_FOUND);
    selectedInstrument.clear();
    EmptyResults();
    CheckOk();
}

void Interro::OnTEXTCTRLMontantRightDown(wxMouseEvent&)
{
    textCtrlMontant->ChangeValue(wxEmptyString);
    EmptyResults();
    CheckOk();
}

// ---- Results

void Interro::TotalizeSelectedRows(long* debits, long* credits)
{
    query::TotalizeRows(listCtrlResults->Rows(), listCtrlResults->SelectedRows(), debits, credits);
}

void Interro::OnLISTCTRLMouvmentsRightClick(wxListEvent&)
{
    if (listCtrlResults == nullptr || listCtrlResults->GetSelectedItemCount() < 2)
        return;
    wxMenu menu;
    menu.Append(ID_MENU_TOTALIZE, _("Totalize"));
    AddMenuMnemonics(&menu);
    PopupMenu(&menu);
}

void Interro::OnLISTCTRLTotalize(wxCommandEvent&)
{
    long debits = 0, credits = 0;
    TotalizeSelectedRows(&debits, &credits);
    wxString text = _("Total = %1 \n\nTotal debits = %2 \nTotal credits = %3 \n\nClick any line to remove selection");
    text.Replace("%1", query::TotalText(debits - credits));
    text.Replace("%2", query::TotalText(debits));
    text.Replace("%3", query::TotalText(credits));
    ShowMessage(this, text);
}

void Interro::OnLISTCTRLColClick(wxListEvent& event)
{
    if (listCtrlResults == nullptr || results.empty() || dtxInterro.ColumnCaptionsTranslated == nullptr ||
        dtxInterro.ColumnSqlNames == nullptr)
        return;
    wxListItem item;
    item.SetMask(wxLIST_MASK_TEXT);
    listCtrlResults->GetColumn(event.GetColumn(), item);
    const int at = dtxInterro.ColumnCaptionsTranslated->Index(item.GetText(), true);
    if (at == wxNOT_FOUND || at >= static_cast<int>(dtxInterro.ColumnSqlNames->size()))
        return;
    const wxString clicked = (*dtxInterro.ColumnSqlNames)[at];
    wxString direction = clicked == sortColumn ? sortDirection : wxString("DESC");
    const wxString body = SortByColumn("Checking", clicked, &direction);
    std::vector<MovementSortKey> keys;
    if (body.empty() || !ParseOrderBy(body, &keys))
        return; // a column with no sort rule: nothing to do
    sortColumn = clicked;
    sortDirection = direction;
    const std::vector<std::size_t> order = SortedOrder(results, keys);
    ShowResults(&order);
}

void Interro::OnBITMAPBUTTONInterroExcelClick(wxCommandEvent&)
{
    if (listCtrlResults == nullptr)
        return;
    const wxString chosen = Files().saveFile(this, _("Export the list"), dtxInterro.ExportFolder);
    if (chosen.empty())
        return;
    const wxString path = query::XlsPath(chosen);
    if (!ConfirmReplace(this, path))
        return;
    wxArrayString captions;
    for (int c = 0; c < listCtrlResults->GetColumnCount(); ++c)
    {
        wxListItem item;
        item.SetMask(wxLIST_MASK_TEXT);
        listCtrlResults->GetColumn(c, item);
        captions.Add(item.GetText());
    }
    // A failed write is reported there and leaves the older file as it was.
    if (!WriteExportFile(this, path, query::ExportText(captions, listCtrlResults->Rows())))
        return;
    wxString text = _("Excel file created: '*'");
    text.Replace("*", path);
    ShowMessage(this, text);
    bitmapButtonExcel->Disable();
}
