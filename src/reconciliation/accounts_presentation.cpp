// The statement presentation of a checking account and its check box.

#include "app/accounts.h"

#include "foundation/dberror.h"
#include "reconciliation/presentation.h"
#include "view/viewsteps.h"

#include <wx/bmpbuttn.h>
#include <wx/checkbox.h>
#include <wx/filename.h>

void Accounts::DisplayReleveBancaire()
{
    bitmapButtonNouveauMouvement->Show(true);
    releveShown = true;
    const wxString limit = EndOfLastMonth(todayIso);
    // In January last month is in last year's file; a missing one is never
    // made, and shows no row.
    Movements rows;
    releveFile.clear();
    if (todayIso.Mid(5, 2) == "01" && lastYearBaseFile != baseFile)
    {
        if (wxFileName::FileExists(lastYearBaseFile))
        {
            wxSQLite3Database lastYear;
            OpenDatabase(lastYear, lastYearBaseFile, WXSQLITE_OPEN_READWRITE);
            try
            {
                rows = RowsToTick(&lastYear, compte, limit);
            }
            catch (...)
            {
                lastYear.Close();
                throw;
            }
            lastYear.Close();
            releveFile = lastYearBaseFile;
        }
    }
    else
        rows = RowsToTick(db, compte, limit);

    // The balances and counts stay those of the account's full list, which
    // the marks keep current.
    FillRequest request = MainListRequest(*this, soldeInitial, false);
    FillOutputs outputs;
    outputs.greyedShown = &hasGroupedRows;
    listRowCount = FillTransactionList(listCtrlMouvements, rows, request, outputs);
    listedValid = false;

    Layout();
    Refresh();
    if (listCtrlMouvements->RowCount() > 0)
        listCtrlMouvements->EnsureVisible(0);
    checkBoxPreviousMonth->SetValue(true);
    presentationReleve = true;
    listCtrlMouvements->SetFocus();
}

void Accounts::OnCHECKBOXPresentationReleveClick(wxCommandEvent&)
{
    if (checkBoxPresentationReleve->GetValue())
    {
        if (currentAccountShown)
            GuardDatabase(this, {db}, [&] { DisplayReleveBancaire(); });
    }
    else
    {
        presentationReleve = false;
        releveShown = false;
        releveFile.clear();
        GuardDatabase(this, {db}, [&] { LoadCompteCourant(compte, baseFile); });
        checkBoxPreviousMonth->SetValue(false);
    }
    listCtrlMouvements->SetFocus();
}
