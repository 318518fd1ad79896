// The main frame's securities commands: the securities form opened from
// "New transaction" and from the list's Modify, and the share lists the
// frame keeps in memory.

#include "app/accounts.h"

#include "foundation/dates.h"
#include "foundation/dberror.h"
#include "foundation/text.h"
#include "securities/gestiontitres.h"
#include "securities/mouvementct.h"
#include "securities/securities_recording.h"
#include "securities/share_positions.h"
#include "view/columnsets.h"
#include "view/filler.h"
#include "view/transactionlist.h"

#include <wx/bmpbuttn.h>
#include <wx/intl.h>
#include <wx/msgdlg.h>

namespace
{

// The whole text must be an integer: "1250" gives 1250, while "12.50" or empty text gives 0.
long CentsOf(const wxString& text)
{
    long value = 0;
    return text.ToLong(&value) ? value : 0;
}

// The cells 1 to 11 of a securities row after OK.
std::vector<wxString> SecuritiesCells(const MouvementCTDTX& d, int dateMode, bool comma, bool translateCategory)
{
    // The index is the list's column number. Cell 0, the ordinal, is left empty here: a new row
    // gets it from the caller, and a modified row keeps the one it has.
    std::vector<wxString> cells(12);
    cells[1] = ConvertFromYMD(d.DateOperation, dateMode);
    cells[2] = d.Titre;
    cells[5] = wxGetTranslation(d.Operation);
    cells[8] = translateCategory ? wxGetTranslation(d.Categorie) : d.Categorie;
    cells[11] = d.Note;
    // Dividends have an amount and no share count, price, cost or fees, so those cells, and the
    // mark in cell 9, stay empty.
    if (d.Operation == kOperationDividends)
    {
        cells[10] = CentsText(CentsOf(d.DividendAmount), true);
        return cells;
    }
    cells[3] = d.Nombre;
    cells[4] = d.Cours;
    cells[6] = CentsText(CentsOf(d.CoutTitres), comma);
    // Fees of exactly "0" show as a blank cell, not as a zero amount.
    cells[7] = d.Frais == "0" ? wxString() : CentsText(CentsOf(d.Frais), comma);
    cells[9] = d.Rapprochement;
    return cells;
}

} // namespace

// The leading :: calls the free function of the same name; without it the name would resolve to
// this member.
void Accounts::UpdateSharesPositions()
{
    ::UpdateSharesPositions(*globalDb, baseFiles, appName);
}

// The held-share lists of the frame emptied, then one share appended from a
// row of "SELECT Nom, Bourse, CodeISIN, CodeExch, Nombre, PAMP, Devise".
static void ClearHeldShares(Accounts& frame)
{
    // These lists and activeShareQuantities are parallel, one entry per held share. They must be
    // emptied together or the indexes no longer match.
    for (wxArrayString* list : {&frame.activeShareNames, &frame.activeShareExchanges, &frame.activeShareIsin,
                                &frame.activeShareExchCodes, &frame.activeSharePamp, &frame.activeShareText1,
                                &frame.activeShareText2, &frame.activeShareCurrencies})
        list->Clear();
    frame.activeShareQuantities.clear();
    frame.nbActiveShares = 0;
}

// Reads columns by position, so a query feeding it must keep the column order given above. Each
// call adds one entry to each parallel list.
static void AppendHeldShare(Accounts& frame, wxSQLite3ResultSet& row)
{
    frame.activeShareNames.Add(row.GetAsString(0));
    frame.activeShareExchanges.Add(row.GetAsString(1));
    frame.activeShareIsin.Add(row.GetAsString(2));
    frame.activeShareExchCodes.Add(row.GetAsString(3));
    // A NULL quantity reads as 0.
    frame.activeShareQuantities.push_back(row.GetInt64(4, 0).GetValue());
    frame.activeSharePamp.Add(row.GetAsString(5));
    // Empty places for the quote and its date keep these two lists as long as the others.
    frame.activeShareText1.Add(wxString());
    frame.activeShareText2.Add(wxString());
    frame.activeShareCurrencies.Add(row.GetAsString(6));
    ++frame.nbActiveShares;
}

// Rebuilds the held-share lists from Titres. They are emptied before the database is tested, so
// with no open database the frame holds no shares rather than outdated ones.
void Accounts::UpdateActiveShares()
{
    ClearHeldShares(*this);
    if (globalDb == nullptr || !globalDb->IsOpen())
        return;
    GuardDatabase(this, {}, [&] {
        wxSQLite3ResultSet rows = globalDb->ExecuteQuery(
            "SELECT Nom, Bourse, CodeISIN, CodeExch, Nombre, PAMP, Devise FROM Titres WHERE Nombre > 0");
        while (rows.NextRow())
            AppendHeldShare(*this, rows);
    });
}

