/*
 * Builds and disposes of the main window for the tests, and supplies the paths, help-index check,
 * environment variables and locale they need. MakeFrame and DisposeFrame form a pair around each
 * window, and a frame that is already closing is only left to finish. The environment and locale
 * helpers change the state of the whole process: ScopedEnv puts it back, while MakeFrenchLocale
 * keeps LOCPATH set.
 */
#include "app_support.h"

#include <wx/filename.h>
#include <wx/html/helpctrl.h>
#include <wx/menu.h>
#include <wx/stdpaths.h>
#include <wx/utils.h>

#include <clocale>
#include <functional>
#include <set>

#include <cstdlib>
#include <sys/stat.h>

namespace apptest
{

Accounts* MakeFrame(const wxString& home, bool runStartUp)
{
    Accounts* frame = new Accounts();
    // Set between construction and Create, so the window is built with the test's folder already
    // in place.
    frame->homeRoot = home;
    frame->Create(nullptr, ID_ACCOUNTS, wxEmptyString, wxDefaultPosition, wxSize(800, 500),
                  wxDEFAULT_FRAME_STYLE);
    if (!runStartUp)
        frame->timerStart.Stop();
    return frame;
}

void DisposeFrame(Accounts* frame)
{
    // A closing frame has already been through its own release and Destroy, and neither may run
    // twice.
    if (!frame->IsClosing())
    {
        frame->timerStart.Stop();
        frame->ReleaseResources();
        frame->Destroy();
    }
    // Destroy only queues a top-level window for deletion. Running the pending events deletes it
    // here instead of during a later test.
    testsupport::RunPendingEvents();
}

wxString ProgramFolder()
{
    return wxFileName(wxStandardPaths::Get().GetExecutablePath()).GetPath() + "/";
}

wxString BuildFolder()
{
    wxFileName folder = wxFileName::DirName(ProgramFolder());
    // With /b/tests/ as the program folder, this leaves /b/.
    folder.RemoveLastDir();
    return folder.GetPath() + "/";
}

wxString BuiltHelpBook(const wxString& book)
{
    return BuildFolder() + book;
}

std::vector<std::string> CommandsWithoutHelpPage(wxMenuBar* bar, const wxString& book)
{
    wxHtmlHelpController help(wxHF_DEFAULT_STYLE);
    std::set<wxString> entries;
    // If the book cannot be added, the set stays empty and each label with text is reported as
    // missing.
    if (help.AddBook(wxFileName(book)))
    {
        const wxHtmlHelpDataItems& index = help.GetHelpData()->GetIndexArray();
        for (size_t i = 0; i < index.size(); ++i)
            entries.insert(index[i].name);
    }
    std::vector<std::string> missing;
    const auto check = [&](const wxString& text) {
        if (!text.empty() && entries.count(text) == 0)
            missing.push_back(text.utf8_string());
    };
    // A std::function, because the lambda has to call itself by name for submenus.
    const std::function<void(wxMenu*)> walk = [&](wxMenu* menu) {
        for (wxMenuItem* item : menu->GetMenuItems())
        {
            check(item->GetItemLabelText());
            if (item->GetSubMenu() != nullptr)
                walk(item->GetSubMenu());
        }
    };
    for (size_t i = 0; i < bar->GetMenuCount(); ++i)
        walk(bar->GetMenu(i));
    return missing;
}

ScopedEnv::ScopedEnv(const char* name, const char* value) : name(name)
{
    const char* current = getenv(name);
    // Kept apart from the text, so that a variable set to an empty string is restored as empty and
    // not unset.
    had = current != nullptr;
    if (had)
        old = current;
    if (value != nullptr)
        setenv(name, value, 1);
    else
        unsetenv(name);
}

ScopedEnv::~ScopedEnv()
{
    if (had)
        setenv(name.c_str(), old.c_str(), 1);
    else
        unsetenv(name.c_str());
}

wxString MakeFrenchLocale()
{
    // Both statics are set up on the first call, and later calls return the same result. The
    // folder must last until the program exits because LOCPATH names it.
    static testsupport::TempDir folder;
    static wxString failure = [] {
        wxArrayString output, errors;
        const long status = wxExecute("localedef -i fr_FR -f UTF-8 " + folder.Path() + "fr_FR.UTF-8", output,
                                      errors, wxEXEC_SYNC | wxEXEC_NODISABLE);
        // localedef warns (status 1) about things it compiled all the same.
        if (status < 0 || !wxDirExists(folder.Path() + "fr_FR.UTF-8"))
            return wxString("localedef could not make fr_FR.UTF-8 (") + wxJoin(errors, ' ') + ")";
        setenv("LOCPATH", folder.Path().utf8_str(), 1);
        // Copied, because the next setlocale call may overwrite the returned text. The locale is
        // only tried here, then the previous one is put back.
        const std::string before = std::setlocale(LC_ALL, nullptr);
        const bool usable = std::setlocale(LC_ALL, "fr_FR.UTF-8") != nullptr;
        std::setlocale(LC_ALL, before.c_str());
        return usable ? wxString() : wxString("the locale made by localedef does not load");
    }();
    return failure;
}

} // namespace apptest
