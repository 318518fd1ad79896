/*
 * Runs the form that enters or changes one securities operation of an account. CreateControls
 * builds it, TransferDataToWindow fills it from dtx, and a one-shot timer then fills the lists.
 * Handlers store what is chosen in dtx and in the fields, then call CheckOk, which tests the entry
 * built by GatherEntry and switches OK. OK gathers the entry again, records it and copies the
 * stored values back into dtx for the caller. The code relies on SetValue running a field's text
 * handler and ChangeValue not running it, and on dtx.Operation holding the English term while the
 * field shows the local one.
 */
#include "securities/mouvementct.h"

#include "app/choixcompte.h"
#include "categories/categories.h"
#include "foundation/amounts.h"
#include "foundation/dates.h"
#include "foundation/daycalendar.h"
#include "foundation/dberror.h"
#include "foundation/listwidth.h"
#include "foundation/lettres.h"
#include "foundation/tree.h"
#include "foundation/uihelpers.h"
#include "securities/share_positions.h"

#include <wx/bmpbuttn.h>
#include <wx/button.h>
#include <wx/calctrl.h>
#include <wx/display.h>
#include <wx/gbsizer.h>
#include <wx/intl.h>
#include <wx/listbox.h>
#include <wx/msgdlg.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/treectrl.h>

#include <cstdlib>

namespace
{

// Red marks a date still to be chosen or an amount that does not read; grey marks a date that is
// set.
const wxColour kRed(255, 0, 0);
const wxColour kGrey(192, 192, 192);
const wxColour kFieldGrey(202, 202, 202);

// A whole number with an optional sign; the operation gives the sign.
bool IsWholeNumber(const wxString& text)
{
    // Skips one leading sign. An empty text or a lone sign leaves start equal to the length and is
    // refused.
    size_t start = text.StartsWith("-") || text.StartsWith("+") ? 1 : 0;
    if (start == text.length())
        return false;
    for (size_t i = start; i < text.length(); ++i)
        if (text[i] < '0' || text[i] > '9')
            return false;
    // The sign is not counted: "-250" has 3 digits and passes. Twelve digits at most keep the
    // value well inside a long long.
    return text.length() - start <= 12;
}

long Cents(const wxString& text)
{
    // A text that does not convert completely, an empty one included, counts as 0.
    long value = 0;
    return text.ToLong(&value) ? value : 0;
}

} // namespace

wxIMPLEMENT_DYNAMIC_CLASS(MouvementCT, wxDialog);

// The OK entry replaces the standard dialog handling: OnOkClick does not skip the event, so
// closing the form is left to its own EndModal calls.
wxBEGIN_EVENT_TABLE(MouvementCT, wxDialog)
    EVT_TEXT(ID_TEXTCTRL_MT_DATE, MouvementCT::OnTEXTCTRLMTDateTextUpdated)
    EVT_CALENDAR(ID_CALENDARCTRL_MT, MouvementCT::OnEmbeddedCalendarctrlDoubleClicked)
    EVT_CALENDAR_SEL_CHANGED(ID_CALENDARCTRL_MT, MouvementCT::OnEmbeddedCalendarctrlSelChangedClicked)
    EVT_CALENDAR_PAGE_CHANGED(ID_CALENDARCTRL_MT, MouvementCT::OnCalendarctrlmtMonthChanged)
    EVT_BUTTON(ID_BUTTON_CT_ACCOUNT_TO_ACCOUNT, MouvementCT::OnBUTTONCTAccountToAccountClick)
    EVT_BUTTON(ID_BITMAPBUTTON_LETTRES_SHARE, MouvementCT::OnBITMAPBUTTONLettresShareClick)
    EVT_LISTBOX(ID_LISTBOX_MT_TITRES, MouvementCT::OnLISTBOXMTTitresSelected)
    EVT_LISTBOX(ID_LISTBOX_MT_INSTRUMENT, MouvementCT::OnLISTBOXMTInstrumentSelected)
    EVT_BUTTON(ID_BITMAPBUTTON_CT_LETTRES_CATEGORIE, MouvementCT::OnBITMAPBUTTONCTLettresCategorieClick)
    EVT_BUTTON(ID_BUTTON_MV_ADD_CATEGORIE, MouvementCT::OnBUTTONMVAddCategorieClick)
    EVT_TREE_SEL_CHANGED(ID_TREECTRL_CATEGORIES_MT, MouvementCT::OnTREECTRLCategoriesMTSelChanged)
    EVT_TREE_ITEM_RIGHT_CLICK(ID_TREECTRL_CATEGORIES_MT, MouvementCT::OnTREECTRLCategoriesMTItemRightClick)
    EVT_TEXT(ID_TEXTCTRL_MT_NOMBRE, MouvementCT::OnTEXTCTRLMTNombreTextUpdated)
    EVT_TEXT(ID_TEXTCTRL_MT_SHARES_COST, MouvementCT::OnTEXTCTRLMTSharesCostTextUpdated)
    EVT_TEXT(ID_TEXTCTRL_FRAIS, MouvementCT::OnTEXTCTRLFraisTextUpdated)
    EVT_RADIOBUTTON(ID_RADIOBUTTON_MT_BANK_STATEMENT, MouvementCT::OnRADIOBUTTONMTBankStatementSelected)
    EVT_BUTTON(wxID_OK, MouvementCT::OnOkClick)
    EVT_BUTTON(wxID_CANCEL, MouvementCT::OnCancelClick)
    EVT_TIMER(ID_TIMER_MT_START, MouvementCT::OnTimerStart)
wxEND_EVENT_TABLE()

