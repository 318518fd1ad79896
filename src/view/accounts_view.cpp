// The current-account view: the full load of an account, its horizon and
// settings, the list query and fill, the light redisplay and the balances.

#include "app/accounts.h"

#include "accounts/card_use.h"
#include "database/bound.h"
#include "database/linkedrows.h"
#include "foundation/amounts.h"
#include "foundation/dates.h"
#include "foundation/keyboard.h"
#include "foundation/text.h"
#include "pending/moves.h"
#include "view/columnsets.h"
#include "view/listsort.h"
#include "view/viewsteps.h"

#include <wx/bmpbuttn.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/filename.h>
#include <wx/menu.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>

namespace
{

// Dates are compared as ISO text, and this value sorts after any real date, so nothing lies beyond
// it.
const char* const noHorizon = "9999-99-99";


} // namespace

// Upper bound for dates of the open fiscal year, as text to compare with and not as a calendar
// date: an end in June 2025 gives "2025-06-31", which no day of June exceeds.
wxString Accounts::LastDayOfYear() const
{
    // Without a usable end month or year there is no bound at all.
    if (exerciseEndMonth < 1 || exerciseEndMonth > 12 || exerciseEndYear <= 0)
        return noHorizon;
    return wxString::Format("%04ld-%02ld-31", exerciseEndYear, exerciseEndMonth);
}

// Last date to list for an account type. A horizon applies to the three types below, and just
// while the base file is that of the open exercise; anything else is shown without limit.
wxString Accounts::HorizonFor(const wxString& type) const
{
    const bool follows = type == "Checking" || type == "Checking Pro" || type == "Consolidation";
    if (!follows || baseFile != exerciseBaseFile)
        return noHorizon;
    // A horizon past the calendar is none, never an empty one hiding every row.
    return HorizonCutoff(todayIso, daysInAdvance);
}

