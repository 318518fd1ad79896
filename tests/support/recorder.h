#pragma once
// A fiscal year's transactions written as the program writes them: each row
// as the transaction form records it at its OK (a row dated beyond the year
// goes pending, a transfer writes its twin, a composite amount its bank line
// and elements, a card purchase is booked at the account's debit date), and
// pending copies as the repetition dialog records them.

#include <wx/string.h>
#include <wx/wxsqlite3.h>

#include <vector>

namespace testsupport
{

class YearRecorder
{
public:
    // A calendar fiscal year of db; numbers from global's counter. With
    // startMonth past 1 the fiscal year runs from that month of year to the
    // month before it in the next year.
    YearRecorder(wxSQLite3Database& db, wxSQLite3Database& global, long year, long startMonth = 1);

    // An ordinary row; gives its number.
    wxString Row(const wxString& account, const wxString& date, const wxString& instrument, const wxString& tier,
                 const wxString& sense, long cents, const wxString& category, const wxString& note = wxString());
    // A purchase by card ("Card debit"), booked at the account's debit date.
    wxString Card(const wxString& account, const wxString& date, const wxString& tier, long cents,
                  const wxString& category);
    // A transfer from one account to another, with its twin (its number in
    // *twin when asked); instrument is the debited side's (a Life Insurance
    // advance or buy-up is a transfer too).
    wxString Transfer(const wxString& from, const wxString& to, const wxString& date, long cents,
                      const wxString& category, const wxString& note = wxString(), wxString* twin = nullptr,
                      const wxString& instrument = "Transfer sent");

    struct Part
    {
        wxString tier;
        long cents;
        wxString category;
        wxString date = wxString(); // the bank line's when empty
        wxString note = wxString(); // the element's own note
    };
    // A composite amount: its bank line and one element a part.
    wxString Composite(const wxString& account, const wxString& date, const wxString& sense,
                       const wxString& reference, const std::vector<Part>& parts);

    // count pending copies of a row, every month after date, as the
    // repetition dialog writes them on the day today (to another current
    // account, a transfer's, each with its other side).
    long Repeat(const wxString& account, const wxString& date, const wxString& tier, const wxString& sense,
                long cents, const wxString& category, long count, const wxString& today,
                const wxString& note = wxString(), const wxString& instrument = "Direct debit");

private:
    wxSQLite3Database& db;
    wxSQLite3Database& global;
    long year;
    long startMonth;
};

} // namespace testsupport
