/*
 * Builds the text of two spreadsheet exports, one from a grid and one from the Mouvements table.
 * For a grid, TextsOfGrid copies labels and cells into plain values, and MyExcel forms the file
 * name from the title and ExportClock, then leaves the writing and the messages to WriteGrid.
 * AllTransactionsText only returns its text; choosing the file and writing it are the caller's
 * part.
 */
#include "printing/gridexport.h"

#include "foundation/amounts.h"
#include "foundation/text.h"
#include "printing/exportfiles.h"

#include <wx/filename.h>
#include <wx/ffile.h>
#include <wx/grid.h>
#include <wx/intl.h>
#include <wx/log.h>
#include <wx/msgdlg.h>

const char* const AllTransactionsFileName = "MouvementsGestionComptes.txt";

GridTexts TextsOfGrid(const wxGrid* grid)
{
    // A null grid gives empty texts. A grid without a table still gives one empty string per
    // column, so that its rows keep their shape.
    GridTexts texts;
    if (grid == nullptr)
        return texts;
    wxGridTableBase* table = grid->GetTable();
    for (int c = 0; c < grid->GetNumberCols(); ++c)
    {
        texts.labels.push_back(grid->GetColLabelValue(c));
        texts.widths.push_back(grid->GetColSize(c));
    }
    texts.cells.resize(static_cast<std::size_t>(std::max(grid->GetNumberRows(), 0)));
    for (int r = 0; r < grid->GetNumberRows(); ++r)
        for (int c = 0; c < grid->GetNumberCols(); ++c)
            texts.cells[static_cast<std::size_t>(r)].push_back(table != nullptr ? table->GetValue(r, c)
                                                                                 : wxString());
    return texts;
}

std::function<wxDateTime()>& ExportClock()
{
    // The clock is handed out by reference: a function assigned to it stays in force for later
    // exports until another is assigned.
    static std::function<wxDateTime()> clock = [] { return wxDateTime::Now(); };
    return clock;
}

wxString ExportTimeStamp(const wxDateTime& when)
{
    // The 'h' between hour and minute, as in "2024-03-05 09h07", keeps a colon out of the file
    // name.
    return when.Format("%Y-%m-%d %Hh%M");
}

wxString MyExcelFileName(const wxString& title, const wxString& stamp)
{
    return title + "  " + wxString::Format(_("Document produced on %s"), stamp) + ".csv";
}

wxString MyExcelFileName(const wxString& title, const wxString& from, const wxString& to, const wxString& stamp)
{
    // With ISO dates the first seven characters are year and month: 2024-01-01 and 2024-03-31 give
    // "2024-01 - 2024-03".
    return title + " " + from.Left(7) + " - " + to.Left(7) + "  " + wxString::Format(_("Document produced on %s"), stamp) +
           ".csv";
}

namespace
{

bool WriteGrid(const GridTexts& grid, const wxString& folder, const wxString& name)
{
    // Folder and name are simply joined, so the folder must bring its own trailing separator.
    const wxString path = folder + name;
    wxString text;
    // Adding to a file means reading it whole, putting the new lines after the old text and
    // replacing the file in one go. A failure on the way thus leaves the earlier lines on disk
    // instead of a half-written addition.
    if (wxFileName::FileExists(path))
    {
        // Silences the toolkit's own log messages while the file is read; the box below tells the
        // user instead.
        wxLogNull quiet;
        std::string bytes;
        if (!ReadFileBytes(path, &bytes))
        {
            wxMessageBox(wxString::Format(_("The file '%s' could not be written."), path), _("Message"),
                         wxOK | wxCENTRE);
            return false;
        }
        // Written back from what it decodes to: a file that is no text
        // would lose what it held.
        if (!DecodeWholeText(bytes, &text))
        {
            wxMessageBox(wxString::Format(_("The file '%s' does not read as text: it was left as it is."), path),
                         _("Message"), wxOK | wxCENTRE);
            return false;
        }
        // An old last line without a line end gets one, or the new title would continue that line.
        if (!text.empty() && !text.EndsWith("\n") && !text.EndsWith("\r"))
            text += "\n";
    }
    wxString first = name;
    first.Replace(".csv", "");
    text << first << "\n";
    for (const wxString& label : grid.labels)
        text << CsvField(label) << ';';
    text << "\n";
    for (const std::vector<wxString>& row : grid.cells)
    {
        for (const wxString& cell : row)
            text << CsvField(cell) << ';';
        text << "\n";
    }
    if (!WriteExportFile(nullptr, path, text))
        return false;
    wxMessageBox(_("Writing the CSV file for spreadsheets in:\n\n") + folder + first, _("Message"), wxOK | wxCENTRE);
    return true;
}

} // namespace

bool MyExcel(const GridTexts& grid, const wxString& folder, const wxString& title)
{
    return WriteGrid(grid, folder, MyExcelFileName(title, ExportTimeStamp(ExportClock()())));
}

bool MyExcel(const GridTexts& grid, const wxString& folder, const wxString& title, const wxString& from,
             const wxString& to)
{
    return WriteGrid(grid, folder, MyExcelFileName(title, from, to, ExportTimeStamp(ExportClock()())));
}

wxString AllTransactionsText(wxSQLite3Database* db)
{
    // The captions stand in the order of the SELECT below; a column added, moved or removed must
    // change in both, along with the index of the amount and the count of 14.
    const wxString captions[] = {_("Ordinal"),   _("Account"),   _("Accounting date"), _("Transaction date"),
                                 _("Operation"), _("Third party"), _("Debit/Credit"),  _("Amount"),
                                 _("Category"),  _("Rec"),       _("Note"),            _("Nature"),
                                 _("NumGrandLivre"), _("Note detail")};
    wxString text;
    for (const wxString& caption : captions)
        text << CsvField(caption) << ';';
    text << "\n";
    // There is no ORDER BY, so the rows come in whatever order SQLite delivers them.
    wxSQLite3ResultSet rows = db->ExecuteQuery(
        "SELECT Ordinal, Compte, DateComptabilisation, DateOperation, Instrument, Tier, DebitCredit, Montant, "
        "Categorie, Rapprochement, Note, Nature, NumGrandLivre, NoteDetail FROM Mouvements");
    // Position of Montant in the SELECT, counted from 0.
    const int amount = 7;
    while (rows.NextRow())
    {
        for (int c = 0; c < 14; ++c)
        {
            // The amount is formatted from its integer value, a NULL counting as 0, and needs no
            // CsvField; the other columns are free to hold ';' or quotes and go through it.
            if (c == amount)
                text << MontantToEurosToString(static_cast<long>(rows.GetInt64(c, 0).GetValue()), true);
            else
                text << CsvField(rows.GetAsString(c));
            text << ';';
        }
        text << "\n";
    }
    return text;
}
