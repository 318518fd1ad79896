/*
 * Shows the general ledger dialog: it settles a period, reads the entries of that period into a
 * grid and exports them. The caller fills dtxGrandLivre before the dialog is shown, because
 * TransferDataToWindow copies the first period from it. The lists open in turn (start year, start
 * month, end year, end month); their handlers call ReadSpan to copy the selections into the
 * members, then CheckProduire, which enables "Generate" when ChosenPeriod accepts them. spanMode
 * decides where the period comes from: the base handed over, or the bases found in the data
 * folder.
 */
#include "association/grandlivre.h"

#include "association/texttable.h"
#include "foundation/dberror.h"
#include "foundation/uihelpers.h"
#include "printing/gridexport.h"

#include <wx/button.h>
#include <wx/choice.h>
#include <wx/display.h>
#include <wx/grid.h>
#include <wx/intl.h>
#include <wx/msgdlg.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/utils.h>

using namespace association;

wxIMPLEMENT_DYNAMIC_CLASS(GrandLivre, wxDialog);

wxBEGIN_EVENT_TABLE(GrandLivre, wxDialog)
    EVT_RADIOBUTTON(ID_RADIOBUTTON_GL_EXERCICE_EN_COURS, GrandLivre::OnRADIOBUTTONGLExerciceEnCoursSelected)
    EVT_RADIOBUTTON(ID_RADIOBUTTON_GL_NON_STANDARD_SPAN, GrandLivre::OnRADIOBUTTONGLNonStandardSpanSelected)
    EVT_CHOICE(ID_CHOICE_GL_ANNEE_DEB, GrandLivre::OnCHOICEGLAnneeDebSelected)
    EVT_CHOICE(ID_CHOICE_GL_MOIS_DEB, GrandLivre::OnCHOICEGLMoisDebSelected)
    EVT_CHOICE(ID_CHOICE_GL_ANNEE_FIN, GrandLivre::OnCHOICEGLAnneeFinSelected)
    EVT_CHOICE(ID_CHOICE_GL_MOIS_FIN, GrandLivre::OnCHOICEGLMoisFinSelected)
    EVT_BUTTON(ID_BUTTON_GL_PRODUIRE, GrandLivre::OnBUTTONGLProduireClick)
    EVT_BUTTON(ID_BUTTON_GL_EXCEL, GrandLivre::OnBUTTONGLExcelClick)
    EVT_BUTTON(ID_BUTTON_GL_END, GrandLivre::OnBUTTONGLEndClick)
wxEND_EVENT_TABLE()

namespace
{

wxArrayString MonthNumbers()
{
    wxArrayString months;
    // Position 0 is "01", so ReadSpan gets the month by adding one to the selection.
    for (int m = 1; m <= 12; ++m)
        months.Add(wxString::Format("%02d", m));
    return months;
}

} // namespace

