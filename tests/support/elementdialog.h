#pragma once
// The composite element dialog filled as a user fills it: a day picked, a
// third party typed ahead, an instrument and a category chosen, an amount
// typed. Shared by the tests of the dialogs and of the transaction form.

#include "harness.h"
#include "keyboard.h"

#include "composite/compositeamountitem.h"

#include <wx/listbox.h>
#include <wx/testing.h>
#include <wx/textctrl.h>

#include <gtest/gtest.h>

namespace testsupport
{

// Ends an element dialog with a code, without showing it.
class AnswerElement : public wxExpectModalBase<CompositeAmountItem, AnswerElement>
{
public:
    explicit AnswerElement(int code) : code(code) {}

protected:
    int OnInvoked(CompositeAmountItem*) const override { return code; }

private:
    int code;
};


inline void Select(wxListBox* list, const wxString& text)
{
    const int row = list->FindString(text, true);
    ASSERT_NE(row, wxNOT_FOUND) << text.utf8_string();
    list->SetSelection(row);
    wxCommandEvent event(wxEVT_LISTBOX, list->GetId());
    event.SetEventObject(list);
    event.SetInt(row);
    list->GetEventHandler()->ProcessEvent(event);
}

inline void PickDay(CompositeAmountItem* item, const wxString& iso)
{
    wxDateTime date;
    date.ParseISODate(iso);
    item->calendar->SetDate(date);
    wxCalendarEvent event(item->calendar, date, wxEVT_CALENDAR_SEL_CHANGED);
    item->calendar->GetEventHandler()->ProcessEvent(event);
}

// Typed on the keyboard at the end of the field: a known name is proposed
// as it goes.
inline void TypeTier(CompositeAmountItem* item, const wxString& text)
{
    AimKeys(item->textTier);
    item->textTier->SetInsertionPointEnd();
    Type(text);
}

inline void ChooseCategory(CompositeAmountItem* item, const wxString& name)
{
    wxTreeItemIdValue cookie;
    for (wxTreeItemId leaf = item->treeCategories->GetFirstChild(item->rootItem, cookie); leaf.IsOk();
         leaf = item->treeCategories->GetNextChild(item->rootItem, cookie))
        if (item->treeCategories->GetItemText(leaf) == name)
        {
            item->treeCategories->SelectItem(leaf);
            return;
        }
    FAIL() << "no category " << name.utf8_string();
}

// A whole element typed in, as a user fills the dialog.
inline void FillElement(CompositeAmountItem* item, const wxString& iso, const wxString& tier, const wxString& amount)
{
    PickDay(item, iso);
    TypeTier(item, tier);
    Select(item->listInstruments, "Check");
    ChooseCategory(item, "Gifts");
    item->textMontant->SelectAll();
    testsupport::TypeInto(item->textMontant, amount);
}

} // namespace testsupport
