#pragma once
// In: the font, the names to offer (the caller's list, edited in place) and
// the one ticked at first. Out: the names kept, in the same list.

#include <wx/arrstr.h>
#include <wx/font.h>
#include <wx/object.h>

class SimilarThirdPartiesDTX : public wxObject
{
    wxDECLARE_DYNAMIC_CLASS(SimilarThirdPartiesDTX);

public:
    wxFont Font;
    int PreselectedIndex = -1;
    wxArrayString* TierList = nullptr;
};
