// The four font-size buttons: the list's font and the frame's, one point at
// a time, each size stored at once in the preferences.

#include "app/accounts.h"

#include "database/transaction.h"
#include "foundation/dberror.h"

#include <wx/bmpbuttn.h>
#include <wx/checkbox.h>
#include <wx/sizer.h>

namespace
{

// A font needs a size; past 40 points the list and the command zone stop
// being usable on any screen.
constexpr int smallestSize = 6;
constexpr int largestSize = 40;

bool Allowed(int size)
{
    return size >= smallestSize && size <= largestSize;
}

void StoreSizes(Accounts& frame, const wxString& assignments)
{
    GuardDatabase(&frame, {frame.globalDb}, [&] {
        DbTransaction transaction(frame.globalDb);
        frame.nbRowsChanged = frame.globalDb->ExecuteUpdate("UPDATE Preferences SET " + assignments);
        transaction.Commit();
    });
}

void ChangeListFont(Accounts& frame, int step)
{
    const int size = frame.listControlFontSize + step;
    if (!Allowed(size))
        return;
    frame.listControlFontSize = size;
    frame.listFont.SetPointSize(size);
    frame.listCtrlMouvements->SetFont(frame.listFont);
    const bool statement = frame.checkBoxPresentationReleve->GetValue();
    GuardDatabase(&frame, {frame.db}, [&] {
        frame.RefreshDisplay(frame.compte, statement ? frame.releveStartDate : frame.cutoffDate, statement, false);
    });
    if (statement && frame.listCtrlMouvements->RowCount() > 0)
        frame.listCtrlMouvements->EnsureVisible(0);
    StoreSizes(frame, wxString::Format("ListControlFontSize='%d'", size));
}

void AfterApplicationFont(Accounts& frame)
{
    frame.Layout();
    if (!frame.checkBoxPresentationReleve->GetValue())
    {
        if (frame.listCtrlMouvements->RowCount() >= 2)
            frame.listCtrlMouvements->EnsureVisible(frame.listCtrlMouvements->RowCount() - 1);
        return;
    }
    GuardDatabase(&frame, {frame.db},
                  [&] { frame.RefreshDisplay(frame.compte, frame.releveStartDate, true, false); });
    if (frame.listCtrlMouvements->RowCount() > 0)
        frame.listCtrlMouvements->EnsureVisible(0);
}

} // namespace

void Accounts::OnBITMAPBUTTONTransactionsPlusClick(wxCommandEvent&)
{
    ChangeListFont(*this, +1);
}

void Accounts::OnBITMAPBUTTONTransctionsMinusClick(wxCommandEvent&)
{
    ChangeListFont(*this, -1);
}

void Accounts::OnBITMAPBUTTONApplicationPlusClick(wxCommandEvent&)
{
    const int size = applicationFontSize + 1;
    if (!Allowed(size))
    {
        bitmapButtonApplicationPlus->Enable(false);
        return;
    }
    applicationFontSize = size;
    applicationFont.SetPointSize(size);
    // Whether the command zone still fits is known once GTK has measured the
    // new font (CheckCommandZoneFits, after the next paint).
    fontFitPending = true;
    SetHeaderFont(sizerCommandZone, applicationFont);
    StoreSizes(*this, wxString::Format("ApplicationFontSize='%d'", applicationFontSize));
    AfterApplicationFont(*this);
}

void Accounts::CheckCommandZoneFits()
{
    fontFitPending = false;
    // The whole command zone with its borders (the font frame reaches past
    // its buttons), against the screen the window is sized to.
    const int zoneWidth = sizerFrame->GetItem(sizerCommandZone)->GetMinSizeWithBorder().x;
    if (zoneWidth <= displaySize.GetWidth() || !Allowed(applicationFontSize - 1))
        return;
    // This size is one too many: the one below is the largest.
    applicationFontSize -= 1;
    applicationFont.SetPointSize(applicationFontSize);
    bitmapButtonApplicationPlus->Enable(false);
    maxApplicationFontSize = applicationFontSize;
    SetHeaderFont(sizerCommandZone, applicationFont);
    StoreSizes(*this, wxString::Format("MaxApplicationFontSize='%d',ApplicationFontSize='%d'", applicationFontSize,
                                       applicationFontSize));
    AfterApplicationFont(*this);
}

void Accounts::OnBITMAPBUTTONApplicationMinusClick(wxCommandEvent&)
{
    const int size = applicationFontSize - 1;
    if (!Allowed(size))
        return;
    applicationFontSize = size;
    applicationFont.SetPointSize(size);
    SetHeaderFont(sizerCommandZone, applicationFont);
    AfterApplicationFont(*this);
    StoreSizes(*this, wxString::Format("ApplicationFontSize='%d'", applicationFontSize));
    bitmapButtonApplicationPlus->Enable(true);
}
