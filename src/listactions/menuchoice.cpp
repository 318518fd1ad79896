/*
 * Decides what a click on the main list leads to, from plain facts and without touching the list
 * or the database, then supplies the menu entries and the text for a selection's total. The tests
 * run in order of priority, so moving one changes which action wins.
 */
#include "listactions/menuchoice.h"

#include <wx/intl.h>

#include <cstdlib>

ClickAction ChooseClickAction(const ClickFacts& f)
{
    // Both bounds are exclusive.
    const bool inRec = f.recStart < f.x && f.x < f.recEnd;
    if (f.x > f.categoryEnd)
        return f.onRow && f.transaction && f.composite ? ClickAction::compositeDisplay : ClickAction::nothing;
    // Comes before the menus, so a single selected row clicked in this column never opens one.
    if (inRec && f.selected == 1)
        return f.onRow && f.transaction ? ClickAction::toggleMark : ClickAction::nothing;
    if (f.onRow && f.toDateLine)
        return f.selected == 1 ? ClickAction::toDateMenu : ClickAction::nothing;
    if (f.selected == 1)
    {
        if (!f.onRow || !f.transaction)
            return ClickAction::nothing;
        return f.composite ? ClickAction::compositeMenu : ClickAction::rowMenu;
    }
    if (f.selected >= 2)
        return ClickAction::selectionMenu;
    // From here on nothing is selected.
    if (!f.modifiable)
        return ClickAction::notModifiable;
    if (!f.onRow || !f.transaction)
        return ClickAction::nothing;
    if (inRec)
        return ClickAction::reconcileNoRow;
    return f.securities ? ClickAction::nothing : ClickAction::securitiesCheck;
}

std::vector<PopupItem> PopupItems(ClickAction action, bool statementPresentation)
{
    switch (action)
    {
    case ClickAction::toDateMenu:
        return {{10079, _("Delete")}};
    case ClickAction::rowMenu:
        return {{10078, _("Modify/Repeat")}, {10079, _("Move/Delete")}};
    case ClickAction::compositeMenu:
        return {{10078, _("Modify")}, {10080, _("Delete/Ungroup")}};
    case ClickAction::selectionMenu:
        if (statementPresentation)
            return {{10083, _("Place 'r'")}, {10082, _("Totalize")}};
        return {{10082, _("Totalize")}};
    default:
        return {};
    }
}

wxString TotalText(long long cents)
{
    // The sign is written apart because division would lose it: -50 gives 0 and 50, shown as
    // "-0,50".
    const long long magnitude = std::llabs(cents);
    return wxString::Format("%s%lld,%02lld", cents < 0 ? "-" : "", magnitude / 100, magnitude % 100);
}

wxString TotalMessage(long long debits, long long credits)
{
    // Positive when debits exceed credits, the reverse of the list's Net line.
    return wxString::Format(
        _("Total = %s \n\nTotal debits = %s \nTotal credits = %s \n\nClick any line to remove selection"),
        TotalText(debits - credits), TotalText(debits), TotalText(credits));
}
