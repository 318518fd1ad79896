#pragma once
// The letter jump of the reference lists: the letter picker beside the list,
// then the list scrolled so that the first name with that initial is on top.

#include <wx/string.h>

class TransactionList;
class wxDialog;

// The first row whose column-0 text begins with letter once upper-cased, or
// -1.
long FirstRowWithInitial(const TransactionList& list, wxChar letter);

// Shows the picker at the list's left edge and the dialog's top, then
// scrolls to the first row with the chosen initial (the selection is left
// alone) and gives the list the focus. Gives the row, -1 when none.
long JumpToLetter(wxDialog* dialog, TransactionList* list);
