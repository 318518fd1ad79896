/*
 * Lets the user choose how many future copies of a transaction to make and at what interval, and
 * writes them in a separate, later step. OpenRepetition fills dtx, runs the dialog and hands back
 * the choice; RecordChosenRepetition takes that choice, stores it and reports the outcome. Inside
 * the dialog a typed count and the end-of-year box exclude each other, and either one sets
 * repeatCount and monthStep. The enabled state of the OK button tells whether those two members
 * hold a usable choice, so the handlers must keep it in step with them.
 */
#include "pending/repetition.h"

#include "foundation/keepfocus.h"
#include "foundation/dates.h"
#include "foundation/dberror.h"
#include "foundation/uihelpers.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/msgdlg.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

wxIMPLEMENT_DYNAMIC_CLASS(Repetition, wxDialog);

wxBEGIN_EVENT_TABLE(Repetition, wxDialog)
    EVT_CHECKBOX(ID_CHECKBOX_END_OF_YEAR, Repetition::OnCHECKBOXEndOfYearClick)
    EVT_TEXT(ID_TEXTCTRL_REP_REPEAT, Repetition::OnTEXTCTRLRepRepeatTextUpdated)
    EVT_RADIOBUTTON(ID_RADIOBUTTON_MONTHLY, Repetition::OnRADIOBUTTONMonthlySelected)
    EVT_RADIOBUTTON(ID_RADIOBUTTON_QUARTERLY, Repetition::OnRADIOBUTTONQuarterlySelected)
    EVT_BUTTON(wxID_OK, Repetition::OnOkClick)
    EVT_BUTTON(wxID_CANCEL, Repetition::OnCancelClick)
    EVT_CLOSE(Repetition::OnCloseWindow)
wxEND_EVENT_TABLE()

int OpenRepetition(wxWindow* parent, wxSQLite3Database* db, wxSQLite3Database* globalDb,
                   const RepeatedTransaction& transaction, const wxFont& font, wxArrayString* dbTermsEnglish,
                   wxArrayString* dbTermsLocal, int dateDisplayMode, PendingRepetition* chosen)
{
    RepetitionDTX data;
    data.Database = db;
    data.GlobalDatabase = globalDb;
    data.Font = font;
    data.DbTermsEnglish = dbTermsEnglish;
    data.DbTermsLocal = dbTermsLocal;
    data.Compte = transaction.compte;
    data.DateOperation = transaction.dateOperation;
    data.DateComptabilisation = transaction.dateComptabilisation;
    data.Tier = transaction.tier;
    data.Instrument = transaction.instrument;
    data.Montant = transaction.montant;
    data.DebitCredit = transaction.debitCredit;
    data.Categorie = transaction.categorie;
    data.Note = transaction.note;
    data.DateDisplayMode = dateDisplayMode;
    Repetition dialog(parent);
    dialog.dtx = data;
    // The dialog lives on the stack, so its choice has to be copied out before this function
    // returns. After a cancel *chosen keeps what it held, and a null pointer is accepted.
    const int code = ShowModalKeepingFocus(dialog);
    if (code == wxID_OK && chosen != nullptr)
        *chosen = dialog.Chosen();
    return code;
}

void RecordChosenRepetition(wxWindow* parent, wxSQLite3Database* db, wxSQLite3Database* globalDb,
                            const PendingRepetition& chosen, const wxString& todayIso, int dateDisplayMode)
{
    // A count of 0 or less is a valid choice that writes nothing and shows no message.
    if (chosen.count <= 0)
        return;
    RepetitionResult result;
    try
    {
        result = RecordRepetition(db, globalDb, chosen.transaction, chosen.count, chosen.monthStep, todayIso);
    }
    catch (const wxSQLite3Exception&)
    {
        // The exception can also come before a transaction was begun, for instance when no numbers
        // could be reserved, so there may be nothing to undo here.
        RollbackQuietly(db);
        wxMessageBox(_("Technical error; recording aborted"), _("Message"), wxOK | wxCENTRE, parent);
        return;
    }
    // Both messages can follow one call. Three monthly copies of 2024-01-15 recorded on 2024-03-01
    // list 2024-02-15 as ignored, then report 2 recorded.
    if (!result.skipped.empty())
    {
        wxString dates;
        for (const wxString& date : result.skipped)
            dates += "\n" + ConvertFromYMD(date, dateDisplayMode);
        wxMessageBox(_("Cannot repeat transactions in the past. The transactions of these dates are ignored:") + dates,
                     _("Message"), wxOK | wxCENTRE, parent);
    }
    if (result.recorded > 0)
    {
        // The star and the dollar sign are filled in after translation, so a translated text must
        // keep the star to show the number. A count of 1 drops the dollar sign and any other count
        // turns it into an "s".
        wxString text = _("* Pending future transaction$ recorded");
        text.Replace("*", wxString::Format("%ld", result.recorded));
        text.Replace("$", result.recorded == 1 ? "" : "s");
        wxMessageBox(text, _("Message"), wxOK | wxCENTRE, parent);
    }
}

