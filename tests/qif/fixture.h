#pragma once
// QIF texts and a data folder of real bases (a global base, year files made
// by the program, accounts and rows recorded by its own functions) for the
// import tests.

#include "dbhelpers.h"
#include "harness.h"

#include "qif/qifimport.h"
#include "qif/qifreader.h"

#include <wx/arrstr.h>
#include <wx/string.h>
#include <wx/wxsqlite3.h>

#include <initializer_list>
#include <map>
#include <string>
#include <vector>

namespace qiftest
{

using testsupport::Count;
using testsupport::Exec;
using testsupport::Rows;
using testsupport::Scalar;

wxArrayString Names(std::initializer_list<const char*> names);

// The lines of a text written with "\n".
std::vector<wxString> Lines(const wxString& text);
// Runs one statement as it stands (a trigger's body holds ";").
void ExecOne(const wxString& file, const wxString& sql);
// Writes text to a file as it stands (bytes).
void WriteFile(const wxString& path, const std::string& bytes);

// Reads a file's text and settles its records. Codes are answered from
// answers (a code missing there is refused); every question asked is noted.
struct Reading
{
    QifFile file;
    QifReader reader;
    std::vector<QifRecord> records;
    int result = QifLast;
    wxArrayString asked;
};
void Read(Reading& reading, const wxString& text, const std::map<wxString, wxString>& answers = {},
          long todayYear = 2025, const wxArrayString& instruments = wxArrayString());

// A data folder with the global base and year files of the program.
class QifFolder : public testsupport::DataFolderTest
{
protected:
    void SetUp() override;
    void TearDown() override;

    wxString YearFile(const wxString& label) const { return Folder() + "Tallora" + label + ".db"; }
    // A year file made by the program (tables, seed rows, upgrade).
    wxString MakeYear(const wxString& label);
    // A current account recorded by the account form's recording.
    void AddAccount(const wxString& file, const wxString& name, const wxString& balance);
    // A booked row as the entry writes it.
    void AddRow(const wxString& file, long ordinal, const wxString& account, const wxString& date,
                const wxString& sense, long cents);
    // Every row of every table of a file, for before-and-after comparisons.
    std::vector<std::string> Dump(const wxString& file);
    // Fiscal years running from October to September.
    void OctoberToSeptember();

    wxString globalFile;
    wxSQLite3Database global;
};

} // namespace qiftest
