#pragma once
// Rows that belong together (a composite's bank line and elements, the two
// sides of a transfer, the copies of a standing order) on the real main
// frame over real files: every row recorded by the program's own recording,
// the horizon moved as the account view moves it, the list's and the
// pending list's own handlers. After each action the year file's linked
// rows are checked whole (ExpectLinkedRowsWhole).

#include "../listactions/fixture.h"

#include "pendinganswers.h"
#include "recorder.h"

#include "composite/composite_store.h"
#include "entry/mouvementccdtx.h"
#include "reports/detaildesoperations.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace linkedtest
{

using Strings = std::vector<std::string>;

// One element of a composite: its date and amount in cents.
struct Part
{
    wxString date;
    long cents;
    wxString tier = "Member";
};

class LinkedTest : public listtest::ListActionsTest
{
protected:
    void SetUp() override;

    // A transaction through the form's recording (a check, or a check
    // deposit for a credit); gives its number.
    wxString Record(const wxString& account, const wxString& date, long cents, const wxString& sense = "D",
                    const wxString& tier = "Shop", const wxString& note = wxString(),
                    const wxString& category = "Food");
    // A transfer from one account to another, as the form records it (both
    // sides); gives the sending side's number, the other's in *twin.
    wxString Transfer(const wxString& from, const wxString& to, const wxString& date, long cents,
                      const wxString& note = wxString(), wxString* twin = nullptr);
    // The recorded row as the form hands it back to the frame.
    MouvementCCDTX Entered(const wxString& ordinal);
    // A composite amount as the form records it: its bank line on date and
    // its elements (category "Food", note "element " and their date); gives
    // the bank line's number.
    wxString Composite(const wxString& account, const wxString& date, const wxString& reference,
                       const std::vector<Part>& parts, const wxString& sense = "C");
    // Marks an element of the composite whose bank line is `line` 'Multi',
    // through the element's own update (the group's values kept).
    void MarkMulti(const wxString& line, std::size_t element);
    // Copies of a transaction every month from date on, through the
    // repetition's recording (a transfer's other side with them).
    void Repeat(const wxString& account, const wxString& date, const wxString& tier, const wxString& instrument,
                long cents, const wxString& category, const wxString& note, long count);

    // Where the row of this number is: "booked", "pending" or "".
    wxString Where(const wxString& ordinal);
    // The rows of a composite, "table|Nature|Montant|Ordinal" in number order.
    Strings GroupRows(const wxString& reference);
    // The elements of a group as its numbers.
    std::vector<wxString> Elements(const wxString& reference);
    wxString Montant(const wxString& ordinal);

    // Right-click state on the list row of this number (fails when not listed).
    void ClickRow(const wxString& ordinal);
    // The list's delete (or delete/ungroup) command on that row, answered
    // Delete; the message naming the other account's deleted row, if any.
    void DeleteFromList(const wxString& ordinal, const wxString& alsoDeleted = wxString());
    // The list's lines and the command zone's figures, to compare with a reload.
    Strings Screen();

    // The accounts the move-or-delete dialog offers as targets, as the
    // start-up lists them: current accounts and securities accounts.
    void MoveTargets(const std::vector<wxString>& current, const std::vector<wxString>& securities);

    // Opens the pending list from the menu, runs steps in it, closes it.
    void InPendingList(const std::function<void(DetailDesOperations&)>& steps);
    static long PendingRowOf(DetailDesOperations& window, const wxString& ordinal);
    static void RightClick(DetailDesOperations& window, long row, int x = 0);

    std::unique_ptr<testsupport::YearRecorder> recorder;
};

// The name of a case written by a program running in one language and read
// by one running in another: "WrittenInFrenchReadInEnglish" and so on.
std::string LanguagesName(bool writtenInFrench, bool readInFrench);

using testsupport::AnswerAmount;
using testsupport::AnswerQuestion;

} // namespace linkedtest
