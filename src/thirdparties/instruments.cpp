/*
 * Runs the dialog that edits payment instruments in the database handed over in dtx.
 * TransferDataToWindow fills the list and makes one check box per account type. Choosing a row
 * loads its flags into the controls, and an edit there enables Modify, which saves the flags alone
 * or renames the instrument as well. The list box, instrumentNames and instrumentSenses share one
 * index, so a change of rows must touch all three. Modify and Delete write when they are clicked,
 * and OK only closes the dialog.
 */
#include "thirdparties/instruments.h"

#include "app/apropos.h"
#include "foundation/dberror.h"
#include "foundation/uihelpers.h"
#include "foundation/keyboard.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/listbox.h>
#include <wx/msgdlg.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <algorithm>
#include <functional>
#include <vector>

wxIMPLEMENT_DYNAMIC_CLASS(Instruments, wxDialog);

wxBEGIN_EVENT_TABLE(Instruments, wxDialog)
    EVT_LISTBOX(ID_LISTBOX_INSTRUMENTS, Instruments::OnLISTBOXInstrumentsSelected)
    EVT_LISTBOX_DCLICK(ID_LISTBOX_INSTRUMENTS, Instruments::OnLISTBOXInstrumentsDoubleClicked)
    EVT_TEXT(ID_TEXTCTRL_INSTRUMENT, Instruments::OnTEXTCTRLInstrumentTextUpdated)
    EVT_BUTTON(ID_BUTTON_ADD_INSTRUMENT, Instruments::OnBUTTONAddInstrumentClick)
    EVT_BUTTON(ID_BUTTON_MODIFY_INSTRUMENT, Instruments::OnBUTTONModifyInstrumentClick)
    EVT_BUTTON(ID_BUTTON_DELETE_INSTRUMENTS, Instruments::OnBUTTONDeleteInstrumentsClick)
    EVT_BUTTON(wxID_OK, Instruments::OnOkClick)
    EVT_BUTTON(wxID_CANCEL, Instruments::OnCancelClick)
wxEND_EVENT_TABLE()

