// The query window's periods: the current year, a chosen year or all years,
// a month or a span of days, and the year files they cover.

#include "query/interro.h"

#include "foundation/dberror.h"
#include "foundation/uihelpers.h"
#include "query/date.h"

#include <wx/bmpbuttn.h>
#include <wx/button.h>
#include <wx/filename.h>
#include <wx/listbox.h>
#include <wx/radiobut.h>
#include <wx/textctrl.h>

namespace
{

// Serves the two period boxes. Comparisons and queries use periodStartIso and periodEndIso
// instead, because day-first text does not sort in date order.
wxString DayText(const wxDateTime& day)
{
    return day.Format("%d-%m-%Y");
}

// Months count from 1 here but from 0 in wxDateTime::Month, hence the minus one: month 4 becomes
// wxDateTime::Apr.
wxDateTime FirstDay(long year, long month)
{
    return wxDateTime(1, static_cast<wxDateTime::Month>(month - 1), static_cast<int>(year));
}

// The day is taken from the length of the month in that year, so February 2024 ends on the 29th
// and February 2023 on the 28th.
wxDateTime LastDay(long year, long month)
{
    const auto m = static_cast<wxDateTime::Month>(month - 1);
    return wxDateTime(wxDateTime::GetNumberOfDays(m, static_cast<int>(year)), m, static_cast<int>(year));
}

} // namespace

wxString Interro::CurrentFile() const
{
    return baseFilePrefix + dtxInterro.ExerciseLabel + ".db";
}

// A complete pair of start and end dates overrides periodMode; with one box still empty,
// periodMode decides. Files that do not exist are left out, so the list can be empty, for instance
// in mode 1 before a year is picked.
wxArrayString Interro::PeriodFiles() const
{
    if (!textCtrlPeriodStart->IsEmpty() && !textCtrlPeriodEnd->IsEmpty())
        return query::FilesOfRange(yearFiles, periodStartIso, periodEndIso, dtxInterro.MonthStartOfExercise);
    wxArrayString files;
    switch (periodMode)
    {
    case 1:
    {
        const int at = listBoxMonthsOrYears->GetSelection();
        if (at != wxNOT_FOUND)
        {
            const wxString file = baseFilePrefix + listBoxMonthsOrYears->GetString(at) + ".db";
            if (wxFileName::FileExists(file))
                files.Add(file);
        }
        break;
    }
    case 2:
        for (const wxString& file : yearFiles)
            if (wxFileName::FileExists(file))
                files.Add(file);
        break;
    default:
        if (wxFileName::FileExists(CurrentFile()))
            files.Add(CurrentFile());
        break;
    }
    return files;
}

// The tests must keep the same precedence as in PeriodFiles, because LaunchQuery applies this
// period to the rows of the files chosen there.
query::Period Interro::QueryPeriod() const
{
    if (!textCtrlPeriodStart->IsEmpty() && !textCtrlPeriodEnd->IsEmpty())
        return query::Period{periodStartIso, periodEndIso};
    // The file itself already limits the query to the chosen year. An empty period makes
    // BuildWhere leave out the date condition.
    if (periodMode == 1)
        return query::Period();
    if (periodMode == 2)
        return query::AllYearsPeriod(yearFiles, dtxInterro.MonthStartOfExercise, dtxInterro.MonthEndOfExercise);
    // The list position is used as the month number: row 3 asks for month 3, while row 0, or -1
    // for no selection, stands for the whole exercise in CurrentPeriod.
    const int month = listBoxMonthsOrYears->GetSelection();
    return query::CurrentPeriod(dtxInterro.ExerciseLabel, twoYearExercise, month, dtxInterro.ExerciseStartYear,
                                dtxInterro.ExerciseEndYear, dtxInterro.MonthStartOfExercise,
                                dtxInterro.MonthEndOfExercise);
}

// The limits are stored twice, because the button handlers copy rangeStart and rangeEnd back into
// dtxDate before a dialog opens. The test of dialogDateStart stands for both dialogs, so the two
// must be created together.
void Interro::SetRange(const wxDateTime& start, const wxDateTime& end)
{
    rangeStart = start;
    rangeEnd = end;
    dtxDate.RangeStart = start;
    dtxDate.RangeEnd = end;
    if (dialogDateStart)
    {
        dialogDateStart->dtxDate = dtxDate;
        dialogDateEnd->dtxDate = dtxDate;
    }
}

