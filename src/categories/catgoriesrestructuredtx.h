#pragma once
// Data carried between the category restructuring dialog and its caller.

#include <wx/arrstr.h>
#include <wx/font.h>
#include <wx/object.h>

class CatgoriesRestructureDTX : public wxObject
{
    wxDECLARE_DYNAMIC_CLASS(CatgoriesRestructureDTX);

public:
    CatgoriesRestructureDTX();
    CatgoriesRestructureDTX(const CatgoriesRestructureDTX& other);
    ~CatgoriesRestructureDTX() override;

    void Init();
    void Copy(const CatgoriesRestructureDTX& other);
    CatgoriesRestructureDTX& operator=(const CatgoriesRestructureDTX& other);
    bool operator==(const CatgoriesRestructureDTX& other) const;

    wxArrayString* CategoryList = nullptr; // in/out: replaced by the edited entries on OK
    wxFont Font;
};