void MouvementCT::CreateControls()
{
    // The five columns share the rows: titles in row 0, fields in row 1, and the calendar, lists
    // and tree across rows 2 to 7, beside the stacked amount fields of column 5.
    auto* grid = new wxGridBagSizer(0, 0);
    SetSizer(grid);
    const int centred = wxALIGN_CENTER_HORIZONTAL | wxALL;
    grid->Add(5, 5, wxGBPosition(0, 0));

    // Column 1: the date and the calendar.
    staticTextMTDate = new wxStaticText(this, wxID_STATIC, _("Date"));
    grid->Add(staticTextMTDate, wxGBPosition(0, 1), wxDefaultSpan, wxALIGN_CENTER_HORIZONTAL | wxALIGN_BOTTOM | wxALL, 5);
    textCtrlMTDate = new wxTextCtrl(this, ID_TEXTCTRL_MT_DATE, wxEmptyString, wxDefaultPosition, wxSize(110, -1),
                                    wxTE_READONLY | wxTE_CENTRE);
    textCtrlMTDate->SetForegroundColour(*wxBLACK);
    // Red until a date is chosen; the field's text handler turns it grey.
    textCtrlMTDate->SetBackgroundColour(kRed);
    grid->Add(textCtrlMTDate, wxGBPosition(1, 1), wxDefaultSpan, centred, 5);
    auto* calendarBox = new wxBoxSizer(wxVERTICAL);
    grid->Add(calendarBox, wxGBPosition(2, 1), wxGBSpan(6, 1), wxALIGN_CENTER_HORIZONTAL | wxALIGN_TOP | wxALL, 5);
    // The transaction form's calendar: Space takes the day shown, today included.
    calendarCtrlMT = MakeDayCalendar(this, ID_CALENDARCTRL_MT, wxDateTime::Today());
    calendarBox->Add(calendarCtrlMT, 0, wxALIGN_CENTER_HORIZONTAL, 0);
    calendarBox->Add(5, 5);
    buttonCTAccountToAccount = new wxButton(this, ID_BUTTON_CT_ACCOUNT_TO_ACCOUNT, _("Account to account"));
    // Stays off until a share the account holds is picked in the list.
    buttonCTAccountToAccount->Enable(false);
    calendarBox->Add(buttonCTAccountToAccount, 0, wxALIGN_CENTER_HORIZONTAL | wxTOP, 5);

    // Column 2: the share.
    staticTextMTShareName = new wxStaticText(this, wxID_STATIC, _("Share name"), wxDefaultPosition,
                                             wxDefaultSize, wxALIGN_CENTRE_HORIZONTAL);
    grid->Add(staticTextMTShareName, wxGBPosition(0, 2), wxDefaultSpan, wxALIGN_CENTER_HORIZONTAL | wxALIGN_BOTTOM | wxALL, 5);
    auto* shareBox = new wxBoxSizer(wxHORIZONTAL);
    grid->Add(shareBox, wxGBPosition(1, 2), wxDefaultSpan, centred, 5);
    bitmapButtonLettresShare =
        new wxBitmapButton(this, ID_BITMAPBUTTON_LETTRES_SHARE, GetBitmapResource("A.xpm"));
    bitmapButtonLettresShare->SetToolTip(_("Go to a letter"));
    shareBox->Add(bitmapButtonLettresShare, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 2);
    textCtrlMTShareName = new wxTextCtrl(this, ID_TEXTCTRL_MT_SHARE_NAME, wxEmptyString, wxDefaultPosition,
                                         wxSize(165, -1), wxTE_READONLY);
    textCtrlMTShareName->SetBackgroundColour(kFieldGrey);
    shareBox->Add(textCtrlMTShareName, 1, wxALIGN_CENTER_VERTICAL, 0);
    // The box sorts itself, so a position in it is not a position in dtx.ShareList; handlers read
    // the chosen text instead.
    listBoxMTTitres = new wxListBox(this, ID_LISTBOX_MT_TITRES, wxDefaultPosition, wxSize(195, 201), 0, nullptr,
                                    wxLB_SINGLE | wxLB_SORT);
    grid->Add(listBoxMTTitres, wxGBPosition(2, 2), wxGBSpan(6, 1), wxGROW | wxALL, 5);

    // Column 3: the operation.
    staticTextMTInstrument = new wxStaticText(this, wxID_STATIC, _("Instrument"));
    grid->Add(staticTextMTInstrument, wxGBPosition(0, 3), wxDefaultSpan, wxALIGN_CENTER_HORIZONTAL | wxALIGN_BOTTOM | wxALL, 5);
    textCtrlMTInstrument = new wxTextCtrl(this, ID_TEXTCTRL_MT_INSTRUMENT, wxEmptyString, wxDefaultPosition,
                                          wxSize(164, -1), wxTE_READONLY);
    textCtrlMTInstrument->SetBackgroundColour(kFieldGrey);
    grid->Add(textCtrlMTInstrument, wxGBPosition(1, 3), wxDefaultSpan, wxGROW | wxALL, 5);
    // Sorted by the displayed term, which is why the English term is later looked up by text and
    // not by position.
    listBoxMTInstrument = new wxListBox(this, ID_LISTBOX_MT_INSTRUMENT, wxDefaultPosition, wxSize(190, 201), 0,
                                        nullptr, wxLB_SINGLE | wxLB_SORT);
    grid->Add(listBoxMTInstrument, wxGBPosition(2, 3), wxGBSpan(6, 1), wxGROW | wxALL, 5);

    // Column 4: the category.
    staticTextMTCategory = new wxStaticText(this, wxID_STATIC, _("Category"));
    grid->Add(staticTextMTCategory, wxGBPosition(0, 4), wxDefaultSpan, wxALIGN_CENTER_HORIZONTAL | wxALIGN_BOTTOM | wxALL, 5);
    auto* categoryBox = new wxBoxSizer(wxHORIZONTAL);
    grid->Add(categoryBox, wxGBPosition(1, 4), wxDefaultSpan, wxGROW | wxALL, 5);
    bitmapButtonCTLettresCategorie =
        new wxBitmapButton(this, ID_BITMAPBUTTON_CT_LETTRES_CATEGORIE, GetBitmapResource("A.xpm"));
    bitmapButtonCTLettresCategorie->SetToolTip(_("Go to a letter"));
    categoryBox->Add(bitmapButtonCTLettresCategorie, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 2);
    textCtrlMTCategorie = new wxTextCtrl(this, ID_TEXTCTRL_MT_CATEGORIE, wxEmptyString, wxDefaultPosition,
                                         wxSize(145, -1), wxTE_READONLY);
    textCtrlMTCategorie->SetBackgroundColour(kFieldGrey);
    categoryBox->Add(textCtrlMTCategorie, 1, wxALIGN_CENTER_VERTICAL, 0);
    buttonMVAddCategorie = new wxBitmapButton(this, ID_BUTTON_MV_ADD_CATEGORIE, GetBitmapResource("plus.xpm"));
    buttonMVAddCategorie->SetToolTip(_("New category"));
    categoryBox->Add(buttonMVAddCategorie, 0, wxALIGN_CENTER_VERTICAL | wxLEFT, 2);
    treeCtrlCategoriesMT = new wxTreeCtrl(this, ID_TREECTRL_CATEGORIES_MT, wxDefaultPosition, wxSize(190, 201),
                                          wxTR_HAS_BUTTONS | wxTR_HIDE_ROOT | wxTR_SINGLE);
    grid->Add(treeCtrlCategoriesMT, wxGBPosition(2, 4), wxGBSpan(6, 1), wxGROW | wxALL, 5);

    // Column 5: the amounts and the note.
    staticTextMTNombre = new wxStaticText(this, wxID_STATIC, _("Number of shares"));
    grid->Add(staticTextMTNombre, wxGBPosition(0, 5), wxDefaultSpan, wxALIGN_CENTER_HORIZONTAL | wxALIGN_BOTTOM | wxALL, 5);
    textCtrlMTNombre = new wxTextCtrl(this, ID_TEXTCTRL_MT_NOMBRE, wxEmptyString, wxDefaultPosition,
                                      wxDefaultSize, wxTE_CENTRE);
    grid->Add(textCtrlMTNombre, wxGBPosition(1, 5), wxDefaultSpan, wxGROW | wxALL, 5);
    staticTextMTSharesCost = new wxStaticText(this, wxID_STATIC, _("Total cost of shares"), wxDefaultPosition,
                                              wxDefaultSize, wxALIGN_CENTRE_HORIZONTAL);
    grid->Add(staticTextMTSharesCost, wxGBPosition(2, 5), wxDefaultSpan, wxALIGN_CENTER_HORIZONTAL | wxLEFT | wxRIGHT | wxTOP, 5);
    textCtrlMTSharesCost = new wxTextCtrl(this, ID_TEXTCTRL_MT_SHARES_COST, wxEmptyString, wxDefaultPosition,
                                          wxDefaultSize, wxTE_CENTRE);
    grid->Add(textCtrlMTSharesCost, wxGBPosition(3, 5), wxDefaultSpan, wxGROW | wxALL, 5);
    staticTextFrais = new wxStaticText(this, wxID_STATIC, _("Fees"));
    grid->Add(staticTextFrais, wxGBPosition(4, 5), wxDefaultSpan, wxALIGN_CENTER_HORIZONTAL | wxLEFT | wxRIGHT | wxTOP, 5);
    textCtrlFrais = new wxTextCtrl(this, ID_TEXTCTRL_FRAIS, wxEmptyString, wxDefaultPosition, wxDefaultSize,
                                   wxTE_CENTRE);
    grid->Add(textCtrlFrais, wxGBPosition(5, 5), wxDefaultSpan, wxGROW | wxALL, 5);
    auto* noteBox = new wxStaticBoxSizer(wxVERTICAL, this, _("Note"));
    grid->Add(noteBox, wxGBPosition(6, 5), wxDefaultSpan, wxGROW | wxALL, 5);
    // Controls inside a static box sizer take the static box as their parent, the arrangement
    // wxWidgets recommends for drawing and event handling.
    textCtrlMTNote = new wxTextCtrl(noteBox->GetStaticBox(), ID_TEXTCTRL_MT_NOTE, wxEmptyString, wxDefaultPosition,
                                    wxSize(200, -1));
    noteBox->Add(textCtrlMTNote, 0, wxGROW | wxALL, 2);
    auto* reconciledBox = new wxStaticBoxSizer(
        new wxStaticBox(this, ID_STATICBOX_MT_RECONCILED, _("Reconciled")), wxHORIZONTAL);
    grid->Add(reconciledBox, wxGBPosition(7, 5), wxDefaultSpan, wxGROW | wxALL, 10);
    // wxRB_GROUP starts the group; the next radio button joins it, so choosing one clears the
    // other.
    radioButtonMTNo = new wxRadioButton(reconciledBox->GetStaticBox(), ID_RADIOBUTTON_MT_NO, _("No"),
                                        wxDefaultPosition, wxDefaultSize, wxRB_GROUP);
    radioButtonMTNo->SetValue(true);
    reconciledBox->Add(radioButtonMTNo, 0, wxALIGN_CENTER_VERTICAL | wxALL, 2);
    radioButtonMTBankStatement = new wxRadioButton(reconciledBox->GetStaticBox(), ID_RADIOBUTTON_MT_BANK_STATEMENT,
                                                   _("Bank statement"));
    reconciledBox->Add(radioButtonMTBankStatement, 0, wxALIGN_CENTER_VERTICAL | wxALL, 2);

    auto* bottom = new wxBoxSizer(wxVERTICAL);
    grid->Add(bottom, wxGBPosition(8, 0), wxGBSpan(1, 6), wxGROW | wxALL, 5);
    // Why OK is not available yet, in one line the width of the form.
    staticTextMTMissing = new wxStaticText(this, wxID_STATIC, wxEmptyString, wxDefaultPosition, wxDefaultSize,
                                           wxALIGN_CENTRE_HORIZONTAL | wxST_NO_AUTORESIZE);
    staticTextMTMissing->SetForegroundColour(wxColour(180, 0, 0));
    bottom->Add(staticTextMTMissing, 0, wxGROW | wxBOTTOM, 5);
    auto* buttons = OkCancelRow(this);
    bottom->Add(buttons, 0, wxALIGN_CENTER_HORIZONTAL, 0);
    // CheckOk takes a null buttonMTOk as a form still being built, so this pointer is set after
    // the message label exists.
    buttonMTOk = buttons->GetAffirmativeButton();
    buttonMTCancel = buttons->GetCancelButton();
    buttonMTOk->Enable(false);
    grid->Add(5, 5, wxGBPosition(8, 6));
}

