/*
 * Drives the matching window around a single StatementRun: ProcessStatement fills it,
 * StatementTable shows it in the grid without copying it, and WriteResults reads it back through
 * the grid. ApplyEnablingRule enables Process once an account, a statement file and an open year
 * database are there. Processing reads the file, matches its lines in memory against the account's
 * rows, ticks the matches in the database and only then shows the marks. Closing the window writes
 * the results and hides it, so the run and the connection stay for the next showing.
 */
#include "reconciliation/rapprochement.h"

#include "foundation/dberror.h"
#include "foundation/readprogress.h"
#include "foundation/uihelpers.h"
#include "reconciliation/marks.h"

#include <wx/button.h>
#include <wx/choice.h>
#include <wx/display.h>
#include <wx/filename.h>
#include <wx/filepicker.h>
#include <wx/grid.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

wxIMPLEMENT_DYNAMIC_CLASS(Rapprochement, wxDialog);

wxBEGIN_EVENT_TABLE(Rapprochement, wxDialog)
    EVT_CHOICE(ID_CHOICE_RAP_COMPTE, Rapprochement::OnChoiceSelected)
    EVT_FILEPICKER_CHANGED(ID_FILECTRL_RAP_FILE_PICKER, Rapprochement::OnFILECTRLRapFilePickerChanged)
    EVT_CHOICE(ID_CHOICE_RAP_ANNEE, Rapprochement::OnCHOICE2AnneeSelected)
    EVT_BUTTON(ID_BUTTON_RAP_PROCESS, Rapprochement::OnBUTTONRapProcessClick)
    EVT_GRID_CMD_CELL_RIGHT_CLICK(ID_GRID_RAP, Rapprochement::OnCellRightClick)
    EVT_BUTTON(ID_BUTTON_RAP_CLOSE, Rapprochement::OnBUTTONRapCloseClick)
    EVT_CLOSE(Rapprochement::OnCloseWindow)
wxEND_EVENT_TABLE()

namespace
{

// In the interface's language, in the grid and in the results file alike.
const char* const columnLabels[] = {wxTRANSLATE("Date"),  wxTRANSLATE("Third party"), wxTRANSLATE("Instrument"),
                                    wxTRANSLATE("Debit"), wxTRANSLATE("Credit"),      wxTRANSLATE("Rec")};

// wxTRANSLATE only marks the texts for the catalogue; the lookup happens here, at each call, so
// the labels follow the language in force.
std::vector<wxString> ColumnLabels()
{
    std::vector<wxString> labels;
    for (const char* label : columnLabels)
        labels.push_back(wxGetTranslation(label));
    return labels;
}

// The grid's cells are the run's rows where they stand: a statement of any
// length costs its compact rows once, not six texts a row again.
class StatementTable : public wxGridTableBase
{
public:
    // The table refers to the window's own run. Assigning a new run to that member changes the
    // cells at once, but the grid learns of a new row count only through Resized.
    explicit StatementTable(StatementRun& run) : run(run) {}

    int GetNumberRows() override
    {
        // An empty `only` means that all rows are shown: three statement lines make four rows, the
        // fourth being the one to fill.
        return only.empty() ? static_cast<int>(run.lines.size()) + 1 : static_cast<int>(only.size());
    }
    int GetNumberCols() override { return 6; }
    wxString GetValue(int row, int col) override { return Cell(row, col).ToWx(); }
    void SetValue(int row, int col, const wxString& value) override { Cell(row, col) = CompactText(value); }
    bool IsEmptyCell(int row, int col) override { return Cell(row, col).empty(); }
    wxString GetColLabelValue(int col) override { return wxGetTranslation(columnLabels[col]); }

