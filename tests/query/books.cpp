/*
 * Builds a folder of year databases beside one global database, and fills them for the query
 * tests. Each writing method opens the file of its label, writes through the program's own
 * functions and closes it again, so a year has to be made with AddYear before anything is added to
 * it. The global database stays open for the object's whole life, because every new row draws its
 * ordinal from it. Dump reads all files back for comparison, and the two free functions stand in
 * for a user's click.
 */
#include "books.h"

#include "accounts/account_recording.h"
#include "accounts/group_edits.h"
#include "categories/category_edits.h"
#include "foundation/ordinal.h"
#include "thirdparties/thirdparty_edits.h"

#include <wx/dir.h>

namespace querytest
{

Books::Books(const testsupport::TempDir& temp) : folder(temp.Path()), global(temp.File("Tallora.db"))
{
    testsupport::OpenNewGlobalBase(globalDb, global);
}

Books::~Books()
{
    globalDb.Close();
}

wxString Books::File(const wxString& label) const
{
    // No separator is added, so folder must already end with one. The label "2023-2024" gives
    // "Tallora2023-2024.db".
    return folder + "Tallora" + label + ".db";
}

wxString Books::AddYear(const wxString& label)
{
    testsupport::MakeYearFile(File(label));
    return File(label);
}

void Books::AddAccount(const wxString& label, const wxString& name, const wxString& type)
{
    wxSQLite3Database db;
    db.Open(File(label));
    accounts::AccountForm form;
    form.name = name;
    form.type = type;
    form.typeChosen = true;
    form.balance = "0";
    form.authorizedLimit = "0";
    form.separatorComma = true;
    form.cardCutoffDay = "5";
    form.cardDebitDay = "10";
    form.statementDay = "15";
    form.rankInstrument = "1";
    form.rankDateOperation = "2";
    form.rankMontant = "3";
    form.monthStart = "1";
    form.monthEnd = "12";
    form.currency = "EUR";
    form.bank = "Bank";
    form.accountNumber = "123";
    form.active = true;
    accounts::StoredAccount stored;
    accounts::AccountLists lists;
    accounts::ShareCategories categories;
    const auto result = accounts::RecordAccount(&db, false, form, stored, lists, categories);
    // Not a fatal check, so a failure is reported and the database still gets closed.
    EXPECT_EQ(result.outcome, accounts::RecordOutcome::Recorded) << name.utf8_string();
    db.Close();
}

void Books::AddRow(const wxString& label, const wxString& account, const wxString& date, const wxString& sense,
                   long cents, const wxString& tier, const wxString& category, const wxString& mark,
                   const wxString& note, const wxString& instrument, const wxString& nature)
{
    wxSQLite3Database db;
    db.Open(File(label));
    const wxString ordinal = GetNewOrdinal(&globalDb);
    // The one date serves as both transaction and accounting date. The amount is written as cents,
    // with its direction only in sense. The category goes into the row alone; nothing here adds it
    // to the Categories table.
    db.ExecuteUpdate(CreateSQLMouvement(false, "Mouvements", ordinal, account, date, date, instrument, tier, sense,
                                        wxString::Format("%ld", cents), category, mark, note, "0", nature,
                                        wxString()));
    wxArrayString tiers;
    AddThirdParty(db, tier, wxString(), &tiers); // already there: left alone
    db.Close();
}

void Books::AddGroupRows(const wxString& label, int mode, const wxString& group, const wxArrayString& members)
{
    wxSQLite3Database db;
    db.Open(File(label));
    accounts::GroupLists lists;
    // The group comes first, since the members are then added to it by name.
    accounts::AddGroup(&db, mode, group, "EUR", lists);
    wxArrayString existing;
    accounts::AddMembers(&db, mode, group, members, lists, &existing);
    db.Close();
}

void Books::AddCategory(const wxString& label, const wxString& main, const wxString& sub)
{
    wxSQLite3Database db;
    db.Open(File(label));
    wxArrayString list;
    // The names already stored are collected first, because AddCategory is handed the list of
    // existing ones.
    wxSQLite3ResultSet rows = db.ExecuteQuery("SELECT Categorie FROM Categories");
    while (rows.NextRow())
        list.Add(rows.GetAsString(0));
    rows.Finalize();
    categories::AddCategory(&db, main, sub, list);
    db.Close();
}

wxArrayString Books::Files() const
{
    wxArrayString files;
    wxDir::GetAllFiles(folder, &files, "*.db", wxDIR_FILES);
    // Directory order is not defined, and tests compare these lists. The global file is among them
    // and sorts first, '.' coming before the digits.
    files.Sort();
    return files;
}

std::map<std::string, std::vector<std::string>> Books::Dump() const
{
    std::map<std::string, std::vector<std::string>> dump;
    for (const wxString& file : Files())
    {
        wxSQLite3Database db;
        db.Open(file, wxEmptyString, WXSQLITE_OPEN_READONLY);
        // Creates the entry even if no row follows, so a file that appears or vanishes also shows
        // in a comparison.
        std::vector<std::string>& lines = dump[file.utf8_string()];
        for (const std::string& table : testsupport::Tables(db))
            for (const std::string& row : testsupport::Rows(db, "SELECT * FROM \"" + wxString::FromUTF8(table) + "\""))
                lines.push_back(table + ":" + row);
        db.Close();
    }
    return dump;
}

void Select(wxListBox* list, int at)
{
    list->SetSelection(at);
    // Setting a selection from code sends no event, so one is built here. ProcessEvent runs the
    // handlers before it returns.
    wxCommandEvent event(wxEVT_LISTBOX, list->GetId());
    event.SetEventObject(list);
    event.SetInt(at);
    list->GetEventHandler()->ProcessEvent(event);
}

void Choose(wxRadioButton* radio)
{
    radio->SetValue(true);
    wxCommandEvent event(wxEVT_RADIOBUTTON, radio->GetId());
    event.SetEventObject(radio);
    radio->GetEventHandler()->ProcessEvent(event);
}

} // namespace querytest
