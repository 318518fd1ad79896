// The main list's pop-up menu and its actions: modify, delete with the rows
// recorded together, move, ungroup, undo and totalize. Each action reads the
// clicked transaction from the file by the number its list row shows; the
// writes are the free functions of deletion.h and moves.h.

#include "app/accounts.h"

#include "database/linkedrows.h"
#include "database/natures.h"
#include "entry/entry_appending.h"
#include "entry/mouvementcc.h"
#include "foundation/amounts.h"
#include "foundation/dates.h"
#include "foundation/dberror.h"
#include "foundation/utf8.h"
#include "listactions/compositedisplay.h"
#include "listactions/listrows.h"
#include "listactions/menuchoice.h"
#include "listactions/moveordeletemovement.h"
#include "listactions/moves.h"
#include "printing/rowchoice.h"
#include "reconciliation/shownmarks.h"
#include "view/columnsets.h"
#include "view/viewsteps.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/menu.h>
#include <wx/msgdlg.h>

#include <cstdlib>

namespace
{

// Column indexes of the securities list, which take the place of colRec and colCategory whenever
// stocksAccountShown is set.
constexpr int kSecuritiesRec = 9;
constexpr int kSecuritiesCategory = 8;

// Call this outside a GuardDatabase callback: it waits for the user at the message box and only
// then opens a guard of its own for the reload.
void ReportGoneAndReload(Accounts& frame)
{
    wxMessageBox(_("This transaction is no longer recorded: the list is read again."), _("Message"),
                 wxOK | wxCENTRE, &frame);
    GuardDatabase(&frame, {frame.db}, [&] { ReloadShownAccount(frame); });
}

// Gives one line per account, joined by line breaks. An empty list gives an empty text, which the
// callers take as "show no message".
wxString AlsoDeletedMessage(const std::vector<wxString>& accounts)
{
    wxString message;
    for (const wxString& account : accounts)
    {
        wxString line = _("The corresponding transaction in account '*' was also deleted.");
        line.Replace("*", account);
        message += (message.empty() ? "" : "\n") + line;
    }
    return message;
}

// Where the dialogs go: beside the clicked row, in screen pixels.
wxPoint RowTopOnScreen(Accounts& frame, int x)
{
    return frame.listCtrlMouvements->ClientToScreen(wxPoint(x, frame.itemRect.GetTop()));
}

// The range test matters because clickedRow may be out of date here: the list can have been
// rebuilt or shortened since the click.
void Deselect(Accounts& frame)
{
    TransactionList* list = frame.listCtrlMouvements;
    if (frame.clickedRow >= 0 && frame.clickedRow < list->RowCount())
        list->SetItemState(frame.clickedRow, 0, wxLIST_STATE_SELECTED);
}

// The kept undo record of the main row and its counterpart, as the
// frame's two records hold them.
void KeepUndoTexts(Accounts& frame, const DeletionRecord& record)
{
    // Copies one stored row into a save record. Any DebitCredit other than "D" becomes "C", and
    // the amount is kept twice, as stored text and as a number.
    auto fill = [](Accounts::mouvementSave& save, const SavedRow& row) {
        save.ordinal = row.Text("Ordinal");
        save.compte = row.Text("Compte");
        save.dateComptabilisation = row.Text("DateComptabilisation");
        save.dateOperation = row.Text("DateOperation");
        save.instrument = row.Text("Instrument");
        save.tier = row.Text("Tier");
        save.debitCredit = row.Text("DebitCredit") == "D" ? "D" : "C";
        save.montant = row.Text("Montant");
        save.montantCents = static_cast<long>(row.Number("Montant"));
        save.categorie = row.Text("Categorie");
        save.rapprochement = row.Text("Rapprochement");
        save.note = row.Text("Note");
    };
    // The first of yearRows is the deleted main row, so the record must not be empty here.
    fill(frame.deletedMouvement, record.yearRows.front());
    // "-1" stands for no counterpart. It stays unless the loop finds a Mouvements row with an
    // empty Nature, and the first such row wins.
    frame.deletedCounterpart.ordinal = "-1";
    for (std::size_t i = 1; i < record.yearRows.size(); ++i)
        if (record.yearRows[i].table == "Mouvements" && record.yearRows[i].Text("Nature").empty())
        {
            fill(frame.deletedCounterpart, record.yearRows[i]);
            break;
        }
}

// Whether the list shows the rows of this account.
bool Shown(const Accounts& frame, const wxString& account)
{
    return frame.viewKind == Accounts::ViewKind::consolidated
               ? frame.consolidatedMembers.Index(account) != wxNOT_FOUND
               : account == frame.compte;
}

// The list after rows of the shown account left it.
void AfterRowsLeft(Accounts& frame, const std::vector<SavedRow>& rows)
{
    // The one flag is handed to each removal. If it ends up set, the display is rebuilt from the
    // file instead of only having its balances set.
    bool valuation = false;
    for (const SavedRow& row : rows)
    {
        // Only rows of the shown account(s) can be listed; elements never are.
        if (row.table == "Mouvements" && Shown(frame, row.Text("Compte")) && !nature::IsElement(row.Text("Nature")))
            RemoveListedTransaction(frame, row, &valuation);
    }
    if (valuation)
        GuardDatabase(&frame, {frame.db}, [&] {
            frame.RefreshDisplay(frame.compte, frame.cutoffDate, frame.checkBoxPresentationReleve->GetValue(),
                                 false);
        });
    else
        frame.SetSoldes(frame.compteType, frame.soldeToDate, frame.soldeProjected, frame.soldeReconciled);
    ShowTickedState(frame);
}

// A securities list keeps its stripes by row parity.
void RemoveSecuritiesListRow(Accounts& frame, const wxString& ordinal)
{
    // Rows below the removed one move up by one and change parity: after removing row 3, the old
    // row 4 becomes row 3 and must turn from darkGreen to lightGreen. Rows above keep their
    // colour. An ordinal that is not listed changes nothing, including listRowCount.
    TransactionList* list = frame.listCtrlMouvements;
    const long row = list->FindOrdinal(ordinal);
    if (row < 0)
        return;
    TransactionList::Batch batch(list);
    list->RemoveRow(row);
    for (long i = row; i < list->RowCount(); ++i)
        list->SetRowBackground(i, i % 2 == 0 ? frame.darkGreen : frame.lightGreen);
    --frame.listRowCount;
}

void CheckMenusGuarded(Accounts& frame)
{
    GuardDatabase(&frame, {}, [&] { frame.CheckMenus(frame.db); });
}

// The stored row of the clicked transaction (clickedOrdinal) in table. False
// when the file failed (shown) or the row is gone (said, the list reloaded).
bool ReadClicked(Accounts& frame, const wxString& table, SavedRow* row)
{
    // Stays false when the read fails. In that case the guard's false ends the method first, so
    // the user does not also get the message that the row is gone.
    bool found = false;
    if (!GuardDatabase(&frame, {frame.db},
                       [&] { found = ReadRowByOrdinal(frame.db, table, frame.clickedOrdinal, row); }))
        return false;
    if (!found)
        ReportGoneAndReload(frame);
    return found;
}

// The dialog's presentation of a stored row.
MoveOrDeleteMovementDTX MoveDeleteFields(Accounts& frame, const SavedRow& row, bool securities)
{
    // Fills one of three presentations: a current account row, a dividend, or another securities
    // operation, which shows share name and quantity instead of amount and party. Callers must
    // have set itemRect and clickedOrdinal's row beforehand, since position and height come from
    // the clicked row.
    MoveOrDeleteMovementDTX dtx;
    dtx.Database = frame.db;
    dtx.Font = frame.applicationFont;
    dtx.AccountType = securities ? wxString("Stocks") : frame.compteType;
    dtx.SeparatorComma = frame.separatorComma;
    dtx.Date = ConvertFromYMD(row.Text("DateOperation"), frame.dateYYYYMMDD);
    dtx.RowHeight = frame.itemRect.GetHeight();
    const wxPoint top = RowTopOnScreen(frame, securities ? 300 : frame.tierColumnStart);
    dtx.PositionX = top.x;
    dtx.PositionY = top.y;
    wxArrayString* accounts = securities ? &frame.stockAccounts : &frame.currentAccounts;
    // The account list is offered only when there are at least two accounts of the kind; with a
    // single one there is nowhere to move the row to, and Account and AccountList keep their
    // defaults.
    if (accounts->size() >= 2)
    {
        // The row's own account, also in a consolidated view.
        dtx.Account = row.Text("Compte");
        dtx.AccountList = accounts;
    }
    if (!securities)
    {
        dtx.Amount = row.Text("Montant");
        dtx.AmountLabel = _("Amount");
        dtx.Instrument = wxGetTranslation(row.Text("Instrument"));
        dtx.InstrumentLabel = _("Instrument");
        dtx.Party = row.Text("Tier");
        dtx.PartyLabel = _("Party");
        dtx.Category = wxGetTranslation(row.Text("Categorie"));
        dtx.Note = row.Text("Note");
        dtx.Grouped = nature::IsBankLine(row.Text("Nature"));
    }
    else if (row.Text("Operation") == "Dividends")
    {
        dtx.Amount = MontantToEurosToString(static_cast<long>(row.Number("Dividends")), true);
        dtx.Instrument = "Dividends";
        dtx.InstrumentLabel = _("Instrument");
        dtx.Party = row.Text("Titre");
        dtx.PartyLabel = _("Share");
    }
    else
    {
        dtx.AmountLabel = _("Date");
        dtx.InstrumentLabel = _("Share name");
        dtx.ShareName = row.Text("Titre");
        dtx.PartyLabel = _("Quantity");
        // The sign is dropped for display: a stored Nombre of -25 is shown as 25.
        dtx.Quantity = wxString::Format("%lld", std::llabs(row.Number("Nombre")));
    }
    return dtx;
}

// Returns the dialog's answer. The caller's dtx is updated only for a move, the one answer whose
// result (TargetAccount) is read afterwards; after a delete, an ungroup or a cancel it is
// unchanged.
int ShowMoveDelete(Accounts& frame, MoveOrDeleteMovementDTX* dtx)
{
    MoveOrDeleteMovement dialog(&frame, ID_MOVEORDELETEMOVEMENT, _("Move or delete transaction"));
    dialog.dtx = *dtx;
    const int answer = dialog.ShowModal();
    if (answer == kResultMove)
        *dtx = dialog.dtx;
    return answer;
}

// Deletes in the file first and touches the list only once that has succeeded, so a failed delete
// leaves the display as it was. Any outcome other than Deleted is treated as a row that is gone.
void DeleteCurrent(Accounts& frame, const wxString& ordinal)
{
    DeletionResult result;
    if (!GuardDatabase(&frame, {frame.db},
                       [&] { result = DeleteTransaction(frame.db, frame.globalDb, ordinal); }))
        return;
    if (result.outcome != DeletionOutcome::Deleted)
    {
        ReportGoneAndReload(frame);
        return;
    }
    // Replaces the previous record: only the latest deletion made here can be undone.
    // OnBUTTONUndoClick takes it from lastDeletion, while KeepUndoTexts fills the separate text
    // copies.
    frame.lastDeletion = result.record;
    KeepUndoTexts(frame, result.record);
    if (frame.compteType != "Stocks")
        frame.buttonUndo->Enable(true);
    // The list is corrected before the message box opens, so the user does not see deleted rows
    // behind it.
    AfterRowsLeft(frame, result.record.yearRows);
    frame.Layout();
    frame.Refresh();
    const wxString message = AlsoDeletedMessage(result.otherAccounts);
    if (!message.empty())
        wxMessageBox(message, _("Message"), wxOK | wxCENTRE, &frame);
    CheckMenusGuarded(frame);
}

// The securities counterpart of DeleteCurrent. It keeps no undo record: lastDeletion and the undo
// button stay as they were.
void DeleteSecurities(Accounts& frame, const wxString& ordinal)
{
    DeletionResult result;
    if (!GuardDatabase(&frame, {frame.db},
                       [&] { result = DeleteSecuritiesTransaction(frame.db, frame.globalDb, ordinal); }))
        return;
    if (result.outcome == DeletionOutcome::NotStored)
    {
        ReportGoneAndReload(frame);
        return;
    }
    // The list is left alone here, because this outcome means that the securities row is still
    // recorded.
    if (result.outcome == DeletionOutcome::CashRowMissing)
    {
        wxMessageBox(_("Delete of corresponding cash transaction failed.\n\nNothing was deleted."),
                     _("Delete stocks transaction"), wxOK | wxICON_WARNING, &frame);
        return;
    }
    // The record can also hold rows of other tables, such as the cash side; only MouvementsTitres
    // rows are looked up in the securities list.
    for (const SavedRow& row : result.record.yearRows)
        if (row.table == "MouvementsTitres")
            RemoveSecuritiesListRow(frame, row.Text("Ordinal"));
    const wxString message = AlsoDeletedMessage(result.otherAccounts);
    if (!message.empty())
        wxMessageBox(message + "\n\n", _("Message"), wxOK | wxCENTRE, &frame);
    CheckMenusGuarded(frame);
}

// Why a move was refused, for the user; empty when it was not.
wxString MoveRefusal(const MoveResult& result)
{
    wxString text;
    switch (result.outcome)
    {
    case MoveOutcome::Grouped:
        return _("A composite transaction cannot be moved: ungroup it first.");
    case MoveOutcome::CashOfSecurities:
        text = _("This transaction is the cash side of a transaction of securities account '*': it cannot be moved "
                 "alone. It changes account with that securities account's associated current account.");
        break;
    case MoveOutcome::OtherSidesAccount:
        text = _("The transaction cannot be moved to account '*': the other side of this transfer is there.");
        break;
    default:
        return wxString();
    }
    // Both outcomes that reach this point name an account in result.account; Grouped and the
    // default have already returned.
    text.Replace("*", result.account);
    return text;
}

// Moves the row in the file, then brings the list into line. Each outcome that did not move the
// row must return before the list is changed, because everything after the refusal test takes the
// move as done.
void MoveRow(Accounts& frame, const SavedRow& stored, const wxString& target, bool securities)
{
    const wxString ordinal = stored.Text("Ordinal");
    MoveResult result;
    if (!GuardDatabase(&frame, {frame.db}, [&] {
            result = securities ? MoveSecuritiesTransaction(frame.db, frame.globalDb, ordinal, target)
                                : MoveTransaction(frame.db, ordinal, target);
        }))
        return;
    if (result.outcome == MoveOutcome::NoNumber)
    {
        ShowDatabaseError(&frame);
        return;
    }
    if (result.outcome == MoveOutcome::NotStored)
    {
        ReportGoneAndReload(frame);
        return;
    }
    const wxString refusal = MoveRefusal(result);
    if (!refusal.empty())
    {
        Deselect(frame);
        wxMessageBox(refusal, _("Message"), wxOK | wxCENTRE, &frame);
        return;
    }
    // A consolidated view is read again, since the target may be one of its members and the row
    // then stays listed under another account. Otherwise the row leaves the list, and stored must
    // be the row as read before the move: AfterRowsLeft compares its old Compte with the shown
    // account.
    if (securities)
        RemoveSecuritiesListRow(frame, ordinal);
    else if (frame.viewKind == Accounts::ViewKind::consolidated)
        GuardDatabase(&frame, {frame.db}, [&] { ReloadShownAccount(frame); });
    else
        AfterRowsLeft(frame, {stored});
    wxString message = _("Transaction transferred to account '*'");
    message.Replace("*", target);
    // These are other accounts whose rows changed along with the move; each adds a line to the
    // same message.
    for (const wxString& account : result.followed)
    {
        wxString line = _("The corresponding transaction in account '*' was changed too.");
        line.Replace("*", account);
        message += "\n" + line;
    }
    wxMessageBox(message, _("Message"), wxOK | wxCENTRE, &frame);
}

// Delete on the "Totals to-date" line only takes the line away.
bool RemoveToDateLine(Accounts& frame)
{
    // True tells the caller that the request is finished. Without that stop, the handlers would go
    // on to look for a stored transaction behind a line that has none.
    if (!IsToDateLine(frame.listCtrlMouvements, frame.clickedRow))
        return false;
    frame.listCtrlMouvements->RemoveRow(frame.clickedRow);
    // -1 means that no such line is shown. Later calls of RefreshDisplay test this value to decide
    // whether to include the line, so leaving the old number would bring it back.
    frame.totalsToDateOrdinal = -1;
    return true;
}

// Gives an empty text when clickedRow lies outside the list; callers take this as nothing to act
// on. The number comes from the list cell, so it must be read before anything reloads the list.
wxString ClickedOrdinal(Accounts& frame)
{
    TransactionList* list = frame.listCtrlMouvements;
    if (frame.clickedRow < 0 || frame.clickedRow >= list->RowCount())
        return wxString();
    return list->Cell(frame.clickedRow, colOrdinal);
}

// A cash row of a securities transaction is changed from its securities
// account: offers to show it.
void OfferSecuritiesAccount(Accounts& frame)
{
    // The cash row carries the name of its securities account in the party column. An ordinary
    // party can stand there too, so the name is looked up in ComptesTitres, and without a match
    // nothing is asked.
    const wxString account = frame.listCtrlMouvements->Cell(frame.clickedRow, colTier);
    bool securities = false;
    // The guard runs first and sets securities, so the second half of the condition sees the
    // result of the read.
    if (!GuardDatabase(&frame, {}, [&] {
            securities = !ReadRows(frame.db, "main", "ComptesTitres", "Compte = ?", {account}).empty();
        }) ||
        !securities)
        return;
    wxString question = _("This transaction cannot be modified directly since it is a result of a Stocks "
                          "transaction in account '*'.\n\nSwitch to '*'?");
    // Replaces both stars, the one in the statement and the one in the question.
    question.Replace("*", account);
    if (wxMessageBox(question, wxEmptyString, wxYES_NO, &frame) == wxYES)
        GuardDatabase(&frame, {frame.db}, [&] { ShowAccount(frame, account); });
}

// The answers a right click and the menu key give at once, without a menu:
// a row that cannot be changed, a securities account to open. True when given.
bool AnsweredWithoutMenu(Accounts& frame, ClickAction action)
{
    if (action == ClickAction::notModifiable)
        wxMessageBox(_("Account is not modifiable"), _("Message"), wxOK | wxCENTRE, &frame);
    else if (action == ClickAction::securitiesCheck)
        OfferSecuritiesAccount(frame);
    else
        return false;
    return true;
}

// The menu of the clicked row for action.
void FillRowMenu(Accounts& frame, wxMenu* menu, ClickAction action)
{
    for (const PopupItem& item : PopupItems(action, frame.checkBoxPresentationReleve->GetValue()))
        menu->Append(item.id, item.label);
}

} // namespace

