// The entry point: hands everything to the toolkit, which creates the
// application object. The program reads no argument of its own.

#include "app/talloraapp.h"

#include <wx/app.h>

wxIMPLEMENT_APP_NO_MAIN(TalloraApp);

int main(int argc, char** argv)
{
    return wxEntry(argc, argv);
}