// Loads an account in a fixed order: its settings, the fiscal-year display, the exchange of rows
// with the pending ones, then the list and the balances. Returns the account's type, or an empty
// text when there is no list yet or the settings cannot be read.
wxString Accounts::LoadCompteCourant(wxString accountName, wxString)
{
    // The list is made when the first year opens; nothing is shown before.
    if (listCtrlMouvements == nullptr)
        return wxEmptyString;
    db->GetDatabaseList(attachedDbNames, attachedDbFiles);
    buttonInterro->Enable(true);
    nbRapprochesNonValides = nbMouvementsListed = nbNonRapproches = 0;
    viewKind = ViewKind::current;
    // The normal list: its rows are the open year's.
    presentationReleve = false;
    releveFile.clear();

    lastYearBaseFile = exerciseBaseFile;
    // Replace changes each occurrence, so a folder in the path that carries the year changes along
    // with the file name.
    lastYearBaseFile.Replace(currentYearText, wxString::Format("%ld", currentYear - 1));

    staticListTitle->SetFont(listFont);
    bitmapButtonNouveauMouvement->Enable(true);
    buttonValiderSolde->Enable(true);
    staticCCAssocie->SetLabel(wxEmptyString);
    staticHeader4->SetLabel(wxEmptyString);
    sizerBalances->Show(sizerBalancesBox, true, true);
    staticSearchHelp->SetLabel(_("In Parties, Amounts,\nNotes, (full or partial)"));
    staticCaptionToCome->SetLabel(_("To come"));
    staticCaptionProjected->SetLabel(_("Projected"));
    staticCaptionToCome->Enable(true);
    staticCaptionProjected->Enable(true);
    checkBoxPreviousMonth->SetValue(false);

    // Card use of the last 30 days, signed: debits lower it, credits raise
    // it. Decided after the balances box is shown, which shows all it holds.
    {
        // First day of the fiscal year, as "2024-07-01" for month 7 of 2024; without usable
        // values, January 1 of today's year.
        const wxString exerciseStart =
            exerciseStartMonth >= 1 && exerciseStartMonth <= 12 && exerciseStartYear > 0
                ? wxString::Format("%04ld-%02ld-01", exerciseStartYear, exerciseStartMonth)
                : todayIso.Left(4) + "-01-01";
        encoursCarteQuery =
            accounts::CardUseQuery(db, accountName, thirtyDaysBack, todayIso, exerciseStart, lastYearBaseFile);
        wxSQLite3ResultSet rows = db->ExecuteQuery(encoursCarteQuery);
        // Kept apart from the total, because debits and credits can cancel out: a total of 0 with
        // rows behind it still shows the button.
        bool any = false;
        long total = 0;
        while (rows.NextRow())
        {
            any = true;
            total = accounts::CardUseAfterEntry(total, rows.GetAsString("DebitCredit"),
                                                static_cast<long>(rows.GetInt64("Montant").GetValue()));
        }
        rows.Finalize();
        encoursCarte = total;
        if (any)
            buttonEncoursCarte->SetLabel(accounts::CardUseLabel(encoursCarte));
        staticEncoursCarte->Show(any);
        buttonEncoursCarte->Show(any);
    }

    // Settings of the account.
    wxString type;
    long monthStart = 0, monthEnd = 0;
    try
    {
        wxSQLite3Statement statement = db->PrepareStatement(
            "SELECT Type,JourReleve,NCarte,NumGL,MonthStartOfExercise,MonthEndOfExercise, Currency, "
            "PremierJourReleve, DernierJourReleve FROM ComptesCourants WHERE Compte=?");
        // The name is bound, so a quote in it needs no doubling here, unlike the names passed to
        // SortAndDisplayTransactionsCC.
        statement.Bind(1, accountName);
        wxSQLite3ResultSet row = statement.ExecuteQuery();
        // Cleared before the row is read, so that an account without a row does not keep the
        // settings of the one shown before.
        jourReleve = 0;
        accountNCarte = accountNumGL = false;
        accountCurrency.clear();
        if (row.NextRow())
        {
            type = row.GetAsString(0);
            jourReleve = row.IsNull(1) ? 0 : row.GetInt(1);
            accountNCarte = row.GetAsString(2) == "Y";
            accountNumGL = row.GetAsString(3) == "Y";
            monthStart = row.IsNull(4) ? 0 : row.GetInt(4);
            monthEnd = row.IsNull(5) ? 0 : row.GetInt(5);
            accountCurrency = row.GetAsString(6);
        }
        row.Finalize();
    }
    catch (const wxSQLite3Exception&)
    {
        // Without its settings the account cannot be shown: the window is closed and the empty
        // type tells the caller that nothing was loaded.
        wxMessageBox(_("Error accessing ComptesCourants"), _("Message"), wxOK | wxCENTRE, this);
        Close();
        return wxString();
    }

    // A frame without fiscal-year months takes the account's.
    if (exerciseStartMonth < 1 || exerciseStartMonth > 12)
    {
        // The months are also stored in ExerciseDates, beyond the members of this frame.
        exerciseStartMonth = monthStart;
        exerciseEndMonth = monthEnd;
        calendarExercise = monthStart == 1 && monthEnd == 12;
        wxSQLite3Statement insert = globalDb->PrepareStatement(
            "INSERT INTO ExerciseDates (MonthStartOfExercise,MonthEndOfExercise) VALUES (?,?)");
        insert.Bind(1, static_cast<int>(monthStart));
        insert.Bind(2, static_cast<int>(monthEnd));
        insert.ExecuteUpdate();
        const wxString name = wxFileName(baseFile).GetName();
        // The label is the part of the file name after the application's name: 4 characters for a
        // calendar year, as "2024", and 9 otherwise, as "2024-2025". The title below relies on
        // that form.
        exerciseLabel = name.Mid(appName.length(), calendarExercise ? 4 : 9);
    }

    const bool calendarYear = exerciseStartMonth == 1 && exerciseEndMonth == 12;
    associationView = !calendarYear;
    if (calendarYear)
        staticAccountName->SetLabel(exerciseLabel);
    else
    {
        // The range check protects the index: monthLabels is read from 1 to 12, and any other
        // month gives an empty text.
        const auto month = [&](long m) { return m >= 1 && m <= 12 ? monthLabels[m] : wxString(); };
        // With the label "2024-2025", Left(4) puts 2024 beside the first month and Mid(5, 4) puts
        // 2025 beside the last.
        staticAccountName->SetLabel(month(exerciseStartMonth) + " " + exerciseLabel.Left(4) + " - " +
                                    month(exerciseEndMonth) + " " + exerciseLabel.Mid(5, 4));
    }
    sizerHeaderLine->Layout();

    messageOtherYear = _("For transactions in another *\nload that * (Menu Year)");
    if (exerciseStartYear == exerciseEndYear)
        messageOtherYear.Replace("*", _("year"));
    else
    {
        messageOtherYear.Replace("*", _("exercise"));
        // The French word for a fiscal year is masculine, so the articles written for "année" have
        // to change.
        if (language == "fr")
        {
            messageOtherYear.Replace("une", "un");
            messageOtherYear.Replace("cette", "cet");
        }
    }

    // The "Association" menu stands at position 3 only for a fiscal year
    // that is not January-December.
    const bool hasAssociation =
        menuBar->GetMenuCount() > 3 && menuBar->GetMenuLabelText(3) == wxMenuItem::GetLabelText(_("Association"));
    if (calendarYear && hasAssociation)
    {
        // Remove hands the menu back to the caller, who must delete it. The member is cleared
        // because it pointed to that same menu.
        delete menuBar->Remove(3);
        menuAssociation = nullptr;
    }
    else if (!calendarYear && !hasAssociation)
    {
        menuAssociation = new wxMenu;
        menuAssociation->Append(ID_MENUITEM_ASSOCIATION_GENERAL_LEDGER, _("General ledger"));
        menuAssociation->Append(ID_MENUITEM_ASSOCIATION_MEMBERSHIP, _("Members"));
        // From here the menu bar owns the menu; menuAssociation is just a way to reach it.
        menuBar->Insert(3, menuAssociation, _("Association"));
        AddMenuMnemonics(menuBar);
    }
    if (!calendarYear && menuAssociation)
        menuAssociation->Enable(ID_MENUITEM_ASSOCIATION_MEMBERSHIP,
                                FirstBound(*db, "SELECT COUNT(*) FROM Mouvements WHERE Categorie = ?",
                                       FeeCategory()) != "0");

    compteType = type;
    // Type and horizon are set before GetAccountData: it shows the opening balances by compteType,
    // and moves rows in or out by this date. It must run before the list is read, or the list
    // would show rows on the wrong side of the horizon.
    cutoffDate = HorizonFor(type);
    GetAccountData(accountName, exerciseLabel, cutoffDate, false);

    ListHeaderCC(listCtrlMouvements, displayAccountColumn, displayAccountingDate, &dateColumnStart,
                 &dateColumnEnd, &categoryColumnStart, &categoryColumnEnd, &recColumnStart, &recColumnEnd,
                 &tierColumnStart, &tierColumnEnd);

    staticHeader3->SetLabel(accountModifiable ? accountName : accountName + _(" (Inactive)"));
    staticHeader2->SetLabel(wxGetTranslation(type));
    currencyLabel = accountCurrency.empty() ? wxString() : "(" + accountCurrency + ")";
    staticHeader4->SetLabel(currencyLabel);
    Layout();
    Update();

    if (associationView)
    {
        numGrandLivreList.Clear();
        wxSQLite3ResultSet numbers = db->ExecuteQuery("SELECT NumGrandLivre FROM Mouvements");
        while (numbers.NextRow())
        {
            const wxString number = numbers.GetAsString(0);
            // A "0" is not kept as a ledger number.
            if (number != "0")
                numGrandLivreList.Add(number);
        }
        numbers.Finalize();
        tiers.Clear();
        memberCardNumbers.Clear();
        wxSQLite3ResultSet people = db->ExecuteQuery("SELECT Tier, NCarte FROM Tiers ORDER BY Tier");
        while (people.NextRow())
        {
            tiers.Add(people.GetAsString(0));
            // The number proper starts after the first five characters: "2024-17" gives "17".
            // People without one are left out, so positions in memberCardNumbers do not match
            // those in tiers.
            const wxString card = people.GetAsString(1).Mid(5);
            if (!card.empty())
                memberCardNumbers.Add(card);
        }
        people.Finalize();
    }

    ListAccountInDateOrder(*this, accountName, type);
    // The balances are shown again after the list, whose filling replaces the opening values set
    // by GetAccountData.
    SetSoldes(type, soldeToDate, soldeProjected, soldeReconciled);
    // Until this line compte still names the account shown before, so the steps above work from
    // accountName.
    compte = accountName;

    if (type == "Checking" || type == "Checking Pro")
    {
        SetReleveBancaireCutoff(jourReleve, accountModifiable);
        // Day 32 sorts after any day of the month as text, so the whole preceding month is
        // covered: May 2025 gives "2025-04-32", January 2025 gives "2024-12-32".
        const wxString limit = currentMonth == 1 ? wxString::Format("%ld-12-32", currentYear - 1)
                                                 : wxString::Format("%ld-%02ld-32", currentYear, currentMonth - 1);
        // This test can disable the box but never enables it.
        if (!CheckUnmatchedPrecedingMonthTransactions(db, compte, limit))
            checkBoxPresentationReleve->Enable(false);
        checkBoxPresentationReleve->Show(true);
    }
    else
        checkBoxPresentationReleve->Show(false);
    Layout();
    return type;
}