void Instruments::CreateControls()
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    SetSizer(top);
    listInstruments = new wxListBox(this, ID_LISTBOX_INSTRUMENTS, wxDefaultPosition, wxSize(250, 200),
                                    wxArrayString(), wxLB_SINGLE);
    top->Add(listInstruments, 1, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    // Bound on the list itself: mouse events do not travel up to the parent window, so an entry in
    // the dialog's event table would not receive them.
    listInstruments->Bind(wxEVT_RIGHT_UP, &Instruments::OnRightUp, this);

    dataBox = new wxStaticBoxSizer(wxVERTICAL, this, _("Data elements"));
    wxWindow* data = dataBox->GetStaticBox();
    auto* nameBox = new wxStaticBoxSizer(wxVERTICAL, data, _("Name"));
    nameBox->Add(new wxStaticText(nameBox->GetStaticBox(), wxID_STATIC, _("(The arrows or a double click in the list copy its name here)")),
                 0, wxALL, 5);
    textName = new wxTextCtrl(nameBox->GetStaticBox(), ID_TEXTCTRL_INSTRUMENT, wxEmptyString, wxDefaultPosition,
                              wxSize(250, -1));
    nameBox->Add(textName, 0, wxALL, 5);
    dataBox->Add(nameBox, 0, wxEXPAND | wxALL, 5);

    auto* flagsRow = new wxBoxSizer(wxHORIZONTAL);
    auto* effect = new wxStaticBoxSizer(wxVERTICAL, data, _("Effect"));
    // wxRB_GROUP opens a group, so Debit and Credit exclude each other without touching Yes and
    // No, which open their own below.
    radioDebit = new wxRadioButton(effect->GetStaticBox(), ID_RADIOBUTTON_DEBIT, _("Debit"), wxDefaultPosition,
                                   wxDefaultSize, wxRB_GROUP);
    radioCredit = new wxRadioButton(effect->GetStaticBox(), ID_RADIOBUTTON_CREDIT, _("Credit"));
    effect->Add(radioDebit, 0, wxALL, 5);
    effect->Add(radioCredit, 0, wxALL, 5);
    flagsRow->Add(effect, 0, wxALIGN_TOP | wxALL, 5);
    auto* display = new wxStaticBoxSizer(wxVERTICAL, data, _("Display"));
    radioYes = new wxRadioButton(display->GetStaticBox(), ID_RADIOBUTTON_YES, _("Yes"), wxDefaultPosition,
                                 wxDefaultSize, wxRB_GROUP);
    radioNo = new wxRadioButton(display->GetStaticBox(), ID_RADIOBUTTON_NO, _("No"));
    display->Add(radioYes, 0, wxALL, 5);
    display->Add(radioNo, 0, wxALL, 5);
    flagsRow->Add(display, 0, wxALIGN_TOP | wxALL, 5);
    // Setting a radio button from code sends no event, so OnRadio runs for the user's clicks only
    // and loading a row does not enable Modify.
    for (wxRadioButton* radio : {radioDebit, radioCredit, radioYes, radioNo})
        radio->Bind(wxEVT_RADIOBUTTON, &Instruments::OnRadio, this);
    // Left empty here: its check boxes come from a table, and the database is taken from dtx only
    // in TransferDataToWindow.
    typesBox = new wxStaticBoxSizer(wxVERTICAL, data, _("Applies to accounts"));
    flagsRow->Add(typesBox, 0, wxALIGN_TOP | wxALL, 5);
    dataBox->Add(flagsRow, 0, wxALL, 5);
    top->Add(dataBox, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);

    auto* actions = new wxBoxSizer(wxHORIZONTAL);
    buttonAdd = new wxButton(this, ID_BUTTON_ADD_INSTRUMENT, _("Add"));
    buttonModify = new wxButton(this, ID_BUTTON_MODIFY_INSTRUMENT, _("Modify"));
    buttonDelete = new wxButton(this, ID_BUTTON_DELETE_INSTRUMENTS, _("Delete"));
    buttonModify->Enable(false);
    buttonDelete->Enable(false);
    for (wxButton* button : {buttonAdd, buttonModify, buttonDelete})
        actions->Add(button, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    top->Add(actions, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);

    // A chosen instrument is changed, else a new one added.
    EnterPresses(textName, {buttonModify, buttonAdd});

    AddOkCancel(this, top, _("&OK"), _("Cancel"));
}

bool Instruments::TransferDataToWindow()
{
    SetFontAll(this, dtx.Font, true, nullptr, nullptr);
    dataBox->GetStaticBox()->SetFont(dtx.Font.IsOk() ? dtx.Font.Scaled(1.2f) : GetFont().Scaled(1.2f));
    // Must be set before FillList, which reads through this pointer.
    database = dtx.Database;
    FillList();
    capitalizeNext = true;

    // Keeps a second call from doubling the boxes. Destroying a window also takes it out of its
    // sizer, and the pointers and words are cleared together because they share an index.
    for (wxCheckBox* box : accountTypeCheckBoxes)
        box->Destroy();
    accountTypeCheckBoxes.clear();
    accountTypeWords.Clear();
    GuardDatabase(this, {}, [&] {
        wxSQLite3ResultSet rows = database->ExecuteQuery("SELECT TypeDeCompte FROM TypesDeCompte");
        while (rows.NextRow())
        {
            const wxString word = rows.GetAsString(0);
            auto* box = new wxCheckBox(typesBox->GetStaticBox(), wxID_ANY, wxGetTranslation(word), wxDefaultPosition,
                                       wxDefaultSize, 0, wxDefaultValidator, "check");
            // SetFontAll has already run, so a box made after it needs its font set here.
            box->SetFont(dtx.Font.IsOk() ? dtx.Font : GetFont());
            typesBox->Add(box, 0, wxALL, 3);
            box->Bind(wxEVT_CHECKBOX, &Instruments::OnCheck, this);
            // Consolidation has no column: its box would change nothing.
            box->Enable(word != "Consolidation");
            accountTypeCheckBoxes.push_back(box);
            accountTypeWords.Add(word);
        }
        rows.Finalize();
    });
    // Each frame as wide as its label in the dialog's font: GTK measures a
    // label in the new font only once it is on screen, and centres it cut
    // on both sides in a frame as narrow as its check boxes.
    std::function<void(wxSizer*)> fitLabels = [&](wxSizer* sizer) {
        // Only framed sizers get a minimum width; the recursion passes through plain rows to reach
        // the frames nested in them.
        if (auto* boxed = dynamic_cast<wxStaticBoxSizer*>(sizer))
        {
            wxStaticBox* box = boxed->GetStaticBox();
            // A label 60 pixels wide with characters of 8 pixels gives 60 + 4 * 8 = 92; -1 leaves
            // the height free.
            boxed->SetMinSize(wxSize(box->GetTextExtent(box->GetLabelText()).x + 4 * box->GetCharWidth(), -1));
        }
        for (wxSizerItem* item : sizer->GetChildren())
            if (item->IsSizer())
                fitLabels(item->GetSizer());
    };
    // The fonts must be set by now, since each width is measured in its frame's own font.
    fitLabels(GetSizer());
    Refit(this);
    Centre(wxBOTH);
    return wxDialog::TransferDataToWindow();
}

// Gathers the rows first, sorts them, then writes the list box and both arrays in one order, which
// is what keeps their indexes in step. The old content is replaced even when the read failed, and
// the result tells the caller so.
bool Instruments::FillList()
{
    struct Item
    {
        wxString shown, stored, sense;
    };
    std::vector<Item> items;
    const bool read = GuardDatabase(this, {}, [&] {
        wxSQLite3ResultSet rows = database->ExecuteQuery("SELECT Instrument, Sens FROM Instruments");
        while (rows.NextRow())
            items.push_back({wxGetTranslation(rows.GetAsString(0)), rows.GetAsString(0), rows.GetAsString(1)});
        rows.Finalize();
    });
    // Ignores case, unlike the sort in ReadInstrumentLists; names that differ only in case stay in
    // table order.
    std::stable_sort(items.begin(), items.end(),
                     [](const Item& a, const Item& b) { return a.shown.CmpNoCase(b.shown) < 0; });
    listInstruments->Clear();
    instrumentNames.Clear();
    instrumentSenses.Clear();
    wxArrayString shown;
    for (const Item& item : items)
    {
        shown.Add(item.shown);
        instrumentNames.Add(item.stored);
        instrumentSenses.Add(item.sense);
    }
    if (!shown.empty())
        listInstruments->Append(shown);
    return read;
}

// Gives the chosen row as an index that fits instrumentNames and instrumentSenses, or wxNOT_FOUND;
// handlers test it before they index.
int Instruments::Selected() const
{
    const int at = listInstruments->GetSelection();
    return at >= 0 && at < static_cast<int>(instrumentNames.size()) ? at : wxNOT_FOUND;
}

// Collects the state of the controls for saving. The types are keyed by the TypesDeCompte word,
// not by the translated label, and Consolidation gets an entry too although its box is disabled.
InstrumentFlags Instruments::FlagsShown() const
{
    InstrumentFlags flags;
    flags.debit = radioDebit->GetValue();
    flags.display = radioYes->GetValue();
    for (size_t i = 0; i < accountTypeCheckBoxes.size(); ++i)
        flags.types[accountTypeWords[i]] = accountTypeCheckBoxes[i]->GetValue();
    return flags;
}

// Returns the dialog to having no row chosen. The check boxes stay disabled until a row is
// selected again; the radio buttons and the name field keep their content, so a caller that wants
// the name gone clears it itself.
void Instruments::ClearChoice()
{
    listInstruments->SetSelection(wxNOT_FOUND);
    for (wxCheckBox* box : accountTypeCheckBoxes)
    {
        box->SetValue(false);
        box->Enable(false);
    }
    buttonModify->Enable(false);
    buttonDelete->Enable(false);
}

void Instruments::OnLISTBOXInstrumentsSelected(wxCommandEvent&)
{
    const int at = Selected();
    if (at == wxNOT_FOUND)
        return;
    // The display flag and the types are read again from the base at each selection, but the sense
    // is taken from instrumentSenses, which is why Modify has to update that entry too.
    InstrumentFlags flags;
    if (!GuardDatabase(this, {}, [&] { flags = ReadInstrumentFlags(*database, instrumentNames[at]); }))
        return;
    (instrumentSenses[at] == "D" ? radioDebit : radioCredit)->SetValue(true);
    (flags.display ? radioYes : radioNo)->SetValue(true);
    for (size_t i = 0; i < accountTypeCheckBoxes.size(); ++i)
    {
        const auto type = flags.types.find(accountTypeWords[i]);
        // A type word that has no entry in the flags shows as unticked.
        accountTypeCheckBoxes[i]->SetValue(type != flags.types.end() && type->second);
        accountTypeCheckBoxes[i]->Enable(accountTypeWords[i] != "Consolidation");
    }
    // The arrows choose a name as a click does in the other managers: it
    // is there to be changed (no change yet, so neither Add nor Modify).
    textName->ChangeValue(listInstruments->GetString(static_cast<unsigned>(at)));
    // Delete needs only a chosen row, whereas Modify waits for an edit.
    buttonDelete->Enable(true);
    // ChangeValue sent no text event, so both buttons stay as set here until the user edits
    // something.
    buttonModify->Enable(false);
    buttonAdd->Enable(false);
}

// Enter in the list (as a double click) takes the chosen row to its name
// field, where it is changed; it never closes the window behind the user's
// back (OK is a Tab or its key away).
void Instruments::OnLISTBOXInstrumentsDoubleClicked(wxCommandEvent&)
{
    if (Selected() == wxNOT_FOUND)
        return;
    // As the arrows take it: unchanged yet, neither Add nor Modify.
    textName->ChangeValue(listInstruments->GetStringSelection());
    textName->SetFocus();
    textName->SelectAll();
    // The toolkit's list goes on to press the default button: unusable until
    // the key is handled.
    if (wxWindow* ok = FindWindow(wxID_OK); ok != nullptr && ok->IsEnabled())
    {
        ok->Enable(false);
        CallAfter([ok] { ok->Enable(true); });
    }
}

void Instruments::OnRightUp(wxMouseEvent& event)
{
    // SetValue sends a text event, unlike the ChangeValue of the selection handlers, so
    // OnTEXTCTRLInstrumentTextUpdated runs and enables Add. It does not enable Modify, as the text
    // equals the row's label.
    if (Selected() != wxNOT_FOUND)
        textName->SetValue(listInstruments->GetStringSelection());
    event.Skip();
}

void Instruments::OnTEXTCTRLInstrumentTextUpdated(wxCommandEvent&)
{
    const wxString text = textName->GetValue();
    if (text.empty())
        capitalizeNext = true;
    // Typing "c" into an empty field gives "C". The flag then stays off until the field is
    // emptied, so a small letter left alone after deleting the others is not raised.
    if (text.length() == 1 && capitalizeNext)
    {
        capitalizeNext = false;
        // ChangeValue sends no event, so this handler does not call itself; the caret is put back
        // at the end because setting the text moves it to the start.
        textName->ChangeValue(text.Upper());
        textName->SetInsertionPointEnd();
    }
    buttonAdd->Enable(true);
    // A new name applies to the chosen instrument only.
    const int at = Selected();
    if (at != wxNOT_FOUND && !wxString(text).Trim(true).Trim(false).empty() &&
        text != listInstruments->GetString(at))
        buttonModify->Enable(true);
}

// An edited flag needs a chosen row, since without one Modify would have no instrument to write
// to.
void Instruments::OnCheck(wxCommandEvent&)
{
    buttonModify->Enable(Selected() != wxNOT_FOUND);
}

void Instruments::OnRadio(wxCommandEvent&)
{
    buttonModify->Enable(Selected() != wxNOT_FOUND);
}

// Adds no row: it shows whom to ask, with the contact line only when MakerContact gives one.
void Instruments::OnBUTTONAddInstrumentClick(wxCommandEvent&)
{
    wxString text = _("New instruments are added by the maker of the program. Please ask for the one you need.");
    const wxString contact = MakerContact();
    if (!contact.empty())
        text += "\n\n" + _("Contact:") + " " + contact;
    ShowMessage(this, text);
}

// Takes one of two paths. With the name blank or unchanged only the flags are written; otherwise
// RenameInstrument gets the new name and the flags together, and its outcome decides what is
// refreshed.
void Instruments::OnBUTTONModifyInstrumentClick(wxCommandEvent&)
{
    // Switched off first, so it stays off whichever way the method ends, until the next edit.
    buttonModify->Enable(false);
    const int at = Selected();
    if (at == wxNOT_FOUND)
        return;
    const wxString stored = instrumentNames[at];
    const wxString text = textName->GetValue();
    const InstrumentFlags flags = FlagsShown();
    // Only the blank test uses a trimmed copy. The comparison takes the text as typed, so "Visa "
    // against "Visa" goes the rename way.
    const bool rename = !wxString(text).Trim(true).Trim(false).empty() && text != listInstruments->GetString(at);
    if (!rename)
    {
        if (!GuardDatabase(this, {database}, [&] { SetInstrumentFlags(*database, stored, flags); }))
            return;
        // The sort does not depend on the sense, so the entry is updated in place and the list is
        // not read again.
        instrumentSenses[at] = flags.debit ? "D" : "C";
        ClearChoice();
        return;
    }
    InstrumentOutcome outcome = InstrumentOutcome::EmptyName;
    if (!GuardDatabase(this, {database}, [&] { outcome = RenameInstrument(*database, stored, text, flags); }))
        return;
    switch (outcome)
    {
    // The chosen row and the typed text are kept, so that the user can alter the name and press
    // Modify again.
    case InstrumentOutcome::NameTaken:
        ShowMessage(this, _("Another instrument already has this name. Nothing was changed."));
        return;
    case InstrumentOutcome::BuiltIn:
        // The flags were saved although the name was refused, so the sense held here must follow
        // them.
        instrumentSenses[at] = flags.debit ? "D" : "C";
        ShowMessage(this, _("The program relies on the name of this instrument: it keeps its name. Its other "
                        "settings were saved."));
        ClearChoice();
        return;
    case InstrumentOutcome::Renamed:
        dtx.ReloadAccount = true;
        ShowMessage(this, _("Data base updated"));
        // A new name can move the row in the sort order, so the list and both arrays are rebuilt.
        FillList();
        ClearChoice();
        // Clear sends a text event; the handler then finds an empty text, enables Add and sets
        // capitalizeNext again.
        textName->Clear();
        return;
    case InstrumentOutcome::Changed:
    case InstrumentOutcome::EmptyName:
        return;
    }
}

void Instruments::OnBUTTONDeleteInstrumentsClick(wxCommandEvent&)
{
    const int at = Selected();
    if (at == wxNOT_FOUND)
        return;
    if (wxMessageBox(_("Confirm the suppression?"), _("Message"), wxYES_NO, this) != wxYES)
        return;
    const wxString stored = instrumentNames[at];
    if (!GuardDatabase(this, {database}, [&] { DeleteInstrument(*database, stored); }))
        return;
    // The base comes first, so a failed deletion leaves the row in view. The same index then goes
    // from the list and from both arrays; missing one would pair the later rows with the wrong
    // names.
    listInstruments->Delete(at);
    instrumentNames.RemoveAt(at);
    instrumentSenses.RemoveAt(at);
    ClearChoice();
    textName->Clear();
}

// Saves nothing itself: an edit for which Modify was not pressed is dropped.
void Instruments::OnOkClick(wxCommandEvent&)
{
    EndModal(wxID_OK);
}
