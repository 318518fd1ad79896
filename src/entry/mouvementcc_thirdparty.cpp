// The transaction form's third party, instrument and client cheque bank:
// the lists, the names typed ahead, and a known third party's defaults.

#include "entry/mouvementcc.h"

#include "database/bound.h"
#include "foundation/dberror.h"
#include "foundation/lettres.h"
#include "foundation/tree.h"
#include "thirdparties/shortlist.h"

#include <wx/intl.h>
#include <wx/listbox.h>
#include <wx/msgdlg.h>
#include <wx/textctrl.h>

// Lets the third party, the instrument and the bank be typed or picked, and fills in the defaults
// remembered for a known third party. The third-party list box shows the most-used names, a
// separator, then the full list; mostUsedShown must match the rows on display, because filling,
// picking, deleting and the jump to a letter all compute rows from it. Without that block there is
// no separator, and the full list starts at row 0. Typing and picking both lead to dtx.Tier and,
// through ApplyPrototype, to the instrument and category, while prototypeShownFor remembers whose
// defaults are in the fields.
int MouvementCC::SeparatorRow() const
{
    return mostUsedShown > 0 ? mostUsedShown : -1;
}

void MouvementCC::FillTiersList()
{
    listBoxMVTiers->Clear();
    mostUsedShown = 0;
    // The most-used block fills what the list shows at once.
    const int rowHeight = std::max(1, static_cast<int>(1.5 * dtx.LineHeight));
    const int fit = std::max(0, listBoxMVTiers->GetClientSize().y / rowHeight);
    wxArrayString rows;
    if (dtx.MostUsedThirdParties != nullptr && !dtx.MostUsedThirdParties->IsEmpty() && fit > 0)
    {
        const size_t n = std::min(static_cast<size_t>(fit), dtx.MostUsedThirdParties->size());
        for (size_t i = 0; i < n; ++i)
            rows.Add((*dtx.MostUsedThirdParties)[i]);
        // The separator takes a row of its own but is not counted in mostUsedShown: with 6 names
        // it stands at row 6 and the full list starts at row 7.
        rows.Add(separatorLine);
        mostUsedShown = static_cast<int>(n);
    }
    if (dtx.ThirdPartyList != nullptr)
        for (const wxString& name : *dtx.ThirdPartyList)
            rows.Add(name);
    listBoxMVTiers->Append(rows);
    // The form's third party stands chosen: the list taking the keyboard
    // focus then keeps it, where GTK would choose its first row.
    if (!dtx.Tier.empty() && dtx.ThirdPartyList != nullptr)
    {
        const int at = dtx.ThirdPartyList->Index(dtx.Tier);
        if (at != wxNOT_FOUND)
            listBoxMVTiers->SetSelection(at + (mostUsedShown > 0 ? mostUsedShown + 1 : 0));
    }
    thirdPartyCount = dtx.ThirdPartyList != nullptr ? static_cast<int>(dtx.ThirdPartyList->size()) : 0;
}