// Reads an account's own data. For a current account it first exchanges rows with the pending
// ones, so that what is booked agrees with the horizon before anything is listed.
void Accounts::GetAccountData(wxString account, wxString, wxString horizon, bool securities)
{
    syncError = false;
    if (securities)
    {
        wxSQLite3Statement statement =
            db->PrepareStatement("SELECT Type, Etablissement, CompteAssocie FROM ComptesTitres WHERE Compte = ?");
        statement.Bind(1, account);
        wxSQLite3ResultSet row = statement.ExecuteQuery();
        if (row.NextRow())
        {
            compteType = row.GetAsString(0);
            etablissement = row.GetAsString(1);
            compteAssocie = row.GetAsString(2);
        }
        row.Finalize();
        // A securities account is done here: no rows are moved and no balances are set.
        return;
    }

    // A composite crosses whole, by its bank line's date; next year's rows
    // stay pending whatever the horizon.
    ordinalsToMove = linked::RowsCrossingHorizon(*db, account, horizon, true, wxString());
    if (!ordinalsToMove.IsEmpty())
        syncError = MoveToEnAttente(db, &ordinalsToMove);
    // Without a horizon no pending rows are brought back.
    if (horizon != noHorizon)
    {
        ordinalsToMove = linked::RowsCrossingHorizon(*db, account, horizon, false, LastDayOfYear());
        if (!ordinalsToMove.IsEmpty())
            syncError = MoveFromEnAttente(db, &ordinalsToMove) || syncError;
    }

    wxSQLite3Statement statement = db->PrepareStatement(
        "SELECT SoldeReel, Modifiable, SoldeInitial, CardCutoffDay, CardDebitDay, JourReleve, Etablissement "
        "FROM ComptesCourants WHERE Compte = ?");
    statement.Bind(1, account);
    wxSQLite3ResultSet row = statement.ExecuteQuery();
    // Defaults for an account without a row: real balance, modifiable, opening balance 0.
    soldeReel = true;
    accountModifiable = true;
    soldeInitial = 0;
    cardCutoffDay.clear();
    cardDebitDay.clear();
    etablissement.clear();
    if (row.NextRow())
    {
        // Both flags hold unless the column says "N", so an empty value counts as yes.
        soldeReel = row.GetAsString(0) != "N";
        accountModifiable = row.GetAsString(1) != "N";
        soldeInitial = row.IsNull(2) ? 0 : static_cast<long>(row.GetInt64(2).GetValue());
        cardCutoffDay = row.GetAsString(3);
        cardDebitDay = row.GetAsString(4);
        jourReleve = row.IsNull(5) ? 0 : row.GetInt(5);
        etablissement = row.GetAsString(6);
    }
    row.Finalize();
    // Until a list is filled, all three balances equal the opening one.
    soldeToDate = soldeProjected = soldeReconciled = soldeInitial;
    SetSoldes(compteType, soldeInitial, soldeInitial, soldeInitial);
}

