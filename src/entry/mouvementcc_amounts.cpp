// The transaction form's amount column: the amount, the ledger and card
// numbers, the note, a transfer to another account, and a composite amount
// opened, kept or written.

#include "entry/mouvementcc.h"

#include "app/choixcompte.h"
#include "app/choixcomptedtx.h"
#include "composite/compositeamount.h"
#include "composite/composite_store.h"
#include "database/bound.h"
#include "database/transaction.h"
#include "database/yearline.h"
#include "entry/cavcredittransaction.h"
#include "foundation/amounts.h"
#include "foundation/dberror.h"
#include "foundation/fieldcolours.h"
#include "foundation/keepfocus.h"

#include <wx/grid.h>
#include <wx/intl.h>
#include <wx/listbox.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/treectrl.h>

// Turns the typed text into an amount the form can use: ValidateMontant runs on the field first,
// then the text is converted to cents to decide amountValid. Writes made through SetQuietly are
// ignored, so code that sets the amount that way must set amountEmpty and amountValid itself.
void MouvementCC::OnTEXTCTRLMVMontantTextUpdated(wxCommandEvent&)
{
    if (settingFields)
        return;
    if (textCtrlMVMontant->GetValue().empty())
    {
        amountEmpty = true;
        amountValid = false;
        textCtrlMVMontant->SetBackgroundColour(FieldTyped);
        CheckOk();
        return;
    }
    // True for the first text after an empty field, be it one key or a pasted amount; it must be
    // read before amountEmpty is cleared below.
    const bool whole = amountEmpty;
    ValidateMontant(textCtrlMVMontant, dtx.SeparatorComma, whole);
    wxString text = textCtrlMVMontant->GetValue();
    if (!dtx.SeparatorComma && text.Contains(","))
    {
        // One character replaces one character, so the saved caret position still fits.
        // ChangeValue sends no text event, so this handler does not run again for the corrected
        // text.
        const long caret = textCtrlMVMontant->GetInsertionPoint();
        text.Replace(",", ".");
        textCtrlMVMontant->ChangeValue(text);
        textCtrlMVMontant->SetInsertionPoint(caret);
    }
    wxLongLong_t cents = 0;
    const wxString centsText = MontantToCentimesToString(text, dtx.SeparatorComma);
    // "-00" needs its own test because ToLongLong would accept it as zero.
    amountValid = !centsText.empty() && centsText != "-00" && centsText.ToLongLong(&cents);
    // The field shows FieldWanted exactly when the amount is not valid.
    if (whole || !amountValid)
        textCtrlMVMontant->SetBackgroundColour(amountValid ? FieldTyped : FieldWanted);
    else
        textCtrlMVMontant->SetBackgroundColour(FieldTyped);
    textCtrlMVMontant->Refresh();
    amountEmpty = false;
    // A text that is not valid leaves the last good amount in dtx.Montant, so that value counts
    // for the field shown while amountValid is true.
    if (amountValid)
    {
        dtx.Montant = text;
        amountChanged = true;
    }
    CheckOk();
}

void MouvementCC::OnTEXTCTRLCCNumGLTextUpdated(wxCommandEvent&)
{
    if (settingFields || !textCtrlCCNumGL->IsShownOnScreen())
        return;
    const wxString text = textCtrlCCNumGL->GetValue();
    if (entry::LedgerNumberAccepted(text))
    {
        dtx.NumGrandLivre = text;
        ledgerNumberChanged = true;
        ledgerNumberValid = true;
        CheckOk();
        return;
    }
    // The kept text is the field without its last character: if "12a" is refused, the field goes
    // back to "12".
    RefuseKey(textCtrlCCNumGL, text.Left(text.length() - 1));
    ledgerNumberValid = false;
}

void MouvementCC::RefuseKey(wxTextCtrl* field, const wxString& kept)
{
    wxMessageBox(_("Digits only"), _("Message"), wxOK | wxCENTRE, this);
    // Written quietly, so putting the kept text back does not run the field's handler and ask the
    // question again. The caret then goes to the end for typing to go on.
    SetQuietly(field, kept);
    field->SetInsertionPointEnd();
}