// Looks the name up with case in PrototypeTiers and reads its instrument, category and bank at the
// same index. fromPick tells a choice in the list from a name typed to completion, which differ in
// how the bank is treated. An unknown name, or an instrument this account doesn't offer, clears
// the fields instead.
void MouvementCC::ApplyPrototype(const wxString& name, bool fromPick)
{
    // No defaults: the instrument goes, and the category but a composite's.
    auto clearDefaults = [this] {
        textCtrlMVInstrument->Clear();
        if (!groupRow)
            textCtrlMVCategorie->Clear();
    };
    prototypeIndex = dtx.PrototypeTiers != nullptr ? dtx.PrototypeTiers->Index(name, true) : wxNOT_FOUND;
    if (prototypeIndex == wxNOT_FOUND)
    {
        clearDefaults();
        return;
    }
    const size_t at = static_cast<size_t>(prototypeIndex);
    // A missing or shorter list gives an empty text instead of a read past its end.
    auto entryOf = [at](const wxArrayString* list) {
        return list != nullptr && at < list->size() ? (*list)[at] : wxString();
    };
    const wxString instrument = entryOf(dtx.PrototypeInstruments);
    const wxString category = entryOf(dtx.PrototypeCategories);
    const wxString bank = entryOf(dtx.PrototypeBanks);
    // An instrument remembered on another kind of account is not offered here.
    if (instrumentNames.Index(instrument, true) == wxNOT_FOUND)
    {
        dtx.Instrument.clear();
        dtx.Categorie.clear();
        dtx.DebitCredit.clear();
        clearDefaults();
        return;
    }
    SetQuietly(textCtrlMVInstrument, wxGetTranslation(instrument));
    // A pick keeps the remembered bank only for a client check; a typed name brings it back for
    // any instrument.
    if (fromPick && instrument != "Client check")
        textCtrlMVBank->Clear();
    else
        SetQuietly(textCtrlMVBank, bank);
    dtx.Instrument = instrument;
    // The card system's own name stays visible in the field, while dtx carries "Card debit". The
    // sense below is looked up under the original name, which was just found in instrumentNames.
    if (!dtx.CardPaymentSystem.empty() && instrument == dtx.CardPaymentSystem)
        dtx.Instrument = "Card debit";
    dtx.DebitCredit = entry::SenseOf(instrument, instrumentNames, instrumentSenses, "D");
    // Must follow the change of dtx.Instrument, which AccountingDateNow reads.
    dtx.DateComptabilisation = AccountingDateNow();
    prototypeCategory = category;
    // A composite's category is not taken from the third party; the remembered one is only kept in
    // prototypeCategory.
    if (groupRow)
    {
        if (!fromPick)
            SetQuietly(textCtrlMVCategorie, wxString());
        return;
    }
    SetQuietly(textCtrlMVCategorie, category);
    dtx.Categorie = category;
    PositionTreeItem(treeCtrlCategoriesMv, category);
}

// Typing takes one of two ways: a name that tierCompletion knows is adopted with its defaults, and
// any other text becomes a possible new third party. The defaults given by a known name are
// withdrawn as soon as the text no longer stands for it.
void MouvementCC::OnTEXTCTRLMVTiersTextUpdated(wxCommandEvent&)
{
    if (settingFields)
        return;
    const wxString text = textCtrlMVTiers->GetValue();
    const wxString known = tierCompletion->KnownName();
    if (!known.empty())
    {
        newThirdParty = false;
        tierFromList = true;
        dtx.Tier = known;
        // The search starts at the top, so a name that is also among the most used is found in
        // that block.
        const int row = listBoxMVTiers->FindString(known, true);
        if (row != wxNOT_FOUND)
            listBoxMVTiers->SetFirstItem(row);
        // Defaults are applied once per name. Without this test, each further text event under the
        // same name would overwrite an instrument or category the user has chosen since.
        if (!groupChanged && known != prototypeShownFor)
        {
            ApplyPrototype(known, false);
            prototypeShownFor = known;
        }
    }
    else
    {
        if (listBoxMVTiers->GetSelection() != wxNOT_FOUND)
            listBoxMVTiers->SetSelection(wxNOT_FOUND);
        // Blanks alone don't make a new third party. The copy matters, as Trim changes the string
        // it is called on.
        newThirdParty = !wxString(text).Trim().empty();
        tierFromList = false;
        dtx.Tier = TierText();
        // The defaults of a known name go when the name is no longer it.
        if (!prototypeShownFor.empty())
        {
            prototypeShownFor.clear();
            SetQuietly(textCtrlMVInstrument, wxString());
            dtx.Instrument.clear();
            if (!groupRow)
            {
                SetQuietly(textCtrlMVCategorie, wxString());
                dtx.Categorie.clear();
            }
        }
    }
    tierChanged = !text.empty();
    CheckOk();
}

// The known name wins over the typed text; otherwise the text is trimmed at both ends. Creation,
// modification and repetition all take the name from here, so they record the same one.
wxString MouvementCC::TierText() const
{
    const wxString known = tierCompletion->KnownName();
    return !known.empty() ? known : wxString(textCtrlMVTiers->GetValue()).Trim(true).Trim(false);
}

