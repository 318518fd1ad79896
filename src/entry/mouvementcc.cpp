// The transaction form: its controls and layout, its set-up, the day, the
// OK rule and OK. Its other handlers stand by concern in
// mouvementcc_thirdparty.cpp, mouvementcc_categories.cpp,
// mouvementcc_amounts.cpp and mouvementcc_recording.cpp.

#include "entry/mouvementcc.h"

#include "database/bound.h"
#include "database/natures.h"
#include "database/sqltext.h"
#include "entry/futuretransaction.h"
#include "foundation/amounts.h"
#include "foundation/dates.h"
#include "foundation/daycalendar.h"
#include "foundation/dberror.h"
#include "foundation/listwidth.h"
#include "foundation/fieldcolours.h"
#include "foundation/keepfocus.h"
#include "foundation/text.h"
#include "foundation/tree.h"
#include "foundation/uihelpers.h"

#include <algorithm>

#include <wx/settings.h>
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
    EVT_BUTTON(wxID_CANCEL, MouvementCC::OnCancelClick)
    EVT_TIMER(ID_TIMER_MV_START, MouvementCC::OnTimerStart)
wxEND_EVENT_TABLE()

MouvementCC::~MouvementCC()
{
    // The timer is stopped first so that no tick reaches a form being torn down. The form owns
    // nextYearDatabase, which TransferDataToWindow opens; database and globalDatabase come from
    // dtx and are not closed here.
    timerStart.Stop();
    if (nextYearDatabase != nullptr)
    {
        nextYearDatabase->Close();
        delete nextYearDatabase;
    }
}