bool MouvementCT::TransferDataToWindow()
{
    SetFontAll(this, dtx.Font, true, nullptr, nullptr);
    SetTitle(dtx.Compte);
    yearDatabase = dtx.Database;
    globalDatabase = dtx.GlobalDatabase;

    // Limits the calendar to the fiscal year before any date is read from it, since the reference
    // date below is the day left after this adjustment.
    if (dtx.ExerciseStartYear > 0 && dtx.MonthStartOfExercise >= 1 && dtx.MonthEndOfExercise >= 1)
    {
        // Months count from 1 in dtx but from 0 in wxDateTime: a start month of 4 becomes 3, which
        // is April.
        const wxDateTime first(1, static_cast<wxDateTime::Month>(dtx.MonthStartOfExercise - 1),
                               static_cast<int>(dtx.ExerciseStartYear));
        // Built on day 1, which every month has, then moved to the month's end: an end month of 2
        // in 2024 gives 29 February.
        wxDateTime last(1, static_cast<wxDateTime::Month>(dtx.MonthEndOfExercise - 1),
                        static_cast<int>(dtx.ExerciseEndYear));
        last.SetToLastMonthDay();
        calendarCtrlMT->SetDateRange(first, last);
        // Today may lie outside the open year; the nearer end of the range is shown then.
        if (calendarCtrlMT->GetDate() < first)
            calendarCtrlMT->SetDate(first);
        else if (calendarCtrlMT->GetDate() > last)
            calendarCtrlMT->SetDate(last);
    }
    referenceDate = calendarCtrlMT->GetDate();
    const wxString shownYear = referenceDate.Format("%Y");
    long currentYear = 0;
    // The open file's fiscal year bounds the calendar; the calendar year
    // stands in only when the form is given none.
    if (!FiscalYearKnown() && dtx.CurrentYear.ToLong(&currentYear))
    {
        // Four-digit years compare as text in numeric order. With CurrentYear "2024" and a
        // calendar in 2026, the date becomes 1 December 2024; with a calendar in 2023 it becomes 1
        // January 2024.
        if (shownYear < dtx.CurrentYear)
            referenceDate = wxDateTime(1, wxDateTime::Jan, static_cast<int>(currentYear));
        else if (shownYear > dtx.CurrentYear)
            referenceDate = wxDateTime(1, wxDateTime::Dec, static_cast<int>(currentYear));
        if (shownYear != dtx.CurrentYear)
            calendarCtrlMT->SetDate(referenceDate);
    }

    // Fills the form from a recorded operation. The values it had are kept first, because filling
    // the fields runs handlers that write to dtx.
    if (!dtx.NewTransaction)
    {
        buttonMTOk->Enable(true);
        oldOperation = dtx.Operation;
        // Must be read before the cost field is filled: SetValue there runs the cost handler,
        // which overwrites dtx.CoutTitres.
        oldCost = EurosToLong(dtx.CoutTitres);
        oldNombre = 0;
        dtx.Nombre.ToLong(&oldNombre);
        wxDateTime loaded;
        // A stored date that does not parse leaves the calendar where it is.
        if (loaded.ParseFormat(dtx.DateOperation, "%Y-%m-%d"))
            calendarCtrlMT->SetDate(loaded);
        // ChangeValue does not run the date handler, so the grey background is set by hand on the
        // next line.
        textCtrlMTDate->ChangeValue(ConvertFromYMD(dtx.DateOperation, dtx.DateDisplayMode));
        textCtrlMTDate->SetBackgroundColour(kGrey);
        chosenShare = dtx.Titre;
        textCtrlMTShareName->ChangeValue(dtx.Titre);
        wxString shown = dtx.Operation;
        if (dtx.DbTermsEnglish != nullptr && dtx.DbTermsLocal != nullptr)
        {
            // The two term lists are parallel: the English term at position 2 has its local form
            // at position 2. A term not found, or past the end of the local list, is shown in
            // English.
            const int at = dtx.DbTermsEnglish->Index(dtx.Operation, true);
            if (at != wxNOT_FOUND && at < static_cast<int>(dtx.DbTermsLocal->GetCount()))
                shown = (*dtx.DbTermsLocal)[at];
        }
        textCtrlMTInstrument->ChangeValue(shown);
        textCtrlMTCategorie->ChangeValue(dtx.Categorie);
        // The share of a recorded operation stays: its count and average follow it.
        listBoxMTTitres->Enable(false);
        bitmapButtonLettresShare->Enable(false);
        // Passing the same operation twice adapts labels and visibility without clearing the
        // loaded values.
        ShowFieldsOf(dtx.Operation, dtx.Operation);
        if (dtx.Operation == kOperationDividends)
        {
            // SetValue on purpose: the handler checks the amount and stores it again in
            // dtx.DividendAmount in the form the typed amounts have.
            textCtrlMTNombre->SetValue(dtx.DividendAmount);
            listBoxMTInstrument->Enable(false);
            treeCtrlCategoriesMT->Enable(false);
        }
        else
        {
            // A share count needs no amount formatting, so its handler is not run.
            textCtrlMTNombre->ChangeValue(dtx.Nombre);
            // The next SetValue fills the whole field at once, so ControlMontant has to take its
            // branch for a field that was empty.
            amountFieldWasEmpty = true;
            textCtrlMTSharesCost->SetValue(dtx.CoutTitres);
            // The cost handler has just set the flag to false if its amount was valid; the fees
            // need it true again.
            amountFieldWasEmpty = true;
            textCtrlFrais->SetValue(dtx.Frais);
        }
        textCtrlMTNote->ChangeValue(dtx.Note);
    }

    // A screen 1024 pixels wide or less gets the narrower category column, 160 instead of 200 and
    // 240.
    const bool narrow = dtx.ScreenWidth <= 1024;
    textCtrlMTCategorie->SetMinSize(wxSize(narrow ? 160 : 200, -1));
    treeCtrlCategoriesMT->SetMinSize(wxSize(narrow ? 160 : 240, treeCtrlCategoriesMT->GetMinSize().GetHeight()));
    Refit(this);

    timerMTStart.SetOwner(this, ID_TIMER_MT_START);
    // The lists and the tree are still empty here; OnTimerStart fills them 100 ms later and also
    // places the window.
    timerMTStart.StartOnce(100);
    CheckOk();
    return wxDialog::TransferDataToWindow();
}

