// Category names holding points, apostrophes and accents, put into a group
// with the groups manager, renamed in every year, then looked for through the
// group by the query and a report: each reads back as written, and a member
// in the older point form ("Group:Main.Sub") still reads and follows a rename.

#include "dbhelpers.h"
#include "harness.h"
#include "recorder.h"

#include "accounts/composites.h"
#include "accounts/compositesdtx.h"
#include "accounts/group_edits.h"
#include "accounts/group_rows.h"
#include "categories/category_edits.h"
#include "database/renames.h"
#include "query/query_engine.h"
#include "reports/report_data.h"

#include <wx/treectrl.h>

#include <gtest/gtest.h>

namespace
{

class GroupNames : public testsupport::DataFolderTest
{
protected:
    void SetUp() override
    {
        testsupport::OpenNewGlobalBase(global, temp.File("Tallora.db"));
        testsupport::OpenNewYearBase(year, File());
        testsupport::RecordTestAccount(year, "Main");
    }
    void TearDown() override
    {
        if (year.IsOpen())
            year.Close();
        global.Close();
    }
    wxString File() const { return temp.File("Tallora2025.db"); }

    wxArrayString Column(const wxString& sql)
    {
        wxArrayString values;
        wxSQLite3ResultSet rows = year.ExecuteQuery(sql);
        while (rows.NextRow())
            values.Add(rows.GetAsString(0));
        return values;
    }

    // The group's members as the query and the reports read them.
    wxArrayString Members(const wxString& group)
    {
        const wxArrayString categories = Column("SELECT Categorie FROM Categories");
        return accounts::GroupMembers(Column("SELECT CompositeCategorie FROM CompositeCategories"), group,
                                      &categories);
    }

    // The query's rows and a report's figure through the group's members.
    void ExpectFoundThrough(const wxString& group, const wxArrayString& paths, const std::vector<long>& cents)
    {
        query::Criteria criteria;
        criteria.categories = Members(group);
        query::BoundWhere where;
        ASSERT_TRUE(query::BuildWhere(criteria, query::Period(), &where));
        const Movements rows = query::RunQuery(wxArrayString(1, File()), where, true);
        EXPECT_EQ(rows.size(), paths.size());

        report::Request request;
        request.kind = report::Kind::ByCategory;
        request.startYear = request.endYear = 2025;
        request.categories.mode = report::Choice::Group;
        request.categories.name = group;
        request.categories.members = Members(group);
        const report::Data data = report::Generate(&year, request);
        for (size_t i = 0; i < paths.size(); ++i)
        {
            const int row = data.RowOf(paths[i]);
            ASSERT_GE(row, 0) << paths[i];
            EXPECT_EQ(data.amounts[static_cast<size_t>(row)][0], -cents[i]) << paths[i];
        }
    }