void Accounts::OnLISTCTRLMouvmentsRightClick(wxListEvent& event)
{
    // The click fields set below are frame members that outlive this handler: the menu's actions
    // run later and read clickedRow and itemRect from them.
    CloseOpenReports();
    TransactionList* list = listCtrlMouvements;
    clickedRow = static_cast<int>(event.GetIndex());
    clickColumnRec = stocksAccountShown ? kSecuritiesRec : colRec;
    clickColumnCategory = stocksAccountShown ? kSecuritiesCategory : colCategory;
    clickX = event.GetPoint().x;
    // The point is relative to the list; adding the list's own top makes it relative to the frame,
    // which is what PopupMenu expects further down.
    clickY = event.GetPoint().y + list->GetPosition().y;
    // A click below the last row has no valid index. itemRect then keeps its former value, so it
    // must not be relied on without a valid clickedRow.
    if (clickedRow >= 0 && clickedRow < list->RowCount())
        list->GetItemRect(clickedRow, itemRect);

    const ClickAction action = ChooseClickAction(GatherClickFacts(*this, clickedRow, clickX));
    // These actions are carried out directly and end here. The default leaves the menu actions and
    // the two answers that AnsweredWithoutMenu gives.
    switch (action)
    {
    case ClickAction::compositeDisplay:
        ShowCompositeElements(*this, clickedRow);
        return;
    case ClickAction::toggleMark:
    case ClickAction::reconcileNoRow:
        ProcessReconcileClick(clickedRow, clickColumnRec);
        return;
    case ClickAction::nothing:
        return;
    default:
        break;
    }
    if (AnsweredWithoutMenu(*this, action))
        return;
    wxMenu menu;
    FillRowMenu(*this, &menu, action);
    // The menu of the to-date line opens at the stored click position, the others where the mouse
    // pointer is.
    if (action == ClickAction::toDateMenu)
        PopupMenu(&menu, clickX, clickY);
    else
        PopupMenu(&menu);
}

