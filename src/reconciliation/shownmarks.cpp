/*
 * Applies reconciliation work to whatever account the main frame shows. MarkShownTicks asks
 * ShownRowsFile whether the rows on screen came from a second file and, if so, repeats its update
 * there. Reloading and the button's state are separate steps, left to the caller.
 */
#include "reconciliation/shownmarks.h"

#include "app/accounts.h"
#include "database/transaction.h"
#include "reconciliation/marks.h"
#include "reconciliation/statementperiod.h"

#include <wx/button.h>

wxString ShownRowsFile(const Accounts& frame)
{
    if (!frame.presentationReleve || frame.viewKind != Accounts::ViewKind::current)
        return wxString();
    return frame.releveFile;
}

void MarkShownTicks(Accounts& frame, const wxString& mark)
{
    // A consolidated view with members works on each of them; otherwise the single shown account
    // is used.
    wxArrayString accounts;
    if (frame.viewKind == Accounts::ViewKind::consolidated && !frame.consolidatedMembers.empty())
        accounts = frame.consolidatedMembers;
    else
        accounts.Add(frame.compte);
    const bool securities = frame.stocksAccountShown;
    const auto markIn = [&](wxSQLite3Database* target) {
        DbTransaction transaction(target);
        for (const wxString& account : accounts)
            ValidateTickedMarks(target, account, securities, mark);
        transaction.Commit();
    };
    // The open year's marks are committed before the other file is opened, so an exception from
    // the second step leaves them in place.
    markIn(frame.db);
    const wxString other = ShownRowsFile(frame);
    // The test matters: given an empty name, WithRowsFile would run the same update on frame.db a
    // second time.
    if (!other.empty())
        WithRowsFile(frame.db, other, markIn);
}

void ReloadShownAccount(Accounts& frame)
{
    // Securities are tested before the kind of view, so their loader wins whatever viewKind holds.
    if (frame.stocksAccountShown)
    {
        frame.LoadCompteTitres(frame.compte);
        return;
    }
    if (frame.viewKind == Accounts::ViewKind::consolidated)
    {
        // compte holds the members' SQL condition here; the header the view's name.
        frame.LoadCompteConsolidation(frame.staticHeader3->GetLabel());
        return;
    }
    if (frame.viewKind == Accounts::ViewKind::loan)
    {
        frame.LoadComptePret(frame.compte, frame.baseFile);
        return;
    }
    frame.LoadCompteCourant(frame.compte, frame.baseFile);
    // The presentation comes after the ordinary load, and only for accounts that reach this point.
    if (frame.releveShown && frame.checkBoxPresentationReleve->GetValue())
        frame.DisplayReleveBancaire();
}

void ShowTickedState(Accounts& frame)
{
    // The button depends on the frame's stored count, which must be brought up to date before this
    // call.
    const bool ticked = frame.nbRapprochesNonValides > 0;
    frame.buttonValiderSolde->Enable(ticked);
    frame.buttonValiderSolde->SetBackgroundColour(ticked ? frame.darkGreen : frame.buttonColour);
}