// Reads the account's rows, orders them, fills the list and shows the balances. The name goes into
// the text of the query, so callers double its quotes, except for a consolidation, whose compte is
// passed as it stands. Returns false when there are no rows.
bool Accounts::SortAndDisplayTransactionsCC(wxString accountSlot, wxString accountType, long openingBalance,
                                            bool showTotalsToDate, wxString* orderBy, wxString latestDate,
                                            bool, wxString)
{
    CloseOpenReports();
    // The balances start from the opening one, which is also what an account without rows shows.
    soldeToDate = soldeProjected = soldeReconciled = openingBalance;
    // These rows are the open year's, whatever the presentation read before.
    releveFile.clear();

    wxString status = _("(*) Year start balance (%) - Debits + Credits up to today");
    status.Replace("%", openingBalance == 0 ? wxString("0") : CentsText(openingBalance, true));
    listHelpText = _("Right click or Menu key:\nSingle row: Reconcile/unreconcile (in 'Rec' col), Modify, "
                     "Delete/Move (Delete key)\nMultiple selected rows: Calculate total\n"
                     "Ctrl+Z: Undo; F6: to the list and back");
    ShowStatusText(status + "\n" + listHelpText);

    // Rows sorted in memory are read in the table's order.
    std::vector<MovementSortKey> keys;
    // The added Ordinal settles ties, so rows with equal keys keep one definite order. When
    // ParseOrderBy cannot handle the clause, AccountListQuery is given it and the database does
    // the sorting.
    const bool inMemory = ParseOrderBy(*orderBy + ", Ordinal ASC", &keys);
    sqlQuery2 = inMemory ? AccountRowsQuery(baseQuery, accountSlot, latestDate)
                         : AccountListQuery(baseQuery, accountSlot, latestDate, *orderBy);

    wxSQLite3ResultSet rows = db->ExecuteQuery(sqlQuery2);
    ReadMovements(rows, &listedMovements);
    rows.Finalize();
    // These members are what ResortListedMovements needs to order the same rows again without the
    // database. They are set before the test for no rows, which that method makes for itself.
    listedValid = true;
    listedOpening = openingBalance;
    listedType = accountType;

    if (listedMovements.empty())
    {
        listCtrlMouvements->ClearRows();
        listRowCount = 0;
        // No rows means no totals line, so an ordinal left from an earlier list must not survive.
        totalsToDateOrdinal = -1;
        SetSoldes(compteType, soldeToDate, soldeProjected, soldeReconciled);
        remeasurePending = true;
        Layout();
        Refresh();
        return false;
    }
    // Fully tied rows in the order the balances follow.
    if (inMemory)
        listedOrder = SortedOrder(listedMovements, keys);
    else
        listedOrder = SortedOrder(listedMovements, {});

    hasGroupedRows = false;
    populateFlag2 = false;
    // The marker goes in with the caption text and comes back as an ordinal if the line was
    // placed. A marker that still holds the caption means it was not.
    wxString marker = totalsToDateText;
    const FillRequest request = MainListRequest(*this, openingBalance, showTotalsToDate);
    FillOutputs outputs = MainListOutputs(*this, &marker);
    // The date order found by this fill is kept, because a later sort in memory hands it back in
    // its request.
    outputs.dateOrder = &listedDateOrder;
    listRowCount = FillTransactionList(listCtrlMouvements, listedMovements, request, outputs, &listedOrder);
    // The line exists only when this fill placed it.
    long placed = -1;
    if (!showTotalsToDate || marker == totalsToDateText || !marker.ToLong(&placed))
        placed = -1;
    totalsToDateOrdinal = placed;

    // The view opens on the last row; OnLISTCTRLColClick scrolls back to the top after a sort.
    if (listCtrlMouvements->RowCount() > 1)
        listCtrlMouvements->EnsureVisible(listCtrlMouvements->RowCount() - 1);
    if (viewKind == ViewKind::loan)
        soldeProjected = authorizedLimit + soldeToDate;
    SetSoldes(viewKind == ViewKind::loan ? compteType : accountType, soldeToDate, soldeProjected,
              soldeReconciled);
    EnableControls();
    buttonOrdonner->Enable(false);
    listFilled = true;
    return true;
}

