#pragma once
// An association's bases in a temporary data folder: the global base and
// October-September year bases made by the program, accounts recorded as the
// account form does, rows written as the entry writes them. And a hook that
// runs a step inside a dialog shown by code the test does not hold.

#include "dbhelpers.h"
#include "harness.h"
#include "messages.h"

#include <wx/dialog.h>
#include <wx/modalhook.h>
#include <wx/wxsqlite3.h>

#include <functional>
#include <string>
#include <vector>

namespace assoc
{

// A transaction row as the entry (or, for a composite, its recording) writes it.
struct Row
{
    Row(const wxString& account, const wxString& date, const wxString& sense, long cents,
        const wxString& tier = wxString(), const wxString& category = wxString(), const wxString& note = wxString(),
        long piece = 0, const wxString& nature = wxString())
        : account(account), date(date), sense(sense), cents(cents), tier(tier), category(category), note(note),
          piece(piece), nature(nature)
    {
    }
    wxString account;
    wxString date;
    wxString sense;
    long cents;
    wxString tier;
    wxString category;
    wxString note;
    long piece;      // NumGrandLivre
    wxString nature; // '' ordinary, 'Global' bank line, 'Detail' element
};

class AssociationTest : public testsupport::DataFolderTest
{
protected:
    void SetUp() override;
    void TearDown() override;
    // Tallora<label>.db in the data folder.
    wxString YearPath(const wxString& label) const { return temp.File("Tallora" + label + ".db"); }
    // A year base with an account, October to September; left open in db when open is true.
    void MakeYear(const wxString& label, const std::vector<wxString>& accounts = {"Bank"});
    // Rows written into the base at path (db when it is the open one).
    void Add(const wxString& path, const std::vector<Row>& rows);
    // A row of an older base or import: its Nature never set.
    void AddWithoutNature(const wxString& path, const Row& row);
    // Third parties through the third-party dialog's write, with a stored card number.
    void AddThirdParty(const wxString& name, const wxString& card = wxString());
    // Every ".db" file under the data folder, sub-folders included.
    std::vector<std::string> Files() const;

    wxSQLite3Database global;
    wxSQLite3Database db; // the year 2024-2025
};

// Runs the steps given for a dialog id, in turn, inside each such modal
// dialog as it shows (after its set-up).
class DialogScript : public wxModalDialogHook
{
public:
    DialogScript() { Register(); }
    ~DialogScript() override { Unregister(); }
    void On(int id, std::function<void(wxDialog*)> step) { steps.push_back({id, std::move(step)}); }
    int ran = 0;

protected:
    int Enter(wxDialog* dialog) override;
    void Exit(wxDialog*) override {}

private:
    std::vector<std::pair<int, std::function<void(wxDialog*)>>> steps;
};

// A button pressed and a choice made as a user does: the control's own event.
void Click(wxWindow* dialog, int id);
void Choose(wxWindow* dialog, int id, const wxString& entry);

} // namespace assoc
