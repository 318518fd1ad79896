#pragma once
// A one-line text field as wide as the longest text it is meant for (a day,
// a rank, an amount), in whatever font the dialog is given.

#include <wx/textctrl.h>

class ShortTextCtrl : public wxTextCtrl
{
public:
    // sample: the widest text the field must show whole, e.g. "00" for a day.
    // The text keeps to the left whatever the style says.
    ShortTextCtrl(wxWindow* parent, wxWindowID id, const wxString& sample, const wxString& value = wxEmptyString,
                  long style = 0);

protected:
    wxSize DoGetBestSize() const override;

private:
    wxString sample;
};
