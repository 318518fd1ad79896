// The exports' files: the displayed list's text, the file names, writes that
// fail or meet an existing file, MyExcel and the year's transactions.

#include "csv.h"
#include "diskfaults.h"
#include "filebytes.h"
#include "frenchcatalogue.h"
#include "dbhelpers.h"
#include "messages.h"
#include "printfixture.h"

#include "database/yearschema.h"
#include "foundation/amounts.h"
#include "foundation/ordinal.h"
#include "printing/exportfiles.h"
#include "printing/gridexport.h"
#include "printing/listexport.h"

#include <wx/dir.h>
#include <wx/ffile.h>
#include <wx/filename.h>
#include <wx/stdpaths.h>
#include <wx/translation.h>

using namespace printtest;
using testsupport::AnswerMessage;
using testsupport::ExpectMessage;
using testsupport::SeenMessage;

namespace
{

// Runs the export of a displayed list without frame, dialog or file: the list filled by a test
// becomes a snapshot, ChooseRows picks its rows and sums, and DisplayedListText turns both into
// the text that is compared.
class ExportTest : public ListFixture
{
protected:
    // opening is in cents. month matters for RowRequest::Month, and 0 is passed with
    // RowRequest::All. The result is UTF-8, so it compares directly with the literals.
    std::string Export(RowRequest::Kind kind, int month, long long opening, const wxString& title = "Home",
                       bool stocks = false)
    {
        const ListSnapshot snapshot = SnapshotOf(list);
        wxArrayString labels;
        for (const char* name : {"All", "January", "February", "March", "April", "May", "June", "July", "August",
                                 "September", "October", "November", "December"})
            labels.push_back(name);
        RowRequest request;
        request.kind = kind;
        request.month = month;
        request.openingCents = opening;
        request.stocks = stocks;
        request.yearLabel = "2025";
        // The request keeps the address of the local array, so it must not outlive this call.
        request.monthLabels = &labels;
        // Columns are found by their captions, so the snapshot has to come from a list whose
        // headers are already set.
        const RowChoice choice =
            ChooseRows(*snapshot.rows, snapshot.rowCount, LocateColumns(snapshot.captions), request);
        // For one month the chosen period is added to the title, as in "Home March 2025"; the
        // whole year keeps the title alone.
        return DisplayedListText(snapshot, choice,
                                 kind == RowRequest::Month ? title + " " + choice.periodText : title, stocks)
            .utf8_string();
    }
};

// Eleven columns counted from 0, with debit at 6, credit at 7, category at 9 and note at 10. The
// cells of a TransactionRow use the same numbers.
const char* const Captions =
    "Ordinal;Transaction date;Accounting date;Account;Operation;Third party;Debit;Credit;Rec;Category;Note\n";

} // namespace

TEST_F(ExportTest, DisplayedListWholeAndOneMonth)
{
    // Summary lines lie between and after the transactions, as in the real list, and their amounts
    // must not be added to those of the rows.
    Fill({Tx(1, "2025-01-05", 1500, 0), Summary("Totals to-date", 1500, 0), Tx(2, "2025-03-09", 0, 4000),
          Summary("Totals", 1500, 4000), Summary("Net", 0, 2500)});
    // Opening 25,00 plus the net of 40,00 - 15,00 = 25,00 closes at 50,00. A positive balance
    // follows seven semicolons, in the credit column; a negative one follows six, in the debit
    // column, and keeps its minus sign.
    EXPECT_EQ(Export(RowRequest::All, 0, 2500),
              std::string("Home\n"
                          "Opening balance;;;;;;;25,00\n") +
                  Captions +
                  "1;2025-01-05;2025-01-05;Home;Card debit;Shop;15,00;;;Food;\n"
                  ";Totals to-date;;;;;15,00;;;;\n"
                  "2;2025-03-09;2025-03-09;Home;Card debit;Shop;;40,00;;Food;\n"
                  "Totals;;;;;;15,00;40,00\n"
                  "Net;;;;;;;25,00\n"
                  "Closing balance;;;;;;;50,00\n");
    // March: the January row and the to-date line above it; only the first counts.
    EXPECT_EQ(Export(RowRequest::Month, 3, 0),
              std::string("Home March 2025\n"
                          "Opening balance;;;;;;-15,00\n") +
                  Captions +
                  "2;2025-03-09;2025-03-09;Home;Card debit;Shop;;40,00;;Food;\n"
                  "Totals;;;;;;;40,00\n"
                  "Net;;;;;;;40,00\n"
                  "Closing balance;;;;;;;25,00\n");
    // A month without rows: its balance is what came before, nothing else.
    EXPECT_EQ(Export(RowRequest::Month, 2, 0),
              std::string("Home February 2025\n"
                          "Opening balance;;;;;;-15,00\n") +
                  Captions +
                  "Totals;;;;;;;\n"
                  "Net;;;;;;;\n"
                  "Closing balance;;;;;;-15,00\n");
}

