#pragma once
// Data carried between the split picker and the element dialog: the names
// offered, and on OK the two names checked.

#include <wx/arrstr.h>
#include <wx/object.h>

class SplitAmountDTX : public wxObject
{
    wxDECLARE_DYNAMIC_CLASS(SplitAmountDTX);

public:
    SplitAmountDTX();
    SplitAmountDTX(const SplitAmountDTX& other);
    ~SplitAmountDTX() override;

    void Init();
    void Copy(const SplitAmountDTX& other);
    SplitAmountDTX& operator=(const SplitAmountDTX& other);
    bool operator==(const SplitAmountDTX& other) const;

    wxArrayString* Persons = nullptr;
};
