#include "reconciliation/rapprochement.h"

#include "foundation/dberror.h"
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

const char* const columnLabels[] = {"Date", "Tiers", "Instrument", "Debit", "Credit", "Rap"};

void FillRow(wxGrid* grid, int row, const StatementRow& cells)
{
    grid->SetCellValue(row, 0, cells.date);
    grid->SetCellValue(row, 1, cells.label);
    grid->SetCellValue(row, 2, cells.instrument);
    grid->SetCellValue(row, 3, cells.debit);
    grid->SetCellValue(row, 4, cells.credit);
    grid->SetCellValue(row, 5, cells.mark);
}

} // namespace

Rapprochement::~Rapprochement()
{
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

    gridRap = new wxGrid(this, ID_GRID_RAP, wxDefaultPosition, wxSize(660, 200), wxSUNKEN_BORDER | wxWANTS_CHARS);
    gridRap->SetDefaultColSize(50);
    gridRap->SetDefaultRowSize(25);
    gridRap->SetColLabelSize(25);
    gridRap->SetRowLabelSize(50);
    gridRap->CreateGrid(1, 6, wxGrid::wxGridSelectCells);
    gridRap->EnableEditing(false);
    for (int column = 0; column < 6; ++column)
        gridRap->SetColLabelValue(column, columnLabels[column]);
    // Amounts to the right and the mark centred, on every row to come.
    for (int column = 3; column < 6; ++column)
    {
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
        accountName = (*dtx.AccountList)[0];
    }
    choiceBanque->SetSelection(0);
    choiceAnnee->Clear();
    if (dtx.YearList != nullptr)
        choiceAnnee->Append(*dtx.YearList);
    if (dtx.Font.IsOk())
        gridRap->SetDefaultCellFont(dtx.Font);
    gridRap->AutoSizeColumns(false);
    ApplyEnablingRule();
    Refit(this);
    return true;
}

void Rapprochement::ApplyEnablingRule()
{
    buttonRapProcess->Enable(!accountName.empty() && !statementFile.empty() && !yearLabel.empty());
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
    yearBaseFile = dtx.DbFilePrefix + yearLabel + ".db";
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

bool Rapprochement::ProcessLine(const wxString& line)
{
    return ProcessStatementLine(line, statementLines, statementCursor, currentInstrument, run);
}

bool Rapprochement::ProcessStatement()
{
    MoveToRightEdge();
    if (!ChooseYear(yearLabel))
        return false;
    run = StatementRun();
    statementLines.clear();
    if (!ReadStatementFile(statementFile, &statementLines))
    {
        wxString message = _("The file 'f*ile' cannot be opened");
        message.Replace("f*ile", statementFile);
        wxMessageBox(message, _("Message"), wxOK | wxCENTRE, this);
    }
    // The first line is the statement's heading.
    statementCursor = 1;
    while (statementCursor < statementLines.size())
    {
        const wxString line = statementLines[statementCursor++];
        ProcessLine(line);
    }

    // The account's rows read once, matched in memory, ticked in one go.
    std::vector<long> chosen(run.lines.size(), -1);
    const bool ticked = GuardDatabase(this, {&yearDb}, [&] {
        const std::vector<MatchCandidate> candidates = ReadMatchCandidates(&yearDb, accountName);
        const std::vector<long> found =
            MatchStatement(run.lines, candidates, yearLabel, FirstMonthOfYear(&yearDb, accountName));
        std::vector<wxString> toTick;
        for (long index : found)
            if (index >= 0 && candidates[static_cast<size_t>(index)].mark != "r")
                toTick.push_back(candidates[static_cast<size_t>(index)].ordinal);
        if (!toTick.empty() && !TickRows(&yearDb, toTick))
            throw wxSQLite3Exception(WXSQLITE_ERROR, "a matched row went away");
        chosen = found;
    });
    for (size_t i = 0; i < run.lines.size(); ++i)
        run.lines[i].row.mark = chosen[i] >= 0 ? "r" : "";

    gridRap->BeginBatch();
    if (gridRap->GetNumberRows() > 0)
        gridRap->DeleteRows(0, gridRap->GetNumberRows());
    gridRap->AppendRows(static_cast<int>(run.lines.size()) + 1);
    for (size_t i = 0; i < run.lines.size(); ++i)
        FillRow(gridRap, static_cast<int>(i), run.lines[i].row);
    currentRow = gridRap->GetNumberRows() - 1;
    FillRow(gridRap, currentRow, run.pendingRow);
    gridRap->EndBatch();
    gridRap->AutoSizeColumns(false);
    Layout();
    MoveToRightEdge();
    return ticked;
}

void Rapprochement::OnBUTTONRapProcessClick(wxCommandEvent&)
{
    ProcessStatement();
}

void Rapprochement::OnCellRightClick(wxGridEvent& event)
{
    gridRap->SetCellValue(event.GetRow(), 5, "r");
}

void Rapprochement::OnBUTTONRapCloseClick(wxCommandEvent&)
{
    Close();
}

bool Rapprochement::WriteResults()
{
    resultFile = dtx.DataFolder + "ExcelDir/Rapprochement-" + yearLabel + ".csv";
    // The title names the statement and the month of its last transaction.
    wxString title = wxFileName(statementFile).GetFullName();
    if (!run.lines.empty())
    {
        const wxString lastDate = run.lines.back().row.date;
        long month = 0, firstMonth = 1;
        lastDate.Mid(3, 2).ToLong(&month);
        if (yearDb.IsOpen())
            GuardDatabase(this, {}, [&] { firstMonth = FirstMonthOfYear(&yearDb, accountName); });
        title += " " + StatementYear(yearLabel, month, firstMonth) + "-" + lastDate.Mid(3, 2);
    }
    wxString block = ResultsRecord({title}) + "\n";
    block += ResultsRecord(std::vector<wxString>(std::begin(columnLabels), std::end(columnLabels))) + "\n";
    for (int row = 0; row < gridRap->GetNumberRows(); ++row)
    {
        std::vector<wxString> cells;
        for (int column = 0; column < 6; ++column)
            cells.push_back(gridRap->GetCellValue(row, column));
        block += ResultsRecord(cells) + "\n";
    }
    if (AppendResultLines(resultFile, block))
        return true;
    wxString message = _("The results file 'f*ile' cannot be written");
    message.Replace("f*ile", resultFile);
    wxMessageBox(message, _("Message"), wxOK | wxCENTRE, this);
    return false;
}

void Rapprochement::OnCloseWindow(wxCloseEvent&)
{
    WriteResults();
    Hide();
}
