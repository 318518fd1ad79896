/*
 * Creates the year database that the tests work on and files rows in it. SetUp opens a new year
 * file and copies the names in its Categories table to list; AddCategories then sends each path
 * through categories::AddCategory and updates the same list, so that list and table stay in step.
 * The insert helpers write straight to the tables and do not look a category up first.
 */
#include "fixture.h"

#include "categories/category_edits.h"

namespace cattest
{

void AddMovement(wxSQLite3Database& db, long ordinal, const wxString& category, const wxString& sense, long cents,
                 const wxString& nature, const wxString& table)
{
    // A table name cannot be a bound parameter, so it is joined into the text; the values that
    // vary are bound, which lets a category hold an apostrophe.
    wxSQLite3Statement insert = db.PrepareStatement(
        "INSERT INTO " + table +
        " (Ordinal,Compte,DateComptabilisation,DateOperation,Instrument,Tier,DebitCredit,Montant,Categorie,"
        "Rapprochement,Note,Nature,NumGrandLivre,NoteDetail) VALUES (?,'Main','2025-03-01','2025-03-01','Check',"
        "'Shop',?,?,?,'','',?,0,'')");
    insert.Bind(1, static_cast<int>(ordinal));
    insert.Bind(2, sense);
    insert.Bind(3, static_cast<wxLongLong>(cents));
    insert.Bind(4, category);
    insert.Bind(5, nature);
    insert.ExecuteUpdate();
    insert.Finalize();
}

void AddMovement(const wxString& file, long ordinal, const wxString& category, const wxString& sense, long cents,
                 const wxString& nature, const wxString& table)
{
    wxSQLite3Database db;
    db.Open(file);
    AddMovement(db, ordinal, category, sense, cents, nature, table);
    db.Close();
}

void AddDefaults(wxSQLite3Database& db, const wxString& tier, const wxString& category, const wxString& instrument,
                 const wxString& bank)
{
    wxSQLite3Statement insert =
        db.PrepareStatement("INSERT INTO MouvementsType (Tier,Instrument,Categorie,Banque) VALUES (?,?,?,?)");
    insert.Bind(1, tier);
    insert.Bind(2, instrument);
    insert.Bind(3, category);
    insert.Bind(4, bank);
    insert.ExecuteUpdate();
    insert.Finalize();
}

void AddCategories(wxSQLite3Database& db, wxArrayString& list, const std::vector<const char*>& paths)
{
    for (const char* path : paths)
    {
        const wxString text = wxString::FromUTF8(path);
        const wxString main = categories::IsSubCategory(text) ? categories::MainOf(text) : wxString();
        // For "Food:Bread" main is "Food" and Mid(5) leaves "Bread"; a main category is passed
        // whole, with an empty main.
        const wxString name = main.empty() ? text : text.Mid(main.length() + 1);
        const categories::AddResult result = categories::AddCategory(&db, main, name, list);
        if (result.outcome != categories::AddOutcome::Added)
            throw std::runtime_error("category not added: " + text.utf8_string());
        // A main category that gets its first sub-category also gets one of its own name, such as
        // "Food:Food", which the list needs too.
        if (result.leafRule)
            list.Add(main + ":" + main);
        // The lookup minds case, so "food" does not pass for "Food".
        if (list.Index(result.path, true) == wxNOT_FOUND)
            list.Add(result.path);
        list.Sort();
    }
}

void YearTest::SetUp()
{
    yearFile = Folder() + "Tallora2025.db";
    testsupport::OpenNewYearBase(year, yearFile);
    list.Clear();
    wxSQLite3ResultSet rows = year.ExecuteQuery("SELECT Categorie FROM Categories ORDER BY Categorie");
    while (rows.NextRow())
        list.Add(rows.GetAsString(0));
    rows.Finalize();
}

void YearTest::TearDown()
{
    if (year.IsOpen())
        year.Close();
}

} // namespace cattest
