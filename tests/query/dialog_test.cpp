// The query dialog as a user meets it, over real year files: set-up, a
// third party with similar names, OK and the results, the period pickers
// with their refusals, "Select" without a year, sorting, totals, export.

#include "books.h"
#include "messages.h"

#include "printing/exportfiles.h"
#include "query/date.h"
#include "query/interro.h"
#include "query/similarthirdparties.h"
#include "view/columnsets.h"
#include "view/transactionlist.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/dir.h>
#include <wx/ffile.h>
#include <wx/filedlg.h>
#include <wx/frame.h>
#include <wx/listbox.h>
#include <wx/radiobut.h>
#include <wx/textctrl.h>

#include <csignal>
#include <sys/resource.h>

using querytest::Books;
using querytest::Choose;
using querytest::Select;
using testsupport::RunEventLoopUntil;

namespace
{

class QueryDialog : public testsupport::DataFolderTest
{
protected:
    void SetUp() override
    {
        books = std::make_unique<Books>(temp);
        for (const wxString label : {"2023", "2024", "2025"})
        {
            books->AddYear(label);
            books->AddAccount(label, "Main");
            books->AddRow(label, "Main", label + "-02-10", "D", 1250, "Dr Lambert", "Health");
            books->AddRow(label, "Main", label + "-03-10", "C", 2000, "Garage Lambert", "Car", "r");
            books->AddRow(label, "Main", label + "-04-10", "D", 700, "The Corner Shop", "Food");
        }
        files = books->Files();
        months.Add("All");
        for (const char* m : {"January", "February", "March", "April", "May", "June", "July", "August",
                              "September", "October", "November", "December"})
            months.Add(m);
        captions = ColumnCaptions();
        sqlNames.Add("Ordinal");
        for (const char* c : {"DateOperation", "DateComptabilisation", "Compte", "Instrument", "Tier", "Montant",
                              "Montant", "Rapprochement", "Categorie", "Note"})
            sqlNames.Add(c);
        frame = new wxFrame(nullptr, wxID_ANY, "Tallora", wxDefaultPosition, wxSize(1200, 800));
        frame->Show();
    }
    void TearDown() override
    {
        frame->Destroy();
        testsupport::RunPendingEvents();
        books.reset();
        DataFolderTest::TearDown();
    }

    static wxArrayString ColumnCaptions()
    {
        wxArrayString list;
        for (const char* c : {"Ordinal", "Transaction date", "Accounting date", "Account", "Operation", "Third party",
                              "Debit", "Credit", "Rec", "Category", "Note"})
            list.Add(wxGetTranslation(c));
        return list;
    }

    InterroDTX Data()
    {
        InterroDTX data;
        data.YearDatabases = &files;
        data.ColumnCaptionsTranslated = &captions;
        data.ColumnSqlNames = &sqlNames;
        data.MonthStartOfExercise = 1;
        data.MonthEndOfExercise = 12;
        data.MonthLabels = &months;
        data.SeparatorComma = true;
        data.Font = *wxNORMAL_FONT;
        data.ListFont = *wxNORMAL_FONT;
        data.FrameWidth = 1200;
        data.FrameHeight = 800;
        data.ExerciseStartYear = data.ExerciseEndYear = 2025;
        data.ExerciseLabel = "2025";
        data.CurrentYearCaption = "2025";
        data.BaseFilePrefix = books->folder + "Tallora";
        data.LatestMonth = 4;
        data.LightBlue = wxColour(220, 255, 255);
        data.DarkBlue = wxColour(145, 215, 250);
        data.LightGreen = wxColour(220, 255, 220);
        data.DarkGreen = wxColour(140, 240, 140);
        return data;
    }