    wxSQLite3Database global, year;
};

TEST_F(GroupNames, AnyCategoryNameRoundTripsThroughTheGroupsManagerARenameTheQueryAndAReport)
{
    struct Case
    {
        const char *main, *sub, *renamed; // sub empty for a main category
    };
    const Case cases[] = {
        {"Misc. fees", "", "Misc. fees 2"},
        {"Voyages", "Hôtel d'été", "Voyages:Hôtel d'hiver"},
        {"St. Jean", "Dîner", "St. Jean:Déjeuner"},
        {"L'Épicerie", "", "L'épicerie fine"},
        {"Auto", "Pièces.Détachées", "Auto:Pièces"},
        {"Café", "Thé \"vert\"", "Café:Thé \"noir\""},
    };
    wxArrayString paths, renamed, list;
    std::vector<long> cents;
    testsupport::YearRecorder record(year, global, 2025);
    long amount = 100;
    for (const Case& c : cases)
    {
        const wxString main = wxString::FromUTF8(c.main), sub = wxString::FromUTF8(c.sub);
        // The path in its stored form.
        const wxString path =
            categories::AddCategory(&year, sub.empty() ? wxString() : main, sub.empty() ? main : sub, list).path;
        list = Column("SELECT Categorie FROM Categories");
        record.Row("Main", "2025-03-10", "Check", "Shop", "D", amount, path);
        paths.Add(path);
        renamed.Add(wxString::FromUTF8(c.renamed));
        cents.push_back(amount);
        amount += 100;
    }

    // Each category into the group "Mix", picked in the groups manager's tree.
    wxArrayString groups;
    Composites manager(nullptr);
    wxArrayString captions = wxSplit("Grouped categories,Grouped third parties,Grouped accounts,Consolidated accounts", ',');
    CompositesDTX data;
    data.Database = &year;
    data.GroupCaptions = &captions;
    data.GroupKind = captions[accounts::GroupCategories];
    data.GroupList = &groups;
    data.MembersCaption = "Categories";
    data.MemberList = &list;
    data.Font = *wxNORMAL_FONT;
    manager.dtx = data;
    manager.CallAfter([&] {
        auto* members = dynamic_cast<wxTreeCtrl*>(manager.FindWindow(ID_TREECTRL_BASE));
        auto* groupsTree = dynamic_cast<wxTreeCtrl*>(manager.FindWindow(ID_TREECTRL_COMPOSITE));
        ASSERT_NE(members, nullptr);
        dynamic_cast<wxTextCtrl*>(manager.FindWindow(ID_TEXTCTRL_COMPO))->SetValue("Mix");
        testsupport::ClickButton(&manager, ID_BUTTON_COMPOSITES_ADD);
        for (const wxString& path : paths)
        {
            groupsTree->SelectItem(testsupport::FindTreeItem(groupsTree, groupsTree->GetRootItem(), "Mix"));
            const wxTreeItemId main = testsupport::FindTreeItem(members, members->GetRootItem(), path.BeforeFirst(':'));
            ASSERT_TRUE(main.IsOk()) << path;
            const wxTreeItemId item = path.Contains(":") ? testsupport::FindTreeItem(members, main, path.AfterFirst(':')) : main;
            ASSERT_TRUE(item.IsOk()) << path;
            members->SelectItem(item);
            testsupport::ClickButton(&manager, ID_BITMAPBUTTON_COMPOSITES_TRANSFER);
        }
        testsupport::ClickButton(&manager, wxID_OK);
    });
    manager.ShowModal();
    // A main category brings its sub-categories along; the members read back
    // as the categories themselves.
    for (const wxString& path : paths)
        EXPECT_NE(Members("Mix").Index(path, true), wxNOT_FOUND) << path;
    ExpectFoundThrough("Mix", paths, cents);

    // A member written as older files wrote it.
    wxArrayString existing;
    accounts::AddGroup(&year, accounts::GroupCategories, "Old", wxString(), {});
    accounts::AddMembers(&year, accounts::GroupCategories, "Old", wxArrayString(1, wxString::FromUTF8("Auto.Pièces.détachées")),
                         {}, &existing);
    EXPECT_EQ(Members("Old"), wxArrayString(1, wxString::FromUTF8("Auto:Pièces.détachées")));

    // Renamed in every year: the members follow, in the form written now.
    year.Close();
    wxArrayString files;
    files.Add(temp.File("Tallora.db"));
    files.Add(File());
    for (size_t i = 0; i < paths.size(); ++i)
        ASSERT_EQ(RenameInEveryYear(files, "Categories", "Categorie", paths[i], renamed[i], "Rename"),
                  RenameOutcome::Done)
            << paths[i];
    year.Open(File());
    for (const wxString& path : renamed)
        EXPECT_NE(Members("Mix").Index(path, true), wxNOT_FOUND) << path;
    ExpectFoundThrough("Mix", renamed, cents);
    EXPECT_EQ(Column("SELECT CompositeCategorie FROM CompositeCategories WHERE CompositeCategorie LIKE 'Old:%'"),
              wxArrayString(1, wxString::FromUTF8("Old:Auto:Pièces")));
}

} // namespace
