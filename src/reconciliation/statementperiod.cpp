/*
 * Works out the date of the latest bank statement, turns ticked marks into validated ones, and
 * decides when the shown account must be reloaded because its file was changed elsewhere. The free
 * functions compute dates from ISO text or run one query each; the frame members use them to fill
 * the statement check box and to serve the timer. The timer goes from the cheapest test to the
 * dearest: open windows, then the counter in the file header, then a query, and only then a
 * reload. The count of open modal windows is shared by the whole program and starts with the first
 * call of Counter.
 */
#include "reconciliation/statementperiod.h"

#include "app/accounts.h"
#include "foundation/keyboard.h"
#include "foundation/dberror.h"
#include "reconciliation/rapprochement.h"
#include "reconciliation/shownmarks.h"

#include <wx/checkbox.h>
#include <wx/datetime.h>
#include <wx/file.h>
#include <wx/modalhook.h>
#include <wx/msgdlg.h>

namespace
{

// Counts the modal windows open, for the timer that must not reload under one.
class ModalCounter : public wxModalDialogHook
{
public:
    ModalCounter() { Register(); }
    int open = 0;

protected:
    int Enter(wxDialog*) override
    {
        ++open;
        // wxID_NONE lets the dialog open normally; another value would be taken as its result
        // without showing it.
        return wxID_NONE;
    }
    void Exit(wxDialog*) override
    {
        // A dialog already open when the hook was registered leaves without having been counted,
        // and must not take the count below zero.
        if (open > 0)
            --open;
    }
};

ModalCounter& Counter()
{
    // Created on the first call and never deleted, so the hook stays registered until the program
    // ends.
    static ModalCounter* counter = new ModalCounter;
    return *counter;
}

} // namespace

// On 2025-03-10, statement day 5 gives 2025-02-05, day 15 gives 2025-01-15 and 99 gives
// 2025-02-28.
wxString StatementDate(const wxString& todayIso, long statementDay)
{
    long year = 0, month = 0, day = 0;
    todayIso.Left(4).ToLong(&year);
    todayIso.Mid(5, 2).ToLong(&month);
    todayIso.Mid(8, 2).ToLong(&day);
    const auto back = [&] {
        // January steps to December of the year before.
        if (--month == 0)
        {
            month = 12;
            --year;
        }
    };
    back();
    if (statementDay == 99)
    {
        // wxDateTime counts months from 0. Starting on day 1 keeps the date valid in every month
        // before it moves to the last day.
        wxDateTime last(1, static_cast<wxDateTime::Month>(month - 1), static_cast<int>(year));
        last.SetToLastMonthDay();
        return last.Format("%Y-%m-%d");
    }
    if (day < statementDay)
        back();
    return wxString::Format("%4ld-%02ld-%02ld", year, month, statementDay);
}

wxString ValidationMarkOfPreviousMonth(const wxString& todayIso)
{
    long month = 0;
    todayIso.Mid(5, 2).ToLong(&month);
    // In March the mark is "R-02".
    return wxString::Format("R-%02ld", month <= 1 ? 12L : month - 1);
}

void ValidateTickedMarks(wxSQLite3Database* db, const wxString& account, bool securities, const wxString& mark)
{
    // The table name cannot be a bound parameter, so it is picked from two fixed names; the mark
    // and the account are bound.
    wxSQLite3Statement statement = db->PrepareStatement(
        wxString("UPDATE ") + (securities ? "MouvementsTitres" : "Mouvements") +
        " SET Rapprochement = ? WHERE Compte = ? AND Rapprochement = 'r'");
    statement.Bind(1, mark);
    statement.Bind(2, account);
    statement.ExecuteUpdate();
}

bool HasUnmatchedBefore(wxSQLite3Database* db, const wxString& account, const wxString& limit)
{
    // Both ticked and open rows count as unmatched, since neither mark starts with 'R'. A row
    // dated on the limit itself does not count.
    wxSQLite3Statement statement = db->PrepareStatement(
        "SELECT 1 FROM Mouvements WHERE Compte = ? AND DateOperation < ? AND substr(Rapprochement, 1, 1) <> 'R' "
        "LIMIT 1");
    statement.Bind(1, account);
    statement.Bind(2, limit);
    wxSQLite3ResultSet rows = statement.ExecuteQuery();
    const bool any = rows.NextRow();
    rows.Finalize();
    return any;
}

long DataVersion(wxSQLite3Database* db)
{
    wxSQLite3ResultSet rows = db->ExecuteQuery("PRAGMA data_version");
    const long version = rows.NextRow() ? static_cast<long>(rows.GetInt64(0).GetValue()) : -1;
    rows.Finalize();
    return version;
}

long FileChangeCounter(const wxString& path)
{
    wxLogNull quiet;
    wxFile file;
    if (path.empty() || !file.Open(path) || file.Seek(24) != 24)
        return -1;
    unsigned char bytes[4];
    if (file.Read(bytes, 4) != 4)
        return -1;
    // The four bytes are stored high byte first: 0, 0, 1, 2 gives 258.
    return static_cast<long>((static_cast<unsigned long>(bytes[0]) << 24) | (bytes[1] << 16) | (bytes[2] << 8) |
                             bytes[3]);
}

bool ModalWindowShown()
{
    return Counter().open > 0;
}

// ---- Frame members

void Accounts::SetReleveBancaireCutoff(long statementDay, bool modifiable)
{
    Counter(); // counting from the first account shown on
    // Built afresh from the label with its '*' each time, because the text on the check box has
    // already lost the placeholder.
    wxString caption = wxGetTranslation(releveCheckBoxLabel);
    if (statementDay == 0 && modifiable)
    {
        wxMessageBox(_("Account statement issue day is not specified for this account.\nPlease use menu "
                       "'Management/Accounts' to update this element in the account data"),
                     _("Message"), wxOK | wxCENTRE, this);
        caption.Replace("*", "?");
        checkBoxPresentationReleve->Enable(false);
    }
    else
    {
        releveStartDate = StatementDate(todayIso, statementDay);
        // The two month digits of the statement date: "02" for 2025-02-15.
        validationMark = releveStartDate.Mid(5, 2);
        caption.Replace("*", releveStartDate);
        checkBoxPresentationReleve->Enable(true);
    }
    checkBoxPresentationReleve->SetLabel(caption);
    AddMnemonics(this);
    Layout();
    Refresh();
}

bool Accounts::CheckUnmatchedPrecedingMonthTransactions(wxSQLite3Database* database, wxString account,
                                                        wxString limit)
{
    return HasUnmatchedBefore(database, account, limit);
}

void Accounts::OnTimerRap(wxTimerEvent&)
{
    if (viewKind != ViewKind::current || compteType != "Checking Pro" || refreshFolder.empty() ||
        !wxDirExists(refreshFolder))
    {
        timerRap.Stop();
        return;
    }
    // Returns before the counter is stored, so a change made meanwhile is still noticed at a later
    // tick.
    if ((dialogRapprochement != nullptr && dialogRapprochement->IsShown()) || ModalWindowShown())
        return;
    // Nothing written to the file since the last look: no query at all.
    const long counter = FileChangeCounter(baseFile);
    if (counter == refreshFileCounter)
        return;
    refreshFileCounter = counter;
    GuardDatabase(this, {db}, [&] {
        const long version = DataVersion(db);
        // The file counter also moves with this connection's own commits, while data_version does
        // not, so the program's own writes cause no reload.
        if (version == refreshDataVersion)
            return;
        refreshDataVersion = version;
        ReloadShownAccount(*this);
    });
}
