#pragma once
// Year and global bases made by the program in a temporary data folder, its
// accounts recorded as the account form does; and a real main frame over
// them for the form's tests, whose fiscal year is the clock's year.

#include "dbhelpers.h"
#include "harness.h"
#include "messages.h"

#include "app/accounts.h"
#include "entry/entry_recording.h"
#include "entry/mouvementccdtx.h"

#include <wx/dialog.h>
#include <wx/modalhook.h>
#include <wx/wxsqlite3.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace entrytest
{

// A current account of that type, with its card cut-off and debit days.
void RecordAccount(wxSQLite3Database& db, const wxString& name, const wxString& type = "Checking",
                   const wxString& cutoff = "15", const wxString& debitDay = "5");

class RecordingTest : public testsupport::DataFolderTest
{
protected:
    void SetUp() override;
    void TearDown() override;
    wxString YearFile() const { return temp.File("Tallora2025.db"); }
    std::vector<std::string> Table(const char* table);
    // Every table's rows, to compare before and after a failed write.
    std::vector<std::string> Dump();
    wxSQLite3Database db;
    wxSQLite3Database global;
};

// Runs a step inside each modal dialog of a given id as it opens (after its
// set-up has had time to run); the steps of one id run in turn.
class DialogScript : public wxModalDialogHook
{
public:
    DialogScript() { Register(); }
    ~DialogScript() override { Unregister(); }
    void On(int id, std::function<void(wxDialog*)> step) { steps[id].push_back(std::move(step)); }
    int seen(int id) const;

protected:
    int Enter(wxDialog* dialog) override;
    void Exit(wxDialog*) override {}

private:
    std::map<int, std::vector<std::function<void(wxDialog*)>>> steps;
    std::map<int, int> counts;
};

class FormTest : public testsupport::DataFolderTest
{
protected:
    void SetUp() override;
    void TearDown() override;
    // Shows the account as the chooser does.
    void Show(const wxString& account);
    // Reference lists read again as the start-up reads them.
    void Reload();
    // Presses "New transaction".
    void PressNew();
    wxString Today() const { return wxDateTime::Today().FormatISODate(); }
    wxString Year() const { return Today().Left(4); }
    // A date of this year before today ("MM-DD" kept when it is not after today).
    wxString PastDate(const wxString& monthDay) const;
    wxString Line(long row) const;
    // A check debit of account "Main" on PastDate(monthDay), in this year's
    // exercise.
    entry::NewTransaction CheckDebit(const wxString& monthDay, const wxString& tier, const wxString& cents,
                                     const wxString& category) const;
    // The form's data as the list gives it for a stored row of the checking
    // account "Main", the frame's lists included; the row's own values are
    // the caller's.
    void OpenStoredRow(MouvementCCDTX& d, const wxString& ordinal) const;

    wxString yearFile;
    wxString globalFile;
    Accounts* frame = nullptr;
};

} // namespace entrytest
