#pragma once
// Data carried between the VAT report and its caller.

#include <wx/colour.h>
#include <wx/font.h>
#include <wx/object.h>
#include <wx/vector.h>
#include <wx/wxsqlite3.h>

class ReportVatDTX : public wxObject
{
    wxDECLARE_DYNAMIC_CLASS(ReportVatDTX);

public:
    wxSQLite3Database* Database = nullptr; // the year reported
    wxVector<double>* Rates = nullptr;     // the five rates in percent, by class
    wxFont Font;
    wxColour OddRowColour;
};
