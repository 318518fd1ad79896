// The loan, savings and life-insurance view, the consolidated view of
// several checking accounts and the securities view.

#include "app/accounts.h"

#include "accounts/account_recording.h"
#include "accounts/compte.h"
#include "database/bound.h"
#include "foundation/amounts.h"
#include "foundation/dates.h"
#include "foundation/text.h"
#include "view/columnsets.h"
#include "view/viewsteps.h"

#include <wx/bmpbuttn.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/menu.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/tokenzr.h>

namespace
{

// Starting order of the consolidated list. It is copied into sortOrder, whose address then goes to
// the listing call, so the constant itself stays untouched.
const char* const defaultOrder = " DateOperation ASC, Montant ASC";

// One translated template serves both wordings. Replace changes each "*" it finds, so both places
// in the sentence get the same word: "year" when the exercise starts and ends in the same year,
// "exercise" when it spans two.
wxString OtherYearMessage(const Accounts& frame)
{
    wxString message = _("For transactions in another *\nload that * (Menu Year)");
    if (frame.exerciseStartYear == frame.exerciseEndYear)
        message.Replace("*", _("year"));
    else
    {
        message.Replace("*", _("exercise"));
        if (frame.language == "fr")
        {
            // In French "année" is feminine but "exercice" is masculine, so the articles of the
            // template must change with the word put in.
            message.Replace("une", "un");
            message.Replace("cette", "cet");
        }
    }
    return message;
}

// LoadCompteTitres calls this before its account form and again after it; an empty result there
// means that no current account is associated yet.
wxString AssociatedAccount(wxSQLite3Database* db, const wxString& account)
{
    return FirstBound(*db, "SELECT CompteAssocie FROM ComptesTitres WHERE Compte=?", account);
}

} // namespace

// compteType must already hold the account's type: the captions, the horizon, the listing and the
// return value all take it from there. An empty return means that the list does not exist yet or
// that the account could not be read.
wxString Accounts::LoadComptePret(wxString account, wxString)
{
    // The list is made when the first year opens; nothing is shown before.
    if (listCtrlMouvements == nullptr)
        return wxEmptyString;
    viewKind = ViewKind::loan;
    // Showing the box shows everything inside it, so the card label and button must be hidden
    // after this call, not before.
    sizerBalances->Show(sizerBalancesBox, true, true);
    // These accounts have no card use.
    staticEncoursCarte->Show(false);
    buttonEncoursCarte->Show(false);
    staticCCAssocie->SetLabel(wxEmptyString);
    staticSearchHelp->SetLabel(_("In Parties, Amounts,\nNotes, (full or partial)"));
    buttonInterro->Enable(true);
    nbRapprochesNonValides = nbMouvementsListed = nbNonRapproches = 0;
    // FindItem comes first because wxMenu::Enable asserts on an id that the menu does not hold.
    if (menuGestion->FindItem(ID_MENUITEM_UPDATE_LOAN_LIMIT))
        menuGestion->Enable(ID_MENUITEM_UPDATE_LOAN_LIMIT, true);
    staticListTitle->SetFont(listFont);
    bitmapButtonNouveauMouvement->Enable(true);
    buttonValiderSolde->Enable(true);
    checkBoxPresentationReleve->Show(false);

    try
    {
        wxSQLite3Statement statement = db->PrepareStatement(
            "SELECT Type, JourReleve, Currency, AuthorizedLimit FROM ComptesCourants WHERE Compte=?");
        statement.Bind(1, account);
        wxSQLite3ResultSet row = statement.ExecuteQuery();
        // Reset before the row is read: an account with no row in ComptesCourants must not keep
        // the currency, limit or statement day of the account shown before it.
        accountCurrency.clear();
        authorizedLimit = 0;
        jourReleve = 0;
        if (row.NextRow())
        {
            // The indexes follow the SELECT: 1 is JourReleve, 2 Currency, 3 AuthorizedLimit. A
            // NULL day or limit counts as 0.
            jourReleve = row.IsNull(1) ? 0 : row.GetInt(1);
            accountCurrency = row.GetAsString(2);
            authorizedLimit = row.IsNull(3) ? 0 : static_cast<long>(row.GetInt64(3).GetValue());
        }
        row.Finalize();
    }
    catch (const wxSQLite3Exception&)
    {
        wxMessageBox(_("Error accessing ComptesCourants"), _("Message"), wxOK | wxCENTRE, this);
        // Without these figures the view cannot be built, so the frame is asked to close and the
        // caller gets an empty type.
        Close();
        return wxString();
    }
    // These two captions are shared by all the views. The consolidated and securities views set
    // them back to "To come" and "Projected", so a new view must set them too.
    staticCaptionToCome->SetLabel(_("Limit"));
    staticCaptionProjected->SetLabel(_("Available"));
    LoadInstruments(compteType);
    // Despite its name, this label carries the exercise; the account's name goes into
    // staticHeader3.
    staticAccountName->SetLabel(exerciseLabel);
    sizerHeaderLine->Layout();
    accountNCarte = accountNumGL = false;
    messageOtherYear = OtherYearMessage(*this);

    cutoffDate = HorizonFor(compteType);
    GetAccountData(account, exerciseLabel, cutoffDate, false);
    ListHeaderCC(listCtrlMouvements, displayAccountColumn, displayAccountingDate, &dateColumnStart,
                 &dateColumnEnd, &categoryColumnStart, &categoryColumnEnd, &recColumnStart, &recColumnEnd,
                 &tierColumnStart, &tierColumnEnd);
    staticHeader3->SetLabel(accountModifiable ? account : account + _(" (Inactive)"));
    staticHeader2->SetLabel(wxGetTranslation(compteType));
    currencyLabel = accountCurrency.empty() ? wxString() : "(" + accountCurrency + ")";
    staticHeader4->SetLabel(currencyLabel);
    Layout();
    // Update repaints at once, so the new header is on screen before the listing starts.
    Update();
    ListAccountInDateOrder(*this, account, compteType);
    // For these accounts the projected figure is what can still be drawn: with a limit of 500000
    // and a balance to date of -320000 it is 180000. It is set after the listing, just before
    // SetSoldes receives it.
    soldeProjected = authorizedLimit + soldeToDate;
    SetSoldes(compteType, soldeToDate, soldeProjected, soldeReconciled);
    // Here compte is a plain account name. The consolidated view keeps a piece of an SQL condition
    // in the same member, so code that reads compte must know which view is shown.
    compte = account;
    return compteType;
}

