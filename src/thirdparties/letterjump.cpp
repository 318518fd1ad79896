/*
 * Lets the user pick a letter and scrolls a list to the first name that starts with it.
 * JumpToLetter shows the picker and passes a positive result to FirstRowWithInitial, which scans
 * column 0 from the top.
 */
#include "thirdparties/letterjump.h"

#include "foundation/lettres.h"
#include "view/transactionlist.h"

long FirstRowWithInitial(const TransactionList& list, wxChar letter)
{
    for (long row = 0; row < list.RowCount(); ++row)
    {
        const wxString name = list.Cell(row, 0);
        // Only the name is upper-cased, so letter must already be a capital.
        if (!name.empty() && wxString(name[0]).Upper() == wxString(letter))
            return row;
    }
    return -1;
}

long JumpToLetter(wxDialog* dialog, TransactionList* list)
{
    const wxPoint at(dialog->GetPosition().x + list->GetPosition().x, dialog->GetPosition().y);
    int letter = 0;
    {
        Lettres picker(dialog, wxID_ANY, wxEmptyString, at, wxDefaultSize, wxCLOSE_BOX);
        letter = picker.ShowModal();
    }
    long row = -1;
    if (letter > 0)
    {
        row = FirstRowWithInitial(*list, static_cast<wxChar>(letter));
        if (row >= 0)
        {
            // Past the page first, then back: the row ends at the top.
            const long page = list->GetCountPerPage();
            // With 10 rows a page and row 20, row 29 is shown first, so stepping back leaves 20 on
            // top.
            list->EnsureVisible(std::min(list->RowCount() - 1, row + std::max(page - 1, 0L)));
            list->EnsureVisible(row);
        }
    }
    list->SetFocus();
    return row;
}