TEST_F(ExportTest, BalancesUseTheCommaRowsKeepTheirSeparator)
{
    std::vector<TransactionRow> rows = {Tx(1, "2025-01-05", 1234, 0)};
    // false gives the text "12.34", while the row's amount in cents stays 1234. The export copies
    // the cell as it is but works out the totals from the cents, which is why both separators
    // occur in one file.
    rows[0].cells[6] = MontantToEurosToString(1234L, false);
    Fill(rows);
    const std::string text = Export(RowRequest::All, 0, 0);
    EXPECT_NE(text.find(";12.34;"), std::string::npos) << text;
    // The list has no summary lines here, so these totals are computed and not copied.
    EXPECT_NE(text.find("Totals;;;;;;12,34;\n"), std::string::npos) << text;
    // A balance of zero is left blank instead of being written as 0,00. The closing line then
    // shows 0 - 12,34 as -12,34.
    EXPECT_NE(text.find("Opening balance;;;;;;;\n"), std::string::npos) << text;
    EXPECT_NE(text.find("Closing balance;;;;;;-12,34\n"), std::string::npos) << text;
}

TEST_F(ExportTest, SecuritiesListGetsNoBalanceLines)
{
    Fill({Tx(1, "2025-01-05", 1500, 0)});
    // The opening balance of 25,00 is passed on purpose: with stocks set, neither it nor the
    // totals, net and closing lines may appear.
    const std::string text = Export(RowRequest::All, 0, 2500, "Shares", true);
    EXPECT_EQ(text, std::string("Shares\n") + Captions + "1;2025-01-05;2025-01-05;Home;Card debit;Shop;15,00;;;Food;\n");
}

TEST(ExportFiles, TheTypedNameIsKeptCsvAddedOnlyWithoutExtension)
{
    // Only a dot in the last part of the path counts as an extension: "/tmp/v1.2/report" has one
    // in its folder and still gets ".csv". An existing extension keeps its case and is never
    // replaced.
    const std::pair<const char*, const char*> cases[] = {{"/tmp/report", "/tmp/report.csv"},
                                                         {"/tmp/export-main.csv", "/tmp/export-main.csv"},
                                                         {"/tmp/report.XLS", "/tmp/report.XLS"},
                                                         {"/tmp/report.xls", "/tmp/report.xls"},
                                                         {"/tmp/a.XLS.txt", "/tmp/a.XLS.txt"},
                                                         {"/tmp/v1.2/report", "/tmp/v1.2/report.csv"},
                                                         {"/tmp/XLS/report", "/tmp/XLS/report.csv"}};
    for (const auto& [chosen, written] : cases)
        EXPECT_EQ(ExportFilePath(chosen), written) << chosen;
}