// What both callers put into the form.
static void FillSecuritiesForm(Accounts& frame, MouvementCTDTX& d)
{
    // Lists and databases are lent as pointers to the frame's members, while texts, numbers and
    // the font are assigned. The caller adds what differs: the account, the new or modify flag and
    // the transaction's fields.
    d.Database = frame.db;
    d.GlobalDatabase = frame.globalDb;
    d.ExerciseStartYear = frame.exerciseStartYear;
    d.ExerciseEndYear = frame.exerciseEndYear;
    d.MonthStartOfExercise = static_cast<int>(frame.exerciseStartMonth);
    d.MonthEndOfExercise = static_cast<int>(frame.exerciseEndMonth);
    d.RowHeight = frame.itemRect.GetHeight();
    // The row's rectangle is relative to the list, so the list's own offset is added: a top of 40
    // in a list placed at 120 gives 160. A top of 0 is passed on as 0, without the offset.
    d.RowTop = frame.itemRect.GetTop() == 0 ? 0 : frame.itemRect.GetTop() + frame.listCtrlMouvements->GetPosition().y;
    d.DbTermsLocal = &frame.dbTermsTranslated;
    d.DbTermsEnglish = &frame.dbTermsEnglish;
    d.DataFolder = frame.dataFolder;
    d.ScreenWidth = frame.displaySize.GetWidth();
    d.CurrentYear = frame.currentYearText;
    d.LinkedAccount = frame.compteAssocie;
    d.SeparatorComma = frame.separatorComma;
    d.ShareList = &frame.shareNames;
    d.CategoryList = &frame.categoryNames;
    d.InstrumentDisplayList = &frame.instrumentsDisplayed;
    d.StockAccountList = &frame.stockAccounts;
    d.DateDisplayMode = frame.dateYYYYMMDD;
    d.Font = frame.applicationFont;
}

// Opens an empty securities form and, after OK, appends the transaction to the list from the data
// the form gives back, without reloading the account.
void Accounts::NewSecuritiesTransaction()
{
    CloseOpenReports();
    dtxMouvementCT = new MouvementCTDTX();
    // d refers to the object deleted at the end of the method, so it must not be used after that.
    MouvementCTDTX& d = *dtxMouvementCT;
    FillSecuritiesForm(*this, d);
    d.NewTransaction = true;
    d.Compte = compte;

    dialogMouvementCT = new MouvementCT(this, ID_MOUVEMENTCT, _("Stocks account operation"));
    // The form works on its own copy; its values come back through the opposite assignment after
    // OK.
    dialogMouvementCT->dtx = d;
    answer = dialogMouvementCT->ShowModal();
    if (answer == wxID_OK)
    {
        d = dialogMouvementCT->dtx;
        // An empty list gets its securities columns before the first row goes in.
        if (listCtrlMouvements->RowCount() == 0)
            ListHeaderCT(listCtrlMouvements, false);
        std::vector<wxString> cells = SecuritiesCells(d, dateYYYYMMDD, separatorComma, false);
        cells[0] = d.Ordinal;
        // cells is moved into the row, so the ordinal is taken from d and not from cells[0].
        TransactionRow row(std::move(cells), d.Ordinal);
        row.background = lightRed;
        const long at = listCtrlMouvements->AppendRow(std::move(row));
        listCtrlMouvements->EnsureVisible(at);
        listRowCount = listCtrlMouvements->RowCount();
    }
    // Runs after a cancel too, so the held-share lists are reread from the database in both cases.
    UpdateActiveShares();
    Refresh();
    dialogMouvementCT->Destroy();
    dialogMouvementCT = nullptr;
    delete dtxMouvementCT;
    dtxMouvementCT = nullptr;
    if (answer == wxID_OK)
        CheckMenus(db);
}