    std::unique_ptr<Books> books;
    wxArrayString files, months, captions, sqlNames;
    wxFrame* frame = nullptr;
};

// Checks the similar names offered, then presses "All".
class KeepAll : public wxExpectModalBase<SimilarThirdParties, KeepAll>
{
protected:
    int OnInvoked(SimilarThirdParties* chooser) const override
    {
        chooser->TransferDataToWindow();
        EXPECT_EQ(chooser->checkBoxes.size(), 2u);
        if (chooser->checkBoxes.size() == 2)
        {
            EXPECT_TRUE(chooser->checkBoxes[0]->GetValue());
            EXPECT_FALSE(chooser->checkBoxes[1]->GetValue());
        }
        chooser->Collect(true);
        return wxID_OK;
    }
};

// Answers a date picker with a day, checking the days it offers.
class PickDay : public wxExpectModalBase<Date, PickDay>
{
public:
    PickDay(const wxDateTime& day, const wxDateTime& first) : day(day), first(first) {}

protected:
    int OnInvoked(Date* picker) const override
    {
        picker->TransferDataToWindow();
        wxDateTime lower, upper;
        picker->calendarDate->GetDateRange(&lower, &upper);
        EXPECT_EQ(lower.IsValid() ? lower.FormatISODate() : wxString(), first.IsValid() ? first.FormatISODate() : wxString());
        EXPECT_FALSE(picker->buttonDateOk->IsEnabled());
        picker->dtxDate.SelectedDate = day;
        return wxID_OK;
    }

private:
    wxDateTime day, first;
};

std::vector<wxString> Column(TransactionList* list, long column)
{
    std::vector<wxString> cells;
    for (long r = 0; r < list->RowCount(); ++r)
        cells.push_back(list->Cell(r, column));
    return cells;
}

wxString ReadFile(const wxString& path)
{
    wxFFile file(path, "rb");
    wxString text;
    file.ReadAll(&text, wxConvUTF8);
    return text;
}

// Files written while alive cannot grow past bytes (a disk that fills up).
class ScopedFileSizeLimit
{
public:
    explicit ScopedFileSizeLimit(rlim_t bytes)
    {
        getrlimit(RLIMIT_FSIZE, &saved);
        previous = signal(SIGXFSZ, SIG_IGN);
        rlimit limit = saved;
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~ScopedFileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &saved);
        signal(SIGXFSZ, previous);
    }

private:
    rlimit saved{};
    void (*previous)(int) = nullptr;
};

} // namespace