void MouvementCT::OnTimerStart(wxTimerEvent&)
{
    // Filled only while empty, so a second run would not double the names.
    if (dtx.ShareList != nullptr && !dtx.ShareList->empty() && listBoxMTTitres->IsEmpty())
        listBoxMTTitres->Append(*dtx.ShareList);

    // A top of 0 means the caller gave no row to stand clear of, and the window keeps its place.
    if (dtx.RowTop != 0)
    {
        const int r = dtx.RowHeight;
        const int t = dtx.RowTop;
        const int screenHeight = wxGetClientDisplayRect().GetHeight();
        const int h = GetSize().GetHeight();
        // Places the form three and a half rows below the row's top, or above it when the room
        // left is too small. With t = 600, r = 20, a height of 500 and a screen of 1040, top is
        // 670 and only 370 remain, so top becomes 600 - 500 + 40 = 140. The result is never above
        // 0.
        int top = t + 3 * r + r / 2;
        if (screenHeight - top <= h)
            top = std::max(0, t - h + 2 * r);
        Move(GetPosition().x, top);
    }
    yearDatabase = dtx.Database;
    if (dtx.InstrumentDisplayList != nullptr && listBoxMTInstrument->IsEmpty())
    {
        listBoxMTInstrument->Append(*dtx.InstrumentDisplayList);
        // The names may need a wider box than the one created; the form is laid out again only if
        // it grew.
        if (WidenToNames(listBoxMTInstrument, *dtx.InstrumentDisplayList))
            Refit(this);
    }
    Refresh();
    categoryFieldPosition = textCtrlMTCategorie->GetPosition();
    categoryFieldSize = textCtrlMTCategorie->GetSize();
    if (dtx.CategoryList != nullptr && !dtx.CategoryList->empty())
    {
        categoryRoot = GenerateTree(treeCtrlCategoriesMT, wxEmptyString, dtx.CategoryList);
        if (!dtx.NewTransaction && dtx.Operation == kOperationDividends)
            treeCtrlCategoriesMT->Enable(false);
    }
    // A recorded free operation keeps its kind, category and value. This comes after ShowFieldsOf,
    // which enables the cost and fees fields again.
    if (!dtx.NewTransaction && IsFreeOperation())
    {
        for (wxWindow* window : std::initializer_list<wxWindow*>{listBoxMTInstrument, bitmapButtonCTLettresCategorie,
                                                                 treeCtrlCategoriesMT, buttonMVAddCategorie,
                                                                 textCtrlMTSharesCost, textCtrlFrais})
            window->Enable(false);
    }
}

bool MouvementCT::IsFreeOperation() const
{
    // Reads dtx.Operation, so a handler that changes the operation must store it before asking.
    return dtx.Operation == kOperationFreeAddition || dtx.Operation == kOperationFreeWithdrawal;
}

