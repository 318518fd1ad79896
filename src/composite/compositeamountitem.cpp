/*
 * Edits one element of a composite amount and writes it into the grid given in dtx, as a changed
 * row or as one or two appended rows. TransferDataToWindow fills the controls from dtx, the
 * handlers then keep the fields in step with the calendar, lists and tree, and CheckOk decides
 * after their changes whether OK is available. An optional split stores two persons, which
 * OnOkClick later turns into two rows sharing the amount. The database is only read, for
 * instruments, card numbers and persons; results leave through the grid, dtx, the lists it points
 * to and the modal result code.
 */
#include "composite/compositeamountitem.h"

#include "composite/composite_store.h"
#include "composite/element_rules.h"
#include "composite/splitamount.h"
#include "database/natures.h"
#include "foundation/amounts.h"
#include "foundation/dates.h"
#include "foundation/daycalendar.h"
#include "foundation/dberror.h"
#include "foundation/fieldcolours.h"
#include "foundation/keyboard.h"
#include "foundation/lettres.h"
#include "foundation/numeric.h"
#include "foundation/tree.h"
#include "foundation/uihelpers.h"

#include <wx/bmpbuttn.h>
#include <wx/button.h>
#include <wx/calctrl.h>
#include <wx/gbsizer.h>
#include <wx/grid.h>
#include <wx/listbox.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

using namespace composite;

wxIMPLEMENT_DYNAMIC_CLASS(CompositeAmountItem, wxDialog);

wxBEGIN_EVENT_TABLE(CompositeAmountItem, wxDialog)
    EVT_CALENDAR(ID_CALCTRL_CAI, CompositeAmountItem::OnCalctrlcaiDoubleClicked)
    EVT_CALENDAR_SEL_CHANGED(ID_CALCTRL_CAI, CompositeAmountItem::OnCalctrlcaiSelChanged)
    EVT_CALENDAR_DAY(ID_CALCTRL_CAI, CompositeAmountItem::OnCalctrlcaiDayChanged)
    EVT_CALENDAR_PAGE_CHANGED(ID_CALCTRL_CAI, CompositeAmountItem::OnCalctrlcaiMonthChanged)
    EVT_CALENDAR_YEAR(ID_CALCTRL_CAI, CompositeAmountItem::OnCalctrlcaiYearChanged)
    EVT_LISTBOX(ID_LISTBOX_CAI_TIER, CompositeAmountItem::OnLISTBOXCAITierSelected)
    EVT_TEXT(ID_TEXTCTRL_CAI_MONTANT, CompositeAmountItem::OnTEXTCTRLCAIMontantTextUpdated)
    EVT_TEXT(ID_TEXTCTRL_CAI_NOTE, CompositeAmountItem::OnTEXTCTRLCAINoteTextUpdated)
    EVT_LISTBOX(ID_LISTBOX_CAI_INSTRUMENTS, CompositeAmountItem::OnLISTBOXCAIInstruemntsSelected)
    EVT_BUTTON(ID_BITMAPBUTTON_CAI_LETTRE, CompositeAmountItem::OnBITMAPBUTTONCAILettreClick)
    EVT_TREE_SEL_CHANGED(ID_TREECTRL_CAI, CompositeAmountItem::OnTreectrlcaiSelChanged)
    EVT_BUTTON(ID_BUTTON_CAI_OK, CompositeAmountItem::OnOkClick)
    EVT_BUTTON(ID_BUTTON_CAI_CANCEL, CompositeAmountItem::OnCancelClick)
    EVT_BUTTON(ID_BUTTON_CAI_SUPPRIMER, CompositeAmountItem::OnBUTTONCAISupprimerClick)
    EVT_TEXT(ID_TEXTCTRL_CAI_CARD_NUMBER, CompositeAmountItem::OnTEXTCTRLCAICardNumberTextUpdated)
    EVT_TEXT(ID_TEXTCTRL_CAI_NUM_GL, CompositeAmountItem::OnTEXTCTRLCAINumGLTextUpdated)
    EVT_BUTTON(ID_BUTTON_SPLIT, CompositeAmountItem::OnBUTTONSplitClick)
wxEND_EVENT_TABLE()

void CompositeAmountItem::AfterCreate()
{
    // The Cancel button has its own id instead of wxID_CANCEL, so Escape must be tied to it
    // explicitly.
    SetEscapeId(ID_BUTTON_CAI_CANCEL);
}

