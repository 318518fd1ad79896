#pragma once
// A real main frame over a fiscal-year file and a global file in a temporary
// data folder, with accounts and transactions written by the program's own
// recording functions, and "today" fixed.

#include "dbhelpers.h"
#include "harness.h"
#include "messages.h"

#include "app/accounts.h"

#include <wx/string.h>

#include <string>
#include <vector>

namespace viewtest
{

class ViewTest : public testsupport::DataFolderTest
{
protected:
    void SetUp() override;
    void TearDown() override;

    // Today for the frame ("YYYY-MM-DD"); the fiscal year is that calendar year.
    void SetToday(const wxString& iso);
    // A current account through the account recording (opening balance in
    // cents, statement day as typed).
    void AddAccount(const wxString& name, const wxString& type = "Checking", long openingCents = 0,
                    const wxString& statementDay = "15", bool active = true, const wxString& limit = "0");
    void AddSecurities(const wxString& name, const wxString& associated);
    // A consolidated account and its members, through the group edits.
    void AddConsolidated(const wxString& name, const std::vector<wxString>& members);
    // A transaction row as the entry writes it, with a new number; gives the number.
    wxString AddRow(const wxString& account, const wxString& date, const wxString& instrument,
                    const wxString& sense, long cents, const wxString& tier = "Shop",
                    const wxString& category = "Food", const wxString& mark = wxString(),
                    const wxString& note = wxString(), const wxString& table = "Mouvements");

    // The frame's lists of accounts as the start-up loads them.
    void LoadLists();
    // Shows an account with the loader of its type, as the chooser does.
    void Show(const wxString& account);

    // The list's cells of one column, and a whole line joined by "|".
    std::vector<wxString> Column(long column) const;
    wxString Line(long row) const;
    long RowCountOf(const wxString& table, const wxString& account);

    wxString yearFile;
    wxString globalFile;
    Accounts* frame = nullptr;
};

} // namespace viewtest
