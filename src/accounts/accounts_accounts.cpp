// The main frame's commands of the accounts: the account list, credit cards,
// the groups managers, loan limits and the card use of the last 30 days.

#include "app/accounts.h"

#include "accounts/account_recording.h"
#include "accounts/account_rules.h"
#include "accounts/card_use.h"
#include "accounts/composites.h"
#include "accounts/creditcards.h"
#include "accounts/gestioncomptes.h"
#include "accounts/group_edits.h"
#include "accounts/updateloanlimit.h"
#include "foundation/amounts.h"
#include "foundation/dberror.h"
#include "reports/detaildesoperations.h"
#include "reports/listwindow.h"

#include <wx/button.h>
#include <wx/msgdlg.h>
#include <wx/stattext.h>

// Holds pointers into the frame, not copies, so a change made through them is at once a change of
// the frame's own lists. They must not outlive the frame.
accounts::AccountLists accounts::ListsOf(Accounts& frame)
{
    AccountLists lists;
    lists.all = &frame.allAccounts;
    lists.types = &frame.allAccountsTypes;
    lists.current = &frame.currentAccounts;
    lists.stocks = &frame.stockAccounts;
    lists.consolidated = &frame.consolidatedAccounts;
    lists.accountGroups = &frame.accountGroups;
    return lists;
}

// Runs the account list dialog, then works out what became of the account on display. The screen
// is reloaded after OK, and also after a cancel when that account was renamed or deleted.
void Accounts::OnMENUITEMGestionComptesClick(wxCommandEvent&)
{
    CloseOpenReports();
    const wxString shown = staticHeader3 != nullptr ? staticHeader3->GetLabel() : compte;
    // Copied before the dialog opens, because the test for a deleted account below has to know
    // whether the shown name was listed at that time.
    const wxArrayString accountsBefore = allAccounts;

    GestionComptes dialog(this, ID_GESTIONCOMPTES, _("Accounts management"));
    GestionComptesDTX data;
    data.Database = db;
    data.GlobalDatabase = globalDb;
    data.Font = applicationFont;
    data.SecondFont = headerFont;
    accounts::HandOver(data, accounts::ListsOf(*this));
    data.GroupCaptions = &groupCaptions;
    data.CurrencyList = &currencies;
    data.DbTermsEnglish = &dbTermsEnglish;
    data.DbTermsLocal = &dbTermsTranslated;
    dialog.dtx = data;
    const int result = dialog.ShowModal();
    data = dialog.dtx;

    // The shown account may have been renamed or deleted, whatever the button.
    gestionComptesList1 = dialog.renamedFrom;
    // The two lists go together by index, old name and new name. They are read in order, so a
    // chain is followed: with A to B and then B to C, a shown A ends as C.
    gestionComptesList2 = dialog.renamedTo;
    wxString account = shown;
    for (size_t i = 0; i < gestionComptesList1.size(); ++i)
        if (gestionComptesList1[i] == account)
            account = gestionComptesList2[i];
    // A consolidated account deleted in the groups manager opened from the
    // list leaves no DeletedAccount behind, yet it is gone as well.
    const bool deleted = allAccounts.Index(account, true) == wxNOT_FOUND &&
                         (!data.DeletedAccount.empty() || accountsBefore.Index(shown, true) != wxNOT_FOUND);

    if (result == wxID_OK || deleted || account != shown)
    {
        if (deleted)
        {
            if (allAccounts.empty())
            {
                wxMessageBox(_("Without an account, it is impossible to use this application.\n\nTo add an "
                               "account, use menu entry 'Management/Accounts (Add)'"),
                             _("Message"), wxOK | wxCENTRE, this);
                if (buttonComptes != nullptr)
                    buttonComptes->Enable(false);
                return;
            }
            account = allAccounts[0];
        }
        // Set before the type is read, as the query takes its account from compte; the type then
        // decides which of the two views is loaded.
        compte = account;
        GuardDatabase(this, {}, [&] { compteType = accounts::GetAccountType(db, compte); });
        if (compteType == "Stocks")
        {
            stocksAccountShown = true;
            LoadCompteTitres(compte);
        }
        else
        {
            stocksAccountShown = false;
            LoadCompteCourant(compte, wxString());
        }
    }
    if (buttonComptes != nullptr)
        buttonComptes->Enable(allAccounts.size() > 1);
}

void Accounts::OnMENUITEMCreditcardsClick(wxCommandEvent&)
{
    CreditCardsDTX data;
    data.Database = db;
    data.AccountList = currentAccounts;
    data.Font = applicationFont;
    CreditCards dialog(this, ID_CREDITCARDS, _("CreditCards"));
    dialog.dtx = data;
    dialog.ShowModal();
}

// Fills in what the group commands share; the caller sets the list pointers in data first. The
// dialog's own dtx is not copied back, so changes reach the frame through those pointers.
void accounts::ShowGroups(Accounts* frame, int mode, const wxString& fallbackKind, const wxString& membersCaption,
                          const wxString& groupsCaption, const wxString& nameCaption, CompositesDTX& data)
{
    data.Database = frame->db;
    data.Font = frame->applicationFont;
    data.GroupCaptions = &frame->groupCaptions;
    // Composites finds its mode again by looking up this caption, so it has to be the entry at
    // index mode or a name the dialog knows itself. With three captions, mode 3 has no entry and
    // the fallback is taken.
    data.GroupKind = frame->groupCaptions.size() > static_cast<size_t>(mode) ? frame->groupCaptions[mode] : fallbackKind;
    data.MembersCaption = membersCaption;
    data.GroupsCaption = groupsCaption;
    data.NameCaption = nameCaption;
    Composites dialog(frame, ID_COMPOSITES, _("Composites"));
    dialog.dtx = data;
    dialog.ShowModal();
}