    // Measuring every cell of a statement of any length would freeze the
    // window: the columns are fitted to the first rows, and to the longest
    // texts of each column further down (a text's width follows its length).
    void FitColumns()
    {
        constexpr size_t kFirstRows = 2000;
        constexpr size_t kLongest = 50;
        const size_t rows = run.lines.size() + 1;
        std::vector<int> measured;
        for (size_t row = 0; row < std::min(rows, kFirstRows); ++row)
            measured.push_back(static_cast<int>(row));
        // Up to 2000 rows are all measured already, and the search for long texts is skipped.
        for (int col = 0; col < 6 && rows > kFirstRows; ++col)
        {
            std::vector<std::pair<size_t, int>> longest; // (length, row), a heap of the shortest first
            for (size_t row = kFirstRows; row < rows; ++row)
            {
                const std::pair<size_t, int> entry(Cell(static_cast<int>(row), col).size(), static_cast<int>(row));
                // Once 50 rows are kept, a row gets in only when its text is longer than the
                // shortest one kept; on a tie the earlier row stays.
                if (longest.size() < kLongest || entry.first > longest.front().first)
                {
                    longest.push_back(entry);
                    std::push_heap(longest.begin(), longest.end(), std::greater<>());
                    // The heap has its shortest entry in front, so popping drops that one and the
                    // 50 longest remain without a full sort. With 10000 lines, at most 2000 + 6 *
                    // 50 = 2300 rows are measured; a row long in two columns is simply measured
                    // twice.
                    if (longest.size() > kLongest)
                    {
                        std::pop_heap(longest.begin(), longest.end(), std::greater<>());
                        longest.pop_back();
                    }
                }
            }
            for (const auto& entry : longest)
                measured.push_back(entry.second);
        }
        // The count must be taken before `only` is set, because GetNumberRows answers from `only`
        // from then on.
        const int before = GetNumberRows();
        // The table now poses as one holding just the measured rows, so AutoSizeColumns looks at
        // no others. The list has at least the row to fill, and so is not mistaken for the empty
        // "show everything" state.
        only = measured;
        Resized(before);
        GetView()->AutoSizeColumns(false);
        // Clearing the list brings all rows back; the grid still counts the measured ones, and
        // that is the number it has to drop.
        only.clear();
        Resized(static_cast<int>(measured.size()));
    }

    // Tells the grid that the run now has GetNumberRows() rows (the row
    // left to fill included), before before.
    void Resized(int before)
    {
        if (GetView() == nullptr)
            return;
        // All old rows are removed and all present ones appended, whatever the difference.
        // `before` must be the count the grid holds now, or its row count parts from the table's.
        wxGridTableMessage removed(this, wxGRIDTABLE_NOTIFY_ROWS_DELETED, 0, before);
        GetView()->ProcessTableMessage(removed);
        wxGridTableMessage added(this, wxGRIDTABLE_NOTIFY_ROWS_APPENDED, GetNumberRows());
        GetView()->ProcessTableMessage(added);
    }

private:
    // The last row is the one left to fill.
    CompactText& Cell(int row, int col)
    {
        // While the columns are fitted, the grid's row is a position in `only` and is turned into
        // the run's row first.
        if (!only.empty())
            row = only[static_cast<size_t>(row)];
        StatementRow& cells = static_cast<size_t>(row) < run.lines.size() ? run.lines[static_cast<size_t>(row)].row
                                                                          : run.pendingRow;
        // The order here must match columnLabels and the column numbers used elsewhere: 3 and 4
        // are the amounts, 5 is the mark.
        CompactText* columns[] = {&cells.date, &cells.label, &cells.instrument, &cells.debit, &cells.credit,
                                  &cells.mark};
        return *columns[col];
    }

    StatementRun& run;
    std::vector<int> only; // while the columns are fitted: the rows shown
};

} // namespace

Rapprochement::~Rapprochement()
{
    // Closing through this method keeps a database error on closing from leaving the destructor.
    CloseYearDatabase();
}

