/*
 * Maintains the list of shares in the global database: add, modify and delete, each written at
 * once. The grid and the shares vector hold the same rows in the same order, and a click on a row
 * copies it into the form and sets modifyMode, which decides whether CheckOk enables Add or
 * Modify. Adding is asynchronous: the request is kept in members, a GetShareQuote looks for a
 * quote, a timer polls for its answer, and the share is recorded only when the quote is found.
 * Modify and Delete go straight to the database after their checks.
 */
#include "securities/gestiontitres.h"

#include "database/transaction.h"
#include "foundation/dberror.h"
#include "foundation/keyboard.h"
#include "foundation/uihelpers.h"
#include "securities/getsharequote.h"
#include "securities/quote_pages.h"

#include <wx/button.h>
#include <wx/combobox.h>
#include <wx/filename.h>
#include <wx/gauge.h>
#include <wx/grid.h>
#include <wx/intl.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

wxIMPLEMENT_DYNAMIC_CLASS(GestionTitres, wxDialog);

// The exchange box is bound to both typing and picking, so either one switches the code fields.
wxBEGIN_EVENT_TABLE(GestionTitres, wxDialog)
    EVT_GRID_CELL_LEFT_CLICK(GestionTitres::OnCellLeftClick)
    EVT_TEXT(ID_TEXTCTRL_GT_TITRE, GestionTitres::OnTEXTCTRLGTTitreTextUpdated)
    EVT_TEXT(ID_COMBOBOX_GT_EXCHANGE, GestionTitres::OnTEXTCTRLGTExchangeUpdated)
    EVT_COMBOBOX(ID_COMBOBOX_GT_EXCHANGE, GestionTitres::OnTEXTCTRLGTExchangeUpdated)
    EVT_TEXT(ID_TEXTCTRL_GT_ISIN, GestionTitres::OnTEXTCTRLGTIsinTextUpdated)
    EVT_TEXT(ID_TEXTCTRL_GT_CODE_EXCH, GestionTitres::OnTEXTCTRLGTCodeExchTextUpdated)
    EVT_TEXT(ID_COMBOBOX_CURRENCY, GestionTitres::OnCOMBOBOXCurrencyTextUpdated)
    EVT_BUTTON(ID_BUTTON_GT_ADD, GestionTitres::OnBUTTONGTAddClick)
    EVT_BUTTON(ID_BUTTON_GT_MODIFY, GestionTitres::OnBUTTONGTModifyClick)
    EVT_BUTTON(ID_BUTTON_GT_DELETE, GestionTitres::OnBUTTONGTDeleteClick)
    EVT_BUTTON(ID_BUTTON_GT_TERMINE, GestionTitres::OnBUTTONGTTermineClick)
    EVT_TIMER(ID_TIMER_GT_SHARE_QUOTES, GestionTitres::OnTimerShareQuotes)
wxEND_EVENT_TABLE()

