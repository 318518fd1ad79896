#pragma once
// Helpers of the shell's tests: frames that never touch the real home
// folders, and message boxes answered while recording what they said.

#include "app/accounts.h"

#include "harness.h"
#include "messages.h"

#include <string>
#include <vector>

class wxMenuBar;

namespace apptest
{

// A frame as the application makes it, with the home folders under home.
// The start-up timer is stopped unless the test wants the start-up to run.
Accounts* MakeFrame(const wxString& home, bool runStartUp = false);

// Frees what the close sequence would free and destroys the frame (unless it
// is already going), then lets the toolkit delete it.
void DisposeFrame(Accounts* frame);

using testsupport::Permissions;

// The folder of the test program, ending with "/".
wxString ProgramFolder();

// The build folder (the test program's parent folder), ending with "/".
wxString BuildFolder();

// The help book built for a language ("en/en_US.zip").
wxString BuiltHelpBook(const wxString& book);

// The menu commands of a menu bar (menu titles and items, submenus
// included) whose text names no entry of the book's index.
std::vector<std::string> CommandsWithoutHelpPage(wxMenuBar* bar, const wxString& book);

// fr_FR.UTF-8 compiled into a folder of the test program's own, named by
// LOCPATH for the rest of the run. Gives why it could not be made, or nothing.
wxString MakeFrenchLocale();

// Sets an environment variable for the life of the object.
class ScopedEnv
{
public:
    ScopedEnv(const char* name, const char* value); // value null: unset
    ~ScopedEnv();

private:
    std::string name;
    bool had;
    std::string old;
};

// Message boxes answered and recorded, dialogs that must not show.
using testsupport::AnswerMessage;
using testsupport::ExpectNoDialog;
using testsupport::SeenMessage;

} // namespace apptest
