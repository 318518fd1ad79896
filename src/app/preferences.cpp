/*
 * Builds the preferences dialog, fills it, and carries the user's choices back to the database and
 * to dtx. CreateControls lays out the controls first; TransferDataToWindow then fills them, partly
 * from dtx and partly from the Preferences row, and sets globalDb, which the database work needs.
 * The handlers keep controls that depend on each other in step and put some choices straight into
 * dtx. New currencies and the future date warning go to the database as they are made, the other
 * settings when OK runs SaveSettings. A failed save leaves the dialog open.
 */
#include "app/preferences.h"

#include "app/preferences_store.h"
#include "foundation/dberror.h"
#include "foundation/shorttext.h"
#include "foundation/uihelpers.h"
#include "foundation/tree.h"

#include <wx/bmpbuttn.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/combobox.h>
#include <wx/filepicker.h>
#include <wx/gbsizer.h>
#include <wx/intl.h>
#include <wx/msgdlg.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/spinctrl.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/treectrl.h>
#include <wx/wxsqlite3.h>

// Run-time creation needs a default constructor. This macro and the event table both name wxDialog
// as the base, not the DialogSkeleton template, so an event without an entry here goes on to the
// table of wxDialog.
wxIMPLEMENT_DYNAMIC_CLASS(Preferences, wxDialog);

// Matching is by control id, so each id must be the one given to the control in CreateControls.
// OnCancelClick is not declared in the class body; it comes with DialogSkeleton or its macro.
// EVT_TEXT answers SetValue as well as typing, but not ChangeValue, and the code below picks
// between the two for that reason.
wxBEGIN_EVENT_TABLE(Preferences, wxDialog)
    EVT_DIRPICKER_CHANGED(ID_DIRPICKERCTRL_DEFAULT_DIR,
                          Preferences::OnDIRPICKERCTRLDefaultDirPickerChanged)
    EVT_RADIOBUTTON(ID_RADIOBUTTON_MAINTAIN, Preferences::OnRADIOBUTTONMaintainSelected)
    EVT_RADIOBUTTON(ID_RADIOBUTTON_REMOVE, Preferences::OnRADIOBUTTONRemoveSelected)
    EVT_TEXT(ID_TEXTCTRL_PR_DAYS, Preferences::OnTEXTCTRLPRDaysTextUpdated)
    EVT_CHECKBOX(ID_CHECKBOX_END_OF_MONTH, Preferences::OnCHECKBOXEndOfMonthClick)
    EVT_BUTTON(ID_BITMAPBUTTON_MINUS, Preferences::OnBITMAPBUTTONMinusClick)
    EVT_BUTTON(ID_BITMAPBUTTON_PLUS, Preferences::OnBITMAPBUTTONPlusClick)
    EVT_BUTTON(ID_BITMAPBUTTON_PREF_PLUS, Preferences::OnBITMAPBUTTONPrefPlusClick)
    EVT_BUTTON(ID_BITMAPBUTTON_PREF_MINUS, Preferences::OnBITMAPBUTTONPrefMinusClick)
    EVT_SPINCTRL(ID_SPINCTRL_PREF, Preferences::OnSPINCTRLPrefUpdated)
    EVT_CHECKBOX(ID_CHECKBOX_FUTURE_DATE_WARNING,
                 Preferences::OnCHECKBOXDisplayFutureTransactiondateClick)
    EVT_TEXT(ID_COMBOBOX_PREF_CURRENCY, Preferences::OnCOMBOBOXPrefCurrencyUpdated)
    EVT_TREE_SEL_CHANGED(ID_TREECTRL_ASSOC_CATEGORIES,
                         Preferences::OnTREECTRLAssocCategoriesSelChanged)
    EVT_BUTTON(wxID_OK, Preferences::OnOkClick)
    EVT_BUTTON(wxID_CANCEL, Preferences::OnCancelClick)
wxEND_EVENT_TABLE()

