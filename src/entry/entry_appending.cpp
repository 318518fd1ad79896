/*
 * Carries the frame's state into the transaction form and the entered transaction back into the
 * frame. HandFrameState fills the transfer object before the form opens. Once it is accepted,
 * AppendEnteredTransaction either rebuilds the list or adds one row in place, keeping the
 * displayed rows, the running balances and the in-memory movements in step without reading the
 * account again.
 */
#include "entry/entry_appending.h"

#include "app/accounts.h"
#include "entry/mouvementccdtx.h"
#include "foundation/amounts.h"
#include "foundation/dates.h"
#include "foundation/text.h"
#include "view/columnsets.h"
#include "view/transactionlist.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/intl.h>
#include <wx/stattext.h>

namespace
{
constexpr int kReconciliationWindowId = 10088;
}

// Works upward from the last row and stops at the first that has an ordinal or another caption, so
// a real transaction is never removed. The captions are compared in translation, as the cells hold
// displayed text. Returns how many rows went; an empty list gives 0.
long RemoveTrailingSummaryLines(TransactionList* list)
{
    const wxString net = _("Net");
    const wxString totals = _("Totals");
    const wxString toDate = _("Totals to-date");
    long removed = 0;
    while (list->RowCount() > 0)
    {
        const long last = list->RowCount() - 1;
        const wxString caption = list->Cell(last, colDate);
        if (!list->RowOrdinal(last).empty() || (caption != net && caption != totals && caption != toDate))
            break;
        list->RemoveRow(last);
        ++removed;
    }
    return removed;
}

// Looks the window up by id among all the program's windows, so no pointer to it is needed; a
// window that does not exist counts as not shown.
bool ReconciliationWindowShown()
{
    const wxWindow* window = wxWindow::FindWindowById(kReconciliationWindowId);
    return window != nullptr && window->IsShown();
}

void AppendEnteredTransaction(Accounts& frame, const MouvementCCDTX& d)
{
    // A row of another fiscal year went to the pending table: this year's
    // list neither shows nor counts it.
    if (d.TableName == "MouvementsEnAttente" && !d.RebuildList)
        return;
    frame.enteredOrdinals.Add(d.Ordinal);
    // Montant is a whole number of cents without sign, and DebitCredit gives the direction: "1250"
    // with "D" becomes -1250. The unsigned value is used for display, the signed one for the
    // balances.
    long cents = 0;
    d.Montant.ToLong(&cents);
    const long signedCents = d.DebitCredit == "C" ? cents : -cents;

    // A rebuild lists the account afresh, so the row and the balances are not added by hand as
    // well.
    if (d.RebuildList)
    {
        frame.sortOrder = " DateOperation ASC, Montant ASC";
        frame.displayTotalsToDate = false;
        frame.SortAndDisplayTransactionsCC(OneQuoteToTwo(frame.compte), frame.compteType, frame.soldeInitial,
                                           frame.displayTotalsToDate, &frame.sortOrder, frame.cutoffDate, false,
                                           wxString());
    }
    else
    {
        TransactionList* list = frame.listCtrlMouvements;
        list->BeginUpdate();
        RemoveTrailingSummaryLines(list);
        // The summary rows just removed may include the one this index pointed at; -1 then stands
        // for none.
        if (frame.totalsToDateOrdinal >= list->RowCount())
            frame.totalsToDateOrdinal = -1;
        frame.listRowCount = list->RowCount();

        // The row carries its ordinal besides the cell text, and that is what keeps
        // RemoveTrailingSummaryLines from taking it for a summary row.
        TransactionRow row(std::vector<wxString>(11), d.Ordinal);
        row.cells[colOrdinal] = d.Ordinal;
        row.cells[colDate] = ConvertFromYMD(d.DateOperation, frame.dateYYYYMMDD);
        row.cells[colAccountingDate] = ConvertFromYMD(d.DateComptabilisation, frame.dateYYYYMMDD);
        row.cells[colOperation] = wxGetTranslation(d.Instrument);
        row.cells[colTier] = d.Tier;
        const wxString amount = MontantToEurosToString(cents, frame.separatorComma);
        // The amount is shown without sign; the column tells debit from credit.
        row.cells[d.DebitCredit == "C" ? colCredit : colDebit] = amount;
        row.cells[colRec] = d.Rapprochement.Lower();
        row.cells[colCategory] = wxGetTranslation(d.Categorie);
        row.cells[colNote] = d.Note;

        // A year-end value states a balance instead of moving one, so it replaces the reconciled
        // label and leaves the sums alone.
        if (d.Instrument == "Year-end value")
        {
            frame.staticSoldeReconciled->SetLabel(BalanceText(cents, frame.separatorComma));
            frame.staticCaptionReconciled->SetForegroundColour(*wxBLACK);
        }
        else
        {
            // Every other row changes the projected balance, but only one dated up to today
            // changes the balance to date; ISO dates compare correctly as text. In the loan view
            // the projected sum is then overwritten: a limit of 100000 and a balance to date of
            // -30000 show 70000, whatever is dated later.
            frame.soldeProjected += signedCents;
            if (d.DateOperation <= frame.todayIso)
                frame.soldeToDate += signedCents;
            if (d.Rapprochement == "r")
            {
                frame.buttonValiderSolde->Enable(true);
                frame.buttonValiderSolde->SetBackgroundColour(frame.darkGreen);
                frame.soldeReconciled += signedCents;
            }
            // A loan or savings account shows what is available under its limit.
            if (frame.viewKind == Accounts::ViewKind::loan)
                frame.soldeProjected = frame.authorizedLimit + frame.soldeToDate;
        }
        // Read before the row is appended, and after the summary lines are gone, so it is true
        // only when the new row will be the sole one.
        const bool alone = list->RowCount() == 0;
        row.background = alone ? (d.DateOperation <= frame.todayIso ? frame.lightGreen : frame.lightBlue)
                               : frame.lightRed;
        const long at = list->AppendRow(std::move(row));
        list->EndUpdate();
        frame.listRowCount = list->RowCount();
        list->EnsureVisible(at);
        // Ordering needs at least two rows.
        if (frame.listRowCount > 1)
            frame.buttonOrdonner->Enable(true);

        // A later sort of the rows in memory keeps the new one.
        if (frame.listedValid)
        {
            // Holds the stored values, not the translated and formatted cell texts, so that a
            // later sort compares real dates and amounts.
            Movement movement;
            movement.Set({{Movement::ordinal, d.Ordinal},
                          {Movement::compte, d.Compte},
                          {Movement::dateComptabilisation, d.DateComptabilisation},
                          {Movement::dateOperation, d.DateOperation},
                          {Movement::instrument, d.Instrument},
                          {Movement::tier, d.Tier},
                          {Movement::debitCredit, d.DebitCredit},
                          {Movement::categorie, d.Categorie},
                          {Movement::rapprochement, d.Rapprochement},
                          {Movement::note, d.Note}});
            movement.montant = cents;
            // The index is taken before the movement is added: with 5 movements held, the new one
            // goes to position 5. Swapping the two lines would point past the end.
            frame.listedOrder.push_back(frame.listedMovements.size());
            frame.listedMovements.push_back(std::move(movement));
        }
        frame.SetSoldes(frame.compteType, frame.soldeToDate, frame.soldeProjected, frame.soldeReconciled);
    }

    // Applies after a rebuild too, since it stands outside both branches. Only card rows dated
    // from thirtyDaysBack through today, both included, change the outstanding card amount.
    if ((d.Instrument == "Card debit" || d.Instrument == "Card credit") && d.DateOperation >= frame.thirtyDaysBack &&
        d.DateOperation <= frame.todayIso)
        frame.encoursCarte = frame.UpdateEncoursCarte(frame.buttonEncoursCarte, d.DebitCredit, signedCents);
    // An updated value is not a movement to add up, so the account is displayed anew and the
    // figures set above are refreshed.
    if (d.Instrument == "Update value")
        frame.RefreshDisplay(frame.compte, frame.cutoffDate, frame.checkBoxPresentationReleve->GetValue(), false);
}

