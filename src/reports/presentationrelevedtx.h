#pragma once
// What the statement layout dialog edits: one account's order of the
// instruments in its bank statement.

#include <wx/font.h>
#include <wx/object.h>
#include <wx/string.h>
#include <wx/wxsqlite3.h>

class PresentationReleveDTX : public wxObject
{
    wxDECLARE_DYNAMIC_CLASS(PresentationReleveDTX);

public:
    PresentationReleveDTX() = default;
    PresentationReleveDTX(const PresentationReleveDTX& other) : wxObject() { Copy(other); }
    ~PresentationReleveDTX() override = default;
    PresentationReleveDTX& operator=(const PresentationReleveDTX& other)
    {
        Copy(other);
        return *this;
    }
    bool operator==(const PresentationReleveDTX& other) const
    {
        return Database == other.Database && Compte == other.Compte && Font == other.Font &&
               AccountType == other.AccountType;
    }
    void Copy(const PresentationReleveDTX& other)
    {
        Database = other.Database;
        Compte = other.Compte;
        Font = other.Font;
        AccountType = other.AccountType;
    }
    void Init() {}

    wxSQLite3Database* Database = nullptr;
    wxString Compte;
    wxFont Font;
    wxString AccountType; // the English type, also its column in Instruments
};