// Prepares the same frame fields as a right click, so that the menu's actions cannot tell the two
// apart. The position is computed from the row, since there is no mouse point to use.
void Accounts::OpenRowMenuFromKeyboard()
{
    CloseOpenReports();
    TransactionList* list = listCtrlMouvements;
    // The selected row is preferred; the focused row serves when nothing is selected. With
    // neither, no menu opens.
    long row = list->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED);
    if (row < 0)
        row = list->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_FOCUSED);
    if (row < 0 || row >= list->RowCount())
        return;
    clickedRow = static_cast<int>(row);
    clickColumnRec = stocksAccountShown ? kSecuritiesRec : colRec;
    clickColumnCategory = stocksAccountShown ? kSecuritiesCategory : colCategory;
    list->GetItemRect(row, itemRect);
    // As a right click on the row beside its "Rec" column.
    clickX = recColumnStart > 4 ? recColumnStart / 2 : recColumnEnd + 2;
    clickY = itemRect.GetBottom() + list->GetPosition().y;
    const ClickAction action = ChooseClickAction(GatherClickFacts(*this, clickedRow, clickX));
    if (AnsweredWithoutMenu(*this, action))
        return;
    // Only actions that have a menu go on. Direct ones, such as toggling a mark or showing a
    // composite, do nothing from the keyboard here.
    switch (action)
    {
    case ClickAction::rowMenu:
    case ClickAction::compositeMenu:
    case ClickAction::selectionMenu:
    case ClickAction::toDateMenu:
        break;
    default:
        return;
    }
    wxMenu menu;
    FillRowMenu(*this, &menu, action);
    // The mark a click in the "Rec" column ticks or unticks.
    if ((action == ClickAction::rowMenu || action == ClickAction::compositeMenu) && !stocksAccountShown)
        menu.Append(ID_LISTCTRL_RECONCILE, _("Reconciliation mark"));
    PopupMenu(&menu, itemRect.GetLeft() + 20, clickY);
}

