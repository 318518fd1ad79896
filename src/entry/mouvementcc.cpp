#include "entry/mouvementcc.h"

#include "foundation/keepfocus.h"
#include "app/choixcompte.h"
#include "app/choixcomptedtx.h"
#include "categories/categories.h"
#include "categories/categoriesdtx.h"
#include "composite/compositeamount.h"
#include "composite/composite_store.h"
#include "database/bound.h"
#include "database/transaction.h"
#include "entry/cavcredittransaction.h"
#include "entry/futuretransaction.h"
#include "database/sqltext.h"
#include "foundation/amounts.h"
#include "foundation/dates.h"
#include "foundation/daycalendar.h"
#include "foundation/dberror.h"
#include "foundation/lettres.h"
#include "foundation/text.h"
#include "foundation/tree.h"
#include "foundation/uihelpers.h"
#include "pending/repetition.h"
#include "thirdparties/shortlist.h"

#include <wx/bmpbuttn.h>
#include <wx/button.h>
#include <wx/display.h>
#include <wx/filename.h>
#include <wx/gbsizer.h>
#include <wx/grid.h>
#include <wx/intl.h>
#include <wx/listbox.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "A.xpm"
#include "doz32.xpm"
#include "plus.xpm"

wxIMPLEMENT_DYNAMIC_CLASS(MouvementCC, wxDialog);

wxBEGIN_EVENT_TABLE(MouvementCC, wxDialog)
    EVT_CALENDAR(ID_CALENDARCTRL, MouvementCC::OnCalendarctrlDoubleClicked)
    EVT_CALENDAR_SEL_CHANGED(ID_CALENDARCTRL, MouvementCC::OnCalendarctrlDayChanged)
    EVT_CALENDAR_PAGE_CHANGED(ID_CALENDARCTRL, MouvementCC::OnCalendarctrlMonthChanged)
    EVT_CALENDAR_YEAR(ID_CALENDARCTRL, MouvementCC::OnCalendarctrlYearChanged)
    EVT_BUTTON(ID_BUTTON_ACCOUNT_TO_ACCOUNT, MouvementCC::OnBUTTONAccountToAccountClick)
    EVT_BUTTON(ID_BITMAPBUTTON_LETTRES_TIERS, MouvementCC::OnBITMAPBUTTONLettresTiersClick)
    EVT_LISTBOX(ID_LISTBOX_MV_TIERS, MouvementCC::OnLISTBOXMVTiersSelected)
    EVT_TEXT(ID_TEXTCTRL_MV_TIERS, MouvementCC::OnTEXTCTRLMVTiersTextUpdated)
    EVT_TEXT(ID_TEXTCTRL_MV_MONTANT, MouvementCC::OnTEXTCTRLMVMontantTextUpdated)
    EVT_BUTTON(ID_BUTTON_COMPOSITE_AMOUNT, MouvementCC::OnBUTTONCompositeAmountClick)
    EVT_TEXT(ID_TEXTCTRL_CC_NUM_GL, MouvementCC::OnTEXTCTRLCCNumGLTextUpdated)
    EVT_TEXT(ID_TEXTCTRL_CC_NUM_CARTE, MouvementCC::OnTEXTCTRLCCNumCarteTextUpdated)
    EVT_TEXT(ID_TEXTCTRL_MV_CC_NOTE, MouvementCC::OnTEXTCTRLMVCCNoteTextUpdated)
    EVT_BUTTON(ID_BUTTON_MV_CC_REPETITION, MouvementCC::OnBUTTONMVCCRepetitionClick)
    EVT_TEXT(ID_TEXTCTRL_MV_INSTRUMENT, MouvementCC::OnTEXTCTRLMVInstrumentTextUpdated)
    EVT_LISTBOX(ID_LISTBOX_MV_INSTRUMENT, MouvementCC::OnLISTBOXMVInstrumentSelected)
    EVT_BUTTON(ID_BITMAPBUTTON_LETTRES_CATEGORIE, MouvementCC::OnBITMAPBUTTONLettresCategorieClick)
    EVT_TEXT(ID_TEXTCTRL_MV_CATEGORIE, MouvementCC::OnTEXTCTRLMVCategorieTextUpdated)
    EVT_BUTTON(ID_BITMAPBUTTON_ADD_CATEGORIE, MouvementCC::OnBITMAPBUTTONAddCategorieClick)
    EVT_TREE_SEL_CHANGED(ID_TREECTRL_CATEGORIES_MV, MouvementCC::OnTREECTRLCategoriesMvSelChanged)
    EVT_TREE_ITEM_RIGHT_CLICK(ID_TREECTRL_CATEGORIES_MV, MouvementCC::OnTREECTRLCategoriesMvItemRightClick)
    EVT_TEXT(ID_TEXTCTRL_MV_BANK, MouvementCC::OnTEXTCTRLMVBankTextUpdated)
    EVT_LISTBOX(ID_LISTBOX_MV_BANKS, MouvementCC::OnLISTBOXMVBanksSelected)
    EVT_BUTTON(wxID_OK, MouvementCC::OnBUTTONOkClick)
    EVT_BUTTON(wxID_CANCEL, MouvementCC::OnBUTTONCancelClick)
    EVT_TIMER(ID_TIMER_MV_START, MouvementCC::OnTimerStart)
wxEND_EVENT_TABLE()

namespace
{
const wxColour red(255, 0, 0);
const wxColour grey(226, 226, 226);
const wxColour white(255, 255, 255);
} // namespace

MouvementCC::MouvementCC()
{
    Init();
}

MouvementCC::MouvementCC(wxWindow* parent, wxWindowID id, const wxString& caption, const wxPoint& pos,
                         const wxSize& size, long style)
{
    Init();
    Create(parent, id, caption, pos, size, style);
}

MouvementCC::~MouvementCC()
{
    timerStart.Stop();
    if (nextYearDatabase != nullptr)
    {
        nextYearDatabase->Close();
        delete nextYearDatabase;
    }
}

void MouvementCC::Init()
{
    staticTextDate = nullptr;
    textCtrlMVDate = nullptr;
    staticTextMVOtherYear = nullptr;
    calendarCtrl = nullptr;
    buttonAccountToAccount = nullptr;
    staticTextTiers = nullptr;
    bitmapButtonLettresTiers = nullptr;
    textCtrlMVTiers = nullptr;
    listBoxMVTiers = nullptr;
    staticTextMontant = nullptr;
    textCtrlMVMontant = nullptr;
    buttonCompositeAmount = nullptr;
    staticBoxAssociation = nullptr;
    staticTextNumGL = nullptr;
    textCtrlCCNumGL = nullptr;
    staticTextNumCarte = nullptr;
    textCtrlCCNumCarte = nullptr;
    textCtrlMVCCNote = nullptr;
    buttonMVCCRepetition = nullptr;
    staticTextInstrument = nullptr;
    textCtrlMVInstrument = nullptr;
    listBoxMVInstrument = nullptr;
    staticTextCategorie = nullptr;
    bitmapButtonLettresCategorie = nullptr;
    textCtrlMVCategorie = nullptr;
    bitmapButtonAddCategorie = nullptr;
    treeCtrlCategoriesMv = nullptr;
    staticTextBank = nullptr;
    textCtrlMVBank = nullptr;
    listBoxMVBanks = nullptr;
    gridCompositeItems = nullptr;
    buttonOk = nullptr;
    buttonCancel = nullptr;
    sizerColumns = nullptr;
    sizerDate = sizerTiers = sizerTiersEntry = sizerMontant = sizerNote = nullptr;
    sizerInstrument = sizerCategorie = sizerCategorieEntry = sizerBank = nullptr;
    dateChanged = tierChanged = amountChanged = instrumentChanged = false;
    categoryChanged = noteChanged = ledgerNumberChanged = cardNumberChanged = false;
    groupChanged = groupRow = tierFromList = false;
    ledgerNumberValid = true;
    modifiedElements.clear();
    addedElements.clear();
    deletedElements.Clear();
    separatorLine = "--------------------";
}

bool MouvementCC::Create(wxWindow* parent, wxWindowID id, const wxString& caption, const wxPoint& pos,
                         const wxSize& size, long style)
{
    BuildDialog(this, parent, id, caption, pos, size, style, [this] { CreateControls(); },
                GetIconResource("doz32.xpm"));
    return true;
}

