#pragma once
// What a credit to a life insurance account is, as the transfer asks it.

#include <wx/font.h>
#include <wx/object.h>
#include <wx/string.h>

class CAVCreditTransactionDTX : public wxObject
{
    wxDECLARE_DYNAMIC_CLASS(CAVCreditTransactionDTX);

public:
    wxString CreditKind; // out: the chosen label, translated
    wxFont Font;
};
