/*
 * Builds and fills a modal box that presents the program: a grid of facts above a read-only text
 * with the licence notice. CreateControls makes the windows with no data in them, and
 * TransferDataToWindow later fills them from dtx, so dtx must be complete before that call. The
 * maker's name and contact come from build macros instead of dtx. OK only ends the modal loop and
 * hands no data back.
 */
#include "app/apropos.h"

#include "foundation/uihelpers.h"

#include <wx/button.h>
#include <wx/grid.h>
#include <wx/intl.h>
#include <wx/sizer.h>
#include <wx/statbmp.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

// The maker's name and address: settings of the build.
#ifndef TALLORA_AUTHOR
#define TALLORA_AUTHOR "The Tallora developers"
#endif
#ifndef TALLORA_CONTACT
#define TALLORA_CONTACT ""
#endif

wxString MakerContact()
{
    return TALLORA_CONTACT;
}

wxString LicenceNotice()
{
    // The adjacent literals join into one string, so a piece that stops in mid-sentence must end
    // with a space. The text does not go through _(), so it stays in English whatever the language
    // of the program.
    return "Tallora is free software: you can redistribute it and/or modify it under the terms "
           "of the GNU General Public License as published by the Free Software Foundation, "
           "either version 3 of the License, or (at your option) any later version.\n\n"
           "Tallora is distributed in the hope that it will be useful, but WITHOUT ANY "
           "WARRANTY; without even the implied warranty of MERCHANTABILITY or FITNESS FOR A "
           "PARTICULAR PURPOSE. See the GNU General Public License for more details.\n\n"
           "You should have received a copy of the GNU General Public License along with "
           "Tallora. If not, see <https://www.gnu.org/licenses/>.\n\n"
           "SPDX-License-Identifier: GPL-3.0-or-later";
}

wxIMPLEMENT_DYNAMIC_CLASS(Apropos, wxDialog);

// Events without an entry here go on to the wxDialog table.
wxBEGIN_EVENT_TABLE(Apropos, wxDialog)
    EVT_BUTTON(ID_BUTTON_APROPOS_OK, Apropos::OnButton1Click)
wxEND_EVENT_TABLE()

void Apropos::CreateControls()
{
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    SetSizer(sizer);

    auto* inner = new wxBoxSizer(wxVERTICAL);
    sizer->Add(inner, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);

    auto* picture = new wxStaticBitmap(this, wxID_STATIC, GetBitmapResource("doz32.xpm"),
                                       wxDefaultPosition, wxSize(32, 32));
    inner->Add(picture, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);

    gridApropos = new wxGrid(this, ID_GRID_APROPOS, wxDefaultPosition, wxDefaultSize,
                             wxSUNKEN_BORDER | wxHSCROLL | wxVSCROLL);
    gridApropos->SetDefaultColSize(50);
    gridApropos->SetDefaultRowSize(25);
    gridApropos->SetColLabelSize(25);
    gridApropos->SetRowLabelSize(50);
    // Row 0 is for the program's name and rows 1 to 5 for the facts that TransferDataToWindow
    // writes.
    gridApropos->CreateGrid(6, 2, wxGrid::wxGridSelectCells);
    gridApropos->EnableEditing(false);
    inner->Add(gridApropos, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);

    auto* licenceCaption = new wxStaticText(this, wxID_STATIC, _("GNU General Public License"));
    sizer->Add(licenceCaption, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);

    textCtrlLicence = new wxTextCtrl(this, ID_TEXTCTRL_LICENCE, wxEmptyString, wxDefaultPosition,
                                     wxSize(400, 200), wxTE_MULTILINE | wxTE_READONLY);
    sizer->Add(textCtrlLicence, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);

    auto* button = new wxButton(this, ID_BUTTON_APROPOS_OK, _("OK"));
    sizer->Add(button, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
}

bool Apropos::TransferDataToWindow()
{
    SetFontAll(this, dtx.Font, true, nullptr, nullptr);
    // Without a valid font in dtx the dialog's own font is the base, so the heading is two points
    // larger either way: 10 points give 12.
    wxFont larger = dtx.Font.IsOk() ? dtx.Font : GetFont();
    larger.SetPointSize(larger.GetPointSize() + 2);

    // The label strips sized in CreateControls are folded to nothing, which leaves a plain
    // two-column table.
    gridApropos->SetRowLabelSize(0);
    gridApropos->SetColLabelSize(0);
    gridApropos->SetCellHighlightPenWidth(0);
    if (dtx.Font.IsOk())
        gridApropos->SetDefaultCellFont(dtx.Font);

    // The name takes both columns of row 0, so cell (0, 1) is covered and must stay unused.
    gridApropos->SetCellSize(0, 0, 1, 2);
    gridApropos->SetCellValue(0, 0, dtx.ApplicationName);
    gridApropos->SetCellFont(0, 0, larger);
    gridApropos->SetCellAlignment(0, 0, wxALIGN_CENTRE, wxALIGN_CENTRE);

    const wxString rows[5][2] = {
        {_("Version :"), dtx.Version},
        {_("Version date :"), dtx.BuildDate},
        {_("Author :"), TALLORA_AUTHOR},
        {_("Contact:"), MakerContact()},
        {_("Database path :"), dtx.DataFolder},
    };
    // Grid row n shows rows[n - 1], row 0 being the heading: row 1 gets the version, row 5 the
    // data folder. Another fact needs the array, this bound and the row count in CreateGrid
    // changed together.
    for (int row = 1; row <= 5; ++row)
    {
        gridApropos->SetCellValue(row, 0, rows[row - 1][0]);
        gridApropos->SetCellAlignment(row, 0, wxALIGN_RIGHT, wxALIGN_CENTRE);
        gridApropos->SetCellValue(row, 1, rows[row - 1][1]);
        gridApropos->SetCellAlignment(row, 1, wxALIGN_LEFT, wxALIGN_CENTRE);
    }
    // Measured only now, when the texts and fonts are in place; earlier the columns would be
    // fitted to empty cells.
    gridApropos->AutoSize();
    const wxColour background = GetBackgroundColour();
    gridApropos->SetDefaultCellBackgroundColour(background);
    for (int row = 0; row < gridApropos->GetNumberRows(); ++row)
        for (int col = 0; col < gridApropos->GetNumberCols(); ++col)
            gridApropos->SetCellBackgroundColour(row, col, background);

    textCtrlLicence->SetValue(LicenceNotice());
    // Puts the caret at the start so that the notice is read from its first line.
    textCtrlLicence->SetInsertionPoint(0);

    Fit();
    Layout();
    Refresh();
    return wxDialog::TransferDataToWindow();
}

void Apropos::OnButton1Click(wxCommandEvent&)
{
    EndModal(wxID_OK);
}