void GrandLivre::CreateControls()
{
    sizerGLTop = new wxBoxSizer(wxVERTICAL);
    SetSizer(sizerGLTop);

    auto* radios = new wxBoxSizer(wxVERTICAL);
    sizerGLTop->Add(radios, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    radioButtonGLExerciceEnCours = new wxRadioButton(this, ID_RADIOBUTTON_GL_EXERCICE_EN_COURS,
                                                     _("Current exercise (*)"), wxDefaultPosition,
                                                     wxDefaultSize, wxRB_GROUP);
    radioButtonGLExerciceEnCours->SetValue(true);
    radios->Add(radioButtonGLExerciceEnCours, 0, wxALIGN_LEFT | wxALL, 5);
    radioButtonGLNonStandardSpan = new wxRadioButton(this, ID_RADIOBUTTON_GL_NON_STANDARD_SPAN,
                                                     _("Exercise other than January-December"));
    radioButtonGLNonStandardSpan->SetValue(false);
    radioButtonGLNonStandardSpan->Hide();
    radios->Add(radioButtonGLNonStandardSpan, 0, wxALIGN_LEFT | wxALL, 5);

    sizerGLPeriod = new wxBoxSizer(wxHORIZONTAL);
    sizerGLTop->Add(sizerGLPeriod, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    // Builds the start and the end group alike, storing the new lists in the members whose
    // addresses are passed. The month list begins disabled until a year is picked.
    const auto box = [this](const wxString& title, const wxString& yearLabel, wxChoice** year,
                            wxWindowID yearId, const wxString& monthLabel, wxChoice** month, wxWindowID monthId) {
        auto* boxSizer = new wxStaticBoxSizer(wxVERTICAL, this, title);
        wxStaticBox* parent = boxSizer->GetStaticBox();
        auto* cells = new wxFlexGridSizer(2, 2, 0, 0);
        boxSizer->Add(cells, 0, wxALL, 5);
        cells->Add(new wxStaticText(parent, wxID_STATIC, yearLabel), 0, wxALIGN_CENTER | wxALL, 5);
        cells->Add(new wxStaticText(parent, wxID_STATIC, monthLabel), 0, wxALIGN_CENTER | wxALL, 5);
        *year = new wxChoice(parent, yearId);
        cells->Add(*year, 0, wxALIGN_CENTER | wxALL, 5);
        *month = new wxChoice(parent, monthId, wxDefaultPosition, wxDefaultSize, MonthNumbers());
        (*month)->Disable();
        cells->Add(*month, 0, wxALIGN_CENTER | wxALL, 5);
        sizerGLPeriod->Add(boxSizer, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    };
    box(_("Start"), _("Start year"), &choiceGLAnneeDeb, ID_CHOICE_GL_ANNEE_DEB, _("Start month"), &choiceGLMoisDeb,
        ID_CHOICE_GL_MOIS_DEB);
    sizerGLPeriod->Add(20, 5, 0, wxALIGN_CENTER_VERTICAL);
    box(_("End"), _("End year"), &choiceGLAnneeFin, ID_CHOICE_GL_ANNEE_FIN, _("End month"), &choiceGLMoisFin,
        ID_CHOICE_GL_MOIS_FIN);
    // The end year waits for a start month; of the four lists only the start year is open at
    // first.
    choiceGLAnneeFin->Disable();

    buttonGLProduire = new wxButton(this, ID_BUTTON_GL_PRODUIRE, _("Generate"));
    sizerGLTop->Add(buttonGLProduire, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);

    gridGL = new wxGrid(this, ID_GRID_GL, wxDefaultPosition, wxDefaultSize,
                        wxSUNKEN_BORDER | wxHSCROLL | wxVSCROLL);
    gridGL->SetDefaultColSize(50);
    gridGL->SetDefaultRowSize(25);
    gridGL->SetColLabelSize(25);
    gridGL->SetRowLabelSize(50);
    table = new TextTable(LedgerColumnSet());
    // The grid owns the table from here and deletes it; the member stays a plain pointer for
    // AddRow and for filling in the ledger.
    gridGL->SetTable(table, true, wxGrid::wxGridSelectCells);
    AddRow();
    gridGL->Hide();
    sizerGLTop->Add(gridGL, 1, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);

    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    sizerGLTop->Add(buttons, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    buttonGLExcel = new wxButton(this, ID_BUTTON_GL_EXCEL, _("Excel file"));
    buttonGLExcel->Disable();
    buttons->Add(buttonGLExcel, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    buttonGLEnd = new wxButton(this, ID_BUTTON_GL_END, _("Finished"));
    buttons->Add(buttonGLEnd, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    // Enter generates the ledger; Escape is "Finished".
    buttonGLProduire->SetDefault();
    SetEscapeId(ID_BUTTON_GL_END);
}

bool GrandLivre::TransferDataToWindow()
{
    const GrandLivreDTX& dtx = dtxGrandLivre;
    // The label first, so that the font's measures are those of the text shown.
    wxString caption = _("Current exercise (*)");
    // With the header "2023-2024" the English caption reads "Current exercise (2023-2024)".
    caption.Replace("*", dtx.HeaderText);
    radioButtonGLExerciceEnCours->SetLabel(caption);
    if (dtx.Font.IsOk())
    {
        SetFontAll(this, dtx.Font);
        gridGL->SetDefaultCellFont(dtx.Font);
    }

    // Copied so that "Generate" has a period at once, with no list touched.
    startYear = dtx.ExerciseStartYear;
    endYear = dtx.ExerciseEndYear;
    startMonth = dtx.ExerciseStartMonth;
    endMonth = dtx.ExerciseEndMonth;
    spanMode = false;

    baseFileList = LedgerYearBases(dtx.DataFolder);
    choiceGLAnneeDeb->Clear();
    // Item i of the list is entry i of baseFileList; the start year's handler relies on that
    // order.
    for (const YearBase& base : baseFileList)
        choiceGLAnneeDeb->Append(base.label);
    choiceGLAnneeDeb->SetSelection(wxNOT_FOUND);

    gridGL->SetMaxSize(wxSize(-1, FromDIP(600)));
    buttonGLProduire->Enable();
    Refit(this);
    CentreOnParent();
    return wxDialog::TransferDataToWindow();
}

void GrandLivre::OnRADIOBUTTONGLExerciceEnCoursSelected(wxCommandEvent&)
{
    const GrandLivreDTX& dtx = dtxGrandLivre;
    // A header with "-" restores the period handed over. Any other header is itself taken as the
    // year: "2024" gives months 1 to 12 of 2024, and text that is no number leaves "Generate"
    // disabled, since ChosenPeriod cannot convert it.
    if (dtx.HeaderText.Contains("-"))
    {
        startYear = dtx.ExerciseStartYear;
        endYear = dtx.ExerciseEndYear;
        startMonth = dtx.ExerciseStartMonth;
        endMonth = dtx.ExerciseEndMonth;
    }
    else
    {
        startYear = endYear = dtx.HeaderText;
        startMonth = 1;
        endMonth = 12;
        startYearIndex = choiceGLAnneeDeb->FindString(dtx.HeaderText);
        choiceGLAnneeDeb->Disable();
    }
    // Back to the base handed over, whatever span was read before.
    spanMode = false;
    CheckProduire();
}

void GrandLivre::OnRADIOBUTTONGLNonStandardSpanSelected(wxCommandEvent&)
{
    sizerGLTop->Show(sizerGLPeriod, true, true);
    choiceGLAnneeDeb->Enable();
    buttonGLProduire->Disable();
    Refit(this);
}

void GrandLivre::ReadSpan()
{
    // No selection reads as an empty year or as month -1, the marks ChosenPeriod tests for.
    const auto label = [](wxChoice* list) {
        const int at = list->GetSelection();
        return at == wxNOT_FOUND ? wxString() : list->GetString(static_cast<unsigned>(at));
    };
    const auto month = [](wxChoice* list) {
        const int at = list->GetSelection();
        return at == wxNOT_FOUND ? -1L : static_cast<long>(at) + 1;
    };
    // The hidden button of the group takes the selection off "Current exercise".
    radioButtonGLNonStandardSpan->SetValue(true);
    spanMode = true;
    startYearIndex = choiceGLAnneeDeb->GetSelection();
    startYear = label(choiceGLAnneeDeb);
    startMonth = month(choiceGLMoisDeb);
    endYear = label(choiceGLAnneeFin);
    endMonth = month(choiceGLMoisFin);
    // Counted in the shortened end list, which begins at the start year: with startYearIndex 2, an
    // endYearIndex of 1 means entry 3 of baseFileList.
    endYearIndex = choiceGLAnneeFin->GetSelection();
}

void GrandLivre::OnCHOICEGLAnneeDebSelected(wxCommandEvent&)
{
    const int chosen = choiceGLAnneeDeb->GetSelection();
    if (chosen == wxNOT_FOUND)
        return;
    // The end is chosen among this year and the later ones, months again.
    choiceGLAnneeFin->Clear();
    // With the years 2021 to 2024 listed and 2022 chosen (position 1), the end list offers 2022,
    // 2023 and 2024.
    for (std::size_t i = static_cast<std::size_t>(chosen); i < baseFileList.size(); ++i)
        choiceGLAnneeFin->Append(baseFileList[i].label);
    choiceGLMoisDeb->SetSelection(wxNOT_FOUND);
    choiceGLMoisFin->SetSelection(wxNOT_FOUND);
    choiceGLMoisDeb->Enable();
    // Read after the lists are cleared: the end year is then empty and the months are -1, so that
    // CheckProduire disables "Generate" until the span is complete again.
    ReadSpan();
    Refit(this);
    CheckProduire();
}

void GrandLivre::OnCHOICEGLMoisDebSelected(wxCommandEvent&)
{
    choiceGLAnneeFin->Enable();
    ReadSpan();
    CheckProduire();
}

void GrandLivre::OnCHOICEGLAnneeFinSelected(wxCommandEvent&)
{
    choiceGLMoisFin->Enable();
    ReadSpan();
    CheckProduire();
}

void GrandLivre::OnCHOICEGLMoisFinSelected(wxCommandEvent&)
{
    ReadSpan();
    LedgerPeriod period;
    // Another start year clears the months while the end lists stay open, so a month can be
    // missing here; the message is kept for a complete span. The period SpanOf fills is not used.
    if (startMonth != -1 && endMonth != -1 && !startYear.empty() && !endYear.empty() &&
        SpanOf(baseFileList, dtxGrandLivre.ExerciseStartMonth, startYear, startMonth, endYear, endMonth, &period) ==
            SpanOutcome::EndNotAfterStart)
        wxMessageBox(_("The end must come after the start"), _("Message"), wxOK | wxCENTRE, this);
    // A reversed span is never generated.
    CheckProduire();
}

bool GrandLivre::ChosenPeriod(LedgerPeriod* period) const
{
    if (startYear.empty() || endYear.empty() || startMonth == -1 || endMonth == -1)
        return false;
    // A chosen span is matched against the listed bases; only Ready counts, so a reversed one
    // gives no period.
    if (spanMode)
        return SpanOf(baseFileList, dtxGrandLivre.ExerciseStartMonth, startYear, startMonth, endYear, endMonth,
                      period) == SpanOutcome::Ready;
    long first = 0, last = 0;
    if (!startYear.ToLong(&first) || !endYear.ToLong(&last))
        return false;
    LedgerPeriod current;
    current.from = LowerBound(first, startMonth);
    current.to = UpperBound(last, endMonth);
    // The years 2023 and 2024 give "2023-2024"; the same year twice gives just "2024".
    current.labels.Add(first == last ? startYear : startYear + "-" + endYear);
    current.files.Add(dtxGrandLivre.BaseFile);
    *period = current;
    return true;
}

void GrandLivre::CheckProduire()
{
    LedgerPeriod period;
    buttonGLProduire->Enable(ChosenPeriod(&period));
}

void GrandLivre::AddRow()
{
    table->AppendRows(1);
}

void GrandLivre::OnBUTTONGLProduireClick(wxCommandEvent&)
{
    LedgerPeriod period;
    // Asked again because TransferDataToWindow enables the button without this check.
    if (!ChosenPeriod(&period))
        return;
    // Looked for before reading, so that a moved base gets a message with its name rather than the
    // general database error.
    const wxString missing = MissingBase(period);
    if (!missing.empty())
    {
        wxString text = _("The base of * cannot be found: it was moved or deleted.");
        text.Replace("*", missing);
        wxMessageBox(text, _("Message"), wxOK | wxCENTRE, this);
        return;
    }
    std::vector<LedgerEntry> entries;
    bool read = true;
    try
    {
        wxBusyCursor busy;
        // Stays disabled after a successful reading, so the same period is not read twice in a
        // row; a new choice enables it again through CheckProduire.
        buttonGLProduire->Disable();
        entries = ReadLedger(period);
    }
    catch (const wxSQLite3Exception&)
    {
        read = false;
    }
    if (!read)
    {
        // The message waits for the cursor to be back.
        buttonGLProduire->Enable();
        ShowDatabaseError(this);
        return;
    }
    wxBusyCursor busy;
    // Batched so that the grid repaints once, after the rows and the column widths have both
    // changed.
    gridGL->BeginBatch();
    table->Replace(LedgerLines(entries));
    FitGridColumns(gridGL, *table);
    gridGL->EndBatch();
    // Set only once the rows are in the grid: the export is given the period listed there, even if
    // the lists have changed since.
    listedFrom = period.from;
    listedTo = period.to;
    const wxRect screen = wxDisplay(this).GetClientArea();
    // Nine tenths of the screen's width: 1920 pixels allow 1728.
    gridGL->SetMaxSize(wxSize(screen.width * 9 / 10, FromDIP(600)));
    // wx keeps the best size it worked out earlier; without this, Refit could lay out the grid for
    // the old rows.
    gridGL->InvalidateBestSize();
    gridGL->Show();
    Refit(this);
    CentreOnParent();
    buttonGLExcel->Enable();
}

void GrandLivre::OnBUTTONGLExcelClick(wxCommandEvent&)
{
    // The dialog closes only when the export reports success; otherwise it stays open with the
    // rows still listed.
    if (MyExcel(TextsOfGrid(gridGL), dtxGrandLivre.ExportFolder, "GL", listedFrom, listedTo))
        EndModal(5100);
}

void GrandLivre::OnBUTTONGLEndClick(wxCommandEvent&)
{
    // The code 5101 tells this end from 5100, the end after an export.
    EndModal(5101);
}
