/*
 * Compiles the XPM pictures into the program and looks them up by file name, so that no picture
 * file is read at run time.
 */
#include "foundation/pictures.h"

#include "A.xpm"
#include "down.xpm"
#include "downUnselected.xpm"
#include "doz32.xpm"
#include "minus.xpm"
#include "plus.xpm"
#include "printer_new.xpm"
#include "right.xpm"
#include "rightUnselected.xpm"
#include "up.xpm"
#include "upUnselected.xpm"
#include "xls.xpm"

namespace
{

struct Picture
{
    const char* name;
    // Points at the static XPM array, which the table does not own.
    const char* const* data;
};

// A new picture needs both its include above and a row here.
const Picture pictures[] = {
    {"A.xpm", A_xpm},
    {"down.xpm", down_xpm},
    {"downUnselected.xpm", downUnselected_xpm},
    {"doz32.xpm", doz32_xpm},
    {"minus.xpm", minus_xpm},
    {"plus.xpm", plus_xpm},
    {"printer_new.xpm", printer_new_xpm},
    {"right.xpm", right_xpm},
    {"rightUnselected.xpm", rightUnselected_xpm},
    {"up.xpm", up_xpm},
    {"upUnselected.xpm", upUnselected_xpm},
    {"xls.xpm", xls_xpm},
};

} // namespace

// The match is exact and minds case; each call builds a new bitmap from the XPM data.
wxBitmap ProgramBitmap(const wxString& name)
{
    for (const Picture& picture : pictures)
        if (name == picture.name)
            return wxBitmap(picture.data);
    return wxNullBitmap;
}

wxIcon ProgramIcon(const wxString& name)
{
    return name == "doz32.xpm" ? wxIcon(doz32_xpm) : wxNullIcon;
}