void Preferences::CreateControls()
{
    // The sizers belong to the dialog once they are set or added, so nothing here deletes them.
    auto* sizerTop = new wxBoxSizer(wxVERTICAL);
    SetSizer(sizerTop);
    // Positions are (row, column) and spans (rows, columns), and two items may not claim the same
    // cell. The folder box, for one, sits at (1, 0) with span (1, 2) and so fills columns 0 and 1
    // of row 1.
    auto* grid = new wxGridBagSizer(0, 0);
    grid->SetEmptyCellSize(wxSize(10, 20));
    sizerTop->Add(grid, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);

    // Decimal separator
    auto* separatorBox = new wxStaticBoxSizer(wxVERTICAL, this, _("Decimal separator"));
    grid->Add(separatorBox, wxGBPosition(0, 0), wxGBSpan(1, 1), wxEXPAND | wxALL, 5);
    // The parent is the static box, not the dialog, as for the controls in the other boxes.
    // wxRB_GROUP opens a new group, and the buttons created next without that flag join it, so the
    // order of creation decides which buttons exclude each other.
    radioComma = new wxRadioButton(separatorBox->GetStaticBox(), ID_RADIOBUTTON_COMMA,
                                   _("Comma"), wxDefaultPosition, wxSize(100, -1), wxRB_GROUP);
    radioComma->SetValue(true);
    separatorBox->Add(radioComma, 0, wxALIGN_LEFT | wxALL, 5);
    radioPoint = new wxRadioButton(separatorBox->GetStaticBox(), ID_RADIOBUTTON_POINT, _("Point"));
    separatorBox->Add(radioPoint, 0, wxALIGN_LEFT | wxALL, 5);

    // Date format
    auto* dateBox = new wxStaticBoxSizer(wxVERTICAL, this, _("Date format"));
    grid->Add(dateBox, wxGBPosition(0, 1), wxGBSpan(1, 1), wxEXPAND | wxALL, 5);
    // The three buttons stand for the numbers 0, 1 and 2, in this order, both when
    // TransferDataToWindow reads the setting and when SaveSettings writes it.
    radioYYYYMMDD = new wxRadioButton(dateBox->GetStaticBox(), ID_RADIOBUTTON_YYYYMMDD,
                                      _("YYYY-MM-DD (2012-01-31)"), wxDefaultPosition,
                                      wxDefaultSize, wxRB_GROUP);
    radioYYYYMMDD->SetValue(true);
    dateBox->Add(radioYYYYMMDD, 0, wxALIGN_LEFT | wxALL, 5);
    radioDDMMYYYY = new wxRadioButton(dateBox->GetStaticBox(), ID_RADIOBUTTON_DDMMYYYY,
                                      _("DD-MM-YYYY (31-01-2012)"));
    dateBox->Add(radioDDMMYYYY, 0, wxALIGN_LEFT | wxALL, 5);
    radioMMDDYYYY = new wxRadioButton(dateBox->GetStaticBox(), ID_RADIOBUTTON_MMDDYYYY,
                                      _("MM-DD-YYYY (01-31-2012)"));
    dateBox->Add(radioMMDDYYYY, 0, wxALIGN_LEFT | wxALL, 5);

    // Data folder
    auto* folderBox = new wxStaticBoxSizer(wxVERTICAL, this, _("Data folder"));
    grid->Add(folderBox, wxGBPosition(1, 0), wxGBSpan(1, 2), wxEXPAND | wxALL, 5);
    wxWindow* folderParent = folderBox->GetStaticBox();
    // Both red lines stay blank until TransferDataToWindow puts in the caller's FolderPrompt and
    // FolderHint.
    staticFolderPrompt = new wxStaticText(folderParent, wxID_STATIC, wxEmptyString,
                                          wxDefaultPosition, wxDefaultSize,
                                          wxALIGN_CENTRE_HORIZONTAL);
    staticFolderPrompt->SetForegroundColour(wxColour(255, 0, 0));
    folderBox->Add(staticFolderPrompt, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    staticFolderHint = new wxStaticText(folderParent, wxID_STATIC, wxEmptyString,
                                        wxDefaultPosition, wxDefaultSize,
                                        wxALIGN_CENTRE_HORIZONTAL);
    staticFolderHint->SetForegroundColour(wxColour(255, 0, 0));
    folderBox->Add(staticFolderHint, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    auto* currentRow = new wxBoxSizer(wxHORIZONTAL);
    folderBox->Add(currentRow, 0, wxALIGN_LEFT | wxALL, 5);
    currentRow->Add(new wxStaticText(folderParent, wxID_STATIC, _("Current: ")), 0,
                    wxALIGN_CENTER_VERTICAL | wxALL, 5);
    // The text is a filler: TransferDataToWindow replaces it with the folder in dtx, and the
    // picker's handler with the folder picked.
    staticCurrentFolder = new wxStaticText(folderParent, wxID_STATIC, _("Static text"));
    currentRow->Add(staticCurrentFolder, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    // Starts without a path and is not set to the current folder later: an empty path at OK is how
    // SaveSettings tells that no move was asked for.
    dirPickerDefaultDir = new wxDirPickerCtrl(folderParent, ID_DIRPICKERCTRL_DEFAULT_DIR,
                                              wxEmptyString, _("Select a folder"),
                                              wxDefaultPosition, wxDefaultSize,
                                              wxDIRP_DIR_MUST_EXIST);
    // The button names the folder once GTK has looked it up, after the
    // dialog is laid out: the whole width of the box leaves it room.
    folderBox->Add(dirPickerDefaultDir, 0, wxEXPAND | wxALL, 5);
    // The question and its two answers stay disabled until a folder is picked, since they matter
    // only when there are files to copy.
    staticOriginalFiles = new wxStaticText(folderParent, wxID_STATIC,
                                           _("What to do with the original files after copying?"));
    staticOriginalFiles->SetFont(wxFont(8, wxFONTFAMILY_SWISS, wxFONTSTYLE_NORMAL,
                                        wxFONTWEIGHT_BOLD, false, "Tahoma"));
    staticOriginalFiles->Enable(false);
    folderBox->Add(staticOriginalFiles, 0, wxALIGN_LEFT | wxALL, 5);
    radioMaintain = new wxRadioButton(folderParent, ID_RADIOBUTTON_MAINTAIN,
                                      _("Maintain original files"), wxDefaultPosition,
                                      wxDefaultSize, wxRB_GROUP);
    radioMaintain->SetValue(true);
    radioMaintain->Enable(false);
    // Side by side, as the card system's name beside its examples: the
    // dialog stays within a laptop's 768 pixels with a window manager's title
    // bar, which squeezed the buttons' row under it.
    auto* originalsRow = new wxBoxSizer(wxHORIZONTAL);
    folderBox->Add(originalsRow, 0, wxALIGN_LEFT | wxALL, 0);
    originalsRow->Add(radioMaintain, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    radioRemove = new wxRadioButton(folderParent, ID_RADIOBUTTON_REMOVE, _("Remove original files"));
    radioRemove->Enable(false);
    originalsRow->Add(radioRemove, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);

    // Display horizon
    auto* futureBox = new wxStaticBoxSizer(wxVERTICAL, this, _("Display future transactions"));
    grid->Add(futureBox, wxGBPosition(2, 0), wxGBSpan(1, 1), wxEXPAND | wxALL, 5);
    wxWindow* futureParent = futureBox->GetStaticBox();
    auto* daysRow = new wxBoxSizer(wxHORIZONTAL);
    futureBox->Add(daysRow, 0, wxALIGN_LEFT | wxALL, 5);
    daysRow->Add(new wxStaticText(futureParent, wxID_STATIC, _("For")), 0,
                 wxALIGN_CENTER_VERTICAL | wxALL, 5);
    // The number of days and the tick below are alternatives: a change of the text clears the
    // tick, and ticking empties the text.
    textCtrlDays = new ShortTextCtrl(futureParent, ID_TEXTCTRL_PR_DAYS, "000");
    daysRow->Add(textCtrlDays, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    daysRow->Add(new wxStaticText(futureParent, wxID_STATIC, _("days ahead")), 0,
                 wxALIGN_CENTER_VERTICAL | wxALL, 5);
    checkBoxEndOfMonth = new wxCheckBox(futureParent, ID_CHECKBOX_END_OF_MONTH,
                                        _("To the end of the current month"));
    futureBox->Add(checkBoxEndOfMonth, 0, wxALIGN_LEFT | wxALL, 5);

    // Printing
    auto* printBox = new wxStaticBoxSizer(wxVERTICAL, this, _("Printing"));
    grid->Add(printBox, wxGBPosition(2, 1), wxGBSpan(1, 1), wxEXPAND | wxALL, 5);
    wxWindow* printParent = printBox->GetStaticBox();
    checkBoxPageSetup = new wxCheckBox(printParent, ID_CHECKBOX_PAGE_SETUP,
                                       _("Display page setup dialog when printing"));
    checkBoxPageSetup->SetValue(true);
    printBox->Add(checkBoxPageSetup, 0, wxALIGN_LEFT | wxALL, 5);
    auto* printRow = new wxBoxSizer(wxHORIZONTAL);
    printBox->Add(printRow, 0, wxALIGN_LEFT | wxALL, 5);
    printRow->Add(new wxStaticText(printParent, wxID_STATIC, _("Printer font size:")), 0,
                  wxALIGN_CENTER_VERTICAL | wxALL, 5);
    // The number between the two buttons is only a label. The value itself is in printFontSize,
    // which the buttons change before they rewrite the label.
    bitmapButtonMinus = new wxBitmapButton(printParent, ID_BITMAPBUTTON_MINUS,
                                           GetBitmapResource("minus.xpm"));
    printRow->Add(bitmapButtonMinus, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    staticPrintFontSize = new wxStaticText(printParent, wxID_STATIC, "8");
    printRow->Add(staticPrintFontSize, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    bitmapButtonPlus = new wxBitmapButton(printParent, ID_BITMAPBUTTON_PLUS,
                                          GetBitmapResource("plus.xpm"));
    printRow->Add(bitmapButtonPlus, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);

    // List font size: kept out of sight, only its value is stored
    auto* fontBox = new wxStaticBoxSizer(wxVERTICAL, this, _("Font size"));
    // These controls must exist although they are hidden: TransferDataToWindow writes to them, and
    // SaveSettings takes the list font size from spinCtrlPref.
    staticBoxFontSize = fontBox->GetStaticBox();
    grid->Add(fontBox, wxGBPosition(0, 3), wxGBSpan(2, 1), wxEXPAND | wxALL, 5);
    textCtrlFontSize = new wxTextCtrl(staticBoxFontSize, ID_TEXTCTRL_PREF_FONT_SIZE,
                                      wxEmptyString, wxDefaultPosition, wxSize(40, -1));
    fontBox->Add(textCtrlFontSize, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    bitmapButtonPrefPlus = new wxBitmapButton(staticBoxFontSize, ID_BITMAPBUTTON_PREF_PLUS,
                                              GetBitmapResource("plus.xpm"));
    fontBox->Add(bitmapButtonPrefPlus, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    bitmapButtonPrefMinus = new wxBitmapButton(staticBoxFontSize, ID_BITMAPBUTTON_PREF_MINUS,
                                               GetBitmapResource("minus.xpm"));
    fontBox->Add(bitmapButtonPrefMinus, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    // The range is 0 to 100, so 0 can be reached; OnSPINCTRLPrefUpdated does not make a font of
    // it.
    spinCtrlPref = new wxSpinCtrl(staticBoxFontSize, ID_SPINCTRL_PREF, "0", wxDefaultPosition,
                                  wxSize(60, -1), wxSP_ARROW_KEYS, 0, 100, 0);
    fontBox->Add(spinCtrlPref, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    // The controls, the box around them and the grid's item are each hidden, so that neither a
    // stray frame nor a gap for the box remains.
    fontBox->ShowItems(false);
    staticBoxFontSize->Hide();
    grid->Hide(fontBox);

    // Check boxes
    auto* checksColumn = new wxBoxSizer(wxVERTICAL);
    grid->Add(checksColumn, wxGBPosition(3, 0), wxGBSpan(1, 1), wxEXPAND | wxALL, 5);
    // Hidden, but still part of the round trip: TransferDataToWindow puts
    // dtx.DisplayAntiVirusMessage in it and SaveSettings reads it back, so the stored setting
    // survives an OK unchanged.
    checkBoxAntiVirus = new wxCheckBox(
        this, ID_CHECKBOX_ANTIVIRUS,
        _("Display the anti-virus panel when downloading a new version"));
    checkBoxAntiVirus->SetValue(true);
    checkBoxAntiVirus->Hide();
    checksColumn->Add(checkBoxAntiVirus, 0, wxALIGN_LEFT | wxALL, 5);
    checkBoxFutureDateWarning = new wxCheckBox(this, ID_CHECKBOX_FUTURE_DATE_WARNING,
                                               _("Display future date warning"));
    checksColumn->Add(checkBoxFutureDateWarning, 0, wxALIGN_LEFT | wxALL, 5);
    checkBoxTotalsToDate =
        new wxCheckBox(this, ID_CHECKBOX_TOTALS_TO_DATE, _("Display 'Totals to date'"));
    checksColumn->Add(checkBoxTotalsToDate, 0, wxALIGN_LEFT | wxALL, 5);

    // Card payment system
    auto* cardBox = new wxStaticBoxSizer(wxVERTICAL, this, _("Card payment system"));
    // Under the check boxes: the dialog stays within a laptop's 768 pixels.
    checksColumn->Add(cardBox, 0, wxEXPAND | wxALL, 5);
    wxWindow* cardParent = cardBox->GetStaticBox();
    auto* cardRow = new wxBoxSizer(wxHORIZONTAL);
    cardBox->Add(cardRow, 0, wxALIGN_LEFT | wxALL, 0);
    cardRow->Add(new wxStaticText(cardParent, wxID_STATIC, _("Name")), 0,
                 wxALIGN_CENTER_VERTICAL | wxALL, 5);
    textCtrlCardPaymentSystem = new wxTextCtrl(cardParent, ID_TEXTCTRL_CARD_PAYMENT_SYSTEM);
    cardRow->Add(textCtrlCardPaymentSystem, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    cardRow->Add(new wxStaticText(cardParent, wxID_STATIC, _("(Paypal, Paylib, ...)")), 0,
                 wxALIGN_CENTER_VERTICAL | wxALL, 5);

    // Currencies
    auto* currencyColumn = new wxBoxSizer(wxVERTICAL);
    grid->Add(currencyColumn, wxGBPosition(3, 1), wxGBSpan(1, 1), wxEXPAND | wxALL, 5);
    currencyColumn->Add(new wxStaticText(this, wxID_STATIC, _("Principal currency")), 0,
                        wxALIGN_LEFT | wxALL, 5);
    // Read-only because the principal currency is chosen through the combo box below, whose
    // handler keeps this text and dtx.PrincipalCurrency equal.
    textCtrlPrincipalCurrency =
        new wxTextCtrl(this, ID_TEXTCTRL_PRINCIPAL_CURRENCY, wxEmptyString, wxDefaultPosition,
                       wxDefaultSize, wxTE_READONLY | wxTE_CENTRE);
    currencyColumn->Add(textCtrlPrincipalCurrency, 0, wxALIGN_LEFT | wxALL, 5);
    currencyColumn->Add(new wxStaticText(this, wxID_STATIC, _("Currencies (3 characters)")), 0,
                        wxALIGN_LEFT | wxALL, 5);
    // Without wxCB_READONLY the user can type as well as choose: a choice sets the principal
    // currency, while typed text may add a new one to the list.
    comboBoxCurrency = new wxComboBox(this, ID_COMBOBOX_PREF_CURRENCY, wxEmptyString,
                                      wxDefaultPosition, wxSize(100, -1), 0, nullptr,
                                      wxCB_DROPDOWN);
    currencyColumn->Add(comboBoxCurrency, 0, wxALIGN_LEFT | wxALL, 5);

    // Association fee category
    staticBoxAssociationFee =
        new wxStaticBox(this, ID_STATICBOX_ASSOCIATION_FEE, _("Association fee category"));
    // The box is made before its sizer and kept in a member because TransferDataToWindow hides it
    // when dtx.CalendarExercise is set.
    auto* feeBox = new wxStaticBoxSizer(staticBoxAssociationFee, wxVERTICAL);
    // Two rows high, beside the printing box and the currencies, which leaves the tree room to
    // grow.
    grid->Add(feeBox, wxGBPosition(2, 2), wxGBSpan(2, 1), wxEXPAND | wxALL, 5);
    treeCtrlAssocCategories =
        new wxTreeCtrl(staticBoxAssociationFee, ID_TREECTRL_ASSOC_CATEGORIES, wxDefaultPosition,
                       wxSize(200, 150), wxTR_HAS_BUTTONS | wxTR_SINGLE);
    // Proportion 1 gives the spare height of the box to the tree, and none to the row under it.
    feeBox->Add(treeCtrlAssocCategories, 1, wxEXPAND | wxALL, 5);
    auto* feeRow = new wxBoxSizer(wxHORIZONTAL);
    feeBox->Add(feeRow, 0, wxALIGN_LEFT | wxALL, 5);
    feeRow->Add(new wxStaticText(staticBoxAssociationFee, wxID_STATIC, _("Fee category")), 0,
                wxALIGN_CENTER_VERTICAL | wxALL, 5);
    textCtrlFeeCategory =
        new ShortTextCtrl(staticBoxAssociationFee, ID_TEXTCTRL_FEE_CATEGORY, "Membership:Annual subscription");
    // For display only: the name comes from the tree's selection, through
    // OnTREECTRLAssocCategoriesSelChanged.
    textCtrlFeeCategory->Enable(false);
    feeRow->Add(textCtrlFeeCategory, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);

    // Buttons
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    sizerTop->Add(buttons, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    // The standard ids tie the two buttons to the last two entries of the event table. OK is
    // disabled while the days text is invalid.
    buttonOk = new wxButton(this, wxID_OK, _("&OK"));
    buttons->Add(buttonOk, 0, wxALL, 5);
    buttonCancel = new wxButton(this, wxID_CANCEL, _("Cancel"));
    buttons->Add(buttonCancel, 0, wxALL, 5);
}

// Set replaces the whole list, so calling this again after an addition does not double the codes.
// globalDb must be set, and the callers run it inside GuardDatabase.
void Preferences::FillCurrencies()
{
    comboBoxCurrency->Set(LoadCurrencies(*globalDb));
}

// Runs when wx initialises the dialog, so the caller must have filled dtx, GlobalDatabase
// included, before showing it. Some controls are filled from dtx, others from the Preferences row.
// SeparatorComma and DateYYYYMMDD in dtx are overwritten from the row here, long before any OK.
bool Preferences::TransferDataToWindow()
{
    SetFontAll(this, dtx.Font, true, nullptr, nullptr);

    openingDataFolder = dtx.DataFolder;
    staticCurrentFolder->SetLabel(openingDataFolder);
    staticFolderPrompt->SetLabel(dtx.FolderPrompt);
    staticFolderHint->SetLabel(dtx.FolderHint);
    // Must come before the guarded block, which uses the pointer, as do several handlers later.
    globalDb = dtx.GlobalDatabase;

    GuardDatabase(this, {globalDb}, [&] {
        FillCurrencies();

        wxSQLite3ResultSet row = globalDb->ExecuteQuery("SELECT * FROM Preferences");
        const bool haveRow = row.NextRow();
        // Without a row every column reads as empty text. The dialog then shows the decimal point,
        // date mode 0, printer font size 8 and no tick for the two check boxes read from the row.
        auto column = [&](const char* name) {
            return haveRow ? row.GetAsString(name) : wxString();
        };

        // Only an exact "Y" means comma; any other text, the empty one included, selects the
        // point.
        dtx.SeparatorComma = column("SeparatorComma") == "Y";
        radioComma->SetValue(dtx.SeparatorComma);
        radioPoint->SetValue(!dtx.SeparatorComma);

        if (dtx.Font.IsOk())
            spinCtrlPref->SetValue(dtx.Font.GetPointSize());

        // Despite its name the column holds one of three modes, not a yes or no. 0 selects the
        // year first, 1 the day first, and any other number the month first: a stored 7 would show
        // as the third button and be written back as 2.
        long dateMode = 0;
        column("DateYYYYMMDD").ToCLong(&dateMode);
        dtx.DateYYYYMMDD = static_cast<int>(dateMode);
        radioYYYYMMDD->SetValue(dateMode == 0);
        radioDDMMYYYY->SetValue(dateMode == 1);
        radioMMDDYYYY->SetValue(dateMode != 0 && dateMode != 1);

        checkBoxAntiVirus->SetValue(dtx.DisplayAntiVirusMessage);
        checkBoxPageSetup->SetValue(dtx.DisplayPageSetupDialog);

        // "-1" is the mark for the end of the month and is not shown as a number. ChangeValue is
        // needed to empty the box: SetValue could raise a text event, whose handler would clear
        // the tick just set.
        if (dtx.DaysInAdvance == "-1")
        {
            checkBoxEndOfMonth->SetValue(true);
            textCtrlDays->ChangeValue(wxEmptyString);
        }
        else
            textCtrlDays->SetValue(dtx.DaysInAdvance); // runs the number test

        textCtrlCardPaymentSystem->ChangeValue(dtx.CardPaymentSystem);

        textCtrlFontSize->ChangeValue(column("BaseFontSize"));
        // An empty or missing value leaves the 0 in place.
        long size = 0;
        column("BaseFontSize").ToCLong(&size);
        listFontSize = static_cast<int>(size);

        // 8 is the size used when the row is missing or its text is not a number. It is assigned
        // again after a failed conversion, so that nothing ToCLong may have left in size counts.
        size = 8;
        if (haveRow && !column("PrintFontSize").ToCLong(&size))
            size = 8;
        printFontSize = static_cast<int>(size);
        staticPrintFontSize->SetLabel(wxString::Format("%d", printFontSize));

        checkBoxFutureDateWarning->SetValue(column("DisplayFutureTransactionWarning") == "Y");
        checkBoxTotalsToDate->SetValue(column("DisplayTotalsToDate") == "Y");
        // Only the display is filled from the row. What SaveSettings stores is
        // dtx.PrincipalCurrency, which holds the caller's value until a currency is taken from the
        // combo box.
        textCtrlPrincipalCurrency->ChangeValue(column("PrincipalCurrency"));
    });

    // A calendar exercise has no fee category to choose. Its box is hidden,
    // dtx.CategorieCotisation keeps the caller's value, and SaveSettings writes that value back.
    if (!dtx.CalendarExercise)
    {
        wxArrayString categories;
        if (dtx.CategoryList != nullptr)
            categories = *dtx.CategoryList; // the tree sorts its list; the caller's stays as it is
        GenerateTree(treeCtrlAssocCategories, wxEmptyString, &categories);
        textCtrlFeeCategory->ChangeValue(dtx.CategorieCotisation);
    }
    else
    {
        // The containing sizer of a static box is the wxStaticBoxSizer built around it. The last
        // argument makes the search recursive, which is needed because that sizer lies in the grid
        // and not directly in the top sizer.
        GetSizer()->Show(staticBoxAssociationFee->GetContainingSizer(), false, true);
        for (wxWindow* child : staticBoxAssociationFee->GetChildren())
            child->Hide();
        staticBoxAssociationFee->Hide();
    }

    // The labels, the font and perhaps the fee box have changed since CreateControls, so the
    // layout has to be worked out again.
    Refit(this);
    return wxDialog::TransferDataToWindow();
}

// Shows the folder picked and opens the choice about the original files. Nothing is moved here;
// SaveSettings reads the picker again and hands the path to the caller. An empty path leaves the
// controls as they are.
void Preferences::OnDIRPICKERCTRLDefaultDirPickerChanged(wxFileDirPickerEvent& event)
{
    dtx.DataFolder = event.GetPath();
    if (!dtx.DataFolder.empty())
    {
        staticCurrentFolder->SetLabel(dtx.DataFolder);
        staticOriginalFiles->Enable(true);
        radioMaintain->Enable(true);
        radioRemove->Enable(true);
        Refit(this);
    }
}

// Needs no work of its own: SaveSettings looks only at radioRemove, and Skip lets wx go on with
// the event.
void Preferences::OnRADIOBUTTONMaintainSelected(wxCommandEvent& event)
{
    event.Skip();
}

void Preferences::OnRADIOBUTTONRemoveSelected(wxCommandEvent& event)
{
    event.Skip();
}

// Also runs when TransferDataToWindow calls SetValue, so a number from the caller passes the same
// test as a typed one. Only the tick and the OK button change here; dtx.DaysInAdvance waits for
// SaveSettings.
void Preferences::OnTEXTCTRLPRDaysTextUpdated(wxCommandEvent&)
{
    checkBoxEndOfMonth->SetValue(false);
    buttonOk->Enable(CheckDaysText(textCtrlDays->GetValue()) != DaysText::Invalid);
}

// With 30 in the box, a tick empties it and puts "-1" in dtx.DaysInAdvance. SaveSettings then
// finds no number in the box, leaves the field alone and stores "-1". Emptying goes through
// ChangeValue so that the text handler does not clear the tick again.
void Preferences::OnCHECKBOXEndOfMonthClick(wxCommandEvent&)
{
    if (!checkBoxEndOfMonth->GetValue())
        return;
    textCtrlDays->ChangeValue(wxEmptyString);
    dtx.DaysInAdvance = "-1";
    // An empty box is a valid horizon: whatever the box held before is gone.
    buttonOk->Enable(true);
}

void Preferences::OnBITMAPBUTTONMinusClick(wxCommandEvent&)
{
    // The size stops at 1, the smallest that is still a usable point size.
    if (printFontSize > 1)
        --printFontSize;
    staticPrintFontSize->SetLabel(wxString::Format("%d", printFontSize));
    Refit(this);
}

void Preferences::OnBITMAPBUTTONPlusClick(wxCommandEvent&)
{
    ++printFontSize;
    staticPrintFontSize->SetLabel(wxString::Format("%d", printFontSize));
    // The label may need more room than before, as when 9 becomes 10.
    Refit(this);
}

void Preferences::OnBITMAPBUTTONPrefPlusClick(wxCommandEvent&)
{
    ++listFontSize;
    spinCtrlPref->SetValue(listFontSize);
}

void Preferences::OnBITMAPBUTTONPrefMinusClick(wxCommandEvent&)
{
    --listFontSize;
    spinCtrlPref->SetValue(listFontSize);
}

// The new size is shown in the text box and applied to the dialog at once, as a preview. The font
// also goes into dtx, where the caller finds it.
void Preferences::OnSPINCTRLPrefUpdated(wxSpinEvent&)
{
    listFontSize = spinCtrlPref->GetValue();
    textCtrlFontSize->ChangeValue(wxString::Format("%d", listFontSize));
    // 0 is within the range of the spin control but is no valid point size, so the dialog and dtx
    // keep their previous font.
    if (listFontSize > 0)
    {
        wxFont font = GetFont();
        font.SetPointSize(listFontSize);
        SetFont(font);
        dtx.Font = font;
    }
    Refresh();
}

// Stored at the click, without waiting for OK; SaveSettings therefore leaves this setting out of
// the values it writes.
void Preferences::OnCHECKBOXDisplayFutureTransactiondateClick(wxCommandEvent&)
{
    GuardDatabase(this, {globalDb},
                  [&] { StoreFutureDateWarning(*globalDb, checkBoxFutureDateWarning->GetValue()); });
}

// One event serves two actions, told apart by the selection. A code chosen in the list becomes the
// principal currency. Typed text has no selection and is offered to AddCurrency at each change,
// unfinished codes included.
void Preferences::OnCOMBOBOXPrefCurrencyUpdated(wxCommandEvent&)
{
    const int selection = comboBoxCurrency->GetSelection();
    if (selection != wxNOT_FOUND)
    {
        const wxString code = comboBoxCurrency->GetString(selection);
        textCtrlPrincipalCurrency->ChangeValue(code);
        dtx.PrincipalCurrency = code;
        // Dropping the selection makes the next text event count as typing, unless the user
        // chooses from the list again.
        comboBoxCurrency->SetSelection(wxNOT_FOUND);
        return;
    }
    GuardDatabase(this, {globalDb}, [&] {
        switch (AddCurrency(*globalDb, comboBoxCurrency->GetValue()))
        {
        // The new code is only added to the list; the principal currency stays until the user
        // chooses another. The box is emptied with ChangeValue, so this handler is not called
        // again.
        case CurrencyAdd::Added:
            FillCurrencies();
            comboBoxCurrency->ChangeValue(wxEmptyString);
            break;
        case CurrencyAdd::AlreadyListed:
        {
            // Simply taken, as if chosen in the list.
            const int known = comboBoxCurrency->FindString(comboBoxCurrency->GetValue());
            // FindString ignores case by default, and the spelling in the list is the one taken:
            // with EUR listed, finding it through "eur" gives EUR.
            if (known != wxNOT_FOUND)
            {
                textCtrlPrincipalCurrency->ChangeValue(comboBoxCurrency->GetString(static_cast<unsigned>(known)));
                dtx.PrincipalCurrency = textCtrlPrincipalCurrency->GetValue();
            }
            comboBoxCurrency->ChangeValue(wxEmptyString);
            break;
        }
        // The text stays in the box, so the user can go on typing.
        case CurrencyAdd::Ignored:
            break;
        }
    });
}

void Preferences::OnTREECTRLAssocCategoriesSelChanged(wxTreeEvent& event)
{
    const wxTreeItemId item = event.GetItem();
    // A selection event may carry no item, for instance when the selection is lifted; the category
    // chosen before then stays.
    if (!item.IsOk())
        return;
    dtx.CategorieCotisation = TreeItemName(treeCtrlAssocCategories, item);
    textCtrlFeeCategory->ChangeValue(dtx.CategorieCotisation);
}

// The event is not skipped, so wxDialog's own OK handling does not run and the dialog ends only
// here, after a successful save.
void Preferences::OnOkClick(wxCommandEvent&)
{
    if (SaveSettings())
        EndModal(wxID_OK);
}

// Collects the controls into one set of values, stores it, and copies it to dtx only if that
// worked. The caller can thus rely on dtx matching the row after a true result.
bool Preferences::SaveSettings()
{
    PreferenceValues values;
    values.separatorComma = radioComma->GetValue();
    // The reverse of the reading in TransferDataToWindow: 0 for year first, 1 for day first, 2 for
    // month first.
    values.dateYYYYMMDD = radioYYYYMMDD->GetValue() ? 0 : (radioDDMMYYYY->GetValue() ? 1 : 2);
    long days = 0;
    // Only a number replaces the field, so the "-1" of the end-of-month tick passes through when
    // the box is empty. Formatting the parsed number again drops leading zeros. This field of dtx
    // changes even if the write below fails.
    if (CheckDaysText(textCtrlDays->GetValue(), &days) == DaysText::Number)
        dtx.DaysInAdvance = wxString::Format("%ld", days);
    values.daysInAdvance = dtx.DaysInAdvance;
    values.displayAntiVirusMessage = checkBoxAntiVirus->GetValue();
    values.displayPageSetupDialog = checkBoxPageSetup->GetValue();
    values.displayTotalsToDate = checkBoxTotalsToDate->GetValue();
    values.listControlFontSize = spinCtrlPref->GetValue();
    values.printFontSize = printFontSize;
    values.principalCurrency = dtx.PrincipalCurrency;
    // The name goes through CardPaymentSystemName once, and the same result serves the row and
    // dtx.
    values.cardPaymentSystem = CardPaymentSystemName(textCtrlCardPaymentSystem->GetValue());
    values.categorieCotisation = dtx.CategorieCotisation;

    const bool stored =
        GuardDatabase(this, {globalDb}, [&] { StorePreferences(*globalDb, values); });
    if (!stored)
        return false; // nothing was written: the user may try again or abandon

    // The currency, the fee category and the days are not copied here because values took them
    // from dtx in the first place.
    dtx.SeparatorComma = values.separatorComma;
    dtx.DateYYYYMMDD = values.dateYYYYMMDD;
    dtx.DisplayAntiVirusMessage = values.displayAntiVirusMessage;
    dtx.DisplayPageSetupDialog = values.displayPageSetupDialog;
    dtx.DisplayTotalsToDate = values.displayTotalsToDate;
    dtx.PrintFontSize = values.printFontSize;
    dtx.CardPaymentSystem = values.cardPaymentSystem;

    // The settings file changes only with a move of the data folder, once its
    // files have been copied (by the caller): another base opened for this
    // run is never recorded.
    dtx.DataFolder = dirPickerDefaultDir->GetPath();
    // Removal needs both a picked folder and the tick; without a folder there is no copy, so the
    // originals must not be removed.
    dtx.RemoveOriginalFiles = !dtx.DataFolder.empty() && radioRemove->GetValue();
    return true;
}
