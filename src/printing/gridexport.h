#pragma once
// Two writers of ';'-separated files for spreadsheets: MyExcel, which writes
// a grid's labels and cells to a ".csv" file named after a title (and a
// period) and the time of writing, adding to a file of the same name; and
// the year's every transaction to "MouvementsGestionComptes.txt". Every
// field is followed by ';' and written by CsvField, so each value stays in
// its column and no text runs as a formula.

#include <wx/arrstr.h>
#include <wx/datetime.h>
#include <wx/string.h>
#include <wx/wxsqlite3.h>

#include <functional>
#include <vector>

class wxGrid;
class wxWindow;

// A grid's column labels, their widths on screen and the cell texts by row.
struct GridTexts
{
    wxArrayString labels;
    std::vector<int> widths;
    std::vector<std::vector<wxString>> cells;
};
GridTexts TextsOfGrid(const wxGrid* grid);

// The clock of MyExcel's time stamp (the local time unless a test sets it).
std::function<wxDateTime()>& ExportClock();

// "YYYY-MM-DD HHhMM" of when.
wxString ExportTimeStamp(const wxDateTime& when);

// title + "  Document produced on " + stamp + ".csv" (in the interface's language); with a period, the
// first seven characters of both dates between the title and the stamp.
wxString MyExcelFileName(const wxString& title, const wxString& stamp);
wxString MyExcelFileName(const wxString& title, const wxString& from, const wxString& to, const wxString& stamp);

// Writes the grid into folder (ending with "/") and says where; the file of
// the same name, written in the same minute, keeps its lines and gets the new
// ones after them. Gives whether the file was written.
bool MyExcel(const GridTexts& grid, const wxString& folder, const wxString& title);
bool MyExcel(const GridTexts& grid, const wxString& folder, const wxString& title, const wxString& from,
             const wxString& to);

// The name of the all-transactions file.
extern const char* const AllTransactionsFileName;

// The all-transactions file: the translated captions of the 14 columns of
// Mouvements, then every row of the table; Montant as an amount with the
// decimal comma. Throws wxSQLite3Exception.
wxString AllTransactionsText(wxSQLite3Database* db);