void MouvementCC::OnLISTBOXMVTiersSelected(wxCommandEvent&)
{
    const int row = listBoxMVTiers->GetSelection();
    if (row == wxNOT_FOUND)
        return;
    // The separator is no name: its selection is undone and nothing else changes.
    if (row == SeparatorRow())
    {
        listBoxMVTiers->SetSelection(wxNOT_FOUND);
        return;
    }
    tierChanged = true;
    tierFromList = true;
    newThirdParty = false;
    SetQuietly(textCtrlMVTiers, listBoxMVTiers->GetString(static_cast<unsigned>(row)));
    tierCompletion->Reset();
    dtx.Tier = textCtrlMVTiers->GetValue();
    textCtrlMVTiers->SetInsertionPointEnd();
    // A composite takes the name but no defaults, since its category comes from its group.
    if (!groupRow)
    {
        ApplyPrototype(dtx.Tier, true);
        // Marks these defaults as applied, so the typing handler doesn't apply them again for the
        // same name.
        prototypeShownFor = dtx.Tier;
    }
    CheckOk();
}

void MouvementCC::OnLbTiersRightUp(wxMouseEvent&)
{
    clickedTierRow = listBoxMVTiers->GetSelection();
    // Only the most-used block can be shortened. The test also excludes the separator, whose row
    // equals mostUsedShown, and every row when there is no block.
    if (clickedTierRow == wxNOT_FOUND || clickedTierRow >= mostUsedShown)
        return;
    const wxString name = listBoxMVTiers->GetString(static_cast<unsigned>(clickedTierRow));
    wxString question = _("Delete 'T*ier'?");
    question.Replace("T*ier", name);
    if (wxMessageBox(question, wxEmptyString, wxYES_NO, this) != wxYES)
        return;
    GuardDatabase(this, {database}, [&] {
        wxArrayString scratch;
        // The stored shortlist comes first: if this call throws, the list box and its count are
        // left as they were. The scratch list stands in when the form has no most-used list.
        RemoveFromShortlist(*database, name, dtx.MostUsedThirdParties != nullptr ? dtx.MostUsedThirdParties : &scratch);
        listBoxMVTiers->Delete(static_cast<unsigned>(clickedTierRow));
        // Has to fall with each deleted row, or every later row computation would be off by one.
        --mostUsedShown;
        // With the last name gone the separator moves up to row 0 and is removed too, so that the
        // full list starts at 0, as a count of 0 implies.
        if (mostUsedShown == 0 && listBoxMVTiers->GetCount() > 0 &&
            listBoxMVTiers->GetString(0) == separatorLine)
            listBoxMVTiers->Delete(0);
        SetQuietly(textCtrlMVTiers, wxString());
    });
}

// Shared by the third-party list and the category tree. The picker opens at the horizontal
// position of the column it serves, and its modal result is the character code of the letter, with
// 0 for none.
int MouvementCC::PickLetter(const wxWindow* column)
{
    Lettres picker(this, wxID_ANY, wxEmptyString, wxPoint(GetPosition().x + column->GetPosition().x, GetPosition().y),
                   wxDefaultSize, wxCLOSE_BOX);
    return picker.ShowModal();
}

void MouvementCC::OnBITMAPBUTTONLettresTiersClick(wxCommandEvent&)
{
    const int letter = PickLetter(listBoxMVTiers);
    if (letter == 0)
        return;
    // Skips the most-used block and the separator, so the jump lands in the full list: with 6
    // most-used names the search starts at row 7.
    const unsigned first = mostUsedShown > 0 ? static_cast<unsigned>(mostUsedShown) + 1 : 0;
    for (unsigned row = first; row < listBoxMVTiers->GetCount(); ++row)
    {
        const wxString text = listBoxMVTiers->GetString(row);
        if (!text.empty() && static_cast<int>(text.Left(1).Upper()[0]) == letter)
        {
            listBoxMVTiers->SetFirstItem(static_cast<int>(row));
            break;
        }
    }
    listBoxMVTiers->SetFocus();
}