// Handles the menu keys, Delete and Ctrl+Z itself. These return without Skip, even when there is
// nothing to do, so the list does not process them as well; any other key is passed on.
void Accounts::OnListKeyDown(wxKeyEvent& event)
{
    const int code = event.GetKeyCode();
    const int modifiers = event.GetModifiers();
    if (code == WXK_MENU || code == WXK_WINDOWS_MENU || (code == WXK_F10 && modifiers == wxMOD_SHIFT))
    {
        OpenRowMenuFromKeyboard();
        return;
    }
    if ((code == WXK_DELETE || code == WXK_NUMPAD_DELETE) && modifiers == wxMOD_NONE)
    {
        TransactionList* list = listCtrlMouvements;
        // Delete works on exactly one selected row; with several selected it does nothing, as the
        // dialog deals with a single transaction.
        const long row = list->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED);
        if (row < 0 || list->GetSelectedItemCount() != 1)
            return;
        clickedRow = static_cast<int>(row);
        // The same dialog as the menu's: a composite is deleted or ungrouped.
        const ClickAction action = ChooseClickAction(GatherClickFacts(*this, clickedRow, 0));
        wxCommandEvent choice(wxEVT_MENU, action == ClickAction::compositeMenu ? ID_LISTCTRL_DELETE_UNGROUP
                                                                             : ID_LISTCTRL_MOVE_DELETE);
        // The to-date line goes to OnLISTCTRLMoveDelete too, which takes the line away before
        // looking for a transaction. Rows that lead to any other action, such as notModifiable,
        // are left alone.
        if (action == ClickAction::compositeMenu)
            OnLISTCTRLDeleteUngroup(choice);
        else if (action == ClickAction::rowMenu || action == ClickAction::toDateMenu)
            OnLISTCTRLMoveDelete(choice);
        return;
    }
    if (code == 'Z' && modifiers == wxMOD_CONTROL)
    {
        // The button's state is the test for whether an undo is available, so the shortcut and the
        // button follow the same rule.
        if (buttonUndo->IsEnabled())
        {
            wxCommandEvent undo(wxEVT_BUTTON, ID_BUTTON_UNDO);
            OnBUTTONUndoClick(undo);
        }
        return;
    }
    event.Skip();
}