void GestionTitres::CreateControls()
{
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    SetSizer(sizer);

    grid = new wxGrid(this, ID_GRID_GT, wxDefaultPosition, wxDefaultSize, wxHSCROLL | wxVSCROLL);
    grid->SetDefaultColSize(50);
    grid->SetDefaultRowSize(25);
    grid->SetColLabelSize(25);
    // CreateGrid is called once per grid; the five columns stay, and FillGrid replaces the single
    // starting row.
    grid->CreateGrid(1, 5, wxGrid::wxGridSelectRows);
    grid->EnableEditing(false);
    sizer->Add(grid, 1, wxGROW | wxALL, 5);
    sizer->Add(5, 5);

    staticTextHint = new wxStaticText(this, wxID_STATIC,
                                      wxString(_("Euronext: use Isin")) + "\n" +
                                          _("Other exchanges: find the code by searching the share's name on the quotes site"),
                                      wxDefaultPosition, wxDefaultSize, wxALIGN_CENTRE_HORIZONTAL);
    staticTextHint->SetForegroundColour(*wxBLACK);
    sizer->Add(staticTextHint, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);

    auto* addBox = new wxStaticBoxSizer(wxHORIZONTAL, this, _("Add"));
    sizer->Add(addBox, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    wxWindow* box = addBox->GetStaticBox();
    auto* form = new wxFlexGridSizer(2, 5, 5);
    addBox->Add(form, 0, wxALL, 10);
    const int caption = wxALIGN_RIGHT | wxALIGN_CENTER_VERTICAL;

    form->Add(new wxStaticText(box, wxID_STATIC, _("Share name")), 0, caption);
    textCtrlGTTitre = new wxTextCtrl(box, ID_TEXTCTRL_GT_TITRE, wxEmptyString, wxDefaultPosition, wxSize(200, -1),
                                     wxTE_CENTRE);
    form->Add(textCtrlGTTitre, 0, wxGROW);
    form->Add(new wxStaticText(box, wxID_STATIC, _("Exchange")), 0, caption);
    comboBoxGTExchange = new wxComboBox(box, ID_COMBOBOX_GT_EXCHANGE, wxEmptyString, wxDefaultPosition,
                                        wxDefaultSize, 0, nullptr, wxCB_DROPDOWN);
    form->Add(comboBoxGTExchange, 0, wxGROW);
    staticTextIsin = new wxStaticText(box, wxID_STATIC, _("ISIN code"));
    form->Add(staticTextIsin, 0, caption);
    textCtrlGTIsin = new wxTextCtrl(box, ID_TEXTCTRL_GT_ISIN, wxEmptyString, wxDefaultPosition, wxSize(200, -1),
                                    wxTE_CENTRE);
    form->Add(textCtrlGTIsin, 0, wxGROW);
    // The ISIN and exchange code fields both start hidden; the choice of exchange decides which
    // pair appears.
    staticTextIsin->Show(false);
    textCtrlGTIsin->Show(false);
    staticTextCodeExch = new wxStaticText(box, wxID_STATIC, _("Code on exchange (BA:US for Boeing)"));
    form->Add(staticTextCodeExch, 0, caption);
    textCtrlGTCodeExch = new wxTextCtrl(box, ID_TEXTCTRL_GT_CODE_EXCH, wxEmptyString);
    form->Add(textCtrlGTCodeExch, 0, wxGROW);
    staticTextCodeExch->Show(false);
    textCtrlGTCodeExch->Show(false);
    form->Add(new wxStaticText(box, wxID_STATIC, _("Currency")), 0, caption);
    comboBoxCurrency = new wxComboBox(box, ID_COMBOBOX_CURRENCY, wxEmptyString, wxDefaultPosition, wxDefaultSize,
                                      0, nullptr, wxCB_DROPDOWN | wxCB_SORT);
    form->Add(comboBoxCurrency, 0, wxGROW);

    auto* validationBox = new wxStaticBoxSizer(wxHORIZONTAL, this, _("Validation"));
    sizer->Add(validationBox, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    // The range of 200 is provisional: TransferDataToWindow sets it to the number of timer ticks
    // allowed.
    gauge = new wxGauge(validationBox->GetStaticBox(), ID_GAUGE_GT, 200, wxDefaultPosition, wxSize(300, 10),
                        wxGA_HORIZONTAL);
    validationBox->Add(gauge, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);

    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    sizer->Add(buttons, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    buttonGTAdd = new wxButton(this, ID_BUTTON_GT_ADD, _("Add"));
    buttonGTModify = new wxButton(this, ID_BUTTON_GT_MODIFY, _("Modify"));
    buttonGTDelete = new wxButton(this, ID_BUTTON_GT_DELETE, _("Delete"));
    buttonGTTermine = new wxButton(this, ID_BUTTON_GT_TERMINE, _("Finished"));
    for (wxButton* button : {buttonGTAdd, buttonGTModify, buttonGTDelete, buttonGTTermine})
        buttons->Add(button, 0, wxALL, 5);
    // Add and Modify are enabled by CheckOk, Delete by a click on a row.
    buttonGTAdd->Enable(false);
    buttonGTModify->Enable(false);
    buttonGTDelete->Enable(false);
}

// Nothing is collected on closing, because each change has already been written by its own button.
bool GestionTitres::TransferDataFromWindow()
{
    return true;
}

// The database's file name without folder or extension, as handed to the checks that search the
// year files for a share.
wxString GestionTitres::GlobalName() const
{
    return wxFileName(globalDatabase->GetDatabaseFilename("main")).GetName();
}

// Prepares the dialog from dtx, which must be filled before it is shown. globalDatabase is set
// before the first query, since FillGrid and the button handlers use it too.
bool GestionTitres::TransferDataToWindow()
{
    SetFontAll(this, dtx.Font, true, nullptr, nullptr);
    globalDatabase = dtx.GlobalDatabase;
    if (dtx.CurrencyList != nullptr && !dtx.CurrencyList->empty())
        comboBoxCurrency->Append(*dtx.CurrencyList);
    GuardDatabase(this, {}, [&] {
        wxSQLite3ResultSet rows = globalDatabase->ExecuteQuery("SELECT ShortName FROM Exchanges ORDER BY ShortName");
        while (rows.NextRow())
            comboBoxGTExchange->Append(rows.GetAsString(0));
    });
    grid->HideRowLabels();
    grid->SetCellHighlightPenWidth(0);
    const wxString captions[] = {_("Name"), _("Exchange"), _("ISIN code"), _("Exchange code"), _("Currency")};
    for (int column = 0; column < 5; ++column)
        grid->SetColLabelValue(column, captions[column]);
    grid->SetDefaultCellAlignment(wxALIGN_CENTRE, wxALIGN_CENTRE);
    grid->SetDefaultCellFont(dtx.Font);
    grid->SetLabelFont(dtx.Font);
    FillGrid();
    // A little past the fetcher's own limit, so that its verdict comes first.
    timeoutTicks = static_cast<int>(CurrentQuoteSites().stallTimeoutMs / 300) + 3;
    // The gauge counts ticks of 300 ms. A limit of 15000 ms would give 15000 / 300 + 3 = 53 ticks,
    // about 15.9 seconds.
    gauge->SetRange(timeoutTicks);
    gauge->SetValue(0);
    Refit(this);
    Centre();
    // The grid is read; a share is typed in.
    TypeFirstIn(textCtrlGTTitre);
    return true;
}

// Rereads the shares and rebuilds the grid so that row i shows shares[i]. The click, modify and
// delete handlers rely on this match to find the row's rowid and fields.
void GestionTitres::FillGrid()
{
    if (grid->GetNumberRows() > 0)
        grid->DeleteRows(0, grid->GetNumberRows());
    // If the read fails, the vector is emptied too, so the grid and the vector still agree, with
    // no rows.
    if (!GuardDatabase(this, {}, [&] { shares = ListShares(globalDatabase); }))
        shares.clear();
    grid->AppendRows(static_cast<int>(shares.size()));
    for (size_t i = 0; i < shares.size(); ++i)
    {
        const int row = static_cast<int>(i);
        const ShareFields& share = shares[i].fields;
        grid->SetCellValue(row, 0, share.name);
        grid->SetCellValue(row, 1, share.exchange);
        grid->SetCellValue(row, 2, share.isin);
        grid->SetCellValue(row, 3, share.exchCode);
        grid->SetCellValue(row, 4, share.currency);
        SetRowBackgroundColour(grid, row, row % 2 == 0 ? dtx.EvenRowColour : dtx.OddRowColour);
    }
    grid->AutoSizeColumns(false);
    // Adds 16 pixels to the fitted width, with a minimum of 90: a width of 60 becomes 90, and 100
    // becomes 116.
    for (int column = 0; column < grid->GetNumberCols(); ++column)
        grid->SetColSize(column, std::max(grid->GetColSize(column) + 16, 90));
}

// Enables Add or Modify once the form is complete, never both, since modifyMode allows just one of
// them. Name, currency and exchange are required; Euronext also needs a visible, filled ISIN
// field, while for other exchanges the code may be left empty.
void GestionTitres::CheckOk()
{
    // Covers a text event handled before CreateControls has made the buttons.
    if (buttonGTAdd == nullptr)
        return;
    const wxString exchange = comboBoxGTExchange->GetValue();
    bool complete = !textCtrlGTTitre->IsEmpty() && !comboBoxCurrency->GetValue().empty();
    if (exchange == "Euronext")
        complete = complete && textCtrlGTIsin->IsShown() && !textCtrlGTIsin->IsEmpty();
    else
        complete = complete && !exchange.empty();
    buttonGTAdd->Enable(!modifyMode && complete);
    buttonGTModify->Enable(modifyMode && complete);
}

void GestionTitres::OnTEXTCTRLGTTitreTextUpdated(wxCommandEvent&)
{
    CheckOk();
}

void GestionTitres::OnTEXTCTRLGTIsinTextUpdated(wxCommandEvent&)
{
    CheckOk();
}

void GestionTitres::OnTEXTCTRLGTCodeExchTextUpdated(wxCommandEvent&)
{
    CheckOk();
}

void GestionTitres::OnTEXTCTRLGTExchangeUpdated(wxCommandEvent&)
{
    // Euronext quotes are found by ISIN code, the others by their code on the exchange.
    const bool euronext = comboBoxGTExchange->GetValue() == "Euronext";
    staticTextIsin->Show(euronext);
    textCtrlGTIsin->Show(euronext);
    staticTextCodeExch->Show(!euronext);
    textCtrlGTCodeExch->Show(!euronext);
    // Showing and hiding fields changes the space the form needs, so the dialog is fitted again.
    Refit(this);
    CheckOk();
}

// Accepts a currency from the list, or a new one typed in. Typed text is looked at once it has
// three characters: it is offered to the database and then selected in the list. Shorter or longer
// text just goes through CheckOk.
void GestionTitres::OnCOMBOBOXCurrencyTextUpdated(wxCommandEvent&)
{
    if (comboBoxCurrency->GetSelection() != wxNOT_FOUND)
    {
        CheckOk();
        return;
    }
    // Copied before the list is refilled, because clearing a combo box empties its text field too.
    const wxString typed = comboBoxCurrency->GetValue();
    if (typed.length() == 3)
    {
        bool added = false;
        if (!GuardDatabase(this, {}, [&] { added = AddCurrency(globalDatabase, typed); }))
            return;
        // When nothing was added, the code is taken as already stored: it is selected if the list
        // has it, and otherwise the user is told.
        if (added)
        {
            comboBoxCurrency->Clear();
            GuardDatabase(this, {}, [&] { comboBoxCurrency->Append(ListCurrencies(globalDatabase)); });
            comboBoxCurrency->SetSelection(comboBoxCurrency->FindString(typed.Upper()));
        }
        else if (comboBoxCurrency->FindString(typed) == wxNOT_FOUND)
            wxMessageBox(_("Currency already in base"), _("Message"), wxOK | wxCENTRE, this);
        else
            comboBoxCurrency->SetSelection(comboBoxCurrency->FindString(typed));
    }
    CheckOk();
}

// Loads the clicked share into the form and switches to modify mode. A click outside the loaded
// rows changes nothing.
void GestionTitres::OnCellLeftClick(wxGridEvent& event)
{
    const int row = event.GetRow();
    if (row < 0 || row >= static_cast<int>(shares.size()))
        return;
    selectedRow = row;
    textCtrlGTTitre->SetValue(grid->GetCellValue(row, 0));
    textCtrlGTIsin->SetValue(grid->GetCellValue(row, 2));
    textCtrlGTCodeExch->SetValue(grid->GetCellValue(row, 3));
    // ChangeValue, unlike SetValue, sends no text event, so filling these two boxes does not run
    // their handlers. For the currency this avoids a try at adding it to the database.
    comboBoxCurrency->ChangeValue(grid->GetCellValue(row, 4));
    comboBoxGTExchange->ChangeValue(grid->GetCellValue(row, 1));
    // The rowid identifies the share to ModifyShare even when its name is being changed.
    selectedRowid = shares[static_cast<size_t>(row)].rowid;
    modifyMode = true;
    buttonGTDelete->Enable(true);
    // Set after the fields are filled, since the SetValue calls above run CheckOk with the
    // previous mode. Modify stays off until the user edits a field, which runs CheckOk again.
    buttonGTAdd->Enable(false);
    buttonGTModify->Enable(false);
}

// Clears the form with ChangeValue, which sends no event. The exchange comes last and uses
// SetValue, so its handler runs on a form that is already empty and resets the code fields and
// buttons in one go.
void GestionTitres::EmptyForm()
{
    textCtrlGTTitre->ChangeValue(wxString());
    textCtrlGTIsin->ChangeValue(wxString());
    textCtrlGTCodeExch->ChangeValue(wxString());
    comboBoxCurrency->SetSelection(wxNOT_FOUND);
    comboBoxCurrency->ChangeValue(wxString());
    comboBoxGTExchange->SetSelection(wxNOT_FOUND);
    comboBoxGTExchange->SetValue(wxString());
}

// Starts adding a share: refuses a name already in the grid, then stores the request and launches
// the quote check. Nothing is written to the database here; that waits for OnTimerShareQuotes.
void GestionTitres::OnBUTTONGTAddClick(wxCommandEvent&)
{
    // The name is put in upper case before the comparison, as the grid's names are compared
    // exactly.
    const wxString name = textCtrlGTTitre->GetValue().Upper();
    for (int row = 0; row < grid->GetNumberRows(); ++row)
    {
        if (grid->GetCellValue(row, 0) == name)
        {
            wxMessageBox(_("Share already in base"), _("Message"), wxOK | wxCENTRE, this);
            return;
        }
    }
    // The request lists have one entry each and are members, not locals, because the fetcher holds
    // pointers to them after this method has returned.
    requestNames = wxArrayString(1, &name);
    requestIsins.Clear();
    requestIsins.Add(textCtrlGTIsin->GetValue().Upper());
    requestExchCodes.Clear();
    requestExchCodes.Add(textCtrlGTCodeExch->GetValue());
    requestExchanges.Clear();
    requestExchanges.Add(comboBoxGTExchange->GetValue());
    requestQuotes.Clear();
    requestQuotes.Add(wxString());
    // The answer, the done flag and the tick count are reset before the check starts; values left
    // from an earlier one would end the new wait at the first tick.
    messageText.clear();
    quotesDone = false;
    tickCount = 0;
    gauge->SetValue(0);
    StartQuoteCheck();
}

void GestionTitres::StartQuoteCheck()
{
    // A check still running writes nothing more: the new one alone counts.
    if (quoteFetcher)
        quoteFetcher->Abandon();
    quoteFetcher = new GetShareQuote(this, ID_GETSHAREQUOTE, _("GetShareQuote"));
    quoteFetcher->CheckShareQuote(&requestNames, &requestExchanges, &requestIsins, &requestExchCodes, &quotesDone,
                                  &messageText, &requestQuotes, nullptr);
    timerShareQuotes.SetOwner(this, ID_TIMER_GT_SHARE_QUOTES);
    // A one-shot timer, started again by its handler while the answer is awaited, so no ticks come
    // in while a message box is open.
    timerShareQuotes.StartOnce(300);
}

// The fetcher has pointers to members of this dialog, so it is told to abandon its work before
// they are destroyed. The timer is stopped first so that no further tick is sent here.
GestionTitres::~GestionTitres()
{
    timerShareQuotes.Stop();
    if (quoteFetcher)
        quoteFetcher->Abandon();
}

// Polls the quote check. While it is unfinished, the handler either gives up, on a message from
// the fetcher or too many ticks, or moves the gauge and waits another 300 ms. Once it is finished,
// the share is recorded only if the answer is "FOUND".
void GestionTitres::OnTimerShareQuotes(wxTimerEvent&)
{
    if (!quotesDone)
    {
        // The fetcher says at once when it gives up; the ticks bound the wait.
        if (!messageText.empty() || ++tickCount >= timeoutTicks)
        {
            // Returning without starting the timer again is what ends the wait.
            gauge->SetValue(0);
            wxMessageBox(_("No response from share quotes website.\nPlease try again later."), _("Message"),
                         wxOK | wxCENTRE, this);
            return;
        }
        gauge->SetValue(tickCount);
        timerShareQuotes.StartOnce(300);
        return;
    }
    gauge->SetValue(0);
    if (requestQuotes.empty() || requestQuotes[0] != "FOUND")
    {
        wxMessageBox(_("No quote found for this share: it was not added"), _("Message"), wxOK | wxCENTRE, this);
        return;
    }
    RecordCheckedShare();
}

// Inserts the share after its quote was found, then rebuilds the grid from the database, which
// gives the new row its place and its rowid.
void GestionTitres::RecordCheckedShare()
{
    // The order is name, ISIN, exchange code, currency, exchange, unlike the grid, where the
    // exchange is column 1. These are all texts, so the compiler would not notice two of them
    // swapped.
    const ShareFields share{requestNames[0], requestIsins[0], requestExchCodes[0], comboBoxCurrency->GetValue(),
                            comboBoxGTExchange->GetValue()};
    try
    {
        DbTransaction transaction(globalDatabase);
        InsertShare(globalDatabase, share);
        transaction.Commit();
    }
    catch (const wxSQLite3Exception&)
    {
        // On an error Commit is not reached; the form keeps its text and the grid is left as it
        // was.
        wxMessageBox(_("Securities database error"), _("Message"), wxOK | wxCENTRE, this);
        buttonGTAdd->Enable(false);
        return;
    }
    FillGrid();
    EmptyForm();
    Refit(this);
    gauge->SetValue(0);
    wxMessageBox(_("Added"), _("Message"), wxOK | wxCENTRE, this);
    buttonGTAdd->Enable(false);
}

// Writes the edited fields to the share chosen by the last click. ModifyShare reports a refused
// name through its result, and in that case the form and modifyMode are kept so that the user can
// correct it.
void GestionTitres::OnBUTTONGTModifyClick(wxCommandEvent&)
{
    if (selectedRow < 0)
        return;
    const ShareFields share{textCtrlGTTitre->GetValue(), textCtrlGTIsin->GetValue(), textCtrlGTCodeExch->GetValue(),
                            comboBoxCurrency->GetValue(), comboBoxGTExchange->GetValue()};
    ShareChange result = ShareChange::changed;
    if (!GuardDatabase(this, {globalDatabase}, [&] {
            result = ModifyShare(globalDatabase, selectedRowid, share,
                                 dtx.BaseFileList != nullptr ? *dtx.BaseFileList : wxArrayString(), GlobalName());
        }))
        return;
    // Transactions refer to a share by its name, so a share they use cannot be renamed.
    if (result == ShareChange::nameInUse)
    {
        wxString text = _("Share '*' keeps its name since the base contains transactions for it");
        text.Replace("*", grid->GetCellValue(selectedRow, 0));
        wxMessageBox(text, _("Message"), wxOK | wxCENTRE, this);
        return;
    }
    if (result == ShareChange::nameTaken)
    {
        wxMessageBox(_("Share already in base"), _("Message"), wxOK | wxCENTRE, this);
        return;
    }
    // The row is updated in place rather than reread, with the name and ISIN in upper case. It
    // keeps its position even if the new name would sort elsewhere.
    grid->SetCellValue(selectedRow, 0, share.name.Upper());
    grid->SetCellValue(selectedRow, 2, share.isin.Upper());
    grid->SetCellValue(selectedRow, 3, share.exchCode);
    grid->SetCellValue(selectedRow, 4, share.currency);
    grid->SetCellValue(selectedRow, 1, share.exchange);
    // Only the fields are replaced; the rowid of the entry stays.
    shares[static_cast<size_t>(selectedRow)].fields = share;
    shares[static_cast<size_t>(selectedRow)].fields.name = share.name.Upper();
    EmptyForm();
    modifyMode = false;
    buttonGTModify->Enable(false);
    buttonGTDelete->Enable(false);
}

// Deletes the selected share after two conditions: no transaction in the year files uses it, and
// the user confirms. The row leaves the grid and the vector only once the database deletion has
// succeeded.
void GestionTitres::OnBUTTONGTDeleteClick(wxCommandEvent&)
{
    if (selectedRow < 0 || selectedRow >= grid->GetNumberRows())
        return;
    const wxString shareToDelete = grid->GetCellValue(selectedRow, 0);
    bool used = false;
    if (!GuardDatabase(this, {}, [&] {
            used = ShareHasTransactions(dtx.BaseFileList != nullptr ? *dtx.BaseFileList : wxArrayString(),
                                        GlobalName(), shareToDelete);
        }))
        return;
    if (used)
    {
        wxString text = _("Share '*' cannot be deleted since the base contains transactions for it");
        text.Replace("*", shareToDelete);
        wxMessageBox(text, _("Message"), wxOK | wxCENTRE, this);
        return;
    }
    wxString question = _("Please confirm the suppression of share '*'");
    question.Replace("*", shareToDelete);
    if (wxMessageBox(question, _("Message"), wxYES_NO | wxCENTRE, this) == wxYES)
    {
        if (!GuardDatabase(this, {}, [&] { DeleteShare(globalDatabase, shareToDelete); }))
            return;
        // The same index is removed from both, so the rows below still match their entries.
        grid->DeleteRows(selectedRow, 1);
        shares.erase(shares.begin() + selectedRow);
        // The rows below move up by one and change parity: after row 2 is deleted, the former row
        // 3 becomes row 2 and takes the even colour.
        for (int row = selectedRow; row < grid->GetNumberRows(); ++row)
            SetRowBackgroundColour(grid, row, row % 2 == 0 ? dtx.EvenRowColour : dtx.OddRowColour);
        EmptyForm();
        modifyMode = false;
        // No row is selected any more, so Modify and Delete return at once until another click.
        selectedRow = -1;
        Refit(this);
    }
    // Also reached when the user answers No: Delete then stays off until a row is clicked again,
    // while the form keeps its content.
    buttonGTDelete->Enable(false);
    CheckOk();
}

void GestionTitres::OnBUTTONGTTermineClick(wxCommandEvent&)
{
    EndModal(wxID_OK);
}
