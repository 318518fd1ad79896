// The help books built next to the program: every page of the contents and
// the index, every link and picture of every page, a page for every menu
// command; the book of the language found, else English; Help > Help.

#include "app_support.h"

#include "app/helpbook.h"

#include <wx/ffile.h>
#include <wx/filesys.h>
#include <wx/fs_arc.h>
#include <wx/html/helpctrl.h>
#include <wx/html/helpfrm.h>
#include <wx/html/htmlwin.h>
#include <wx/regex.h>
#include <wx/sstream.h>

#include <map>
#include <memory>

using namespace apptest;
using testsupport::TempDir;

namespace
{

// A page's address without its anchor, and the anchor: the archive's own
// "#zip:" is no anchor.
std::pair<wxString, wxString> SplitAnchor(const wxString& url)
{
    // The search for the anchor starts past the five characters of "#zip:", or at 0 when the
    // address holds no archive. For "file:/b/en_US.zip#zip:a.html#top" the first '#' is thus
    // skipped, and the result is "file:/b/en_US.zip#zip:a.html" and "top".
    const size_t archive = url.find("#zip:");
    const size_t hash = url.find('#', archive == wxString::npos ? 0 : archive + 5);
    if (hash == wxString::npos)
        return {url, wxString()};
    return {url.Left(hash), url.Mid(hash + 1)};
}

// A page of a book read from its archive ("" when it is not there).
wxString ReadPage(const wxString& url)
{
    wxFileSystem files;
    // The caller owns what OpenFile returns, hence the unique_ptr. An address inside an archive
    // opens only once an archive handler is registered, which the first test does before it reads
    // anything.
    std::unique_ptr<wxFSFile> file(files.OpenFile(SplitAnchor(url).first, wxFS_READ));
    if (!file)
        return wxString();
    wxStringOutputStream out(nullptr, wxConvUTF8);
    file->GetStream()->Read(out);
    // A page that exists but holds nothing comes back as one space, so that an empty string means
    // only that the page could not be opened.
    return out.GetString().empty() ? wxString(" ") : out.GetString();
}

// What is wrong with the page at url (missing, or without its anchor).
std::string Missing(const wxString& url)
{
    const auto [page, anchor] = SplitAnchor(url);
    const wxString text = ReadPage(page);
    if (text.empty())
        return "missing";
    // The anchor is looked for as literal text in double quotes, as an id or as a name; an address
    // without an anchor needs only its page.
    if (!anchor.empty() && !text.Contains("id=\"" + anchor + "\"") && !text.Contains("name=\"" + anchor + "\""))
        return "no anchor " + anchor.utf8_string();
    return std::string();
}

// Where a reference from the page at `from` leads, when it leads nowhere.
std::string Broken(const wxString& from, const wxString& reference)
{
    // Addresses outside the book are passed over, so the test needs no network.
    if (reference.StartsWith("http://") || reference.StartsWith("https://") || reference.StartsWith("mailto:"))
        return std::string();
    // The page's own anchor goes first, so that another can be appended. From
    // "file:/b.zip#zip:a.html", "#top" gives "file:/b.zip#zip:a.html#top", and "c.html" replaces
    // what follows the last colon: "file:/b.zip#zip:c.html". References are therefore resolved
    // from the root of the archive.
    const wxString page = SplitAnchor(from).first;
    const wxString target = reference.StartsWith("#") ? page + reference : page.BeforeLast(':') + ":" + reference;
    const std::string fault = Missing(target);
    return fault.empty() ? fault : (page.AfterLast(':') + " -> " + reference + ": ").utf8_string() + fault;
}

} // namespace

