// Text search in the shown list: third party, amounts and note (for a
// securities list: date, operation and cost), one match at a time.

#include "app/accounts.h"

#include "view/columnsets.h"

#include "foundation/keyboard.h"

#include <wx/button.h>
#include <wx/combobox.h>
#include <wx/msgdlg.h>

#include <cwctype>

namespace
{

// Whether text holds needle (already in lower case), ignoring case, without
// making a lower-case copy of every cell searched.
bool ContainsNoCase(const wxString& text, const wxString& needle)
{
    const size_t n = needle.length();
    // An empty needle is found in any text, so a search for empty text stops at the next row it
    // looks at.
    if (n == 0)
        return true;
    // A text shorter than the needle is left out here; the loop below then reads t[i + k] with i +
    // n never past the end of the text.
    if (text.length() < n)
        return false;
    const wxStringCharType* t = text.wx_str();
    const wxStringCharType* p = needle.wx_str();
    for (size_t i = 0; i + n <= text.length(); ++i)
    {
        size_t k = 0;
        // The cell is lowered character by character while the needle is taken as it is, so a
        // capital in the needle would never match. With "Gas bill" and "bill", i reaches 4, k
        // counts up to 4 and the match is reported.
        while (k < n && static_cast<wxStringCharType>(std::towlower(static_cast<wint_t>(t[i + k]))) == p[k])
            ++k;
        if (k == n)
            return true;
    }
    return false;
}

} // namespace