void MouvementCT::ShowFieldsOf(const wxString& operation, const wxString& previous)
{
    // Adapts the shared fields to an operation. The number field holds a count or a dividend
    // amount, and the cost field holds a cost, a value or the receiving account, so a change of
    // operation may leave text with the wrong meaning behind. The previous operation decides what
    // has to be cleared.
    const bool dividends = operation == kOperationDividends;
    const bool free = operation == kOperationFreeAddition || operation == kOperationFreeWithdrawal;
    const bool transfer = operation == kOperationTransferSent;
    const bool wasDividends = previous == kOperationDividends;
    const bool wasFree = previous == kOperationFreeAddition || previous == kOperationFreeWithdrawal;
    const bool wasTransfer = previous == kOperationTransferSent;

    staticTextMTNombre->SetLabel(dividends ? _("Total amount") : _("Number of shares"));
    staticTextMTSharesCost->SetLabel(transfer ? _("Receiving account") : free ? _("Value") : _("Total cost of shares"));
    staticTextMTSharesCost->Show(!dividends);
    textCtrlMTSharesCost->Show(!dividends);
    staticTextFrais->Show(!dividends && !free);
    textCtrlFrais->Show(!dividends && !free);
    // In a transfer the field shows an account picked in another dialog, so it can be read but not
    // typed in.
    textCtrlMTSharesCost->SetEditable(!transfer);
    textCtrlMTSharesCost->Enable(true);
    textCtrlFrais->Enable(true);

    // The values another operation gave the fields mean nothing to this one.
    if (previous != operation)
    {
        // Count and dividend amount share one field. From a purchase to a sale the count stays;
        // from a purchase to dividends it goes.
        if (dividends != wasDividends)
        {
            textCtrlMTNombre->ChangeValue(wxString());
            dtx.Nombre.clear();
            dtx.DividendAmount.clear();
        }
        // A transfer puts an account name in the cost field, so the text goes both on entering and
        // on leaving a transfer. A purchase changed to a free addition keeps its amount as the
        // value.
        if (dividends || wasTransfer || transfer)
        {
            textCtrlMTSharesCost->ChangeValue(wxString());
            dtx.CoutTitres.clear();
        }
        // The fees field is hidden for these operations, and hidden text must not remain as a
        // value.
        if (dividends || free)
        {
            textCtrlFrais->ChangeValue(wxString());
            dtx.Frais.clear();
        }
        // These operations set the category themselves, so theirs does not suit the next one. The
        // caller writes the new category, if there is one, after this method returns.
        if (wasDividends || wasFree || wasTransfer)
        {
            // The tree's selection goes too, so that a click on it counts again.
            textCtrlMTCategorie->ChangeValue(wxString());
            treeCtrlCategoriesMT->UnselectAll();
            bitmapButtonCTLettresCategorie->Show();
        }
        // GatherEntry uses this account for transfers; clearing it keeps an old choice from
        // outliving the change.
        if (!transfer)
            receivingAccount.clear();
    }
    // Labels and visible fields may have changed size, so the form is fitted again in each case.
    Refit(this);
}

void MouvementCT::CheckOk()
{
    // Text handlers can run while the controls are being created, before there is a button to
    // switch.
    if (buttonMTOk == nullptr)
        return;
    // One text decides both: empty enables OK, anything else disables it and is shown as the
    // reason.
    const wxString missing = MissingField();
    buttonMTOk->Enable(missing.empty());
    // Written only when it differs, which spares a repaint at each keystroke.
    if (staticTextMTMissing->GetLabel() != missing)
        staticTextMTMissing->SetLabel(missing);
}

wxString MouvementCT::MissingField() const
{
    // Tests go from left to right across the form and stop at the first gap, so one reason is
    // shown at a time. The date needs both its displayed text and its stored value, because a
    // refused day clears only the stored one.
    if (textCtrlMTDate->IsEmpty() || dtx.DateOperation.empty())
        return _("Choose a date");
    if (textCtrlMTShareName->IsEmpty())
        return _("Choose a share");
    if (textCtrlMTInstrument->IsEmpty())
        return _("Choose an operation");
    if (textCtrlMTCategorie->IsEmpty())
        return _("Choose a category");
    if (textCtrlMTNombre->IsEmpty())
        return dtx.Operation == kOperationDividends ? _("Type the total amount") : _("Type the number of shares");
    // The cost of a purchase or a sale is needed; empty fees are no fees.
    if ((dtx.Operation == kOperationBuy || dtx.Operation == kOperationSell) && textCtrlMTSharesCost->IsEmpty())
        return _("Type the total cost of shares");
    // The recording's own rules: a quantity above 0, no negative amount, a
    // sale's fees within its amount.
    return RefusalOf(GatherEntry());
}

SecuritiesEntry MouvementCT::GatherEntry() const
{
    // Builds the entry from the visible fields and dtx without changing either, so it can run at
    // each keystroke as well as on OK. Members that do not apply to the operation keep the
    // defaults of SecuritiesEntry.
    SecuritiesEntry entry;
    entry.account = dtx.Compte;
    entry.linkedAccount = dtx.LinkedAccount;
    entry.date = dtx.DateOperation;
    entry.operation = dtx.Operation;
    entry.share = textCtrlMTShareName->GetValue();
    entry.category = textCtrlMTCategorie->GetValue();
    entry.note = textCtrlMTNote->GetValue();
    entry.rapprochement = dtx.Rapprochement;
    if (entry.operation == kOperationDividends)
    {
        // For dividends the number field is an amount, read with the comma setting its handler
        // uses whatever dtx.SeparatorComma says. The early return leaves count, cost and fees
        // unset.
        entry.dividend = Cents(MontantToCentimesToString(textCtrlMTNombre->GetValue(), true));
        return entry;
    }
    const wxString number = textCtrlMTNombre->GetValue();
    long long quantity = 0;
    // The sign is dropped, since the operation tells the direction: "-250" gives 250. A text that
    // is not a whole number leaves the default quantity for RefusalOf to judge.
    if (IsWholeNumber(number) && number.ToLongLong(&quantity))
        entry.quantity = std::llabs(quantity);
    // The account comes from the member, not from the cost field that displays it, and no cost is
    // set.
    if (entry.operation == kOperationTransferSent)
        entry.receivingAccount = receivingAccount;
    else
        entry.cost = Cents(MontantToCentimesToString(textCtrlMTSharesCost->GetValue(), dtx.SeparatorComma));
    // Free operations carry no fees; a transfer does.
    if (entry.operation != kOperationFreeAddition && entry.operation != kOperationFreeWithdrawal)
        entry.fees = Cents(MontantToCentimesToString(textCtrlFrais->GetValue(), dtx.SeparatorComma));
    return entry;
}

// ---- Date

void MouvementCT::OnTEXTCTRLMTDateTextUpdated(wxCommandEvent&)
{
    // Runs for any SetValue on the field, an empty one too, so code that wants the red background
    // sets it after the text.
    textCtrlMTDate->SetBackgroundColour(kGrey);
    Refresh();
    CheckOk();
}

bool MouvementCT::FiscalYearKnown() const
{
    // The start month is held between 1 and 12 because FirstDayOfFiscalYear prints it into a date.
    return dtx.ExerciseStartYear > 0 && dtx.MonthStartOfExercise >= 1 && dtx.MonthStartOfExercise <= 12 &&
           dtx.MonthEndOfExercise >= 1;
}

wxString MouvementCT::FirstDayOfFiscalYear() const
{
    // Zero padding makes the text comparable with other ISO dates: year 2024 and month 4 give
    // "2024-04-01".
    return wxString::Format("%04ld-%02d-01", dtx.ExerciseStartYear, dtx.MonthStartOfExercise);
}

