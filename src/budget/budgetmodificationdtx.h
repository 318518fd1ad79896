#pragma once
// In: the category shown (a main name, or a whole path when a line is
// added), the sub-category of a modified sub-category line, the preset sense
// ("D" or empty: expenditure; "C": receipt) and amount (whole units, no
// sign). Out: the sense chosen and the amount typed, led by "-" for an
// expenditure.

#include <wx/font.h>
#include <wx/object.h>
#include <wx/string.h>

class BudgetModificationDTX : public wxObject
{
    wxDECLARE_DYNAMIC_CLASS(BudgetModificationDTX);

public:
    wxString Categorie;
    wxString SubCategory;
    wxString DebitCredit;
    wxString Montant;
    wxFont Font;
};
