/*
 * Runs the dialog that creates an account or modifies a stored one. The controls are built once,
 * then TransferDataToWindow fills the lists from the two databases and either waits for a type or
 * loads the stored account. Most field handlers end in CheckOk, which gathers the fields through
 * ReadForm and enables OK only when nothing blocks it. OnOkClick records the same form and hands
 * the name, type and active state back in dtx. Values set by the program mostly go through
 * ChangeValue, which sends no text event, so loading does not set off the handlers.
 */
#include "accounts/compte.h"

#include "accounts/account_recording.h"
#include "accounts/account_sql.h"
#include "accounts/cards_and_limits.h"
#include "accounts/composites.h"
#include "accounts/compositesdtx.h"
#include "foundation/amounts.h"
#include "foundation/dberror.h"
#include "foundation/gtkcalls.h"
#include "foundation/shorttext.h"
#include "foundation/uihelpers.h"
#include "foundation/text.h"

#include <wx/checkbox.h>
#include <wx/combobox.h>
#include <wx/gbsizer.h>
#include <wx/msgdlg.h>
#include <wx/radiobut.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <map>

wxIMPLEMENT_DYNAMIC_CLASS(Compte, wxDialog);

// The currency box is bound to EVT_TEXT because a code may be typed into it. The type and
// associated account boxes are read-only lists, so for them a selection event is enough.
wxBEGIN_EVENT_TABLE(Compte, wxDialog)
    EVT_COMBOBOX(ID_COMBOBOX_TYPES, Compte::OnCOMBOBOXTypesSelected)
    EVT_TEXT(ID_TEXTCTRL_NAME, Compte::OnTEXTCTRLNameTextUpdated)
    EVT_TEXT(ID_COMBOBOX_ACCOUNT_CURRENCY, Compte::OnCOMBOBOXAccountCurrencyUpdated)
    EVT_TEXT(ID_TEXTCTRL_MONTH_START, Compte::OnTEXTCTRLMonthStartOfExerciseTextUpdated)
    EVT_TEXT(ID_TEXTCTRL_MONTH_END, Compte::OnTEXTCTRLMonthEndOfExerciseTextUpdated)
    EVT_TEXT(ID_TEXTCTRL_SOLDE, Compte::OnTEXTCTRLSoldeTextUpdated)
    EVT_TEXT(ID_TEXTCTRL_AUTHORIZED_LIMIT, Compte::OnTEXTCTRLAuthorizedLimitTextUpdated)
    EVT_TEXT(ID_TEXTCTRL_DATE_LIMITE_CARTES, Compte::OnTEXTCTRLDateLimiteCartesTextUpdated)
    EVT_COMBOBOX(ID_COMBOBOX_COMPTE_ASSOCIE, Compte::OnCOMBOBOXCompteAssocieSelected)
    EVT_TEXT(ID_TEXTCTRL_DATE_COMPTA_CARTES, Compte::OnTEXTCTRLDateComptaCartesTextUpdated)
    EVT_CHECKBOX(ID_CHECKBOX_DEBIT_MONTH_END, Compte::OnCHECKBOXDebitMonthEndClick)
    EVT_TEXT(ID_TEXTCTRL_JOUR_RELEVE, Compte::OnTEXTCTRLJourReleveTextUpdated)
    EVT_CHECKBOX(ID_CHECKBOX_RELEVE_MONTH_END, Compte::OnCHECKBOXReleveMonthEndClick)
    EVT_TEXT(ID_TEXTCTRL_RANK_INSTRUMENT, Compte::OnTEXTCTRLRankInstrumentTextUpdated)
    EVT_TEXT(ID_TEXTCTRL_RANK_DATE_OPERATION, Compte::OnTEXTCTRLRankDateOperationTextUpdated)
    EVT_TEXT(ID_TEXTCTRL_RANK_MONTANT, Compte::OnTEXTCTRLRankMontantTextUpdated)
    EVT_TEXT(ID_TEXTCTRL_ETABLISSEMENT, Compte::OnTEXTCTRLEtablissementTextUpdated)
    EVT_RADIOBUTTON(ID_RADIOBUTTON_COMPTE_ACTIVE, Compte::OnRADIOBUTTONCompteActiveSelected)
    EVT_RADIOBUTTON(ID_RADIOBUTTON_COMPTE_INACTIVE, Compte::OnRADIOBUTTONCompteInactiveSelected)
    EVT_BUTTON(wxID_OK, Compte::OnOkClick)
    EVT_BUTTON(wxID_CANCEL, Compte::OnCancelClick)
wxEND_EVENT_TABLE()

