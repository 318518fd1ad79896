#include "app/aproposdtx.h"

wxIMPLEMENT_DYNAMIC_CLASS(AproposDTX, wxObject);

AproposDTX::AproposDTX() = default;

AproposDTX::AproposDTX(const AproposDTX& other) : wxObject()
{
    Copy(other);
}

AproposDTX& AproposDTX::operator=(const AproposDTX& other)
{
    Copy(other);
    return *this;
}

bool AproposDTX::operator==(const AproposDTX& other) const
{
    return ApplicationName == other.ApplicationName && BuildDate == other.BuildDate
           && DataFolder == other.DataFolder && Font == other.Font && Version == other.Version;
}

void AproposDTX::Copy(const AproposDTX& other)
{
    if (&other == this)
        return;
    ApplicationName = other.ApplicationName;
    BuildDate = other.BuildDate;
    DataFolder = other.DataFolder;
    Font = other.Font;
    Version = other.Version;
}

void AproposDTX::Init()
{
}