// True only when the check answers Ok. The name of another account is explained to the user and
// the focus goes back to the field; any other refusal returns false without a message from here.
bool MouvementCC::CheckTiers()
{
    const wxString name = textCtrlMVTiers->GetValue();
    const entry::TierCheck check =
        entry::CheckTierName(name, textCtrlMVCategorie->GetValue(), otherAccounts, dtx.Compte,
                             isTransfer || transferRow);
    if (check == entry::TierCheck::AccountName)
    {
        wxString message = _("'*' is the name of an account.\n\nTo credit an account, use the 'Account to account' "
                             "button.\nOtherwise, use a different name for the third party, or change the account "
                             "name (Entry 'Accounts' in the 'Management' menu).");
        message.Replace("*", wxString(name).Trim(false).Trim(true));
        wxMessageBox(message, _("Message"), wxOK | wxCENTRE, this);
        textCtrlMVTiers->SetFocus();
    }
    return check == entry::TierCheck::Ok;
}

// Each kind of instrument settles the fields its own way: a card system, a recorded value, an
// advance or buy up with its transfer, or a plain instrument. The composite's category and the
// accounting date come after the branches because they depend on the sense and instrument those
// leave behind.
void MouvementCC::OnLISTBOXMVInstrumentSelected(wxCommandEvent&)
{
    const int row = listBoxMVInstrument->GetSelection();
    if (row == wxNOT_FOUND)
        return;
    instrumentChanged = true;
    const wxString shown = listBoxMVInstrument->GetString(static_cast<unsigned>(row));
    dtx.Instrument = StoredTerm(shown);
    dtx.DebitCredit = entry::SenseOf(dtx.Instrument, instrumentNames, instrumentSenses, dtx.DebitCredit);

    if (!dtx.CardPaymentSystem.empty() && shown == dtx.CardPaymentSystem)
    {
        const wxString former = textCtrlMVCCNote->GetValue();
        // The name of the card system would be lost once the instrument becomes "Card debit", so
        // it goes in front of the note: "Visa" and "lunch" become "Visa - lunch".
        textCtrlMVCCNote->SetValue(former.empty() ? shown : shown + " - " + former);
        dtx.Instrument = "Card debit";
        SetQuietly(textCtrlMVInstrument, wxGetTranslation("Card debit"));
        dtx.DebitCredit = "D";
    }
    else if (dtx.Instrument == "Year-end value" || dtx.Instrument == "Update value")
    {
        if (dtx.Instrument == "Year-end value")
        {
            bool taken = false;
            GuardDatabase(this, {}, [&] {
                FirstBound(*database,
                           "SELECT Montant FROM Mouvements WHERE Compte = ? AND Instrument = 'Year-end value'",
                           dtx.Compte, &taken);
            });
            // Refused when the account already has such a row. The early return skips the
            // accounting date and CheckOk at the end.
            if (taken)
            {
                listBoxMVInstrument->SetSelection(wxNOT_FOUND);
                textCtrlMVInstrument->Clear();
                textCtrlMVCategorie->Clear();
                wxMessageBox(_("Only one transaction '") + _("Year-end value") + _("' can be recorded each year"),
                             _("Message"), wxOK | wxCENTRE, this);
                return;
            }
        }
        const wxString term = wxGetTranslation(dtx.Instrument);
        // A recorded value has no free choice of third party or category: the establishment and
        // the instrument's own term fill them, and the tree is disabled to match.
        SetQuietly(textCtrlMVTiers, dtx.Etablissement);
        SetQuietly(textCtrlMVInstrument, term);
        SetQuietly(textCtrlMVCategorie, term);
        dtx.Note = _("Recorded value: ") + textCtrlMVMontant->GetValue();
        if (dtx.CategoryList != nullptr && dtx.CategoryList->Index(term, true) == wxNOT_FOUND)
        {
            // The term joins the list in memory only; this branch writes nothing to the Categories
            // table.
            dtx.CategoryList->Add(term);
            dtx.CategoryList->Sort();
            categoryRoot = GenerateTree(treeCtrlCategoriesMv, wxEmptyString, dtx.CategoryList);
        }
        treeCtrlCategoriesMv->Enable(false);
    }
    else if (dtx.Instrument == "Advance" || dtx.Instrument == "Buy up")
    {
        treeCtrlCategoriesMv->Enable(false);
        SetQuietly(textCtrlMVInstrument, wxGetTranslation(dtx.Instrument));
        if (dtx.AccountType == "Life Insurance")
        {
            const wxString category = _("Investment") + ":" + textCtrlMVInstrument->GetValue();
            SetQuietly(textCtrlMVCategorie, category);
            // Stored before the account is chosen, so the category remains even when that choice
            // is then cancelled.
            EnsureCategory(category);
        }
        // The accounts are read afresh for the choice. The former list returns if the user
        // cancels, because CheckTiers also uses it to recognise account names.
        const wxArrayString kept = otherAccounts;
        otherAccounts.Clear();
        ReadOtherAccounts();
        wxString account;
        if (ChooseAccountToCredit(&account))
        {
            TransferTo(account);
            wxString category;
            // Only a credited life insurance gets a category of its own. Otherwise RecordCreation
            // gives the other side this side's category.
            if (IsLifeInsurance(account) && AskInvestmentCategory(&category))
                twin.categorie = category;
        }
        else
            otherAccounts = kept;
    }
    else
    {
        SetQuietly(textCtrlMVInstrument, shown);
        treeCtrlCategoriesMv->Enable(true);
    }

    // Overrides what the branches above put in the category: a composite is named by its sense
    // alone, and the tree is closed again even where a branch enabled it.
    if (groupRow)
    {
        textCtrlMVCategorie->SetValue(dtx.DebitCredit == "D" ? _("Grouped debits") : _("Grouped credits"));
        treeCtrlCategoriesMv->Enable(false);
    }
    dtx.DateComptabilisation = AccountingDateNow();
    CheckOk();
}

