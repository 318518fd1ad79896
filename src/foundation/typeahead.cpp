#include "foundation/typeahead.h"

#include "foundation/text.h"

#include <wx/listbox.h>
#include <wx/textctrl.h>
#include <wx/time.h>

#include <memory>

wxString CompletionOf(const wxArrayString& names, const wxString& typed)
{
    if (typed.empty())
        return wxString();
    const wxString folded = FoldedCase(typed);
    for (const wxString& name : names)
        if (name.length() >= typed.length() && FoldedCase(name.Left(typed.length())) == folded)
            return name;
    return wxString();
}

wxString KnownNameOf(const wxArrayString& names, const wxString& text)
{
    const wxString trimmed = wxString(text).Trim(true).Trim(false);
    if (trimmed.empty())
        return wxString();
    for (const wxString& name : names)
        if (name == trimmed)
            return name;
    const wxString folded = FoldedCase(trimmed);
    for (const wxString& name : names)
        if (FoldedCase(name) == folded)
            return name;
    return wxString();
}

NameCompletion::NameCompletion(wxTextCtrl* field, std::function<const wxArrayString*()> names)
    : field(field), names(std::move(names))
{
    field->Bind(wxEVT_TEXT, &NameCompletion::OnText, this);
    typed = field->GetValue();
}

wxString NameCompletion::KnownName() const
{
    const wxArrayString* known = names();
    return known != nullptr ? KnownNameOf(*known, field->GetValue()) : wxString();
}

void NameCompletion::Reset()
{
    typed = field->GetValue();
}

void NameCompletion::OnText(wxCommandEvent& event)
{
    event.Skip();
    if (proposing)
        return;
    const wxString text = field->GetValue();
    // Only text added at the end is completed: a deletion, or a key typed
    // in the middle of the name, stays exactly as the user left it.
    const bool added = text.length() > typed.length() && text.StartsWith(typed);
    typed = text;
    if (!added)
        return;
    const wxArrayString* known = names();
    if (known == nullptr)
        return;
    const wxString name = CompletionOf(*known, text);
    if (name.length() <= text.length())
        return;
    proposing = true;
    field->ChangeValue(text + name.Mid(text.length()));
    field->SetSelection(static_cast<long>(text.length()), -1);
    proposing = false;
}

namespace
{

// What was typed in a list lately and when.
struct ListSearch
{
    wxString typed;
    wxLongLong last = 0;
};

} // namespace

void SearchListByTyping(wxListBox* list)
{
    // The row comes from the letters typed, never from the focus arriving.
    KeepListUnchosenOnFocus(list);
    auto search = std::make_shared<ListSearch>();
    list->Bind(wxEVT_CHAR, [list, search](wxKeyEvent& event) {
        const wxChar c = event.GetUnicodeKey();
        if (c == WXK_NONE || c < 32 || c == 127 || (event.GetModifiers() & ~wxMOD_SHIFT) != 0)
        {
            event.Skip();
            return;
        }
        const wxLongLong now = wxGetLocalTimeMillis();
        if (now - search->last > 1000)
            search->typed.clear();
        search->last = now;
        search->typed += c;
        // The whole text first, else the single letter again: "cc" walks
        // nothing, it finds the first row with a "c".
        int row = wxNOT_FOUND;
        for (const wxString& wanted : {search->typed, wxString(c)})
        {
            const wxString name = CompletionOf(list->GetStrings(), wanted);
            if (!name.empty())
            {
                row = list->FindString(name, true);
                break;
            }
        }
        if (row == wxNOT_FOUND || row == list->GetSelection())
            return;
        list->SetSelection(row);
        list->EnsureVisible(row);
        wxCommandEvent chosen(wxEVT_LISTBOX, list->GetId());
        chosen.SetEventObject(list);
        chosen.SetInt(row);
        chosen.SetString(list->GetString(static_cast<unsigned>(row)));
        list->GetEventHandler()->ProcessEvent(chosen);
    });
}

void KeepListUnchosenOnFocus(wxListBox* list)
{
    auto arriving = std::make_shared<bool>(false);
    list->Bind(wxEVT_SET_FOCUS, [list, arriving](wxFocusEvent& event) {
        event.Skip();
        *arriving = list->GetSelection() == wxNOT_FOUND;
        // Whatever follows the arrival in the same round of events is its pick.
        list->CallAfter([arriving] { *arriving = false; });
    });
    list->Bind(wxEVT_LISTBOX, [list, arriving](wxCommandEvent& event) {
        // A click selects before the focus arrives: only Tab's pick is caught.
        if (*arriving && event.GetInt() == 0)
        {
            *arriving = false;
            list->SetSelection(wxNOT_FOUND);
            return;
        }
        *arriving = false;
        event.Skip();
    });
}
