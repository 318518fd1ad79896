#pragma once
// Small bases in a temporary folder for the start-up tests: only the tables a
// test reads, filled by plain statements. The real main frame opening a data
// folder, with the questions of a first start answered.

#include "dbhelpers.h"
#include "harness.h"
#include "messages.h"

#include "accounts/compte.h"
#include "app/accounts.h"
#include "database/fiscalyear.h"
#include "database/years.h"

#include <wx/app.h>
#include <wx/testing.h>

#include <wx/arrstr.h>
#include <wx/string.h>
#include <wx/wxsqlite3.h>

#include <string>
#include <vector>

namespace startup
{

// The tables of a year base that the reference lists and the start-up read.
extern const char* const yearTables;

// Filling and reading the bases.
using testsupport::Exec;
using testsupport::Rows;
using testsupport::Scalar;

using Strings = std::vector<std::string>;

// The entries of a list, for comparisons.
Strings Texts(const wxArrayString& list);

// Answers the fiscal-year question: a start month, or Cancel (0).
class FiscalYearAnswer : public wxExpectModalBase<FiscalYear, FiscalYearAnswer>
{
public:
    explicit FiscalYearAnswer(long startMonth) : startMonth(startMonth) {}

protected:
    int OnInvoked(FiscalYear* dialog) const override
    {
        if (startMonth == 0)
            return wxID_CANCEL;
        dialog->dtx.MonthStart = startMonth;
        dialog->dtx.MonthEnd = startMonth == 1 ? 12 : startMonth - 1;
        return wxID_OK;
    }

private:
    long startMonth;
};

inline void RecordAccount(wxSQLite3Database& year, const wxString& name, const wxString& type, int rank)
{
    wxSQLite3Statement add =
        year.PrepareStatement("INSERT INTO TousLesComptes (Compte, Type, Rank) VALUES (?,?,?)");
    add.Bind(1, name);
    add.Bind(2, type);
    add.Bind(3, rank);
    add.ExecuteUpdate();
    wxSQLite3Statement current = year.PrepareStatement(
        "INSERT INTO ComptesCourants (Compte, SoldeInitial, RANK, Type, Modifiable, JourReleve)"
        " VALUES (?, 12000, ?, ?, 'Y', '99')");
    current.Bind(1, name);
    current.Bind(2, rank);
    current.Bind(3, type);
    current.ExecuteUpdate();
}

// Answers the account form: records a checking account as its OK does, or
// cancels (empty name).
class AccountAnswer : public wxExpectModalBase<Compte, AccountAnswer>
{
public:
    explicit AccountAnswer(const wxString& name) : name(name) {}

protected:
    int OnInvoked(Compte* dialog) const override
    {
        if (name.empty())
            return wxID_CANCEL;
        RecordAccount(*dialog->dtx.Database, name, "Checking", 0);
        dialog->dtx.Compte = name;
        dialog->dtx.Type = "Checking";
        return wxID_OK;
    }

private:
    wxString name;
};

// Picks a year in the year chooser, or closes it ("").
class YearAnswer : public wxExpectModalBase<Years, YearAnswer>
{
public:
    explicit YearAnswer(const wxString& label) : label(label) {}

protected:
    int OnInvoked(Years* dialog) const override
    {
        if (label.empty())
            return wxID_CANCEL;
        dialog->dtx.Label = label;
        dialog->dtx.SelectedIndex = dialog->dtx.YearList->Index(label);
        return wxID_OK;
    }

private:
    wxString label;
};

// Shows the main window and checks that nothing in it is cut off and that
// Tab walks it in reading order, at the size its frame font starts with and
// at the smallest and largest ones its font buttons reach.
inline void ExpectMainWindowFitsAtEveryFontSize(Accounts* frame)
{
    frame->Show();
    const auto press = [frame](int id) {
        wxCommandEvent click(wxEVT_BUTTON, id);
        click.SetEventObject(frame->FindWindow(id));
        frame->ProcessWindowEvent(click);
        // A larger font is checked against the screen once GTK has drawn it.
        EXPECT_TRUE(testsupport::RunEventLoopUntil([frame] { return !frame->fontFitPending; }, 5000));
    };
    // Nothing cut, and no command button wider than GTK asks for its caption.
    const auto check = [frame] {
        testsupport::ExpectNothingCutOff(frame);
        for (wxButton* button : {frame->buttonInterro, frame->buttonOrdonner, frame->buttonUndo, frame->buttonComptes})
        {
            // GTK's measure counts the minimum size the window gave.
            const wxSize given = button->GetMinSize();
            button->SetMinSize(wxDefaultSize);
            button->InvalidateBestSize();
            const wxSize best = button->GetBestSize();
            button->SetMinSize(given);
            EXPECT_LE(button->GetSize().x, std::max(best.x, frame->buttonWidth) + 2) << testsupport::Describe(button);
            EXPECT_LE(button->GetSize().y, best.y + 2) << testsupport::Describe(button);
        }
    };
    {
        SCOPED_TRACE("font size at start " + std::to_string(frame->applicationFontSize));
        check();
    }
    for (int step = 0; step < 40 && frame->bitmapButtonApplicationPlus->IsEnabled(); ++step)
        press(ID_BITMAPBUTTON_APPLICATION_PLUS);
    EXPECT_FALSE(frame->bitmapButtonApplicationPlus->IsEnabled());
    {
        SCOPED_TRACE("largest font size " + std::to_string(frame->applicationFontSize));
        check();
    }
    // A screen twice as wide takes larger fonts than the test's X server.
    frame->displaySize = wxSize(2560, 1024);
    frame->SetSize(frame->displaySize);
    frame->bitmapButtonApplicationPlus->Enable(true);
    for (int step = 0; step < 40 && frame->bitmapButtonApplicationPlus->IsEnabled(); ++step)
        press(ID_BITMAPBUTTON_APPLICATION_PLUS);
    EXPECT_GT(frame->applicationFontSize, 16);
    {
        SCOPED_TRACE("largest font size on a wide screen " + std::to_string(frame->applicationFontSize));
        check();
    }
    for (int step = 0; step < 40 && frame->applicationFontSize > 6; ++step)
        press(ID_BITMAPBUTTON_APPLICATION_MINUS);
    EXPECT_EQ(frame->applicationFontSize, 6);
    {
        SCOPED_TRACE("smallest font size");
        check();
    }
}

class StartDataBaseTest : public ::testing::Test
{
protected:
    testsupport::TempDir home;