void MouvementCC::OnTEXTCTRLCCNumCarteTextUpdated(wxCommandEvent&)
{
    if (settingFields || !textCtrlCCNumCarte->IsShownOnScreen())
        return;
    const wxString text = textCtrlCCNumCarte->GetValue();
    if (entry::CardNumberAccepted(text))
    {
        dtx.NCarte = text;
        cardNumberChanged = true;
        CheckOk();
        return;
    }
    // Dashes go before the last character is cut: a refused "1234-5x" becomes "12345x", then
    // "12345". A text made of dashes alone is empty by then, and the test avoids taking 1 from a
    // length of 0.
    wxString plain = text;
    plain.Replace("-", "");
    RefuseKey(textCtrlCCNumCarte, plain.empty() ? plain : plain.Left(plain.length() - 1));
}

void MouvementCC::OnTEXTCTRLMVCCNoteTextUpdated(wxCommandEvent&)
{
    if (settingFields)
        return;
    noteChanged = true;
    dtx.Note = textCtrlMVCCNote->GetValue();
    // For a composite, the note is the reference its stored elements are read by. Once an edit has
    // differed from groupInitialNote, groupChanged stays set here even if the old note is typed
    // back.
    if (groupRow && dtx.Note != groupInitialNote)
        groupChanged = true;
}

void MouvementCC::OnBUTTONAccountToAccountClick(wxCommandEvent&)
{
    ProcessAccountToAccount();
}

// Asks for the account to credit, fills both sides of the transfer, then settles their common
// category. Gives wxID_OK when all of it is set, wxID_CANCEL when the account chooser or the
// investment question is cancelled.
int MouvementCC::ProcessAccountToAccount()
{
    // A cancelled second set-up keeps the transfer set up before it.
    const bool keptTransfer = isTransfer;
    const wxArrayString keptAccounts = otherAccounts;
    // A form that is a transfer holds no other accounts, so the list stays empty on success. On
    // cancel it is put back, unless the form was already a transfer.
    otherAccounts.Clear();

    wxString account;
    if (!ChooseAccountToCredit(&account))
    {
        isTransfer = keptTransfer;
        otherAccounts = keptTransfer ? wxArrayString() : keptAccounts;
        return wxID_CANCEL;
    }

    int result = wxID_OK;
    TransferTo(account);
    textCtrlMVTiers->Enable(true);
    // dtx holds the untranslated term while the field shows its translation. The twin row gets the
    // matching "Transfer received" in TransferTo.
    dtx.Instrument = "Transfer sent";
    SetQuietly(textCtrlMVInstrument, wxGetTranslation("Transfer sent"));
    newThirdParty = false;

    if (IsLifeInsurance(account))
    {
        // Cancelling this question comes after TransferTo: the form is already a transfer, and its
        // category, the tree and the instrument list are left as they were.
        wxString category;
        if (AskInvestmentCategory(&category))
        {
            twin.categorie = category;
            dtx.Categorie = category;
            SetQuietly(textCtrlMVCategorie, category);
        }
        else
            result = wxID_CANCEL;
    }
    else
    {
        // Both sides of the transfer carry the same category text, already translated; a loan
        // account has a wording of its own.
        const wxString category =
            accountType == "Loan" ? _("Loan acct to current acct") : _("Account to account transfer");
        twin.categorie = category;
        dtx.Categorie = category;
        SetQuietly(textCtrlMVCategorie, category);
    }
    if (result == wxID_OK)
    {
        // Instrument and category now match on both sides; with the two pickers off, a pick there
        // cannot change one side alone.
        treeCtrlCategoriesMv->Enable(false);
        listBoxMVInstrument->Enable(false);
    }
    CheckOk();
    return result;
}

