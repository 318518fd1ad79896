#include "categories/classestvadtx.h"

wxIMPLEMENT_DYNAMIC_CLASS(ClassesTVADTX, wxObject);

ClassesTVADTX::ClassesTVADTX() = default;

ClassesTVADTX::ClassesTVADTX(const ClassesTVADTX& other) : wxObject()
{
    Copy(other);
}

ClassesTVADTX::~ClassesTVADTX() = default;

void ClassesTVADTX::Init() {}

void ClassesTVADTX::Copy(const ClassesTVADTX& other)
{
    if (&other == this)
        return;
    RateTexts = other.RateTexts;
    Font = other.Font;
    GlobalDatabase = other.GlobalDatabase;
}

ClassesTVADTX& ClassesTVADTX::operator=(const ClassesTVADTX& other)
{
    Copy(other);
    return *this;
}

bool ClassesTVADTX::operator==(const ClassesTVADTX& other) const
{
    return RateTexts == other.RateTexts && Font == other.Font && GlobalDatabase == other.GlobalDatabase;
}