TEST(ExportFiles, ExistingFileAnsweredNoOrAFailedWriteStayAsTheyWere)
{
    testsupport::TempDir temp;
    const wxString path = temp.File("old.XLS");
    testsupport::WriteFileBytes(path, "precious;data\n");
    wxTEST_DIALOG(EXPECT_FALSE(ConfirmReplace(nullptr, path)), AnswerMessage(wxNO));
    EXPECT_EQ(testsupport::FileBytes(path), "precious;data\n");
    // With no file of that name there is nothing to ask, and the answer is true straight away.
    wxTEST_DIALOG(EXPECT_TRUE(ConfirmReplace(nullptr, temp.File("new.XLS"))), testsupport::ExpectNoDialog().Optional());

    // A folder that is not there: an error, the file left alone.
    SeenMessage seen;
    // The folder is missing, so writing fails. The function returns false after telling the user
    // itself; callers need no message of their own.
    wxTEST_DIALOG(EXPECT_FALSE(WriteExportFile(nullptr, temp.File("missing/x.XLS"), "a;b\n")),
                  AnswerMessage(wxOK, &seen));
    EXPECT_EQ(seen.caption, "Message");
    EXPECT_TRUE(seen.text.Contains("could not be written"));
    // A write replaces the whole file, UTF-8 without a byte-order mark.
    EXPECT_TRUE(WriteExportFile(nullptr, path, wxString::FromUTF8("Crédit;é\n")));
    // The literal is split after \xa9 because a hexadecimal escape takes every hex digit that
    // follows, and the "d" of "dit" would be read as part of it.
    EXPECT_EQ(testsupport::FileBytes(path), "Cr\xc3\xa9" "dit;\xc3\xa9\n");
    // Counts every entry in the folder, hidden ones included, so a temporary file would show
    // whatever its name.
    wxDir dir(temp.Path());
    wxString name;
    int files = 0;
    for (bool more = dir.GetFirst(&name); more; more = dir.GetNext(&name))
        ++files;
    EXPECT_EQ(files, 1); // no temporary file left behind
}