void Accounts::OnMENUITEMGestionAccountsGroupsClick(wxCommandEvent&)
{
    CompositesDTX data;
    data.GroupList = &accountGroups;
    data.MemberList = &currentAccounts;
    data.CurrencyList = &currencies;
    accounts::ShowGroups(this, accounts::GroupAccounts, _("Grouped accounts"), _("Accounts"), _("Grouped accounts"),
               _("Group name"), data);
}

void Accounts::OnMENUITEMGestionThirdPartiesGroupsClick(wxCommandEvent&)
{
    CompositesDTX data;
    data.GroupList = &tierGroups;
    data.MemberList = &tiers;
    data.CurrencyList = &currencies;
    accounts::ShowGroups(this, accounts::GroupThirdParties, _("Grouped third parties"), _("Third parties"),
               _("Grouped third parties"), _("Group name"), data);
}

void Accounts::OnMENUITEMGestionComptesChequesConsolidesClick(wxCommandEvent&)
{
    // Read before the dialog is built, so a failed query opens no window. A local list is enough,
    // since ShowGroups returns only once the modal dialog is closed.
    wxArrayString checkingCurrencies;
    if (!GuardDatabase(this, {}, [&] { checkingCurrencies = accounts::CheckingCurrencies(db); }))
        return;
    CompositesDTX data;
    data.GroupList = &consolidatedAccounts;
    // A consolidated account is an account as well as a group, so this mode hands over the account
    // lists too.
    data.AllAccountList = &allAccounts;
    data.AccountTypeList = &allAccountsTypes;
    data.AccountGroupList = &accountGroups;
    data.CurrencyList = &checkingCurrencies;
    accounts::ShowGroups(this, accounts::GroupConsolidated, _("Consolidated accounts"), _("Checking accounts"),
               _("Consolidated account"), _("Consolidated account name"), data);
}

// After OK, corrects two header labels in place instead of loading the account again.
void Accounts::OnMENUITEMUpdateLoanLimitClick(wxCommandEvent&)
{
    UpdateLoanLimitDTX data;
    data.Database = db;
    Updateloanlimit dialog(this, ID_UPDATELOANLIMIT, _("Update loan limit"));
    dialog.dtx = data;
    if (dialog.ShowModal() != wxID_OK)
        return;
    data = dialog.dtx;
    // The header shows the limit of the loan account on display only.
    if (data.Account != compte || compteType != "Loan")
        return;
    long limit = 0;
    data.LimitText.ToLong(&limit);
    if (staticSoldeToCome != nullptr)
        staticSoldeToCome->SetLabel(MontantToEurosToString(data.LimitText, true));
    // Limit and balance are added in the same unit: a limit of 500000 with soldeToDate at -120000
    // gives 380000.
    if (staticSoldeProjected != nullptr)
        staticSoldeProjected->SetLabel(MontantToEurosToString(limit + soldeToDate, true));
    Refresh();
    Update();
}

// Replaces the kept total and reads the result set to its end. A credit of 5000 and a debit of
// 12000 give -7000; no rows give 0.
long Accounts::CalculEncoursCarte(wxSQLite3ResultSet& rows)
{
    encoursCarte = accounts::CardUseTotal(rows);
    return encoursCarte;
}

// Moves the kept total by one entry without a query, so encoursCarte must already be up to date.
// From -7000, a debit of 2550 gives -9550 and the label reads 95, without sign or cents. With no
// button the total still moves.
long Accounts::UpdateEncoursCarte(wxButton* button, wxString sense, long amount)
{
    encoursCarte = accounts::CardUseAfterEntry(encoursCarte, sense, amount);
    if (button != nullptr)
        button->SetLabel(accounts::CardUseLabel(encoursCarte));
    return encoursCarte;
}

void Accounts::OnBUTTONEncoursCarteClick(wxCommandEvent&)
{
    if (encoursCarteQuery.empty())
        return;
    // Rows of one day by number, as they were recorded.
    if (!GuardDatabase(this, {}, [&] {
            // The sort goes at the very end of the kept text, so that when two years are joined
            // with UNION it orders the combined rows.
            encoursCarteRows = db->ExecuteQuery(encoursCarteQuery + " ORDER BY DateOperation, Ordinal");
        }))
        return;

    DetailDesOperationsDTX data = ListWindowData(*this);
    data.ListKind = _("Card limit check");
    data.Title = _("Card usage Between Start and End");
    data.StartDate = thirtyDaysBack;
    data.EndDate = todayIso;
    data.CardResultSet = &encoursCarteRows;
    data.TableName = "Mouvements";
    DetailDesOperations window(this, ID_DETAILDESOPERATIONS, _("List of transactions"));
    window.dtx = data;
    window.ShowModal();
}