// Doesn't look at settingFields, unlike the handlers for the third party and the bank. Without an
// operation date there is nothing to derive, and the form is not checked.
void MouvementCC::OnTEXTCTRLMVInstrumentTextUpdated(wxCommandEvent&)
{
    if (dtx.DateOperation.empty())
        return;
    dtx.DateComptabilisation = AccountingDateNow();
    CheckOk();
}

// Completes the bank while it is typed. Text before the insertion point counts as typed, and text
// after it as left over from an earlier completion.
void MouvementCC::OnTEXTCTRLMVBankTextUpdated(wxCommandEvent&)
{
    if (settingFields)
        return;
    bankInsertionPoint = textCtrlMVBank->GetInsertionPoint();
    const wxString text = textCtrlMVBank->GetValue();
    // An empty field, or an insertion point at the very start, leaves no prefix to complete. The
    // field is emptied and OK is disabled directly, without CheckOk.
    if (text.empty() || bankInsertionPoint == 0)
    {
        if (listBoxMVBanks->GetCount() > 0)
        {
            listBoxMVBanks->SetFirstItem(0);
            listBoxMVBanks->SetSelection(wxNOT_FOUND);
        }
        SetQuietly(textCtrlMVBank, wxString());
        textCtrlMVBank->SetInsertionPoint(0);
        EnableOk(false);
        return;
    }
    const wxString prefix = text.Left(static_cast<size_t>(bankInsertionPoint));
    wxArrayString banks;
    for (unsigned i = 0; i < listBoxMVBanks->GetCount(); ++i)
        banks.Add(listBoxMVBanks->GetString(i));
    const int found = entry::BankCompleting(banks, prefix);
    if (found != -1)
    {
        listBoxMVBanks->SetFirstItem(found);
        SetQuietly(textCtrlMVBank, banks[static_cast<size_t>(found)]);
        // Put back where the user was typing, so the next key extends the prefix and not the
        // completed name.
        textCtrlMVBank->SetInsertionPoint(bankInsertionPoint);
        CheckOk();
    }
    else
    {
        // Only the prefix is kept, dropping the rest of a former completion: "Credit" completed
        // from "Cr" becomes "Croedit" when an "o" is typed, and "Cro" is left if no bank matches
        // it.
        SetQuietly(textCtrlMVBank, entry::FirstUpper(prefix));
        textCtrlMVBank->SetInsertionPointEnd();
        CheckOk();
    }
    Refresh();
}

void MouvementCC::OnLISTBOXMVBanksSelected(wxCommandEvent&)
{
    const int row = listBoxMVBanks->GetSelection();
    if (row == wxNOT_FOUND)
        return;
    SetQuietly(textCtrlMVBank, listBoxMVBanks->GetString(static_cast<unsigned>(row)));
    CheckOk();
}
