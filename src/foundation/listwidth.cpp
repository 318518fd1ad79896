/*
 * Compares the widest name, measured in the list's font, with the list's present width and raises
 * minimum sizes if needed; a later layout applies them.
 */
#include "foundation/listwidth.h"

#include <wx/listbox.h>
#include <wx/settings.h>

#include <algorithm>

bool WidenToNames(wxListBox* list, const wxArrayString& names, wxWindow* field)
{
    int widest = 0;
    for (const wxString& name : names)
        widest = std::max(widest, list->GetTextExtent(name).x);
    // Three characters of margin, and the scrollbar's width.
    const int room = widest + 3 * list->GetCharWidth() + wxSystemSettings::GetMetric(wxSYS_VSCROLL_X, list);
    if (room <= list->GetSize().x)
        return false;
    list->SetMinSize(wxSize(room, list->GetSize().y));
    if (field != nullptr)
        field->SetMinSize(wxSize(room, -1));
    return true;
}