// Builds the controls from top to bottom. OK ends up disabled because no count has been chosen
// yet.
void Repetition::CreateControls()
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    SetSizer(top);

    auto* shown = new wxStaticBoxSizer(wxVERTICAL, this, _("Transaction to repeat"));
    top->Add(shown, 0, wxEXPAND | wxALL, 5);
    auto* grid = new wxFlexGridSizer(2, 0, 0);
    grid->AddGrowableCol(1);
    shown->Add(grid, 0, wxEXPAND | wxALL, 0);
    // Each entry holds the address of a member pointer, so the loop below both creates the
    // read-only field and stores it in the dialog. TransferDataToWindow relies on all seven being
    // set.
    const struct
    {
        wxTextCtrl** field;
        int id;
        wxString label;
    } fields[] = {
        {&textDate, ID_TEXTCTRL_REP_DATE, _("Date")},
        {&textTier, ID_TEXTCTRL_REP_TIER, _("Third party")},
        {&textInstrument, ID_TEXTCTRL_REP_INSTRUMENT, _("Instrument")},
        {&textMontant, ID_TEXTCTRL_REP_MONTANT, _("Amount")},
        {&textSens, ID_TEXTCTRL_REP_SENS, _("Debit/Credit")},
        {&textCategorie, ID_TEXTCTRL_REP_CATEGORIE, _("Category")},
        {&textNote, ID_TEXTCTRL_REP_NOTE, _("Note")},
    };
    for (const auto& f : fields)
    {
        grid->Add(new wxStaticText(shown->GetStaticBox(), wxID_STATIC, f.label), 0,
                  wxALIGN_RIGHT | wxALIGN_CENTER_VERTICAL | wxALL, 5);
        *f.field = new wxTextCtrl(shown->GetStaticBox(), f.id, wxEmptyString, wxDefaultPosition, wxSize(300, -1),
                                  wxTE_READONLY | wxTE_CENTRE);
        (*f.field)->SetBackgroundColour(wxColour(235, 235, 235));
        grid->Add(*f.field, 1, wxEXPAND | wxALIGN_CENTER_VERTICAL | wxALL, 5);
    }

    auto* repetition =
        new wxStaticBoxSizer(wxVERTICAL, this, _("Repetition (in addition to the current transaction)"));
    top->Add(repetition, 0, wxEXPAND | wxALL, 5);
    wxWindow* repetitionBox = repetition->GetStaticBox();

    auto* number = new wxStaticBoxSizer(wxVERTICAL, repetitionBox, _("Number"));
    repetition->Add(number, 0, wxEXPAND | wxALL, 5);
    checkEndOfYear = new wxCheckBox(number->GetStaticBox(), ID_CHECKBOX_END_OF_YEAR,
                                    _("Complete to the end of the year"));
    number->Add(checkEndOfYear, 0, wxALIGN_LEFT | wxALL, 5);
    auto* times = new wxBoxSizer(wxHORIZONTAL);
    number->Add(times, 0, wxALIGN_LEFT | wxALL, 0);
    textRepeat = new wxTextCtrl(number->GetStaticBox(), ID_TEXTCTRL_REP_REPEAT, wxEmptyString, wxDefaultPosition,
                                wxDefaultSize, wxTE_CENTRE);
    // Room for a count of three digits and its sign.
    textRepeat->SetMinSize(textRepeat->GetSizeFromTextSize(textRepeat->GetTextExtent("-0000").x));
    times->Add(textRepeat, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    times->Add(new wxStaticText(number->GetStaticBox(), wxID_STATIC, _("Times")), 0,
               wxALIGN_CENTER_VERTICAL | wxALL, 5);

    repetition->Add(new wxStaticText(repetitionBox, wxID_STATIC,
                                     _("Display of future transactions is defined in menu\nManagement/Preferences"),
                                     wxDefaultPosition, wxDefaultSize, wxALIGN_CENTRE_HORIZONTAL),
                    0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);

    auto* frequency = new wxStaticBoxSizer(wxVERTICAL, repetitionBox, _("Frequency"));
    repetition->Add(frequency, 0, wxEXPAND | wxALL, 5);
    // wxRB_GROUP opens a new group and the quarterly button, created next without that style,
    // joins it. Their creation order therefore matters: it is what makes the two exclude each
    // other.
    radioMonthly = new wxRadioButton(frequency->GetStaticBox(), ID_RADIOBUTTON_MONTHLY, _("Monthly"),
                                     wxDefaultPosition, wxDefaultSize, wxRB_GROUP);
    radioMonthly->SetValue(true);
    frequency->Add(radioMonthly, 0, wxALIGN_LEFT | wxALL, 5);
    radioQuarterly = new wxRadioButton(frequency->GetStaticBox(), ID_RADIOBUTTON_QUARTERLY, _("Quarterly"));
    frequency->Add(radioQuarterly, 0, wxALIGN_LEFT | wxALL, 5);

    auto* buttons = AddOkCancel(this, top, _("&OK"), _("Cancel"));
    buttonOk = buttons->GetAffirmativeButton();
    buttonAbandon = buttons->GetCancelButton();
    buttonOk->SetDefault();
    buttonOk->Enable(false);
}

