// The query window: its controls and their layout, its set-up when shown,
// Cancel and close. Its periods, criteria and results have files of their
// own (interro_periods.cpp, interro_criteria.cpp, interro_results.cpp).

#include "query/interro.h"

#include "database/yearfiles.h"
#include "foundation/amounts.h"
#include "foundation/typeahead.h"
#include "foundation/uihelpers.h"
#include "query/date.h"
#include "view/columnsets.h"
#include "view/transactionlist.h"

#include <wx/artprov.h>
#include <wx/bmpbuttn.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/gbsizer.h>
#include <wx/intl.h>
#include <wx/listbox.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

wxIMPLEMENT_DYNAMIC_CLASS(Interro, wxDialog);

// Command, tree and list events of the controls travel up to the window and are caught here. Mouse
// and key events do not, so CreateControls binds those on the controls themselves. EVT_TEXT also
// answers to SetValue and Clear, so a change made by the program runs the same handlers as typing.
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

Interro::~Interro()
{
    // TransferDataToWindow starts this timer; once stopped, it can no longer call OnTimerStart on
    // a window that is going away.
    timerStart.Stop();
}

// Lays the criteria out in one grid: captions in row 1, lists in row 2, the "Grouped" boxes in row
// 3, the item count in row 4 and the buttons in row 5. From left to right, columns 1 to 7 hold
// period, month, account, third party, instrument, category and amount. The result list is not
// made here but in OnTimerStart, which adds it under the grid.
void Interro::CreateControls()
{
    sizerDialog = new wxBoxSizer(wxVERTICAL);
    SetSizer(sizerDialog);
    auto* grid = new wxGridBagSizer(0, 0);
    // Row 0 and column 0 hold nothing, so this size makes them a margin 20 pixels high and 10
    // wide.
    grid->SetEmptyCellSize(wxSize(10, 20));
    // The criteria share the window's width: the lists grow from a narrow
    // minimum, so the whole row fits a 1024-pixel screen.
    sizerDialog->Add(grid, 0, wxEXPAND | wxLEFT | wxRIGHT, 5);

    // Period.
    staticBoxPeriod = new wxStaticBox(this, wxID_ANY, _("Year"));
    auto* periodBox = new wxStaticBoxSizer(staticBoxPeriod, wxVERTICAL);
    // The period box spans rows 1 and 2, beside both the captions and the lists; the export button
    // takes rows 3 to 5 below it.
    grid->Add(periodBox, wxGBPosition(1, 1), wxGBSpan(2, 1), wxALIGN_TOP | wxALL, 5);
    auto* options = new wxFlexGridSizer(3, 0, 0);
    periodBox->Add(options, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 2);
    // wxRB_GROUP opens a group that the next radio buttons join until another one carries the
    // flag, so these three exclude one another.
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
    // Read-only to the user, so a date cannot be typed here; the program can still set or clear
    // the text.
    textCtrlPeriodStart = new wxTextCtrl(this, ID_TEXTCTRL_PERIOD_START, wxEmptyString, wxDefaultPosition,
                                         wxSize(100, -1), wxTE_READONLY | wxTE_CENTRE);
    dates->Add(textCtrlPeriodStart, 0, wxALIGN_CENTER_VERTICAL | wxALL, 2);
    dates->Add(new wxStaticText(this, wxID_STATIC, _("To")), 0, wxALIGN_CENTER_VERTICAL | wxALL, 3);
    bitmapButtonPeriodEnd = new wxBitmapButton(this, ID_BITMAPBUTTON_PERIOD_END, dateImage);
    bitmapButtonPeriodEnd->SetToolTip(_("Choose the last day"));
    // The last day and the clear button start disabled, the same state that
    // OnBITMAPBUTTONClearPeriodClick restores.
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

    // Makes the caption cell of a column. The plain and the grouped caption share it, and the
    // grouped one starts hidden, so that it takes no room until it is shown in place of the other.
    // The controls are written through the addresses given, which sets the window's members. A
    // null letter means a column without the "Go to a letter" button, as for the accounts.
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
    // Makes the row under a list: the "Grouped" box and the button for the groups, which starts
    // disabled like the box starts unticked.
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
    // Puts a list and its grouped tree in the same cell. Both have proportion 1, but a hidden
    // window gets no room, so the one shown fills the cell. Code that swaps them must hide one as
    // it shows the other, then lay the window out again.
    const auto listAndTree = [&](int col, wxWindow* list, wxTreeCtrl* tree) {
        auto* both = new wxBoxSizer(wxHORIZONTAL);
        both->Add(list, 1, wxEXPAND | wxALL, 3);
        both->Add(tree, 1, wxEXPAND | wxALL, 3);
        tree->Hide();
        grid->Add(both, wxGBPosition(2, col), wxDefaultSpan, wxEXPAND);
    };
    // With the root hidden, wxTR_LINES_AT_ROOT is what gives the top-level items their expand
    // buttons.
    const long treeStyle = wxTR_HAS_BUTTONS | wxTR_HIDE_ROOT | wxTR_LINES_AT_ROOT | wxTR_SINGLE;
    // A starting width only: the growable columns below widen the lists with the window.
    const int listWidth = 100;

    column(3, &staticAccount, _("Account"), &staticGroupedAccounts, _("Grouped accounts"), nullptr, 0);
    listBoxAccounts = new wxListBox(this, ID_LISTBOX_ACCOUNTS, wxDefaultPosition, wxSize(listWidth, 155), 0, nullptr,
                                    wxLB_SINGLE);
    treeCtrlGroupedAccounts = new wxTreeCtrl(this, ID_TREECTRL_GROUPED_ACCOUNTS, wxDefaultPosition, wxSize(listWidth, 155),
                                             treeStyle);
    // Needs both controls to exist already, so it follows their creation; the same order holds for
    // the third parties.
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
    // wxLB_SORT makes the list box order its rows itself, so a row number here need not be the
    // position of the name in the list it was filled from. Use the row's text.
    listBoxInstruments = new wxListBox(this, ID_LISTBOX_INSTRUMENTS, wxDefaultPosition, wxSize(90, 155), 0, nullptr,
                                       wxLB_SINGLE | wxLB_SORT);
    // Typed letters reach the row they begin, as in the transaction form.
    SearchListByTyping(listBoxTiers);
    SearchListByTyping(listBoxInstruments);
    grid->Add(listBoxInstruments, wxGBPosition(2, 5), wxDefaultSpan, wxEXPAND | wxALL, 3);

    column(6, &staticCategory, _("Category"), &staticGroupedCategories, _("Grouped categories"),
           &bitmapButtonCategoriesLetter, ID_BITMAPBUTTON_CATEGORIES_LETTER);
    treeCtrlCategories =
        new wxTreeCtrl(this, ID_TREECTRL_CATEGORIES, wxDefaultPosition, wxSize(130, 155), treeStyle);
    treeCtrlGroupedCategories =
        new wxTreeCtrl(this, ID_TREECTRL_GROUPED_CATEGORIES, wxDefaultPosition, wxSize(130, 155), treeStyle);
    {
        // Here the plain list is a tree as well; the pair shares its cell just as listAndTree
        // arranges it.
        auto* both = new wxBoxSizer(wxHORIZONTAL);
        both->Add(treeCtrlCategories, 1, wxEXPAND | wxALL, 3);
        both->Add(treeCtrlGroupedCategories, 1, wxEXPAND | wxALL, 3);
        treeCtrlGroupedCategories->Hide();
        grid->Add(both, wxGBPosition(2, 6), wxDefaultSpan, wxEXPAND);
    }
    groupedRow(6, &checkBoxGroupedCategories, ID_CHECKBOX_GROUPED_CATEGORIES, &bitmapButtonPlusCategories,
               ID_BITMAPBUTTON_PLUS_CATEGORIES);
    // The second number is a column's share of the spare width. The shares add up to 17, so 170
    // spare pixels give the months 20, the accounts 30, the third parties 40, the instruments 30
    // and the categories 50. The period and amount columns keep their own width.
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
    // Opens a second radio group, for the comparison with the amount, with "=" chosen at first.
    radioButtonEqual = new wxRadioButton(this, ID_RADIOBUTTON_EQUAL, "=", wxDefaultPosition, wxDefaultSize, wxRB_GROUP);
    radioButtonEqual->SetValue(true);
    radioButtonLessThan = new wxRadioButton(this, ID_RADIOBUTTON_LESS_THAN, "<");
    radioButtonMoreThan = new wxRadioButton(this, ID_RADIOBUTTON_MORE_THAN, ">");
    for (wxRadioButton* r : {radioButtonEqual, radioButtonLessThan, radioButtonMoreThan})
    {
        // The amount field is still empty here, so there is nothing to compare with yet.
        r->Disable();
        operators->Add(r, 0, wxALL, 3);
    }
    amountBox->Add(new wxStaticText(this, wxID_STATIC, _("Reconciliation")), 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 3);
    // A new wxRB_GROUP is needed here: without it these buttons would join the operators, and
    // choosing "Yes" would clear the "=".
    radioButtonReconciled =
        new wxRadioButton(this, ID_RADIOBUTTON_RECONCILED, _("Yes"), wxDefaultPosition, wxDefaultSize, wxRB_GROUP);
    radioButtonNotReconciled = new wxRadioButton(this, ID_RADIOBUTTON_NOT_RECONCILED, _("No"));
    radioButtonReconciledAll = new wxRadioButton(this, ID_RADIOBUTTON_RECONCILED_ALL, _("All"));
    // The default leaves reconciled and unreconciled transactions alike in the query.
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
    // Row 5, across columns 3 to 5, so the hint and the buttons stand under the account,
    // third-party and instrument lists.
    grid->Add(bottom, wxGBPosition(5, 3), wxGBSpan(1, 3), wxALIGN_CENTER_HORIZONTAL);
    staticDeselectHint = new wxStaticText(this, wxID_STATIC, _("Right click or Delete\nto deselect"));
    bottom->Add(staticDeselectHint, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    buttonOk = new wxButton(this, wxID_OK, _("OK"));
    bottom->Add(buttonOk, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    bottom->Add(new wxButton(this, wxID_CANCEL, _("Cancel")), 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);

    staticGreyedHint = new wxStaticText(this, wxID_STATIC,
                                        _("Greyed items are global values of individual items with the same identifier "
                                          "in 'Note'. Click header 'Note' to gather by identifier if needed."));
    // Added after the grid and before the result list, so the hint appears between the criteria
    // and the results.
    sizerDialog->Add(staticGreyedHint, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    // Hidden through the sizer, yet its room is kept by the flag set below. The result list
    // therefore does not jump when the hint appears or goes.
    sizerDialog->Show(staticGreyedHint, false);
    sizerDialog->SetItemMinSize(staticGreyedHint, staticGreyedHint->GetBestSize());
    // SetFlag replaces the whole set of flags, so the existing ones are read back and kept;
    // otherwise the centring and the border would be lost.
    if (wxSizerItem* item = sizerDialog->GetItem(staticGreyedHint))
        item->SetFlag(item->GetFlag() | wxRESERVE_SPACE_EVEN_IF_HIDDEN);

    // A list box has no right-click command event, so these five handlers listen for the mouse
    // button on the control itself.
    listBoxMonthsOrYears->Bind(wxEVT_RIGHT_DOWN, &Interro::OnMonthRightDown, this);
    listBoxAccounts->Bind(wxEVT_RIGHT_DOWN, &Interro::OnLISTBOXAccountsRightDown, this);
    listBoxTiers->Bind(wxEVT_RIGHT_DOWN, &Interro::OnLISTBOXITTiersRightDown, this);
    listBoxInstruments->Bind(wxEVT_RIGHT_DOWN, &Interro::OnInstrumentRightDown, this);
    // The amount field is left out of the table below on purpose of its keys: in a text field
    // Delete has to edit the text.
    textCtrlMontant->Bind(wxEVT_RIGHT_DOWN, &Interro::OnTEXTCTRLMontantRightDown, this);
    // Delete in a list or a tree deselects it, as a right click does.
    const std::pair<wxWindow*, std::function<void()>> deselected[] = {
        {listBoxMonthsOrYears, [this] { wxMouseEvent none; OnMonthRightDown(none); }},
        {listBoxAccounts, [this] { wxMouseEvent none; OnLISTBOXAccountsRightDown(none); }},
        {listBoxTiers, [this] { wxMouseEvent none; OnLISTBOXITTiersRightDown(none); }},
        {listBoxInstruments, [this] { wxMouseEvent none; OnInstrumentRightDown(none); }},
        {treeCtrlCategories, [this] { wxTreeEvent none; OnTREECTRLInterroCategoriesRightClick(none); }},
        {treeCtrlGroupedAccounts, [this] { wxTreeEvent none; OnTREECTRLInterroGroupedAccountItemRightClick(none); }},
        {treeCtrlGroupedTiers, [this] { wxTreeEvent none; OnTREECTRLInterroGroupedTiersItemRightClick(none); }},
        {treeCtrlGroupedCategories,
         [this] { wxTreeEvent none; OnTREECTRLInterroGroupedCategoriesItemRightClick(none); }}};
    // Each entry calls the right-click handler with a blank event, so those handlers must not take
    // a position or a tree item from the event they receive. OnDeleteKey keeps its own copy of
    // each function, so the table may end with this method.
    for (const auto& [criterion, deselect] : deselected)
        OnDeleteKey(criterion, deselect);
    // A criterion is chosen by the user, never by the focus arriving in its list.
    KeepListUnchosenOnFocus(listBoxMonthsOrYears);
    KeepListUnchosenOnFocus(listBoxAccounts);
}

// Makes Delete on a control call deselect. The handler holds deselect by value and lives as long
// as the control, so whatever deselect captures must last that long too; here it is the window,
// which owns the controls.
void Interro::OnDeleteKey(wxWindow* criterion, std::function<void()> deselect)
{
    criterion->Bind(wxEVT_KEY_DOWN, [deselect](wxKeyEvent& event) {
        // Only a bare Delete, from the main keys or the numeric pad, deselects. Any other key, and
        // Delete with Ctrl, Shift or Alt, is passed on with Skip; without that the arrows and
        // typed letters would no longer work in the lists and trees.
        if ((event.GetKeyCode() == WXK_DELETE || event.GetKeyCode() == WXK_NUMPAD_DELETE) &&
            event.GetModifiers() == wxMOD_NONE)
            deselect();
        else
            event.Skip();
    });
}

// ---- Showing and set-up

bool Interro::TransferDataToWindow()
{
    // The font without SetFontAll's later fit to the sizer, which would undo
    // the main window's size given at set-up (that set-up measures again).
    if (dtxInterro.Font.IsOk())
    {
        SetFont(dtxInterro.Font);
        // The fonts come before everything measured below, since the wrapping of the captions and
        // of the hint depends on the width of the text in its final font.
        SetFontAllSizer(sizerDialog, dtxInterro.Font);
    }
    // The group captions are longer than their lists are wide: two lines.
    for (wxStaticText* caption : {staticGroupedAccounts, staticGroupedTiers, staticGroupedCategories})
        caption->Wrap(listBoxAccounts->GetMinSize().x);
    baseFilePrefix = dtxInterro.BaseFilePrefix;
    // With a caption of "2025" and no translation, the box reads "Year (Current: 2025)".
    staticBoxPeriod->SetLabel(_("Year") + " (" + _("Current: ") + dtxInterro.CurrentYearCaption + ")");
    if (dtxInterro.Font.IsOk())
    {
        // Set after the general font, which would otherwise replace it. A 10-point font becomes 12
        // points here.
        staticGreyedHint->SetFont(dtxInterro.Font.Scaled(1.2f));
        staticDeselectHint->SetFont(dtxInterro.Font.Bold());
        // On one line, in its larger font, the hint is wider than the rest of
        // the window (than a 1280-pixel screen): two lines.
        wxString hint = staticGreyedHint->GetLabelText();
        // Wrap writes its line breaks into the label. They are turned back into spaces first, so
        // that the text is measured as one line even if it was wrapped before.
        hint.Replace("\n", " ");
        staticGreyedHint->SetLabelText(hint);
        // Six tenths of the full width leave room for the whole text on two lines: a hint 1500
        // pixels long is wrapped at 900. The multiplication comes first because 6 / 10 alone would
        // be 0 in whole numbers.
        staticGreyedHint->Wrap(staticGreyedHint->GetTextExtent(hint).x * 6 / 10);
        // The room kept for the hidden hint is that of its own font, measured
        // from the font.
        sizerDialog->SetItemMinSize(staticGreyedHint,
                                    staticGreyedHint->GetTextExtent(staticGreyedHint->GetLabelText()));
    }
    if (dialogDateStart == nullptr)
    {
        // Made once and kept for later showings. They are children of this window and are
        // destroyed with it, so nothing here deletes them.
        dialogDateStart = new Date(this, ID_DATE, _("Date"));
        dialogDateEnd = new Date(this, ID_DATE, _("Date"));
    }
    // Filled afresh each time the window is set up, so the years are not listed twice. The two
    // arrays run in parallel: the label at a position belongs to the file at that position, so any
    // change to one must be made to the other.
    yearFiles.Clear();
    yearLabels.Clear();
    if (dtxInterro.YearDatabases)
        yearFiles = YearFilesOf(*dtxInterro.YearDatabases);
    for (const wxString& file : yearFiles)
        yearLabels.Add(YearLabelOfFile(file));
    // The first label decides for all the years: "2024-2025" contains a dash and gives true,
    // "2025" gives false. The test for an empty list comes first because there is then no element
    // 0 to read.
    twoYearExercise = !yearLabels.empty() && yearLabels[0].Contains("-");
    // Results start with the latest operation date first.
    sortColumn = "DateOperation";
    sortDirection = "DESC";
    // The set-up gives the window the main window's size: no later refit.
    FitNow(this);
    // The rest of the set-up is left to OnTimerStart, a single call about a tenth of a second
    // later, because this method runs before the window is on screen.
    timerStart.StartOnce(100);
    return wxDialog::TransferDataToWindow();
}

// Second half of the set-up, run once by the timer. It sizes and places the window, creates the
// result list, and only then selects the current exercise, so that the list exists by the time the
// criteria are set.
void Interro::OnTimerStart(wxTimerEvent&)
{
    staticItemCount->SetForegroundColour(wxColour(255, 0, 0));
    // Measured again now that GTK has styled the controls.
    FitNow(this);
    // Comes after FitNow, which would otherwise shrink the window again. Without a known size the
    // fitted one stays.
    if (dtxInterro.FrameWidth > 0 && dtxInterro.FrameHeight > 0)
        SetSize(dtxInterro.FrameWidth, dtxInterro.FrameHeight);
    Move(0, 0);
    // Until this line there is no result list; Cancel and close can come earlier, so they test the
    // pointer first.
    listCtrlResults = new TransactionList(this, ID_LISTCTRL_RESULTS);
    if (dtxInterro.ListFont.IsOk())
        listCtrlResults->SetFont(dtxInterro.ListFont);
    // The only item of the window's sizer with a proportion, so it takes all the height left under
    // the criteria and the hint.
    sizerDialog->Add(listCtrlResults, 1, wxEXPAND | wxALL, 5);
    // Adding to a sizer moves nothing by itself; the new list gets its place and size here.
    Layout();
    ListHeaderCC(listCtrlResults, true, false, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                 nullptr);
    Refresh();
    // Both labels start from the exercise the caller passed, in step with the "Current" button
    // preset in CreateControls. They are set before CurrentExerciseSetting runs.
    currentExerciseLabel = dtxInterro.ExerciseLabel;
    queryExerciseLabel = currentExerciseLabel;
    CurrentExerciseSetting();
}

void Interro::OnCancelClick(wxCommandEvent&)
{
    // Stopped first, so that a pending OnTimerStart cannot build a new result list while the
    // window is closing.
    timerStart.Stop();
    if (listCtrlResults)
    {
        listCtrlResults->Destroy();
        // Set to null so that a second call, or a handler that tests the pointer, does not touch
        // the destroyed list.
        listCtrlResults = nullptr;
    }
    EndModal(wxID_CANCEL);
}

// Cleans up as Cancel does but ends with wxID_OK. Accounts::OnBUTTONInterroClick does not look at
// the result, so to it both ways out are the same.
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

// Drops the two dates and goes back to choosing by year: the date buttons return to their starting
// state and the three year buttons can be used again.
void Interro::OnBITMAPBUTTONClearPeriodClick(wxCommandEvent&)
{
    textCtrlPeriodStart->Clear();
    textCtrlPeriodEnd->Clear();
    bitmapButtonPeriodEnd->Disable();
    bitmapButtonClearPeriod->Disable();
    radioButtonAllYears->Enable();
    radioButtonSelectedYear->Enable();
    radioButtonCurrentYear->Enable();
    // The list comes back in every mode but 2: a periodMode of 1 enables it, while 2 keeps it
    // disabled even though the dates are gone.
    listBoxMonthsOrYears->Enable(periodMode != 2);
    // The rows on show were found for the dates just cleared, so they go too, and OK is disabled
    // with them.
    EmptyResults();
    buttonOk->Disable();
}