// The form's own account is excluded from the choice. The account is written back even when the
// chooser is cancelled, so the caller must test the result before using it.
bool MouvementCC::ChooseAccountToCredit(wxString* account)
{
    ChoixCompteDTX chooserData;
    chooserData.Database = database;
    chooserData.SelectedAccount = dtx.Compte;
    chooserData.Font = dtx.Font;
    chooserData.Title = _("Account to credit");
    chooserData.AccountList = dtx.AccountList;
    chooserData.ExcludedAccount = dtx.Compte;
    ChoixCompte chooser(this, 10134, _("Select account"), wxDefaultPosition, wxSize(400, 300),
                        wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER);
    chooser.dtx = chooserData;
    // These pointers lead to a dialog on the stack: they hold for the modal run and are cleared
    // before it is destroyed.
    dialogChoixCompte = &chooser;
    dtxChoixCompte = &chooser.dtx;
    const bool chosen = ShowModalKeepingFocus(chooser) == wxID_OK;
    dialogChoixCompte = nullptr;
    dtxChoixCompte = nullptr;
    *account = chooser.dtx.SelectedAccount;
    return chosen;
}

// The two rows mirror each other. For a transfer from A to B, the form's row has B as third party,
// while the twin belongs to account B and has A as third party.
void MouvementCC::TransferTo(const wxString& account)
{
    isTransfer = true;
    transferAccount = account;
    twin.compte = account;
    twin.instrument = "Transfer received";
    twin.tier = dtx.Compte;
    SetQuietly(textCtrlMVTiers, account);
    dtx.Tier = account;
}

bool MouvementCC::IsLifeInsurance(const wxString& account)
{
    // Stays empty when the read fails, and the account then counts as not being life insurance.
    wxString type;
    GuardDatabase(this, {}, [&] {
        type = FirstBound(*database, "SELECT Type FROM ComptesCourants WHERE Compte = ?", account);
    });
    return type == "Life Insurance";
}

// The category is the translated "Investment", a colon and the kind chosen. EnsureCategory runs
// before the caller puts it in the two rows. On cancel the caller's string is not touched.
bool MouvementCC::AskInvestmentCategory(wxString* category)
{
    CAVCreditTransaction credit(this, ID_CAVCREDITTRANSACTION, _("Transaction object"));
    credit.dtx.Font = dtx.Font;
    if (ShowModalKeepingFocus(credit) != wxID_OK)
        return false;
    *category = _("Investment") + ":" + credit.dtx.CreditKind;
    EnsureCategory(*category);
    return true;
}

// Takes a snapshot of dtx at the time of the call, so the direction, category and date must be up
// to date in dtx before elements are written. The reference comes separately because the note in
// the field may differ from the stored one.
composite::GroupContext MouvementCC::GroupContextOf(const wxString& reference) const
{
    composite::GroupContext context;
    // An empty or other table name falls back to Mouvements; an empty direction below counts as a
    // debit, "D".
    context.table = dtx.TableName == "MouvementsEnAttente" ? dtx.TableName : wxString("Mouvements");
    context.compte = dtx.Compte;
    context.debitCredit = dtx.DebitCredit.empty() ? wxString("D") : dtx.DebitCredit;
    context.reference = reference;
    context.groupCategory = dtx.Categorie;
    context.dateOperation = dtx.DateOperation;
    context.exercise = ExerciseOf();
    context.membershipCategory = dtx.MembershipCategory;
    // The two term lists are copied together or not at all.
    if (dtx.DbTermsLocal != nullptr && dtx.DbTermsEnglish != nullptr)
    {
        context.termsLocal = *dtx.DbTermsLocal;
        context.termsEnglish = *dtx.DbTermsEnglish;
    }
    return context;
}

// Row numbers refer to the grid as it stands now, so this must run before the grid is emptied.
// Numbers outside the grid are skipped without an error.
std::vector<composite::Element> MouvementCC::ElementsAt(const wxArrayInt& rows) const
{
    std::vector<composite::Element> elements;
    for (int row : rows)
        if (row >= 0 && row < gridCompositeItems->GetNumberRows())
            elements.push_back(composite::ElementOfRow(gridCompositeItems, row));
    return elements;
}

// Needs nextElementOrdinal reserved beforehand, and the note field holding the composite's
// reference. One row may use several numbers: an element needing 2 with 120 next leaves 122 for
// the following row.
int MouvementCC::RecordAddedDetailItem(int row)
{
    wxArrayInt one;
    one.Add(row);
    const std::vector<composite::Element> element = ElementsAt(one);
    const composite::GroupContext context = GroupContextOf(textCtrlMVCCNote->GetValue());
    composite::InsertElements(*database, context, element, nextElementOrdinal);
    nextElementOrdinal += composite::ElementOrdinalsNeeded(context, element);
    return 1;
}

