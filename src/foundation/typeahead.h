#pragma once
// Type-ahead shared by every field and list that completes a name.
//
// A name field keeps exactly what the user types. When the caret stands at
// the end after text was added, the rest of the first known name beginning
// with the typed text (case ignored) is proposed as selected text, which the
// next key replaces and Backspace removes; deleting never proposes. Every
// other key (Ctrl+A, the arrows, Tab, a click) keeps its usual meaning.
//
// A list searched by typing moves to the first row beginning with the
// letters typed in quick succession (case ignored), and never to a row that
// merely sorts near them.

#include <wx/arrstr.h>
#include <wx/string.h>

#include <functional>

class wxCommandEvent;
class wxKeyEvent;
class wxListBox;
class wxTextCtrl;

// The first of names that begins with typed, case ignored; empty for an
// empty typed text or when none does.
wxString CompletionOf(const wxArrayString& names, const wxString& typed);

// The known name that is text, case ignored (its own written form); empty
// when text is no known name.
wxString KnownNameOf(const wxArrayString& names, const wxString& text);

// Inline completion of one text field. The field's own change handlers run
// after the proposal is in place.
class NameCompletion
{
public:
    // names gives the known names each time they are needed (lists grow).
    NameCompletion(wxTextCtrl* field, std::function<const wxArrayString*()> names);
    NameCompletion(const NameCompletion&) = delete;
    NameCompletion& operator=(const NameCompletion&) = delete;

    // The text the user typed, without the proposal.
    const wxString& Typed() const { return typed; }
    // The known name the field holds (proposal included), or empty.
    wxString KnownName() const;
    // After the program itself put text in the field.
    void Reset();

private:
    void OnText(wxCommandEvent& event);
    wxTextCtrl* field;
    std::function<const wxArrayString*()> names;
    wxString typed;
    bool proposing = false;
};

// Makes typing in a list move its selection to the first row beginning
// with what was typed (as a click on that row would, the list's selection
// event included). Letters typed within a second add up; letters that begin
// no row choose none. The list is kept unchosen on focus (below).
void SearchListByTyping(wxListBox* list);

// GTK chooses a list's first row when the keyboard focus enters a list that
// has no selection (Tab into it): that pick is undone and reaches no
// handler, so that passing through the list changes no field.
void KeepListUnchosenOnFocus(wxListBox* list);