// Shows several checking accounts as one list: collects the members' names, adds up their opening
// balances, joins the names into one filter and lists the result as a "Checking" account.
void Accounts::LoadCompteConsolidation(wxString account)
{
    // The list is made when the first year opens; nothing is shown before.
    if (listCtrlMouvements == nullptr)
        return;
    viewKind = ViewKind::consolidated;
    staticHeader2->SetLabel(wxGetTranslation("Consolidation"));
    staticHeader4->SetLabel(wxEmptyString);
    nbRapprochesNonValides = nbMouvementsListed = nbNonRapproches = 0;
    if (menuGestion->FindItem(ID_MENUITEM_UPDATE_LOAN_LIMIT))
        menuGestion->Enable(ID_MENUITEM_UPDATE_LOAN_LIMIT, false);
    stocksAccountShown = false;
    currentAccountShown = true;
    compteType = "Checking";
    staticCCAssocie->SetLabel(wxEmptyString);
    sizerBalances->Show(sizerBalancesBox, true, true);
    staticEncoursCarte->Show(false);
    buttonEncoursCarte->Show(false);
    staticSearchHelp->SetLabel(_("In Parties, Amounts,\nNotes, (full or partial)"));
    staticCaptionToCome->SetLabel(_("To come"));
    staticCaptionProjected->SetLabel(_("Projected"));

    ListHeaderCCConsolidated(listCtrlMouvements, &dateColumnStart, &dateColumnEnd, &categoryColumnStart,
                             &categoryColumnEnd, &recColumnStart, &recColumnEnd, &tierColumnStart, &tierColumnEnd);
    staticHeader3->SetLabel(account);
    // The first five menus stay disabled while the list is loading. They are enabled again below
    // once rows are listed; the empty case goes through EnableControls instead.
    for (size_t position = 0; position < 5 && position < menuBar->GetMenuCount(); ++position)
        menuBar->EnableTop(position, false);
    enteredOrdinals.Clear();
    bitmapButtonNouveauMouvement->Enable(false);
    buttonValiderSolde->Enable(false);
    checkBoxPreviousMonth->Enable(false);
    listCtrlMouvements->ClearRows();
    checkBoxPresentationReleve->Show(false);
    Update();

    consolidatedOpeningBalance = 0;
    staticAccountName->SetLabel(exerciseLabel);
    compte.clear();
    consolidatedMembers.Clear();
    cutoffDate = HorizonFor("Consolidation");

    // Members in table order: "<consolidated>:<member>".
    const wxString prefix = account + ":";
    // The names are copied out and the result set is closed before GetAccountData runs for the
    // members.
    wxArrayString members;
    {
        wxSQLite3ResultSet rows = db->ExecuteQuery("SELECT * FROM ComptesConsolides");
        while (rows.NextRow())
        {
            const wxString text = rows.GetAsString(0);
            // For the account "Home", "Home:Savings" gives the member "Savings". "Homes:Savings"
            // does not match because the colon belongs to the prefix, and a bare "Home:" is
            // skipped by the length test.
            if (text.StartsWith(prefix) && text.length() > prefix.length())
                members.Add(text.Mid(prefix.length()));
        }
        rows.Finalize();
    }
    long firstDay = 0;
    int withDay = 0;
    for (const wxString& member : members)
    {
        GetAccountData(member, exerciseLabel, cutoffDate, false);
        // GetAccountData leaves the member's opening balance in soldeInitial, which the next
        // member overwrites, so it is added here at once.
        consolidatedOpeningBalance += soldeInitial;
        if (jourReleve != 0)
        {
            if (withDay == 0)
                firstDay = jourReleve;
            ++withDay;
        }
        // The text is made to sit between the quotes of Compte='...', so the first member has no
        // opening "Compte='". Members A and B give "A' OR Compte='B' OR ". OneQuoteToTwo doubles
        // an apostrophe in a name, which would otherwise end the SQL string early.
        compte += (compte.empty() ? wxString() : wxString("Compte='")) + OneQuoteToTwo(member) + "' OR ";
        consolidatedMembers.Add(member);
    }
    // Drops the last "' OR ", five characters, which leaves "A' OR Compte='B" for the surrounding
    // quotes to close.
    if (!compte.empty())
        compte.RemoveLast(5);
    // Each member's load replaces jourReleve, so a day that only one member has would be lost if
    // another follows: days 0, 15, 0 must end as 15. With two or more days, the value of the last
    // member loaded stays.
    if (withDay == 1)
        jourReleve = firstDay;

    CaptionBalances(*this);
    staticSoldeEngage->SetLabel(_("Engaged*"));
    // Sort and totals state left by the previous account is cleared before the fill. A stale
    // totalsToDateOrdinal would make the next click on the balance caption act as a removal
    // instead of asking for a date.
    sortOrder = defaultOrder;
    sortColumn = "DateOperation";
    displayTotalsToDate = false;
    totalsToDateOrdinal = -1;

    // No member: a filter that matches nothing.
    const wxString slot = compte.empty() ? wxString("' AND 0 AND '") : compte;
    // Day 32 makes a bound past the end of the current month when dates are compared as text:
    // "2024-05-17" gives "2024-05-32", after "2024-05-31" and before "2024-06-01".
    const bool listed = SortAndDisplayTransactionsCC(slot, "Checking", consolidatedOpeningBalance, false, &sortOrder,
                                                     todayIso.Left(8) + "32", false, baseQuery);
    if (!listed)
    {
        EnableControls();
        buttonOrdonner->Enable(false);
        SetSoldes("Checking", soldeToDate, soldeProjected, soldeReconciled);
        if (announceEmpty)
            wxMessageBox(_("No transactions recorded for the period\n\n "), _("Message"), wxOK | wxCENTRE,
                         this);
        return;
    }
    for (size_t position = 0; position < 5 && position < menuBar->GetMenuCount(); ++position)
        menuBar->EnableTop(position, true);
    bitmapButtonNouveauMouvement->Enable(false);
    Layout();
    Update();
    buttonInterro->Enable(false);
}

