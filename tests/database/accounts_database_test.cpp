// The main frame's opening of both databases: what it keeps in its members
// and what the user is told when a base cannot be read or upgraded.

#include "dbtest.h"
#include "harness.h"
#include "messages.h"

#include "accounts/principalcurrency.h"
#include "app/accounts.h"
#include "database/yearschema.h"

#include <wx/ffile.h>
#include <wx/filename.h>

using namespace dbtest;
using testsupport::AnswerMessage;
using testsupport::SeenMessage;

namespace
{

class FrameOpening : public testsupport::DataFolderTest
{
protected:
    void SetUp() override
    {
        frame = new Accounts();
        frame->dataFolder = Folder();
        frame->globalBaseFile = temp.File("Tallora.db");
        frame->todayIso = "2025-03-20";
        frame->searchFont = *wxNORMAL_FONT;
    }
    void TearDown() override
    {
        frame->ReleaseResources();
        delete frame;
    }

    Accounts* frame = nullptr;
};

// Picks a code in the principal-currency prompt, as its Finished button does.
class ChooseCurrency : public wxExpectModalBase<PrincipalCurrency, ChooseCurrency>
{
public:
    explicit ChooseCurrency(const char* code) : code(code) {}

protected:
    int OnInvoked(PrincipalCurrency* dialog) const override
    {
        if (code.empty())
            return 5101;
        dialog->dtx.PrincipalCurrency = code;
        return 5100;
    }

private:
    wxString code;
};

} // namespace

// No principal currency yet: the opening asks for it, again at every opening
// until one is chosen.
TEST(FrameOpeningWindow, MissingPrincipalCurrencyIsAskedFor)
{
    testsupport::TempDir temp;
    Accounts* frame = new Accounts();
    frame->homeRoot = temp.Path();
    frame->Create(nullptr, ID_ACCOUNTS, wxEmptyString, wxDefaultPosition, wxSize(800, 500),
                  wxDEFAULT_FRAME_STYLE);
    frame->timerStart.Stop();
    frame->dataFolder = temp.Path();
    frame->todayIso = "2025-03-20";
    const wxString global = temp.File("Tallora.db");
    ASSERT_TRUE(frame->InitGlobalDB(global));
    frame->globalDb->ExecuteUpdate("UPDATE Preferences SET PrincipalCurrency=''");

    wxTEST_DIALOG(frame->InitGlobalDB(global), ChooseCurrency(""));
    EXPECT_EQ(frame->principalCurrency, "");
    wxTEST_DIALOG(frame->InitGlobalDB(global), ChooseCurrency("USD"));
    EXPECT_EQ(frame->principalCurrency, "USD");

    frame->ReleaseResources();
    frame->Destroy();
    testsupport::RunPendingEvents();
}

TEST_F(FrameOpening, GlobalBaseIsCreatedThenReadBack)
{
    ASSERT_TRUE(frame->InitGlobalDB(frame->globalBaseFile));
    EXPECT_EQ(frame->nbBaseFiles, 0);
    EXPECT_EQ(frame->applicationFont.GetFaceName(), "Arial");
    EXPECT_EQ(frame->applicationFont.GetPointSize(), 11);
    EXPECT_TRUE(frame->currencies.IsEmpty()); // read at the next start only
    // A version newer than the program's is read back as it is (an older
    // one would be migrated first).
    frame->globalDb->ExecuteUpdate("UPDATE Versions SET Version='2.2130'");

    ASSERT_TRUE(frame->InitGlobalDB(frame->globalBaseFile));
    ASSERT_EQ(frame->nbBaseFiles, 1);
    EXPECT_EQ(frame->baseFiles[0], frame->globalBaseFile);
    EXPECT_EQ(frame->storedVersion, "2.2130");
    EXPECT_EQ(frame->currencies.GetCount(), 4u);
    EXPECT_EQ(frame->exchanges.GetCount(), 4u);
    EXPECT_EQ(frame->principalCurrency, "EUR");
    EXPECT_EQ(frame->cutoffDate, "2025-04-04");
    EXPECT_EQ(frame->listFont.GetPointSize(), 11);
    EXPECT_TRUE(frame->separatorComma);
}

TEST_F(FrameOpening, UnreadableGlobalBaseShowsTheFixedMessageAndIsKept)
{
    wxFFile(frame->globalBaseFile, "w").Write("not a database, but somebody's file");
    SeenMessage seen;
    bool opened = true;
    wxTEST_DIALOG(opened = frame->InitGlobalDB(frame->globalBaseFile), AnswerMessage(wxOK, &seen));
    EXPECT_FALSE(opened);
    EXPECT_EQ(seen.text, "Database Error\n\nTransaction not recorded");
    EXPECT_EQ(seen.caption, "Message");
    EXPECT_FALSE(frame->globalDb->IsOpen());
    EXPECT_EQ(wxFileName::GetSize(frame->globalBaseFile), 35u);
}

// A first start: neither file is there. Both are created and the year base
// is current at once, so nothing depends on the version read later.
TEST_F(FrameOpening, MissingYearBaseIsCreatedCurrentTogetherWithTheGlobalBase)
{
    const wxString year = temp.File("Tallora2025.db");
    ASSERT_TRUE(frame->InitDB(year, frame->db));
    EXPECT_TRUE(wxFileName::FileExists(frame->globalBaseFile));
    EXPECT_TRUE(frame->db->IsOpen());
    EXPECT_EQ(frame->storedVersion, frame->version);
    EXPECT_EQ(frame->upgradeLog, "Executed 310");
    EXPECT_EQ(ColumnNames(*frame->db, "Mouvements").size(), 14u);
    EXPECT_EQ(Value(*frame->db, "SELECT COUNT(*) FROM DBTerms"), "31");
}

TEST_F(FrameOpening, FailedUpgradeShowsHowFarItGot)
{
    const wxString year = temp.File("Tallora2025.db");
    CreateAccountsDB(year);
    Execute(year, {"DELETE FROM Instruments WHERE Instrument='Dividends'",
                   "CREATE TRIGGER Refuse BEFORE INSERT ON Instruments "
                   "BEGIN SELECT RAISE(ABORT,'refused'); END"});
    frame->db->Open(year);
    SeenMessage seen;
    bool upgraded = true;
    wxTEST_DIALOG(upgraded = frame->InitDB(year, frame->db), AnswerMessage(wxOK, &seen));
    EXPECT_FALSE(upgraded);
    EXPECT_EQ(seen.text, "Executed 280InitDB " + year);
    EXPECT_EQ(seen.caption, "Message");
    EXPECT_FALSE(frame->db->IsOpen());
}