// Every export writes a file over an earlier one of the same name (the
// displayed list, the year's transactions and the query results through
// WriteExportFile, a grid by MyExcel, which adds to the file of the same
// minute): at any stop, crash or power cut, and on a full disk, the file is
// the earlier one or the new one whole; no temporary file stays after a
// full disk or a whole write, and one a crash left is gone after the next
// export.
TEST(ExportFiles, AnEarlierFileIsWholeOrReplacedWholeAtEveryStopAndOnAFullDisk)
{
    testsupport::TempDir temp;
    // The minute is part of the name MyExcel makes. With the clock fixed, each call in this test
    // meets the same file, whose name is spelled out in gridFile.
    ExportClock() = [] { return wxDateTime(5, wxDateTime::Mar, 2025, 14, 5, 42); };
    GridTexts grid;
    grid.labels.push_back("Name");
    // A long cell makes the file far larger than the 100-byte budget used below, so that budget
    // stops the write partway.
    grid.cells = {{std::string(3000, 'a')}};
    const wxString gridFile = temp.File("Members  Document produced on 2025-03-05 14h05.csv");
    const std::string earlier = "earlier;export\n";
    // Each export is held as a path and a function that writes it, so both go through the same
    // steps. The functions return whether the export reported success.
    const struct
    {
        const char* what;
        wxString path;
        std::function<bool()> write;
    } exports[] = {
        {"a list written over an earlier one", temp.File("list.csv"),
         [&] { return WriteExportFile(nullptr, temp.File("list.csv"), wxString('x', 5000) + "\n"); }},
        {"a grid added to the file of the same minute", gridFile,
         [&] { return MyExcel(grid, temp.Path(), "Members"); }},
    };
    for (const auto& e : exports)
    {
        SCOPED_TRACE(e.what);
        // The expected result is taken from an undisturbed run. For the list it is the new text
        // alone; for the grid it is the earlier line followed by the new ones.
        std::string whole;
        {
            testsupport::WriteFileBytes(e.path, earlier);
            // MyExcel reports with a message even when it succeeds, so each run needs something to
            // answer it.
            testsupport::MessageCatcher answered("");
            ASSERT_TRUE(e.write());
            whole = testsupport::FileBytes(e.path);
        }
        const auto namesInFolder = [&] {
            wxArrayString names;
            wxDir dir(temp.Path());
            wxString name;
            // Hidden files are asked for as well, so a temporary file with a leading dot would not
            // be missed.
            for (bool more = dir.GetFirst(&name, wxEmptyString, wxDIR_FILES | wxDIR_HIDDEN); more;
                 more = dir.GetNext(&name))
                names.Add(name);
            return names;
        };
        const auto onlyTheFile = [&] {
            const wxArrayString names = namesInFolder();
            EXPECT_EQ(names.size(), 1u) << "a temporary file stayed: " << wxJoin(names, ' ');
        };
        const wxString fileName = wxFileName(e.path).GetFullName();
        // The first function restores the earlier file, the second runs the export, and the third
        // examines what is on disk after each stop. The returned count is the number of syncs the
        // export made.
        const int syncs = testsupport::AtEverySync(
            [&] { testsupport::WriteFileBytes(e.path, earlier); },
            [&] {
                testsupport::MessageCatcher answered("");
                e.write();
            },
            [&](int n) {
                SCOPED_TRACE(n);
                const std::string now = testsupport::FileBytes(e.path);
                EXPECT_TRUE(now == earlier || now == whole) << now.size();
                // 0 stands for the run that was not stopped: there the earlier contents are no
                // longer acceptable.
                if (n == 0)
                {
                    EXPECT_EQ(now, whole);
                    onlyTheFile();
                    return;
                }
                // A crash between the temporary file's sync and its rename
                // leaves it beside the file (a power cut takes it back, its
                // name never synced); the next export of the name takes it
                // up. Nothing else stays.
                for (const wxString& name : namesInFolder())
                    EXPECT_TRUE(name == fileName || name == fileName + ".new") << name;
                // The stop may have left either version. Putting the earlier one back gives the
                // next export a known start; the grid would otherwise be added to a file that
                // already holds it.
                testsupport::WriteFileBytes(e.path, earlier);
                {
                    testsupport::MessageCatcher answered("");
                    EXPECT_TRUE(e.write());
                }
                EXPECT_EQ(testsupport::FileBytes(e.path), whole);
                onlyTheFile();
            });
        EXPECT_EQ(syncs, 2) << "the file, then its folder";
        // Nothing fits, a part fits, or all but the last byte: for the list, 5000 of its 5001
        // bytes. Even the last case has to leave the earlier file as it was.
        for (const long long budget : {0LL, 100LL, static_cast<long long>(whole.size()) - 1})
        {
            SCOPED_TRACE(budget);
            testsupport::WriteFileBytes(e.path, earlier);
            EXPECT_TRUE(testsupport::RunWithDiskBudget(budget, [&] {
                testsupport::MessageCatcher answered("");
                // Success on a disk that is too small is the error looked for. _exit ends the
                // process on the spot, so this function must run in a process of its own, whose
                // exit code carries the result back.
                if (e.write())
                    _exit(1);
            }));
            EXPECT_EQ(testsupport::FileBytes(e.path), earlier);
            onlyTheFile();
        }
        // The next export shares the folder, and onlyTheFile would count this file as a leftover.
        wxRemoveFile(e.path);
    }
    // The clock is shared by the whole program, so it goes back to the real time for the tests
    // that follow.
    ExportClock() = [] { return wxDateTime::Now(); };
}