void Accounts::OnListContextMenu(wxContextMenuEvent& event)
{
    // A right click has its own handler; this is the keyboard's request.
    if (event.GetPosition() != wxDefaultPosition || wxWindow::FindFocus() == nullptr ||
        (wxWindow::FindFocus() != listCtrlMouvements && wxWindow::FindFocus()->GetParent() != listCtrlMouvements))
    {
        event.Skip();
        return;
    }
    OpenRowMenuFromKeyboard();
}

// Opens the edit dialog on the row as stored now, then updates the list. The checks run from cheap
// to costly: account shown, row still recorded, the row's own account modifiable, and links to
// other rows. Each failure returns before the dialog data is allocated.
void Accounts::OnLISTCTRLModifyRepeat(wxCommandEvent&)
{
    if (stocksAccountShown && !accountModifiable)
    {
        wxMessageBox(_("Account is not modifiable"), _("Message"), wxOK | wxCENTRE, this);
        return;
    }
    CloseOpenReports();
    if (stocksAccountShown)
    {
        ModifySecuritiesTransaction(false);
        return;
    }
    clickedOrdinal = ClickedOrdinal(*this);
    if (clickedOrdinal.empty())
        return;
    SavedRow stored;
    if (!ReadClicked(*this, "Mouvements", &stored))
        return;
    // Each row follows its own account, also among the members of a
    // consolidated view.
    bool modifiable = accountModifiable;
    if (!GuardDatabase(this, {}, [&] { modifiable = AccountModifiable(*this, stored.Text("Compte")); }))
        return;
    if (!modifiable)
    {
        wxMessageBox(_("Account is not modifiable"), _("Message"), wxOK | wxCENTRE, this);
        return;
    }
    // What goes with the row, as stored now: a securities operation's cash
    // row changes only with its operation; a transfer's other side may be
    // listed too.
    SavedRow twinBefore;
    // The twin is read before the dialog opens, because afterwards its old account could no longer
    // be compared. If there is no booked twin, twinBefore stays empty and the update loop skips
    // it.
    linked::Linked links;
    if (!GuardDatabase(this, {}, [&] {
            links = linked::RowsWith(*db, clickedOrdinal);
            if (links.kind == linked::RowKind::transferSide && links.twin.table == linked::kBooked)
                ReadRowByOrdinal(db, links.twin.table, links.twin.ordinal, &twinBefore);
        }))
        return;
    if (links.kind == linked::RowKind::securitiesCash)
    {
        OfferSecuritiesAccount(*this);
        return;
    }
    // In a consolidated view the row's account can differ in type from what is shown, so its own
    // type is looked up. The shown type remains if the lookup fails or finds nothing.
    wxString accountType = compteType;
    GuardDatabase(this, {}, [&] {
        const std::vector<SavedRow> account =
            ReadRows(db, "main", "TousLesComptes", "Compte = ?", {stored.Text("Compte")});
        if (!account.empty())
            accountType = account.front().Text("Type");
    });

    dtxMouvementCC = new MouvementCCDTX();
    MouvementCCDTX& d = *dtxMouvementCC;
    // The general frame state goes in first; the fields of this transaction are set after it and
    // so prevail.
    HandFrameState(*this, &d);
    d.Ordinal = clickedOrdinal;
    d.NewTransaction = false;
    d.Compte = stored.Text("Compte");
    d.AccountType = accountType;
    d.TableName = "Mouvements";
    d.DateOperation = stored.Text("DateOperation");
    d.DateComptabilisation = stored.Text("DateComptabilisation");
    d.Nature = stored.Text("Nature");
    d.NoteDetail = stored.Text("NoteDetail");
    d.NumGrandLivre = stored.Text("NumGrandLivre");
    d.Instrument = stored.Text("Instrument");
    d.Tier = stored.Text("Tier");
    d.DebitCredit = stored.Text("DebitCredit") == "D" ? "D" : "C";
    // The dialog works with amounts as text: the stored cents are formatted with the user's
    // separator.
    d.Montant = MontantToEurosToString(static_cast<long>(stored.Number("Montant")), separatorComma);
    d.Rapprochement = stored.Text("Rapprochement");
    d.Categorie = wxGetTranslation(stored.Text("Categorie"));
    d.Note = stored.Text("Note");
    d.RowTop = RowTopOnScreen(*this, 0).y;
    d.RowHeight = itemRect.GetHeight();

    dialogMouvementCC = new MouvementCC(this, ID_MOUVEMENTCC, _("Financial account operation"));
    dialogMouvementCC->dtx = d;
    answer = dialogMouvementCC->ShowModal();
    // The edited data must be copied back before Destroy, as it belongs to the dialog.
    d = dialogMouvementCC->dtx;
    dialogMouvementCC->Destroy();
    dialogMouvementCC = nullptr;
    // Both flags are taken now because d refers to the object deleted just below.
    const bool rebuild = d.RebuildList;
    // Counts whether the row was a value update before the edit or became one through it; either
    // way the list is rebuilt.
    const bool valuation = d.Instrument == "Update value" || stored.Text("Instrument") == "Update value";
    delete dtxMouvementCC;
    dtxMouvementCC = nullptr;

    GuardDatabase(this, {db}, [&] {
        // A cancelled dialog normally leaves the list alone, but it can still ask for a rebuild
        // through RebuildList.
        if (answer != wxID_OK && !rebuild)
            return;
        if (rebuild || valuation)
        {
            RefreshDisplay(compte, cutoffDate, checkBoxPresentationReleve->GetValue(), totalsToDateOrdinal != -1);
            return;
        }
        // The row and a transfer's other side as recorded, in place among
        // the kept rows; a row that left the list goes from it.
        for (const SavedRow* before : {&stored, &twinBefore})
        {
            if (before->Empty())
                continue;
            const wxString ordinal = before->Text("Ordinal");
            SavedRow recorded;
            // A row that is still recorded but under another account counts as having left, and is
            // removed from the kept rows like a deleted one.
            const bool stillHere = ReadRowByOrdinal(db, "Mouvements", ordinal, &recorded) &&
                                   recorded.Text("Compte") == before->Text("Compte");
            // Converted once outside the loop, as the kept rows are compared by their UTF-8 bytes.
            const std::string number = Utf8Of(ordinal);
            for (Movement& m : listedMovements)
                if (m.Is(Movement::ordinal, number))
                {
                    if (!stillHere)
                    {
                        bool ignored = false;
                        RemoveListedTransaction(*this, *before, &ignored);
                        // Leaves the loop at once: the removal may change the container being
                        // walked, so neither m nor the iteration can be used after it.
                        break;
                    }
                    m.Set({{Movement::dateComptabilisation, recorded.Text("DateComptabilisation")},
                           {Movement::dateOperation, recorded.Text("DateOperation")},
                           {Movement::instrument, recorded.Text("Instrument")},
                           {Movement::tier, recorded.Text("Tier")},
                           {Movement::debitCredit, recorded.Text("DebitCredit")},
                           {Movement::categorie, recorded.Text("Categorie")},
                           {Movement::rapprochement, recorded.Text("Rapprochement")},
                           {Movement::note, recorded.Text("Note")},
                           {Movement::nature, recorded.Text("Nature")}});
                    // The amount is a numeric member apart from the text fields, so Set does not
                    // cover it.
                    m.montant = static_cast<long>(recorded.Number("Montant"));
                    break;
                }
        }
        // Relisting from the kept rows avoids reading the account again; when that is not
        // possible, the full refresh takes its place.
        if (!RelistKeptRows(*this))
            RefreshDisplay(compte, cutoffDate, checkBoxPresentationReleve->GetValue(), totalsToDateOrdinal != -1);
        ShowTickedState(*this);
    });
    Deselect(*this);
    Layout();
    Refresh();
}

