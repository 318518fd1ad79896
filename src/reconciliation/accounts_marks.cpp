// The gestures of the main list and of the "Validate Recon." button that
// tick, validate and erase reconciliation marks.

#include "app/accounts.h"

#include "database/natures.h"
#include "foundation/amounts.h"
#include "foundation/dberror.h"
#include "foundation/utf8.h"
#include "reconciliation/marks.h"
#include "reconciliation/shownmarks.h"
#include "view/columnsets.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/msgdlg.h>
#include <wx/stattext.h>
#include <wx/utils.h>

namespace
{

wxString MarkFailedMessage()
{
    return _("Reconciliation failed. No changes made");
}

// The rows kept for re-sorting follow the marks written, so that a column
// click does not bring the old ones back.
void RememberMark(Accounts& frame, const wxString& ordinal, const wxString& mark)
{
    const std::string number = Utf8Of(ordinal);
    std::string account, note;
    bool bankLine = false;
    for (Movement& row : frame.listedMovements)
        if (row.Is(Movement::ordinal, number))
        {
            row.Set(Movement::rapprochement, mark);
            account = row.Bytes(Movement::compte);
            note = row.Bytes(Movement::note);
            bankLine = row.Is(Movement::nature, nature::kBankLine);
        }
    // A bank line's elements took the mark with it (SetRowMark).
    if (!bankLine)
        return;
    // A second pass is needed because an element may stand before its bank line, whose account and
    // note are known only once the first pass ends. Those two fields are what tie the elements to
    // it.
    for (Movement& row : frame.listedMovements)
        if (row.Is(Movement::compte, account) && row.Is(Movement::note, note) &&
            (row.Is(Movement::nature, nature::kBankLine) || row.Is(Movement::nature, nature::kElement) ||
             row.Is(Movement::nature, nature::kMultiElement)))
            row.Set(Movement::rapprochement, mark);
}

void ShowReconciledBalance(Accounts& frame, long balance)
{
    // While the label shows the dashes they stay; the callers have changed soldeReconciled all the
    // same.
    if (frame.staticSoldeReconciled->GetLabel() != frame.dashes)
        frame.staticSoldeReconciled->SetLabel(BalanceText(balance, frame.separatorComma));
}

bool IsTotalsLine(const wxString& dateCell)
{
    return dateCell == _("Totals") || dateCell == _("Net");
}

} // namespace

void Accounts::ProcessReconcileClick(long row, int column)
{
    TransactionList* list = listCtrlMouvements;
    if (list == nullptr || row < 0 || row >= list->RowCount())
        return;
    const bool securities = stocksAccountShown;
    // A securities list keeps its marks in column 9, the other lists in colRec.
    const int recColumn = securities ? 9 : colRec;
    const wxString ordinal = list->Cell(row, colOrdinal);
    // The ordinal is the key of the write, so a row without one cannot be marked.
    if (ordinal.empty())
        return;
    const wxString mark = list->Cell(row, recColumn);
    const MarkState state = StateOfMark(mark);
    // Only a validated mark asks first; an open or ticked row changes at once.
    if (state == MarkState::validated &&
        wxMessageBox(_("The reconciliation was validated; sure you want to remove it?"), _("Message"),
                     wxYES_NO, this) != wxYES)
        return;
    // A toggle: open becomes "r", while ticked and validated both become empty.
    const wxString newMark = state == MarkState::open ? wxString("r") : wxString();
    // Two results are tested apart: ran tells whether the guarded block went through, written is
    // SetRowMark's own answer. The message below is for a block that ran but wrote nothing.
    bool written = false;
    const bool ran = GuardDatabase(
        this, {db},
        [&] {
            WithRowsFile(db, ShownRowsFile(*this), [&](wxSQLite3Database* target) {
                written = SetRowMark(target, securities ? "MouvementsTitres" : "Mouvements", ordinal, newMark);
            });
        },
        MarkFailedMessage());
    if (!ran)
        return;
    if (!written)
    {
        wxMessageBox(MarkFailedMessage(), _("Message"), wxOK | wxCENTRE, this);
        return;
    }

    // The counts and the balance change only once the mark is in the file.
    const long amount = securities ? 0 : LineAmount(list->Cell(row, colDebit), list->Cell(row, colCredit));
    // With 5 unmarked and 2 ticked rows, ticking an open one gives 4 and 3 and adds its amount to
    // the reconciled balance.
    if (state == MarkState::open)
    {
        --nbNonRapproches;
        ++nbRapprochesNonValides;
        soldeReconciled += amount;
    }
    else
    {
        ++nbNonRapproches;
        // A validated row is not among the unvalidated ticks, so removing its mark lowers that
        // count only if the row was merely ticked.
        if (state == MarkState::ticked && nbRapprochesNonValides > 0)
            --nbRapprochesNonValides;
        // Ticked and validated rows are both in the balance, so either one takes its amount out.
        soldeReconciled -= amount;
    }
    ShowTickedState(*this);
    // Callers may pass colRec for a securities list too; it is mapped to the column that list
    // really uses.
    list->SetCell(row, column == colRec && securities ? recColumn : column, newMark);
    // A state of 0 under the selected mask deselects the row.
    list->SetItemState(row, 0, wxLIST_STATE_SELECTED);
    if (!securities)
    {
        RememberMark(*this, ordinal, newMark);
        ShowReconciledBalance(*this, soldeReconciled);
    }
}