TEST(MyExcel, NamesAtAFixedClockAndAppendingInTheSameMinute)
{
    testsupport::TempDir temp;
    ExportClock() = [] { return wxDateTime(5, wxDateTime::Mar, 2025, 14, 5, 42); };
    GridTexts grid;
    grid.labels = wxArrayString();
    grid.labels.push_back("Name");
    grid.labels.push_back("Card");
    // The second row has a cell holding the separator itself, which must be written in quotes to
    // stay one column.
    grid.cells = {{"Anne", "1"}, {"Paul;Marie", "2"}};

    SeenMessage seen;
    wxTEST_DIALOG(EXPECT_TRUE(MyExcel(grid, temp.Path(), "Members")), AnswerMessage(wxOK, &seen));
    const wxString name = "Members  Document produced on 2025-03-05 14h05";
    // The message gives the path without ".csv", although the file has that extension.
    EXPECT_EQ(seen.text, "Writing the CSV file for spreadsheets in:\n\n" + temp.Path() + name);
    const std::string once = testsupport::FileBytes(temp.File(name + ".csv"));
    // The file opens with its own name, without extension, then the captions and the rows.
    // Captions and rows end with a semicolon after the last column too; the seconds of the clock,
    // 42, appear nowhere.
    EXPECT_EQ(once, name.utf8_string() + "\nName;Card;\nAnne;1;\n\"Paul;Marie\";2;\n");

    // Same title, same minute: the new lines go after the old ones.
    wxTEST_DIALOG(EXPECT_TRUE(MyExcel(grid, temp.Path(), "Members")), AnswerMessage(wxOK));
    // The title and captions are repeated along with the rows; nothing of the first export is
    // changed or merged.
    EXPECT_EQ(testsupport::FileBytes(temp.File(name + ".csv")), once + once);

    // With two dates given, the name carries the period by month: 2024-09-01 to 2025-08-31 becomes
    // "2024-09 - 2025-08".
    const wxString ledger = "Ledger 2024-09 - 2025-08  Document produced on 2025-03-05 14h05";
    wxTEST_DIALOG(EXPECT_TRUE(MyExcel(GridTexts(), temp.Path(), "Ledger", "2024-09-01", "2025-08-31")),
                  AnswerMessage(wxOK));
    // An empty grid still gives the title line and an empty caption line.
    EXPECT_EQ(testsupport::FileBytes(temp.File(ledger + ".csv")), ledger.utf8_string() + "\n\n");

    wxTEST_DIALOG(EXPECT_FALSE(MyExcel(grid, temp.File("missing/"), "Members")),
                  ExpectMessage("The file '" + temp.File("missing/") + name + ".csv' could not be written."));
    ExportClock() = [] { return wxDateTime::Now(); };
}

namespace
{

using French = testsupport::FrenchCatalogue;

} // namespace

TEST(AllTransactions, CaptionsTheColumnsWrittenAndAmountsWithAComma)
{
    testsupport::TempDir temp;
    wxSQLite3Database db;
    testsupport::OpenNewYearBase(db, temp.File("Tallora2025.db"));
    const std::string english = "Ordinal;Account;Accounting date;Transaction date;Operation;Third party;"
                                "Debit/Credit;Amount;Category;Rec;Note;Nature;NumGrandLivre;Note detail;\n";
    // A year without transactions gives the captions alone.
    EXPECT_EQ(AllTransactionsText(&db).utf8_string(), english);

    // The values reach the file in the order given here, so the accounting date, 2025-03-02,
    // stands before the transaction date, the reverse of the displayed list. The apostrophe in the
    // account name must survive the SQL.
    db.ExecuteUpdate(CreateSQLMouvement(false, "Mouvements", "7", "Compte d'Anne", "2025-03-02", "2025-03-01",
                                        "Check", "Boulangerie", "D", "123456", "Food:Bread", "", "pain; beurre", 0L,
                                        "", ""));
    db.ExecuteUpdate(CreateSQLMouvement(false, "Mouvements", "8", "Compte d'Anne", "2025-03-05", "2025-03-05",
                                        "Transfer", "Work", "C", "5", "", "R-02", "", 0L, "", ""));
    // Amounts stay unsigned, with D or C in a column of their own: 123456 cents is 1234,56 without
    // a thousands separator, and 5 cents is 0,05. The 0 near the end comes from the 0L passed
    // above.
    const std::string rows = "7;Compte d'Anne;2025-03-02;2025-03-01;Check;Boulangerie;D;1234,56;Food:Bread;;"
                             "\"pain; beurre\";;0;;\n"
                             "8;Compte d'Anne;2025-03-05;2025-03-05;Transfer;Work;C;0,05;;R-02;;;0;;\n";
    EXPECT_EQ(AllTransactionsText(&db).utf8_string(), english + rows);

    French french;
    // Without the catalogue the text would still be English and the checks below would say nothing
    // about translation, so the test stops here.
    ASSERT_TRUE(french.loaded);
    const std::string text = AllTransactionsText(&db).utf8_string();
    // Everything after the first line must be the same as in English: only the captions are
    // translated, never the data.
    EXPECT_EQ(text.substr(text.find('\n') + 1), rows);
    EXPECT_NE(text.find("Montant;"), std::string::npos) << text.substr(0, text.find('\n'));
    EXPECT_EQ(text.find("Amount;"), std::string::npos);
}