// Builds one row of six columns, each a vertical sizer inside a grid bag. The column sizers are
// members because TransferDataToWindow and OnTimerStart later move the last three to a second row,
// or hide the bank's. Nothing here reads dtx: values and visibility that depend on the transaction
// are set later.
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
    // Read-only, so that the date comes from the calendar or the stored row and not from typing.
    // The background tells the state: FieldWanted while a day is missing, FieldChosen once there
    // is one.
    textCtrlMVDate = new wxTextCtrl(this, ID_TEXTCTRL_MV_DATE, wxEmptyString, wxDefaultPosition, wxSize(110, -1),
                                    wxTE_READONLY | wxTE_CENTRE);
    textCtrlMVDate->SetBackgroundColour(FieldWanted);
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
    // The third party waits for a day: OnCalendarctrlDayChanged enables the field and its list, as
    // OnTimerStart does for the field of an existing row.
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
    // The association controls are children of the static box, not of the dialog. Their text
    // events still reach the form's event table, since command events climb from parent to parent.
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
    // The note's label above its field, as the other columns' are: beside
    // it, it widened the column.
    sizerNote->Add(new wxStaticText(this, wxID_STATIC, _("Note")), 0, wxALIGN_CENTER_HORIZONTAL, 0);
    textCtrlMVCCNote =
        new wxTextCtrl(this, ID_TEXTCTRL_MV_CC_NOTE, wxEmptyString, wxDefaultPosition, wxSize(160, -1));
    sizerNote->Add(textCtrlMVCCNote, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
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
    textCtrlMVInstrument->SetBackgroundColour(FieldChosen);
    sizerInstrument->Add(textCtrlMVInstrument, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    // The box sorts its entries, so a position in it is not a position in InstrumentDisplayList or
    // instrumentNames. Match by text, not by index.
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
    textCtrlMVCategorie->SetBackgroundColour(FieldChosen);
    sizerCategorieEntry->Add(textCtrlMVCategorie, 0, wxALIGN_CENTER_VERTICAL, 0);
    bitmapButtonAddCategorie =
        new wxBitmapButton(this, ID_BITMAPBUTTON_ADD_CATEGORIE, GetBitmapResource("plus.xpm"));
    bitmapButtonAddCategorie->SetToolTip(_("Add category"));
    sizerCategorieEntry->Add(bitmapButtonAddCategorie, 0, wxALIGN_CENTER_VERTICAL, 0);
    // The root is hidden, so the main categories look like the top level, but categoryRoot still
    // has to be used to walk them.
    treeCtrlCategoriesMv = new wxTreeCtrl(this, ID_TREECTRL_CATEGORIES_MV, wxDefaultPosition, wxSize(200, 300),
                                          wxTR_HAS_BUTTONS | wxTR_HIDE_ROOT | wxTR_SINGLE);
    sizerCategorie->Add(treeCtrlCategoriesMv, 0, wxALIGN_RIGHT | wxALL, 2);

    // Bank of a client cheque
    sizerBank = new wxBoxSizer(wxVERTICAL);
    sizerColumns->Add(sizerBank, wxGBPosition(0, 5), wxGBSpan(1, 1), wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    staticTextBank = new wxStaticText(this, wxID_STATIC, _("Bank of client check"), wxDefaultPosition, wxDefaultSize,
                                      wxALIGN_CENTRE_HORIZONTAL);
    staticTextBank->Wrap(160);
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
    // The row made with the grid is removed at once: what remains is eleven columns and no rows,
    // so that the row count is the number of elements.
    gridCompositeItems->DeleteRows(0, 1);
    top->Add(gridCompositeItems, 0, wxALIGN_CENTER_HORIZONTAL | wxLEFT | wxRIGHT, 5);
    gridCompositeItems->Hide();

    wxStdDialogButtonSizer* buttons = OkCancelRow(this, _("&OK"), _("Cancel"));
    top->Add(buttons, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 10);
    buttonOk = buttons->GetAffirmativeButton();
    buttonOk->SetDefault();
    // OK starts disabled and CheckOk decides from then on.
    buttonOk->Enable(false);
    buttonCancel = buttons->GetCancelButton();

    // The callback returns the address of the member, so the completion need not be rebuilt when
    // OnTimerStart fills tierNames.
    tierCompletion = std::make_unique<NameCompletion>(textCtrlMVTiers, [this] { return &tierNames; });
    for (wxListBox* list : {listBoxMVTiers, listBoxMVInstrument, listBoxMVBanks})
        SearchListByTyping(list);
    // Mouse events do not climb to the parent window as command events do, so this one is bound on
    // the list itself and not in the event table.
    listBoxMVTiers->Bind(wxEVT_RIGHT_UP, &MouvementCC::OnLbTiersRightUp, this);
}

void MouvementCC::SetQuietly(wxTextCtrl* field, const wxString& text)
{
    // ChangeValue sends no text event, where SetValue would. The EVT_TEXT handlers therefore do
    // not run, and filling a field is not taken for an edit by the user. The third party's
    // completion is reset here because no event announces the new text.
    field->ChangeValue(text);
    if (field == textCtrlMVTiers && tierCompletion)
        tierCompletion->Reset();
}

void MouvementCC::EnableOk(bool enable)
{
    // Repetition follows OK: a transaction that cannot be recorded cannot be repeated. CheckOk
    // keeps the two together in the same way.
    buttonOk->Enable(enable);
    buttonMVCCRepetition->Enable(enable);
}

wxString MouvementCC::StoredTerm(const wxString& shown) const
{
    // The two lists are paired, local and English, so that rules and queries can work on one
    // wording whatever language the form shows.
    return EnglishTerm(shown, dtx.DbTermsEnglish, dtx.DbTermsLocal);
}

entry::Exercise MouvementCC::ExerciseOf() const
{
    // Built afresh at each call from dtx, so it holds no state that could fall behind.
    entry::Exercise exercise;
    exercise.startYear = dtx.ExerciseStartYear;
    exercise.startMonth = dtx.MonthStartOfExercise;
    exercise.endYear = dtx.ExerciseEndYear;
    exercise.endMonth = dtx.MonthEndOfExercise;
    exercise.label = dtx.ExerciseLabel;
    return exercise;
}

// First half of the set-up: layout, database reads, calendar and visible columns. OnTimerStart
// does the second half, the lists and the row's own values. Steps here depend on each other: the
// association fields are shown one by one before a group row hides them again, and Refit comes
// after the columns are settled.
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
        // The first row gives the width and two lists the height, plus margins. With a calendar
        // 220 wide, lists of 200 by 300 and a note of 160, the columns get at least 630 by 650 and
        // the window 650 by 670.
        const int w = calendarCtrl->GetSize().x + listBoxMVTiers->GetSize().x + textCtrlMVCCNote->GetSize().x;
        const int h = listBoxMVTiers->GetSize().y;
        sizerColumns->SetMinSize(w + 50, 2 * h + 50);
        SetMinSize(wxSize(w + 70, 2 * h + 70));
        Fit();
        Layout();
        Move(0, 0);
    }

    // A composite's bank line is known by what is stored for it, whatever
    // its category says in whichever language.
    groupRow = nature::IsBankLine(dtx.Nature);
    // The message as narrow as the calendar and the button below it: the
    // form has six columns to fit on a laptop's screen.
    wxString otherYear = dtx.OtherYearMessage;
    otherYear.Replace("\n", " ");
    staticTextMVOtherYear->SetLabel(otherYear);
    // Wrap breaks the text of the current label, so it has to follow SetLabel.
    staticTextMVOtherYear->Wrap(std::max(calendarCtrl->GetBestSize().x, buttonAccountToAccount->GetBestSize().x));
    todayIso = wxDateTime::Today().FormatISODate();

    // The reads share one block: a query that throws ends it, and the members set further down
    // keep their earlier values.
    GuardDatabase(this, {}, [&] {
        if (dtx.AssociationMode && database != nullptr)
        {
            const wxString highest = FirstValue(*database, "SELECT NCarte FROM Tiers ORDER BY NCarte DESC");
            // NextCardNumber gives the number to hand out next, so the last one used is one less:
            // 13 gives 12. The floor of 0 keeps a result of 0 from becoming -1.
            lastCardNumber = std::max(0L, entry::NextCardNumber(highest) - 1);
        }
        if (dtx.UseMemberCards && database != nullptr)
        {
            bool found = false;
            tierCardNumber = FirstBound(*database, "SELECT NCarte FROM Tiers WHERE Tier = ?", dtx.Tier, &found);
            if (found)
            {
                // A card number begins with its four-digit year, then one separating character.
                // With an exercise starting in 2024, "2024-0012" puts "0012" in the field; a
                // number from another year leaves dtx.NCarte and the field as they were.
                if (!tierCardNumber.empty() &&
                    tierCardNumber.Left(4) == wxString::Format("%ld", dtx.ExerciseStartYear))
                {
                    dtx.NCarte = tierCardNumber.Mid(5);
                    SetQuietly(textCtrlCCNumCarte, dtx.NCarte);
                }
            }
            else
                dtx.NCarte.clear();
            // Taken from the field and not from tierCardNumber, so it holds what the user sees
            // when the form opens, without the year.
            initialCardNumber = textCtrlCCNumCarte->GetValue();
        }
        // Only an existing row has a ledger number to read. A row that is not found gives an empty
        // number.
        if (dtx.UseLedgerNumbers && database != nullptr && modifying)
        {
            bool found = false;
            const wxString ledger =
                FirstBound(*database, "SELECT NumGrandLivre FROM Mouvements WHERE Ordinal = ?", dtx.Ordinal, &found);
            dtx.NumGrandLivre = found ? ledger : wxString();
            SetQuietly(textCtrlCCNumGL, dtx.NumGrandLivre);
        }
        // Only an exact "Y" turns the warning on; any other stored value turns it off.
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
        // A date that cannot be parsed leaves the calendar on today, where CreateControls put it.
        if (date.ParseFormat(dtx.DateOperation, "%Y-%m-%d"))
            calendarCtrl->SetDate(date);
        formDate = wxDateTime::Now();
    }
    if (dtx.PreviousMonth)
    {
        formDate = wxDateTime::Today();
        // January has no earlier month in its own year. The date stays on today and the range is
        // opened instead: on 15 January 2025 it runs from 15 December 2024 to 15 December 2025.
        // December has 31 days, so the day fits whatever it is.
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
            // The day goes to 1 before the month changes: on 31 March, moving straight to February
            // would ask for 31 February, which is not a valid date. The result is 1 February.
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
        // The amount and note of a group row are not typed directly. The values it opened with are
        // kept apart, since dtx is written to while the form is in use.
        textCtrlMVMontant->Enable(false);
        textCtrlMVCCNote->Enable(false);
        groupInitialMontant = dtx.Montant;
        groupInitialNote = dtx.Note;
        // Has to come after the four Show calls above, which would bring the ledger and card
        // fields back. Hiding also has an effect on OK: OnBUTTONOkClick ignores a ledger field
        // that is not shown.
        if (nature::IsBankLine(dtx.Nature))
            sizerMontant->Show(sizerAssociation, false, true);
    }

    // Screens up to 1024 wide get a tree of 200, wider ones 220. The minimum size is set along
    // with the size, because the sizer would otherwise lay the tree out again from its old
    // minimum.
    const int treeWidth = dtx.DisplayWidth <= 1024 ? 200 : 220;
    treeCtrlCategoriesMv->SetMinSize(wxSize(treeWidth, treeCtrlCategoriesMv->GetSize().y));
    treeCtrlCategoriesMv->SetSize(wxSize(treeWidth, treeCtrlCategoriesMv->GetSize().y));

    accountType = dtx.AccountType;
    // The bank column needs a "Checking Pro" account and an exercise within one calendar year: one
    // from July 2024 to June 2025 hides it.
    const bool banksShown = accountType == "Checking Pro" && dtx.ExerciseStartYear == dtx.ExerciseEndYear;
    if (banksShown && dtx.BankList != nullptr)
    {
        listBoxMVBanks->Append(*dtx.BankList);
        listBoxMVBanks->SetSelection(wxNOT_FOUND);
        SetQuietly(textCtrlMVBank, wxString());
    }
    sizerColumns->Show(sizerBank, banksShown, true);

    // The next year's base is optional: a null nextYearDatabase means there is none, and the form
    // works on without it. The file is tested first because SQLite's default way of opening
    // creates a missing file.
    if (!dtx.NextBaseFile.empty() && wxFileName::FileExists(dtx.NextBaseFile))
    {
        nextYearDatabase = new wxSQLite3Database();
        try
        {
            OpenDatabase(*nextYearDatabase, dtx.NextBaseFile);
        }
        catch (const wxSQLite3Exception&)
        {
            // Cleared as well as deleted, or the destructor would close and delete it a second
            // time.
            delete nextYearDatabase;
            nextYearDatabase = nullptr;
        }
    }
    Refit(this);
    // Placed again because the size has just been worked out anew, and the form must stay in the
    // corner, clear of the reconciliation window.
    if (dtx.ReconciliationShown)
        Move(0, 0);

    pendingCopiesExist = false;
    // The owner must be set before the start, or the tick would not reach OnTimerStart. It fires
    // once, 100 ms later; until then the lists, the tree and the fields of an existing row are not
    // filled.
    timerStart.SetOwner(this, ID_TIMER_MV_START);
    timerStart.StartOnce(100);
    return wxDialog::TransferDataToWindow();
}

// Second half of the set-up, run once by the timer. The order matters: other accounts are read
// before the completion names are filtered by them, the columns are placed before the category
// field is measured, and CheckOk comes last to judge the filled form.
void MouvementCC::OnTimerStart(wxTimerEvent&)
{
    // A RowTop of 0 means there is no row to keep clear of. The form goes below the row if it
    // fits, otherwise above. With a screen of 1000, a form of 500 and rows of 20, RowTop 300 gives
    // 370 below; RowTop 600 leaves only 330, so y is 600 - 500 + 40 = 140. A negative result
    // becomes 0.
    if (dtx.RowTop != 0)
    {
        const int screen = wxDisplay(this).GetClientArea().GetHeight();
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
        // Fills otherAccounts, which also keeps account names out of tierNames further down. With
        // no other account there is nothing to transfer to, so the button goes.
        ReadOtherAccounts();
        if (otherAccounts.IsEmpty())
            buttonAccountToAccount->Hide();
    }

    bool widened = false;
    if (dtx.InstrumentDisplayList != nullptr)
    {
        listBoxMVInstrument->Append(*dtx.InstrumentDisplayList);
        widened = WidenToNames(listBoxMVInstrument, *dtx.InstrumentDisplayList, textCtrlMVInstrument);
    }

    // The initial values keep the row as it was opened, since dtx changes while the user works.
    // The search for waiting copies below relies on them.
    initialCompte = dtx.Compte;
    initialDateOperation = dtx.DateOperation;
    initialInstrument = dtx.Instrument;
    if (dtx.DbTermsLocal != nullptr && dtx.DbTermsEnglish != nullptr)
    {
        // The database holds the English term, while dtx carries the displayed one. The position
        // in the local list gives the English wording: a match at 1 takes English entry 1. A term
        // that is not found, or has no English partner, is kept as it is.
        const int at = dtx.DbTermsLocal->Index(dtx.Instrument, true);
        if (at != wxNOT_FOUND && static_cast<size_t>(at) < dtx.DbTermsEnglish->size())
            initialInstrument = (*dtx.DbTermsEnglish)[static_cast<size_t>(at)];
    }
    initialTier = dtx.Tier;
    initialMontant = dtx.Montant;
    initialCategorie = dtx.Categorie;

    // Copied, so the form's lists do not change with the caller's. A null list leaves the member
    // as it was.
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
    // Wider instrument names need a larger window; without Fit, Layout would share out the old
    // size.
    if (widened)
        Fit();
    Layout();
    // Six columns wider than the screen (a professional account's, in a
    // long-worded language, on a narrow screen): two rows of three, as
    // beside the reconciliation, and the whole form on the screen.
    const wxRect area = wxDisplay(this).GetClientArea();
    // The sizer measures the client area alone, so the window's borders are added: a minimum of
    // 1350 and borders of 16 make 1366, too wide for a screen of 1280. A form beside the
    // reconciliation already has its two rows.
    if (!dtx.ReconciliationShown && GetSizer()->GetMinSize().x + GetSize().x - GetClientSize().x > area.width)
    {
        sizerColumns->SetItemPosition(sizerInstrument, wxGBPosition(1, 0));
        sizerColumns->SetItemPosition(sizerCategorie, wxGBPosition(1, 1));
        sizerColumns->SetItemPosition(sizerBank, wxGBPosition(1, 2));
        Fit();
        Layout();
        const wxRect at = GetRect();
        // std::clamp needs its lower bound not to exceed the upper one. On a screen from 0 to
        // 1279, a form 1400 wide would give an upper bound of -121; std::max raises it to 0, and
        // the form starts at the left edge.
        Move(std::clamp(at.x, area.x, std::max(area.x, area.GetRight() - at.width)),
             std::clamp(at.y, area.y, std::max(area.y, area.GetBottom() - at.height)));
    }

    // Measured here because moving the columns to two rows changes where the field is.
    categoryFieldRect = textCtrlMVCategorie->GetRect();
    // An empty list leaves categoryRoot unset, which is why it is tested with IsOk before the tree
    // is walked below.
    if (dtx.CategoryList != nullptr && !dtx.CategoryList->IsEmpty())
        categoryRoot = GenerateTree(treeCtrlCategoriesMv, wxEmptyString, dtx.CategoryList);

    // An amount not yet typed counts as valid; its being empty is tracked apart.
    amountEmpty = true;
    amountValid = true;
    isTransfer = false;
    SetTitle(dtx.Compte);

    if (modifying)
    {
        settingFields = true;
        GuardDatabase(this, {}, [&] {
            // Looks for waiting entries equal to this row in all five values. The comparison uses
            // the stored forms: the English instrument, and the amount as converted by
            // MontantToCentimesToString. Modifying a row requires dtx.Database to be set, since it
            // is used here without a test.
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
            // A group row is not looked up as a transfer, so groupRow and transferRow are not both
            // set here.
            transferRow = !groupRow && entry::IsStoredTransfer(*database, dtx.Ordinal);
        });
        // The lists of a stored transfer are locked, so that a click cannot give it another third
        // party, instrument or category.
        if (transferRow)
        {
            treeCtrlCategoriesMv->Enable(false);
            listBoxMVTiers->Enable(false);
            listBoxMVInstrument->Enable(false);
        }
        SetQuietly(textCtrlMVDate, ConvertFromYMD(dtx.DateOperation, dtx.DateDisplayMode));
        textCtrlMVDate->SetBackgroundColour(FieldChosen);
        ExplodeIsoDate(dtx.DateOperation, &dateYear, &dateMonth, &dateDay);
        SetQuietly(textCtrlMVTiers, initialTier);
        textCtrlMVTiers->SetInsertionPointEnd();
        textCtrlMVTiers->Enable(true);
        listBoxMVTiers->Enable(!transferRow);
        SetQuietly(textCtrlMVMontant, initialMontant);
        // Corrects the value set above for a new transaction, as SetQuietly runs no handler that
        // would do it.
        amountEmpty = initialMontant.empty();
        SetQuietly(textCtrlMVInstrument, dtx.Instrument);
        SetQuietly(textCtrlMVCategorie, initialCategorie);
        // A category is stored as main and sub joined by a colon: "Food:Restaurant" gives "Food",
        // and a name without a colon is taken whole.
        const wxString main = initialCategorie.BeforeFirst(':');
        wxTreeItemIdValue cookie;
        if (categoryRoot.IsOk())
            for (wxTreeItemId child = treeCtrlCategoriesMv->GetFirstChild(categoryRoot, cookie); child.IsOk();
                 child = treeCtrlCategoriesMv->GetNextChild(categoryRoot, cookie))
                if (treeCtrlCategoriesMv->GetItemText(child) == main)
                {
                    // Making the last child visible opens the branch and scrolls to its end.
                    // Nothing is selected, so the selection handler does not run.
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
    // The fields were filled without events, so nothing else would have brought the buttons up to
    // date.
    CheckOk();
}

void MouvementCC::ReadOtherAccounts()
{
    // Adds to otherAccounts without clearing it: a second call would list each account twice. The
    // form's own account is left out.
    GuardDatabase(this, {}, [&] {
        wxSQLite3ResultSet rows = database->ExecuteQuery("SELECT Compte FROM TousLesComptes");
        while (rows.NextRow())
            if (rows.GetAsString(0) != dtx.Compte)
                otherAccounts.Add(rows.GetAsString(0));
        rows.Finalize();
    });
}

bool MouvementCC::IsDateInExercise(wxString date, long startYear, long startMonth, long endYear, long endMonth)
{
    return entry::IsDateInExercise(date, startYear, startMonth, endYear, endMonth);
}

void MouvementCC::OnCalendarctrlDoubleClicked(wxCalendarEvent&)
{
    // A double click takes the day already under the cursor, such as today when the form opens,
    // for which no change of selection is sent. The handler does not use its event, so a blank one
    // will do.
    wxCalendarEvent blank;
    OnCalendarctrlDayChanged(blank);
}

void MouvementCC::OnCalendarctrlDayChanged(wxCalendarEvent&)
{
    // dtx.DateOperation holds the date as ISO text and the field shows the same day in the user's
    // format. Both are set before the exercise is checked, and WithdrawDate takes both back if the
    // day is refused.
    dtx.DateOperation = calendarCtrl->GetDate().FormatISODate();
    SetQuietly(textCtrlMVDate, ConvertFromYMD(dtx.DateOperation, dtx.DateDisplayMode));
    textCtrlMVDate->SetBackgroundColour(FieldChosen);
    textCtrlMVDate->Refresh();
    dateChanged = true;
    if (entry::DateBeforeExercise(dtx.DateOperation, ExerciseOf()))
    {
        // Withdrawn before the message, so OK is already off behind it. The return leaves the
        // year, month and day parts and the accounting date untouched by a refused day.
        WithdrawDate();
        wxMessageBox(_("To enter a transaction for a different exercise, open the base for that exercise (menu "
                       "Years)"),
                     _("Message"), wxOK | wxCENTRE, this);
        return;
    }
    ExplodeIsoDate(dtx.DateOperation, &dateYear, &dateMonth, &dateDay);
    // The accounting date follows the day for the instrument already chosen.
    dtx.DateComptabilisation = AccountingDateNow();
    // With a day accepted, the third party can be entered.
    textCtrlMVTiers->Enable(true);
    listBoxMVTiers->Enable(true);
    Update();
    CheckOk();
}

// Called at the start of OK. It warns if the preference is on, the form has not yet warned, the
// user chose the date here and the day is after today. ISO dates compare as text in date order:
// with today at "2025-03-10", "2025-03-11" warns and "2025-03-10" does not.
void MouvementCC::WarnOfFutureDate()
{
    // Every arrow in the calendar chooses a day: the warning waits for the
    // day the user settles on, the one the form records.
    if (!futureWarning || futureWarned || !dateChanged || dtx.DateOperation.empty() || dtx.DateOperation <= todayIso)
        return;
    // Set before the dialog opens: if OK is then refused and pressed again, the warning does not
    // come back.
    futureWarned = true;
    FutureTransactionDTX warning;
    warning.Font = dtx.Font;
    warning.GlobalDatabase = globalDatabase;
    // The calendar's position is relative to the form, so the form's own is added. A form at 100
    // with the calendar at 20 and 220 wide puts the warning at 340, just right of the calendar.
    warning.PositionX = GetPosition().x + calendarCtrl->GetPosition().x + calendarCtrl->GetSize().x;
    warning.PositionY = GetPosition().y + calendarCtrl->GetPosition().y;
    FutureTransaction dialog(this, ID_FUTURETRANSACTION, _("Future transaction"), wxDefaultPosition,
                             wxSize(400, 300));
    dialog.futureTransactionData = warning;
    // The answer counts only after wxID_OK. DisplayWarning starts as false, so reading it after a
    // mere acknowledgement would turn the warning off unasked.
    if (ShowModalKeepingFocus(dialog) == wxID_OK)
        futureWarning = dialog.futureTransactionData.DisplayWarning;
}

void MouvementCC::OnCalendarctrlMonthChanged(wxCalendarEvent&)
{
    // The day moved into another month is chosen already: the field shows it.
    if (settingFields || calendarCtrl->GetDate().FormatISODate() == dtx.DateOperation)
        return;
    // Turning the page chooses no day, so the old date must not stay recordable while the calendar
    // shows another month.
    WithdrawDate();
}

// Clears the shown date and the one in dtx together, so neither outlives the other, and disables
// OK without asking the rule. An empty dtx.DateOperation also keeps WarnOfFutureDate silent.
void MouvementCC::WithdrawDate()
{
    SetQuietly(textCtrlMVDate, wxString());
    textCtrlMVDate->SetBackgroundColour(FieldWanted);
    textCtrlMVDate->Refresh();
    dtx.DateOperation.clear();
    EnableOk(false);
}

void MouvementCC::OnCalendarctrlYearChanged(wxCalendarEvent& event)
{
    OnCalendarctrlMonthChanged(event);
}

// Collects what the fields show and leaves the decision to entry::CheckOkRule, which sees plain
// values and no controls. Handlers call it after a change; it only sets the buttons and records
// nothing.
void MouvementCC::CheckOk()
{
    // The text fields are created before the button, so an event during CreateControls could
    // arrive too early.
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
    // The rule gets the instrument both as shown and as stored, so its tests need not depend on
    // the display language.
    fields.instrumentStored = StoredTerm(fields.instrument);
    const entry::OkState state = entry::CheckOkRule(fields);
    // The rule has three answers: Unchanged leaves the button as it is, and only the other two set
    // it. Repetition therefore copies the button's actual state, not the answer.
    if (state != entry::OkState::Unchanged)
        buttonOk->Enable(state == entry::OkState::Enabled);
    buttonMVCCRepetition->Enable(buttonOk->IsEnabled());
}

void MouvementCC::OnBUTTONOkClick(wxCommandEvent&)
{
    // Comes before anything is written. It informs and does not ask: recording goes on whichever
    // way the warning is closed.
    WarnOfFutureDate();
    // Emptied at each attempt, so a number from an earlier refused OK is not carried over. It is
    // set again only for a number not yet in the list.
    pendingLedgerNumber.clear();
    const wxString ledger = textCtrlCCNumGL->GetValue();
    // An empty field and "0" both mean no ledger number, and a hidden field is not read.
    if (textCtrlCCNumGL->IsShown() && !ledger.empty() && ledger != "0")
    {
        const bool taken = dtx.LedgerNumberList != nullptr && dtx.LedgerNumberList->Index(ledger, true) != wxNOT_FOUND;
        if (taken)
        {
            wxString question = _("The General ledger reference '*' is already taken.\nUse anyway ?");
            question.Replace("*", ledger);
            if (wxMessageBox(question, wxEmptyString, wxYES_NO, this) != wxYES)
            {
                // The flag is set along with the button because CheckOk passes it to the rule:
                // without it, the next check could enable OK again with the refused number.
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
    // The bank's name replaces the note. SetValue is used rather than SetQuietly, so the note's
    // text handler runs before the changes are tallied below.
    if (accountType == "Checking Pro" && !textCtrlMVBank->GetValue().empty())
        textCtrlMVCCNote->SetValue(textCtrlMVBank->GetValue());

    int code = 0;
    try
    {
        const bool anyChange = dateChanged || tierChanged || amountChanged || instrumentChanged || categoryChanged ||
                               noteChanged || ledgerNumberChanged || cardNumberChanged || groupChanged;
        // A new transaction is recorded in any case, an existing one only if something changed.
        // Pressing OK on an untouched row writes nothing and counts as success, code 0.
        code = !modifying ? RecordCreation() : anyChange ? RecordModificationOfGlobalRecord() : 0;
    }
    catch (const wxSQLite3Exception&)
    {
        // The rollback comes before the message, so no transaction stays open while the user reads
        // it. The form then closes as cancelled.
        RollbackQuietly(database);
        ShowDatabaseError(this);
        EndModal(wxID_CANCEL);
        return;
    }
    if (code == 2)
        return; // the form is not recordable: it stays open
    if (code == 3)
    {
        EndModal(wxID_OK); // nothing written; the caller reads the list again
        return;
    }
    // A repetition is recorded only once its transaction has succeeded; this includes an existing
    // row left unchanged.
    if (code == 0)
        RecordRepetitionChosen();
    // Codes 2 and 3 have returned above, so any code left other than 0 closes the form as
    // cancelled.
    EndModal(code == 0 ? wxID_OK : wxID_CANCEL);
}