// Returns the account type, or an empty string when the list does not exist yet or no associated
// current account is named. In both cases compte keeps its earlier value.
wxString Accounts::LoadCompteTitres(wxString account)
{
    // The list is made when the first year opens; nothing is shown before.
    if (listCtrlMouvements == nullptr)
        return wxEmptyString;
    viewKind = ViewKind::securities;
    nbRapprochesNonValides = nbMouvementsListed = nbNonRapproches = 0;
    if (menuGestion->FindItem(ID_MENUITEM_UPDATE_LOAN_LIMIT))
        menuGestion->Enable(ID_MENUITEM_UPDATE_LOAN_LIMIT, false);
    staticHeader4->SetLabel(wxEmptyString);
    staticCaptionToCome->SetLabel(_("To come"));
    staticCaptionProjected->SetLabel(_("Projected"));
    // Must be known before BuildCommandZone, which reads this account's movements to show its
    // balance beside the securities.
    compteAssocie = AssociatedAccount(db, account);

    if (compteAssocie.empty())
    {
        wxMessageBox(_("Before using this account, an associated current account must be defined\n\n "),
                     _("Message"), wxOK | wxCENTRE, this);
        bitmapButtonNouveauMouvement->Show(false);
        CompteDTX dtx;
        dtx.Database = db;
        dtx.GlobalDatabase = globalDb;
        accounts::HandOver(dtx, accounts::ListsOf(*this));
        // The form gets pointers to the frame's own captions and terms, not copies. The dialog is
        // modal and ends with its block, well within the frame's life.
        dtx.GroupCaptions = &groupCaptions;
        dtx.ModifyMode = true;
        dtx.Compte = account;
        dtx.DbTermsEnglish = &dbTermsEnglish;
        dtx.DbTermsLocal = &dbTermsTranslated;
        dtx.Font = applicationFont;
        dtx.SecondFont = headerFont;
        dtx.SeparatorComma = separatorComma;
        int result = wxID_CANCEL;
        {
            Compte dialog(this, ID_COMPTE, _("Account"));
            dialog.dtx = dtx;
            result = dialog.ShowModal();
        }
        // The form may have named the associated account: read it again.
        if (result != wxID_CANCEL)
            compteAssocie = AssociatedAccount(db, account);
        if (compteAssocie.empty())
        {
            wxMessageBox(_("Before using this account, an associated current account must be defined\n "),
                         _("Message"), wxOK | wxCENTRE, this);
            return wxString();
        }
    }

    compte = account;
    // Comes before BuildCommandZone because that method gives headerFont, which is set here, to
    // the associated account's label.
    SetHeaderFont(sizerCommandZone, applicationFont);
    staticHeader3->SetLabel(account);
    staticHeader2->SetLabel(wxGetTranslation(compteType));
    listCtrlMouvements->SetFont(listFont);
    staticListTitle->SetFont(listFont);
    accountModifiable = true;
    for (wxStaticText* text : {staticSoldeToCome, staticSoldeToDate, staticSoldeProjected, staticSoldeReconciled})
        text->SetLabel(wxEmptyString);
    ShowStatusText(listHelpText);
    Layout();
    Refresh();

    // This first shows everything in the frame's sizer, so whatever the securities view hides must
    // be hidden after it.
    BuildCommandZone(account, compteType);
    checkBoxPresentationReleve->Show(false);
    ListHeaderCT(listCtrlMouvements, false);
    listCtrlMouvements->ClearRows();
    // For a "Stocks" account BuildCommandZone wrote the name alone; the inactive suffix is added
    // here.
    staticHeader3->SetLabel(accountModifiable ? account : account + _(" (Inactive)"));
    bitmapButtonNouveauMouvement->Enable(accountModifiable);

    // Every row of the account in the open file, by share then date.
    sortOrder = " Titre ASC, DateOperation ASC";
    SortAndDisplayTransactionsCT(sortOrder);
    sortOrder = " DateOperation ASC,Titre ASC";
    sortColumn = "DateOperation";
    if (listCtrlMouvements->RowCount() == 0)
    {
        listRowCount = 0;
        EnableControls();
        buttonOrdonner->Enable(false);
        if (announceEmpty)
            wxMessageBox(_("No transactions recorded for the period\n\n "), _("Message"), wxOK | wxCENTRE,
                         this);
    }
    else
        listRowCount = listCtrlMouvements->RowCount();
    // The count comes from the fill above, so the button can be set only now: green and enabled
    // when at least one row is marked "r".
    buttonValiderSolde->Enable(nbRapprochesNonValides > 0);
    buttonValiderSolde->SetBackgroundColour(nbRapprochesNonValides > 0 ? darkGreen : buttonColour);
    Layout();
    Refresh();
    Update();
    buttonInterro->Enable(false);
    return compteType;
}