// Each export read back as a spreadsheet reads a ';'-separated file: texts
// holding ';', quotes or line ends stay whole in their column, a text that
// looks like a formula is shown as text, amounts stay numbers.
TEST_F(ExportTest, EveryValueStaysInItsColumnAndNoTextRunsAsAFormula)
{
    std::vector<TransactionRow> rows = {Tx(1, "2025-01-05", 1500, 0, "Dupont; Fils"),
                                        Tx(2, "2025-01-06", 0, 4000, "=cmd|' /C calc'!A0")};
    // Column 9 gets quotes and a line end, column 10 of both rows gets a text with a leading sign
    // that a spreadsheet could take for a formula.
    rows[0].cells[9] = "Say \"hi\"\nnow";
    rows[0].cells[10] = "@SUM(A1)";
    rows[1].cells[10] = "-5 EUR";
    Fill(rows);
    // An opening balance of -7,00 is used because it starts with a minus like "-5 EUR", yet must
    // stay a number without an apostrophe.
    const testsupport::CsvRecords list = testsupport::ReadCsv(wxString::FromUTF8(Export(RowRequest::All, 0, -700)));
    // Title, opening balance, captions, two transactions, totals, net and closing balance make
    // eight. The line end inside the quoted category must not start a ninth.
    ASSERT_EQ(list.size(), 8u);
    EXPECT_EQ(list[1][6], "-7,00"); // the opening balance, a number
    EXPECT_EQ(list[3], (std::vector<wxString>{"1", "2025-01-05", "2025-01-05", "Home", "Card debit", "Dupont; Fils",
                                              "15,00", "", "", "Say \"hi\"\nnow", "'@SUM(A1)"}));
    // A leading =, @ or a minus before text gets an apostrophe in front; the semicolon in "Dupont;
    // Fils" needs only quotes, which the reader removes again.
    EXPECT_EQ(list[4], (std::vector<wxString>{"2", "2025-01-06", "2025-01-06", "Home", "Card debit",
                                              "'=cmd|' /C calc'!A0", "", "40,00", "", "Food", "'-5 EUR"}));

    wxSQLite3Database db;
    testsupport::OpenNewYearBase(db, Folder() + "Tallora2025.db");
    // The same dangers by the other route, from the database: separator and quotes together, a
    // leading +, and a note with a Windows line end that must come back unchanged.
    db.ExecuteUpdate(CreateSQLMouvement(false, "Mouvements", "7", "Main", "2025-03-02", "2025-03-01", "Check",
                                        "Dupont; \"Fils\"", "D", "1500", "+Food", "", "=1+2\r\nline", 0L, "", ""));
    const testsupport::CsvRecords all = testsupport::ReadCsv(AllTransactionsText(&db));
    ASSERT_EQ(all.size(), 2u);
    // Fifteen fields for fourteen columns, because the semicolon that ends each line leaves an
    // empty one after it.
    EXPECT_EQ(all[1], (std::vector<wxString>{"7", "Main", "2025-03-02", "2025-03-01", "Check", "Dupont; \"Fils\"", "D",
                                             "15,00", "'+Food", "", "'=1+2\r\nline", "", "0", "", ""}));
    db.Close();
}
