/*
 * Builds a bare window: an empty vertical sizer, no event handlers, centred on the screen.
 */
#include "app/information.h"

#include <wx/sizer.h>

wxIMPLEMENT_DYNAMIC_CLASS(Information, wxDialog);

wxBEGIN_EVENT_TABLE(Information, wxDialog)
wxEND_EVENT_TABLE()

void Information::AfterCreate()
{
    CentreOnScreen(wxBOTH);
}

void Information::CreateControls()
{
    SetSizer(new wxBoxSizer(wxVERTICAL));
}