    void SetUp() override
    {
        hadUser = wxGetEnv("USER", &user);
        wxSetEnv("USER", "alice");
    }
    void TearDown() override
    {
        if (frame)
            Dispose();
        if (hadUser)
            wxSetEnv("USER", user);
        else
            wxUnsetEnv("USER");
    }
    bool hadUser = false;
    wxString user;

    // A frame as the program makes it, its start-up not yet run.
    void NewFrame(int year, int month, int day)
    {
        if (frame)
            Dispose();
        frame = new Accounts();
        frame->homeRoot = home.Path();
        frame->Create(nullptr);
        frame->timerStart.Stop();
        frame->SetToday(wxDateTime(static_cast<wxDateTime::wxDateTime_t>(day),
                                   static_cast<wxDateTime::Month>(month - 1), year));
    }
    void Dispose()
    {
        if (!wxTheApp->IsScheduledForDestruction(frame))
        {
            frame->ReleaseResources();
            frame->Destroy();
        }
        testsupport::RunPendingEvents();
        frame = nullptr;
    }
    wxString Folder() const { return home.Path() + "alice/Desktop/Tallora/"; }
    wxString Year(const wxString& label) const { return Folder() + "Tallora" + label + ".db"; }

    void AddAccount(const wxString& file, const wxString& name, const wxString& type, int rank)
    {
        wxSQLite3Database year;
        year.Open(file);
        RecordAccount(year, name, type, rank);
        year.Close();
    }

    Accounts* frame = nullptr;
};

} // namespace startup
