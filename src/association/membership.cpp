/*
 * Shows the year's members in a modal dialog, reorders them at a click on a column title and
 * exports the grid. Opening it writes to the database: TransferDataToWindow has NumberMembers
 * number everyone before the first display, whereas a click only reads the stored cards back.
 * CreateControls must come first, as it makes the grid and table the other methods use. Each
 * refill replaces the table's rows, then calls FitList.
 */
#include "association/membership.h"

#include "association/members.h"
#include "association/texttable.h"
#include "foundation/dberror.h"
#include "foundation/uihelpers.h"
#include "printing/gridexport.h"

#include <wx/button.h>
#include <wx/grid.h>
#include <wx/intl.h>
#include <wx/sizer.h>

#include <algorithm>

using namespace association;

wxIMPLEMENT_DYNAMIC_CLASS(Membership, wxDialog);

wxBEGIN_EVENT_TABLE(Membership, wxDialog)
    EVT_GRID_LABEL_LEFT_CLICK(Membership::OnLabelLeftClick)
    EVT_BUTTON(ID_BUTTON_MM_END, Membership::OnBUTTONMMEndClick)
    EVT_BUTTON(ID_BUTTON_MM_EXCEL, Membership::OnBUTTONMMExcelClick)
wxEND_EVENT_TABLE()

void Membership::CreateControls()
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    SetSizer(top);
    gridMembers = new wxGrid(this, ID_GRID_MEMBERS, wxDefaultPosition, wxDefaultSize,
                             wxSUNKEN_BORDER | wxHSCROLL | wxVSCROLL);
    gridMembers->SetDefaultColSize(50);
    gridMembers->SetDefaultRowSize(25);
    gridMembers->SetColLabelSize(25);
    gridMembers->SetRowLabelSize(50);
    table = new TextTable(MemberColumnSet());
    // The grid owns the table from here on (true), so the pointer kept in table must not be
    // deleted.
    gridMembers->SetTable(table, true, wxGrid::wxGridSelectCells);
    top->Add(gridMembers, 1, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    top->Add(buttons, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    buttonMMEnd = new wxButton(this, ID_BUTTON_MM_END, _("End"));
    buttons->Add(buttonMMEnd, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    buttonMMExcel = new wxButton(this, ID_BUTTON_MM_EXCEL, _("Excel"));
    buttons->Add(buttonMMExcel, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    buttonMMEnd->SetDefault();
}

bool Membership::TransferDataToWindow()
{
    // With no database the list stays empty and clicks on the titles do nothing.
    database = dtxMembership.Database;
    if (dtxMembership.Font.IsOk())
    {
        SetFontAll(this, dtxMembership.Font);
        gridMembers->SetDefaultCellFont(dtxMembership.Font);
    }
    gridMembers->SetCellHighlightPenWidth(0);
    // Only the height is limited; a longer list scrolls inside the grid.
    gridMembers->SetMaxSize(wxSize(-1, FromDIP(600)));
    std::vector<Member> members;
    if (database != nullptr)
    {
        // Nothing is listed that was not stored.
        try
        {
            members = NumberMembers(database, dtxMembership.ExerciseStartYear, dtxMembership.FeeCategory);
        }
        catch (const wxSQLite3Exception&)
        {
            members.clear();
            ShowDatabaseError(this);
        }
    }
    table->Replace(MemberLines(members));
    memberCount = static_cast<int>(members.size());
    FitList(true);
    return wxDialog::TransferDataToWindow();
}

void Membership::FitList(bool centre)
{
    FitGridColumns(gridMembers, *table);
    // Room for a name typed later, and a dialog that is not a sliver.
    gridMembers->SetColSize(0, std::max(gridMembers->GetColSize(0), FromDIP(180)));
    // wxWidgets caches a window's best size, so it is dropped before Refit measures the dialog
    // with the new columns.
    gridMembers->InvalidateBestSize();
    Refit(this);
    if (centre)
        CentreOnParent();
}

void Membership::OnLabelLeftClick(wxGridEvent& event)
{
    // Only the name and number columns have an order; a row label, the
    // corner or the blank column change nothing.
    const int column = event.GetCol();
    // A click on a column title comes with row -1.
    if (event.GetRow() != -1 || (column != 0 && column != 1) || database == nullptr)
        return;
    std::vector<Member> members;
    // The rows go into a local list first, so a failed read leaves the grid as it was.
    if (!GuardDatabase(this, {}, [&] { members = StoredMembers(database, column); }))
        return;
    table->Replace(MemberLines(members));
    memberCount = static_cast<int>(members.size());
    // Not centred again, so the dialog stays where the user moved it.
    FitList(false);
}

void Membership::OnBUTTONMMEndClick(wxCommandEvent&)
{
    EndModal(5100);
}

void Membership::OnBUTTONMMExcelClick(wxCommandEvent&)
{
    // The texts come from the grid, so the export follows the order now shown. The dialog closes
    // only if MyExcel returns true, with the same code as the End button.
    if (MyExcel(TextsOfGrid(gridMembers), dtxMembership.ExportFolder, _("Members")))
        EndModal(5100);
}