void MouvementCT::ChooseDate()
{
    const wxDateTime chosen = calendarCtrlMT->GetDate();
    // In YYYY-MM-DD form the order of the texts is the order of the dates. For a fiscal year
    // starting on 2024-04-01, "2024-03-31" is smaller and is refused; without a fiscal year only
    // the first four characters are compared with CurrentYear.
    const wxString iso = chosen.FormatISODate();
    // Before the open file's fiscal year (whatever today's year is).
    const bool before = FiscalYearKnown() ? iso < FirstDayOfFiscalYear() : iso.Left(4) < dtx.CurrentYear;
    if (before)
    {
        textCtrlMTDate->SetForegroundColour(*wxBLACK);
        textCtrlMTDate->SetBackgroundColour(kRed);
        // Clearing the stored date is what keeps OK off at later checks, because MissingField
        // tests it as well as the field.
        dtx.DateOperation.clear();
        buttonMTOk->Enable(false);
        referenceDate = wxDateTime(1, wxDateTime::Jan, chosen.GetYear());
        calendarCtrlMT->SetDate(referenceDate);
        messageText = _("To enter a transaction for a previous year, open the base for that year (menu Years)");
        wxMessageBox(messageText, _("Message"), wxOK, this);
        return;
    }
    // Stored before the field changes, because SetValue runs the date handler, whose CheckOk
    // already reads it.
    dtx.DateOperation = iso;
    textCtrlMTDate->SetValue(ConvertFromYMD(iso, dtx.DateDisplayMode));
    CheckOk();
}

void MouvementCT::OnEmbeddedCalendarctrlSelChangedClicked(wxCalendarEvent&)
{
    ChooseDate();
}

void MouvementCT::OnEmbeddedCalendarctrlDoubleClicked(wxCalendarEvent&)
{
    // A double click can fall on the day already selected, with no change of selection to report,
    // so it chooses the day too.
    ChooseDate();
}

void MouvementCT::OnCalendarctrlmtMonthChanged(wxCalendarEvent&)
{
    // The calendar announces the day it moved to before its new month: that
    // day is chosen already.
    if (!dtx.DateOperation.empty() && calendarCtrlMT->GetDate().FormatISODate() == dtx.DateOperation)
        return;
    // Turning to another month drops the chosen date. The red comes after SetValue, whose handler
    // has just painted the field grey.
    textCtrlMTDate->SetValue(wxString());
    textCtrlMTDate->SetBackgroundColour(kRed);
    Refresh();
    dtx.DateOperation.clear();
    buttonMTOk->Enable(false);
}

// ---- Operation, share, category

void MouvementCT::OnLISTBOXMTInstrumentSelected(wxCommandEvent&)
{
    const int selection = listBoxMTInstrument->GetSelection();
    if (selection == wxNOT_FOUND)
        return;
    const wxString shown = listBoxMTInstrument->GetString(static_cast<unsigned int>(selection));
    // Kept before dtx.Operation is overwritten, since ShowFieldsOf compares the two to know what
    // to clear.
    const wxString previous = dtx.Operation;
    textCtrlMTInstrument->ChangeValue(shown);
    wxString english = shown;
    if (dtx.DbTermsLocal != nullptr && dtx.DbTermsEnglish != nullptr)
    {
        // The reverse of the lookup made when loading: from local term to English at the same
        // position. A term not found is taken as it is.
        const int at = dtx.DbTermsLocal->Index(shown, true);
        if (at != wxNOT_FOUND && at < static_cast<int>(dtx.DbTermsEnglish->GetCount()))
            english = (*dtx.DbTermsEnglish)[at];
    }
    dtx.Operation = english;
    // Runs before the category is written below, because it may clear that field.
    ShowFieldsOf(english, previous);
    if (IsFreeOperation())
    {
        // A free operation is its own category: the field shows the translated name and dtx keeps
        // the English one.
        textCtrlMTCategorie->ChangeValue(wxGetTranslation(english));
        dtx.Categorie = english;
    }
    else if (english == kOperationDividends)
        textCtrlMTCategorie->ChangeValue(wxString(_("Revenues")) + ":" + _("Dividends"));
    CheckOk();
}

void MouvementCT::OnLISTBOXMTTitresSelected(wxCommandEvent&)
{
    const int selection = listBoxMTTitres->GetSelection();
    if (selection == wxNOT_FOUND)
        return;
    // The name is put in capitals before it is shown, and GatherEntry takes the share from that
    // field.
    chosenShare = listBoxMTTitres->GetString(static_cast<unsigned int>(selection)).Upper();
    textCtrlMTShareName->ChangeValue(chosenShare);
    // What the account holds comes from every year, as its positions do:
    // shares bought in an earlier year are held in this one too.
    GuardDatabase(this, {}, [&] {
        // Only a new transaction can become a transfer here, and only if the account holds more
        // than 0 of the share.
        if (dtx.NewTransaction && HeldInEveryYear(yearDatabase->GetDatabaseFilename("main"), dtx.Compte, chosenShare) > 0)
            buttonCTAccountToAccount->Enable(true);
    });
    CheckOk();
}

void MouvementCT::OnBITMAPBUTTONLettresShareClick(wxCommandEvent&)
{
    Lettres picker(this, wxID_ANY, wxEmptyString,
                   wxPoint(GetPosition().x + treeCtrlCategoriesMT->GetPosition().x, GetPosition().y),
                   wxDefaultSize, wxCLOSE_BOX);
    const int letter = picker.ShowModal();
    // The picker returns the character code of the letter, or 0 when none was picked.
    if (letter == 0)
        return;
    for (unsigned int i = 0; i < listBoxMTTitres->GetCount(); ++i)
    {
        const wxString name = listBoxMTTitres->GetString(i);
        // Only the list's name is put in capitals; the picker's code is compared as it comes.
        if (!name.empty() && static_cast<int>(wxToupper(name[0])) == letter)
        {
            // Scrolls without selecting, so the share already chosen stays. The list is sorted, so
            // the first match starts the letter's group.
            listBoxMTTitres->SetFirstItem(static_cast<int>(i));
            break;
        }
    }
}

void MouvementCT::OnBITMAPBUTTONCTLettresCategorieClick(wxCommandEvent&)
{
    Lettres picker(this, wxID_ANY, wxEmptyString,
                   wxPoint(GetPosition().x + treeCtrlCategoriesMT->GetPosition().x, GetPosition().y),
                   wxDefaultSize, wxCLOSE_BOX);
    const int letter = picker.ShowModal();
    if (letter == 0)
        return;
    categoryRoot = treeCtrlCategoriesMT->GetRootItem();
    if (categoryRoot.IsOk())
    {
        wxTreeItemIdValue cookie;
        // Goes through the main categories only, not their children. Both calls need the same
        // cookie, which holds the position reached.
        for (wxTreeItemId item = treeCtrlCategoriesMT->GetFirstChild(categoryRoot, cookie); item.IsOk();
             item = treeCtrlCategoriesMT->GetNextChild(categoryRoot, cookie))
        {
            const wxString text = treeCtrlCategoriesMT->GetItemText(item);
            if (!text.empty() && static_cast<int>(text[0]) == letter)
            {
                // The last main category first, then the target: it stands on top.
                wxTreeItemId end = treeCtrlCategoriesMT->GetLastChild(categoryRoot);
                if (end.IsOk())
                    treeCtrlCategoriesMT->ScrollTo(end);
                treeCtrlCategoriesMT->ScrollTo(item);
                break;
            }
        }
    }
    CheckOk();
}