// Puts the rows already read into the order of sortOrder without a query. False means that nothing
// was changed and the caller must read the list again: no rows are held, or the clause cannot be
// sorted in memory.
bool Accounts::ResortListedMovements()
{
    if (!listedValid || listedMovements.empty())
        return false;
    std::vector<MovementSortKey> keys;
    if (!ParseOrderBy(sortOrder + ", Ordinal ASC", &keys))
        return false;
    // The order in force is handed over as well; it is replaced once the new one is complete.
    listedOrder = SortedOrder(listedMovements, keys, &listedOrder);
    // As in a full load, the balances go back to the opening one before the list is filled.
    soldeToDate = soldeProjected = soldeReconciled = listedOpening;
    wxString marker = totalsToDateText;
    // The totals line is asked for again if the list had one. Its ordinal is read here, before the
    // new fill replaces it.
    FillRequest request = MainListRequest(*this, listedOpening, totalsToDateOrdinal != -1);
    // Same rows, same settings: the lines are only put in the new order.
    request.reusePrepared = true;
    // The date order of the last fill goes in, and the same member receives the result, ready for
    // the next sort.
    request.dateOrder = &listedDateOrder;
    FillOutputs outputs = MainListOutputs(*this, &marker);
    outputs.dateOrder = &listedDateOrder;
    listRowCount = FillTransactionList(listCtrlMouvements, listedMovements, request, outputs, &listedOrder);
    long placed = -1;
    if (!request.showTotalsToDate || marker == totalsToDateText || !marker.ToLong(&placed))
        placed = -1;
    totalsToDateOrdinal = placed;
    if (viewKind == ViewKind::loan)
        soldeProjected = authorizedLimit + soldeToDate;
    SetSoldes(compteType, soldeToDate, soldeProjected, soldeReconciled);
    return true;
}

