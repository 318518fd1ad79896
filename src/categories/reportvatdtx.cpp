#include "categories/reportvatdtx.h"

wxIMPLEMENT_DYNAMIC_CLASS(ReportVatDTX, wxObject);

ReportVatDTX::ReportVatDTX() = default;

ReportVatDTX::ReportVatDTX(const ReportVatDTX& other) : wxObject()
{
    Copy(other);
}

ReportVatDTX::~ReportVatDTX() = default;

void ReportVatDTX::Init() {}

void ReportVatDTX::Copy(const ReportVatDTX& other)
{
    if (&other == this)
        return;
    Database = other.Database;
    Rates = other.Rates;
    Font = other.Font;
    OddRowColour = other.OddRowColour;
}

ReportVatDTX& ReportVatDTX::operator=(const ReportVatDTX& other)
{
    Copy(other);
    return *this;
}

bool ReportVatDTX::operator==(const ReportVatDTX& other) const
{
    return Database == other.Database && Rates == other.Rates && Font == other.Font &&
           OddRowColour == other.OddRowColour;
}
