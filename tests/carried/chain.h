#pragma once
// Three year files written by the program, every later year carried from the
// one before by Generation, for a January-December or a September-August
// year (the parameter: the first month), with what the carried tests need to
// write to them as a user would and to check the balances they carry.

#include "qif/qifimport.h"

#include "dbhelpers.h"
#include "harness.h"

#include <wx/wxsqlite3.h>

#include <functional>
#include <map>
#include <utility>
#include <vector>

namespace carriedtests
{

// Typed balances: (year, account) -> cents.
using Typed = std::map<std::pair<long, wxString>, long long>;

class Chain : public testsupport::DataFolderTest, public ::testing::WithParamInterface<long>
{
public:
    // Main (typed at 1000,00 in the first year), Livret, Assurance (with
    // valuation rows), Empty (no rows) and the securities account Titres,
    // with rows, a transfer and a series in every year.
    void SetUp() override;
    // The files made again from nothing.
    void MakeAgain();

    wxString Label(long k) const;
    // A day of year k: months after its first month, then the day.
    wxString Day(long k, int months, int day) const;
    wxString FirstDay(long k) const { return Day(k, 0, 1); }
    wxString LastDay(long k) const;
    // A QIF date of year k ("M/D/YY").
    wxString QifDay(long k, int months, int day) const;

    // The balance of the account typed in the account form.
    static void TypeBalance(wxSQLite3Database& db, const wxString& account, long cents);
    // Generation of year k from the year before.
    void Generate(long k);
    // Runs work on year k's file and the global file as the program opens them.
    void In(long k, const std::function<void(wxSQLite3Database&, wxSQLite3Database&)>& work);
    // A QIF file of the account recorded into year k, as the import run does.
    QifImportOutcome Import(long k, const wxString& account, const wxString& text);

    // An account's closing balance of year k from every file's rows (0 for
    // an account the year's file does not hold, plus its rows).
    long long Closing(const wxString& account, long k);
    // Every carried balance agrees with the year before's rows, and so it
    // stays when the years are carried again from the rows (as a start does
    // after a follow cut short); the typed ones are as typed; nothing went
    // around the watch, and no follow was left to the next start (nor told).
    void ExpectCarriedBalancesFollow(const Typed& typed = {});

    long month = 1;
    wxString global;
    std::vector<wxString> files;
    wxString rent[3], transfer[3], deposit[3], value[3];
    long loose = 0;
    std::size_t deferred = 0;

private:
    void ExpectBalances(const Typed& typed, const char* when);
};

} // namespace carriedtests
