#pragma once
// What a credit to a life insurance account is, as the transfer asks it.

#include <wx/font.h>
#include <wx/object.h>
#include <wx/string.h>

class CAVCreditTransactionDTX : public wxObject
{
    wxDECLARE_DYNAMIC_CLASS(CAVCreditTransactionDTX);

public:
    CAVCreditTransactionDTX();
    CAVCreditTransactionDTX(const CAVCreditTransactionDTX& other);
    ~CAVCreditTransactionDTX() override;

    void Init();
    void Copy(const CAVCreditTransactionDTX& other);
    CAVCreditTransactionDTX& operator=(const CAVCreditTransactionDTX& other);
    bool operator==(const CAVCreditTransactionDTX& other) const;

    wxString CreditKind; // out: the chosen label, translated
    wxFont Font;
};