void MouvementCC::RecordModifiedDetailItem(int row)
{
    wxArrayInt one;
    one.Add(row);
    for (const composite::Element& e : ElementsAt(one))
        composite::UpdateElement(*database, GroupContextOf(textCtrlMVCCNote->GetValue()), e);
}

bool MouvementCC::WriteStoredComposite(const wxString& reference, const wxString& instrument)
{
    const composite::GroupContext context = GroupContextOf(reference);
    long total = 0;
    const bool written = GuardDatabase(
        this, {database},
        [&] {
            // Numbers for the added elements are reserved before the transaction opens. A negative
            // answer is thrown as a database error, so it takes the same failure path with no
            // element written.
            nextElementOrdinal = composite::ReserveElementOrdinals(database, globalDatabase, context,
                                                                   ElementsAt(addedElements));
            if (nextElementOrdinal < 0)
                throw wxSQLite3Exception(WXSQLITE_ERROR, "no transaction number");
            // One change per element, once: an element edited twice is written once.
            wxArrayInt modified;
            // Rows just added are left out: their insertion reads the row as it now stands, later
            // edits included.
            for (int row : modifiedElements)
                if (modified.Index(row) == wxNOT_FOUND && addedElements.Index(row) == wxNOT_FOUND)
                    modified.Add(row);
            // A throw on the way skips Commit, so elements and bank line change together.
            // FinishGroup comes last, when the elements have their final state, and its total
            // decides below whether a composite remains.
            DbTransaction transaction(database);
            for (int row : modified)
                RecordModifiedDetailItem(row);
            for (int row : addedElements)
                RecordAddedDetailItem(row);
            composite::DeleteElements(*database, context, deletedElements);
            total = composite::FinishGroup(*database, context, globalOrdinal, instrument);
            transaction.Commit();
        },
        _("Update 2 failed"));
    if (!written)
        return false;
    // Written: the next opening starts from the stored group.
    addedElements.Clear();
    // These lists hold grid row numbers, so they are emptied along with the grid; a number left
    // behind would point at another element next time.
    modifiedElements.Clear();
    deletedElements.Clear();
    gridCompositeItems->ClearGrid();
    if (gridCompositeItems->GetNumberRows() > 0)
        gridCompositeItems->DeleteRows(0, gridCompositeItems->GetNumberRows());
    // With a total of zero the form closes instead of showing an amount, and RebuildList asks for
    // the list to be built again.
    if (total == 0)
    {
        dtx.RebuildList = true;
        EndModal(5038);
        return true;
    }
    SetQuietly(textCtrlMVMontant, MontantToEurosToString(total, dtx.SeparatorComma));
    dtx.Montant = wxString::Format("%ld", total);
    return true;
}

