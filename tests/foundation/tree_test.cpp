// The category tree built from two-level names.

#include "harness.h"

#include "foundation/tree.h"

#include <wx/frame.h>
#include <wx/treectrl.h>

using namespace testsupport;

namespace
{
// The tree as text: Root(Car(Fuel,Insurance),Food).
wxString Dump(wxTreeCtrl* tree, const wxTreeItemId& item)
{
    wxString text = tree->GetItemText(item);
    // The cookie carries the walk from GetFirstChild to GetNextChild, so each level of the
    // recursion has its own.
    wxTreeItemIdValue cookie;
    wxTreeItemId child = tree->GetFirstChild(item, cookie);
    if (!child.IsOk())
        return text;
    text += "(";
    for (bool first = true; child.IsOk(); child = tree->GetNextChild(item, cookie), first = false)
        text += (first ? "" : ",") + Dump(tree, child);
    return text + ")";
}

// Builds a fresh list for each case, since GenerateTree sorts the one it is given.
wxArrayString Names(std::initializer_list<const char*> names)
{
    wxArrayString list;
    for (const char* n : names)
        list.Add(n);
    return list;
}
} // namespace

// A name is split at its first colon, so "A:B:C" puts "B:C" under "A"; with nothing before the
// colon, as in ":X", it stays whole. Sorting goes by character code: capitals precede small
// letters, and "Car insurance" falls between "Car" and "Car:Fuel", which is why that case shows a
// second "Car" holding "Fuel".
TEST(GenerateTree, TwoLevelNames)
{
    wxFrame frame(nullptr, wxID_ANY, "f");
    auto* tree = new wxTreeCtrl(&frame, wxID_ANY);
    const struct
    {
        std::initializer_list<const char*> names;
        const char* tree;
    } cases[] = {
        {{}, "Root"},
        {{"Car", "Car:Fuel", "Car:Insurance"}, "Root(Car(Fuel,Insurance))"},
        {{"Car:Insurance", "Car:Fuel"}, "Root(Car(Fuel,Insurance))"}, // parent made for the child
        {{"Car:Fuel", "Car insurance", "Car"}, "Root(Car,Car insurance,Car(Fuel))"},
        {{":X", "Food"}, "Root(:X,Food)"},
        {{"A:B:C", "A"}, "Root(A(B:C))"},
        {{"apple", "Zoo", "Food:Bread"}, "Root(Food(Bread),Zoo,apple)"},
        {{"Car:Fuel", "car:Fuel"}, "Root(Car(Fuel),car(Fuel))"},
    };
    for (const auto& c : cases)
    {
        wxArrayString names = Names(c.names);
        // Disabled first, so that the IsEnabled check below shows that GenerateTree enables the
        // tree.
        tree->Disable();
        const wxTreeItemId root = GenerateTree(tree, "Root", &names);
        EXPECT_EQ(root, tree->GetRootItem());
        EXPECT_EQ(Dump(tree, root), wxString(c.tree));
        EXPECT_TRUE(tree->IsEnabled());
    }
}

TEST(GenerateTree, SortsTheCallersListAndExpandsEverything)
{
    wxFrame frame(nullptr, wxID_ANY, "f");
    auto* tree = new wxTreeCtrl(&frame, wxID_ANY, wxDefaultPosition, wxSize(200, 300),
                                wxTR_DEFAULT_STYLE | wxTR_HIDE_ROOT);
    wxArrayString names = Names({"Food:Bread", "Car", "Car:Fuel"});
    GenerateTree(tree, "Old", &names);
    // Items kept from the first call would appear twice in the dump below.
    const wxTreeItemId root = GenerateTree(tree, "", &names); // rebuilt, not added to
    EXPECT_EQ(wxJoin(names, ','), "Car,Car:Fuel,Food:Bread");
    EXPECT_EQ(Dump(tree, root), "(Car(Fuel),Food(Bread))");
    wxTreeItemIdValue cookie;
    // Both top-level items, Car and Food, have a child and so can be expanded; the hidden root is
    // not checked.
    for (wxTreeItemId item = tree->GetFirstChild(root, cookie); item.IsOk();
         item = tree->GetNextChild(root, cookie))
        EXPECT_TRUE(tree->IsExpanded(item)) << tree->GetItemText(item);
}