void MouvementCT::OnTREECTRLCategoriesMTSelChanged(wxTreeEvent&)
{
    // The category of these operations is set by the operation, so a click in the tree must not
    // replace it.
    if (IsFreeOperation() || dtx.Operation == kOperationTransferSent)
        return;
    const wxTreeItemId item = treeCtrlCategoriesMT->GetSelection();
    if (!item.IsOk())
        return;
    const wxTreeItemId root = treeCtrlCategoriesMT->GetRootItem();
    if (item == root)
    {
        treeCtrlCategoriesMT->UnselectAll();
        return;
    }
    // A main category that has subcategories cannot be chosen itself: clicking it empties the
    // field, and OK goes off. One without children is accepted like a subcategory.
    if (treeCtrlCategoriesMT->GetItemParent(item) == root && treeCtrlCategoriesMT->ItemHasChildren(item))
    {
        textCtrlMTCategorie->ChangeValue(wxString());
        // Dropping the selection lets a second click on the same item count as a change.
        treeCtrlCategoriesMT->UnselectAll();
        CheckOk();
        return;
    }
    dtx.Categorie = TreeItemName(treeCtrlCategoriesMT, item);
    // The hidden button leaves its room to the category name once Layout has run; a right click
    // brings it back.
    bitmapButtonCTLettresCategorie->Hide();
    textCtrlMTCategorie->ChangeValue(dtx.Categorie);
    Layout();
    CheckOk();
}

void MouvementCT::OnTREECTRLCategoriesMTItemRightClick(wxTreeEvent&)
{
    if (IsFreeOperation() || dtx.Operation == kOperationTransferSent)
        return;
    // A right click undoes the choice. Emptying the field is enough to withdraw the category,
    // since both MissingField and GatherEntry read it from there.
    treeCtrlCategoriesMT->UnselectAll();
    textCtrlMTCategorie->ChangeValue(wxString());
    bitmapButtonCTLettresCategorie->Show();
    buttonMVAddCategorie->Show();
    Layout();
    CheckOk();
}

void MouvementCT::OnBUTTONMVAddCategorieClick(wxCommandEvent&)
{
    Categories dialog(this, ID_CATEGORIES, _("Categories"));
    CategoriesDTX data;
    data.Database = dtx.Database;
    data.Font = dtx.Font;
    data.PickMode = true;
    // The dialog gets the same list by pointer, not a copy, so changes it makes there are seen
    // here.
    data.CategoryList = dtx.CategoryList;
    data.GlobalDatabase = dtx.GlobalDatabase;
    dialog.dtx = data;
    // Leaving without a choice keeps the field and the tree as they were.
    if (dialog.ShowModal() != wxID_OK)
        return;
    data = dialog.dtx;
    textCtrlMTCategorie->ChangeValue(data.SelectedCategory);
    dtx.Categorie = data.SelectedCategory;
    // Rebuilding the tree makes earlier item ids useless, so the root is stored anew.
    if (dtx.CategoryList != nullptr)
        categoryRoot = GenerateTree(treeCtrlCategoriesMT, wxEmptyString, dtx.CategoryList);
    CheckOk();
}

// ---- Number and amounts

void MouvementCT::OnTEXTCTRLMTNombreTextUpdated(wxCommandEvent&)
{
    if (dtx.Operation == kOperationDividends)
    {
        wxString text = textCtrlMTNombre->GetValue();
        if (text.Contains("-"))
        {
            // A dividend is never negative.
            text.Replace("-", wxString());
            // ChangeValue keeps this handler from calling itself. "-12" becomes "12", and the
            // caret is put back at the end because replacing the text moves it.
            textCtrlMTNombre->ChangeValue(text);
            textCtrlMTNombre->SetInsertionPointEnd();
        }
        const int result = ValidateMontant(textCtrlMTNombre, true, true);
        // A negative result means the text is not a valid amount.
        textCtrlMTNombre->SetBackgroundColour(result < 0 ? kRed : *wxWHITE);
        dtx.DividendAmount = MontantToCentimesToString(textCtrlMTNombre, true);
    }
    else
    {
        // Anything other than digits with an optional sign brings up the message and leaves
        // dtx.Nombre at its last accepted text: after "12", typing "12x" keeps "12".
        const wxString text = textCtrlMTNombre->GetValue();
        // A lone sign is a number being typed.
        if (text.empty() || text == "-" || text == "+" || IsWholeNumber(text))
            dtx.Nombre = text;
        else
            wxMessageBox(_("Must be a number"), _("Message"), wxOK, this);
    }
    CheckOk();
}

wxString MouvementCT::ControlMontant(wxTextCtrl* field)
{
    wxString text = field->GetValue();
    if (text.empty())
    {
        // The next text typed or set starts a new amount, so the flag is raised for that call.
        amountFieldWasEmpty = true;
        CheckOk();
        return wxString();
    }
    // Cost and fees are never negative.
    text.Replace("-", wxString());
    // Read before the text is replaced below, since the check works from the place being edited.
    long caret = field->GetInsertionPoint();
    int result;
    if (!amountFieldWasEmpty)
        result = ValidateMontant(&text, static_cast<int>(caret), dtx.SeparatorComma, false);
    else
    {
        // The flag stays true until an amount is valid, so a field with a bad start is checked
        // this way again at the next change, and it stays red until then.
        result = ValidateMontant(&text, static_cast<int>(caret), dtx.SeparatorComma, true);
        if (result < 0)
            field->SetBackgroundColour(kRed);
        else
        {
            amountFieldWasEmpty = false;
            field->SetBackgroundColour(*wxWHITE);
        }
    }
    if (!dtx.SeparatorComma)
        text.Replace(",", ".");
    // SetValue here would run the handler again and call this method without end.
    field->ChangeValue(text);
    // Replacing the text loses the caret. A result of 4 puts it at 4, or at the end of a shorter
    // text; a negative result puts it at the end.
    field->SetInsertionPoint(result < 0 ? field->GetLastPosition() : std::min<long>(result, field->GetLastPosition()));
    CheckOk();
    return MontantToCentimesToString(text, dtx.SeparatorComma);
}

void MouvementCT::OnTEXTCTRLMTSharesCostTextUpdated(wxCommandEvent&)
{
    // In a transfer this field holds an account name, which must not go through the amount check.
    if (dtx.Operation == kOperationTransferSent)
        return;
    dtx.CoutTitres = ControlMontant(textCtrlMTSharesCost);
    CheckOk();
}

void MouvementCT::OnTEXTCTRLFraisTextUpdated(wxCommandEvent&)
{
    dtx.Frais = ControlMontant(textCtrlFrais);
    CheckOk();
}