void Interro::FillMonths()
{
    // Row 0 is the entry for the whole exercise, so the loop includes LatestMonth: a value of 3
    // fills rows 0 to 3, or fewer if MonthLabels is shorter.
    listBoxMonthsOrYears->Clear();
    if (dtxInterro.MonthLabels)
        for (long m = 0; m <= dtxInterro.LatestMonth && m < static_cast<long>(dtxInterro.MonthLabels->size()); ++m)
            listBoxMonthsOrYears->Append((*dtxInterro.MonthLabels)[m]);
    // Without labels one row is still needed, both for the selection below and for CheckOk, which
    // wants a non-empty list in mode 0.
    if (listBoxMonthsOrYears->IsEmpty())
        listBoxMonthsOrYears->Append(_("All"));
    listBoxMonthsOrYears->SetSelection(0);
    listBoxMonthsOrYears->Enable();
}

// periodMode, the list selection, the period boxes and the ISO dates must be set before this call,
// since PeriodFiles reads them. The lists are assigned once LoadCriteriaLists has returned, so an
// exception part way through the files does not assign a half-read set.
void Interro::LoadParameterTables()
{
    ClearTables();
    const wxArrayString files = PeriodFiles();
    GuardDatabase(this, {}, [&] { lists = query::LoadCriteriaLists(files); });
}

void Interro::CurrentExerciseSetting()
{
    // The mode and the boxes are reset before LoadParameterTables, or PeriodFiles would still pick
    // the files of the former choice. The ISO dates may keep old values, as they are ignored while
    // a box is empty.
    periodMode = 0;
    textCtrlPeriodStart->Clear();
    textCtrlPeriodEnd->Clear();
    SetRange(FirstDay(dtxInterro.ExerciseStartYear, dtxInterro.MonthStartOfExercise),
             LastDay(dtxInterro.ExerciseEndYear, dtxInterro.MonthEndOfExercise));
    staticMonthOrYear->SetLabel(_("Month"));
    FillMonths();
    staticBoxPeriod->SetLabel(_("Year") + " (" + _("Current: ") + dtxInterro.CurrentYearCaption + ")");
    LoadParameterTables();
    DisplayCollectedElements();
    CheckOk();
}

void Interro::OnRADIO_BUTTONCurrentYearSelected(wxCommandEvent&)
{
    EmptyResults();
    CurrentExerciseSetting();
}

// No year is picked at this point, so the criteria are emptied rather than loaded.
// OnLISTBOXMonthsOrYearsSelected loads them when a year is selected.
void Interro::OnRADIO_BUTTONSelectedYearSelected(wxCommandEvent&)
{
    periodMode = 1;
    EmptyResults();
    ClearTables();
    listBoxMonthsOrYears->Clear();
    for (const wxString& label : yearLabels)
        listBoxMonthsOrYears->Append(label);
    staticMonthOrYear->SetLabel(_("Year"));
    listBoxMonthsOrYears->Enable();
    listBoxAccounts->Clear();
    listBoxTiers->Clear();
    listBoxInstruments->Clear();
    treeCtrlCategories->DeleteAllItems();
    treeCtrlGroupedCategories->DeleteAllItems();
    treeCtrlGroupedTiers->DeleteAllItems();
    treeCtrlGroupedAccounts->DeleteAllItems();
    CheckOk();
}

void Interro::OnRADIO_BUTTONAllYearsSelected(wxCommandEvent&)
{
    periodMode = 2;
    EmptyResults();
    // A filled pair of dates would restrict PeriodFiles to that span, so both boxes are cleared
    // before the tables are loaded.
    textCtrlPeriodStart->Clear();
    textCtrlPeriodEnd->Clear();
    LoadParameterTables();
    // This relies on yearFiles running from the oldest to the latest year: the front gives the
    // first day, the back the last day.
    if (!yearFiles.empty())
        SetRange(FirstDay(query::FirstYearOfFile(yearFiles.front()), dtxInterro.MonthStartOfExercise),
                 LastDay(query::LastYearOfFile(yearFiles.back()), dtxInterro.MonthEndOfExercise));
    DisplayCollectedElements();
    listBoxMonthsOrYears->Clear();
    listBoxMonthsOrYears->Disable();
    CheckOk();
}