void Accounts::OnLISTCTRLReconcile(wxCommandEvent&)
{
    // Works on the row remembered from an earlier click, since a command event carries none.
    ProcessReconcileClick(clickedRow, colRec);
}

void Accounts::OnLISTCTRLMouvmentsMiddleClick(wxListEvent& event)
{
    // The click's row and columns are recorded before any test, so they change even when the click
    // marks nothing.
    clickedRow = static_cast<int>(event.GetIndex());
    clickColumnRec = colRec;
    clickColumnCategory = colCategory;
    // The list's event carries no position: the pointer's is the click's.
    const wxPoint pointer = listCtrlMouvements->ScreenToClient(wxGetMousePosition());
    clickX = pointer.x;
    // clickX stays relative to the list, while clickY is shifted by the list's position into its
    // parent's coordinates.
    clickY = pointer.y + listCtrlMouvements->GetPosition().y;
    if (stocksAccountShown || clickedRow < 0 || clickedRow >= listCtrlMouvements->RowCount())
        return;
    // Only a plain tick under the pointer is validated; open rows and rows already validated are
    // left alone.
    if (!(recColumnStart < clickX && clickX < recColumnEnd) ||
        listCtrlMouvements->Cell(clickedRow, colRec) != "r")
        return;
    // The month of the start date goes into the mark: 2024-03-15 gives "R 03".
    const wxString newMark = "R " + releveStartDate.Mid(5, 2);
    clickedOrdinal = listCtrlMouvements->Cell(clickedRow, colOrdinal);
    bool written = false;
    if (!GuardDatabase(this, {db}, [&] {
            WithRowsFile(db, ShownRowsFile(*this), [&](wxSQLite3Database* target) {
                written = SetRowMark(target, "Mouvements", clickedOrdinal, newMark);
            });
        }))
        return;
    if (!written)
    {
        wxMessageBox(MarkFailedMessage(), _("Message"), wxOK | wxCENTRE, this);
        return;
    }
    listCtrlMouvements->SetCell(clickedRow, clickColumnRec, newMark);
    RememberMark(*this, clickedOrdinal, newMark);
    // The row was counted as marked and added to the balance when it was ticked, so only the
    // unvalidated count moves.
    if (nbRapprochesNonValides > 0)
        --nbRapprochesNonValides;
    ShowTickedState(*this);
}