// Finds the next matching row and selects it. searchRow, searchFirstRow and the button's caption
// carry the position from one call to the next: searchRow is the row to look at next, and
// searchFirstRow is -1 until a first match.
void Accounts::Search(wxString text)
{
    TransactionList* list = listCtrlMouvements;
    const auto selected = [&](long row) { return list->GetItemState(row, wxLIST_STATE_SELECTED) != 0; };
    const auto deselect = [&](long row) { list->SetItemState(row, 0, wxLIST_STATE_SELECTED); };
    if (searchRow < list->RowCount() && selected(searchRow))
        deselect(searchRow > 0 ? searchRow - 1 : -1);

    static const long currentColumns[] = {colTier, colDebit, colCredit, colNote};
    static const long securitiesColumns[] = {1, 5, 6};
    const long* columns = stocksAccountShown ? securitiesColumns : currentColumns;
    // The counts must follow the two arrays above, since the column loop runs by them and not by
    // the arrays' own size.
    const int columnCount = stocksAccountShown ? 3 : 4;
    searchText = text.Lower();
    searchMatched = false;
    // A typed decimal point also finds amounts shown with a comma.
    wxString amountForm;
    if (searchText.Contains("."))
    {
        amountForm = searchText;
        amountForm.Replace(".", ",");
    }
    // The caption tells a new search from a continued one: under "Search" the scan starts at the
    // top, under "Next" it goes on from searchRow. GetLabelText leaves out the mnemonic mark,
    // which would spoil the comparison.
    if (buttonSearch->GetLabelText() == _("Search"))
        searchRow = 0;
    // An empty list ends here, before a cell is read from a row that does not exist.
    if (searchRow >= list->RowCount())
        return;

    wxString cell; // one text for every cell looked at
    // A second turn happens just when the user agrees to go back to the first occurrence.
    for (;;)
    {
        while (!searchMatched)
        {
            // A continued search starts one row below the last match, so that match is the row
            // above and loses its selection here.
            if (searchRow > 0 && selected(searchRow - 1))
                deselect(searchRow - 1);
            for (int c = 0; c < columnCount && !searchMatched; ++c)
            {
                list->Rows().CellInto(static_cast<size_t>(searchRow), static_cast<size_t>(columns[c]), &cell);
                searchMatched = ContainsNoCase(cell, searchText) ||
                                (!amountForm.empty() && ContainsNoCase(cell, amountForm));
            }
            if (searchMatched)
            {
                // First match since the last reset: from now on the button continues the search
                // instead of starting it.
                if (searchFirstRow == -1)
                {
                    list->EnsureVisible(0);
                    searchFirstRow = searchRow;
                    buttonSearch->SetLabel(_("Next"));
                    AddMnemonics(this);
                }
                list->SetItemState(searchRow, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
                list->EnsureVisible(searchRow);
                list->Refresh();
            }
            // The position moves on before the return below, so the next call starts after this
            // match. A match on the last row leaves the loop instead, and the end-of-list question
            // follows at once.
            ++searchRow;
            if (searchRow >= list->RowCount())
                break;
            if (searchMatched)
                return;
        }
        if (searchFirstRow == -1)
        {
            wxString message = _("'V*alue' not found");
            // The mark is replaced after translation, so a translated message must keep "V*alue"
            // exactly or the searched text will not appear in it.
            message.Replace("V*alue", comboBoxSearch->GetValue());
            wxMessageBox(message, _("Message"), wxOK | wxCENTRE, this);
            return;
        }
        const int reply = wxMessageBox(_("Reached the end of the list.\n\nReturn to first occurrence?"),
                                       _("Message"), wxYES_NO | wxCENTRE, this);
        // Both answers need the reset: Yes scans again from row 0 in this same call, No leaves a
        // fresh start for the next one.
        searchMatched = false;
        searchRow = 0;
        searchFirstRow = -1;
        if (reply == wxNO)
        {
            buttonSearch->SetLabel(_("Search"));
            AddMnemonics(this);
            return;
        }
    }
}

// Keeps the button's state in step with the text, and makes changed text start a new search.
void Accounts::OnComboBoxSearchTextUpdated(wxCommandEvent&)
{
    const wxString value = comboBoxSearch->GetValue();
    // Empty text disables the button just while the drop-down list is empty too; the "Search..."
    // prompt does not count as text.
    if ((value.empty() && comboBoxSearch->GetCount() == 0) || value == _("Search..."))
    {
        buttonSearch->Enable(false);
        return;
    }
    comboBoxSearch->SetFont(searchFont);
    buttonSearch->Enable(true);
    // The button may still read "Next", which does not rewind the search, so the position is put
    // back here.
    searchRow = 0;
    searchFirstRow = -1;
}

void Accounts::OnComboBoxSearchSelected(wxCommandEvent&)
{
    searchText = comboBoxSearch->GetValue();
    // Search takes its text by value, so storing the lower-case form in searchText does not alter
    // its argument.
    Search(searchText);
}

// Enter acts like choosing an entry: unlike a click on the button, it does not add the text to the
// drop-down list.
void Accounts::OnComboBoxSearchSearchEnter(wxCommandEvent& event)
{
    OnComboBoxSearchSelected(event);
}

void Accounts::OnBUTTONSearchClick(wxCommandEvent&)
{
    searchText = comboBoxSearch->GetValue();
    bool known = false;
    // Case is ignored, so "Rent" is not added when "rent" is already there.
    for (unsigned int i = 0; i < comboBoxSearch->GetCount() && !known; ++i)
        known = comboBoxSearch->GetString(i).CmpNoCase(searchText) == 0;
    if (!known && !searchText.empty())
    {
        // Inserting into the drop-down list must not change the typed text.
        const wxString typed = searchText;
        comboBoxSearch->Insert(typed, 0);
        // ChangeValue sends no text event, so OnComboBoxSearchTextUpdated does not run and a
        // search under "Next" keeps its position.
        comboBoxSearch->ChangeValue(typed);
    }
    Search(searchText);
}

void Accounts::OnComboSearchEnterWindow(wxMouseEvent& event)
{
    // The prompt goes away as the mouse enters, without a text event, so the button stays as it
    // was until something is typed.
    if (comboBoxSearch->GetValue() == _("Search..."))
        comboBoxSearch->ChangeValue(wxEmptyString);
    comboBoxSearch->SetFocus();
    event.Skip();
}

void Accounts::OnTEXTCTRLSearchSetFocus(wxFocusEvent& event)
{
    // Skipping the event lets the control do its own focus handling, which wxWidgets requires.
    event.Skip();
}
