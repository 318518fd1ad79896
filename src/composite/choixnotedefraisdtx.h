#pragma once
// Data carried to the expense-report chooser.

#include <wx/font.h>
#include <wx/object.h>
#include <wx/string.h>
#include <wx/wxsqlite3.h>

class ChoixNoteDeFraisDTX : public wxObject
{
    wxDECLARE_DYNAMIC_CLASS(ChoixNoteDeFraisDTX);

public:
    ChoixNoteDeFraisDTX();
    ChoixNoteDeFraisDTX(const ChoixNoteDeFraisDTX& other);
    ~ChoixNoteDeFraisDTX() override;

    void Init();
    void Copy(const ChoixNoteDeFraisDTX& other);
    ChoixNoteDeFraisDTX& operator=(const ChoixNoteDeFraisDTX& other);
    bool operator==(const ChoixNoteDeFraisDTX& other) const;

    wxSQLite3Database* Database = nullptr;
    wxFont Font;
    wxString Title;
};