// Controls are created in the order the Tab key follows, so moving a block changes keyboard
// navigation as well as layout. Nothing is read from dtx here: the lists stay empty until
// TransferDataToWindow.
void CompositeAmountItem::CreateControls()
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    SetSizer(top);
    auto* bag = new wxGridBagSizer(0, 0);
    top->Add(bag, 1, wxGROW | wxALL, 5);
    const int flags = wxALIGN_CENTER_HORIZONTAL | wxALIGN_CENTER_VERTICAL | wxALL;

    // Reading order: date and calendar, third party, amount and its fields,
    // instrument, category.
    bag->Add(new wxStaticText(this, wxID_STATIC, _("Date")), wxGBPosition(0, 0), wxDefaultSpan, flags, 5);
    textDate = new wxTextCtrl(this, ID_TEXTCTRL_CAI_DATE, wxEmptyString, wxDefaultPosition, wxSize(120, -1),
                              wxTE_READONLY | wxTE_CENTRE);
    // This colour marks a date still to be chosen; ShowDate replaces it with FieldChosen, and a
    // change of month can bring it back.
    textDate->SetBackgroundColour(FieldWanted);
    bag->Add(textDate, wxGBPosition(1, 0), wxDefaultSpan, flags, 5);
    calendar = MakeDayCalendar(this, ID_CALCTRL_CAI, wxDateTime::Today());
    bag->Add(calendar, wxGBPosition(2, 0), wxGBSpan(4, 1), wxALIGN_CENTER_HORIZONTAL | wxALIGN_TOP | wxALL, 5);

    bag->Add(new wxStaticText(this, wxID_STATIC, _("Third party")), wxGBPosition(0, 1), wxDefaultSpan, flags, 5);
    textTier = new wxTextCtrl(this, ID_TEXTCTRL_CAI_TIER, wxEmptyString, wxDefaultPosition, wxSize(250, -1));
    bag->Add(textTier, wxGBPosition(1, 1), wxDefaultSpan, flags, 5);
    listTiers = new wxListBox(this, ID_LISTBOX_CAI_TIER, wxDefaultPosition, wxSize(250, 200), 0, nullptr,
                              wxLB_SINGLE);
    bag->Add(listTiers, wxGBPosition(2, 1), wxGBSpan(6, 1), wxGROW | wxALL, 5);

    bag->Add(new wxStaticText(this, wxID_STATIC, _("Amount")), wxGBPosition(0, 2), wxDefaultSpan, flags, 5);
    textMontant = new wxTextCtrl(this, ID_TEXTCTRL_CAI_MONTANT, wxEmptyString, wxDefaultPosition, wxSize(120, -1),
                                 wxTE_CENTRE);
    bag->Add(textMontant, wxGBPosition(1, 2), wxDefaultSpan, flags, 5);
    bag->Add(new wxStaticText(this, wxID_STATIC, _("Note")), wxGBPosition(2, 2), wxDefaultSpan, flags, 5);
    textNote = new wxTextCtrl(this, ID_TEXTCTRL_CAI_NOTE, wxEmptyString, wxDefaultPosition, wxSize(200, 60),
                              wxTE_MULTILINE);
    bag->Add(textNote, wxGBPosition(3, 2), wxDefaultSpan, flags, 5);
    auto* natureRow = new wxBoxSizer(wxHORIZONTAL);
    bag->Add(natureRow, wxGBPosition(4, 2), wxDefaultSpan, flags, 0);
    natureRow->Add(new wxStaticText(this, wxID_STATIC, _("Nature")), 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    textNature = new wxTextCtrl(this, ID_TEXTCTRL_CAI_NATURE, wxEmptyString, wxDefaultPosition, wxSize(100, -1));
    natureRow->Add(textNature, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    auto* numbers = new wxFlexGridSizer(2, 2, 0, 0);
    bag->Add(numbers, wxGBPosition(5, 2), wxDefaultSpan, flags, 0);
    labelCard = new wxStaticText(this, wxID_STATIC, _("Card #"));
    numbers->Add(labelCard, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    textCard = new wxTextCtrl(this, ID_TEXTCTRL_CAI_CARD_NUMBER, wxEmptyString, wxDefaultPosition, wxSize(50, -1),
                              wxTE_CENTRE);
    numbers->Add(textCard, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    labelCard->Hide();
    textCard->Hide();
    // Hidden and disabled, the card field still carries a value: TransferDataToWindow loads it and
    // OK writes it back when an existing row is edited.
    textCard->Enable(false);
    numbers->Add(new wxStaticText(this, wxID_STATIC, _("General ledger #")), 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    textLedger = new wxTextCtrl(this, ID_TEXTCTRL_CAI_NUM_GL, wxEmptyString, wxDefaultPosition, wxSize(50, -1),
                                wxTE_CENTRE);
    numbers->Add(textLedger, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    buttonSplit = new wxButton(this, ID_BUTTON_SPLIT, _("Split amount"));
    // Splitting needs a sum to divide, so the button starts disabled; CheckOk and the amount
    // handler enable it while no persons have been chosen.
    buttonSplit->Enable(false);
    bag->Add(buttonSplit, wxGBPosition(6, 2), wxDefaultSpan, flags, 5);

    bag->Add(new wxStaticText(this, wxID_STATIC, _("Instrument")), wxGBPosition(0, 3), wxDefaultSpan, flags, 5);
    textInstrument = new wxTextCtrl(this, ID_TEXTCTRL_CAI_INSTRUMENT, wxEmptyString, wxDefaultPosition,
                                    wxSize(250, -1), wxTE_READONLY);
    textInstrument->SetBackgroundColour(FieldChosen);
    bag->Add(textInstrument, wxGBPosition(1, 3), wxDefaultSpan, flags, 5);
    // The box sorts its own entries, so an index in it doesn't match an index in the list it was
    // filled from. The selection handler therefore reads the text back from the box.
    listInstruments = new wxListBox(this, ID_LISTBOX_CAI_INSTRUMENTS, wxDefaultPosition, wxSize(250, 200), 0,
                                    nullptr, wxLB_SINGLE | wxLB_SORT);
    bag->Add(listInstruments, wxGBPosition(2, 3), wxGBSpan(6, 1), wxGROW | wxALL, 5);

    bag->Add(new wxStaticText(this, wxID_STATIC, _("Category")), wxGBPosition(0, 4), wxDefaultSpan, flags, 5);
    auto* categoryRow = new wxBoxSizer(wxHORIZONTAL);
    bag->Add(categoryRow, wxGBPosition(1, 4), wxDefaultSpan, flags, 0);
    buttonLetter = new wxBitmapButton(this, ID_BITMAPBUTTON_CAI_LETTRE, GetBitmapResource("A.xpm"));
    categoryRow->Add(buttonLetter, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    textCategorie = new wxTextCtrl(this, ID_TEXTCTRL_CAI_CATEGORIE, wxEmptyString, wxDefaultPosition,
                                   wxSize(200, -1), wxTE_READONLY);
    textCategorie->SetBackgroundColour(FieldChosen);
    categoryRow->Add(textCategorie, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    // The root is hidden, so its direct children appear as the top level. OnTreectrlcaiSelChanged
    // relies on this level to tell headings from categories that can be chosen.
    treeCategories = new wxTreeCtrl(this, ID_TREECTRL_CAI, wxDefaultPosition, wxSize(250, 200),
                                    wxTR_HAS_BUTTONS | wxTR_HIDE_ROOT | wxTR_SINGLE);
    bag->Add(treeCategories, wxGBPosition(2, 4), wxGBSpan(6, 1), wxGROW | wxALL, 5);

    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    bag->Add(buttons, wxGBPosition(8, 0), wxGBSpan(1, 5), wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    buttonOk = new wxButton(this, ID_BUTTON_CAI_OK, _("OK"));
    buttonOk->SetDefault();
    buttons->Add(buttonOk, 0, wxALL, 5);
    buttonCancel = new wxButton(this, ID_BUTTON_CAI_CANCEL, _("Cancel"));
    buttons->Add(buttonCancel, 0, wxALL, 5);
    buttonDelete = new wxButton(this, ID_BUTTON_CAI_SUPPRIMER, _("Delete"));
    buttons->Add(buttonDelete, 0, wxALL, 5);
    buttonDelete->Hide();

    // The list pointer is fetched when the completion asks for it, not copied now, so a list put
    // in dtx after the controls exist is still found.
    tierCompletion = std::make_unique<NameCompletion>(textTier, [this] { return dtx.ThirdPartyList; });
    for (wxListBox* list : {listTiers, listInstruments})
        SearchListByTyping(list);
}

// An empty dtx.Tier means a new element, a filled one an existing element to show again.
// OnOkClick, however, decides by dtx.Row, so the opener must set both consistently: no third party
// with row -1, or a third party with the row it came from.
bool CompositeAmountItem::TransferDataToWindow()
{
    if (dtx.Font.IsOk())
        SetFontAll(this, dtx.Font, false);
    if (!dtx.Title.empty())
        SetTitle(dtx.Title);
    // All four pointers are needed to work out the instruments. Without them, or when the read
    // fails, the box stays empty and a new element can't be completed, since its instrument field
    // is read-only and filled from this box.
    if (dtx.Database != nullptr && dtx.InstrumentList != nullptr && dtx.DbTermsEnglish != nullptr &&
        dtx.DbTermsLocal != nullptr)
    {
        wxArrayString offered;
        GuardDatabase(this, {}, [&] {
            offered = OfferedInstruments(*dtx.Database, *dtx.InstrumentList, *dtx.DbTermsEnglish,
                                         *dtx.DbTermsLocal, dtx.CreditComposite);
        });
        listInstruments->Append(offered);
    }
    if (dtx.ThirdPartyList != nullptr)
        listTiers->Append(*dtx.ThirdPartyList);
    if (dtx.Font.IsOk())
        treeCategories->SetFont(dtx.Font);
    // With no categories, rootItem is left unset; the letter search tests it before walking the
    // tree.
    if (dtx.CategoryList != nullptr && !dtx.CategoryList->empty())
        rootItem = GenerateTree(treeCategories, wxEmptyString, dtx.CategoryList);

    // The calendar opens on the element's day, else on the transaction's,
    // and the date field shows the same day.
    wxDateTime day;
    // An existing element's date is read day first, so "05-03-2024" opens the calendar on 5 March.
    // If it can't be parsed, neither branch runs: the calendar stays on today while the field
    // below still shows the stored text.
    if (!dtx.Tier.empty() && day.ParseFormat(dtx.Date, "%d-%m-%Y"))
        calendar->SetDate(day);
    else if (dtx.Tier.empty() && day.ParseISODate(dtx.TransactionDate))
    {
        calendar->SetDate(day);
        ShowDate(dtx.TransactionDate);
    }
    if (!dtx.Tier.empty())
    {
        textDate->ChangeValue(dtx.Date);
        textTier->ChangeValue(dtx.Tier);
        // ChangeValue raises no text event, so the completion is reset by hand after the name is
        // replaced.
        tierCompletion->Reset();
        textCategorie->ChangeValue(dtx.Categorie);
        textInstrument->ChangeValue(dtx.Instrument);
        // SetValue, unlike ChangeValue, raises the text event, so the loaded amount passes through
        // the same checks as a typed one. The ledger number below is loaded the same way. The note
        // must keep ChangeValue, or merely opening the element would set dtx.NoteModified.
        textMontant->SetValue(dtx.Montant);
        textNote->ChangeValue(dtx.Note);
        textNature->ChangeValue(dtx.Nature);
        textLedger->SetValue(dtx.NumGrandLivre);
        textCard->ChangeValue(dtx.NCarte);
        buttonDelete->Show();
    }
    CheckOk();
    Refit(this);
    Centre(wxBOTH);
    // The day is the transaction's already: the user types the third party first.
    TypeFirstIn(textTier);
    return wxDialog::TransferDataToWindow();
}

long CompositeAmountItem::AmountCents() const
{
    return EurosToLong(textMontant->GetValue());
}

// A name recognised by the completion wins over the typed text; otherwise the text is used with
// the spaces at both ends removed, so " Garage " is stored as "Garage".
wxString CompositeAmountItem::TierText() const
{
    const wxString known = tierCompletion->KnownName();
    return !known.empty() ? known : wxString(textTier->GetValue()).Trim(true).Trim(false);
}

// The single rule for OK: date, third party, instrument and category filled, an amount above zero
// and a ledger number not refused. Handlers that change one of these call it afterwards, and
// OnOkClick calls it once more before writing.
void CompositeAmountItem::CheckOk()
{
    const bool whole = !textDate->GetValue().empty() && !textTier->GetValue().empty() &&
                       AmountCents() > 0 && !textInstrument->GetValue().empty() &&
                       !textCategorie->GetValue().empty() && ledgerNumberValid;
    buttonOk->Enable(whole);
    // This only ever enables the split button; disabling is left to OnBUTTONSplitClick. Once two
    // persons are stored, the test on splitPersons keeps it from being offered again.
    if (whole && splitPersons.empty())
        buttonSplit->Enable(true);
}

void CompositeAmountItem::ShowDate(const wxString& iso)
{
    // Always day first, whatever the locale: the grids and the writes read it so.
    textDate->SetBackgroundColour(FieldChosen);
    textDate->ChangeValue(ConvertFromYMD(iso, 1));
    textDate->Refresh();
    CheckOk();
}

// A double click only chooses the day, as the other two day events do; it doesn't close the
// dialog.
void CompositeAmountItem::OnCalctrlcaiDoubleClicked(wxCalendarEvent& event)
{
    ShowDate(event.GetDate().FormatISODate());
}

void CompositeAmountItem::OnCalctrlcaiSelChanged(wxCalendarEvent& event)
{
    ShowDate(event.GetDate().FormatISODate());
}

void CompositeAmountItem::OnCalctrlcaiDayChanged(wxCalendarEvent& event)
{
    ShowDate(event.GetDate().FormatISODate());
}

// Turning the calendar page without choosing a day makes the old date doubtful, so the field is
// emptied and OK disabled until ShowDate fills it again.
void CompositeAmountItem::OnCalctrlcaiMonthChanged(wxCalendarEvent&)
{
    // The day moved into another month is chosen already: the field shows it.
    if (textDate->GetValue() == ConvertFromYMD(calendar->GetDate().FormatISODate(), 1))
        return;
    textDate->ChangeValue(wxString());
    textDate->SetBackgroundColour(FieldWanted);
    textDate->Refresh();
    calendar->SetFocus();
    buttonOk->Enable(false);
}

void CompositeAmountItem::OnCalctrlcaiYearChanged(wxCalendarEvent& event)
{
    OnCalctrlcaiMonthChanged(event);
}

void CompositeAmountItem::OnLISTBOXCAITierSelected(wxCommandEvent&)
{
    const int selection = listTiers->GetSelection();
    if (selection == wxNOT_FOUND)
        return;
    textTier->ChangeValue(listTiers->GetString(static_cast<unsigned>(selection)));
    tierCompletion->Reset();
    CheckOk();
}

void CompositeAmountItem::OnTEXTCTRLCAIMontantTextUpdated(wxCommandEvent&)
{
    // Validation comes first, since the comma test below must work on the text it leaves in the
    // field.
    ValidateMontant(textMontant, true, false);
    if (!dtx.SeparatorComma && textMontant->GetValue().Contains(","))
    {
        // Replacing the text moves the caret, so it is saved and put back; comma and point have
        // the same length, so the position stays right. "12,50" becomes "12.50" with the caret
        // where it was. ChangeValue is used because SetValue would call this handler again.
        const long caret = textMontant->GetInsertionPoint();
        wxString text = textMontant->GetValue();
        text.Replace(",", ".");
        textMontant->ChangeValue(text);
        textMontant->SetInsertionPoint(caret);
    }
    if (splitPersons.empty())
        buttonSplit->Enable(true);
    CheckOk();
}

void CompositeAmountItem::OnTEXTCTRLCAINoteTextUpdated(wxCommandEvent&)
{
    dtx.NoteModified = true;
    CheckOk();
}

void CompositeAmountItem::OnLISTBOXCAIInstruemntsSelected(wxCommandEvent&)
{
    const int selection = listInstruments->GetSelection();
    if (selection == wxNOT_FOUND)
        return;
    textInstrument->ChangeValue(listInstruments->GetString(static_cast<unsigned>(selection)));
    CheckOk();
}

// Scrolls the tree to the first top-level category starting with the chosen letter. It selects
// nothing, so the category field is unchanged, and a letter without a match leaves the tree where
// it was.
void CompositeAmountItem::OnBITMAPBUTTONCAILettreClick(wxCommandEvent&)
{
    Lettres picker(this, wxID_ANY, wxEmptyString,
                   wxPoint(GetPosition().x + treeCategories->GetPosition().x, treeCategories->GetScreenPosition().y),
                   wxDefaultSize, wxCLOSE_BOX);
    const int letter = picker.ShowModal();
    // Zero means no letter was picked; any other result is compared with a character code, 65 for
    // "A".
    if (letter == 0)
        return;
    if (rootItem.IsOk())
    {
        wxTreeItemIdValue cookie;
        for (wxTreeItemId item = treeCategories->GetFirstChild(rootItem, cookie); item.IsOk();
             item = treeCategories->GetNextChild(rootItem, cookie))
        {
            const wxString text = treeCategories->GetItemText(item);
            // The comparison is exact, so a category written with a lower-case initial isn't found
            // by the capital letter.
            if (text.empty() || static_cast<int>(text[0].GetValue()) != letter)
                continue;
            // Scrolled past, then back: the chosen category ends near the top.
            treeCategories->ScrollTo(item);
            for (wxTreeItemId next = treeCategories->GetNextSibling(item);
                 next.IsOk() && treeCategories->IsVisible(item); next = treeCategories->GetNextSibling(next))
                treeCategories->ScrollTo(next);
            treeCategories->ScrollTo(item);
            break;
        }
    }
    treeCategories->SetFocus();
    CheckOk();
}

void CompositeAmountItem::OnTreectrlcaiSelChanged(wxTreeEvent&)
{
    const wxTreeItemId item = treeCategories->GetSelection();
    // Unselecting below can leave the tree with no selection, so a call arriving in that state
    // ends here without touching the field.
    if (!item.IsOk())
        return;
    if (item == rootItem)
    {
        treeCategories->Unselect();
        return;
    }
    // A top-level item with children is a heading: choosing it empties the category and so
    // disables OK. A top-level item without children is a category in its own right and goes on
    // below.
    if (treeCategories->GetItemParent(item) == rootItem && treeCategories->ItemHasChildren(item))
    {
        textCategorie->ChangeValue(wxString());
        treeCategories->Unselect();
        CheckOk();
        return;
    }
    const wxString category = TreeItemName(treeCategories, item);
    dtx.Categorie = category;
    textCategorie->ChangeValue(category);
    if (!category.empty() && category == dtx.MembershipCategory && dtx.Database != nullptr)
    {
        textCard->Enable(true);
        long highest = 0;
        GuardDatabase(this, {}, [&] { highest = HighestCardNumber(*dtx.Database, dtx.FirstYear); });
        // With 41 as the highest card the field proposes 42. Zero, which is also what a failed
        // read leaves, proposes nothing. This field reaches the grid only when an existing row is
        // edited; new rows take their number from GetNextCardNumber or have none.
        if (highest > 0)
            textCard->ChangeValue(wxString::Format("%ld", highest + 1));
    }
    CheckOk();
}

// Gives an empty text when member cards aren't in use, so callers can pass the result to NewRow
// without testing it.
wxString CompositeAmountItem::GetNextCardNumber()
{
    if (!dtx.UseMemberCards)
        return wxString();
    if (!cardSeedRead && dtx.Database != nullptr)
    {
        // The year's cards in Tiers count too: the list may be empty or behind.
        GuardDatabase(this, {}, [&] { cardSeed = HighestCardNumber(*dtx.Database, dtx.FirstYear); });
        // Set even when the read failed, so the database is asked once per dialog; the second row
        // of a split reuses the same seed.
        cardSeedRead = true;
    }
    return NextCardNumber(dtx.CardNumberList, cardSeed);
}

// Inserts and fills one row. Callers pass the current row count, which appends it; inserting
// higher up would shift the row indexes already noted in dtx.NewRows.
void CompositeAmountItem::NewRow(wxGrid* grid, int row, const wxString& date, const wxString& tier,
                                 const wxString& instrument, const wxString& category, long cents,
                                 const wxString& note, const wxString& nature, const wxString& card,
                                 const wxString& ledger)
{
    grid->InsertRows(row, 1);
    Element e;
    e.date = date;
    e.tier = tier;
    e.instrument = instrument;
    e.amount = ElementAmount(cents);
    e.category = category;
    e.note = note;
    e.nature = nature;
    e.card = card;
    e.ledger = ledger;
    PutElement(grid, row, e);
    grid->SetCellAlignment(row, ColDate, wxALIGN_CENTRE, wxALIGN_CENTRE);
    grid->SetCellAlignment(row, ColAmount, wxALIGN_RIGHT, wxALIGN_CENTRE);
}

// Accepts an empty number or "0" without a check. An unknown number is added to the list, so its
// next use brings up the question; a known one needs the user's agreement. Without a list no
// question can be asked and the number is accepted.
bool CompositeAmountItem::CheckLedgerNumber()
{
    const wxString number = textLedger->GetValue();
    if (number.empty() || number == "0")
        return true;
    if (dtx.LedgerNumberList == nullptr || dtx.LedgerNumberList->Index(number, true) == wxNOT_FOUND)
    {
        if (dtx.LedgerNumberList != nullptr)
            dtx.LedgerNumberList->Add(number);
    }
    else
    {
        wxString question = _("The General ledger reference '*' is already taken.\nConfirm its use?");
        question.Replace("*", number);
        if (wxMessageBox(question, wxEmptyString, wxYES_NO, this) != wxYES)
        {
            // Refusal keeps OK disabled through CheckOk until the number is edited, when its text
            // handler sets the flag again.
            ledgerNumberValid = false;
            buttonOk->Enable(false);
            return false;
        }
    }
    dtx.NumGrandLivre = number;
    ledgerNumberValid = true;
    return true;
}

void CompositeAmountItem::AddNewTier(const wxString& tier)
{
    // Names are compared without regard to case, so "garage" isn't added when "Garage" is listed.
    // Otherwise the shared list is sorted again and the name reported through dtx.NewTier.
    for (unsigned i = 0; i < listTiers->GetCount(); ++i)
        if (listTiers->GetString(i).IsSameAs(tier, false))
            return;
    if (dtx.ThirdPartyList != nullptr)
    {
        dtx.ThirdPartyList->Add(tier);
        dtx.ThirdPartyList->Sort();
    }
    if (dtx.NewTier != nullptr)
        *dtx.NewTier = tier;
}

void CompositeAmountItem::OnOkClick(wxCommandEvent&)
{
    // Typing in the third party field has no entry in the event table, so the button's state may
    // be out of date and is worked out again before it is trusted.
    CheckOk();
    if (!buttonOk->IsEnabled() || dtx.Grid == nullptr)
        return;
    wxGrid* grid = dtx.Grid;
    const long cents = AmountCents();
    const wxString date = textDate->GetValue();
    const wxString instrument = textInstrument->GetValue();
    const wxString category = textCategorie->GetValue();
    const wxString note = textNote->GetValue();
    const wxString ledger = textLedger->GetValue();
    // The amount goes back as whole cents, not as the text shown: 12.50 is returned as "1250".
    dtx.Montant = wxString::Format("%ld", cents);

    if (dtx.Row != -1)
    {
        dtx.Date = date;
        dtx.Tier = TierText();
        dtx.Instrument = instrument;
        dtx.Categorie = category;
        dtx.Note = note;
        // Starting from the row as it stands keeps whatever the dialog doesn't set below.
        Element e = ElementOfRow(grid, dtx.Row);
        e.date = date;
        e.tier = dtx.Tier;
        e.instrument = instrument;
        e.amount = ElementAmount(cents);
        e.category = category;
        e.note = note;
        e.nature = textNature->GetValue();
        e.card = textCard->GetValue();
        e.ledger = ledger;
        if (splitPersons.size() == 2)
        {
            // The element becomes the first part; the second follows it.
            const auto parts = SplitCents(cents);
            // Only the grid gets the divided values; dtx.Tier and dtx.Montant keep the third party
            // entered and the whole amount.
            e.tier = splitPersons[0];
            e.amount = ElementAmount(parts.first);
            e.nature = "Split";
            PutElement(grid, dtx.Row, e);
            const int row = grid->GetNumberRows();
            NewRow(grid, row, date, splitPersons[1], instrument, category, parts.second, note, "Split",
                   GetNextCardNumber(), ledger);
            // Only the appended part is noted as new; the edited row existed before and isn't
            // added here.
            if (dtx.NewRows != nullptr)
                dtx.NewRows->Add(row);
        }
        else
            PutElement(grid, dtx.Row, e);
        grid->ForceRefresh();
        EndModal(wxID_OK);
        return;
    }

    // This must come before the first insertion: if the user refuses the number, the dialog stays
    // open and the grid has gained no row.
    if (!CheckLedgerNumber())
        return;
    if (splitPersons.size() == 2)
    {
        // The two parts are the element: together they make its amount.
        const auto parts = SplitCents(cents);
        const long amounts[2] = {parts.first, parts.second};
        for (int i = 0; i < 2; ++i)
        {
            // The count is read again on each pass because the grid has grown: with three rows
            // already present, the parts go to rows 3 and 4.
            const int row = grid->GetNumberRows();
            NewRow(grid, row, date, splitPersons[static_cast<size_t>(i)], instrument, category, amounts[i], note,
                   "Split", GetNextCardNumber(), ledger);
            if (dtx.NewRows != nullptr)
                dtx.NewRows->Add(row);
        }
        EndModal(wxID_OK);
        return;
    }
    wxString tier = TierText();
    wxString nature = textNature->GetValue();
    wxString card;
    // Three cases: an empty nature becomes the ordinary element nature and takes a card number;
    // the multi-element nature keeps only the first word of the third party, "Garage North" giving
    // "Garage"; any other text is kept as typed. The last two get no card number.
    if (!nature.empty())
    {
        if (nature == nature::kMultiElement)
            tier = tier.BeforeFirst(' ');
    }
    else
    {
        nature = nature::kElement;
        card = GetNextCardNumber();
    }
    const int row = grid->GetNumberRows();
    NewRow(grid, row, date, tier, instrument, category, cents, note, nature, card, ledger);
    if (dtx.NewRows != nullptr)
        dtx.NewRows->Add(row);
    // The name added is the one written to the grid, so after the multi-element case it is the
    // shortened one.
    AddNewTier(tier);
    EndModal(wxID_OK);
}

void CompositeAmountItem::OnBUTTONCAISupprimerClick(wxCommandEvent&)
{
    // This is the value of kElementDeleted. The row isn't removed here; the caller learns of the
    // deletion from the result code.
    EndModal(5038);
}

void CompositeAmountItem::OnTEXTCTRLCAICardNumberTextUpdated(wxCommandEvent&)
{
    CheckNumeric(textCard);
    CheckOk();
}

void CompositeAmountItem::OnTEXTCTRLCAINumGLTextUpdated(wxCommandEvent&)
{
    // The result is kept because CheckOk depends on it; it also lifts an earlier refusal by
    // CheckLedgerNumber once an acceptable number is typed.
    ledgerNumberValid = CheckNumeric(textLedger);
    CheckOk();
}

// Lets the user choose two persons for the element. Nothing is written to the grid yet: the choice
// waits in splitPersons until OK, so the amount can still be changed and the parts follow it.
void CompositeAmountItem::OnBUTTONSplitClick(wxCommandEvent&)
{
    wxArrayString persons;
    if (dtx.Database != nullptr &&
        !GuardDatabase(this, {}, [&] {
            wxString prefix = FamilyPrefix(textTier->GetValue());
            // The backslash must be doubled first, or those added for "%" and "_" would be doubled
            // too. "A_B" becomes "A\_B" and matches a real underscore; only the "%" appended at
            // binding acts as a wildcard.
            prefix.Replace("\\", "\\\\");
            prefix.Replace("%", "\\%");
            prefix.Replace("_", "\\_");
            wxSQLite3Statement statement =
                dtx.Database->PrepareStatement("SELECT Tier FROM Tiers WHERE Tier LIKE ?1 ESCAPE '\\' ORDER BY Tier");
            statement.Bind(1, prefix + "%");
            wxSQLite3ResultSet rows = statement.ExecuteQuery();
            while (rows.NextRow())
                persons.Add(rows.GetAsString(0));
        }))
        return;
    SplitAmountDTX data;
    // The same array carries the names found to the picker and the choice back, so it has to
    // outlive ShowModal.
    data.Persons = &persons;
    SplitAmount picker(this, ID_SPLITAMOUNT, _("SplitPersons"), wxDefaultPosition, wxSize(400, 300),
                       wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxRESIZE_BORDER | wxTAB_TRAVERSAL);
    picker.dtx = data;
    // Anything other than two persons leaves the element whole, with its nature unchanged.
    if (picker.ShowModal() == wxID_OK && persons.size() == 2)
    {
        splitPersons = persons;
        textNature->ChangeValue("Split");
    }
    // Disabling comes before CheckOk on purpose: after a cancelled choice CheckOk offers the
    // button again if the element is complete, while after a successful one it stays disabled.
    buttonSplit->Enable(false);
    CheckOk();
}
