#include "app/information.h"

#include "foundation/keyboard.h"

#include <wx/sizer.h>

wxIMPLEMENT_DYNAMIC_CLASS(Information, wxDialog);

wxBEGIN_EVENT_TABLE(Information, wxDialog)
wxEND_EVENT_TABLE()

Information::Information()
{
    Init();
}

Information::Information(wxWindow* parent, wxWindowID id, const wxString& caption,
                         const wxPoint& pos, const wxSize& size, long style)
{
    Init();
    Create(parent, id, caption, pos, size, style);
}

bool Information::Create(wxWindow* parent, wxWindowID id, const wxString& caption,
                         const wxPoint& pos, const wxSize& size, long style)
{
    SetExtraStyle(wxWS_EX_BLOCK_EVENTS);
    wxDialog::Create(parent, id, caption, pos, size, style, "dialog");
    CreateControls();
    PrepareKeyboard(this);
    if (GetSizer())
        GetSizer()->SetSizeHints(this);
    CentreOnScreen(wxBOTH);
    return true;
}

void Information::Init()
{
}

void Information::CreateControls()
{
    SetSizer(new wxBoxSizer(wxVERTICAL));
}

wxBitmap Information::GetBitmapResource(const wxString&)
{
    return wxNullBitmap;
}

wxIcon Information::GetIconResource(const wxString&)
{
    return wxNullIcon;
}

bool Information::ShowToolTips()
{
    return true;
}
