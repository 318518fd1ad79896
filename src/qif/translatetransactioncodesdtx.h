#pragma once
// Data carried between the QIF reader and the code-translation question.

#include <wx/arrstr.h>
#include <wx/font.h>
#include <wx/object.h>
#include <wx/string.h>

class TranslateTransactionCodesDTX : public wxObject
{
    wxDECLARE_DYNAMIC_CLASS(TranslateTransactionCodesDTX);

public:
    wxFont Font;             // unset: the toolkit's font
    wxString QuickenCode;    // the code asked about
    wxString TranslatedCode; // out: an instrument of the list, or the code kept
    wxArrayString* InstrumentList = nullptr; // the names offered (the caller's, read only)
    wxString Caption;        // shown in place of the code when not empty
};