// Redisplays without reloading the account's settings: sets the horizon, moves new entries past it
// to the pending rows, then fills the list that suits the view.
void Accounts::RefreshDisplay(wxString accountText, wxString horizon, bool, bool showTotalsToDate)
{
    // An empty horizon means the one in force. It is saved before cutoffDate is set anew below.
    const wxString h = horizon.empty() ? cutoffDate : horizon;
    // A consolidation is not looked up as an account; another name given while one is shown is
    // treated as a plain account.
    const bool consolidated = viewKind == ViewKind::consolidated && accountText == compte;
    const wxString type =
        consolidated ? wxString("Consolidation")
                     : FirstBound(*db, "SELECT Type FROM TousLesComptes WHERE Compte=?", accountText);
    if (type == "Checking" || type == "Checking Pro" || type == "Consolidation")
        cutoffDate = checkBoxPresentationReleve->GetValue() ? h : HorizonFor(type);
    else
        cutoffDate = noHorizon;

    // Rows entered since the last refresh are checked one by one against the new horizon, before
    // the list is read, so that those past it do not appear.
    if (!enteredOrdinals.IsEmpty())
    {
        ordinalsToMove.Clear();
        for (const wxString& ordinal : enteredOrdinals)
        {
            const wxString date = FirstBound(*db, "SELECT DateOperation FROM Mouvements WHERE Ordinal=?", ordinal);
            // Both are ISO texts: with a horizon of "2025-03-31", an entry of "2025-04-02" becomes
            // pending. An ordinal that yields no date is passed over.
            if (!date.empty() && date > cutoffDate)
                ordinalsToMove.Add(ordinal);
        }
        // A composite's elements go with its bank line.
        ordinalsToMove = linked::WithWholeGroups(*db, linked::kBooked, ordinalsToMove);
        if (!ordinalsToMove.IsEmpty())
            MoveToEnAttente(db, &ordinalsToMove);
        // Once emptied, the entries are not checked twice, and OnBUTTONOrdonnerClick may sort in
        // memory again.
        enteredOrdinals.Clear();
    }

    if (releveShown && currentAccountShown && checkBoxPresentationReleve->GetValue())
        DisplayReleveBancaire();
    else if (stocksAccountShown)
        SortAndDisplayTransactionsCT(sortOrder);
    else
    {
        // The name becomes part of the query text, hence the doubled quotes; a consolidation's
        // compte is used unchanged.
        const wxString slot = consolidated ? compte : OneQuoteToTwo(accountText);
        const long opening = consolidated ? consolidatedOpeningBalance : soldeInitial;
        // A consolidation runs to the end of the current month: "2025-03-14" gives "2025-03-32",
        // which sorts after any day of March.
        const wxString latest = consolidated ? todayIso.Left(8) + "32" : cutoffDate;
        SortAndDisplayTransactionsCC(slot, consolidated ? wxString("Checking") : type, opening, showTotalsToDate,
                                     &sortOrder, latest, false, baseQuery);
        sortColumn = "DateOperation";
    }
    buttonOrdonner->Enable(false);
}