void Accounts::OnLISTCTRLInsert_r(wxCommandEvent&)
{
    if (!checkBoxPresentationReleve->GetValue() || stocksAccountShown)
        return;
    TransactionList* list = listCtrlMouvements;
    // The two vectors run in parallel: ordinals[i] belongs to the list row rows[i].
    std::vector<long> rows;
    std::vector<wxString> ordinals;
    for (long row : list->SelectedRows())
    {
        const wxString ordinal = list->Cell(row, colOrdinal);
        if (IsTotalsLine(list->Cell(row, colDate)) || ordinal.empty())
            continue;
        rows.push_back(row);
        ordinals.push_back(ordinal);
    }
    if (rows.empty())
        return;
    bool written = false;
    // All the ordinals go to one TickRows call, and the list and counts are touched only after it
    // reports success.
    if (!GuardDatabase(this, {db}, [&] {
            WithRowsFile(db, ShownRowsFile(*this), [&](wxSQLite3Database* target) {
                written = TickRows(target, ordinals);
            });
        }))
        return;
    if (!written)
    {
        wxMessageBox(MarkFailedMessage(), _("Message"), wxOK | wxCENTRE, this);
        return;
    }
    // Only rows that were open add to the reconciled balance: ticked and
    // validated ones are in it already.
    for (std::size_t i = 0; i < rows.size(); ++i)
    {
        const long row = rows[i];
        // The old state must be read before SetCell overwrites it below. With one open, one ticked
        // and one validated row selected, the unmarked count drops by 1, the unvalidated count
        // rises by 2, and only the open row's amount is added.
        const MarkState state = StateOfMark(list->Cell(row, colRec));
        if (state == MarkState::open)
        {
            --nbNonRapproches;
            ++nbRapprochesNonValides;
            soldeReconciled += LineAmount(list->Cell(row, colDebit), list->Cell(row, colCredit));
        }
        else if (state == MarkState::validated)
            ++nbRapprochesNonValides;
        list->SetCell(row, colRec, "r");
        RememberMark(*this, ordinals[i], "r");
    }
    ShowTickedState(*this);
    ShowReconciledBalance(*this, soldeReconciled);
}

namespace
{

// The shown ticks marked (validated, or cleared with an empty mark) and the
// account read again; the button waits for new ticks.
void ValidateTicks(Accounts& frame, const wxString& mark)
{
    // Done ahead of the database work, so the button is off whether or not that work succeeds.
    frame.buttonValiderSolde->Enable(false);
    frame.buttonValiderSolde->SetBackgroundColour(frame.buttonColour);
    // Marking comes before the reload so that the list shows the new marks; an exception while
    // marking skips the reload. Unlike the other gestures, nothing is patched cell by cell here.
    GuardDatabase(&frame, {frame.db}, [&] {
        MarkShownTicks(frame, mark);
        ReloadShownAccount(frame);
    });
}

} // namespace

void Accounts::OnBUTTONValiderSoldeLeftDown(wxMouseEvent& event)
{
    // Neither path calls event.Skip(), so the button's default handling of the press does not
    // follow and no click event comes from the mouse.
    if (!event.ShiftDown() && !event.ControlDown())
    {
        wxMessageBox(_("Shift or Ctrl key must be pressed when clicking this button"), _("Message"),
                     wxOK | wxCENTRE, this);
        return;
    }
    ValidateTicks(*this, "R-" + validationMark);
}

void Accounts::OnBUTTONValiderSoldeKey(wxCommandEvent&)
{
    // The mouse reaches the button's own handlers only: this is Space or
    // Enter on it, a choice as deliberate as Shift+click once confirmed.
    if (wxMessageBox(_("Validate the reconciliation marks 'r'?"), _("Message"), wxYES_NO | wxCENTRE, this) != wxYES)
        return;
    // The same mark as the left click writes, so both ways of validating give the same result.
    ValidateTicks(*this, "R-" + validationMark);
}

void Accounts::OnBUTTONValiderSoldeRightUp(wxMouseEvent& event)
{
    // Shift alone counts here; Ctrl, accepted for validating, is not enough to clear.
    if (!event.ShiftDown())
    {
        wxMessageBox(_("Shift key must be pressed when clicking this button"), _("Message"), wxOK | wxCENTRE,
                     this);
        return;
    }
    // An empty mark takes the shown ticks away instead of validating them.
    ValidateTicks(*this, wxString());
}
