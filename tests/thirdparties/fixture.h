#pragma once
// Year files and a global file in a temporary data folder, made by the
// program's own code, with transactions written as the program writes them.

#include "dbhelpers.h"
#include "harness.h"

#include <wx/arrstr.h>
#include <wx/string.h>
#include <wx/wxsqlite3.h>

#include <string>
#include <vector>

namespace thirdpartiestest
{

using testsupport::Count;
using testsupport::Exec;
using testsupport::Rows;
using testsupport::Scalar;

// One booked or pending transaction.
struct TestMovement
{
    wxString tier;
    wxString sense = "D";
    wxString date = "2025-03-10";
    wxString instrument = "Check";
    wxString account = "Main";
    wxString category = "Food";
};

// Writes the rows with the program's row text, ordinals following those of
// the file.
void AddMovements(wxSQLite3Database& db, const std::vector<TestMovement>& rows,
                  const wxString& table = "Mouvements");
void AddMovements(const wxString& file, const std::vector<TestMovement>& rows,
                  const wxString& table = "Mouvements");

// A UTF-8 literal.
inline wxString U(const char* text)
{
    return wxString::FromUTF8(text);
}

// The texts of a list, for comparisons.
std::vector<std::string> Strings(const wxArrayString& list);

} // namespace thirdpartiestest

namespace thirdpartiestest
{

// A remembered default as entry writes it for a third party without one.
void AddPrototype(wxSQLite3Database& db, const wxString& tier, const wxString& instrument,
                  const wxString& category, const wxString& bank = wxString());

// Year files of three fiscal years (2023-2025) and the global file in one
// data folder, as the frame lists them; the last year open in `year`.
class YearsTest : public testsupport::DataFolderTest
{
protected:
    void SetUp() override;
    void TearDown() override;

    wxString File(int year) const { return temp.Path() + wxString::Format("Tallora%d.db", year); }

    wxArrayString files; // global file first, as the frame keeps them
    wxSQLite3Database global;
    wxSQLite3Database year; // 2025
};

} // namespace thirdpartiestest
