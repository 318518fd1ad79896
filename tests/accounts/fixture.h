#pragma once
// A fiscal-year base and a global base, real files in a temporary folder,
// opened the way the program opens them, with a few helpers to fill and read
// them.

#include "dbhelpers.h"
#include "harness.h"

#include "accounts/account_recording.h"
#include "accounts/compte.h"
#include "accounts/gestioncomptes.h"

#include <wx/font.h>

#include <wx/arrstr.h>
#include <wx/string.h>
#include <wx/wxsqlite3.h>

#include <string>
#include <vector>

namespace accountstest
{

class BaseTest : public testsupport::DataFolderTest
{
protected:
    void SetUp() override;
    void TearDown() override;

    // Runs statements separated by ";".
    void Exec(const wxString& sql);
    void ExecGlobal(const wxString& sql);
    // Makes every statement matching `when` (for instance "BEFORE INSERT ON
    // TousLesComptes") fail, until DropFailure.
    void ForceFailure(const wxString& when);
    void ForceGlobalFailure(const wxString& when);
    void DropFailure();
    // First column of the first row ("" when none).
    wxString Scalar(const wxString& sql);
    long Count(const wxString& sql);
    // Every row, its columns joined by "|" (NULL written as NULL).
    std::vector<std::string> Rows(const wxString& sql);
    // Every row of every table, for comparing the whole base before and after.
    std::vector<std::string> Snapshot();

    // A current account row in ComptesCourants and TousLesComptes.
    void AddCurrent(const wxString& name, const wxString& type = "Checking", const wxString& currency = "EUR",
                    long rank = -1);
    // A securities account tied to a current account.
    void AddStocks(const wxString& name, const wxString& associated, long rank = -1);
    // A booked transaction.
    void AddMovement(long ordinal, const wxString& account, const wxString& date, const wxString& instrument,
                     const wxString& sense, long cents, const wxString& tier = "Shop",
                     const wxString& category = "Food", const wxString& table = "Mouvements");

    // The account lists as the frame loads them.
    void LoadLists();
    // The test's lists, as a recording or a deletion keeps them.
    accounts::AccountLists Lists();
    // What the frame hands the account form and the account list, over the
    // test's bases and lists.
    CompteDTX FormData(bool modify, const wxString& name = wxString(), const wxFont& font = *wxNORMAL_FONT);
    GestionComptesDTX ListData(const wxFont& font = *wxNORMAL_FONT);

    // The bases, fonts and lists both of them take.
    template <class Data>
    Data Wired(const wxFont& font)
    {
        Data data;
        data.Database = &year;
        data.GlobalDatabase = &global;
        data.Font = font;
        data.SecondFont = font.Larger();
        accounts::HandOver(data, Lists());
        return data;
    }

    wxString yearFile;
    wxString globalFile;
    wxSQLite3Database year;
    wxSQLite3Database global;

    wxArrayString all, types, current, stocks, consolidated, accountGroups;
};

// Creates a year file of the program's shape at path (used for a previous year).
using testsupport::MakeYearFile;

} // namespace accountstest