// The stored row is read before the dialog opens, so the user decides on the recorded values and
// not on the list's text. That same copy later serves MoveRow as the state before the move.
void Accounts::OnLISTCTRLMoveDelete(wxCommandEvent&)
{
    if (RemoveToDateLine(*this))
        return;
    clickedOrdinal = ClickedOrdinal(*this);
    if (clickedOrdinal.empty())
        return;
    const bool securities = stocksAccountShown;
    SavedRow stored;
    if (!ReadClicked(*this, securities ? "MouvementsTitres" : "Mouvements", &stored))
        return;
    MoveOrDeleteMovementDTX dtx = MoveDeleteFields(*this, stored, securities);
    answer = ShowMoveDelete(*this, &dtx);
    if (answer == kResultDelete)
    {
        if (securities)
            DeleteSecurities(*this, clickedOrdinal);
        else
            DeleteCurrent(*this, clickedOrdinal);
    }
    else if (answer == kResultMove)
        MoveRow(*this, stored, dtx.TargetAccount, securities);
    else
        Deselect(*this);
}

// Like OnLISTCTRLMoveDelete, but for composites of current accounts: it does nothing in a
// securities list, and acts on the ungroup answer instead of the move answer.
void Accounts::OnLISTCTRLDeleteUngroup(wxCommandEvent&)
{
    if (RemoveToDateLine(*this))
        return;
    clickedOrdinal = ClickedOrdinal(*this);
    if (clickedOrdinal.empty() || stocksAccountShown)
        return;
    SavedRow stored;
    if (!ReadClicked(*this, "Mouvements", &stored))
        return;
    MoveOrDeleteMovementDTX dtx = MoveDeleteFields(*this, stored, false);
    answer = ShowMoveDelete(*this, &dtx);
    if (answer == kResultDelete)
        DeleteCurrent(*this, clickedOrdinal);
    else if (answer == kResultUngroup)
    {
        // A negative result means that the composite is no longer stored. Zero or more counts as
        // success, and the account is then read again as a whole instead of being patched row by
        // row.
        int elements = -1;
        if (!GuardDatabase(this, {db}, [&] { elements = UngroupComposite(db, clickedOrdinal); }))
            return;
        if (elements < 0)
        {
            ReportGoneAndReload(*this);
            return;
        }
        GuardDatabase(this, {db}, [&] { ReloadShownAccount(*this); });
    }
    else
        Deselect(*this);
}