bool Repetition::TransferDataToWindow()
{
    // The font is applied first and Refit comes last, so that the dialog is sized for the final
    // font and texts.
    if (dtx.Font.IsOk())
        SetFontAll(this, dtx.Font, true, nullptr, nullptr);
    textDate->ChangeValue(ConvertFromYMD(dtx.DateOperation, dtx.DateDisplayMode));
    textTier->ChangeValue(dtx.Tier);
    // Translated for display alone; dtx keeps the value it was given, and Transaction() works from
    // that.
    textInstrument->ChangeValue(wxGetTranslation(dtx.Instrument));
    textMontant->ChangeValue(dtx.Montant);
    // Any value other than "D" is shown as a credit.
    textSens->ChangeValue(dtx.DebitCredit == "D" ? _("Debit") : _("Credit"));
    textCategorie->ChangeValue(dtx.Categorie);
    textNote->ChangeValue(dtx.Note);
    textRepeat->SetFocus();
    Refit(this);
    return true;
}

// Months between two copies according to the radio buttons: 1 or 3.
int Repetition::ChosenStep() const
{
    return radioMonthly->GetValue() ? 1 : 3;
}

// Rebuilds the transaction from dtx, including dates that CalculIterations may have replaced. The
// counterpart and the ordinal do not pass through the dialog and come back empty, so a caller that
// wants them recorded sets them on the result.
RepeatedTransaction Repetition::Transaction() const
{
    RepeatedTransaction transaction{dtx.Compte,     dtx.DateOperation, dtx.DateComptabilisation,
                                    dtx.Tier,       dtx.Instrument,    dtx.Montant,
                                    dtx.DebitCredit, dtx.Categorie,    dtx.Note,
                                    RepeatedCounterpart(), wxString()};
    // The stored form of an instrument handed over as the user sees it.
    if (dtx.DbTermsLocal != nullptr && dtx.DbTermsEnglish != nullptr)
    {
        // The two arrays run in parallel: a local term at one position has its stored form at the
        // same position in the other. The comparison is case-sensitive, and a term that is not
        // found, or has no partner at its index, is left as it is.
        const int index = dtx.DbTermsLocal->Index(transaction.instrument, true);
        if (index != wxNOT_FOUND && static_cast<size_t>(index) < dtx.DbTermsEnglish->size())
            transaction.instrument = (*dtx.DbTermsEnglish)[index];
    }
    return transaction;
}