void MouvementCC::OnBUTTONCompositeAmountClick(wxCommandEvent&)
{
    // Three openings follow from this: a recorded row, whose elements come from the base; an
    // unrecorded one with elements already in the grid; and a fresh one, which starts with empty
    // fields.
    const bool recorded = modifying && !dtx.Ordinal.empty() && dtx.Ordinal != "-1";
    // Cancel puts the form back exactly as it was before the dialog opened.
    struct Kept
    {
        wxTextCtrl* field;
        wxString text;
        bool enabled;
    };
    std::vector<Kept> kept;
    for (wxTextCtrl* field : {textCtrlMVTiers, textCtrlMVMontant, textCtrlMVInstrument, textCtrlMVCategorie,
                              textCtrlMVCCNote, textCtrlCCNumCarte})
        kept.push_back({field, field->GetValue(), field->IsEnabled()});
    const bool treeEnabled = treeCtrlCategoriesMv->IsEnabled();
    const bool associationShown = sizerAssociation != nullptr && sizerMontant->IsShown(sizerAssociation);
    const MouvementCCDTX keptData = dtx;
    const bool keptGroupRow = groupRow;
    if (sizerAssociation != nullptr)
        sizerMontant->Show(sizerAssociation, false, true);
    const bool pendingElements = !recorded && gridCompositeItems->GetNumberRows() > 0;
    if (!recorded && !pendingElements)
    {
        SetQuietly(textCtrlMVMontant, wxString());
        SetQuietly(textCtrlMVInstrument, wxString());
        SetQuietly(textCtrlMVCategorie, wxString());
        treeCtrlCategoriesMv->Enable(false);
    }
    SetQuietly(textCtrlCCNumCarte, wxString());
    textCtrlCCNumCarte->Enable(false);

    // A stored row opens on its stored elements: the grid and the lists
    // start afresh from the base at each opening.
    wxString reference = groupRow ? groupInitialNote : textCtrlMVCCNote->GetValue();
    if (recorded)
    {
        globalOrdinal = dtx.Ordinal;
        addedElements.Clear();
        modifiedElements.Clear();
        deletedElements.Clear();
        if (gridCompositeItems->GetNumberRows() > 0)
            gridCompositeItems->DeleteRows(0, gridCompositeItems->GetNumberRows());
        bool shared = false;
        GuardDatabase(this, {}, [&] {
            if (groupRow)
                for (const composite::Element& e : composite::ReadElements(*database, reference))
                    composite::AppendElement(gridCompositeItems, e);
            else
                shared = reference.empty() || composite::NoteUsedElsewhere(*database, reference, dtx.Ordinal);
        });
        // An ordinary row becomes a bank line under a reference of its own.
        if (!groupRow && shared)
            reference.clear();
    }

    newTier.clear();
    CompositeAmountDTX data;
    data.Database = database;
    // The grid, the three lists and the new third party are passed by pointer, so the dialog
    // changes the form's own members. The other results are in the dialog's copy and are read back
    // after it closes.
    data.OpenerGrid = gridCompositeItems;
    data.NewRows = &addedElements;
    data.ModifiedRows = &modifiedElements;
    data.DeletedOrdinals = &deletedElements;
    data.NewTier = &newTier;
    data.LedgerNumberList = dtx.LedgerNumberList;
    data.CardNumberList = dtx.MemberCardNumbers;
    data.DebitCredit = dtx.DebitCredit;
    data.InstrumentList = dtx.InstrumentDisplayList;
    data.DbTermsLocal = dtx.DbTermsLocal;
    data.DbTermsEnglish = dtx.DbTermsEnglish;
    data.Categorie = dtx.Categorie;
    data.ThirdPartyList = dtx.ThirdPartyList;
    data.CategoryList = dtx.CategoryList;
    data.Font = dtx.Font;
    data.SeparatorComma = dtx.SeparatorComma;
    data.AssociationMode = dtx.UseMemberCards;
    data.MembershipCategory = dtx.MembershipCategory;
    data.TableName = dtx.TableName.empty() ? wxString("Mouvements") : dtx.TableName;
    data.FirstYear = dtx.ExerciseStartYear;
    data.TransactionDate = dtx.DateOperation;
    data.Modified = false;
    if (recorded || pendingElements)
    {
        data.Mode = "Modify";
        data.Montant = textCtrlMVMontant->GetValue();
        data.Note = reference;
    }
    else
        data.Mode = "New";

    CompositeAmount dialog(this, ID_COMPOSITEAMOUNT, _("Composite amount"), wxDefaultPosition, wxDefaultSize,
                           wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxRESIZE_BORDER | wxTAB_TRAVERSAL);
    dialog.dtx = data;
    const int code = ShowModalKeepingFocus(dialog);
    data = dialog.dtx;

    if (code != wxID_OK)
    {
        for (const Kept& k : kept)
        {
            SetQuietly(k.field, k.text);
            k.field->Enable(k.enabled);
        }
        treeCtrlCategoriesMv->Enable(treeEnabled);
        // A request to rebuild the list must survive the return to the earlier dtx.
        const bool rebuild = dtx.RebuildList;
        dtx = keptData;
        dtx.RebuildList = dtx.RebuildList || rebuild;
        groupRow = keptGroupRow;
        if (associationShown)
            sizerMontant->Show(sizerAssociation, true, true);
        // Showing the sizer again shows everything in it, so the fields are set once more by the
        // two settings, or unused ones would appear.
        staticTextNumCarte->Show(dtx.UseMemberCards);
        textCtrlCCNumCarte->Show(dtx.UseMemberCards);
        staticTextNumGL->Show(dtx.UseLedgerNumbers);
        textCtrlCCNumGL->Show(dtx.UseLedgerNumbers);
        Layout();
        CheckOk();
        return;
    }

    if (!newTier.empty())
        GuardDatabase(this, {}, [&] {
            // OR IGNORE makes a third party already in the table no error.
            ExecuteBoundAlone(*database, "INSERT OR IGNORE INTO Tiers (Tier, InfoDivers, NCarte) VALUES (?1, '', '')",
                              {newTier});
        });

    if (data.Montant == "0.00")
    {
        // The last element went: the whole composite goes, or, never
        // recorded, nothing was written and the form starts afresh.
        if (recorded)
        {
            // The form closes once the deletion has gone through; after a failure it stays open.
            const composite::GroupContext context = GroupContextOf(reference);
            if (GuardDatabase(
                    this, {database},
                    [&] { composite::DeleteGroup(*database, context.compte, reference, globalOrdinal); },
                    _("Update 1 failed")))
            {
                dtx.RebuildList = true;
                EndModal(5038);
            }
            return;
        }
        addedElements.Clear();
        modifiedElements.Clear();
        deletedElements.Clear();
        SetQuietly(textCtrlMVMontant, wxString());
        SetQuietly(textCtrlMVCategorie, wxString());
        treeCtrlCategoriesMv->Enable(true);
        textCtrlMVMontant->Enable(true);
        textCtrlMVCCNote->Enable(true);
        groupRow = false;
        CheckOk();
        return;
    }

    Layout();
    // The first element's instrument stands for the whole bank line. It is read now because
    // writing a stored composite empties the grid.
    const wxString instrument =
        gridCompositeItems->GetNumberRows() > 0 ? gridCompositeItems->GetCellValue(0, composite::ColInstrument)
                                                : wxString();
    if (!instrument.empty())
    {
        SetQuietly(textCtrlMVInstrument, instrument);
        dtx.Instrument = StoredTerm(instrument);
    }
    // Direction and category go into dtx before the write below, since GroupContextOf takes them
    // from there.
    dtx.DebitCredit = data.CreditSelected ? "C" : "D";
    dtx.Categorie = data.Categorie;
    SetQuietly(textCtrlMVCategorie, wxGetTranslation(data.Categorie));
    groupRow = true;
    // Together with the three lists, this decides whether a stored row is written below. An
    // unrecorded composite stays in the grid and lists for now.
    elementsChanged = data.Modified;
    // Goes through cents to get the form's own separator: "12.50" becomes 1250, then "12,50" when
    // the comma is in use.
    SetQuietly(textCtrlMVMontant, MontantToEurosToString(EurosToLong(data.Montant), dtx.SeparatorComma));
    SetQuietly(textCtrlMVCCNote, data.Note);
    dtx.Note = data.Note;
    groupInitialNote = data.Note;
    // The amount now comes from the elements and the note is their reference, so neither may be
    // edited by hand while the composite is held.
    textCtrlMVMontant->Enable(false);
    textCtrlMVCCNote->Enable(false);
    treeCtrlCategoriesMv->Enable(false);
    // Set by hand because the quiet write above kept the amount's handler from running; CheckOk
    // comes after.
    amountEmpty = false;
    amountValid = true;

    // A stored row: its bank line and elements are written now, together.
    if (recorded && (elementsChanged || !addedElements.IsEmpty() || !modifiedElements.IsEmpty() ||
                     !deletedElements.IsEmpty()))
        WriteStoredComposite(data.Note, instrument);
    CheckOk();
    Fit();
    Layout();
    // The composite is in the form: Enter now records it, where the focus
    // left on the button would open the dialog again.
    if (buttonOk->IsEnabled())
        buttonOk->SetFocus();
    else
        buttonCompositeAmount->Navigate();
}
