#pragma once
// A data folder holding a global base and year bases made by the program,
// with shares added as the shares list adds them.

#include "dbhelpers.h"
#include "harness.h"
#include "messages.h"

#include "securities/share_list.h"

#include <wx/wxsqlite3.h>

namespace securitiestest
{

using testsupport::Count;
using testsupport::Exec;
using testsupport::Rows;
using testsupport::Scalar;

class SecuritiesTest : public testsupport::DataFolderTest
{
protected:
    void SetUp() override
    {
        testsupport::OpenNewGlobalBase(global, GlobalPath());
    }
    void TearDown() override
    {
        if (global.IsOpen())
            global.Close();
    }
    wxString GlobalPath() const { return temp.File("Tallora.db"); }
    void AddShare(const wxString& name) { InsertShare(&global, ShareFields{name, "", "", "EUR", "NYSE"}); }
    // "Nombre|NombrePamp|PAMP" of the share.
    std::string Position(const wxString& share)
    {
        wxSQLite3Statement read =
            global.PrepareStatement("SELECT Nombre, NombrePamp, PAMP FROM Titres WHERE Nom = ?");
        read.Bind(1, share);
        wxSQLite3ResultSet row = read.ExecuteQuery();
        if (!row.NextRow())
            return "missing";
        return (row.GetAsString(0) + "|" + row.GetAsString(1) + "|" + row.GetAsString(2)).utf8_string();
    }

    wxSQLite3Database global;
};

} // namespace securitiestest

namespace securitiestest
{

// A year file beside the global one, both made by the program.
class RecordingTest : public SecuritiesTest
{
protected:
    void SetUp() override
    {
        SecuritiesTest::SetUp();
        testsupport::OpenNewYearBase(year, YearPath());
        AddShare("L'AIR");
        AddShare("ACME");
    }
    void TearDown() override
    {
        if (year.IsOpen())
            year.Close();
        SecuritiesTest::TearDown();
    }
    wxString YearPath() const { return temp.File("Tallora2026.db"); }

    wxSQLite3Database year;
};

} // namespace securitiestest
