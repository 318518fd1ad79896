#pragma once
// Repeats the transaction being entered as future pending copies, monthly
// or quarterly, a number of times or up to December. The copies come in
// addition to the transaction itself: the dialog only chooses them, and they
// are written when the form records the transaction.

#include "foundation/dialogskeleton.h"
#include "pending/repetitiondtx.h"
#include "pending/repetitionrecord.h"

class wxButton;
class wxCheckBox;
class wxRadioButton;
class wxTextCtrl;

enum RepetitionIds
{
    ID_REPETITION = 10486,
    ID_TEXTCTRL_REP_DATE = 10487,
    ID_TEXTCTRL_REP_TIER = 10488,
    ID_TEXTCTRL_REP_INSTRUMENT = 10489,
    ID_TEXTCTRL_REP_MONTANT = 10490,
    ID_TEXTCTRL_REP_SENS = 10491,
    ID_TEXTCTRL_REP_CATEGORIE = 10492,
    ID_TEXTCTRL_REP_NOTE = 10493,
    ID_CHECKBOX_END_OF_YEAR = 10494,
    ID_TEXTCTRL_REP_REPEAT = 10495,
    ID_RADIOBUTTON_MONTHLY = 10496,
    ID_RADIOBUTTON_QUARTERLY = 10497,
};

// The dialog's result after "Abandon", Escape or the close box.
constexpr int kRepetitionCancelled = 16;

// The copies chosen by the dialog's OK, to write with the transaction.
struct PendingRepetition
{
    RepeatedTransaction transaction; // its dates may come from booked copies
    long count = 0;                  // 0 or less: nothing to write
    int monthStep = 1;
};

// Opens the dialog over a transaction, as the transaction form's
// "Repetition" button does, and destroys it again. Gives 5100 after OK,
// with the choice in *chosen, and 16 after "Abandon". Nothing is written.
int OpenRepetition(wxWindow* parent, wxSQLite3Database* db, wxSQLite3Database* globalDb,
                   const RepeatedTransaction& transaction, const wxFont& font, wxArrayString* dbTermsEnglish,
                   wxArrayString* dbTermsLocal, int dateDisplayMode, PendingRepetition* chosen);

// Writes the chosen copies dated from todayIso on, then tells the user in
// one message the dates left out (shown in the display mode), in another
// how many were written; a failure is told and writes nothing.
void RecordChosenRepetition(wxWindow* parent, wxSQLite3Database* db, wxSQLite3Database* globalDb,
                            const PendingRepetition& chosen, const wxString& todayIso, int dateDisplayMode);

class Repetition : public DialogSkeleton<Repetition>
{
    DECLARE_DIALOG(Repetition, ID_REPETITION);
    static wxString DefaultCaption() { return _("Repetition"); }
    static wxSize DefaultSize() { return wxSize(400, 300); }

    bool TransferDataToWindow() override;

    void OnCHECKBOXEndOfYearClick(wxCommandEvent& event);
    void OnTEXTCTRLRepRepeatTextUpdated(wxCommandEvent& event);
    void OnRADIOBUTTONMonthlySelected(wxCommandEvent& event);
    void OnRADIOBUTTONQuarterlySelected(wxCommandEvent& event);
    void OnOkClick(wxCommandEvent& event);
    void OnCancelClick(wxCommandEvent& event);
    void OnCloseWindow(wxCloseEvent& event);

    // The count up to December, and the interval when two booked copies
    // give one.
    void CalculIterations();

    RepetitionDTX dtx;
    // What OK chose.
    PendingRepetition Chosen() const;
    long repeatCount = 0;
    int monthStep = 1;

    wxTextCtrl* textDate = nullptr;
    wxTextCtrl* textTier = nullptr;
    wxTextCtrl* textInstrument = nullptr;
    wxTextCtrl* textMontant = nullptr;
    wxTextCtrl* textSens = nullptr;
    wxTextCtrl* textCategorie = nullptr;
    wxTextCtrl* textNote = nullptr;
    wxCheckBox* checkEndOfYear = nullptr;
    wxTextCtrl* textRepeat = nullptr;
    wxRadioButton* radioMonthly = nullptr;
    wxRadioButton* radioQuarterly = nullptr;
    wxButton* buttonOk = nullptr;
    wxButton* buttonAbandon = nullptr;

private:
    int ChosenStep() const;
    RepeatedTransaction Transaction() const;
};