// Fills the securities list for the account in compte, which must be a plain name here because it
// is bound as a value. An ORDER BY column cannot be bound, so the order is rebuilt from known
// names and the two directions.
void Accounts::SortAndDisplayTransactionsCT(wxString orderBy)
{
    ListHeaderCT(listCtrlMouvements, false);
    // A column click on a securities list names columns of MouvementsTitres.
    static const char* const allowed[] = {"DateOperation", "Titre", "Nombre", "Cours", "Operation", "CoutTitres",
                                          "Frais", "Categorie", "Rapprochement", "Dividends", "Note", "Ordinal"};
    wxString order;
    // Unknown terms are dropped one by one and the rest keep their order: " DateOperation ASC,
    // Montant ASC" becomes "DateOperation ASC", since Montant is not in the list. A term without a
    // direction is ascending.
    wxStringTokenizer terms(orderBy, ",");
    while (terms.HasMoreTokens())
    {
        wxStringTokenizer words(terms.GetNextToken(), " \t");
        if (!words.HasMoreTokens())
            continue;
        const wxString column = words.GetNextToken();
        const wxString direction = words.HasMoreTokens() ? words.GetNextToken().Upper() : wxString("ASC");
        bool known = false;
        for (const char* name : allowed)
            known = known || column.CmpNoCase(name) == 0;
        if (!known || (direction != "ASC" && direction != "DESC"))
            continue;
        order += (order.empty() ? "" : ", ") + column + " " + direction;
    }
    // With no term left, the SQL would read "ORDER BY , Ordinal ASC" and fail to prepare.
    if (order.empty())
        order = "DateOperation ASC, Titre ASC";

    // The column order is fixed on purpose: column n fills cell n below, so the two must change
    // together. Ordinal comes last to give rows with equal keys a stable order.
    wxSQLite3Statement statement =
        db->PrepareStatement("SELECT Ordinal, DateOperation, Titre, Nombre, Cours, Operation, CoutTitres, Frais, "
                             "Categorie, Rapprochement, Dividends, Note FROM MouvementsTitres WHERE Compte=? "
                             "ORDER BY " + order + ", Ordinal ASC");
    statement.Bind(1, compte);
    wxSQLite3ResultSet rows = statement.ExecuteQuery();
    TransactionRows model;
    nbRapprochesNonValides = nbMouvementsListed = 0;
    long index = 0;
    while (rows.NextRow())
    {
        const wxString operation = rows.GetAsString(5);
        const wxString mark = rows.GetAsString(9);
        // The case of the mark matters: "r" alone is counted as not yet validated, while "R", with
        // or without text after it, goes to the other counter. An empty mark adds to neither.
        if (mark == "r")
            ++nbRapprochesNonValides;
        else if (mark.StartsWith("R"))
            ++nbMouvementsListed;
        TransactionRow row(std::vector<wxString>(12), rows.GetAsString(0));
        row.cells[0] = rows.GetAsString(0);
        row.cells[1] = ConvertFromYMD(rows.GetAsString(1), dateYYYYMMDD);
        row.cells[2] = rows.GetAsString(2);
        // The test uses the stored word, before translation, so it works in any display language.
        // A dividend row shows no number of shares.
        row.cells[3] = operation == "Dividends" ? wxString() : rows.GetAsString(3);
        row.cells[4] = rows.GetAsString(4);
        row.cells[5] = wxGetTranslation(operation);
        row.cells[6] = CentsText(static_cast<long>(rows.GetInt64(6).GetValue()), separatorComma);
        row.cells[7] = CentsText(static_cast<long>(rows.GetInt64(7).GetValue()), separatorComma);
        row.cells[8] = wxGetTranslation(rows.GetAsString(8));
        row.cells[9] = mark;
        row.cells[10] = CentsText(static_cast<long>(rows.GetInt64(10).GetValue()), true);
        row.cells[11] = rows.GetAsString(11);
        // The same alternation as AdjustColour gives rows that are not in the future: dark on even
        // rows, light on odd ones.
        row.background = index % 2 == 0 ? darkGreen : lightGreen;
        model.Append(std::move(row));
        ++index;
    }
    rows.Finalize();
    listedValid = false;
    // The rows are built apart and handed over in one call, after the result set is closed.
    listCtrlMouvements->SetRows(std::move(model));
}
