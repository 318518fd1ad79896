/*
 * Looks up the stored row behind a list line and, when it is the bank line of a composite amount,
 * opens the composite dialog in its display-only mode. The list supplies only the transaction
 * number. The amount, note, category and sense come from the database row, are gathered in one
 * transfer struct and handed to the dialog before it runs modally.
 */
#include "listactions/compositedisplay.h"

#include "app/accounts.h"
#include "composite/compositeamount.h"
#include "database/natures.h"
#include "foundation/amounts.h"
#include "foundation/dberror.h"
#include "listactions/savedrows.h"
#include "view/columnsets.h"

void ShowCompositeElements(Accounts& frame, long row)
{
    TransactionList* list = frame.listCtrlMouvements;
    if (row < 0 || row >= list->RowCount())
        return;
    SavedRow line;
    bool found = false;
    // Ends quietly when the read fails, the number is not stored, or the row is not a bank line.
    if (!GuardDatabase(&frame, {}, [&] {
            found = ReadRowByOrdinal(frame.db, "Mouvements", list->Cell(row, colOrdinal), &line);
        }) ||
        !found || !nature::IsBankLine(line.Text("Nature")))
        return;

    CompositeAmountDTX dtx;
    dtx.Database = frame.db;
    dtx.Font = frame.applicationFont;
    dtx.DbTermsEnglish = &frame.dbTermsEnglish;
    dtx.DbTermsLocal = &frame.dbTermsTranslated;
    dtx.InstrumentList = &frame.instruments;
    dtx.Mode = "DisplayOnly";
    dtx.Montant = MontantToEurosToString(static_cast<long>(line.Number("Montant")), frame.separatorComma);
    dtx.Note = line.Text("Note");
    dtx.Categorie = wxGetTranslation(line.Text("Categorie"));
    // A sense other than "C" counts as a debit.
    dtx.DebitCredit = line.Text("DebitCredit") == "C" ? "C" : "D";
    dtx.CreditSelected = dtx.DebitCredit == "C";
    dtx.TableName = "Mouvements";
    dtx.SeparatorComma = frame.separatorComma;
    // The sense of the stored bank line names it, whatever its category says.
    CompositeAmount dialog(&frame, ID_COMPOSITEAMOUNT,
                           dtx.CreditSelected ? _("Details composite credit") : _("Details composite debit"));
    dialog.dtx = dtx;
    dialog.ShowModal();
}