// Shows the balances and colours them; it stores nothing, so callers must set their members first.
void Accounts::SetSoldes(wxString accountType, long toDate, long projected, long reconciled)
{
    const wxColour red(255, 0, 0), black(0, 0, 0);
    staticSoldeToDate->SetLabel(BalanceText(toDate, separatorComma));
    staticSoldeReconciled->SetLabel(BalanceText(reconciled, separatorComma));
    // Life insurance has no projection: both figures are left blank and their captions greyed.
    const bool lifeInsurance = accountType == "Life Insurance";
    if (lifeInsurance)
    {
        staticSoldeProjected->SetLabel(wxEmptyString);
        staticSoldeToCome->SetLabel(wxEmptyString);
    }
    else
    {
        staticSoldeProjected->SetLabel(BalanceText(projected, separatorComma));
        // What is to come is the difference: 120000 to date and 95000 projected give -25000.
        staticSoldeToCome->SetLabel(BalanceText(projected - toDate, separatorComma));
    }
    staticCaptionProjected->Enable(!lifeInsurance);
    staticCaptionToCome->Enable(!lifeInsurance);
    staticSoldeToDate->SetForegroundColour(toDate < 0 ? red : black);
    staticSoldeProjected->SetForegroundColour(projected < 0 ? red : black);
    // The same as testing the difference for less than zero, so the example above is shown in red;
    // equal balances stay black.
    staticSoldeToCome->SetForegroundColour(projected < toDate ? red : black);
    staticSoldeReconciled->SetForegroundColour(reconciled < 0 ? red : black);
    // The new texts can differ in width, so the window is laid out again.
    Layout();
}
