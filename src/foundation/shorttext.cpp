// Text fields sized to their content.

#include "foundation/shorttext.h"

ShortTextCtrl::ShortTextCtrl(wxWindow* parent, wxWindowID id, const wxString& sample, const wxString& value,
                             long style)
    : wxTextCtrl(parent, id, value, wxDefaultPosition, wxDefaultSize, style & ~(wxTE_CENTRE | wxTE_RIGHT)),
      sample(sample)
{
    // The size given at creation was measured before the sample was known.
    InvalidateBestSize();
    SetInitialSize();
}

wxSize ShortTextCtrl::DoGetBestSize() const
{
    // Measured again with each new font. The text keeps to the left: for
    // centred or right-aligned text GTK reports margins that follow the
    // current width, and the field would widen at each new measure.
    wxSize best = wxTextCtrl::DoGetBestSize();
    best.x = GetSizeFromTextSize(GetTextExtent(sample).x).x;
    return best;
}