// Fills the form from the clicked row's cells, not from the database, and after OK writes the new
// values back into the same row. An account that is not modifiable, a row out of range or a row
// without an ordinal ends it early.
void Accounts::ModifySecuritiesTransaction(bool)
{
    if (!accountModifiable)
    {
        wxMessageBox(_("Account is not modifiable"), _("Message"), wxOK | wxCENTRE, this);
        return;
    }
    if (clickedRow < 0 || clickedRow >= listCtrlMouvements->RowCount())
        return;
    const auto cell = [this](long column) { return listCtrlMouvements->Cell(clickedRow, column); };
    if (cell(0).empty())
        return;
    // The list shows the operation in the user's language; it is turned back into the English term
    // that the constants and the form use.
    const wxString operation = EnglishTerm(cell(5), &dbTermsEnglish, &dbTermsTranslated);
    if (operation == kOperationTransferSent || operation == kOperationTransferReceived)
    {
        wxMessageBox(_("A move of shares between two accounts cannot be modified: delete it and enter it again"),
                     _("Message"), wxOK | wxCENTRE, this);
        return;
    }
    CloseOpenReports();
    dtxMouvementCT = new MouvementCTDTX();
    MouvementCTDTX& d = *dtxMouvementCT;
    FillSecuritiesForm(*this, d);
    d.NewTransaction = false;
    d.Compte = compte; // the header's label may carry " (Inactive)"
    d.Ordinal = cell(0);
    d.DateOperation = ConvertToYMD(cell(1), dateYYYYMMDD);
    d.Titre = cell(2);
    d.Nombre = cell(3);
    d.Cours = cell(4);
    d.Operation = operation;
    // Amounts go in as the text shown in the list. On the way back SecuritiesCells reads them as
    // whole cents, so the two directions do not use the same format.
    d.CoutTitres = cell(6);
    d.Frais = cell(7);
    d.Categorie = cell(8);
    d.Rapprochement = cell(9);
    d.DividendAmount = cell(10);
    d.Note = cell(11);

    dialogMouvementCT = new MouvementCT(this, ID_MOUVEMENTCT, _("Stocks account operation"));
    dialogMouvementCT->dtx = d;
    answer = dialogMouvementCT->ShowModal();
    if (answer == wxID_OK)
    {
        d = dialogMouvementCT->dtx;
        std::vector<wxString> cells = SecuritiesCells(d, dateYYYYMMDD, separatorComma, true);
        // Starts at 1 to leave the ordinal in column 0 untouched.
        for (long column = 1; column < 12; ++column)
            listCtrlMouvements->SetCell(clickedRow, column, cells[static_cast<size_t>(column)]);
    }
    dialogMouvementCT->Destroy();
    dialogMouvementCT = nullptr;
    delete dtxMouvementCT;
    dtxMouvementCT = nullptr;
    // A state of 0 under the selected mask clears the row's selection; it does not select it.
    listCtrlMouvements->SetItemState(clickedRow, 0, wxLIST_STATE_SELECTED);
    Update();
    Layout();
    Refresh();
}

void Accounts::OnMENUITEMGestionTitresClick(wxCommandEvent&)
{
    // The lists are lent by pointer to a dialog that lives in the inner block, so it is gone
    // before ReloadShareLists rebuilds the frame's share lists.
    GestionTitresDTX d;
    d.BaseFileList = &baseFiles;
    d.CurrencyList = &currencies;
    d.Font = applicationFont;
    d.GlobalDatabase = globalDb;
    d.OddRowColour = lightBlue;
    d.EvenRowColour = lightRed;
    {
        GestionTitres dialog(this, ID_GESTIONTITRES, _("Shares"));
        dialog.dtx = d;
        dialog.ShowModal();
    }
    // The list writes each change at once, so the frame follows it however
    // the list was closed: a share deleted there is offered nowhere after.
    ReloadShareLists();
    if (compteType == "Stocks")
        bitmapButtonNouveauMouvement->Enable(true);
}

// One pass over Titres fills both sets of lists: each share enters shareNames, shareQuantities and
// sharePamp, and those with a quantity above 0 enter the held-share lists as well. A share with
// quantity 0 can thus be offered by name without counting as held. Both sets come out in name
// order.
void Accounts::ReloadShareLists()
{
    shareNames.Clear();
    shareQuantities.clear();
    sharePamp.Clear();
    // Held shares are emptied here as well, since the loop below appends to them.
    ClearHeldShares(*this);
    GuardDatabase(this, {}, [&] {
        wxSQLite3ResultSet rows = globalDb->ExecuteQuery(
            "SELECT Nom, Bourse, CodeISIN, CodeExch, Nombre, PAMP, Devise FROM Titres ORDER BY Nom");
        while (rows.NextRow())
        {
            const long long quantity = rows.GetInt64(4, 0).GetValue();
            shareNames.Add(rows.GetAsString(0));
            shareQuantities.push_back(quantity);
            sharePamp.Add(rows.GetAsString(5));
            if (quantity > 0)
                AppendHeldShare(*this, rows);
        }
    });
}