TEST(HelpBook, ContentsIndexLinksAndPicturesOfBothBooksResolve)
{
    // Handlers are shared by the whole process, so one is added only when no handler takes such
    // addresses yet. The path is just a sample of the form; no such file has to exist.
    if (!wxFileSystem::HasHandlerForPath("file:/book.zip#zip:index.html"))
        wxFileSystem::AddHandler(new wxArchiveFSHandler);
    for (const char* book : {"en/en_US.zip", "fr/fr_FR.zip"})
    {
        SCOPED_TRACE(book);
        const wxString path = BuiltHelpBook(book);
        ASSERT_TRUE(wxFileExists(path));
        wxHtmlHelpController help(wxHF_DEFAULT_STYLE);
        ASSERT_TRUE(help.AddBook(wxFileName(path)));
        // The data belongs to the controller: this reference and those taken from it below are
        // good only while help lives.
        const wxHtmlHelpData& data = *help.GetHelpData();
        ASSERT_EQ(data.GetBookRecArray().size(), 1u);
        EXPECT_FALSE(data.GetBookRecArray()[0].GetTitle().empty());
        // Without these lower bounds a book with empty contents or index would pass, since the
        // loops below would have nothing to check.
        ASSERT_GT(data.GetContentsArray().size(), 20u);
        ASSERT_GT(data.GetIndexArray().size(), 40u);

        std::vector<std::string> broken;
        std::map<wxString, bool> pages; // every page of the book, and whether the contents name it
        const wxHtmlHelpDataItems& contents = data.GetContentsArray();
        for (size_t i = 0; i < contents.size(); ++i)
        {
            const wxHtmlHelpDataItem& item = contents[i];
            const std::string fault = Missing(item.GetFullPath());
            if (!fault.empty())
                broken.push_back(("contents: " + item.name + " -> " + item.page + ": ").utf8_string() + fault);
            // The anchor is cut off, so entries for "a.html" and "a.html#top" mark the same page
            // as named.
            pages[item.page.BeforeFirst('#')] = true;
        }
        const wxHtmlHelpDataItems& index = data.GetIndexArray();
        for (size_t i = 0; i < index.size(); ++i)
        {
            const wxHtmlHelpDataItem& item = index[i];
            const std::string fault = Missing(item.GetFullPath());
            if (!fault.empty())
                broken.push_back(("index: " + item.name + " -> " + item.page + ": ").utf8_string() + fault);
        }

        wxFileSystem files;
        const wxString root = data.GetBookRecArray()[0].GetBasePath();
        for (wxString found = files.FindFirst(root + "*.html", wxFILE); !found.empty(); found = files.FindNext())
        {
            const wxString name = found.AfterLast(':');
            // emplace leaves an existing entry alone: a page the contents named stays true, and
            // only the others enter as false. The loop over the contents must therefore come
            // before this one.
            pages.emplace(name, false);
            const wxString page = ReadPage(found);
            EXPECT_TRUE(page.Contains("charset=utf-8")) << name;
            wxRegEx reference("(href|src)=\"([^\"]*)\"", wxRE_ADVANCED);
            // Each round handles the first reference left in rest, then cuts rest just after it.
            // Positions count from the start of the current rest, and a match is never empty, so
            // the loop ends.
            for (wxString rest = page; reference.Matches(rest);)
            {
                size_t start = 0, length = 0;
                reference.GetMatch(&start, &length, 0);
                // Group 2 is the address between the quotes; group 1 is only the attribute's name.
                const std::string fault = Broken(found, reference.GetMatch(rest, 2));
                if (!fault.empty())
                    broken.push_back(fault);
                rest = rest.Mid(start + length);
            }
        }
        // The faults are gathered and compared at the end, so one failure shows all the broken
        // references of the book.
        EXPECT_EQ(broken, std::vector<std::string>());
        for (const auto& page : pages)
            EXPECT_TRUE(page.second) << page.first << " is in no chapter of the contents";
    }
}

TEST(HelpBook, EveryMenuCommandHasItsPage)
{
    TempDir home;
    Accounts* frame = MakeFrame(home.Path());
    EXPECT_EQ(CommandsWithoutHelpPage(frame->menuBar, BuiltHelpBook("en/en_US.zip")), std::vector<std::string>());
    DisposeFrame(frame);
}

