// Makes the data folders the outside benchmark starts the program on, with
// the program's own functions: the global base as a first start creates it,
// year files made and upgraded as the program makes them, accounts recorded
// as the account form records them and transactions as the form writes them.
//
//   outside_makedata years FOLDER   ten fiscal years of 5,000 transactions
//   outside_makedata big FOLDER     this year only, an account of 50,000 rows
//   outside_makedata huge FOLDER    this year only, an account of 150,000 rows
//
// In both, "Everyday" is ranked first (shown at start) and the account the
// chooser picks next is ranked second. The settings file under
// $XDG_CONFIG_HOME names FOLDER as the data folder.

#include "../benchsupport.h"

#include "app/settings.h"
#include "database/transaction.h"
#include "database/yearfiles.h"

#include <wx/datetime.h>
#include <wx/app.h>
#include <wx/init.h>

#include <cstdio>
#include <cstring>
#include <vector>

namespace
{

struct AccountRows
{
    const char* name;
    long rows;
};

// One fiscal year's file with its accounts and rows, dated over the months
// before this one so that every row is booked, none pending.
void MakeYear(const wxString& folder, int year, int lastMonth, const std::vector<AccountRows>& accounts,
              long* ordinal)
{
    const wxString file = YearFilePath(folder, "Tallora", wxString::Format("%d", year));
    wxSQLite3Database db;
    benchsupport::CreateYear(db, file);
    for (const AccountRows& account : accounts)
        benchsupport::AddAccount(&db, account.name, "Checking", "1000,00", "5", "10");
    DbTransaction transaction(&db);
    for (const AccountRows& account : accounts)
        for (long i = 0; i < account.rows; ++i)
        {
            const long month = 1 + i % lastMonth;
            benchsupport::AddMovement(db, (*ordinal)++, account.name,
                                      wxString::Format("%d-%02ld-%02ld", year, month, 1 + (i / lastMonth) % 28),
                                      i % 3 ? "Card debit" : "Transfer received",
                                      wxString::Format("Third party %ld", i % 400), i % 3 ? "D" : "C",
                                      100 + (i * 37) % 90000, i % 2 ? "Food:Bread" : "Home:Rent",
                                      i % 5 ? "R-01" : "", i % 7 ? wxString() : wxString::Format("Note %ld", i % 97));
        }
    transaction.Commit();
    db.Close();
}

int Make(const wxString& kind, wxString folder)
{
    if (!folder.EndsWith("/"))
        folder += "/";
    if (!wxFileName::DirExists(folder) && !wxFileName::Mkdir(folder, 0700, wxPATH_MKDIR_FULL))
        return 1;
    wxSQLite3Database global;
    if (!CreateGlobalDB(global, folder + "Tallora.db", 11, "2.2122"))
        return 1;
    // Calendar fiscal years, as answered at a first start.
    global.ExecuteUpdate("INSERT INTO ExerciseDates (MonthStartOfExercise,MonthEndOfExercise) VALUES ('1','12')");
    global.Close();

    const wxDateTime today = wxDateTime::Today();
    const int thisYear = today.GetYear();
    // Months of this year already begun: rows stay on or before today.
    const int lastMonth = std::max(1, static_cast<int>(today.GetMonth()));
    long ordinal = 1;
    if (kind == "years")
    {
        const std::vector<AccountRows> accounts = {{"Everyday", 3000}, {"Cards", 1500}, {"Household", 500}};
        for (int year = thisYear - 9; year <= thisYear; ++year)
            MakeYear(folder, year, year == thisYear ? lastMonth : 12, accounts, &ordinal);
    }
    else if (kind == "big")
        MakeYear(folder, thisYear, lastMonth, {{"Everyday", 2000}, {"Big", 50000}}, &ordinal);
    else if (kind == "huge")
        MakeYear(folder, thisYear, lastMonth, {{"Everyday", 2000}, {"Big", 150000}}, &ordinal);
    else
        return 2;
    if (!WriteSettingsFile(SettingsFilePath("Tallora"), folder, wxString()))
        return 1;
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3)
    {
        std::fprintf(stderr, "usage: %s years|big|huge FOLDER\n", argv[0]);
        return 2;
    }
    // The toolkit started as the program starts it: the recording functions
    // show a busy cursor.
    wxApp::SetInstance(new wxApp);
    if (!wxEntryStart(argc, argv))
        return 1;
    int result = 1;
    try
    {
        result = Make(argv[1], wxString::FromUTF8(argv[2]));
    }
    catch (const std::exception& e)
    {
        std::fprintf(stderr, "%s\n", e.what());
    }
    catch (const wxSQLite3Exception& e)
    {
        std::fprintf(stderr, "%s\n", static_cast<const char*>(e.GetMessage().utf8_str()));
    }
    wxEntryCleanup();
    return result;
}
