#pragma once
// A year base and a global base made by the program, one checking account,
// and composites recorded through the program's own writes.

#include "dbhelpers.h"
#include "harness.h"
#include "messages.h"

#include "composite/composite_recording.h"

#include <wx/wxsqlite3.h>

#include <string>
#include <vector>

namespace compositetest
{

// An element as the grids show it: date "DD-MM-YYYY", amount "12,50".
composite::Element MakeElement(const wxString& date, const wxString& tier, const wxString& amount,
                               const wxString& category, const wxString& note = wxString(),
                               const wxString& instrument = "Check");

class CompositeTest : public testsupport::DataFolderTest
{
protected:
    void SetUp() override;
    void TearDown() override;
    // An ordinary transaction recorded as the transaction form records it; its Ordinal.
    wxString RecordOrdinary(const wxString& date, const wxString& tier, const wxString& cents, const wxString& note,
                            const wxString& sense = "C");
    // The context of the group of a bank line of this account.
    composite::GroupContext Context(const wxString& reference, const wxString& date = "2025-03-15",
                                    const wxString& sense = "C");
    // A composite as recorded from the transaction form: its bank line
    // detailed with these elements. Its bank line's Ordinal.
    wxString RecordComposite(const wxString& reference, const std::vector<composite::Element>& elements,
                             const wxString& sense = "C");
    // Every table's rows, to compare before and after.
    std::vector<std::string> Dump();
    // What must hold after every write: one 'Global' row per reference, its
    // elements summing to it, none without it, and the account's total
    // (rows not 'Detail') equal to the reports' (rows not 'Global').
    void ExpectGroupsWhole();

    wxString YearFile() const { return temp.File("Tallora2025.db"); }
    wxSQLite3Database db;
    wxSQLite3Database global;
    const wxString account = "Current";
};

} // namespace compositetest