void Compte::CreateControls()
{
    // Three stacked rows: the required box, the optional box with the waiting line under it, then
    // the buttons. Fields are created whatever the account type; ShowAll and ShowFieldsOfType
    // decide later which are seen.
    auto* top = new wxGridBagSizer(0, 0);
    top->SetEmptyCellSize(wxSize(10, 20));
    SetSizer(top);

    staticBoxRequired = new wxStaticBox(this, wxID_ANY, _("Required elements"));
    // Two columns of fields, the account first, its bank and statement
    // after: in one, a professional account with an association's boxes is
    // taller than a laptop's screen.
    auto* requiredSizer = new wxStaticBoxSizer(staticBoxRequired, wxHORIZONTAL);
    top->Add(requiredSizer, wxGBPosition(0, 0), wxGBSpan(1, 1), wxALIGN_CENTER | wxALL, 5);
    wxGridBagSizer* columns[2] = {new wxGridBagSizer(0, 0), new wxGridBagSizer(0, 0)};
    for (wxGridBagSizer* column : columns)
    {
        column->SetEmptyCellSize(wxSize(10, 20));
        requiredSizer->Add(column, 0, wxALIGN_TOP | wxALL, 5);
    }
    // Rows are numbered through both columns: 0 to 6 go left, 7 and up go right and count again
    // from 0. Row 9, for instance, lands on grid row 2 of the right column.
    constexpr int secondColumnFrom = 7;
    auto at = [&](int row) { return row < secondColumnFrom ? wxGBPosition(row, 0) : wxGBPosition(row - secondColumnFrom, 0); };
    // Must split at the same row as the lambda above, or a field would land in one column at a
    // position meant for the other and could collide with a cell already taken.
    auto gridOf = [&](int row) { return columns[row < secondColumnFrom ? 0 : 1]; };

    const int cell = wxALIGN_CENTER_VERTICAL | wxALL;
    // Labels are children of the static box, like the fields they describe. Those given no id
    // share wxID_STATIC, so they can only be reached through the returned pointer.
    auto label = [&](const wxString& text, int row, long style = wxALIGN_CENTRE_HORIZONTAL, int id = wxID_STATIC) {
        auto* l = new wxStaticText(staticBoxRequired, id, text, wxDefaultPosition, wxDefaultSize, style);
        gridOf(row)->Add(l, at(row), wxGBSpan(1, 1), cell | wxALIGN_CENTER_HORIZONTAL, 5);
        return l;
    };
    auto text = [&](int id, const wxString& value, int width, long style = wxTE_CENTRE) {
        return new wxTextCtrl(staticBoxRequired, id, value, wxDefaultPosition, wxSize(width, -1), style);
    };
    // Days, months and ranks: as wide as their digits in the dialog's font.
    auto digits = [&](wxWindow* parent, int id, const wxString& value, int length, bool limited = true) {
        // The run of zeros is only a width sample: a length of 2 gives "00". The months are left
        // without a length limit, so a surplus character reaches their handlers, which answer with
        // a message, instead of being stopped by the control.
        auto* field = new ShortTextCtrl(parent, id, wxString('0', length), value);
        if (limited)
            field->SetMaxLength(length);
        return field;
    };
    // A sample that sets the width of the amount fields; it is not shown as their value.
    const wxString amountSample = "-1 234 567,89";
    auto place = [&](wxWindow* w, int row) {
        // Labels sit in grid column 0 and fields in column 1, so only the row of the computed
        // position is reused. Row 7 becomes row 0, column 1 of the right grid.
        gridOf(row)->Add(w, wxGBPosition(at(row).GetRow(), 1), wxGBSpan(1, 1), cell, 5);
    };
    auto placeSizer = [&](wxSizer* s, int row) {
        gridOf(row)->Add(s, wxGBPosition(at(row).GetRow(), 1), wxGBSpan(1, 1), cell, 5);
    };

    // 0 type
    labelType = label(_("Account type"), 0);
    auto* typeRow = new wxBoxSizer(wxHORIZONTAL);
    comboTypes = new wxComboBox(staticBoxRequired, ID_COMBOBOX_TYPES, wxEmptyString, wxDefaultPosition,
                                wxSize(200, -1), wxArrayString(), wxCB_READONLY);
    typeRow->Add(comboTypes, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    // Stands in for the type box when an existing account is modified; LoadExisting hides the box
    // and shows this text.
    labelTypeShown = new wxStaticText(staticBoxRequired, wxID_STATIC, wxEmptyString);
    labelTypeShown->Show(false);
    typeRow->Add(labelTypeShown, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    placeSizer(typeRow, 0);

    // 1 name
    labelName = label(_("Name\n(in this application)"), 1);
    textName = text(ID_TEXTCTRL_NAME, wxEmptyString, 200);
    place(textName, 1);

    // 2 associated current account
    labelCompteAssocie = label(_("Associated current account"), 2, 0, ID_STATIC_COMPTE_ASSOCIE);
    comboCompteAssocie = new wxComboBox(staticBoxRequired, ID_COMBOBOX_COMPTE_ASSOCIE, wxEmptyString,
                                        wxDefaultPosition, wxSize(200, -1), wxArrayString(), wxCB_READONLY);
    place(comboCompteAssocie, 2);

    // 3 currency
    labelCurrency = label(_("Currency (3 characters)"), 3, 0);
    labelCurrency->Show(false);
    // Unlike the two other boxes this one can be typed in, so that a code not yet listed can be
    // added.
    comboCurrency = new wxComboBox(staticBoxRequired, ID_COMBOBOX_ACCOUNT_CURRENCY, wxEmptyString,
                                   wxDefaultPosition, wxDefaultSize, wxArrayString(), wxCB_DROPDOWN);
    comboCurrency->Show(false);
    place(comboCurrency, 3);

    // 4 association and exercise
    labelAssociation = label(_("Association"), 4, 0);
    labelAssociation->Show(false);
    auto* associationColumn = new wxBoxSizer(wxVERTICAL);
    auto* checks = new wxBoxSizer(wxHORIZONTAL);
    checkGeneralLedger = new wxCheckBox(staticBoxRequired, ID_CHECKBOX_GENERAL_LEDGER, _("General ledger"));
    checkGeneralLedger->Show(false);
    checkMemberCards = new wxCheckBox(staticBoxRequired, ID_CHECKBOX_MEMBER_CARDS, _("Member cards"));
    checkMemberCards->Show(false);
    checks->Add(checkGeneralLedger, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    checks->Add(checkMemberCards, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    associationColumn->Add(checks, 0, wxALIGN_CENTER_HORIZONTAL);
    staticBoxExercise = new wxStaticBox(staticBoxRequired, wxID_ANY, _("Exercise"));
    auto* exercise = new wxStaticBoxSizer(staticBoxExercise, wxVERTICAL);
    auto* startRow = new wxBoxSizer(wxHORIZONTAL);
    labelMonthStart = new wxStaticText(staticBoxRequired, wxID_STATIC, _("Month start of exercise"));
    labelMonthStart->Show(false);
    // Months 1 and 12 make a calendar year, the default that the rest of the dialog treats as no
    // exercise of its own.
    textMonthStart = digits(staticBoxRequired, ID_TEXTCTRL_MONTH_START, "1", 2, false);
    startRow->Add(labelMonthStart, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    startRow->Add(textMonthStart, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    auto* endRow = new wxBoxSizer(wxHORIZONTAL);
    labelMonthEnd = new wxStaticText(staticBoxRequired, wxID_STATIC, _("Month end of exercise"));
    labelMonthEnd->Show(false);
    textMonthEnd = digits(staticBoxRequired, ID_TEXTCTRL_MONTH_END, "12", 2, false);
    textMonthEnd->Show(false);
    endRow->Add(labelMonthEnd, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    endRow->Add(textMonthEnd, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    exercise->Add(startRow, 0, wxALIGN_RIGHT);
    exercise->Add(endRow, 0, wxALIGN_RIGHT);
    associationColumn->Add(exercise, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    placeSizer(associationColumn, 4);

    // 5 initial balance, 6 authorised limit, 7 card cut-off day
    labelSolde = label(_("Initial balance\n(balance of the latest bank statement)"), 5);
    textSolde = new ShortTextCtrl(staticBoxRequired, ID_TEXTCTRL_SOLDE, amountSample);
    WatchAmountPaste(textSolde);
    place(textSolde, 5);
    labelAuthorizedLimit = label(_("Authorized limit"), 6, 0);
    labelAuthorizedLimit->Show(false);
    textAuthorizedLimit = new ShortTextCtrl(staticBoxRequired, ID_TEXTCTRL_AUTHORIZED_LIMIT, amountSample, "0");
    WatchAmountPaste(textAuthorizedLimit);
    textAuthorizedLimit->Show(false);
    place(textAuthorizedLimit, 6);
    labelCardCutoff = label(_("Card cutoff day\n(0 for immediate debit)"), 7);
    textCardCutoff = digits(staticBoxRequired, ID_TEXTCTRL_DATE_LIMITE_CARTES, wxEmptyString, 2);
    place(textCardCutoff, 7);

    // 8 card debit day
    labelCardDebit = label(_("Card debit day"), 8);
    staticBoxDebit = new wxStaticBox(staticBoxRequired, wxID_ANY, wxEmptyString);
    auto* debit = new wxStaticBoxSizer(staticBoxDebit, wxHORIZONTAL);
    // Siblings of the frame, not its children: GTK's Tab does not enter
    // controls of a frame that is itself inside a frame.
    textCardDebit = digits(staticBoxRequired, ID_TEXTCTRL_DATE_COMPTA_CARTES, wxEmptyString, 2);
    checkDebitMonthEnd = new wxCheckBox(staticBoxRequired, ID_CHECKBOX_DEBIT_MONTH_END, _("Month end"));
    debit->Add(textCardDebit, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    debit->Add(checkDebitMonthEnd, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    placeSizer(debit, 8);

    // 9 statement day
    labelJourReleve = label(_("Bank statement day"), 9, 0);
    auto* statement = new wxBoxSizer(wxHORIZONTAL);
    textJourReleve = digits(staticBoxRequired, ID_TEXTCTRL_JOUR_RELEVE, wxEmptyString, 2);
    checkReleveMonthEnd = new wxCheckBox(staticBoxRequired, ID_CHECKBOX_RELEVE_MONTH_END, _("Month end"));
    statement->Add(textJourReleve, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    statement->Add(checkReleveMonthEnd, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    placeSizer(statement, 9);

    // 10 statement sort order
    labelSortOrder = label(_("Bank statement sorting order\n(0 means 'Ignore')"), 10);
    auto* ranks = new wxFlexGridSizer(2, 0, 0);
    // Takes the member pointers by reference, so it both creates the controls and stores them.
    // Each call fills one line of the two-column grid, caption first, so the order of the calls is
    // the order on screen.
    auto rank = [&](wxStaticText*& l, wxTextCtrl*& field, const wxString& caption, int id) {
        l = new wxStaticText(staticBoxRequired, wxID_STATIC, caption);
        field = digits(staticBoxRequired, id, wxEmptyString, 1);
        ranks->Add(l, 0, wxALIGN_CENTER_VERTICAL | wxALL, 3);
        ranks->Add(field, 0, wxALIGN_CENTER_VERTICAL | wxALL, 3);
    };
    rank(labelRankInstrument, textRankInstrument, _("Instrument"), ID_TEXTCTRL_RANK_INSTRUMENT);
    rank(labelRankDateOperation, textRankDateOperation, _("Transaction date"), ID_TEXTCTRL_RANK_DATE_OPERATION);
    rank(labelRankMontant, textRankMontant, _("Amount"), ID_TEXTCTRL_RANK_MONTANT);
    placeSizer(ranks, 10);

    // 11 bank, 12 active
    labelEtablissement = label(_("Bank"), 11);
    textEtablissement = text(ID_TEXTCTRL_ETABLISSEMENT, wxEmptyString, 200);
    place(textEtablissement, 11);
    labelActive = label(_("Active"), 12, 0);
    auto* radios = new wxBoxSizer(wxHORIZONTAL);
    // wxRB_GROUP opens a new group, which the next radio button joins; this is what makes Yes and
    // No exclude each other.
    radioActive = new wxRadioButton(staticBoxRequired, ID_RADIOBUTTON_COMPTE_ACTIVE, _("Yes"), wxDefaultPosition,
                                    wxDefaultSize, wxRB_GROUP);
    radioActive->SetValue(true);
    radioInactive = new wxRadioButton(staticBoxRequired, ID_RADIOBUTTON_COMPTE_INACTIVE, _("No"));
    radios->Add(radioActive, 0, wxALIGN_CENTER_VERTICAL | wxALL, 3);
    radios->Add(radioInactive, 0, wxALIGN_CENTER_VERTICAL | wxALL, 3);
    placeSizer(radios, 12);

    // Optional data
    staticBoxOptional = new wxStaticBox(this, wxID_ANY, _("Optional data"));
    auto* optional = new wxStaticBoxSizer(staticBoxOptional, wxHORIZONTAL);
    labelNumeroDeCompte = new wxStaticText(staticBoxOptional, wxID_STATIC, _("Account number"));
    // Wide enough for an IBAN.
    textNumeroDeCompte =
        new ShortTextCtrl(staticBoxOptional, ID_TEXTCTRL_NUMERO_DE_COMPTE, "FR76 3000 4000 0312 3456 7890 143");
    optional->Add(labelNumeroDeCompte, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    optional->Add(textNumeroDeCompte, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    auto* side = new wxBoxSizer(wxVERTICAL);
    side->Add(optional, 0, wxALIGN_CENTER_HORIZONTAL);
    // What OK waits for, while it is disabled.
    labelWaiting = new wxStaticText(this, wxID_STATIC, wxEmptyString);
    side->Add(labelWaiting, 0, wxALIGN_CENTER_HORIZONTAL | wxTOP, 15);
    top->Add(side, wxGBPosition(1, 0), wxGBSpan(1, 1), wxALIGN_CENTER | wxALL, 5);

    auto* buttons = OkCancelRow(this, _("&OK"), _("Cancel"));
    top->Add(buttons, wxGBPosition(2, 0), wxGBSpan(1, 1), wxALIGN_CENTER | wxALL, 5);
    buttonOk = buttons->GetAffirmativeButton();
    buttonCancel = buttons->GetCancelButton();
    // OK starts disabled. For a new account nothing calls CheckOk at opening, so it stays so until
    // a type is picked or a field changes.
    buttonOk->Enable(false);
}

// Called after fields were shown or hidden. Centring comes second because it uses the size the
// dialog has at that moment.
void Compte::Relayout()
{
    Refit(this);
    Centre(wxBOTH);
}

// The type label, the type box, the text that replaces it and the waiting line are left out of the
// list, so with everything hidden the user can still choose a type.
void Compte::ShowAll(bool show)
{
    for (wxWindow* w : std::initializer_list<wxWindow*>{
             labelName, textName, labelCompteAssocie, comboCompteAssocie, labelCurrency, comboCurrency,
             labelAssociation, checkGeneralLedger, checkMemberCards, staticBoxExercise, labelMonthStart,
             textMonthStart, labelMonthEnd, textMonthEnd, labelSolde, textSolde, labelAuthorizedLimit,
             textAuthorizedLimit, labelCardCutoff, textCardCutoff, labelCardDebit, staticBoxDebit, textCardDebit,
             checkDebitMonthEnd, labelJourReleve, textJourReleve, checkReleveMonthEnd, labelSortOrder,
             labelRankInstrument, textRankInstrument, labelRankDateOperation, textRankDateOperation,
             labelRankMontant, textRankMontant, labelEtablissement, textEtablissement, labelActive, radioActive,
             radioInactive, staticBoxOptional, labelNumeroDeCompte, textNumeroDeCompte})
        w->Show(show);
}

// Expects the English type name as stored in the database; a translated one would match none of
// the comparisons and the account would be laid out as an ordinary one.
void Compte::ShowFieldsOfType(const wxString& type)
{
    const bool stocks = type == "Stocks";
    // Starting from nothing shown also takes away the association boxes, which this method never
    // turns on: they appear only for an exercise that is not the calendar year.
    ShowAll(false);
    for (wxWindow* w : {static_cast<wxWindow*>(labelName), static_cast<wxWindow*>(textName),
                        static_cast<wxWindow*>(labelEtablissement), static_cast<wxWindow*>(textEtablissement),
                        static_cast<wxWindow*>(labelActive), static_cast<wxWindow*>(radioActive),
                        static_cast<wxWindow*>(radioInactive), static_cast<wxWindow*>(staticBoxOptional),
                        static_cast<wxWindow*>(labelNumeroDeCompte), static_cast<wxWindow*>(textNumeroDeCompte)})
        w->Show(true);
    // A securities account is tied to a current account instead of having its own balance, card,
    // statement and currency fields, so the two sets are shown in turn.
    labelCompteAssocie->Show(stocks);
    comboCompteAssocie->Show(stocks);
    for (wxWindow* w : std::initializer_list<wxWindow*>{
             labelSolde, textSolde, labelCardCutoff, textCardCutoff, labelCardDebit, staticBoxDebit,
             textCardDebit, checkDebitMonthEnd, labelJourReleve, textJourReleve, checkReleveMonthEnd,
             labelSortOrder, labelRankInstrument, textRankInstrument, labelRankDateOperation,
             textRankDateOperation, labelRankMontant, textRankMontant, labelCurrency, comboCurrency})
        w->Show(!stocks);
    const bool pro = type == "Checking Pro";
    for (wxWindow* w :
         std::initializer_list<wxWindow*>{staticBoxExercise, labelMonthStart, textMonthStart, labelMonthEnd, textMonthEnd})
        w->Show(pro);
    textMonthStart->Enable(pro);
    // The end month stays closed until the start month has been accepted, which is when the start
    // month's handler enables it.
    textMonthEnd->Enable(false);
    const bool loan = type == "Loan";
    labelAuthorizedLimit->Show(loan);
    textAuthorizedLimit->Show(loan);
}

// A field of another type keeps no value once hidden: it would be recorded
// unseen, and a refused month there would keep OK disabled for no visible reason.
void Compte::ResetFieldsHiddenBy(const wxString& type)
{
    if (type != "Loan")
        textAuthorizedLimit->ChangeValue("0");
    if (type == "Checking Pro")
        return;
    // ChangeValue sends no event, so resetting does not run the month handlers or their messages.
    textMonthStart->ChangeValue("1");
    textMonthEnd->ChangeValue("12");
    // Since the month handlers do not run here, the flags must be set by hand. Otherwise a month
    // refused before the type was changed would leave its flag false.
    monthStartValid = true;
    monthEndValid = true;
    checkGeneralLedger->SetValue(false);
    checkMemberCards->SetValue(false);
}

void Compte::FillCurrencies()
{
    // Emptying and refilling the box can raise text events. The flag makes the currency handler
    // ignore them, so it must stay up until the text has been put back.
    fillingCurrencies = true;
    // Clear also drops the typed text, so it is kept and restored afterwards.
    const wxString typed = comboCurrency->GetValue();
    comboCurrency->Clear();
    GuardDatabase(this, {}, [&] {
        for (const wxString& code : accounts::CurrencyCodes(globalDatabase))
            comboCurrency->Append(code);
    });
    comboCurrency->ChangeValue(typed);
    fillingCurrencies = false;
}

// Fills the lists first and loads the account second, because LoadExisting looks the type up in
// accountTypeNames and may leave the defaults set here in place.
bool Compte::TransferDataToWindow()
{
    database = dtx.Database;
    globalDatabase = dtx.GlobalDatabase;
    SetFontAll(this, dtx.Font, true, nullptr, nullptr);
    // Set after SetFontAll, so that the two boxes end up with the second font.
    staticBoxRequired->SetFont(dtx.SecondFont);
    staticBoxOptional->SetFont(dtx.SecondFont);

    textMonthStart->ChangeValue("1");
    textMonthEnd->ChangeValue("12");
    // 1, 2 and 3 once each is a coherent sort order, so a new account is not held back by fields
    // the user has not touched.
    textRankInstrument->ChangeValue("1");
    textRankDateOperation->ChangeValue("2");
    textRankMontant->ChangeValue("3");

    FillCurrencies();
    bool calendarExercise = false;
    GuardDatabase(this, {}, [&] {
        wxSQLite3ResultSet months = globalDatabase->ExecuteQuery("SELECT * FROM ExerciseDates");
        // Without a row both months keep the values they already had.
        if (months.NextRow())
        {
            monthStart = static_cast<long>(months.GetInt64("MonthStartOfExercise").GetValue());
            monthEnd = static_cast<long>(months.GetInt64("MonthEndOfExercise").GetValue());
        }
        monthStartValid = true;
        monthEndValid = true;
        // An exercise from 4 to 3, for instance, gives false. The value also stays false when a
        // read fails before this point.
        calendarExercise = monthStart == 1 && monthEnd == 12;

        comboTypes->Clear();
        const wxArrayString currentAccounts = accounts::QueryColumn(database, "SELECT Compte FROM ComptesCourants");
        for (const wxString& account : currentAccounts)
            comboCompteAssocie->Append(account);
        // A securities account needs a current account to carry its cash.
        accountTypeNames = accounts::QueryColumn(database, currentAccounts.empty()
                                                               ? "SELECT * FROM TypesDeCompte WHERE TypeDeCompte != 'Stocks'"
                                                               : "SELECT * FROM TypesDeCompte");
        // Appended in the order of accountTypeNames, so that the selected index finds the English
        // name again. Sorting or filtering one without the other would record a wrong type.
        for (const wxString& english : accountTypeNames)
            comboTypes->Append(wxGetTranslation(english));
    });

    // A new account first shows only the type row, because the fields to fill in depend on the
    // type.
    if (!dtx.ModifyMode)
    {
        ShowAll(false);
        Relayout();
        return true;
    }

    LoadExisting();
    // Comes after LoadExisting, which hides these boxes when the account's own months are 1 and
    // 12. An exercise of another span in the general database brings them back.
    if (!calendarExercise && dtx.Type != "Stocks")
    {
        labelAssociation->Show(true);
        checkGeneralLedger->Show(true);
        checkMemberCards->Show(true);
    }
    // Lets the name handler capitalise a first letter typed later; the loaded name itself is left
    // as it is.
    capitalizeName = true;
    Relayout();
    // Must follow the loading, since in modify mode the form is checked against the stored
    // account.
    CheckOk();
    return true;
}

void Compte::LoadExisting()
{
    // The type of an existing account cannot be changed here: the box gives way to plain text.
    comboTypes->Show(false);
    comboTypes->Enable(false);
    GuardDatabase(this, {}, [&] {
        dtx.Type = accounts::GetAccountType(database, dtx.Compte);
        stored = accounts::LoadStoredAccount(database, dtx.Compte, dtx.Type);
    });
    // The type found by name comes first; the one in the stored row serves only when that lookup
    // gave nothing.
    if (dtx.Type.empty())
        dtx.Type = stored.type;
    // An empty label has a meaning: in modify mode ReadForm takes it as no type chosen.
    labelTypeShown->SetLabel(dtx.Type.empty() ? wxString() : wxGetTranslation(dtx.Type));
    labelTypeShown->Show(true);
    // Can be wxNOT_FOUND. "Stocks", for example, is left out of the list when no current account
    // exists, so the index is tested before it is used.
    typeIndex = accountTypeNames.Index(dtx.Type);
    storedModifiable = stored.modifiable;

    // Sets the fields out by type alone; the account's own months may change that further down.
    ShowFieldsOfType(dtx.Type);
    const accounts::AccountForm form = accounts::FormOfStored(stored);
    // When no row was found, the name the caller gave is shown rather than an empty box.
    textName->ChangeValue(stored.found ? form.name : dtx.Compte);
    textEtablissement->ChangeValue(form.bank);
    textNumeroDeCompte->ChangeValue(form.accountNumber);
    // Setting a radio button from the program sends no event, so dtx.Active and activeChanged are
    // not touched by loading.
    radioActive->SetValue(form.active);
    radioInactive->SetValue(!form.active);
    if (typeIndex != wxNOT_FOUND)
        comboTypes->SetSelection(typeIndex);

    if (dtx.Type == "Stocks")
    {
        // An associated account that no longer exists leaves the box empty.
        comboCompteAssocie->SetStringSelection(form.associatedAccount);
        // The remaining fields are hidden for a securities account, so they are not filled.
        return;
    }

    checkMemberCards->SetValue(form.memberCards);
    checkGeneralLedger->SetValue(form.generalLedger);
    textSolde->ChangeValue(form.balance);
    textCardCutoff->ChangeValue(form.cardCutoffDay);
    comboCurrency->ChangeValue(form.currency);
    textJourReleve->ChangeValue(form.statementDay);
    checkReleveMonthEnd->SetValue(form.statementMonthEnd);
    textCardDebit->ChangeValue(form.cardDebitDay);
    checkDebitMonthEnd->SetValue(form.debitMonthEnd);
    // Without a stored row the months 1 and 12 and the ranks 1, 2, 3 set by TransferDataToWindow
    // remain.
    if (!stored.found)
        return;
    textMonthStart->ChangeValue(form.monthStart);
    textMonthEnd->ChangeValue(form.monthEnd);
    textRankInstrument->ChangeValue(form.rankInstrument);
    textRankDateOperation->ChangeValue(form.rankDateOperation);
    textRankMontant->ChangeValue(form.rankMontant);

    // Months 4 and 3 give true, 1 and 12 give false. The result overrides what ShowFieldsOfType
    // decided from the type, so an account of any type but Stocks shows its exercise when it has
    // one of its own.
    const bool ownExercise = !(form.monthStart == "1" && form.monthEnd == "12");
    for (wxWindow* w :
         std::initializer_list<wxWindow*>{staticBoxExercise, labelMonthStart, textMonthStart, labelMonthEnd, textMonthEnd})
        w->Show(ownExercise);
    textMonthStart->Enable(ownExercise);
    textMonthEnd->Enable(ownExercise);
    labelAssociation->Show(ownExercise);
    checkGeneralLedger->Show(ownExercise);
    checkMemberCards->Show(ownExercise);
    if (dtx.Type == "Loan")
        textAuthorizedLimit->ChangeValue(form.authorizedLimit);
}

// The base class runs the validators of the child controls and returns whether they agreed.
bool Compte::TransferDataFromWindow()
{
    activeChanged = false;
    return wxDialog::TransferDataFromWindow();
}

// Takes the fields as they stand, hidden ones included, which is why ResetFieldsHiddenBy clears
// them on a change of type. CheckOk and OnOkClick both read through here, so what is recorded is
// gathered just as it was checked.
accounts::AccountForm Compte::ReadForm() const
{
    accounts::AccountForm form;
    form.name = accounts::AccountName(textName->GetValue());
    form.type = EnglishTerm(dtx.Type, dtx.DbTermsEnglish, dtx.DbTermsLocal);
    // For a new account the selection in the box tells whether a type was chosen; for an existing
    // one the box is hidden, so the text shown in its place tells it.
    form.typeChosen = dtx.ModifyMode ? !labelTypeShown->GetLabel().empty() : comboTypes->GetSelection() != wxNOT_FOUND;
    form.balance = textSolde->GetValue();
    form.authorizedLimit = textAuthorizedLimit->GetValue();
    form.separatorComma = dtx.SeparatorComma;
    form.cardCutoffDay = textCardCutoff->GetValue();
    form.cardDebitDay = textCardDebit->GetValue();
    form.debitMonthEnd = checkDebitMonthEnd->GetValue();
    form.statementDay = textJourReleve->GetValue();
    form.statementMonthEnd = checkReleveMonthEnd->GetValue();
    form.rankInstrument = textRankInstrument->GetValue();
    form.rankDateOperation = textRankDateOperation->GetValue();
    form.rankMontant = textRankMontant->GetValue();
    form.monthStart = textMonthStart->GetValue();
    form.monthEnd = textMonthEnd->GetValue();
    // The verdicts of the month handlers travel with the text, so a refused month can hold OK back
    // without being parsed again here.
    form.monthStartValid = monthStartValid;
    form.monthEndValid = monthEndValid;
    form.currency = comboCurrency->GetValue();
    form.generalLedger = checkGeneralLedger->GetValue();
    form.memberCards = checkMemberCards->GetValue();
    form.bank = textEtablissement->GetValue();
    form.accountNumber = textNumeroDeCompte->GetValue();
    form.active = radioActive->GetValue();
    form.associatedAccount = comboCompteAssocie->GetValue();
    return form;
}

void Compte::CheckOk()
{
    buttonOk->Enable(true);
    // The stored account is passed only in modify mode; a null pointer tells the check that the
    // account is new.
    const accounts::OkBlock block = accounts::FirstOkBlock(ReadForm(), dtx.ModifyMode ? &stored : nullptr);
    // The message comes up only when the sort order is the first thing in the way, so it does not
    // interrupt while a field that ranks before it is still wrong.
    if (block == accounts::OkBlock::SortOrder)
        CheckCoherenceReleve();
    buttonOk->Enable(block == accounts::OkBlock::None);
    ShowWhatOkWaitsFor(block);
}

void Compte::ShowWhatOkWaitsFor(accounts::OkBlock block)
{
    using accounts::OkBlock;
    // Ties a reason to the control whose caption names the field. A reason without an entry,
    // OkBlock::None among them, gives an empty line.
    const std::map<OkBlock, wxWindow*> fields = {
        {OkBlock::Name, labelName},           {OkBlock::Balance, labelSolde},
        {OkBlock::Type, labelType},           {OkBlock::CardCutoffDay, labelCardCutoff},
        {OkBlock::CardDebitDay, labelCardDebit}, {OkBlock::Bank, labelEtablissement},
        {OkBlock::StatementDay, labelJourReleve}, {OkBlock::SortOrder, labelSortOrder},
        {OkBlock::Months, staticBoxExercise}, {OkBlock::AssociatedAccount, labelCompteAssocie}};
    const auto field = fields.find(block);
    // The button as it is labelled ("Valider" under a French system), then
    // the field's own label, its first line: "Card cutoff day".
    const wxString text = field == fields.end() ? wxString()
                                                : wxString::Format(_("%s waits for: %s"), gtk::ShownLabel(buttonOk),
                                                                   field->second->GetLabel().BeforeFirst('\n'));
    // CheckOk runs on nearly every keystroke; unchanged text needs no new layout.
    if (labelWaiting->GetLabel() == text)
        return;
    labelWaiting->SetLabel(text);
    // Only places the controls again within the present window. Relayout would resize and recentre
    // the dialog while the user is typing.
    Layout();
}

// Judges the three ranks together, whereas CheckRank looks at a single one: values acceptable one
// by one can still repeat each other.
bool Compte::CheckCoherenceReleve()
{
    if (accounts::SortOrderCoherent(textRankInstrument->GetValue(), textRankDateOperation->GetValue(),
                                    textRankMontant->GetValue()))
        return true;
    ShowMessage(this, _("Each of the values 1, 2 and 3 must be present once"));
    return false;
}

// A failed read is reported by GuardDatabase and leaves the result empty, so callers have to allow
// for an empty type.
wxString Compte::GetAccountType(const wxString& name)
{
    wxString type;
    GuardDatabase(this, {}, [&] { type = accounts::GetAccountType(database, name); });
    return type;
}

void Compte::OnCOMBOBOXTypesSelected(wxCommandEvent&)
{
    const int chosen = comboTypes->GetSelection();
    // Protects the index used just below: no selection gives -1, and the list of names could be
    // shorter than the box.
    if (chosen == wxNOT_FOUND || static_cast<size_t>(chosen) >= accountTypeNames.size())
        return;
    dtx.Type = accountTypeNames[chosen];
    // Consolidated accounts are made in the groups manager, so this dialog's own fields are not
    // prepared for them.
    if (dtx.Type == "Consolidation")
    {
        OpenConsolidation();
        return;
    }
    ShowFieldsOfType(dtx.Type);
    // Runs on each change of type, before CheckOk, so the check sees the defaults and not what was
    // typed for the type just left.
    ResetFieldsHiddenBy(dtx.Type);
    if (dtx.Type != "Stocks")
        FillCurrencies();
    Relayout();
    CheckOk();
}

// Hands the work to the groups manager and then closes this dialog on each path: wxID_OK when an
// account was created, wxID_CANCEL when none was or the read failed.
void Compte::OpenConsolidation()
{
    wxArrayString checking;
    const bool read = GuardDatabase(this, {}, [&] {
        checking = accounts::QueryColumn(database, "SELECT Compte FROM TousLesComptes WHERE Type='Checking'");
    });
    if (!read)
    {
        EndModal(wxID_CANCEL);
        return;
    }

    Composites manager(this, ID_COMPOSITES, _("Composites"));
    CompositesDTX data;
    data.Database = database;
    // Points to a local array, which is sound because ShowModal returns before the array goes out
    // of scope.
    data.MemberList = &checking;
    data.MembersCaption = _("Checking accounts");
    data.GroupKind = _("Consolidated accounts");
    data.GroupsCaption = _("Consolidated account");
    data.NameCaption = _("Consolidated account name");
    data.GroupList = dtx.ConsolidatedAccountList;
    data.GroupCaptions = dtx.GroupCaptions;
    data.Font = dtx.Font;
    data.CurrencyList = nullptr;
    // The manager keeps the account lists in step itself.
    data.AllAccountList = dtx.AllAccountList;
    data.AccountTypeList = dtx.AccountTypeList;
    data.AccountGroupList = dtx.AccountGroupList;
    // Copies the structure, not the lists behind its pointers: the manager works on the same
    // arrays as the caller of this dialog.
    manager.dtx = data;
    manager.ShowModal();
    // The copy has to be fetched back, as the manager wrote the created account into its own dtx.
    // The return code of ShowModal is not used; an empty name means nothing was created.
    data = manager.dtx;
    if (data.ConsolidatedAccount.empty())
    {
        EndModal(wxID_CANCEL);
        return;
    }
    // The account already exists at this point, so RecordAccount is bypassed and only the result
    // is passed on.
    dtx.Compte = data.ConsolidatedAccount;
    dtx.Type = "Consolidation";
    EndModal(wxID_OK);
}

void Compte::OnTEXTCTRLNameTextUpdated(wxCommandEvent&)
{
    wxString name = textName->GetValue();
    // Only the first letter after an empty field is raised: "a" becomes "A" and the flag drops.
    // Typing "ab" afterwards and deleting back to one letter leaves it as typed; emptying the
    // field arms the flag again.
    if (name.length() == 1 && capitalizeName)
    {
        capitalizeName = false;
        name.MakeUpper();
        // ChangeValue keeps this handler from being called again. Replacing the text moves the
        // cursor, so it is put back at the end for the next letter.
        textName->ChangeValue(name);
        textName->SetInsertionPointEnd();
    }
    else if (name.empty())
        capitalizeName = true;

    // The comparison respects case, so "Savings" and "savings" are two names. Modify mode is left
    // out because the account's own name is in the list.
    if (!dtx.ModifyMode && dtx.AllAccountList != nullptr && dtx.AllAccountList->Index(name, true) != wxNOT_FOUND)
    {
        ShowMessage(this, _("Account already exists"));
        buttonOk->Enable(false);
        // Leaves without CheckOk, which knows nothing of the list and could enable OK again.
        return;
    }
    CheckOk();
}

void Compte::OnCOMBOBOXAccountCurrencyUpdated(wxCommandEvent&)
{
    // Ignores the events FillCurrencies causes, and text that is already a selected item of the
    // list.
    if (fillingCurrencies || comboCurrency->GetSelection() != wxNOT_FOUND)
        return;
    // Only a whole code is kept, never the first letters of a word.
    const wxString code = comboCurrency->GetValue();
    if (!IsCurrencyCode(code))
        return;
    // A listed code is simply taken, a new one added and taken: no question
    // comes up under the user's fingers.
    wxArrayString listed = comboCurrency->GetStrings();
    // Looked up without regard to case: "eur" finds a listed "EUR" and the listed spelling is
    // taken. A code not in the list is put in capitals.
    const int known = listed.Index(code, false);
    wxString taken = known != wxNOT_FOUND ? listed[static_cast<size_t>(known)] : code.Upper();
    if (known == wxNOT_FOUND)
    {
        // If the code cannot be stored, the typed text stays and the list is not refilled.
        if (!GuardDatabase(this, {}, [&] { accounts::AddCurrencyCode(globalDatabase, code, listed); }))
            return;
        // Reads the list again so that it offers the new code, and keeps the typed text, which the
        // next step replaces by the chosen spelling.
        FillCurrencies();
    }
    comboCurrency->ChangeValue(taken);
    comboCurrency->SetInsertionPointEnd();
    CheckOk();
}

void Compte::OnTEXTCTRLMonthStartOfExerciseTextUpdated(wxCommandEvent&)
{
    long month = 0;
    // Runs at each keystroke: typing 12 passes through 1, which is a month itself, so no message
    // comes up in between.
    if (accounts::MonthValid(textMonthStart->GetValue(), &month))
    {
        monthStart = month;
        monthStartValid = true;
        textMonthEnd->Enable(true);
    }
    else
    {
        ShowMessage(this, _("Expected value: 1 to 12"));
        // The refused text stays in the box and monthStart keeps its last good value. The flag
        // carries the refusal to CheckOk, and the end month is closed until the start is right.
        monthStartValid = false;
        textMonthEnd->Enable(false);
    }
    CheckOk();
}

void Compte::OnTEXTCTRLMonthEndOfExerciseTextUpdated(wxCommandEvent&)
{
    long month = 0;
    if (!accounts::MonthValid(textMonthEnd->GetValue(), &month))
    {
        ShowMessage(this, _("Expected value: 1 to 12"));
        monthEndValid = false;
    }
    else
    {
        monthEnd = month;
        monthEndValid = true;
        // An exercise from 1 to 6, say, brings up the association boxes, while 1 to 12 does not.
        // Going back to 1 and 12 hides nothing here.
        if (!(textMonthStart->GetValue() == "1" && textMonthEnd->GetValue() == "12"))
        {
            labelAssociation->Show(true);
            checkGeneralLedger->Show(true);
            checkMemberCards->Show(true);
            Relayout();
        }
    }
    CheckOk();
}

void Compte::OnTEXTCTRLSoldeTextUpdated(wxCommandEvent&)
{
    ValidateMontant(textSolde, dtx.SeparatorComma, false);
    // Comes after the validation, so that ReadForm takes the text as ValidateMontant left it.
    CheckOk();
}

void Compte::OnTEXTCTRLAuthorizedLimitTextUpdated(wxCommandEvent&)
{
    ValidateMontant(textAuthorizedLimit, dtx.SeparatorComma, false);
}

void Compte::OnTEXTCTRLDateLimiteCartesTextUpdated(wxCommandEvent&)
{
    const wxString value = textCardCutoff->GetValue();
    // An empty field passes without a message, so that the user can clear it before typing another
    // day.
    if (!value.empty() && accounts::CheckCutoffDay(value) != accounts::DayCheck::Day)
    {
        ShowMessage(this, _("Wrong value"));
        // Takes off the last character, normally the one just typed: if "3x" is refused, "3"
        // remains. ChangeValue prevents a second round through this handler.
        textCardCutoff->ChangeValue(value.Left(value.length() - 1));
        textCardCutoff->SetInsertionPointEnd();
    }
    CheckOk();
}

void Compte::OnCOMBOBOXCompteAssocieSelected(wxCommandEvent&)
{
    CheckOk();
}

// Shared by the debit day and the statement day. The caller has already judged the text by its own
// rule, so only the consequences for the month end box and the messages are settled here. A
// refused text is left in its field.
void Compte::DayTyped(accounts::DayCheck check, wxCheckBox* monthEnd)
{
    switch (check)
    {
    case accounts::DayCheck::MonthEnd:
        monthEnd->SetValue(true);
        break;
    case accounts::DayCheck::Day:
        monthEnd->SetValue(false);
        break;
    case accounts::DayCheck::WrongValue:
        ShowMessage(this, _("Wrong value"));
        break;
    case accounts::DayCheck::NotANumber:
        ShowMessage(this, _("Must be a number"));
        break;
    // The box is left alone on purpose. Ticking it makes MonthEndClicked empty the day, which
    // leads back here; unticking it now would undo the user's click.
    case accounts::DayCheck::Empty:
        break;
    }
    CheckOk();
}

// SetValue, unlike ChangeValue, sends a text event, so the day's handler runs at once and finds an
// empty day. Unticking leaves the day as it is.
void Compte::MonthEndClicked(wxCheckBox* monthEnd, wxTextCtrl* day)
{
    // Month end ticked with an empty day is how the last day is asked for.
    if (monthEnd->GetValue())
        day->SetValue(wxString());
    CheckOk();
}

void Compte::OnTEXTCTRLDateComptaCartesTextUpdated(wxCommandEvent&)
{
    // The debit day has a check of its own, distinct from that of the statement day, so the same
    // text can be judged differently in the two fields.
    DayTyped(accounts::CheckDebitDay(textCardDebit->GetValue()), checkDebitMonthEnd);
}

void Compte::OnCHECKBOXDebitMonthEndClick(wxCommandEvent&)
{
    MonthEndClicked(checkDebitMonthEnd, textCardDebit);
}

void Compte::OnTEXTCTRLJourReleveTextUpdated(wxCommandEvent&)
{
    // The month end of a statement is asked for by its box alone: 99 is refused.
    DayTyped(accounts::CheckStatementDay(textJourReleve->GetValue()), checkReleveMonthEnd);
}

void Compte::OnCHECKBOXReleveMonthEndClick(wxCommandEvent&)
{
    MonthEndClicked(checkReleveMonthEnd, textJourReleve);
}

// Checks one rank by itself; whether the three fit together is left to CheckOk.
void Compte::CheckRank(wxTextCtrl* field)
{
    const wxString value = field->GetValue();
    if (!value.empty() && !accounts::RankValueValid(value))
    {
        wxMessageBox("Acceptable values: 1, 2 or 3", _("Message"), wxOK | wxCENTRE, this);
        // SetValue sends a text event and so enters this method a second time. The value is empty
        // then, which passes the test, so the nesting stops there.
        field->SetValue(wxString());
    }
    CheckOk();
}

void Compte::OnTEXTCTRLRankInstrumentTextUpdated(wxCommandEvent&)
{
    CheckRank(textRankInstrument);
}

void Compte::OnTEXTCTRLRankDateOperationTextUpdated(wxCommandEvent&)
{
    CheckRank(textRankDateOperation);
}

void Compte::OnTEXTCTRLRankMontantTextUpdated(wxCommandEvent&)
{
    CheckRank(textRankMontant);
}

void Compte::OnTEXTCTRLEtablissementTextUpdated(wxCommandEvent&)
{
    CheckOk();
}

void Compte::OnRADIOBUTTONCompteActiveSelected(wxCommandEvent&)
{
    dtx.Active = true;
    // Compared with the value loaded from the database, not with the previous click: for a stored
    // "Y", choosing No and then Yes again ends with no change.
    activeChanged = storedModifiable != "Y";
    CheckOk();
}

void Compte::OnRADIOBUTTONCompteInactiveSelected(wxCommandEvent&)
{
    dtx.Active = false;
    // The mirror of the Yes button: only a stored "Y" makes No a change.
    activeChanged = storedModifiable == "Y";
    CheckOk();
}

void Compte::OnOkClick(wxCommandEvent&)
{
    // Read once, so the message, the recording and the values handed back all rest on the same
    // state of the fields.
    const accounts::AccountForm form = ReadForm();
    const accounts::AccountLists lists = accounts::ListsOf(dtx);
    accounts::ShareCategories categories;
    categories.sharesBought = _("Shares bought");
    categories.sharesSold = _("Shares sold");
    // Two separately translated words joined by a colon, "Revenues:Dividends" where no translation
    // applies.
    categories.dividends = _("Revenues") + ":" + _("Dividends");

    // Used here only to choose the message shown if the recording fails; RecordAccount is given
    // the mode, the form and the stored account itself.
    const accounts::RecordPath path = accounts::ChoosePath(dtx.ModifyMode, form, stored);
    wxString message = DatabaseErrorMessage();
    if (path == accounts::RecordPath::ModifyCurrent)
        message = _("Update failed");
    else if (path == accounts::RecordPath::ModifyStocks)
        message = _("Update falied");

    accounts::RecordResult result;
    if (!GuardDatabase(this, {database},
                       [&] { result = accounts::RecordAccount(database, dtx.ModifyMode, form, stored, lists, categories); },
                       message))
    {
        // Closes with a code of its own, so the caller can tell a failed recording from a cancel.
        // The name and type in dtx are left as they were.
        EndModal(ID_RECORDING_FAILED);
        return;
    }

    switch (result.outcome)
    {
    // The dialog stays open, so that the user can type another name without losing the other
    // fields.
    case accounts::RecordOutcome::NameInUse:
        ShowMessage(this, _("Account already exists"));
        return;
    case accounts::RecordOutcome::Invalid:
        // Checking again disables OK if a field blocks it and names that field in the waiting
        // line.
        CheckOk();
        return;
    case accounts::RecordOutcome::Unchanged:
        return;
    case accounts::RecordOutcome::RenamedAtNextStart:
        ShowMessage(this, _("The account could not be renamed now: a year file could not take the new name. "
                            "It will be renamed in every year at the next start."));
        // Ends before dtx is updated, so the caller keeps the old name, which the account still
        // bears until the next start.
        EndModal(ID_RECORDING_FAILED);
        return;
    case accounts::RecordOutcome::Recorded:
        break;
    }
    // The name and type come from the result and not from the form, so the caller gets them as
    // RecordAccount returned them. dtx has to be filled before EndModal gives control back.
    dtx.Compte = result.name;
    dtx.Type = result.type;
    dtx.Active = form.active;
    EndModal(wxID_OK);
}