// Runs at each change of the text, so it also sees half-typed input. A number takes over from the
// end-of-year box and locks it; clearing the field unlocks the box again.
void Repetition::OnTEXTCTRLRepRepeatTextUpdated(wxCommandEvent&)
{
    long count = 0;
    const CountText read = ReadRepeatCount(textRepeat->GetValue(), &count);
    if (read == CountText::Empty && !checkEndOfYear->GetValue())
    {
        buttonOk->Enable(false);
        checkEndOfYear->Enable(true);
        return;
    }
    repeatCount = 0;
    if (read == CountText::Number)
    {
        // Unticking by code sends no checkbox event, so CalculIterations does not run and wipe the
        // number being typed.
        checkEndOfYear->SetValue(false);
        repeatCount = count;
        // The step is read again from the radio buttons, since an earlier year-end count may have
        // left another one in monthStep.
        monthStep = ChosenStep();
        checkEndOfYear->Enable(false);
        buttonOk->Enable(true);
        return;
    }
    // A refused text leaves repeatCount at 0 and OK disabled, before any message is shown.
    checkEndOfYear->Enable(true);
    buttonOk->Enable(false);
    if (read == CountText::TooLarge)
    {
        wxString text = _("At most * copies can be made at once");
        text.Replace("*", wxString::Format("%ld", kMaxRepeatCount));
        wxMessageBox(text, _("Message"), wxOK | wxCENTRE, this);
    }
    else if (read == CountText::NotNumber)
        wxMessageBox(_("Must be a number"), _("Message"), wxOK | wxCENTRE, this);
}

// Brings the count in line with the end-of-year box. Ticked, the count is computed and the field
// locked; unticked, the field is emptied and handed back to the user.
void Repetition::CalculIterations()
{
    if (!checkEndOfYear->GetValue())
    {
        textRepeat->SetValue(wxEmptyString);
        textRepeat->Enable(true);
        buttonOk->Enable(false);
        return;
    }
    textRepeat->ChangeValue(wxEmptyString);
    YearEndCount found;
    // When the search fails, the box is unticked and the field is given back, so the dialog stays
    // usable with a typed count.
    if (!GuardDatabase(this, {}, [&] { found = CountToYearEnd(dtx.Database, Transaction(), ChosenStep()); }))
    {
        checkEndOfYear->SetValue(false);
        textRepeat->Enable(true);
        buttonOk->Enable(false);
        return;
    }
    if (found.matched)
    {
        // The copies must start from the date the count was based on. If the latest booked copy is
        // of 2024-05-10 and the step is monthly, the count is 7, for June to December; adding
        // those months to the date first entered would give other dates.
        dtx.DateOperation = found.dateOperation;
        dtx.DateComptabilisation = found.dateComptabilisation;
    }
    // A monthStep of 0 means that the booked rows gave no interval, so the radio buttons decide.
    monthStep = found.monthStep > 0 ? found.monthStep : ChosenStep();
    if (found.monthStep > 0)
    {
        // The interval comes from the booked copies: the choice no longer applies.
        radioMonthly->Enable(false);
        radioQuarterly->Enable(false);
    }
    repeatCount = found.count;
    // ChangeValue sends no text event. With SetValue the handler would take the computed number
    // for a typed one and untick the box.
    textRepeat->ChangeValue(wxString::Format("%ld", repeatCount));
    textRepeat->Enable(false);
    buttonOk->Enable(true);
}

void Repetition::OnCHECKBOXEndOfYearClick(wxCommandEvent&)
{
    CalculIterations();
}

void Repetition::OnRADIOBUTTONMonthlySelected(wxCommandEvent&)
{
    // With a typed count just the step changes. With the box ticked the count depends on the step
    // and is computed again: from March, monthly gives 9 copies and quarterly 3.
    monthStep = 1;
    if (checkEndOfYear->GetValue())
        CalculIterations();
}

void Repetition::OnRADIOBUTTONQuarterlySelected(wxCommandEvent&)
{
    monthStep = 3;
    if (checkEndOfYear->GetValue())
        CalculIterations();
}

// To be read after OK. Clearing the count field disables OK but leaves the former number in
// repeatCount.
PendingRepetition Repetition::Chosen() const
{
    PendingRepetition chosen;
    chosen.transaction = Transaction();
    chosen.count = repeatCount;
    chosen.monthStep = monthStep;
    return chosen;
}

void Repetition::OnOkClick(wxCommandEvent&)
{
    // Enter in the count field must not slip past a refused count.
    if (!buttonOk->IsEnabled())
        return;
    EndModal(wxID_OK);
}

void Repetition::OnCancelClick(wxCommandEvent&)
{
    // A code of its own, not wxID_CANCEL, which callers must compare with.
    EndModal(kRepetitionCancelled);
}

void Repetition::OnCloseWindow(wxCloseEvent&)
{
    // The close box ends the dialog with the same code as the cancel button, so it never counts as
    // a choice.
    EndModal(kRepetitionCancelled);
}
