// The main window's query button: the query dialog over the data folder's
// year files.

#include "app/accounts.h"

#include "database/globaldb.h"
#include "foundation/dberror.h"
#include "query/interro.h"

#include <wx/stattext.h>

namespace
{

// The month (1-12) of the latest transaction of the accounts, 0 when none.
long LatestMonthOf(wxSQLite3Database* db, const wxArrayString& accounts)
{
    // An empty string sorts before any date, so the first date found replaces it. ISO dates sort
    // as text in calendar order: "2024-12-31" comes before "2025-01-05".
    wxString latest;
    wxSQLite3Statement statement = db->PrepareStatement("SELECT MAX(DateOperation) FROM Mouvements WHERE Compte = ?");
    for (const wxString& account : accounts)
    {
        // The statement is prepared once and run for each account; SQLite refuses a new binding
        // until the last run is reset.
        statement.Reset();
        statement.Bind(1, account);
        wxSQLite3ResultSet rows = statement.ExecuteQuery();
        // MAX over no rows still gives one row, holding NULL, so an account without transactions
        // is recognised by IsNull.
        if (rows.NextRow() && !rows.IsNull(0))
        {
            const wxString date = rows.GetAsString(0);
            if (date > latest)
                latest = date;
        }
    }
    long month = 0;
    // From "2025-03-14", the two characters at offset 5 are "03", which gives 3. The length test
    // keeps month at 0 when no date was found.
    if (latest.length() >= 7)
        latest.Mid(5, 2).ToLong(&month);
    return month;
}

} // namespace

void Accounts::OnBUTTONInterroClick(wxCommandEvent&)
{
    CloseOpenReports();
    long latestMonth = 0;
    if (!GuardDatabase(this, {}, [&] { latestMonth = LatestMonthOf(db, currentAccounts); }))
        return;
    // The folder as it is now: a year made or removed since the start counts.
    wxArrayString yearDatabases = ListBaseFiles(dataFolder);
    // Files the window already knows are added when the listing lacks them; the Index test
    // prevents duplicates. They land at the end, hence the sort.
    for (const wxString& file : baseFiles)
        if (yearDatabases.Index(file) == wxNOT_FOUND)
            yearDatabases.Add(file);
    yearDatabases.Sort();

    InterroDTX data;
    // Several fields are pointers to this window's members or to the local yearDatabases. They
    // stay valid because the dialog is modal and is destroyed before yearDatabases.
    data.Database = db;
    data.YearDatabases = &yearDatabases;
    data.ColumnCaptionsTranslated = &listColumnsTranslated;
    data.MonthEndOfExercise = exerciseEndMonth;
    data.MonthStartOfExercise = exerciseStartMonth;
    data.MonthLabels = &monthLabels;
    data.SeparatorComma = separatorComma;
    data.Font = applicationFont;
    GetSize(&data.FrameWidth, &data.FrameHeight);
    data.ListFont = listFont;
    data.DbTermsLocal = &dbTermsTranslated;
    data.GroupCaptions = &groupCaptions;
    data.ExerciseEndYear = exerciseEndYear;
    data.ExerciseStartYear = exerciseStartYear;
    data.ExerciseLabel = exerciseLabel;
    data.DarkBlue = darkBlue;
    data.DarkGreen = darkGreen;
    data.DateDisplayMode = dateYYYYMMDD;
    data.GlobalDatabase = globalDb;
    data.DbTermsEnglish = &dbTermsEnglish;
    data.BaseFilePrefix = baseFileForQuery.empty() ? dataFolder + "Tallora" : baseFileForQuery;
    data.LatestMonth = latestMonth;
    data.CurrentYearCaption = staticAccountName ? staticAccountName->GetLabel() : exerciseLabel;
    data.LightBlue = lightBlue;
    data.LightGreen = lightGreen;
    data.ColumnSqlNames = &listColumnsSql;
    data.ExportFolder = excelDir;

    Interro dialog(this, ID_INTERRO, _("Query"));
    // Copied in before ShowModal, which makes the dialog read it.
    dialog.dtxInterro = data;
    dialog.ShowModal();
}
