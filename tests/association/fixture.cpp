/*
 * Builds the data folder for the association tests and drives the dialogs they open. SetUp creates
 * the global base first, then a year base that MakeYear closes again and that is reopened as db.
 * The methods that write transactions draw their ordinals from global, so it has to be open by
 * then. DialogScript catches a modal dialog by its id and queues the step registered for it, and
 * such steps use Click and Choose to send the events a user would cause.
 */
#include "fixture.h"

#include "accounts/account_recording.h"
#include "foundation/ordinal.h"
#include "thirdparties/thirdparty_edits.h"

#include <wx/app.h>
#include <wx/button.h>
#include <wx/choice.h>
#include <wx/dir.h>

#include <algorithm>

namespace assoc
{

namespace
{

void RecordAccount(wxSQLite3Database& base, const wxString& name)
{
    testsupport::RecordTestAccount(base, name, "Checking", "15", "5", "10", "9");
}

} // namespace

void AssociationTest::SetUp()
{
    testsupport::OpenNewGlobalBase(global, temp.File("Tallora.db"));
    MakeYear("2024-2025", {"Bank", "Cash"});
    db.Open(YearPath("2024-2025"));
    // The fixture's own writes need not wait for the disk.
    global.ExecuteUpdate("PRAGMA synchronous = OFF");
    db.ExecuteUpdate("PRAGMA synchronous = OFF");
}

void AssociationTest::TearDown()
{
    // A test may have closed a base itself, hence the checks. Both must be closed before the base
    // class does its own cleaning up.
    if (db.IsOpen())
        db.Close();
    if (global.IsOpen())
        global.Close();
    DataFolderTest::TearDown();
}

void AssociationTest::MakeYear(const wxString& label, const std::vector<wxString>& accounts)
{
    wxSQLite3Database base;
    testsupport::OpenNewYearBase(base, YearPath(label));
    for (const wxString& account : accounts)
        RecordAccount(base, account);
    base.Close();
}

void AssociationTest::Add(const wxString& path, const std::vector<Row>& rows)
{
    wxSQLite3Database other;
    wxSQLite3Database* base = &db;
    // Rows for the open year go through db itself, and another file gets a connection for this
    // call only. The paths are compared as text, so pass the result of YearPath.
    if (!db.IsOpen() || db.GetDatabaseFilename("main") != path)
    {
        other.Open(path);
        base = &other;
    }
    for (const Row& row : rows)
        base->ExecuteUpdate(CreateSQLMouvement(false, "Mouvements", GetNewOrdinal(&global), row.account, row.date,
                                               row.date, "Check", row.tier, row.sense,
                                               wxString::Format("%ld", row.cents), row.category, wxString(),
                                               row.note, row.piece, row.nature, wxString()));
    if (other.IsOpen())
        other.Close();
}

void AssociationTest::AddWithoutNature(const wxString& path, const Row& row)
{
    // The columns an import of earlier versions wrote.
    testsupport::Exec(path, "INSERT INTO Mouvements (Ordinal, Compte, DateComptabilisation, DateOperation,"
                            " Instrument, Tier, DebitCredit, Montant, Categorie, Rapprochement, Note) VALUES (" +
                                GetNewOrdinal(&global) + ", '" + row.account + "', '" + row.date + "', '" +
                                row.date + "', 'Check', '" + row.tier + "', '" + row.sense + "', " +
                                wxString::Format("%ld", row.cents) + ", '" + row.category + "', '', '" +
                                row.note + "')");
}

void AssociationTest::AddThirdParty(const wxString& name, const wxString& card)
{
    // The leading :: is needed: inside the class the plain name would find this method and not the
    // program's function.
    ASSERT_EQ(::AddThirdParty(db, name, wxString(), nullptr), ThirdPartyOutcome::Done);
    if (!card.empty())
    {
        // As the transaction entry stores a member's number.
        wxSQLite3Statement store = db.PrepareStatement("UPDATE Tiers SET NCarte = ? WHERE Tier = ?");
        store.Bind(1, card);
        store.Bind(2, name);
        store.ExecuteUpdate();
    }
}

std::vector<std::string> AssociationTest::Files() const
{
    wxArrayString files;
    wxDir::GetAllFiles(temp.Path(), &files, "*.db");
    std::vector<std::string> names;
    for (const wxString& file : files)
        names.push_back(file.Mid(temp.Path().length()).utf8_string());
    // The order in which a folder is listed is not defined, so the names are sorted to make them
    // comparable.
    std::sort(names.begin(), names.end());
    return names;
}

int DialogScript::Enter(wxDialog* dialog)
{
    for (auto it = steps.begin(); it != steps.end(); ++it)
        if (it->first == dialog->GetId())
        {
            // The step is moved out before its entry is erased, as erasing destroys it. Each step
            // therefore serves one dialog, and several steps for one id run in the order they were
            // added.
            std::function<void(wxDialog*)> step = std::move(it->second);
            steps.erase(it);
            ++ran;
            // Enter is called before the dialog's modal loop runs, so the step is deferred into
            // that loop. The condition is never true, which makes the wait run to its limit and
            // lets the dialog finish showing.
            wxTheApp->CallAfter([step, dialog] {
                testsupport::RunEventLoopUntil([] { return false; }, 100);
                step(dialog);
            });
            break;
        }
    // wxID_NONE lets the dialog show as usual; another value would be taken as its answer.
    return wxID_NONE;
}

void Click(wxWindow* dialog, int id)
{
    auto* button = wxDynamicCast(dialog->FindWindow(id), wxButton);
    ASSERT_NE(button, nullptr);
    ASSERT_TRUE(button->IsEnabled()) << id;
    // ProcessEvent is synchronous, so the handler has run when Click returns.
    wxCommandEvent click(wxEVT_BUTTON, id);
    click.SetEventObject(button);
    button->GetEventHandler()->ProcessEvent(click);
}

void Choose(wxWindow* dialog, int id, const wxString& entry)
{
    auto* choice = wxDynamicCast(dialog->FindWindow(id), wxChoice);
    ASSERT_NE(choice, nullptr);
    ASSERT_TRUE(choice->IsEnabled()) << id;
    const int index = choice->FindString(entry, true);
    ASSERT_NE(index, wxNOT_FOUND) << entry;
    choice->SetSelection(index);
    // SetSelection sends no event of its own, so the handler would not learn of the choice without
    // this one.
    wxCommandEvent chosen(wxEVT_CHOICE, id);
    chosen.SetEventObject(choice);
    chosen.SetInt(index);
    chosen.SetString(entry);
    choice->GetEventHandler()->ProcessEvent(chosen);
}

} // namespace assoc
