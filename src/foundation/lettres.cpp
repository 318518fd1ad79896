// The letter picker dialog and its grid of squares.

#include "foundation/lettres.h"

#include "foundation/keyboard.h"
#include "foundation/uihelpers.h"

#include <wx/dcclient.h>
#include <wx/dcmemory.h>

namespace
{

// Shared by the dialog and its grid; Lettres::Init sets them.
wxString lettres;
// Side of one cell in pixels; with 9 by 3 cells the client area comes to 198 by 66.
int squareSide = 22;
int fontSize = 10;
wxString fontName;
wxColour LightGreen(200, 255, 200);
wxColour White(255, 255, 255);
wxColour Black(0, 0, 0);

// The last square clicked in this run; never reset, so a picker closed
// without a click gives the previous choice.
char selectedLetter = 0;
int col = 0;
int row = 0;
wxWindow* m_LettresOwner = nullptr;

// The grid has 27 squares, one for each character of lettres; a larger grid without a longer
// string would index past its end.
const int columns = 9;
const int rows = 3;

// A tile one pixel smaller than its cell each way (21 by 21 for a side of 22), so that neighbours
// keep a line between them.
wxBitmap Square(const wxColour& colour)
{
    wxBitmap bitmap(squareSide - 1, squareSide - 1);
    wxMemoryDC dc(bitmap);
    dc.SetBrush(wxBrush(colour));
    dc.SetPen(wxPen(colour, 1));
    dc.DrawRectangle(0, 0, squareSide - 1, squareSide - 1);
    // The bitmap must leave the memory DC before another DC draws it.
    dc.SelectObject(wxNullBitmap);
    return bitmap;
}

} // namespace

wxIMPLEMENT_DYNAMIC_CLASS(Lettres, wxDialog);

wxBEGIN_EVENT_TABLE(Lettres, wxDialog)
    EVT_CLOSE(Lettres::OnCloseWindow)
wxEND_EVENT_TABLE()

Lettres::Lettres()
{
    Init();
}

Lettres::Lettres(wxWindow* parent, wxWindowID id, const wxString& caption, const wxPoint& pos,
                 const wxSize& size, long style)
{
    Init();
    Create(parent, id, caption, pos, size, style);
}

// The second step after the default constructor. The panel has to exist before PrepareKeyboard,
// which works on the dialog's controls.
bool Lettres::Create(wxWindow* parent, wxWindowID id, const wxString& caption, const wxPoint& pos,
                     const wxSize& size, long style)
{
    SetExtraStyle(wxWS_EX_BLOCK_EVENTS);
    wxDialog::Create(parent, id, caption, pos, size, style, "dialog");
    CreateControls();
    PrepareKeyboard(this);
    LayOutNeverBelowMinimum(this);
    if (GetSizer())
        GetSizer()->SetSizeHints(this);
    return true;
}

// Resets the shared look and letters but leaves selectedLetter alone, which is how the previous
// choice lasts from one picker to the next. The 27th character is the blank.
void Lettres::Init()
{
    lettres = "ABCDEFGHIJKLMNOPQRSTUVWXYZ ";
    LightGreen = wxColour(200, 255, 200);
    White = wxColour(255, 255, 255);
    Black = wxColour(0, 0, 0);
    fontSize = 10;
    squareSide = 22;
    fontName = "Courier";
}

void Lettres::CreateControls()
{
    SetClientSize(columns * squareSide, rows * squareSide);
    Layout();
    auto* selector = new LetterSelector(this, wxPoint(0, 0));
    selector->Show();
}

// Ends a modal run with the code of selectedLetter, 67 after a click on C; the cast keeps the
// result from going negative where char is signed. Shown without ShowModal, the dialog is left to
// the default close handling.
void Lettres::OnCloseWindow(wxCloseEvent& event)
{
    if (IsModal())
        EndModal(static_cast<unsigned char>(selectedLetter));
    else
        event.Skip();
}

LetterSelector::LetterSelector(wxWindow* parent, wxPoint pos)
    : wxPanel(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL | wxNO_BORDER,
              "panel")
{
    m_LettresOwner = parent;
    Move(pos);
    SetSize(columns * squareSide, rows * squareSide);
    Bind(wxEVT_PAINT, &LetterSelector::OnPaint, this);
    Bind(wxEVT_LEFT_UP, &LetterSelector::OnLeftUp, this);
    SetBackgroundStyle(wxBG_STYLE_PAINT);
}

LetterSelector::~LetterSelector() = default;

void LetterSelector::OnPaint(wxPaintEvent& /*event*/)
{
    wxPaintDC dc(this);
    PrepareDC(dc);
    PaintGrid(dc);
}

void LetterSelector::PaintGrid(wxDC& dc)
{
    const int s = squareSide;
    dc.SetFont(wxFont(fontSize, wxFONTFAMILY_SWISS, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_NORMAL, false,
                      fontName));
    const wxBitmap white = Square(White);
    const wxBitmap green = Square(LightGreen);
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c)
        {
            dc.DrawBitmap((r + c) % 2 ? white : green, c * s, r * s, true);
            // Row 1, column 2 reads index 1 * 9 + 2 = 11, the L.
            const wxString letter(lettres[r * columns + c]);
            const wxSize extent = dc.GetTextExtent(letter);
            dc.SetPen(wxPen(Black, 1));
            dc.DrawText(letter, c * s + (s - extent.GetWidth()) / 2,
                        r * s + (s - extent.GetHeight()) / 2);
        }

    // The blank square closes the picker without moving the list.
    dc.SetPen(wxPen(wxColour(255, 0, 0), 5));
    // The last square's column 8 and row 2 are written out here and must follow columns and rows.
    dc.DrawLine(8 * s + 5, 2 * s + 5, 9 * s - 6, 3 * s - 5);
    dc.DrawLine(8 * s + 5, 3 * s - 5, 9 * s - 6, 2 * s + 5);
}

// A release at (50, 30) gives column 2, row 1, hence L. selectedLetter must be set before Close,
// since OnCloseWindow reads it.
void LetterSelector::OnLeftUp(wxMouseEvent& event)
{
    const int s = squareSide;
    const wxPoint at = event.GetPosition();
    // A press that started on a square and was released outside the grid
    // chooses nothing.
    if (at.x < 0 || at.y < 0 || at.x >= columns * s || at.y >= rows * s)
        return;
    // Integer division turns -5 / 22 into 0, the first column, so the bounds test has to come
    // first.
    col = at.x / s;
    row = at.y / s;
    selectedLetter = static_cast<char>(lettres[row * columns + col].GetValue());
    m_LettresOwner->Close(false);
}
