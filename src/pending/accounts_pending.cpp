// The frame's side of pending transactions: booking at start-up and the
// re-placing of rows when the horizon changes.

#include "app/accounts.h"
#include "database/sync.h"
#include "database/yearfiles.h"
#include "foundation/dberror.h"
#include "pending/booking.h"
#include "reports/detaildesoperations.h"
#include "reports/listwindow.h"

#include <wx/msgdlg.h>

void Accounts::SyncMouvementsEnAttente(wxString, wxString newCutoff)
{
    // Only the current year's file follows the horizon, and only the accounts
    // the view shows up to it. The previous cut-off is not trusted: while an
    // account without horizon is shown it holds the no-cut-off mark, so every
    // row of those accounts is put on its side of the new cut-off instead.
    if (baseFile != exerciseBaseFile || newCutoff == "9999-99-99")
        return;
    SyncPendingRows(db, newCutoff, LastDayOfYear());
}

void Accounts::ProcessMouvementsEnAttente()
{
    DueBooking booking;
    booking.cutoff = cutoffDate;
    booking.lastDayOfYear = LastDayOfYear();
    booking.nextYearFile = nextBaseFile;
    // A failure leaves every row pending under its old number; the start goes on.
    wxArrayString renamed;
    GuardDatabase(this, {db, globalDb}, [&] { BookDuePendingRows(db, globalDb, booking, {}, &renamed); });
    if (!renamed.IsEmpty())
        wxMessageBox(RenamedReferencesText(YearLabelOfFile(nextBaseFile), renamed), _("Message"), wxOK | wxCENTRE,
                     this);
    // The latest earlier year's own pending rows fell due with its end: they
    // are booked there, so that its closing balances count them. A failure
    // leaves them pending for the next start; a year file the start could not
    // read has been named already.
    const wxString earlier = LatestYearFileBefore(baseFiles, exerciseLabel);
    const wxString earlierLabel = YearLabelOfFile(earlier);
    long earlierEnd = 0;
    if (baseFile == exerciseBaseFile && !earlierLabel.empty() && earlierLabel.Right(4).ToLong(&earlierEnd))
    {
        try
        {
            BookLastYearDueRows(earlier, wxString::Format("%04ld-%02ld-31", earlierEnd, exerciseEndMonth), globalDb);
        }
        catch (const wxSQLite3Exception&)
        {
            RollbackQuietly(globalDb);
        }
    }
}

void Accounts::OnMENUITEMGestionTransactionsFuturesClick(wxCommandEvent&)
{
    DetailDesOperations window(this, ID_DETAILDESOPERATIONS, _("List of transactions"), wxDefaultPosition,
                               wxDefaultSize,
                               wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxMINIMIZE_BOX | wxMAXIMIZE_BOX);
    DetailDesOperationsDTX data = ListWindowData(*this);
    data.GlobalDatabase = globalDb;
    data.TableName = "MouvementsEnAttente";
    data.ListKind = _("Pending transactions");
    data.FutureTransactions = "Yes";
    data.Title = _("Click on Column Header 'Transaction date' or on 'Third party' to sort the display "
                   "accordingly. Right-click a transaction to Delete or Modify it");
    data.YearText = todayIso.Left(4);
    window.dtx = data;
    window.ShowModal();
}
