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
    SimilarThirdPartiesDTX() = default;
    SimilarThirdPartiesDTX(const SimilarThirdPartiesDTX& other) : wxObject() { Copy(other); }
    ~SimilarThirdPartiesDTX() override = default;
    SimilarThirdPartiesDTX& operator=(const SimilarThirdPartiesDTX& other)
    {
        Copy(other);
        return *this;
    }
    bool operator==(const SimilarThirdPartiesDTX& other) const
    {
        return Font == other.Font && PreselectedIndex == other.PreselectedIndex && TierList == other.TierList;
    }
    void Copy(const SimilarThirdPartiesDTX& other)
    {
        Font = other.Font;
        PreselectedIndex = other.PreselectedIndex;
        TierList = other.TierList;
    }
    void Init() {}

    wxFont Font;
    int PreselectedIndex = -1;
    wxArrayString* TierList = nullptr;
};
