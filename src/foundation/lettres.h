#pragma once
// The letter picker: a small captionless modal dialog showing the alphabet
// as a 9 x 3 grid of squares. One click closes it; ShowModal gives the
// character code of the square (the crossed last square is the blank, which
// moves no list), or the letter chosen last in this run when it is closed
// without a click (0 before any choice).

#include <wx/bitmap.h>
#include <wx/dialog.h>
#include <wx/icon.h>
#include <wx/panel.h>

class Lettres : public wxDialog
{
    wxDECLARE_DYNAMIC_CLASS(Lettres);
    wxDECLARE_EVENT_TABLE();

public:
    Lettres();
    // Callers pass their own window, wxID_ANY, an empty caption, a position
    // beside their list and the style wxCLOSE_BOX alone.
    Lettres(wxWindow* parent, wxWindowID id = wxID_ANY, const wxString& caption = wxEmptyString,
            const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
            long style = wxCLOSE_BOX);

    bool Create(wxWindow* parent, wxWindowID id = wxID_ANY, const wxString& caption = wxEmptyString,
                const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                long style = wxCLOSE_BOX);
    void Init();
    void CreateControls();

    void OnCloseWindow(wxCloseEvent& event);
};

// The grid of squares; a left-button release on a square chooses its
// character and closes the owning dialog.
class LetterSelector : public wxPanel
{
public:
    LetterSelector(wxWindow* parent, wxPoint pos);
    ~LetterSelector() override;

    void OnPaint(wxPaintEvent& event);
    void OnLeftUp(wxMouseEvent& event);
    // The whole grid, as the paint handler draws it.
    void PaintGrid(wxDC& dc);
};
