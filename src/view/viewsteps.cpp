/*
 * Builds the SQL that lists an account's rows, runs the default listing on the frame and fills in
 * the filler's arguments. AccountRowsQuery rewrites the text AccountListQuery gives, so both put
 * the account and the date in the same way. ListAccountInDateOrder sets the frame's sort state
 * before it starts the listing, then reads the frame's counters to set the buttons and menu items.
 * MainListOutputs hands out pointers to those same counters, so they describe a list only once its
 * fill is done.
 */
#include "view/viewsteps.h"

#include "app/accounts.h"
#include "foundation/text.h"

#include <wx/button.h>
#include <wx/menu.h>
#include <wx/msgdlg.h>
#include <wx/statbox.h>
#include <wx/stattext.h>

wxString AccountListQuery(const wxString& base, const wxString& accountSlot, const wxString& latestDate,
                          const wxString& orderBy)
{
    wxString sql = base;
    sql.Replace("%", accountSlot);
    sql.Replace("LatestDate", OneQuoteToTwo(latestDate));
    // An order already in the base gives way to the caller's: a base ending in "ORDER BY Montant",
    // asked for "Ordinal", ends in "ORDER BY Ordinal" alone.
    const int orderByAt = sql.Find("ORDER BY");
    if (orderByAt != wxNOT_FOUND)
        sql = sql.Left(static_cast<size_t>(orderByAt));
    return sql + " ORDER BY " + orderBy;
}

wxString AccountRowsQuery(const wxString& base, const wxString& accountSlot, const wxString& latestDate)
{
    const wxString listed = AccountListQuery(base, accountSlot, latestDate, "Ordinal");
    const int where = listed.Find("WHERE ");
    const int orderBy = listed.Find(" ORDER BY ");
    // Without both marks in this order there is no test to cut out; the plain query gives the same
    // rows in the same order.
    if (where == wxNOT_FOUND || orderBy == wxNOT_FOUND || orderBy < where)
        return listed;
    // Both sixes are the length of "WHERE ". With where at 20 and orderBy at 50, the test starts
    // at 26 and runs for 24 characters, up to the blank before ORDER BY.
    const wxString test = listed.Mid(static_cast<size_t>(where) + 6, static_cast<size_t>(orderBy - where) - 6);
    // The index alone gives the numbers; "+( )" keeps the planner from
    // reading the rows through it too.
    return listed.Left(static_cast<size_t>(where)) + "WHERE Ordinal IN (SELECT Ordinal FROM Mouvements WHERE Compte='" +
           accountSlot + "' AND DateOperation <= '" + OneQuoteToTwo(latestDate) + "') AND +(" + test +
           ") ORDER BY Ordinal";
}

bool ListAccountInDateOrder(Accounts& frame, const wxString& account, const wxString& type)
{
    frame.EnableControls();
    frame.displayTotalsToDate = false;
    frame.totalsToDateOrdinal = -1;
    frame.sortColumn = "DateOperation";
    frame.sortOrder = " DateOperation ASC, Montant ASC";
    const bool listed = frame.SortAndDisplayTransactionsCC(OneQuoteToTwo(account), type, frame.soldeInitial, false,
                                                           &frame.sortOrder, frame.cutoffDate, false,
                                                           frame.baseQuery);
    // An empty period ends here, with the validation button and the new-year items not reached.
    // The repaint is asked for before the message box, which blocks until it is answered.
    if (!listed)
    {
        frame.buttonOrdonner->Enable(false);
        frame.remeasurePending = true;
        frame.Refresh();
        if (!frame.firstRun && frame.announceEmpty)
            wxMessageBox(_("No transactions recorded for the period\n\n "), _("Message"), wxOK | wxCENTRE, &frame);
        return false;
    }
    const bool ticked = frame.nbRapprochesNonValides > 0;
    frame.buttonValiderSolde->Enable(ticked);
    frame.buttonValiderSolde->SetBackgroundColour(ticked ? frame.darkGreen : frame.buttonColour);
    // While a row is still open or ticked, this step leaves the new-year items as they are.
    if (frame.nbNonRapproches == 0 && !ticked)
    {
        // A mark of one blank anywhere in the year holds the new year back.
        wxSQLite3ResultSet blank = frame.db->ExecuteQuery("SELECT * FROM Mouvements WHERE Rapprochement=' '");
        const bool any = blank.NextRow();
        blank.Finalize();
        // wxMenu::Enable asserts on an id the menu does not hold, so each item is looked up first.
        for (int id : {ID_MENUITEM_NOUVELLE_ANNEE_GENERATION, ID_MENUITEM_NOUVELLE_ANNEE_UPDATE})
            if (frame.menuGestion->FindItem(id))
                frame.menuGestion->Enable(id, !any);
    }
    return true;
}

void CaptionBalances(Accounts& frame)
{
    frame.staticBoxBalances->SetLabel(frame.soldeReel ? _("Balances") : _("Provisional balances"));
    frame.staticSoldeReconciled->SetLabel(frame.soldeReel ? wxString() : frame.dashes);
}

FillRequest MainListRequest(const Accounts& frame, long openingBalance, bool showTotalsToDate)
{
    FillRequest request;
    request.openingBalance = openingBalance;
    request.dateMode = frame.dateYYYYMMDD;
    request.comma = frame.separatorComma;
    request.futureColourA = frame.lightBlue;
    request.futureColourB = frame.darkBlue;
    request.pastColourEven = frame.lightGreen;
    request.pastColourOdd = frame.darkGreen;
    request.showTotalsToDate = showTotalsToDate;
    request.today = frame.todayIso;
    return request;
}

// The pointers lead into the frame and to the caller's marker text; both have to outlive the fill
// that writes through them.
FillOutputs MainListOutputs(Accounts& frame, wxString* toDateMarker)
{
    FillOutputs outputs;
    outputs.greyedShown = &frame.hasGroupedRows;
    outputs.nTicked = &frame.nbRapprochesNonValides;
    outputs.nOther = &frame.nbMouvementsListed;
    outputs.nOpen = &frame.nbNonRapproches;
    outputs.balanceToDate = &frame.soldeToDate;
    outputs.balanceTotal = &frame.soldeProjected;
    outputs.balanceReconciled = &frame.soldeReconciled;
    outputs.toDateMarker = toDateMarker;
    return outputs;
}