void Accounts::OnBUTTONUndoClick(wxCommandEvent&)
{
    CloseOpenReports();
    // A copy is needed because lastDeletion is cleared before the restore runs.
    const DeletionRecord record = lastDeletion;
    // One level, once: a failed restore withdraws it too.
    lastDeletion = DeletionRecord();
    buttonUndo->Enable(false);
    if (record.Empty())
        return;
    RestoreOutcome outcome = RestoreOutcome::Restored;
    if (!GuardDatabase(this, {db}, [&] { outcome = RestoreDeletion(db, globalDb, record); }))
        return;
    // Both refusals return before the list is touched. The record is already withdrawn at this
    // point, so the user cannot try the same undo again.
    if (outcome == RestoreOutcome::ReferenceTaken)
    {
        wxMessageBox(_("The deletion cannot be undone: its reference is now used by another transaction."),
                     _("Message"), wxOK | wxCENTRE, this);
        return;
    }
    if (outcome == RestoreOutcome::AccountGone)
    {
        wxMessageBox(_("The deletion cannot be undone: an account it names was renamed or deleted since."),
                     _("Message"), wxOK | wxCENTRE, this);
        return;
    }
    const SavedRow& main = record.yearRows.front();
    const wxString account = main.Text("Compte");
    // The user may have opened another year's file since the deletion. The restored rows then
    // belong to a file that is not on screen, so switching to their account would not show them.
    const bool openYear = record.yearFile == db->GetDatabaseFilename("main");
    GuardDatabase(this, {db}, [&] {
        const bool shown = account == compte || (viewKind == ViewKind::consolidated &&
                                                 consolidatedMembers.Index(account) != wxNOT_FOUND);
        // Switches to the restored row's account only when that row is a current account one in
        // the open file and not already on display. In the other cases the present view is read
        // again.
        if (!openYear || shown || main.table != "Mouvements")
            ReloadShownAccount(*this);
        else
            ShowAccount(*this, account);
    });
}

// Adds up the selection into the two results, which are reset first, so an empty selection gives
// zero for both.
void Accounts::TotalizeSelectedRows(long* debits, long* credits)
{
    *debits = 0;
    *credits = 0;
    const TransactionList* list = listCtrlMouvements;
    for (long row : list->SelectedRows())
    {
        // Rows without an ordinal are not transactions and would distort the sums.
        if (list->RowOrdinal(row).empty())
            continue;
        // A row counts on one side only: the debit cell decides, and the credit cell is read just
        // when the debit cell is empty.
        const wxString debit = list->Cell(row, colDebit);
        if (!debit.empty())
            *debits += static_cast<long>(CellCents(debit));
        else
            *credits += static_cast<long>(CellCents(list->Cell(row, colCredit)));
    }
}

void Accounts::OnLISTCTRLTotalize(wxCommandEvent&)
{
    long debits = 0;
    long credits = 0;
    TotalizeSelectedRows(&debits, &credits);
    wxMessageBox(TotalMessage(debits, credits), _("Message"), wxOK, this);
}