// The lists go over by address, so the form works on the frame's own lists and the frame must
// outlive d. Fields particular to one entry, such as the account and the ordinal, are left for the
// caller to set.
void HandFrameState(Accounts& frame, MouvementCCDTX* d)
{
    d->Database = frame.db;
    d->GlobalDatabase = frame.globalDb;
    d->ExerciseLabel = frame.exerciseLabel;
    d->BankList = &frame.banks;
    d->MemberCardNumbers = &frame.memberCardNumbers;
    d->CardPaymentSystem = frame.cardPaymentSystem;
    d->MembershipCategory = frame.FeeCategory();
    d->AssociationMode = frame.associationView;
    d->DataFolder = frame.dataFolder;
    d->DateDisplayMode = frame.dateYYYYMMDD;
    d->UseMemberCards = frame.accountNCarte;
    d->UseLedgerNumbers = frame.accountNumGL;
    d->DbTermsEnglish = &frame.dbTermsEnglish;
    d->DbTermsLocal = &frame.dbTermsTranslated;
    d->Etablissement = frame.etablissement;
    d->Font = frame.applicationFont;
    d->LedgerNumberList = &frame.numGrandLivreList;
    d->CardCutoffDay = frame.cardCutoffDay;
    d->CategoryList = &frame.categoryNames;
    d->AccountList = &frame.currentAccounts;
    d->InstrumentList = &frame.instruments;
    d->InstrumentDisplayList = &frame.instrumentsDisplayed;
    d->InstrumentSenseList = &frame.instrumentsSens;
    d->ThirdPartyList = &frame.tiers;
    d->MostUsedThirdParties = &frame.mostUsedTiers;
    d->MonthEndOfExercise = static_cast<int>(frame.exerciseEndMonth);
    d->MonthStartOfExercise = static_cast<int>(frame.exerciseStartMonth);
    d->OtherYearMessage = frame.messageOtherYear;
    d->NextBaseFile = frame.nextBaseFile;
    d->PrototypeBanks = &frame.prototypeBanks;
    d->PrototypeCategories = &frame.prototypeCategories;
    d->PrototypeInstruments = &frame.prototypeInstruments;
    d->PrototypeTiers = &frame.prototypeTiers;
    // Measured at each call, so it follows the font in use when the form is opened.
    d->LineHeight = frame.MeasureLineHeight();
    d->DisplayWidth = frame.textWidth;
    d->SeparatorComma = frame.separatorComma;
    d->ExerciseEndYear = frame.exerciseEndYear;
    d->ExerciseStartYear = frame.exerciseStartYear;
}
