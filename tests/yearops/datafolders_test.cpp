// Copying a data folder, and the list rows that leave with the synchronisation.

#include "database/datafolders.h"
#include "database/startupsteps.h"
#include "database/sync.h"
#include "fixture.h"
#include "view/transactionlist.h"

#include <wx/ffile.h>
#include <wx/filename.h>
#include <wx/frame.h>

using namespace testsupport;

namespace
{

void Write(const wxString& path, const wxString& text)
{
    // Creates the missing parent folders too, so a test can name a deep path at once.
    wxFileName::Mkdir(wxFileName(path).GetPath(), wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
    // The temporary file object closes at the end of the statement, so the text is on disk for the
    // next step.
    wxFFile(path, "w").Write(text);
}

wxString Read(const wxString& path)
{
    // Stays empty when the file cannot be opened, so a missing file fails any comparison with
    // expected text.
    wxString text;
    wxFFile file(path, "r");
    if (file.IsOpened())
        file.ReadAll(&text);
    return text;
}

// Gives the copying tests a temporary data folder under a suite name of their own.
class ImportBase : public DataFolderTest
{
};

} // namespace

TEST(ImportPlan, TargetIsTheOtherFormOfTheProgramName)
{
    struct Case
    {
        const char *source, *translated, *name, *destination;
    };
    // A source already named "Tallora" gets the translated name; the others get the program name.
    // The destination is a sibling of the source, whether or not the source ends in a slash, and
    // the dot in "old.2024" does not cut the name.
    const Case cases[] = {
        {"/home/u/Desktop/Comptes", "Comptes", "Tallora", "/home/u/Desktop/Tallora"},
        {"/home/u/Desktop/Tallora/", "Comptes", "Comptes", "/home/u/Desktop/Comptes"},
        {"/home/u/Backup/old.2024", "Tallora", "Tallora", "/home/u/Backup/Tallora"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.source);
        const ImportPlan plan = PlanImport(c.source, "Tallora", c.translated);
        EXPECT_EQ(plan.targetName, c.name);
        EXPECT_EQ(plan.destination, c.destination);
    }
}

TEST_F(ImportBase, CopiesEveryFileRenamingOnlyFileNames)
{
    // The parent's own name holds the source name: it must stay as it is.
    const wxString parent = Folder() + "Comptes-archive/";
    const wxString source = parent + "Comptes";
    Write(source + "/Comptes.db", "global");
    Write(source + "/Comptes2024.db", "2024");
    Write(source + "/.hidden", "h");
    Write(source + "/ExcelDir/Comptes export.txt", "x");
    // A folder where a file should go makes that copy fail.
    const ImportPlan plan = PlanImport(source, "Tallora", "Comptes");
    ASSERT_EQ(plan.destination, parent + "Tallora");
    wxFileName::Mkdir(plan.destination + "/Tallora2024.db", wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);

    const ImportResult result =
        CopyBaseFolder(source, plan.destination, plan.sourceName, plan.targetName, Folder() + "inuse/");
    EXPECT_FALSE(result.refused);
    // Four files were written and one is blocked by the folder made above, which leaves three.
    EXPECT_EQ(result.copied, 3);
    // Failures are listed by source path; comparing the joined list also proves there is just one.
    EXPECT_EQ(wxJoin(result.failed, ','), source + "/Comptes2024.db");
    EXPECT_EQ(Read(parent + "Tallora/Tallora.db"), "global");
    EXPECT_EQ(Read(parent + "Tallora/.hidden"), "h");
    EXPECT_EQ(Read(parent + "Tallora/ExcelDir/Tallora export.txt"), "x");
    EXPECT_EQ(testsupport::Permissions(parent + "Tallora/ExcelDir"), 0700);
}

TEST_F(ImportBase, NeverWritesIntoTheFolderInUse)
{
    const wxString source = Folder() + "Tallora";
    const wxString inUse = Folder() + "Comptes/";
    Write(source + "/Tallora2024.db", "new");
    Write(inUse + "Comptes2024.db", "open");
    const ImportPlan plan = PlanImport(source, "Tallora", "Comptes");
    // The planned path has no final slash and inUse has one, yet they must count as the same
    // folder.
    ASSERT_TRUE(SameFolder(plan.destination, inUse));

    EXPECT_TRUE(CopyBaseFolder(source, plan.destination, plan.sourceName, plan.targetName, inUse).refused);
    // Copying a folder onto itself is refused as well, even with a slash added.
    EXPECT_TRUE(CopyBaseFolder(source, source + "/", "Tallora", "Tallora", inUse).refused);
    EXPECT_EQ(Read(inUse + "Comptes2024.db"), "open");

    // The folder in use lies inside the destination: its files stay as they are.
    Write(source + "/old/Tallora2023.db", "new");
    Write(source + "/keep.txt", "k");
    Write(inUse + "old/Comptes2023.db", "open");
    // Here the copy goes ahead, and only the file that would land in "old/" is reported as failed;
    // keep.txt, outside it, arrives.
    const ImportResult nested = CopyBaseFolder(source, Folder() + "Comptes", "Tallora", "Comptes", inUse + "old/");
    EXPECT_FALSE(nested.refused);
    EXPECT_EQ(Read(inUse + "old/Comptes2023.db"), "open");
    EXPECT_EQ(wxJoin(nested.failed, ','), source + "/old/Tallora2023.db");
    EXPECT_EQ(Read(inUse + "keep.txt"), "k");
}

TEST(DriveFolder, NoDriveLetterNamesAFolderHere)
{
    // None of the letters offered leads to a folder, so the answer is an empty path.
    EXPECT_EQ(FindDriveFolder("Users/u/Tallora-nowhere", "CDE", "Tallora", "Comptes"), "");
}

TEST(MovedRows, LeaveTheListWhateverItsOrder)
{
    wxFrame frame(nullptr, wxID_ANY, "list");
    // Allocated with new because the parent frame owns its child windows and deletes them.
    auto* list = new TransactionList(&frame, 10077);
    list->AppendColumn("Date");
    for (const char* ordinal : {"7", "3", "9", "4"})
        list->AppendRow(TransactionRow({"x", ordinal}, ordinal));
    // The total row carries no ordinal, so no moved number should match it.
    list->AppendRow(TransactionRow({"Total", ""}));

    // Neither the list nor the moved numbers are sorted, and they disagree on the order of 7 and
    // 9. Five rows less these two leave three, in their former order.
    wxArrayString moved;
    moved.Add("9");
    moved.Add("7");
    moved.Add("12"); // not shown
    RemoveMovedRows(list, moved);
    ASSERT_EQ(list->RowCount(), 3);
    EXPECT_EQ(list->RowOrdinal(0), "3");
    EXPECT_EQ(list->RowOrdinal(1), "4");
    EXPECT_EQ(list->Cell(2, 0), "Total");
    // The control's own item count has to follow the rows held.
    EXPECT_EQ(list->GetItemCount(), 3);
    // With nothing moved, even the total row without an ordinal stays.
    RemoveMovedRows(list, wxArrayString());
    EXPECT_EQ(list->RowCount(), 3);
}
