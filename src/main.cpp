// The entry point: hands everything to the toolkit, which creates the
// application object. The program reads no argument of its own.

#include "app/talloraapp.h"

#include <wx/app.h>

#include <cstdlib>

wxIMPLEMENT_APP_NO_MAIN(TalloraApp);

int main(int argc, char** argv)
{
    // The program draws nothing with OpenGL: without this, opening the
    // display probes the GL drivers (loading them and the compiler they
    // bring), which costs more than the rest of the start. A value the user
    // set is kept.
    setenv("GDK_GL", "disable", 0);
    return wxEntry(argc, argv);
}
