/*
 * Sets up a year base and a global base in the test's folder, records one account, and gives the
 * composite tests short ways to write and inspect groups. Ordinary rows go through
 * entry::RecordNewTransaction and elements through composite::ApplyGroupChanges, so the tests read
 * what the program itself stores. A group is held together by its reference, which is the Note of
 * its bank line. SetUp has to run first, since the helpers write to the two open connections.
 */
#include "fixture.h"

#include "accounts/account_recording.h"
#include "entry/entry_recording.h"

namespace compositetest
{

// Nature is set to "Detail", the value stored rows carry when they are elements rather than bank
// lines.
composite::Element MakeElement(const wxString& date, const wxString& tier, const wxString& amount,
                               const wxString& category, const wxString& note, const wxString& instrument)
{
    composite::Element e;
    e.date = date;
    e.tier = tier;
    e.instrument = instrument;
    e.amount = amount;
    e.category = category;
    e.note = note;
    e.nature = "Detail";
    return e;
}

void CompositeTest::SetUp()
{
    testsupport::OpenNewGlobalBase(global, temp.File("Tallora.db"));
    testsupport::OpenNewYearBase(db, YearFile());
    testsupport::RecordTestAccount(db, account);
}

void CompositeTest::TearDown()
{
    if (db.IsOpen())
        db.Close();
    if (global.IsOpen())
        global.Close();
    // Called last, once both connections to the files in the folder are closed.
    DataFolderTest::TearDown();
}

wxString CompositeTest::RecordOrdinary(const wxString& date, const wxString& tier, const wxString& cents,
                                       const wxString& note, const wxString& sense)
{
    entry::NewTransaction t;
    t.compte = account;
    t.dateOperation = t.dateComptabilisation = date;
    t.instrument = "Deposit";
    t.tier = tier;
    t.debitCredit = sense;
    t.montant = cents;
    t.categorie = "Salary";
    t.note = note;
    t.numGrandLivre = "0";
    t.exercise.startYear = t.exercise.endYear = 2025;
    // A failed expectation does not stop the helper, so the ordinal is returned whatever the
    // outcome.
    const entry::CreationResult result = entry::RecordNewTransaction(&db, &global, t);
    EXPECT_EQ(result.outcome, entry::CreationOutcome::Recorded);
    return result.ordinal;
}

composite::GroupContext CompositeTest::Context(const wxString& reference, const wxString& date,
                                               const wxString& sense)
{
    composite::GroupContext context;
    context.compte = account;
    context.debitCredit = sense;
    context.reference = reference;
    context.groupCategory = "Grouped debits";
    context.dateOperation = date;
    context.exercise.startYear = context.exercise.endYear = 2025;
    context.membershipCategory = "0 Cotisation";
    return context;
}

// Works in two steps: an ordinary row of 0 cents with the reference as its note, then the elements
// applied to that row, which becomes the bank line.
wxString CompositeTest::RecordComposite(const wxString& reference, const std::vector<composite::Element>& elements,
                                        const wxString& sense)
{
    const wxString bank = RecordOrdinary("2025-03-15", "Bank", "0", reference, sense);
    composite::GroupChanges changes;
    changes.added = elements;
    composite::GroupContext context = Context(reference, "2025-03-15", sense);
    wxArrayString categories;
    for (const composite::Element& e : elements)
        categories.Add(e.category);
    context.groupCategory = composite::CompositeCategory(categories, sense == "C");
    EXPECT_TRUE(composite::ApplyGroupChanges(&db, &global, context, bank, changes).written);
    return bank;
}

std::vector<std::string> CompositeTest::Dump()
{
    std::vector<std::string> all;
    for (const std::string& table : testsupport::Tables(db))
    {
        all.push_back("== " + table);
        // Sorting on the first column keeps two dumps comparable.
        for (const std::string& row : testsupport::Rows(db, wxString("SELECT * FROM ") + table + " ORDER BY 1"))
            all.push_back(row);
    }
    return all;
}

void CompositeTest::ExpectGroupsWhole()
{
    testsupport::ExpectLinkedRowsWhole(db);
}

} // namespace compositetest