void Rapprochement::CreateControls()
{
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    SetSizer(sizer);

    auto* notice = new wxStaticText(this, wxID_STATIC,
                                    _("The PDF bank statement must be converted to 'txt' format to be processed"));
    notice->SetFont(wxFont(9, wxFONTFAMILY_SWISS, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_BOLD, false, "Tahoma"));
    sizer->Add(notice, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);

    auto* row = new wxBoxSizer(wxHORIZONTAL);
    sizer->Add(row, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    row->Add(new wxStaticText(this, wxID_STATIC, _("Account")), 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    choiceCompte = new wxChoice(this, ID_CHOICE_RAP_COMPTE);
    row->Add(choiceCompte, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    filePickerRap = new wxFilePickerCtrl(this, ID_FILECTRL_RAP_FILE_PICKER, "*.txt", wxEmptyString,
                                         wxFileSelectorDefaultWildcardStr, wxDefaultPosition, wxSize(240, -1),
                                         wxFLP_OPEN | wxFLP_FILE_MUST_EXIST | wxFLP_USE_TEXTCTRL);
    row->Add(filePickerRap, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    row->Add(new wxStaticText(this, wxID_STATIC, _("Bank")), 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    choiceBanque = new wxChoice(this, ID_CHOICE_RAP_BANQUE);
    choiceBanque->Append(_("BNP"));
    row->Add(choiceBanque, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    row->Add(new wxStaticText(this, wxID_STATIC, _("Year")), 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    choiceAnnee = new wxChoice(this, ID_CHOICE_RAP_ANNEE);
    row->Add(choiceAnnee, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);

    buttonRapProcess = new wxButton(this, ID_BUTTON_RAP_PROCESS, _("Process"));
    buttonRapProcess->Enable(false);
    sizer->Add(buttonRapProcess, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    // What Process waits for, while it is disabled.
    labelWaiting = new wxStaticText(this, wxID_STATIC, wxEmptyString);
    sizer->Add(labelWaiting, 0, wxALIGN_CENTER_HORIZONTAL | wxLEFT | wxRIGHT, 5);

    gridRap = new wxGrid(this, ID_GRID_RAP, wxDefaultPosition, wxSize(660, 200), wxSUNKEN_BORDER | wxWANTS_CHARS);
    gridRap->SetDefaultColSize(50);
    gridRap->SetDefaultRowSize(25);
    gridRap->SetColLabelSize(25);
    gridRap->SetRowLabelSize(50);
    // The grid takes ownership of the table (true), so the window must not delete it.
    gridRap->SetTable(new StatementTable(run), true, wxGrid::wxGridSelectCells);
    // This stops typing into the cells; SetCellValue from code still works, and OnCellRightClick
    // relies on that.
    gridRap->EnableEditing(false);
    // Amounts to the right and the mark centred, on every row to come.
    for (int column = 3; column < 6; ++column)
    {
        // Each column needs an attribute of its own, since SetColAttr takes over the reference it
        // is given.
        auto* attr = new wxGridCellAttr;
        attr->SetAlignment(column == 5 ? wxALIGN_CENTRE : wxALIGN_RIGHT, wxALIGN_CENTRE);
        gridRap->SetColAttr(column, attr);
    }
    gridRap->AutoSizeColumns(false);
    sizer->Add(gridRap, 1, wxGROW | wxALL, 5);

    buttonRapClose = new wxButton(this, ID_BUTTON_RAP_CLOSE, _("Finished"));
    sizer->Add(buttonRapClose, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
}

bool Rapprochement::TransferDataToWindow()
{
    if (dtx.Font.IsOk())
        SetFontAll(this, dtx.Font);
    choiceCompte->Clear();
    accountName.clear();
    if (dtx.AccountList != nullptr && !dtx.AccountList->empty())
    {
        choiceCompte->Append(*dtx.AccountList);
        choiceCompte->SetSelection(0);
        // SetSelection sends no choice event, so OnChoiceSelected does not run and the preselected
        // account has to be recorded here.
        accountName = (*dtx.AccountList)[0];
    }
    choiceBanque->SetSelection(0);
    choiceAnnee->Clear();
    if (dtx.YearList != nullptr)
        choiceAnnee->Append(*dtx.YearList);
    // The grid draws its cells with a default font of its own, which is set apart from the
    // window's.
    if (dtx.Font.IsOk())
        gridRap->SetDefaultCellFont(dtx.Font);
    gridRap->AutoSizeColumns(false);
    ApplyEnablingRule();
    Refit(this);
    return true;
}

void Rapprochement::ApplyEnablingRule()
{
    // Collects the names of what is lacking; an empty text means that Process can run. With only
    // the account chosen, the label reads "Process waits for: Statement file, Year".
    wxString missing;
    const auto wanted = [&missing](bool lacking, const wxString& what) {
        if (lacking)
            missing += (missing.empty() ? wxString() : wxString(", ")) + what;
    };
    wanted(accountName.empty(), _("Account"));
    wanted(statementFile.empty(), _("Statement file"));
    // A label alone is not enough: the year counts as missing until its database is open.
    wanted(yearLabel.empty() || !yearDb.IsOpen(), _("Year"));
    buttonRapProcess->Enable(missing.empty());
    const wxString waiting = missing.empty() ? wxString() : wxString::Format(_("Process waits for: %s"), missing);
    // An unchanged text needs no new layout, which spares the window a refit at each choice.
    if (labelWaiting->GetLabel() == waiting)
        return;
    labelWaiting->SetLabel(waiting);
    // Before the window is shown, TransferDataToWindow does the refit after its call to this
    // method.
    if (IsShown())
        Refit(this);
}

void Rapprochement::OnChoiceSelected(wxCommandEvent& event)
{
    accountName = event.GetString();
    ApplyEnablingRule();
}

void Rapprochement::OnFILECTRLRapFilePickerChanged(wxFileDirPickerEvent& event)
{
    SetStatementFile(event.GetPath());
}

void Rapprochement::SetStatementFile(const wxString& path)
{
    statementFile = path;
    ApplyEnablingRule();
}

void Rapprochement::OnCHOICE2AnneeSelected(wxCommandEvent& event)
{
    if (ChooseYear(event.GetString()))
        ApplyEnablingRule();
}

void Rapprochement::CloseYearDatabase()
{
    if (!yearDb.IsOpen())
        return;
    // An error on closing is dropped: the callers are leaving this database anyway, and the
    // destructor must not throw.
    try
    {
        yearDb.Close();
    }
    catch (const wxSQLite3Exception&)
    {
    }
}

bool Rapprochement::ChooseYear(const wxString& label)
{
    yearLabel = label;
    // The label is joined straight to the prefix: "data/Accounts" and "2024" give
    // "data/Accounts2024.db".
    yearBaseFile = dtx.DbFilePrefix + yearLabel + ".db";
    // The former year is closed before the new file is looked for, so a missing file leaves no
    // year open rather than the wrong one.
    CloseYearDatabase();
    // A year whose file is not there is never made by choosing it.
    if (!wxFileName::FileExists(yearBaseFile))
    {
        wxString message = _("The file 'f*ile' cannot be found");
        message.Replace("f*ile", yearBaseFile);
        wxMessageBox(message, _("Message"), wxOK | wxCENTRE, this);
        return false;
    }
    return GuardDatabase(this, {}, [&] { OpenDatabase(yearDb, yearBaseFile, WXSQLITE_OPEN_READWRITE); });
}

void Rapprochement::MoveToRightEdge()
{
    // Only the horizontal position changes: on a display 1920 wide, a window 700 wide goes to x =
    // 1220.
    Move(wxGetClientDisplayRect().GetWidth() - GetSize().GetWidth(), GetPosition().y);
}

int Rapprochement::AppendNewRow(wxGrid* grid)
{
    grid->AppendRows(1);
    return grid->GetNumberRows() - 1;
}

bool Rapprochement::IsDate(const wxString& text)
{
    return IsStatementDate(text);
}

bool Rapprochement::ProcessStatement()
{
    MoveToRightEdge();
    // The year's file is opened afresh for each run; if that fails, the method ends with the
    // previous run and grid untouched.
    if (!ChooseYear(yearLabel))
        return false;
    // Resized will need the count the grid holds now, and it can no longer be asked of the table
    // once the run is replaced.
    const int rowsBefore = gridRap->GetNumberRows();
    FileRead outcome = FileRead::Done;
    {
        // The inner block ends the progress box before a message box can appear.
        ReadProgressDialog progress(this, statementFile, readProgressDelayMs);
        progress.afterUpdate = duringRead;
        // The file is read into a separate run, so the grid keeps showing complete old rows if it
        // repaints while the progress box is up.
        StatementRun read;
        outcome = LoadStatementRun(statementFile, currentInstrument, progress.Function(), &read);
        // A new run starts from an empty grid, whatever the file gave.
        run = std::move(read);
    }
    if (outcome == FileRead::TooLarge)
    {
        const wxULongLong size = wxFileName::GetSize(statementFile);
        wxMessageBox(FileTooLargeMessage(static_cast<long long>(size.GetValue())), _("Message"), wxOK | wxCENTRE,
                     this);
    }
    else if (outcome == FileRead::Changed)
        wxMessageBox(FileChangedMessage(statementFile), _("Message"), wxOK | wxCENTRE, this);
    else if (outcome == FileRead::CannotRead)
    {
        wxString message = _("The file 'f*ile' cannot be opened");
        message.Replace("f*ile", statementFile);
        wxMessageBox(message, _("Message"), wxOK | wxCENTRE, this);
    }

    // The account's rows read once, matched in memory, ticked in one go.
    std::vector<long> chosen(run.lines.size(), -1);
    const bool ticked = GuardDatabase(this, {&yearDb}, [&] {
        // Without lines there is nothing to match, and the database step counts as done.
        if (run.lines.empty())
            return;
        const std::vector<MatchCandidate> candidates = ReadMatchCandidates(&yearDb, accountName);
        const std::vector<long> found =
            MatchStatement(run.lines, candidates, yearLabel, FirstMonthOfYear(&yearDb, accountName));
        std::vector<wxString> toTick;
        // A negative index is a line without a match. A candidate already ticked needs no write,
        // yet its line still gets its mark below: with found {4, -1, 0} and candidate 0 ticked
        // before, only candidate 4 is written, and the lines show "r", "" and "r".
        for (long index : found)
            if (index >= 0 && candidates[static_cast<size_t>(index)].mark != "r")
                toTick.push_back(candidates[static_cast<size_t>(index)].ordinal);
        // TickRows answers false without writing; the exception turns that answer into a failure
        // of the whole guarded step.
        if (!toTick.empty() && !TickRows(&yearDb, toTick))
            throw wxSQLite3Exception(WXSQLITE_ERROR, "a matched row went away");
        // This comes last on purpose: if anything above throws, `chosen` keeps its -1 values and
        // no line shows a tick that the database did not take.
        chosen = found;
    });
    for (size_t i = 0; i < run.lines.size(); ++i)
        run.lines[i].row.mark = chosen[i] >= 0 ? "r" : "";

    gridRap->BeginBatch();
    // The cast holds because CreateControls gives the grid a StatementTable and no other table
    // replaces it.
    auto* table = static_cast<StatementTable*>(gridRap->GetTable());
    // FitColumns begins by removing as many rows as the new run has, so the grid must hold that
    // number first.
    table->Resized(rowsBefore);
    table->FitColumns();
    // The last row is the one left to fill.
    currentRow = gridRap->GetNumberRows() - 1;
    gridRap->EndBatch();
    Layout();
    MoveToRightEdge();
    // Lines may be listed and ticked even when the reading stopped early; the answer is true only
    // when both the reading and the database step succeeded.
    return ticked && outcome == FileRead::Done;
}

void Rapprochement::OnBUTTONRapProcessClick(wxCommandEvent&)
{
    ProcessStatement();
}

void Rapprochement::OnCellRightClick(wxGridEvent& event)
{
    // The value passes through the table into the run's row, where WriteResults finds it when it
    // reads the grid.
    gridRap->SetCellValue(event.GetRow(), 5, "r");
}

void Rapprochement::OnBUTTONRapCloseClick(wxCommandEvent&)
{
    // Close raises the close event, so the button and the title bar both end in OnCloseWindow.
    Close();
}

bool Rapprochement::WriteResults()
{
    // There is one file for each year: "data/" and "2024" give
    // "data/ExcelDir/Rapprochement-2024.csv".
    resultFile = dtx.DataFolder + "ExcelDir/Rapprochement-" + yearLabel + ".csv";
    // The title names the statement and the month of its last transaction.
    wxString title = wxFileName(statementFile).GetFullName();
    if (!run.lines.empty())
    {
        const wxString lastDate = run.lines.back().row.date.ToWx();
        long month = 0, firstMonth = 1;
        // The month is read from the fourth and fifth characters, after a two-digit day and one
        // separator.
        lastDate.Mid(3, 2).ToLong(&month);
        // With no year open, or when the read fails, the first month stays 1 and the fiscal year
        // is taken to start in January.
        if (yearDb.IsOpen())
            GuardDatabase(this, {}, [&] { firstMonth = FirstMonthOfYear(&yearDb, accountName); });
        title += " " + StatementYear(yearLabel, month, firstMonth) + "-" + lastDate.Mid(3, 2);
    }
    // The title, labels and rows are gathered into one text and handed over in a single call.
    wxString block = ResultsRecord({title}) + "\n";
    block += ResultsRecord(ColumnLabels()) + "\n";
    // Reading through the grid takes in the marks set by right click, and also the last row, the
    // one to fill.
    for (int row = 0; row < gridRap->GetNumberRows(); ++row)
    {
        std::vector<wxString> cells;
        for (int column = 0; column < 6; ++column)
            cells.push_back(gridRap->GetCellValue(row, column));
        block += ResultsRecord(cells) + "\n";
    }
    const ResultsWrite written = AppendResultLines(resultFile, block);
    if (written == ResultsWrite::Written)
        return true;
    wxString message = written == ResultsWrite::NotText
                           ? _("The results file 'f*ile' does not read as text: it was left as it is, and "
                               "these results were not added to it")
                           : _("The results file 'f*ile' cannot be written");
    message.Replace("f*ile", resultFile);
    wxMessageBox(message, _("Message"), wxOK | wxCENTRE, this);
    return false;
}

void Rapprochement::OnCloseWindow(wxCloseEvent&)
{
    WriteResults();
    // The window is hidden and not destroyed, whatever WriteResults answered, because the main
    // frame keeps its pointer and shows it again.
    Hide();
}