void MouvementCT::OnRADIOBUTTONMTBankStatementSelected(wxCommandEvent&)
{
}

// ---- Move of shares, OK and Cancel

void MouvementCT::OnBUTTONCTAccountToAccountClick(wxCommandEvent&)
{
    ChoixCompteDTX chooserData;
    chooserData.Database = dtx.Database;
    chooserData.AccountList = dtx.StockAccountList;
    // The account being edited is handed over as the one to leave out, as shares move to another
    // account.
    chooserData.ExcludedAccount = dtx.Compte;
    chooserData.Title = _("Account to credit");
    chooserData.Font = dtx.Font;
    ChoixCompte chooser(this, ID_CHOIXCOMPTE, _("Select account"), wxDefaultPosition, wxSize(400, 300),
                        wxCAPTION | wxRESIZE_BORDER | wxSYSTEM_MENU | wxCLOSE_BOX | wxTAB_TRAVERSAL);
    chooser.dtx = chooserData;
    // Both a cancelled dialog and an empty choice leave the current operation untouched.
    if (chooser.ShowModal() != wxID_OK || chooser.dtx.SelectedAccount.empty())
        return;
    const wxString previous = dtx.Operation;
    dtx.Operation = kOperationTransferSent;
    // With no term selected, a later click on any operation in the list is a new selection and
    // ends the transfer.
    listBoxMTInstrument->SetSelection(wxNOT_FOUND);
    textCtrlMTInstrument->ChangeValue(wxGetTranslation(kOperationTransferSent));
    // Comes before the account and category are written, because changing to a transfer empties
    // the cost field and may empty the category.
    ShowFieldsOf(kOperationTransferSent, previous);
    receivingAccount = chooser.dtx.SelectedAccount;
    textCtrlMTCategorie->ChangeValue(_("Account to account transfer"));
    dtx.Categorie = textCtrlMTCategorie->GetValue();
    // ChangeValue keeps the account name away from the cost handler.
    textCtrlMTSharesCost->ChangeValue(receivingAccount);
    dtx.CoutTitres.clear();
    Refit(this);
    CheckOk();
}

void MouvementCT::OnOkClick(wxCommandEvent&)
{
    // Gathered afresh, because the note has no text handler and may have changed since the last
    // check.
    const SecuritiesEntry entry = GatherEntry();
    const wxString refusal = RefusalOf(entry);
    if (!refusal.empty())
    {
        wxMessageBox(refusal, _("Message"), wxOK, this);
        return;
    }
    if (!dtx.NewTransaction)
    {
        // A change goes straight to recording: the listing and duplicate tests below apply to new
        // transactions only.
        EndModal(RecordModifiedTransaction());
        return;
    }
    bool duplicate = false;
    bool listed = true;
    // Both questions are asked under one guard, and the second only if the share is listed. If the
    // guard reports a failure, the form stays open with nothing recorded.
    if (!GuardDatabase(this, {}, [&] {
            listed = IsListedShare(globalDatabase, entry.share);
            duplicate = listed && IsDuplicateEntry(yearDatabase, entry);
        }))
        return;
    if (!listed)
    {
        // Deleted from the shares list since this form was filled.
        wxString text = _("The share '*' is no longer in the shares list: nothing was recorded.");
        // The translated sentence keeps the * where the name goes, so a translation can place it
        // freely.
        text.Replace("*", entry.share);
        wxMessageBox(text, _("Message"), wxOK, this);
        return;
    }
    if (duplicate)
    {
        wxMessageBox(_("There is already an identical transaction in this account.\n\nIf this is a new transation, "
                       "include a distinctive note."),
                     _("Message"), wxOK, this);
        // The form closes as cancelled, so the caller sees that nothing was recorded.
        EndModal(wxID_CANCEL);
        return;
    }
    EndModal(RecordNewTransaction());
}

namespace
{

void CopyBack(MouvementCTDTX& dtx, const SecuritiesEntry& entry, const StoredSecuritiesRow& row)
{
    // What the user chose comes from the entry; the ordinal, amounts, category and note come from
    // the stored row, so the caller gets them as recorded.
    dtx.Ordinal = row.ordinal;
    dtx.Titre = entry.share;
    dtx.DateOperation = entry.date;
    dtx.Operation = entry.operation;
    dtx.Nombre = row.nombre;
    dtx.Cours = row.cours;
    dtx.CoutTitres = row.coutTitres;
    dtx.Frais = row.frais;
    dtx.DividendAmount = row.dividends;
    dtx.Categorie = row.category;
    dtx.Note = row.note;
}

} // namespace

int MouvementCT::RecordNewTransaction()
{
    const SecuritiesEntry entry = GatherEntry();
    StoredSecuritiesRow row;
    // If the recording throws, dtx is not yet touched, since CopyBack comes last, and the result
    // returned differs from wxID_OK.
    try
    {
        row = RecordSecuritiesEntry(yearDatabase, globalDatabase, entry);
    }
    catch (const wxSQLite3Exception&)
    {
        wxMessageBox(_("Transaction not recorded. No changes made."), _("Message"), wxOK, this);
        return 5117;
    }
    // The user is told only when the recording also produced a cash row. The placeholders are
    // replaced after translation, so the translated text must keep them exactly.
    if (row.cashRow)
    {
        messageText = _("A cash transaction with amount of A*mount and note 'N*ote' was recorded in account 'A*ccount'");
        messageText.Replace("A*mount", MontantToEurosToString(row.cashAmount, true));
        messageText.Replace("N*ote", row.cashNote);
        messageText.Replace("A*ccount", entry.linkedAccount);
        wxMessageBox(messageText, _("Message"), wxOK, this);
    }
    CopyBack(dtx, entry, row);
    return wxID_OK;
}

int MouvementCT::RecordModifiedTransaction()
{
    const SecuritiesEntry entry = GatherEntry();
    StoredSecuritiesRow row;
    try
    {
        // dtx.Ordinal names the row to change, so it must still be the one the form was opened
        // with.
        row = RecordSecuritiesChange(yearDatabase, globalDatabase, dtx.Ordinal, entry);
    }
    catch (const wxSQLite3Exception&)
    {
        wxMessageBox(_("Update of shares and cash transactions failed.\nNothing was changed"), _("Message"), wxOK,
                     this);
        return wxID_CANCEL;
    }
    // The old operation counts too: one that moved cash may have been changed into one that does
    // not, leaving no cash row in the result.
    if (MovesCash(oldOperation) || row.cashRow)
        wxMessageBox(_("The cash transaction was also modified"), _("Message"), wxOK, this);
    // CopyBack overwrites the ordinal with the row's; the original is put back so that the caller
    // still refers to the operation it opened.
    const wxString ordinal = dtx.Ordinal;
    CopyBack(dtx, entry, row);
    // The share list is disabled for a recorded operation, so chosenShare is still the name that
    // was loaded.
    dtx.Titre = chosenShare;
    dtx.Ordinal = ordinal;
    return wxID_OK;
}