TEST(HelpBook, TheLanguagesBookElseAnotherCountrysElseEnglish)
{
    TempDir program;
    const auto make = [&](const wxString& file) {
        wxFileName::Mkdir(program.Path() + file.BeforeLast('/'), 0700, wxPATH_MKDIR_FULL);
        // The temporary file closes at the end of this statement, so the book is on disk before
        // the search. Its content is a mere "x": only the choice of path is tested.
        wxFFile(program.Path() + file, "w").Write("x");
    };
    make("en/en_US.zip");
    make("fr/fr_FR.zip");
    make("de/de_DE.hhp");
    const struct
    {
        const char* language;
        const char* canonical;
        const char* book;
    } cases[] = {
        {"fr", "fr_FR", "fr/fr_FR.zip"}, {"fr", "fr_CA", "fr/fr_FR.zip"}, {"de", "de_DE", "de/de_DE.hhp"},
        {"it", "it_IT", "en/en_US.zip"}, {"en", "", "en/en_US.zip"},      {"en", "en_GB", "en/en_US.zip"},
    };
    // fr_CA has no book of its own and gets fr_FR from the same language's folder; it_IT has no
    // folder at all and gets English. The German book shows that an .hhp project is found as well
    // as a .zip.
    for (const auto& c : cases)
        EXPECT_EQ(FindHelpBook(program.Path(), c.language, c.canonical), program.Path() + c.book) << c.canonical;
    // With the English book gone too, nothing is left to fall back on and the answer is empty.
    wxFileName::Rmdir(program.Path() + "en", wxPATH_RMDIR_RECURSIVE);
    EXPECT_EQ(FindHelpBook(program.Path(), "it", "it_IT"), "");
}

TEST(HelpBook, HelpMenuOpensTheBookOfTheLanguageElseEnglish)
{
    // The books where the program looks: next to the test program.
    const wxString folder = ProgramFolder() + "en/";
    // The destructor also runs when an ASSERT leaves the test early, so the folder does not stay
    // beside the program for the tests that follow.
    struct Cleanup
    {
        wxString folder;
        ~Cleanup() { wxFileName::Rmdir(folder, wxPATH_RMDIR_RECURSIVE); }
    } cleanup{folder};
    wxFileName::Mkdir(folder, 0700, wxPATH_MKDIR_FULL);
    ASSERT_TRUE(wxCopyFile(BuiltHelpBook("en/en_US.zip"), folder + "en_US.zip"));

    // No book exists for "zz", so the second round must end at the same English file as the first.
    for (const char* language : {"en", "zz"})
    {
        SCOPED_TRACE(language);
        TempDir home;
        Accounts* frame = MakeFrame(home.Path());
        frame->language = language;
        frame->startDataBaseHook = [](const wxString&) { return false; };
        wxTEST_DIALOG(frame->TimerStart(), AnswerMessage(wxOK));
        // Found at the start, read only when Help is first opened.
        EXPECT_EQ(frame->helpBookFile, folder + "en_US.zip");
        EXPECT_EQ(frame->helpController, nullptr);

        // The event is handed straight to the frame, without a real click on the menu.
        wxCommandEvent help(wxEVT_MENU, ID_MENUITEM_AIDE);
        frame->ProcessWindowEvent(help);
        testsupport::RunPendingEvents();
        ASSERT_NE(frame->helpController, nullptr);
        wxHtmlHelpFrame* shown = frame->helpController->GetFrame();
        ASSERT_NE(shown, nullptr);
        EXPECT_TRUE(shown->IsShown());
        ASSERT_NE(frame->helpController->GetHelpWindow(), nullptr);
        // The page's title shows that the book was read and a page of it displayed, not merely
        // that a window opened.
        EXPECT_EQ(frame->helpController->GetHelpWindow()->GetHtmlWindow()->GetOpenedPageTitle(), "Tallora Help");
        DisposeFrame(frame);
    }
}