void Interro::OnLISTBOXMonthsOrYearsSelected(wxCommandEvent&)
{
    EmptyResults();
    // A month of the current year stays within the same file, so in mode 0 the criteria lists need
    // no reload; the month is picked up later by QueryPeriod. A different year means a different
    // file, new limits and new lists.
    if (periodMode == 1)
    {
        selectedMonth = -1;
        const int at = listBoxMonthsOrYears->GetSelection();
        if (at != wxNOT_FOUND)
        {
            const wxString label = listBoxMonthsOrYears->GetString(at);
            const wxString file = baseFilePrefix + label + ".db";
            SetRange(FirstDay(query::FirstYearOfFile(file), dtxInterro.MonthStartOfExercise),
                     LastDay(query::LastYearOfFile(file), dtxInterro.MonthEndOfExercise));
            staticBoxPeriod->SetLabel(_("Year") + " (" + _("Current: ") + label + ")");
            LoadParameterTables();
            DisplayCollectedElements();
        }
    }
    CheckOk();
}

void Interro::OnBITMAPBUTTONPeriodStartClick(wxCommandEvent&)
{
    // The year choice is locked while a span of days is entered. Cancelling the dialog unlocks it;
    // accepting a start date leaves it locked.
    radioButtonCurrentYear->Disable();
    radioButtonSelectedYear->Disable();
    radioButtonAllYears->Disable();
    listBoxMonthsOrYears->Disable();
    dtxDate.RangeStart = rangeStart;
    dtxDate.RangeEnd = rangeEnd;
    dialogDateStart->dtxDate = dtxDate;
    if (dialogDateStart->ShowModal() != wxID_OK)
    {
        radioButtonCurrentYear->Enable();
        radioButtonSelectedYear->Enable();
        radioButtonAllYears->Enable();
        listBoxMonthsOrYears->Enable(periodMode != 2);
        return;
    }
    EmptyResults();
    dtxDate = dialogDateStart->dtxDate;
    const wxDateTime day = dtxDate.SelectedDate;
    const wxString iso = day.FormatISODate();
    // With no year files, "0000" lets each four-digit year pass the test below. The years are
    // compared as text, which agrees with their numeric order as long as both have four digits.
    const wxString first = yearFiles.empty() ? wxString("0000") : wxString::Format("%ld", query::FirstYearOfFile(yearFiles.front()));
    if (iso.Left(4) < first)
    {
        wxString text = _("Cannot query prior to first base (*)");
        text.Replace("*", first);
        ShowMessage(this, text);
        return;
    }
    periodStartIso = iso;
    textCtrlPeriodStart->SetValue(DayText(day));
    // The end handler compares its date with periodStartIso, so its button is enabled after that
    // value has been stored.
    bitmapButtonClearPeriod->Enable();
    bitmapButtonPeriodEnd->Enable();
    CheckOk();
}

void Interro::OnBITMAPBUTTONPeriodEndClick(wxCommandEvent&)
{
    dtxDate.RangeStart = rangeStart;
    dtxDate.RangeEnd = rangeEnd;
    dialogDateEnd->dtxDate = dtxDate;
    if (dialogDateEnd->ShowModal() != wxID_OK)
    {
        radioButtonCurrentYear->Enable();
        radioButtonSelectedYear->Enable();
        radioButtonAllYears->Enable();
        listBoxMonthsOrYears->Enable(periodMode != 2);
        return;
    }
    // The earlier results are still shown here. They are cleared further down, after the year has
    // been accepted, so a cancelled or refused end date leaves them in place.
    dtxDate = dialogDateEnd->dtxDate;
    const wxDateTime day = dtxDate.SelectedDate;
    const wxString iso = day.FormatISODate();
    const wxString last =
        yearFiles.empty() ? wxString("9999") : wxString::Format("%ld", query::LastYearOfFile(yearFiles.back()));
    if (iso.Left(4) > last)
    {
        wxString text = _("Cannot query beyond the latest base (*)");
        text.Replace("*", last);
        ShowMessage(this, text);
        return;
    }
    EmptyResults();
    periodEndIso = iso;
    textCtrlPeriodEnd->SetValue(DayText(day));
    // From here the pair of dates decides the files and the period, so no month or year row may
    // look selected.
    listBoxMonthsOrYears->SetSelection(wxNOT_FOUND);
    listBoxMonthsOrYears->Disable();
    // ISO dates compare correctly as text. A start of 2024-05-10 with an end of 2024-03-01 is
    // swapped, along with the shown texts so that they keep matching. This must come before the
    // reload, since FilesOfRange finds no file when the start year lies after the end year.
    if (periodEndIso < periodStartIso)
    {
        std::swap(periodStartIso, periodEndIso);
        const wxString startText = textCtrlPeriodStart->GetValue();
        textCtrlPeriodStart->SetValue(textCtrlPeriodEnd->GetValue());
        textCtrlPeriodEnd->SetValue(startText);
    }
    // The criteria lists follow the years of the period.
    LoadParameterTables();
    DisplayCollectedElements();
    CheckOk();
}