void MouvementCC::CreateControls()
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    SetSizer(top);
    sizerColumns = new wxGridBagSizer(0, 0);
    sizerColumns->SetEmptyCellSize(wxSize(5, 20));
    top->Add(sizerColumns, 0, wxALL, 0);

    // Date
    sizerDate = new wxBoxSizer(wxVERTICAL);
    sizerColumns->Add(sizerDate, wxGBPosition(0, 0), wxGBSpan(1, 1), wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    staticTextDate = new wxStaticText(this, wxID_STATIC, _("Date"));
    sizerDate->Add(staticTextDate, 0, wxALIGN_CENTER_HORIZONTAL, 0);
    textCtrlMVDate = new wxTextCtrl(this, ID_TEXTCTRL_MV_DATE, wxEmptyString, wxDefaultPosition, wxSize(110, -1),
                                    wxTE_READONLY | wxTE_CENTRE);
    textCtrlMVDate->SetBackgroundColour(red);
    textCtrlMVDate->SetForegroundColour(wxColour(0, 0, 0));
    sizerDate->Add(textCtrlMVDate, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    staticTextMVOtherYear = new wxStaticText(this, wxID_STATIC, wxEmptyString, wxDefaultPosition, wxDefaultSize,
                                             wxALIGN_CENTRE_HORIZONTAL);
    sizerDate->Add(staticTextMVOtherYear, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    calendarCtrl = MakeDayCalendar(this, ID_CALENDARCTRL, wxDateTime::Today());
    sizerDate->Add(calendarCtrl, 0, wxALIGN_CENTER_HORIZONTAL | wxLEFT | wxRIGHT | wxBOTTOM, 3);
    buttonAccountToAccount = new wxButton(this, ID_BUTTON_ACCOUNT_TO_ACCOUNT, _("Account to account transfer"));
    sizerDate->Add(buttonAccountToAccount, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);

    // Third party
    sizerTiers = new wxBoxSizer(wxVERTICAL);
    sizerColumns->Add(sizerTiers, wxGBPosition(0, 1), wxGBSpan(1, 1), wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    staticTextTiers = new wxStaticText(this, wxID_STATIC, _("Third party"));
    sizerTiers->Add(staticTextTiers, 0, wxALIGN_CENTER_HORIZONTAL, 0);
    sizerTiersEntry = new wxBoxSizer(wxHORIZONTAL);
    sizerTiers->Add(sizerTiersEntry, 0, wxALIGN_CENTER_HORIZONTAL, 0);
    bitmapButtonLettresTiers = new wxBitmapButton(this, ID_BITMAPBUTTON_LETTRES_TIERS, GetBitmapResource("A.xpm"));
    sizerTiersEntry->Add(bitmapButtonLettresTiers, 0, wxALIGN_CENTER_VERTICAL, 0);
    textCtrlMVTiers = new wxTextCtrl(this, ID_TEXTCTRL_MV_TIERS, wxEmptyString, wxDefaultPosition, wxSize(160, -1));
    textCtrlMVTiers->Enable(false);
    sizerTiersEntry->Add(textCtrlMVTiers, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    listBoxMVTiers = new wxListBox(this, ID_LISTBOX_MV_TIERS, wxDefaultPosition, wxSize(200, 300), 0, nullptr,
                                   wxLB_SINGLE);
    listBoxMVTiers->SetToolTip(_("To remove an item from 'Most used' list, select it and right-click"));
    listBoxMVTiers->Enable(false);
    sizerTiers->Add(listBoxMVTiers, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 2);

    // Amount, association numbers, note
    sizerMontant = new wxBoxSizer(wxVERTICAL);
    sizerColumns->Add(sizerMontant, wxGBPosition(0, 2), wxGBSpan(1, 1), wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    staticTextMontant = new wxStaticText(this, wxID_STATIC, _("Amount"));
    sizerMontant->Add(staticTextMontant, 0, wxALIGN_CENTER_HORIZONTAL, 0);
    textCtrlMVMontant = new wxTextCtrl(this, ID_TEXTCTRL_MV_MONTANT, wxEmptyString, wxDefaultPosition,
                                       wxSize(130, -1), wxTE_CENTRE);
    WatchAmountPaste(textCtrlMVMontant);
    sizerMontant->Add(textCtrlMVMontant, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    buttonCompositeAmount = new wxButton(this, ID_BUTTON_COMPOSITE_AMOUNT, _("Composite amount"));
    const wxString compositeHelp = _("An amount formed from a number of items to be recorded (i.e. checks of a "
                                     "remittance, details of an expenses note)");
    buttonCompositeAmount->SetHelpText(compositeHelp);
    buttonCompositeAmount->SetToolTip(compositeHelp);
    sizerMontant->Add(buttonCompositeAmount, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    sizerMontant->Add(5, 5, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    staticBoxAssociation = new wxStaticBox(this, ID_STATICBOX_ASSOCIATION, _("Association"));
    sizerAssociation = new wxStaticBoxSizer(staticBoxAssociation, wxHORIZONTAL);
    sizerMontant->Add(sizerAssociation, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    staticTextNumGL = new wxStaticText(staticBoxAssociation, wxID_STATIC, _("General ledger #"));
    sizerAssociation->Add(staticTextNumGL, 0, wxALIGN_CENTER_VERTICAL | wxTOP | wxBOTTOM | wxRIGHT, 5);
    textCtrlCCNumGL = new wxTextCtrl(staticBoxAssociation, ID_TEXTCTRL_CC_NUM_GL, wxEmptyString, wxDefaultPosition,
                                     wxSize(60, -1), wxTE_CENTRE);
    sizerAssociation->Add(textCtrlCCNumGL, 0, wxTOP | wxBOTTOM | wxRIGHT, 5);
    staticTextNumCarte = new wxStaticText(staticBoxAssociation, wxID_STATIC, _("Card #"));
    sizerAssociation->Add(staticTextNumCarte, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    textCtrlCCNumCarte = new wxTextCtrl(staticBoxAssociation, ID_TEXTCTRL_CC_NUM_CARTE, wxEmptyString,
                                        wxDefaultPosition, wxSize(60, -1), wxTE_CENTRE);
    textCtrlCCNumCarte->Enable(false);
    sizerAssociation->Add(textCtrlCCNumCarte, 0, wxALIGN_CENTER_VERTICAL | wxTOP | wxBOTTOM, 5);
    sizerMontant->Add(5, 5, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    sizerNote = new wxBoxSizer(wxVERTICAL);
    sizerMontant->Add(sizerNote, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    auto* noteRow = new wxBoxSizer(wxHORIZONTAL);
    sizerNote->Add(noteRow, 0, wxALIGN_CENTER_HORIZONTAL, 0);
    noteRow->Add(new wxStaticText(this, wxID_STATIC, _("Note")), 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    textCtrlMVCCNote =
        new wxTextCtrl(this, ID_TEXTCTRL_MV_CC_NOTE, wxEmptyString, wxDefaultPosition, wxSize(170, -1));
    noteRow->Add(textCtrlMVCCNote, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    buttonMVCCRepetition = new wxButton(this, ID_BUTTON_MV_CC_REPETITION, _("Repetition"));
    sizerNote->Add(buttonMVCCRepetition, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);

    // Instrument
    sizerInstrument = new wxBoxSizer(wxVERTICAL);
    sizerColumns->Add(sizerInstrument, wxGBPosition(0, 3), wxGBSpan(1, 1),
                      wxALIGN_CENTER_HORIZONTAL | wxALIGN_CENTER_VERTICAL | wxALL, 5);
    staticTextInstrument = new wxStaticText(this, wxID_STATIC, _("Instrument"));
    sizerInstrument->Add(staticTextInstrument, 0, wxALIGN_CENTER_HORIZONTAL, 0);
    textCtrlMVInstrument = new wxTextCtrl(this, ID_TEXTCTRL_MV_INSTRUMENT, wxEmptyString, wxDefaultPosition,
                                          wxSize(200, -1), wxTE_READONLY);
    textCtrlMVInstrument->SetBackgroundColour(grey);
    sizerInstrument->Add(textCtrlMVInstrument, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    listBoxMVInstrument = new wxListBox(this, ID_LISTBOX_MV_INSTRUMENT, wxDefaultPosition, wxSize(200, 300), 0,
                                        nullptr, wxLB_SINGLE | wxLB_SORT);
    sizerInstrument->Add(listBoxMVInstrument, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 2);

    // Category
    sizerCategorie = new wxBoxSizer(wxVERTICAL);
    sizerColumns->Add(sizerCategorie, wxGBPosition(0, 4), wxGBSpan(1, 1), wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    staticTextCategorie = new wxStaticText(this, wxID_STATIC, _("Category"));
    sizerCategorie->Add(staticTextCategorie, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    sizerCategorieEntry = new wxBoxSizer(wxHORIZONTAL);
    sizerCategorie->Add(sizerCategorieEntry, 0, wxALIGN_CENTER_HORIZONTAL, 0);
    bitmapButtonLettresCategorie =
        new wxBitmapButton(this, ID_BITMAPBUTTON_LETTRES_CATEGORIE, GetBitmapResource("A.xpm"));
    sizerCategorieEntry->Add(bitmapButtonLettresCategorie, 0, wxALIGN_CENTER_VERTICAL, 0);
    textCtrlMVCategorie = new wxTextCtrl(this, ID_TEXTCTRL_MV_CATEGORIE, wxEmptyString, wxDefaultPosition,
                                         wxSize(140, -1), wxTE_READONLY);
    textCtrlMVCategorie->SetBackgroundColour(grey);
    sizerCategorieEntry->Add(textCtrlMVCategorie, 0, wxALIGN_CENTER_VERTICAL, 0);
    bitmapButtonAddCategorie =
        new wxBitmapButton(this, ID_BITMAPBUTTON_ADD_CATEGORIE, GetBitmapResource("plus.xpm"));
    bitmapButtonAddCategorie->SetToolTip(_("Add category"));
    sizerCategorieEntry->Add(bitmapButtonAddCategorie, 0, wxALIGN_CENTER_VERTICAL, 0);
    treeCtrlCategoriesMv = new wxTreeCtrl(this, ID_TREECTRL_CATEGORIES_MV, wxDefaultPosition, wxSize(200, 300),
                                          wxTR_HAS_BUTTONS | wxTR_HIDE_ROOT | wxTR_SINGLE);
    sizerCategorie->Add(treeCtrlCategoriesMv, 0, wxALIGN_RIGHT | wxALL, 2);

    // Bank of a client cheque
    sizerBank = new wxBoxSizer(wxVERTICAL);
    sizerColumns->Add(sizerBank, wxGBPosition(0, 5), wxGBSpan(1, 1), wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    staticTextBank = new wxStaticText(this, wxID_STATIC, _("Bank of client check"));
    sizerBank->Add(staticTextBank, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    textCtrlMVBank = new wxTextCtrl(this, ID_TEXTCTRL_MV_BANK, wxEmptyString, wxDefaultPosition, wxSize(160, -1));
    sizerBank->Add(textCtrlMVBank, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    listBoxMVBanks = new wxListBox(this, ID_LISTBOX_MV_BANKS, wxDefaultPosition, wxSize(160, 300), 0, nullptr,
                                   wxLB_SINGLE | wxLB_SORT);
    sizerBank->Add(listBoxMVBanks, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 2);

    // The elements of a composite amount, never shown.
    gridCompositeItems = new wxGrid(this, ID_GRID_COMPOSITE_ITEMS, wxDefaultPosition, wxSize(200, 150),
                                    wxSUNKEN_BORDER | wxHSCROLL | wxVSCROLL);
    gridCompositeItems->SetDefaultColSize(50);
    gridCompositeItems->SetDefaultRowSize(25);
    gridCompositeItems->SetColLabelSize(25);
    gridCompositeItems->SetRowLabelSize(50);
    gridCompositeItems->CreateGrid(1, 11, wxGrid::wxGridSelectCells);
    gridCompositeItems->DeleteRows(0, 1);
    top->Add(gridCompositeItems, 0, wxALIGN_CENTER_HORIZONTAL | wxLEFT | wxRIGHT, 5);
    gridCompositeItems->Hide();

    auto* buttons = new wxStdDialogButtonSizer;
    top->Add(buttons, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 10);
    buttonOk = new wxButton(this, wxID_OK, _("&OK"));
    buttonOk->SetDefault();
    buttonOk->Enable(false);
    buttons->AddButton(buttonOk);
    buttonCancel = new wxButton(this, wxID_CANCEL, _("Abandon"));
    buttons->AddButton(buttonCancel);
    buttons->Realize();

    tierCompletion = std::make_unique<NameCompletion>(textCtrlMVTiers, [this] { return &tierNames; });
    for (wxListBox* list : {listBoxMVTiers, listBoxMVInstrument, listBoxMVBanks})
    {
        KeepListUnchosenOnFocus(list);
        SearchListByTyping(list);
    }
    listBoxMVTiers->Bind(wxEVT_RIGHT_UP, &MouvementCC::OnLbTiersRightUp, this);
}

void MouvementCC::SetQuietly(wxTextCtrl* field, const wxString& text)
{
    field->ChangeValue(text);
    if (field == textCtrlMVTiers && tierCompletion)
        tierCompletion->Reset();
}

void MouvementCC::EnableOk(bool enable)
{
    buttonOk->Enable(enable);
    buttonMVCCRepetition->Enable(enable);
}

wxString MouvementCC::StoredTerm(const wxString& shown) const
{
    return EnglishTerm(shown, dtx.DbTermsEnglish, dtx.DbTermsLocal);
}

entry::Exercise MouvementCC::ExerciseOf() const
{
    entry::Exercise exercise;
    exercise.startYear = dtx.ExerciseStartYear;
    exercise.startMonth = dtx.MonthStartOfExercise;
    exercise.endYear = dtx.ExerciseEndYear;
    exercise.endMonth = dtx.MonthEndOfExercise;
    exercise.label = dtx.ExerciseLabel;
    return exercise;
}

int MouvementCC::SeparatorRow() const
{
    return mostUsedShown > 0 ? mostUsedShown : -1;
}

bool MouvementCC::TransferDataToWindow()
{
    database = dtx.Database;
    globalDatabase = dtx.GlobalDatabase;
    modifying = !dtx.NewTransaction;

    if (dtx.ReconciliationShown)
    {
        // Two rows of three columns, so that the reconciliation window stays visible.
        sizerColumns->SetItemPosition(sizerInstrument, wxGBPosition(1, 0));
        sizerColumns->SetItemPosition(sizerCategorie, wxGBPosition(1, 1));
        sizerColumns->SetItemPosition(sizerBank, wxGBPosition(1, 2));
        const int w = calendarCtrl->GetSize().x + listBoxMVTiers->GetSize().x + textCtrlMVCCNote->GetSize().x;
        const int h = listBoxMVTiers->GetSize().y;
        sizerColumns->SetMinSize(w + 50, 2 * h + 50);
        SetMinSize(wxSize(w + 70, 2 * h + 70));
        Fit();
        Layout();
        Move(0, 0);
    }

    groupRow = !dtx.Categorie.empty() && dtx.Categorie.Contains(_("Grouped"));
    staticTextMVOtherYear->SetLabel(dtx.OtherYearMessage);
    todayIso = wxDateTime::Today().FormatISODate();

    GuardDatabase(this, {}, [&] {
        if (dtx.AssociationMode && database != nullptr)
        {
            const wxString highest = FirstValue(*database, "SELECT NCarte FROM Tiers ORDER BY NCarte DESC");
            lastCardNumber = std::max(0L, entry::NextCardNumber(highest) - 1);
        }
        if (dtx.UseMemberCards && database != nullptr)
        {
            bool found = false;
            tierCardNumber = FirstBound(*database, "SELECT NCarte FROM Tiers WHERE Tier = ?", dtx.Tier, &found);
            if (found)
            {
                if (!tierCardNumber.empty() &&
                    tierCardNumber.Left(4) == wxString::Format("%ld", dtx.ExerciseStartYear))
                {
                    dtx.NCarte = tierCardNumber.Mid(5);
                    SetQuietly(textCtrlCCNumCarte, dtx.NCarte);
                }
            }
            else
                dtx.NCarte.clear();
            initialCardNumber = textCtrlCCNumCarte->GetValue();
        }
        if (dtx.UseLedgerNumbers && database != nullptr && modifying)
        {
            bool found = false;
            const wxString ledger =
                FirstBound(*database, "SELECT NumGrandLivre FROM Mouvements WHERE Ordinal = ?", dtx.Ordinal, &found);
            dtx.NumGrandLivre = found ? ledger : wxString();
            SetQuietly(textCtrlCCNumGL, dtx.NumGrandLivre);
        }
        if (globalDatabase != nullptr)
            futureWarning =
                FirstValue(*globalDatabase, "SELECT DisplayFutureTransactionWarning FROM Preferences") == "Y";
    });

    if (dtx.Font.IsOk())
        SetFontAll(this, dtx.Font, true, nullptr, nullptr);
    if (!dtx.UseMemberCards && !dtx.UseLedgerNumbers)
        sizerMontant->Show(sizerAssociation, false, true);

    // The calendar's own month events do not withdraw the row's date.
    settingFields = true;
    if (modifying)
    {
        wxDateTime date;
        if (date.ParseFormat(dtx.DateOperation, "%Y-%m-%d"))
            calendarCtrl->SetDate(date);
        formDate = wxDateTime::Now();
    }
    if (dtx.PreviousMonth)
    {
        formDate = wxDateTime::Today();
        if (formDate.GetMonth() == wxDateTime::Jan)
        {
            wxDateTime from = formDate;
            from.SetYear(formDate.GetYear() - 1);
            from.SetMonth(wxDateTime::Dec);
            wxDateTime to = formDate;
            to.SetMonth(wxDateTime::Dec);
            calendarCtrl->SetDateRange(from, to);
        }
        else
        {
            formDate.SetDay(1);
            formDate.SetMonth(static_cast<wxDateTime::Month>(formDate.GetMonth() - 1));
        }
        calendarCtrl->SetDate(formDate);
    }
    settingFields = false;

    staticTextNumCarte->Show(dtx.UseMemberCards);
    textCtrlCCNumCarte->Show(dtx.UseMemberCards);
    staticTextNumGL->Show(dtx.UseLedgerNumbers);
    textCtrlCCNumGL->Show(dtx.UseLedgerNumbers);

    if (groupRow)
    {
        textCtrlMVMontant->Enable(false);
        textCtrlMVCCNote->Enable(false);
        groupInitialMontant = dtx.Montant;
        groupInitialNote = dtx.Note;
        if (dtx.Nature == "Global")
            sizerMontant->Show(sizerAssociation, false, true);
    }

    const int treeWidth = dtx.DisplayWidth <= 1024 ? 200 : 220;
    treeCtrlCategoriesMv->SetMinSize(wxSize(treeWidth, treeCtrlCategoriesMv->GetSize().y));
    treeCtrlCategoriesMv->SetSize(wxSize(treeWidth, treeCtrlCategoriesMv->GetSize().y));

    accountType = dtx.AccountType;
    const bool banksShown = accountType == "Checking Pro" && dtx.ExerciseStartYear == dtx.ExerciseEndYear;
    if (banksShown && dtx.BankList != nullptr)
    {
        listBoxMVBanks->Append(*dtx.BankList);
        listBoxMVBanks->SetSelection(wxNOT_FOUND);
        SetQuietly(textCtrlMVBank, wxString());
    }
    sizerColumns->Show(sizerBank, banksShown, true);

    if (!dtx.NextBaseFile.empty() && wxFileName::FileExists(dtx.NextBaseFile))
    {
        nextYearDatabase = new wxSQLite3Database();
        try
        {
            OpenDatabase(*nextYearDatabase, dtx.NextBaseFile);
        }
        catch (const wxSQLite3Exception&)
        {
            delete nextYearDatabase;
            nextYearDatabase = nullptr;
        }
    }
    Refit(this);
    if (dtx.ReconciliationShown)
        Move(0, 0);

    pendingCopiesExist = false;
    timerStart.SetOwner(this, ID_TIMER_MV_START);
    timerStart.StartOnce(100);
    return wxDialog::TransferDataToWindow();
}

void MouvementCC::FillTiersList()
{
    listBoxMVTiers->Clear();
    mostUsedShown = 0;
    // The most-used block fills what the list shows at once.
    const int rowHeight = std::max(1, static_cast<int>(1.5 * dtx.LineHeight));
    const int fit = std::max(0, listBoxMVTiers->GetClientSize().y / rowHeight);
    wxArrayString rows;
    if (dtx.MostUsedThirdParties != nullptr && !dtx.MostUsedThirdParties->IsEmpty() && fit > 0)
    {
        const size_t n = std::min(static_cast<size_t>(fit), dtx.MostUsedThirdParties->size());
        for (size_t i = 0; i < n; ++i)
            rows.Add((*dtx.MostUsedThirdParties)[i]);
        rows.Add(separatorLine);
        mostUsedShown = static_cast<int>(n);
    }
    if (dtx.ThirdPartyList != nullptr)
        for (const wxString& name : *dtx.ThirdPartyList)
            rows.Add(name);
    listBoxMVTiers->Append(rows);
    // The form's third party stands chosen: the list taking the keyboard
    // focus then keeps it, where GTK would choose its first row.
    if (!dtx.Tier.empty() && dtx.ThirdPartyList != nullptr)
    {
        const int at = dtx.ThirdPartyList->Index(dtx.Tier);
        if (at != wxNOT_FOUND)
            listBoxMVTiers->SetSelection(at + (mostUsedShown > 0 ? mostUsedShown + 1 : 0));
    }
    thirdPartyCount = dtx.ThirdPartyList != nullptr ? static_cast<int>(dtx.ThirdPartyList->size()) : 0;
}

void MouvementCC::OnTimerStart(wxTimerEvent&)
{
    if (dtx.RowTop != 0)
    {
        const int screen = wxDisplay(static_cast<unsigned>(std::max(0, wxDisplay::GetFromWindow(this))))
                               .GetClientArea()
                               .GetHeight();
        const int h = GetSize().y;
        const int r = dtx.RowHeight;
        const int below = 3 * r + dtx.RowTop + r / 2;
        int y = screen - below > h ? below : dtx.RowTop - h + 2 * r;
        if (y < 0)
            y = 0;
        Move(GetPosition().x, y);
    }

    if (accountType != "Life Insurance" && database != nullptr)
    {
        ReadOtherAccounts();
        if (otherAccounts.IsEmpty())
            buttonAccountToAccount->Hide();
    }

    if (dtx.InstrumentDisplayList != nullptr)
        listBoxMVInstrument->Append(*dtx.InstrumentDisplayList);

    initialCompte = dtx.Compte;
    initialDateOperation = dtx.DateOperation;
    initialInstrument = dtx.Instrument;
    if (dtx.DbTermsLocal != nullptr && dtx.DbTermsEnglish != nullptr)
    {
        const int at = dtx.DbTermsLocal->Index(dtx.Instrument, true);
        if (at != wxNOT_FOUND && static_cast<size_t>(at) < dtx.DbTermsEnglish->size())
            initialInstrument = (*dtx.DbTermsEnglish)[static_cast<size_t>(at)];
    }
    initialTier = dtx.Tier;
    initialMontant = dtx.Montant;
    initialCategorie = dtx.Categorie;

    if (dtx.InstrumentList != nullptr)
        instrumentNames = *dtx.InstrumentList;
    if (dtx.InstrumentSenseList != nullptr)
        instrumentSenses = *dtx.InstrumentSenseList;

    FillTiersList();
    // Accounts are reached by the transfer button: typing never proposes one.
    tierNames.Clear();
    if (dtx.ThirdPartyList != nullptr)
        for (const wxString& name : *dtx.ThirdPartyList)
            if (name != dtx.Compte && otherAccounts.Index(name, true) == wxNOT_FOUND)
                tierNames.Add(name);
    listBoxMVTiers->Show();
    Layout();

    categoryFieldRect = textCtrlMVCategorie->GetRect();
    if (dtx.CategoryList != nullptr && !dtx.CategoryList->IsEmpty())
        categoryRoot = GenerateTree(treeCtrlCategoriesMv, wxEmptyString, dtx.CategoryList);

    amountEmpty = true;
    amountValid = true;
    isTransfer = false;
    SetTitle(dtx.Compte);

    if (modifying)
    {
        settingFields = true;
        GuardDatabase(this, {}, [&] {
            wxSQLite3Statement statement = database->PrepareStatement(
                "SELECT COUNT(*) FROM MouvementsEnAttente WHERE Compte = ?1 AND Tier = ?2 AND Instrument = ?3 "
                "AND Montant = ?4 AND Categorie = ?5");
            statement.Bind(1, initialCompte);
            statement.Bind(2, initialTier);
            statement.Bind(3, initialInstrument);
            statement.Bind(4, MontantToCentimesToString(initialMontant, dtx.SeparatorComma));
            statement.Bind(5, initialCategorie);
            wxSQLite3ResultSet count = statement.ExecuteQuery();
            pendingCopiesExist = count.NextRow() && count.GetInt(0) > 0;
            count.Finalize();
        });
        if (initialCategorie == _("Account to account transfer"))
        {
            treeCtrlCategoriesMv->Enable(false);
            listBoxMVTiers->Enable(false);
            listBoxMVInstrument->Enable(false);
        }
        SetQuietly(textCtrlMVDate, ConvertFromYMD(dtx.DateOperation, dtx.DateDisplayMode));
        textCtrlMVDate->SetBackgroundColour(grey);
        ExplodeIsoDate(dtx.DateOperation, &dateYear, &dateMonth, &dateDay);
        SetQuietly(textCtrlMVTiers, initialTier);
        textCtrlMVTiers->SetInsertionPointEnd();
        textCtrlMVTiers->Enable(true);
        listBoxMVTiers->Enable(initialCategorie != _("Account to account transfer"));
        SetQuietly(textCtrlMVMontant, initialMontant);
        amountEmpty = initialMontant.empty();
        SetQuietly(textCtrlMVInstrument, dtx.Instrument);
        SetQuietly(textCtrlMVCategorie, initialCategorie);
        const wxString main = initialCategorie.BeforeFirst(':');
        wxTreeItemIdValue cookie;
        if (categoryRoot.IsOk())
            for (wxTreeItemId child = treeCtrlCategoriesMv->GetFirstChild(categoryRoot, cookie); child.IsOk();
                 child = treeCtrlCategoriesMv->GetNextChild(categoryRoot, cookie))
                if (treeCtrlCategoriesMv->GetItemText(child) == main)
                {
                    if (treeCtrlCategoriesMv->HasChildren(child))
                        treeCtrlCategoriesMv->EnsureVisible(treeCtrlCategoriesMv->GetLastChild(child));
                    break;
                }
        initialNote = dtx.Note;
        SetQuietly(textCtrlMVCCNote, dtx.Note);
        prototypeShownFor = initialTier;
        settingFields = false;
    }
    newThirdParty = false;
    Refit(this);
    CheckOk();
}

void MouvementCC::ReadOtherAccounts()
{
    GuardDatabase(this, {}, [&] {
        wxSQLite3ResultSet rows = database->ExecuteQuery("SELECT Compte FROM TousLesComptes");
        while (rows.NextRow())
            if (rows.GetAsString(0) != dtx.Compte)
                otherAccounts.Add(rows.GetAsString(0));
        rows.Finalize();
    });
}

void MouvementCC::EnsureCategory(const wxString& category)
{
    // Created at once: the category stays even when the form is abandoned.
    GuardDatabase(this, {}, [&] {
        bool found = false;
        FirstBound(*database, "SELECT Categorie FROM Categories WHERE Categorie = ?", category, &found);
        if (!found)
            ExecuteBound(*database, "INSERT INTO Categories (Categorie) VALUES (?)", {category});
    });
}

// ---- Dates

bool MouvementCC::IsDateInExercise(wxString date, long startYear, long startMonth, long endYear, long endMonth)
{
    return entry::IsDateInExercise(date, startYear, startMonth, endYear, endMonth);
}

void MouvementCC::OnCalendarctrlDoubleClicked(wxCalendarEvent&)
{
    wxCalendarEvent blank;
    OnCalendarctrlDayChanged(blank);
}

void MouvementCC::OnCalendarctrlDayChanged(wxCalendarEvent&)
{
    dtx.DateOperation = calendarCtrl->GetDate().FormatISODate();
    SetQuietly(textCtrlMVDate, ConvertFromYMD(dtx.DateOperation, dtx.DateDisplayMode));
    textCtrlMVDate->SetBackgroundColour(grey);
    textCtrlMVDate->Refresh();
    dateChanged = true;
    if (entry::DateBeforeExercise(dtx.DateOperation, ExerciseOf()))
    {
        SetQuietly(textCtrlMVDate, wxString());
        textCtrlMVDate->SetBackgroundColour(red);
        textCtrlMVDate->Refresh();
        dtx.DateOperation.clear();
        EnableOk(false);
        wxMessageBox(_("To enter a transaction for a different exercise, open the base for that exercise (menu "
                       "Years)"),
                     _("Message"), wxOK | wxCENTRE, this);
        return;
    }
    if (dtx.DateOperation > todayIso && futureWarning)
    {
        FutureTransactionDTX warning;
        warning.Font = dtx.Font;
        warning.GlobalDatabase = globalDatabase;
        warning.PositionX = GetPosition().x + calendarCtrl->GetPosition().x + calendarCtrl->GetSize().x;
        warning.PositionY = GetPosition().y + calendarCtrl->GetPosition().y;
        FutureTransaction dialog(this, ID_FUTURETRANSACTION, _("Future transaction"), wxDefaultPosition,
                                 wxSize(400, 300));
        dialog.futureTransactionData = warning;
        if (ShowModalKeepingFocus(dialog) == wxID_OK)
            futureWarning = dialog.futureTransactionData.DisplayWarning;
    }
    ExplodeIsoDate(dtx.DateOperation, &dateYear, &dateMonth, &dateDay);
    // The accounting date follows the day for the instrument already chosen.
    dtx.DateComptabilisation = AccountingDateNow();
    textCtrlMVTiers->Enable(true);
    listBoxMVTiers->Enable(true);
    Update();
    CheckOk();
}

void MouvementCC::OnCalendarctrlMonthChanged(wxCalendarEvent&)
{
    // The day moved into another month is chosen already: the field shows it.
    if (settingFields || calendarCtrl->GetDate().FormatISODate() == dtx.DateOperation)
        return;
    SetQuietly(textCtrlMVDate, wxString());
    textCtrlMVDate->SetBackgroundColour(red);
    textCtrlMVDate->Refresh();
    dtx.DateOperation.clear();
    EnableOk(false);
}

void MouvementCC::OnCalendarctrlYearChanged(wxCalendarEvent& event)
{
    OnCalendarctrlMonthChanged(event);
}

// ---- Third party

void MouvementCC::ApplyPrototype(const wxString& name, bool fromPick)
{
    prototypeIndex = dtx.PrototypeTiers != nullptr ? dtx.PrototypeTiers->Index(name, true) : wxNOT_FOUND;
    if (prototypeIndex == wxNOT_FOUND)
    {
        textCtrlMVInstrument->Clear();
        if (!groupRow)
            textCtrlMVCategorie->Clear();
        return;
    }
    const size_t at = static_cast<size_t>(prototypeIndex);
    auto entryOf = [at](const wxArrayString* list) {
        return list != nullptr && at < list->size() ? (*list)[at] : wxString();
    };
    const wxString instrument = entryOf(dtx.PrototypeInstruments);
    const wxString category = entryOf(dtx.PrototypeCategories);
    const wxString bank = entryOf(dtx.PrototypeBanks);
    // An instrument remembered on another kind of account is not offered here.
    if (instrumentNames.Index(instrument, true) == wxNOT_FOUND)
    {
        dtx.Instrument.clear();
        dtx.Categorie.clear();
        dtx.DebitCredit.clear();
        textCtrlMVInstrument->Clear();
        if (!groupRow)
            textCtrlMVCategorie->Clear();
        return;
    }
    SetQuietly(textCtrlMVInstrument, wxGetTranslation(instrument));
    if (fromPick && instrument != "Client check")
        textCtrlMVBank->Clear();
    else
        SetQuietly(textCtrlMVBank, bank);
    dtx.Instrument = instrument;
    if (!dtx.CardPaymentSystem.empty() && instrument == dtx.CardPaymentSystem)
        dtx.Instrument = "Card debit";
    dtx.DebitCredit = entry::SenseOf(instrument, instrumentNames, instrumentSenses, "D");
    dtx.DateComptabilisation = AccountingDateNow();
    prototypeCategory = category;
    if (groupRow)
    {
        if (!fromPick)
            SetQuietly(textCtrlMVCategorie, wxString());
        return;
    }
    SetQuietly(textCtrlMVCategorie, category);
    dtx.Categorie = category;
    PositionTreeItem(treeCtrlCategoriesMv, category);
}

void MouvementCC::OnTEXTCTRLMVTiersTextUpdated(wxCommandEvent&)
{
    if (settingFields)
        return;
    const wxString text = textCtrlMVTiers->GetValue();
    const wxString known = tierCompletion->KnownName();
    if (!known.empty())
    {
        newThirdParty = false;
        tierFromList = true;
        dtx.Tier = known;
        const int row = listBoxMVTiers->FindString(known, true);
        if (row != wxNOT_FOUND)
            listBoxMVTiers->SetFirstItem(row);
        if (!groupChanged && known != prototypeShownFor)
        {
            ApplyPrototype(known, false);
            prototypeShownFor = known;
        }
    }
    else
    {
        if (listBoxMVTiers->GetSelection() != wxNOT_FOUND)
            listBoxMVTiers->SetSelection(wxNOT_FOUND);
        newThirdParty = !wxString(text).Trim().empty();
        tierFromList = false;
        dtx.Tier = TierText();
        // The defaults of a known name go when the name is no longer it.
        if (!prototypeShownFor.empty())
        {
            prototypeShownFor.clear();
            SetQuietly(textCtrlMVInstrument, wxString());
            dtx.Instrument.clear();
            if (!groupRow)
            {
                SetQuietly(textCtrlMVCategorie, wxString());
                dtx.Categorie.clear();
            }
        }
    }
    tierChanged = !text.empty();
    CheckOk();
}

wxString MouvementCC::TierText() const
{
    const wxString known = tierCompletion->KnownName();
    return !known.empty() ? known : wxString(textCtrlMVTiers->GetValue()).Trim(true).Trim(false);
}

void MouvementCC::OnLISTBOXMVTiersSelected(wxCommandEvent&)
{
    const int row = listBoxMVTiers->GetSelection();
    if (row == wxNOT_FOUND)
        return;
    if (row == SeparatorRow())
    {
        listBoxMVTiers->SetSelection(wxNOT_FOUND);
        return;
    }
    tierChanged = true;
    tierFromList = true;
    newThirdParty = false;
    SetQuietly(textCtrlMVTiers, listBoxMVTiers->GetString(static_cast<unsigned>(row)));
    tierCompletion->Reset();
    dtx.Tier = textCtrlMVTiers->GetValue();
    textCtrlMVTiers->SetInsertionPointEnd();
    if (!groupRow)
    {
        ApplyPrototype(dtx.Tier, true);
        prototypeShownFor = dtx.Tier;
    }
    CheckOk();
}

void MouvementCC::OnLbTiersRightUp(wxMouseEvent&)
{
    clickedTierRow = listBoxMVTiers->GetSelection();
    if (clickedTierRow == wxNOT_FOUND || clickedTierRow >= mostUsedShown)
        return;
    const wxString name = listBoxMVTiers->GetString(static_cast<unsigned>(clickedTierRow));
    wxString question = _("Delete 'T*ier'?");
    question.Replace("T*ier", name);
    if (wxMessageBox(question, wxEmptyString, wxYES_NO, this) != wxYES)
        return;
    GuardDatabase(this, {database}, [&] {
        wxArrayString scratch;
        RemoveFromShortlist(*database, name, dtx.MostUsedThirdParties != nullptr ? dtx.MostUsedThirdParties : &scratch);
        listBoxMVTiers->Delete(static_cast<unsigned>(clickedTierRow));
        --mostUsedShown;
        if (mostUsedShown == 0 && listBoxMVTiers->GetCount() > 0 &&
            listBoxMVTiers->GetString(0) == separatorLine)
            listBoxMVTiers->Delete(0);
        SetQuietly(textCtrlMVTiers, wxString());
    });
}

void MouvementCC::OnBITMAPBUTTONLettresTiersClick(wxCommandEvent&)
{
    Lettres picker(this, wxID_ANY, wxEmptyString,
                   wxPoint(GetPosition().x + listBoxMVTiers->GetPosition().x, GetPosition().y), wxDefaultSize,
                   wxCLOSE_BOX);
    const int letter = picker.ShowModal();
    if (letter == 0)
        return;
    const unsigned first = mostUsedShown > 0 ? static_cast<unsigned>(mostUsedShown) + 1 : 0;
    for (unsigned row = first; row < listBoxMVTiers->GetCount(); ++row)
    {
        const wxString text = listBoxMVTiers->GetString(row);
        if (!text.empty() && static_cast<int>(text.Left(1).Upper()[0]) == letter)
        {
            listBoxMVTiers->SetFirstItem(static_cast<int>(row));
            break;
        }
    }
    listBoxMVTiers->SetFocus();
}

// ---- Instruments

void MouvementCC::OnLISTBOXMVInstrumentSelected(wxCommandEvent&)
{
    const int row = listBoxMVInstrument->GetSelection();
    if (row == wxNOT_FOUND)
        return;
    instrumentChanged = true;
    const wxString shown = listBoxMVInstrument->GetString(static_cast<unsigned>(row));
    dtx.Instrument = StoredTerm(shown);
    dtx.DebitCredit = entry::SenseOf(dtx.Instrument, instrumentNames, instrumentSenses, dtx.DebitCredit);

    if (!dtx.CardPaymentSystem.empty() && shown == dtx.CardPaymentSystem)
    {
        const wxString former = textCtrlMVCCNote->GetValue();
        textCtrlMVCCNote->SetValue(former.empty() ? shown : shown + " - " + former);
        dtx.Instrument = "Card debit";
        SetQuietly(textCtrlMVInstrument, wxGetTranslation("Card debit"));
        dtx.DebitCredit = "D";
    }
    else if (dtx.Instrument == "Year-end value" || dtx.Instrument == "Update value")
    {
        if (dtx.Instrument == "Year-end value")
        {
            bool taken = false;
            GuardDatabase(this, {}, [&] {
                FirstBound(*database,
                           "SELECT Montant FROM Mouvements WHERE Compte = ? AND Instrument = 'Year-end value'",
                           dtx.Compte, &taken);
            });
            if (taken)
            {
                listBoxMVInstrument->SetSelection(wxNOT_FOUND);
                textCtrlMVInstrument->Clear();
                textCtrlMVCategorie->Clear();
                wxMessageBox(_("Only one transaction '") + _("Year-end value") + _("' can be recorded each year"),
                             _("Message"), wxOK | wxCENTRE, this);
                return;
            }
        }
        const wxString term = wxGetTranslation(dtx.Instrument);
        SetQuietly(textCtrlMVTiers, dtx.Etablissement);
        SetQuietly(textCtrlMVInstrument, term);
        SetQuietly(textCtrlMVCategorie, term);
        dtx.Note = _("Recorded value: ") + textCtrlMVMontant->GetValue();
        if (dtx.CategoryList != nullptr && dtx.CategoryList->Index(term, true) == wxNOT_FOUND)
        {
            dtx.CategoryList->Add(term);
            dtx.CategoryList->Sort();
            categoryRoot = GenerateTree(treeCtrlCategoriesMv, wxEmptyString, dtx.CategoryList);
        }
        treeCtrlCategoriesMv->Enable(false);
    }
    else if (dtx.Instrument == "Advance" || dtx.Instrument == "Buy up")
    {
        treeCtrlCategoriesMv->Enable(false);
        SetQuietly(textCtrlMVInstrument, wxGetTranslation(dtx.Instrument));
        if (dtx.AccountType == "Life Insurance")
        {
            const wxString category = _("Investment") + ":" + textCtrlMVInstrument->GetValue();
            SetQuietly(textCtrlMVCategorie, category);
            EnsureCategory(category);
        }
        const wxArrayString kept = otherAccounts;
        otherAccounts.Clear();
        ReadOtherAccounts();
        ChoixCompteDTX chooserData;
        chooserData.Database = database;
        chooserData.AccountList = dtx.AccountList;
        chooserData.ExcludedAccount = dtx.Compte;
        chooserData.Font = dtx.Font;
        chooserData.Title = _("Account to credit");
        ChoixCompte chooser(this, 10134, _("Select account"), wxDefaultPosition, wxSize(400, 300),
                            wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER);
        chooser.dtx = chooserData;
        if (ShowModalKeepingFocus(chooser) == wxID_OK)
        {
            const wxString account = chooser.dtx.SelectedAccount;
            isTransfer = true;
            transferAccount = account;
            twin.compte = account;
            twin.instrument = "Transfer received";
            twin.tier = dtx.Compte;
            SetQuietly(textCtrlMVTiers, account);
            dtx.Tier = account;
            wxString type;
            GuardDatabase(this, {}, [&] {
                type = FirstBound(*database, "SELECT Type FROM ComptesCourants WHERE Compte = ?", account);
            });
            if (type == "Life Insurance")
            {
                CAVCreditTransaction credit(this, ID_CAVCREDITTRANSACTION, _("Transaction object"));
                credit.dtx.Font = dtx.Font;
                if (ShowModalKeepingFocus(credit) == wxID_OK)
                {
                    twin.categorie = _("Investment") + ":" + credit.dtx.CreditKind;
                    EnsureCategory(twin.categorie);
                }
            }
        }
        else
            otherAccounts = kept;
    }
    else
    {
        SetQuietly(textCtrlMVInstrument, shown);
        treeCtrlCategoriesMv->Enable(true);
    }

    if (groupRow)
    {
        textCtrlMVCategorie->SetValue(dtx.DebitCredit == "D" ? _("Grouped debits") : _("Grouped credits"));
        treeCtrlCategoriesMv->Enable(false);
    }
    dtx.DateComptabilisation = AccountingDateNow();
    CheckOk();
}

void MouvementCC::OnTEXTCTRLMVInstrumentTextUpdated(wxCommandEvent&)
{
    if (dtx.DateOperation.empty())
        return;
    dtx.DateComptabilisation = AccountingDateNow();
    CheckOk();
}

// ---- Field checks

bool MouvementCC::CheckTiers()
{
    const wxString name = textCtrlMVTiers->GetValue();
    const entry::TierCheck check =
        entry::CheckTierName(name, textCtrlMVCategorie->GetValue(), otherAccounts, dtx.Compte);
    if (check == entry::TierCheck::AccountName)
    {
        wxString message = _("'*' is the name of an account.\n\nTo credit an account, use the 'Account to account' "
                             "button.\nOtherwise, use a different name for the third party, or change the account "
                             "name (Entry 'Accounts' in the 'Management' menu).");
        message.Replace("*", wxString(name).Trim(false).Trim(true));
        wxMessageBox(message, _("Message"), wxOK | wxCENTRE, this);
        textCtrlMVTiers->SetFocus();
    }
    return check == entry::TierCheck::Ok;
}

void MouvementCC::CheckOk()
{
    if (buttonOk == nullptr)
        return;
    entry::FormFields fields;
    fields.accountType = accountType;
    fields.tierOk = CheckTiers();
    fields.amountValid = amountValid;
    fields.amount = textCtrlMVMontant->GetValue();
    fields.date = textCtrlMVDate->GetValue();
    fields.instrument = textCtrlMVInstrument->GetValue();
    fields.category = textCtrlMVCategorie->GetValue();
    fields.bank = textCtrlMVBank->GetValue();
    fields.ledgerNumberValid = ledgerNumberValid;
    fields.monthStartOfExercise = dtx.MonthStartOfExercise;
    fields.instrumentStored = StoredTerm(fields.instrument);
    const entry::OkState state = entry::CheckOkRule(fields);
    if (state != entry::OkState::Unchanged)
        buttonOk->Enable(state == entry::OkState::Enabled);
    buttonMVCCRepetition->Enable(buttonOk->IsEnabled());
}

void MouvementCC::OnTEXTCTRLMVMontantTextUpdated(wxCommandEvent&)
{
    if (settingFields)
        return;
    if (textCtrlMVMontant->GetValue().empty())
    {
        amountEmpty = true;
        amountValid = false;
        textCtrlMVMontant->SetBackgroundColour(white);
        CheckOk();
        return;
    }
    const bool whole = amountEmpty;
    ValidateMontant(textCtrlMVMontant, dtx.SeparatorComma, whole);
    wxString text = textCtrlMVMontant->GetValue();
    if (!dtx.SeparatorComma && text.Contains(","))
    {
        const long caret = textCtrlMVMontant->GetInsertionPoint();
        text.Replace(",", ".");
        textCtrlMVMontant->ChangeValue(text);
        textCtrlMVMontant->SetInsertionPoint(caret);
    }
    wxLongLong_t cents = 0;
    const wxString centsText = MontantToCentimesToString(text, dtx.SeparatorComma);
    amountValid = !centsText.empty() && centsText != "-00" && centsText.ToLongLong(&cents);
    if (whole || !amountValid)
        textCtrlMVMontant->SetBackgroundColour(amountValid ? white : red);
    else
        textCtrlMVMontant->SetBackgroundColour(white);
    textCtrlMVMontant->Refresh();
    amountEmpty = false;
    if (amountValid)
    {
        dtx.Montant = text;
        amountChanged = true;
    }
    CheckOk();
}

void MouvementCC::OnTEXTCTRLCCNumGLTextUpdated(wxCommandEvent&)
{
    if (settingFields || !textCtrlCCNumGL->IsShownOnScreen())
        return;
    const wxString text = textCtrlCCNumGL->GetValue();
    if (entry::LedgerNumberAccepted(text))
    {
        dtx.NumGrandLivre = text;
        ledgerNumberChanged = true;
        ledgerNumberValid = true;
        CheckOk();
        return;
    }
    wxMessageBox(_("Digits only"), _("Message"), wxOK | wxCENTRE, this);
    SetQuietly(textCtrlCCNumGL, text.Left(text.length() - 1));
    textCtrlCCNumGL->SetInsertionPointEnd();
    ledgerNumberValid = false;
}

void MouvementCC::OnTEXTCTRLCCNumCarteTextUpdated(wxCommandEvent&)
{
    if (settingFields || !textCtrlCCNumCarte->IsShownOnScreen())
        return;
    const wxString text = textCtrlCCNumCarte->GetValue();
    if (entry::CardNumberAccepted(text))
    {
        dtx.NCarte = text;
        cardNumberChanged = true;
        CheckOk();
        return;
    }
    wxMessageBox(_("Digits only"), _("Message"), wxOK | wxCENTRE, this);
    wxString plain = text;
    plain.Replace("-", "");
    SetQuietly(textCtrlCCNumCarte, plain.empty() ? plain : plain.Left(plain.length() - 1));
    textCtrlCCNumCarte->SetInsertionPointEnd();
}

void MouvementCC::OnTEXTCTRLMVCCNoteTextUpdated(wxCommandEvent&)
{
    if (settingFields)
        return;
    noteChanged = true;
    dtx.Note = textCtrlMVCCNote->GetValue();
    if (groupRow && dtx.Note != groupInitialNote)
        groupChanged = true;
}

void MouvementCC::OnTEXTCTRLMVBankTextUpdated(wxCommandEvent&)
{
    if (settingFields)
        return;
    bankInsertionPoint = textCtrlMVBank->GetInsertionPoint();
    const wxString text = textCtrlMVBank->GetValue();
    if (text.empty() || bankInsertionPoint == 0)
    {
        if (listBoxMVBanks->GetCount() > 0)
        {
            listBoxMVBanks->SetFirstItem(0);
            listBoxMVBanks->SetSelection(wxNOT_FOUND);
        }
        SetQuietly(textCtrlMVBank, wxString());
        textCtrlMVBank->SetInsertionPoint(0);
        EnableOk(false);
        return;
    }
    const wxString prefix = text.Left(static_cast<size_t>(bankInsertionPoint));
    wxArrayString banks;
    for (unsigned i = 0; i < listBoxMVBanks->GetCount(); ++i)
        banks.Add(listBoxMVBanks->GetString(i));
    const int found = entry::BankCompleting(banks, prefix);
    if (found != -1)
    {
        listBoxMVBanks->SetFirstItem(found);
        SetQuietly(textCtrlMVBank, banks[static_cast<size_t>(found)]);
        textCtrlMVBank->SetInsertionPoint(bankInsertionPoint);
        CheckOk();
    }
    else
    {
        SetQuietly(textCtrlMVBank, entry::FirstUpper(prefix));
        textCtrlMVBank->SetInsertionPointEnd();
        CheckOk();
    }
    Refresh();
}

void MouvementCC::OnLISTBOXMVBanksSelected(wxCommandEvent&)
{
    const int row = listBoxMVBanks->GetSelection();
    if (row == wxNOT_FOUND)
        return;
    SetQuietly(textCtrlMVBank, listBoxMVBanks->GetString(static_cast<unsigned>(row)));
    CheckOk();
}

void MouvementCC::OnTEXTCTRLMVCategorieTextUpdated(wxCommandEvent&)
{
    if (settingFields)
        return;
    CheckOk();
}

// ---- Categories

void MouvementCC::PositionTreeItem(wxTreeCtrl* tree, wxString path)
{
    const wxTreeItemId root = tree->GetRootItem();
    if (!root.IsOk())
        return;
    const wxString main = path.BeforeFirst(':');
    const bool sub = path.Contains(":");
    const wxString child = path.AfterFirst(':');
    wxTreeItemIdValue cookie;
    for (wxTreeItemId item = tree->GetFirstChild(root, cookie); item.IsOk(); item = tree->GetNextChild(root, cookie))
    {
        if (tree->GetItemText(item) != main)
            continue;
        if (!sub)
        {
            if (!tree->IsVisible(item))
                tree->ScrollTo(item);
            return;
        }
        wxTreeItemIdValue inner;
        for (wxTreeItemId leaf = tree->GetFirstChild(item, inner); leaf.IsOk(); leaf = tree->GetNextChild(item, inner))
            if (tree->GetItemText(leaf) == child)
            {
                tree->EnsureVisible(leaf);
                break;
            }
        if (!tree->IsVisible(item))
            tree->ScrollTo(item);
        return;
    }
}

void MouvementCC::OnTREECTRLCategoriesMvSelChanged(wxTreeEvent&)
{
    if (settingFields)
        return;
    categoryChanged = true;
    const wxTreeItemId item = treeCtrlCategoriesMv->GetSelection();
    if (!item.IsOk())
        return;
    if (item == categoryRoot)
    {
        treeCtrlCategoriesMv->UnselectAll();
        return;
    }
    const wxTreeItemId parent = treeCtrlCategoriesMv->GetItemParent(item);
    if (parent == categoryRoot && treeCtrlCategoriesMv->HasChildren(item))
    {
        textCtrlMVCategorie->Clear();
        treeCtrlCategoriesMv->UnselectAll();
        return;
    }
    dtx.Categorie = parent == categoryRoot ? treeCtrlCategoriesMv->GetItemText(item)
                                           : treeCtrlCategoriesMv->GetItemText(parent) + ":" +
                                                 treeCtrlCategoriesMv->GetItemText(item);
    if (dtx.Categorie == _("Account to account transfer"))
    {
        if (ProcessAccountToAccount() != wxID_OK)
            return;
    }
    else if (dtx.Categorie == _("Cotisation"))
    {
        textCtrlCCNumCarte->Enable(true);
        GuardDatabase(this, {}, [&] {
            const long next =
                entry::NextCardNumber(FirstValue(*database, "SELECT NCarte FROM Tiers ORDER BY NCarte DESC"));
            if (next > 0)
                SetQuietly(textCtrlCCNumCarte, wxString::Format("%ld", next));
        });
    }
    SetQuietly(textCtrlMVCategorie, dtx.Categorie);
    CheckOk();
}

void MouvementCC::OnTREECTRLCategoriesMvItemRightClick(wxTreeEvent&)
{
    treeCtrlCategoriesMv->UnselectAll();
    textCtrlMVCategorie->Clear();
    dtx.Categorie.clear();
    bitmapButtonAddCategorie->Show();
    Layout();
}

void MouvementCC::OnBITMAPBUTTONLettresCategorieClick(wxCommandEvent&)
{
    Lettres picker(this, wxID_ANY, wxEmptyString,
                   wxPoint(GetPosition().x + treeCtrlCategoriesMv->GetPosition().x, GetPosition().y), wxDefaultSize,
                   wxCLOSE_BOX);
    const int letter = picker.ShowModal();
    if (letter == 0)
        return;
    categoryRoot = treeCtrlCategoriesMv->GetRootItem();
    if (categoryRoot.IsOk())
    {
        wxTreeItemIdValue cookie;
        for (wxTreeItemId item = treeCtrlCategoriesMv->GetFirstChild(categoryRoot, cookie); item.IsOk();
             item = treeCtrlCategoriesMv->GetNextChild(categoryRoot, cookie))
        {
            const wxString text = treeCtrlCategoriesMv->GetItemText(item);
            if (!text.empty() && static_cast<int>(text[0]) == letter)
            {
                // The last main category first, then the target: it stands on top.
                wxTreeItemIdValue last;
                wxTreeItemId end = treeCtrlCategoriesMv->GetFirstChild(categoryRoot, last);
                for (wxTreeItemId next = end; next.IsOk(); next = treeCtrlCategoriesMv->GetNextChild(categoryRoot, last))
                    end = next;
                if (end.IsOk())
                    treeCtrlCategoriesMv->ScrollTo(end);
                treeCtrlCategoriesMv->ScrollTo(item);
                break;
            }
        }
    }
    treeCtrlCategoriesMv->SetFocus();
    CheckOk();
}

void MouvementCC::OnBITMAPBUTTONAddCategorieClick(wxCommandEvent&)
{
    Categories dialog(this, ID_CATEGORIES, _("Categories"));
    CategoriesDTX data;
    data.Database = database;
    data.Font = dtx.Font;
    data.PickMode = true;
    data.ReturnSelection = false;
    data.CategoryList = dtx.CategoryList;
    data.GlobalDatabase = globalDatabase;
    dialog.dtx = data;
    if (ShowModalKeepingFocus(dialog) != wxID_OK)
        return;
    data = dialog.dtx;
    SetQuietly(textCtrlMVCategorie, data.SelectedCategory);
    dtx.Categorie = textCtrlMVCategorie->GetValue();
    categoryChanged = true;
    if (dtx.CategoryList != nullptr)
        categoryRoot = GenerateTree(treeCtrlCategoriesMv, wxEmptyString, dtx.CategoryList);
    dtx.RebuildList = dtx.RebuildList || data.CategoriesModified;
    CheckOk();
}

// ---- Transfers

void MouvementCC::OnBUTTONAccountToAccountClick(wxCommandEvent&)
{
    ProcessAccountToAccount();
}

int MouvementCC::ProcessAccountToAccount()
{
    // A cancelled second set-up keeps the transfer set up before it.
    const bool keptTransfer = isTransfer;
    const wxArrayString keptAccounts = otherAccounts;
    otherAccounts.Clear();

    ChoixCompteDTX chooserData;
    chooserData.Database = database;
    chooserData.SelectedAccount = dtx.Compte;
    chooserData.Font = dtx.Font;
    chooserData.Title = _("Account to credit");
    chooserData.AccountList = dtx.AccountList;
    chooserData.ExcludedAccount = dtx.Compte;
    ChoixCompte chooser(this, 10134, _("Select account"), wxDefaultPosition, wxSize(400, 300),
                        wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER);
    chooser.dtx = chooserData;
    dialogChoixCompte = &chooser;
    dtxChoixCompte = &chooser.dtx;
    int result = ShowModalKeepingFocus(chooser) == wxID_OK ? wxID_OK : wxID_CANCEL;
    dialogChoixCompte = nullptr;
    dtxChoixCompte = nullptr;
    if (result != wxID_OK)
    {
        isTransfer = keptTransfer;
        otherAccounts = keptTransfer ? wxArrayString() : keptAccounts;
        return result;
    }

    const wxString account = chooser.dtx.SelectedAccount;
    isTransfer = true;
    twin.compte = account;
    twin.instrument = "Transfer received";
    twin.tier = dtx.Compte;
    SetQuietly(textCtrlMVTiers, account);
    textCtrlMVTiers->Enable(true);
    transferAccount = account;
    dtx.Tier = account;
    dtx.Instrument = "Transfer sent";
    SetQuietly(textCtrlMVInstrument, wxGetTranslation("Transfer sent"));
    newThirdParty = false;

    wxString type;
    GuardDatabase(this, {}, [&] {
        type = FirstBound(*database, "SELECT Type FROM ComptesCourants WHERE Compte = ?", account);
    });
    if (type == "Life Insurance")
    {
        CAVCreditTransaction credit(this, ID_CAVCREDITTRANSACTION, _("Transaction object"));
        credit.dtx.Font = dtx.Font;
        if (ShowModalKeepingFocus(credit) == wxID_OK)
        {
            const wxString category = _("Investment") + ":" + credit.dtx.CreditKind;
            twin.categorie = category;
            dtx.Categorie = category;
            SetQuietly(textCtrlMVCategorie, category);
            EnsureCategory(category);
        }
        else
            result = wxID_CANCEL;
    }
    else
    {
        const wxString category =
            accountType == "Loan" ? _("Loan acct to current acct") : _("Account to account transfer");
        twin.categorie = category;
        dtx.Categorie = category;
        SetQuietly(textCtrlMVCategorie, category);
    }
    if (result == wxID_OK)
    {
        treeCtrlCategoriesMv->Enable(false);
        listBoxMVInstrument->Enable(false);
    }
    CheckOk();
    return result;
}

// ---- Card debits

wxString MouvementCC::GetCardDebitDate(wxString date, wxString account)
{
    if (date.empty() || database == nullptr)
        return date;
    entry::CardDays days;
    GuardDatabase(this, {}, [&] { days = entry::ReadCardDays(*database, account); });
    return entry::CardDebitDate(date, days);
}

wxString MouvementCC::AccountingDateNow()
{
    if (dtx.DateOperation.empty() || database == nullptr)
        return dtx.DateOperation;
    entry::CardDays days;
    GuardDatabase(this, {}, [&] { days = entry::ReadCardDays(*database, dtx.Compte); });
    return entry::AccountingDate(dtx.DateOperation, dtx.Instrument, days);
}

// ---- Recording

void MouvementCC::OnBUTTONOkClick(wxCommandEvent&)
{
    pendingLedgerNumber.clear();
    const wxString ledger = textCtrlCCNumGL->GetValue();
    if (textCtrlCCNumGL->IsShown() && !ledger.empty() && ledger != "0")
    {
        const bool taken = dtx.LedgerNumberList != nullptr && dtx.LedgerNumberList->Index(ledger, true) != wxNOT_FOUND;
        if (taken)
        {
            wxString question = _("The General ledger reference '*' is already taken.\nUse anyway ?");
            question.Replace("*", ledger);
            if (wxMessageBox(question, wxEmptyString, wxYES_NO, this) != wxYES)
            {
                ledgerNumberValid = false;
                buttonOk->Enable(false);
                return;
            }
        }
        else
            pendingLedgerNumber = ledger;
        dtx.NumGrandLivre = ledger;
        ledgerNumberValid = true;
        CheckOk();
    }
    if (accountType == "Checking Pro" && !textCtrlMVBank->GetValue().empty())
        textCtrlMVCCNote->SetValue(textCtrlMVBank->GetValue());

    int code = 0;
    try
    {
        const bool anyChange = dateChanged || tierChanged || amountChanged || instrumentChanged || categoryChanged ||
                               noteChanged || ledgerNumberChanged || cardNumberChanged || groupChanged;
        code = !modifying ? RecordCreation() : anyChange ? RecordModificationOfGlobalRecord() : 0;
    }
    catch (const wxSQLite3Exception&)
    {
        RollbackQuietly(database);
        ShowDatabaseError(this);
        EndModal(wxID_CANCEL);
        return;
    }
    if (code == 2)
        return; // the form is not recordable: it stays open
    if (code == 0)
        RecordRepetitionChosen();
    EndModal(code == 0 ? wxID_OK : wxID_CANCEL);
}

void MouvementCC::OnBUTTONCancelClick(wxCommandEvent&)
{
    EndModal(wxID_CANCEL);
}

void MouvementCC::ApplyLists(const entry::CreationResult& result, const entry::NewTransaction& t)
{
    if (result.tierAdded && dtx.ThirdPartyList != nullptr && dtx.ThirdPartyList->Index(t.tier, true) == wxNOT_FOUND)
    {
        dtx.ThirdPartyList->Add(t.tier);
        dtx.ThirdPartyList->Sort();
    }
    if (result.bankAdded && dtx.BankList != nullptr && dtx.BankList->Index(t.bank, true) == wxNOT_FOUND)
    {
        dtx.BankList->Add(t.bank);
        dtx.BankList->Sort();
    }
    if (!pendingLedgerNumber.empty() && dtx.LedgerNumberList != nullptr &&
        dtx.LedgerNumberList->Index(pendingLedgerNumber, true) == wxNOT_FOUND)
        dtx.LedgerNumberList->Add(pendingLedgerNumber);
    if (result.defaultsAdded && dtx.PrototypeTiers != nullptr && dtx.PrototypeInstruments != nullptr &&
        dtx.PrototypeCategories != nullptr && dtx.PrototypeBanks != nullptr)
    {
        dtx.PrototypeTiers->Add(t.tier);
        dtx.PrototypeInstruments->Add(t.instrument);
        dtx.PrototypeCategories->Add(t.categorie);
        dtx.PrototypeBanks->Add(t.bank);
    }
    lastCardNumber = result.lastCardNumber;
}

int MouvementCC::RecordCreation()
{
    // Nothing is recorded while the form fails its check.
    CheckOk();
    if (!buttonOk->IsEnabled())
        return 2;

    entry::NewTransaction t;
    t.compte = dtx.Compte;
    t.tier = TierText();
    t.montant = MontantToCentimesToString(textCtrlMVMontant->GetValue(), dtx.SeparatorComma);
    wxLongLong_t cents = 0;
    if (t.montant.empty() || !t.montant.ToLongLong(&cents) || dtx.DateOperation.empty())
        return 2;
    t.instrument = dtx.Instrument;
    t.debitCredit = dtx.DebitCredit;
    wxString note = dtx.Note;
    if (t.instrument == "Update value" || t.instrument == "Year-end value")
    {
        t.debitCredit = "C";
        note = _("Recorded value: ") + MontantToEurosToString(static_cast<long>(cents), true);
    }
    if (!textCtrlMVCCNote->GetValue().empty())
        note = textCtrlMVCCNote->GetValue();
    t.numGrandLivre = ledgerNumberChanged ? textCtrlCCNumGL->GetValue() : wxString("0");
    if (t.instrument != "Update value")
        t.debitCredit = entry::SenseOf(t.instrument, instrumentNames, instrumentSenses,
                                       t.debitCredit.empty() ? wxString("D") : t.debitCredit);
    t.categorie = StoredTerm(textCtrlMVCategorie->GetValue());
    t.note = t.categorie == _("Membership Fee") ? wxString() : note;
    t.dateOperation = dtx.DateOperation;
    entry::CardDays days = entry::ReadCardDays(*database, dtx.Compte);
    // Derived from the final day and instrument, whatever was chosen first.
    t.dateComptabilisation = entry::AccountingDate(t.dateOperation, t.instrument, days);
    t.rapprochement = dtx.Rapprochement;
    t.bank = textCtrlMVBank->IsShown() ? textCtrlMVBank->GetValue() : wxString();
    t.cardNumber = textCtrlCCNumCarte->IsShown() ? textCtrlCCNumCarte->GetValue() : wxString();
    t.groupRow = groupRow;
    t.isTransfer = isTransfer;
    t.twin = twin;
    t.twin.categorie = StoredTerm(twin.categorie.empty() ? textCtrlMVCategorie->GetValue() : twin.categorie);
    t.rememberDefaults =
        dtx.PrototypeTiers == nullptr || dtx.PrototypeTiers->Index(t.tier, true) == wxNOT_FOUND;
    t.associationMode = dtx.AssociationMode;
    t.lastCardNumber = lastCardNumber;
    t.membershipCategory = dtx.MembershipCategory;
    t.exercise = ExerciseOf();
    if (groupRow && gridCompositeItems->GetNumberRows() > 0)
    {
        // A new composite: its bank line in the sense chosen in the dialog,
        // under the reference, with every element of the grid.
        wxArrayInt rows;
        for (int r = 0; r < gridCompositeItems->GetNumberRows(); ++r)
            rows.Add(r);
        t.elements = ElementsAt(rows);
        t.debitCredit = dtx.DebitCredit.empty() ? wxString("D") : dtx.DebitCredit;
        t.note = textCtrlMVCCNote->GetValue();
        t.categorie = dtx.Categorie;
        t.group = GroupContextOf(t.note);
        t.group.debitCredit = t.debitCredit;
        long sum = 0;
        for (const composite::Element& e : t.elements)
            sum += composite::ElementCents(e.amount);
        t.montant = wxString::Format("%ld", sum);
    }

    const entry::CreationResult result = entry::RecordNewTransaction(database, globalDatabase, t);
    if (result.outcome == entry::CreationOutcome::NoOrdinal)
    {
        wxMessageBox(_("Update Error in Ordinals\n\nOperation abandoned"), _("Message"), wxOK | wxCENTRE, this);
        return 1;
    }
    if (result.outcome == entry::CreationOutcome::BeforeYear)
        return 2;
    ApplyLists(result, t);
    dtx.Tier = t.tier;
    dtx.Montant = t.montant;
    dtx.DebitCredit = t.debitCredit;
    dtx.Note = t.note;
    dtx.NumGrandLivre = t.numGrandLivre;
    dtx.Ordinal = result.ordinal;
    dtx.Categorie = t.categorie;
    dtx.DateComptabilisation = t.dateComptabilisation;
    if (!t.cardNumber.empty())
        dtx.NCarte = t.cardNumber;
    newOrdinal = result.twinOrdinal;
    dtx.TableName = result.table;
    return 0;
}

int MouvementCC::RecordModificationOfGlobalRecord()
{
    CheckOk();
    if (!buttonOk->IsEnabled())
        return 2;
    entry::ModifiedTransaction t;
    t.ordinal = dtx.Ordinal;
    t.compte = dtx.Compte;
    t.initialDateOperation = initialDateOperation;
    t.initialInstrument = initialInstrument;
    t.initialTier = initialTier;
    t.initialMontant = MontantToCentimesToString(initialMontant, dtx.SeparatorComma);
    t.initialCategorie = StoredTerm(initialCategorie);
    t.initialNote = initialNote;
    t.dateOperation = dtx.DateOperation.empty() ? initialDateOperation : dtx.DateOperation;
    t.instrument = dtx.Instrument.empty() ? initialInstrument : StoredTerm(dtx.Instrument);
    // A modification keeps the row's sense when its instrument is not offered here.
    t.debitCredit = entry::SenseOf(t.instrument, instrumentNames, instrumentSenses, dtx.DebitCredit);
    t.tier = TierText();
    t.montant = MontantToCentimesToString(textCtrlMVMontant->GetValue(), dtx.SeparatorComma);
    t.categorie = StoredTerm(textCtrlMVCategorie->GetValue());
    t.note = textCtrlMVCCNote->GetValue();
    t.numGrandLivre = textCtrlCCNumGL->GetValue();
    t.dateChanged = dateChanged && t.dateOperation != initialDateOperation;
    t.ledgerNumberChanged = ledgerNumberChanged;
    t.cardNumberShown = textCtrlCCNumCarte->IsShown();
    t.cardNumberChanged = cardNumberChanged && textCtrlCCNumCarte->GetValue() != initialCardNumber;
    t.cardNumber = textCtrlCCNumCarte->GetValue();
    t.transfer = t.categorie == StoredTerm(_("Account to account transfer"));
    t.exercise = ExerciseOf();
    t.nextYearFile = dtx.NextBaseFile;
    t.originalDateNote = _("Original date '*' ");
    const bool changes = t.dateChanged || t.montant != t.initialMontant || t.instrument != t.initialInstrument ||
                         t.tier != t.initialTier || t.categorie != t.initialCategorie || t.note != t.initialNote;
    if (pendingCopiesExist && !groupRow && changes)
        t.applyToPending =
            wxMessageBox(_("Apply to pending transactions?"), wxEmptyString, wxYES_NO, this) == wxYES;

    const entry::ModificationResult result = entry::RecordModification(database, t);
    if (result.tierAdded && dtx.ThirdPartyList != nullptr && dtx.ThirdPartyList->Index(t.tier, true) == wxNOT_FOUND)
    {
        dtx.ThirdPartyList->Add(t.tier);
        dtx.ThirdPartyList->Sort();
    }
    dtx.DateOperation = result.dateOperation;
    if (!result.dateComptabilisation.empty())
        dtx.DateComptabilisation = result.dateComptabilisation;
    dtx.Tier = t.tier;
    dtx.Montant = textCtrlMVMontant->GetValue();
    dtx.Instrument = t.instrument;
    dtx.DebitCredit = t.debitCredit;
    dtx.Categorie = t.categorie;
    dtx.Note = result.note;
    dtx.NumGrandLivre = t.numGrandLivre;
    dtx.RebuildList = dtx.RebuildList || result.rebuildList;
    if (!result.movedTo.empty())
    {
        wxString message = result.movedTo == "NextYear"
                               ? _("Transaction recorded in next year base, dated *")
                               : _("Transaction recorded in 'Pending future transactions', dated *");
        message.Replace("*", result.dateOperation);
        wxMessageBox(message, _("Message"), wxOK | wxCENTRE, this);
    }
    return 0;
}

int MouvementCC::TraitementOperationCarte(wxString, long)
{
    // A card purchase is rewritten inside the modification's own transaction
    // (entry::RecordModification), both year files together.
    return 0;
}

// ---- Composite amounts

composite::GroupContext MouvementCC::GroupContextOf(const wxString& reference) const
{
    composite::GroupContext context;
    context.table = dtx.TableName == "MouvementsEnAttente" ? dtx.TableName : wxString("Mouvements");
    context.compte = dtx.Compte;
    context.debitCredit = dtx.DebitCredit.empty() ? wxString("D") : dtx.DebitCredit;
    context.reference = reference;
    context.groupCategory = dtx.Categorie;
    context.dateOperation = dtx.DateOperation;
    context.exercise = ExerciseOf();
    context.membershipCategory = dtx.MembershipCategory;
    if (dtx.DbTermsLocal != nullptr && dtx.DbTermsEnglish != nullptr)
    {
        context.termsLocal = *dtx.DbTermsLocal;
        context.termsEnglish = *dtx.DbTermsEnglish;
    }
    return context;
}

std::vector<composite::Element> MouvementCC::ElementsAt(const wxArrayInt& rows) const
{
    std::vector<composite::Element> elements;
    for (int row : rows)
        if (row >= 0 && row < gridCompositeItems->GetNumberRows())
            elements.push_back(composite::ElementOfRow(gridCompositeItems, row));
    return elements;
}

int MouvementCC::RecordAddedDetailItem(int row)
{
    wxArrayInt one;
    one.Add(row);
    const std::vector<composite::Element> element = ElementsAt(one);
    const composite::GroupContext context = GroupContextOf(textCtrlMVCCNote->GetValue());
    composite::InsertElements(*database, context, element, nextElementOrdinal);
    nextElementOrdinal += composite::ElementOrdinalsNeeded(context, element);
    return 1;
}

void MouvementCC::RecordModifiedDetailItem(int row)
{
    wxArrayInt one;
    one.Add(row);
    for (const composite::Element& e : ElementsAt(one))
        composite::UpdateElement(*database, GroupContextOf(textCtrlMVCCNote->GetValue()), e);
}

bool MouvementCC::WriteStoredComposite(const wxString& reference, const wxString& instrument)
{
    const composite::GroupContext context = GroupContextOf(reference);
    long total = 0;
    const bool written = GuardDatabase(
        this, {database},
        [&] {
            nextElementOrdinal = composite::ReserveElementOrdinals(database, globalDatabase, context,
                                                                   ElementsAt(addedElements));
            if (nextElementOrdinal < 0)
                throw wxSQLite3Exception(WXSQLITE_ERROR, "no transaction number");
            // One change per element, once: an element edited twice is written once.
            wxArrayInt modified;
            for (int row : modifiedElements)
                if (modified.Index(row) == wxNOT_FOUND && addedElements.Index(row) == wxNOT_FOUND)
                    modified.Add(row);
            DbTransaction transaction(database);
            for (int row : modified)
                RecordModifiedDetailItem(row);
            for (int row : addedElements)
                RecordAddedDetailItem(row);
            composite::DeleteElements(*database, context, deletedElements);
            total = composite::FinishGroup(*database, context, globalOrdinal, instrument);
            transaction.Commit();
        },
        _("Update 2 failed"));
    if (!written)
        return false;
    // Written: the next opening starts from the stored group.
    addedElements.Clear();
    modifiedElements.Clear();
    deletedElements.Clear();
    gridCompositeItems->ClearGrid();
    if (gridCompositeItems->GetNumberRows() > 0)
        gridCompositeItems->DeleteRows(0, gridCompositeItems->GetNumberRows());
    if (total == 0)
    {
        dtx.RebuildList = true;
        EndModal(5038);
        return true;
    }
    SetQuietly(textCtrlMVMontant, MontantToEurosToString(total, dtx.SeparatorComma));
    dtx.Montant = wxString::Format("%ld", total);
    return true;
}

void MouvementCC::OnBUTTONCompositeAmountClick(wxCommandEvent&)
{
    const bool recorded = modifying && !dtx.Ordinal.empty() && dtx.Ordinal != "-1";
    // Cancel puts the form back exactly as it was before the dialog opened.
    struct Kept
    {
        wxTextCtrl* field;
        wxString text;
        bool enabled;
    };
    std::vector<Kept> kept;
    for (wxTextCtrl* field : {textCtrlMVTiers, textCtrlMVMontant, textCtrlMVInstrument, textCtrlMVCategorie,
                              textCtrlMVCCNote, textCtrlCCNumCarte})
        kept.push_back({field, field->GetValue(), field->IsEnabled()});
    const bool treeEnabled = treeCtrlCategoriesMv->IsEnabled();
    const bool associationShown = sizerAssociation != nullptr && sizerMontant->IsShown(sizerAssociation);
    const MouvementCCDTX keptData = dtx;
    const bool keptGroupRow = groupRow;
    if (sizerAssociation != nullptr)
        sizerMontant->Show(sizerAssociation, false, true);
    const bool pendingElements = !recorded && gridCompositeItems->GetNumberRows() > 0;
    if (!recorded && !pendingElements)
    {
        SetQuietly(textCtrlMVMontant, wxString());
        SetQuietly(textCtrlMVInstrument, wxString());
        SetQuietly(textCtrlMVCategorie, wxString());
        treeCtrlCategoriesMv->Enable(false);
    }
    SetQuietly(textCtrlCCNumCarte, wxString());
    textCtrlCCNumCarte->Enable(false);

    // A stored row opens on its stored elements: the grid and the lists
    // start afresh from the base at each opening.
    wxString reference = groupRow ? groupInitialNote : textCtrlMVCCNote->GetValue();
    if (recorded)
    {
        globalOrdinal = dtx.Ordinal;
        addedElements.Clear();
        modifiedElements.Clear();
        deletedElements.Clear();
        if (gridCompositeItems->GetNumberRows() > 0)
            gridCompositeItems->DeleteRows(0, gridCompositeItems->GetNumberRows());
        bool shared = false;
        GuardDatabase(this, {}, [&] {
            if (groupRow)
                for (const composite::Element& e : composite::ReadElements(*database, reference))
                    composite::AppendElement(gridCompositeItems, e);
            else
                shared = reference.empty() || composite::NoteUsedElsewhere(*database, reference, dtx.Ordinal);
        });
        // An ordinary row becomes a bank line under a reference of its own.
        if (!groupRow && shared)
            reference.clear();
    }

    newTier.clear();
    CompositeAmountDTX data;
    data.Database = database;
    data.OpenerGrid = gridCompositeItems;
    data.NewRows = &addedElements;
    data.ModifiedRows = &modifiedElements;
    data.DeletedOrdinals = &deletedElements;
    data.NewTier = &newTier;
    data.LedgerNumberList = dtx.LedgerNumberList;
    data.CardNumberList = dtx.MemberCardNumbers;
    data.DebitCredit = dtx.DebitCredit;
    data.InstrumentList = dtx.InstrumentDisplayList;
    data.DbTermsLocal = dtx.DbTermsLocal;
    data.DbTermsEnglish = dtx.DbTermsEnglish;
    data.Categorie = dtx.Categorie;
    data.ThirdPartyList = dtx.ThirdPartyList;
    data.CategoryList = dtx.CategoryList;
    data.Font = dtx.Font;
    data.SeparatorComma = dtx.SeparatorComma;
    data.AssociationMode = dtx.UseMemberCards;
    data.TableName = dtx.TableName.empty() ? wxString("Mouvements") : dtx.TableName;
    data.FirstYear = dtx.ExerciseStartYear;
    data.TransactionDate = dtx.DateOperation;
    data.Modified = false;
    if (recorded || pendingElements)
    {
        data.Mode = "Modify";
        data.Montant = textCtrlMVMontant->GetValue();
        data.Note = reference;
    }
    else
        data.Mode = "New";

    CompositeAmount dialog(this, ID_COMPOSITEAMOUNT, _("Composite amount"), wxDefaultPosition, wxDefaultSize,
                           wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxRESIZE_BORDER | wxTAB_TRAVERSAL);
    dialog.dtx = data;
    const int code = ShowModalKeepingFocus(dialog);
    data = dialog.dtx;

    if (code != wxID_OK)
    {
        for (const Kept& k : kept)
        {
            SetQuietly(k.field, k.text);
            k.field->Enable(k.enabled);
        }
        treeCtrlCategoriesMv->Enable(treeEnabled);
        const bool rebuild = dtx.RebuildList;
        dtx = keptData;
        dtx.RebuildList = dtx.RebuildList || rebuild;
        groupRow = keptGroupRow;
        if (associationShown)
            sizerMontant->Show(sizerAssociation, true, true);
        staticTextNumCarte->Show(dtx.UseMemberCards);
        textCtrlCCNumCarte->Show(dtx.UseMemberCards);
        staticTextNumGL->Show(dtx.UseLedgerNumbers);
        textCtrlCCNumGL->Show(dtx.UseLedgerNumbers);
        Layout();
        CheckOk();
        return;
    }

    if (!newTier.empty())
        GuardDatabase(this, {}, [&] {
            ExecuteBoundAlone(*database, "INSERT OR IGNORE INTO Tiers (Tier, InfoDivers, NCarte) VALUES (?1, '', '')",
                              {newTier});
        });

    if (data.Montant == "0.00")
    {
        // The last element went: the whole composite goes, or, never
        // recorded, nothing was written and the form starts afresh.
        if (recorded)
        {
            const composite::GroupContext context = GroupContextOf(reference);
            if (GuardDatabase(
                    this, {database},
                    [&] { composite::DeleteGroup(*database, context.compte, reference, globalOrdinal); },
                    _("Update 1 failed")))
            {
                dtx.RebuildList = true;
                EndModal(5038);
            }
            return;
        }
        addedElements.Clear();
        modifiedElements.Clear();
        deletedElements.Clear();
        SetQuietly(textCtrlMVMontant, wxString());
        SetQuietly(textCtrlMVCategorie, wxString());
        treeCtrlCategoriesMv->Enable(true);
        textCtrlMVMontant->Enable(true);
        textCtrlMVCCNote->Enable(true);
        groupRow = false;
        CheckOk();
        return;
    }

    Layout();
    const wxString instrument =
        gridCompositeItems->GetNumberRows() > 0 ? gridCompositeItems->GetCellValue(0, composite::ColInstrument)
                                                : wxString();
    if (!instrument.empty())
    {
        SetQuietly(textCtrlMVInstrument, instrument);
        dtx.Instrument = StoredTerm(instrument);
    }
    dtx.DebitCredit = data.CreditSelected ? "C" : "D";
    dtx.Categorie = data.Categorie;
    SetQuietly(textCtrlMVCategorie, wxGetTranslation(data.Categorie));
    groupRow = true;
    elementsChanged = data.Modified;
    SetQuietly(textCtrlMVMontant, MontantToEurosToString(EurosToLong(data.Montant), dtx.SeparatorComma));
    SetQuietly(textCtrlMVCCNote, data.Note);
    dtx.Note = data.Note;
    groupInitialNote = data.Note;
    textCtrlMVMontant->Enable(false);
    textCtrlMVCCNote->Enable(false);
    treeCtrlCategoriesMv->Enable(false);
    amountEmpty = false;
    amountValid = true;

    // A stored row: its bank line and elements are written now, together.
    if (recorded && (elementsChanged || !addedElements.IsEmpty() || !modifiedElements.IsEmpty() ||
                     !deletedElements.IsEmpty()))
        WriteStoredComposite(data.Note, instrument);
    CheckOk();
    Fit();
    Layout();
}

void MouvementCC::OnBUTTONMVCCRepetitionClick(wxCommandEvent&)
{
    // Enabled only while OK is: the fields hold a recordable transaction.
    // The copies chosen wait for the form's OK; the form stays as it is.
    PendingRepetition chosen;
    if (OpenRepetition(this, database, globalDatabase, RepetitionSource(), dtx.Font, dtx.DbTermsEnglish,
                       dtx.DbTermsLocal, dtx.DateDisplayMode, &chosen) != wxID_OK)
        return;
    chosenRepetition = chosen;
    repetitionBaseDate = dtx.DateOperation;
}

RepeatedTransaction MouvementCC::RepetitionSource()
{
    RepeatedTransaction t;
    t.compte = dtx.Compte;
    t.dateOperation = dtx.DateOperation;
    t.dateComptabilisation = AccountingDateNow();
    t.tier = TierText();
    t.instrument = dtx.Instrument;
    t.montant = textCtrlMVMontant->GetValue();
    t.debitCredit = entry::SenseOf(dtx.Instrument, instrumentNames, instrumentSenses,
                                   dtx.DebitCredit.empty() ? wxString("D") : dtx.DebitCredit);
    t.categorie = StoredTerm(textCtrlMVCategorie->GetValue());
    t.note = textCtrlMVCCNote->GetValue();
    return t;
}

void MouvementCC::RecordRepetitionChosen()
{
    if (chosenRepetition.count <= 0)
        return;
    // The copies repeat the transaction as recorded; the dates the dialog
    // took from booked copies stay.
    PendingRepetition copies = chosenRepetition;
    const RepeatedTransaction recorded = RepetitionSource();
    const RepeatedTransaction chosen = copies.transaction;
    copies.transaction = recorded;
    if (chosen.dateOperation != repetitionBaseDate)
    {
        copies.transaction.dateOperation = chosen.dateOperation;
        copies.transaction.dateComptabilisation = chosen.dateComptabilisation;
    }
    chosenRepetition = PendingRepetition();
    RecordChosenRepetition(this, database, globalDatabase, copies, wxDateTime::Today().FormatISODate(),
                           dtx.DateDisplayMode);
}

wxBitmap MouvementCC::GetBitmapResource(const wxString& name)
{
    if (name == "A.xpm")
        return wxBitmap(A_xpm);
    if (name == "plus.xpm")
        return wxBitmap(plus_xpm);
    return wxNullBitmap;
}

wxIcon MouvementCC::GetIconResource(const wxString& name)
{
    if (name == "doz32.xpm")
        return wxIcon(doz32_xpm);
    return wxNullIcon;
}

bool MouvementCC::ShowToolTips()
{
    return true;
}

bool MouvementCC::TransferDataFromWindow()
{
    return wxDialog::TransferDataFromWindow();
}