TEST_F(QueryDialog, FindsSortsTotalsAndExports)
{
    const auto before = books->Dump();
    const auto saved = Files().saveFile;
    Interro dialog(frame, ID_INTERRO, "Query");
    dialog.dtxInterro = Data();
    bool ran = false;
    dialog.CallAfter([&] {
        ASSERT_TRUE(RunEventLoopUntil([&] { return dialog.listCtrlResults != nullptr; }));
        EXPECT_EQ(dialog.listBoxMonthsOrYears->GetCount(), 5u);
        EXPECT_FALSE(dialog.buttonOk->IsEnabled()); // no criterion yet

        // A third party with similar names: the chooser offers both Lambert, we keep all.
        const int lambert = dialog.listBoxTiers->FindString("Dr Lambert");
        ASSERT_NE(lambert, wxNOT_FOUND);
        wxTEST_DIALOG(Select(dialog.listBoxTiers, lambert), KeepAll());
        EXPECT_EQ(dialog.selectedTiers.size(), 2u);
        EXPECT_EQ(dialog.staticItemCount->GetLabel(), wxString::Format(wxGetTranslation("%d items"), 2));
        ASSERT_TRUE(dialog.buttonOk->IsEnabled());

        // "All years": three years, both Lambert each year, in date order, then the totals.
        Choose(dialog.radioButtonAllYears);
        testsupport::ClickButton(&dialog, wxID_OK);
        TransactionList* list = dialog.listCtrlResults;
        ASSERT_EQ(list->RowCount(), 8);
        EXPECT_EQ(list->Cell(0, colDate), "2023-02-10");
        EXPECT_EQ(list->Cell(5, colDate), "2025-03-10");
        EXPECT_EQ(list->Cell(6, colDate), wxGetTranslation("Totals"));
        EXPECT_EQ(list->Cell(6, colDebit), "37,50");

        // The Debit header: ascending first, then reversed; "Ordinal" does nothing.
        wxListEvent click(wxEVT_LIST_COL_CLICK, ID_LISTCTRL_RESULTS);
        click.m_col = colTier;
        list->GetEventHandler()->ProcessEvent(click);
        EXPECT_EQ(list->Cell(0, colTier), "Dr Lambert");
        list->GetEventHandler()->ProcessEvent(click);
        EXPECT_EQ(list->Cell(0, colTier), "Garage Lambert");
        // "Rec" starts descending: the marked rows first; "Ordinal" and the
        // hidden accounting date have no sort rule and change nothing.
        click.m_col = colRec;
        list->GetEventHandler()->ProcessEvent(click);
        EXPECT_EQ(list->Cell(0, colRec), "r");
        EXPECT_EQ(list->Cell(2, colRec), "r");
        EXPECT_EQ(list->Cell(3, colRec), "");
        const std::vector<wxString> sorted = Column(list, colDate);
        for (long column : {colOrdinal, colAccountingDate})
        {
            click.m_col = column;
            list->GetEventHandler()->ProcessEvent(click);
            EXPECT_EQ(Column(list, colDate), sorted) << column;
        }

        // Totals of a selection: a debit of 12,50 and a credit of 20,00, the Totals line skipped.
        long debits = 0, credits = 0;
        list->SetItemState(0, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
        list->SetItemState(3, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
        list->SetItemState(6, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
        dialog.TotalizeSelectedRows(&debits, &credits);
        EXPECT_EQ(debits, 1250);
        EXPECT_EQ(credits, 2000);

        // Export: the chosen name gets ".XLS", the file its caption line and every row.
        const wxString path = temp.File("report");
        wxString chosen = path;
        Files().saveFile = [&](wxWindow*, const wxString&, const wxString&) { return chosen; };
        testsupport::SeenMessage seen;
        wxTEST_DIALOG(testsupport::ClickButton(&dialog, ID_BITMAPBUTTON_INTERRO_EXCEL),
                      testsupport::AnswerMessage(wxOK, &seen));
        EXPECT_TRUE(seen.text.Contains(path + ".XLS")) << seen.text;
        EXPECT_FALSE(dialog.bitmapButtonExcel->IsEnabled());
        const wxString text = ReadFile(path + ".XLS");
        EXPECT_TRUE(text.StartsWith(wxJoin(captions, ';', 0) + "\n"));
        EXPECT_EQ(text.Freq('\n'), 9u);
        // The same name again: the replacement is asked, and refused here.
        dialog.bitmapButtonExcel->Enable();
        chosen = path + ".XLS";
        wxTEST_DIALOG(testsupport::ClickButton(&dialog, ID_BITMAPBUTTON_INTERRO_EXCEL),
                      testsupport::AnswerMessage(wxNO));
        EXPECT_TRUE(dialog.bitmapButtonExcel->IsEnabled());
        // A write that fails half-way (the file-size limit) is reported and
        // the older file stays whole.
        {
            ScopedFileSizeLimit limit(64);
            seen = testsupport::SeenMessage();
            wxTEST_DIALOG(testsupport::ClickButton(&dialog, ID_BITMAPBUTTON_INTERRO_EXCEL),
                          testsupport::AnswerMessage(wxYES), testsupport::AnswerMessage(wxOK, &seen));
        }
        EXPECT_EQ(seen.count, 1);
        EXPECT_FALSE(seen.text.Contains(wxGetTranslation("Excel file created: '*'").BeforeFirst('*')));
        EXPECT_EQ(ReadFile(path + ".XLS"), text);
        wxArrayString left;
        wxDir::GetAllFiles(temp.Path(), &left, "*.XLS*", wxDIR_FILES);
        EXPECT_EQ(left, wxArrayString(1, path + ".XLS")) << "no temporary file left";
        // A folder that cannot be written: reported, no success claimed.
        chosen = temp.File("missing/report");
        seen = testsupport::SeenMessage();
        wxTEST_DIALOG(testsupport::ClickButton(&dialog, ID_BITMAPBUTTON_INTERRO_EXCEL),
                      testsupport::AnswerMessage(wxOK, &seen));
        EXPECT_EQ(seen.count, 1);
        EXPECT_FALSE(seen.text.Contains(wxGetTranslation("Excel file created: '*'").BeforeFirst('*')));
        Files().saveFile = saved;
        ran = true;
        testsupport::ClickButton(&dialog, wxID_CANCEL);
    });
    dialog.ShowModal();
    EXPECT_TRUE(ran);
    EXPECT_EQ(books->Dump(), before);
}

TEST_F(QueryDialog, PeriodsBetweenTwoDatesAndSelect)
{
    const auto before = books->Dump();
    Interro dialog(frame, ID_INTERRO, "Query");
    dialog.dtxInterro = Data();
    bool ran = false;
    dialog.CallAfter([&] {
        ASSERT_TRUE(RunEventLoopUntil([&] { return dialog.listCtrlResults != nullptr; }));
        dialog.textCtrlQueryNote->SetValue("");
        // An amount is looked for by its size: a minus sign is not taken.
        testsupport::TypeInto(dialog.textCtrlMontant, "-12,50");
        EXPECT_EQ(dialog.textCtrlMontant->GetValue(), "12,50");
        EXPECT_TRUE(dialog.buttonOk->IsEnabled());

        // "Select" without a year keeps OK disabled; a year enables it.
        Choose(dialog.radioButtonSelectedYear);
        EXPECT_EQ(dialog.listBoxMonthsOrYears->GetCount(), 3u);
        EXPECT_FALSE(dialog.buttonOk->IsEnabled());
        Select(dialog.listBoxMonthsOrYears, 1);
        ASSERT_TRUE(dialog.buttonOk->IsEnabled());
        testsupport::ClickButton(&dialog, wxID_OK);
        EXPECT_EQ(dialog.listCtrlResults->RowCount(), 1);
        EXPECT_EQ(dialog.listCtrlResults->Cell(0, colDate), "2024-02-10");

        // A start before the first year is refused (the range offered is
        // that of the chosen year, widened here as a user cannot).
        const wxDateTime first2024(1, wxDateTime::Jan, 2024);
        dialog.rangeStart = wxDateTime();
        wxTEST_DIALOG(testsupport::ClickButton(&dialog, ID_BITMAPBUTTON_PERIOD_START),
                      PickDay(wxDateTime(1, wxDateTime::Jan, 2021), wxDateTime()),
                      testsupport::ExpectMessage(
                          wxString(wxGetTranslation("Cannot query prior to first base (*)")).BeforeFirst('*') + "2023)"));
        EXPECT_TRUE(dialog.textCtrlPeriodStart->IsEmpty());
        dialog.rangeStart = wxDateTime(1, wxDateTime::Jan, 2023);
        wxTEST_DIALOG(testsupport::ClickButton(&dialog, ID_BITMAPBUTTON_PERIOD_START),
                      PickDay(wxDateTime(1, wxDateTime::Mar, 2025), dialog.rangeStart));
        EXPECT_EQ(dialog.textCtrlPeriodStart->GetValue(), "01-03-2025");
        EXPECT_FALSE(dialog.radioButtonAllYears->IsEnabled());
        // An end past the last year is refused; one before the start is taken and the days exchanged.
        wxTEST_DIALOG(testsupport::ClickButton(&dialog, ID_BITMAPBUTTON_PERIOD_END),
                      PickDay(wxDateTime(1, wxDateTime::Jan, 2027), dialog.rangeStart),
                      testsupport::ExpectMessage(
                          wxString(wxGetTranslation("Cannot query beyond the latest base (*)")).BeforeFirst('*') + "2025)"));
        EXPECT_TRUE(dialog.textCtrlPeriodEnd->IsEmpty());
        wxTEST_DIALOG(testsupport::ClickButton(&dialog, ID_BITMAPBUTTON_PERIOD_END),
                      PickDay(wxDateTime(5, wxDateTime::Feb, 2024), dialog.rangeStart));
        EXPECT_EQ(dialog.textCtrlPeriodStart->GetValue(), "05-02-2024");
        EXPECT_EQ(dialog.textCtrlPeriodEnd->GetValue(), "01-03-2025");
        (void)first2024;
        ASSERT_TRUE(dialog.buttonOk->IsEnabled());
        testsupport::ClickButton(&dialog, wxID_OK);
        EXPECT_EQ(Column(dialog.listCtrlResults, colDate), (std::vector<wxString>{"2024-02-10", "2025-02-10",
                                                                                   wxGetTranslation("Totals")}));
        // Clear: dates emptied, results gone, OK disabled.
        testsupport::ClickButton(&dialog, ID_BITMAPBUTTON_CLEAR_PERIOD);
        EXPECT_TRUE(dialog.textCtrlPeriodEnd->IsEmpty());
        EXPECT_EQ(dialog.listCtrlResults->RowCount(), 0);
        EXPECT_FALSE(dialog.buttonOk->IsEnabled());
        testsupport::ExpectNothingCutOff(&dialog);
        ran = true;
        testsupport::ClickButton(&dialog, wxID_CANCEL);
    });
    dialog.ShowModal();
    EXPECT_TRUE(ran);
    EXPECT_EQ(books->Dump(), before);
    EXPECT_EQ(books->Files(), files);
}

// The hints are as high as their letters in their own fonts (the user's,
// bold, and larger for the greyed rows' hint in the room kept for it while hidden).
TEST_F(QueryDialog, HintsShowTheirTextWhole)
{
    Interro dialog(frame, ID_INTERRO, "Query");
    dialog.dtxInterro = Data();
    bool ran = false;
    dialog.CallAfter([&] {
        const auto room = [&](wxStaticText* hint) {
            wxSizerItem* item = dialog.sizerDialog->GetItem(hint, true);
            return hint->IsShown() || item == nullptr ? hint->GetSize() : item->GetRect().GetSize();
        };
        const auto needed = [](wxStaticText* hint) { return hint->GetTextExtent(hint->GetLabelText()); };
        const auto whole = [&](wxStaticText* hint) { return room(hint).y >= needed(hint).y; };
        // GTK lays the window out in its own time once shown.
        RunEventLoopUntil([&] { return whole(dialog.staticDeselectHint) && whole(dialog.staticGreyedHint); }, 10000);
        for (wxStaticText* hint : {dialog.staticDeselectHint, dialog.staticGreyedHint})
        {
            SCOPED_TRACE(hint->GetLabelText().utf8_string());
            EXPECT_GE(room(hint).y, needed(hint).y);
        }
        ran = true;
        testsupport::ClickButton(&dialog, wxID_CANCEL);
    });
    dialog.ShowModal();
    EXPECT_TRUE(ran);
}
