// The main frame's menus and command zone. Nearly everything is created
// hidden with an empty or provisional caption: the account display shows and
// fills it once an account is loaded.

#include "app/accounts.h"

#include "accounts/card_use.h"
#include "foundation/gtkcalls.h"
#include "foundation/keyboard.h"

#include <wx/accel.h>
#include <wx/bmpbuttn.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/combobox.h>
#include <wx/gbsizer.h>
#include <wx/menu.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>

namespace
{

// Keeps a hidden item's place in the layout.
constexpr int KEEP = wxRESERVE_SPACE_EVEN_IF_HIDDEN;

} // namespace

// Builds the window from top to bottom: menu bar, sizers, the cells of the command zone, the sizer
// for the list, then event bindings and shortcuts. Two trees grow side by side: sizers decide
// position, window parents decide visibility, so a control may lie in a box's sizer without being
// the box's child. Tab visits siblings in the order of their creation, so moving a block also
// moves its Tab stops. AddMnemonics() comes near the end because it needs the controls in place,
// and the tooltip quoting a mnemonic comes after it.
void Accounts::CreateControls()
{
    // ---- Menus
    menuBar = new wxMenuBar;

    // Append order fixes the positions on the bar: Year 0, Management 1, Reports 2, Association 3,
    // About 4, Help 5. The loop that disables positions 0 to 4 counts on this, so a menu added
    // before Help needs that bound raised.
    menuAnnee = new wxMenu;
    // The submenu starts empty: this method adds no year to it. Its id lets it be found again
    // through the menu bar.
    menuAnnee->Append(ID_MENU_CHOIX_ANNEE, _("Choose a year"), new wxMenu, wxEmptyString);
    menuBar->Append(menuAnnee, _("Year"));

    menuGestion = new wxMenu;
    menuGestion->Append(ID_MENUITEM_GESTION_RECONCILE, _("Reconcile"), wxEmptyString, wxITEM_NORMAL);
    menuGestion->Append(ID_MENUITEM_GESTION_COMPTES, _("Accounts"), wxEmptyString, wxITEM_NORMAL);
    menuGestion->Append(ID_MENUITEM_CREDITCARDS, _("Credit cards"), wxEmptyString, wxITEM_NORMAL);
    menuGestion->Append(ID_MENUITEM_GESTION_TIERS, _("Third parties"), wxEmptyString, wxITEM_NORMAL);
    menuGestion->Append(ID_MENUITEM_MOST_FREQUENT_THIRD_PARTIES, _("Most frequent third parties"),
                        wxEmptyString, wxITEM_NORMAL);
    menuGestion->Append(ID_MENUITEM_GESTION_CATEGORIES, _("Categories"), wxEmptyString, wxITEM_NORMAL);
    menuGestion->Append(ID_MENUITEM_GESTION_TRANSACTIONS_FUTURES, _("Pending future transactions"),
                        wxEmptyString, wxITEM_NORMAL);
    menuGestion->Append(ID_MENUITEM_GESTION_TITRES, _("Shares"), wxEmptyString, wxITEM_NORMAL);
    menuGestion->Append(ID_MENUITEM_GESTION_PROTOTYPES, _("Transaction prototypes"), wxEmptyString,
                        wxITEM_NORMAL);
    menuGestion->Append(ID_MENUITEM_GESTION_ACCOUNTS_GROUPS, _("Accounts groups"), wxEmptyString,
                        wxITEM_NORMAL);
    menuGestion->Append(ID_MENUITEM_CATEGORIES_GROUPS, _("Categories groups"), wxEmptyString,
                        wxITEM_NORMAL);
    menuGestion->Append(ID_MENUITEM_GESTION_THIRD_PARTIES_GROUPS, _("Third parties groups"),
                        wxEmptyString, wxITEM_NORMAL);
    menuGestion->Append(ID_MENUITEM_GESTION_COMPTES_CHEQUES_CONSOLIDES,
                        _("Consolidated checking accounts"), wxEmptyString, wxITEM_NORMAL);
    menuGestion->Append(ID_MENUITEM_GESTION_PREFERENCES, _("Preferences"), wxEmptyString, wxITEM_NORMAL);
    menuGestion->Append(ID_MENUITEM_GESTION_INSTRUMENTS, _("Instruments"), wxEmptyString, wxITEM_NORMAL);
    menuGestion->Append(ID_MENUITEM_GESTION_IMPORT_QIF, _("Import QIF file"), wxEmptyString,
                        wxITEM_NORMAL);
    menuGestion->Append(ID_MENUITEM_GESTION_BANKS, _("Banks"), wxEmptyString, wxITEM_NORMAL);
    menuGestion->Append(ID_MENUITEM_GESTION_IMPORT_BASE, _("Import base"), wxEmptyString, wxITEM_NORMAL);
    menuGestion->Append(ID_MENUITEM_GESTION_EXPORT_EXCEL, _("Export transactions (Excel)"), wxEmptyString,
                        wxITEM_NORMAL);
    menuGestion->Append(ID_MENUITEM_UPDATE_LOAN_LIMIT, _("Update loan limit"), wxEmptyString,
                        wxITEM_NORMAL);
    // The submenus can stay in local variables because Append() hands them to menuGestion, which
    // the menu bar owns in turn. Nothing here may delete them.
    wxMenu* menuBudget = new wxMenu;
    menuBudget->Append(ID_MENUITEM_GESTION_BUDGET_MODIFY, _("Modify a budget"), wxEmptyString,
                       wxITEM_NORMAL);
    menuBudget->Append(ID_MENUITEM_GESTION_BUDGET_CREATE_FROM_SCRATCH,
                       _("Create with manual entry of amounts"), wxEmptyString, wxITEM_NORMAL);
    menuBudget->Append(ID_MENUITEM_GESTION_BUDGET_CREATE_FROM_LAST_YEAR,
                       _("Create from last year's results"), wxEmptyString, wxITEM_NORMAL);
    // This id belongs to the entry that opens the submenu, while the three commands inside have
    // their own. Disabling the entry therefore closes off the whole group at once.
    menuGestion->Append(ID_MENUITEM_BUDGET, _("Budget"), menuBudget);
    wxMenu* menuNewYear = new wxMenu;
    menuNewYear->Append(ID_MENUITEM_NOUVELLE_ANNEE_GENERATION, _("Generation"), wxEmptyString,
                        wxITEM_NORMAL);
    menuNewYear->Append(ID_MENUITEM_NOUVELLE_ANNEE_CREATION, _("Creation"), wxEmptyString,
                        wxITEM_NORMAL);
    menuNewYear->Append(ID_MENUITEM_NOUVELLE_ANNEE_UPDATE, _("Update"), wxEmptyString, wxITEM_NORMAL);
    menuNewYear->Append(ID_MENUITEM_CLOSE_BOOKS, _("Close books"), wxEmptyString, wxITEM_NORMAL);
    menuGestion->Append(ID_MENUITEM_NOUVELLE_ANNEE, _("New year"), menuNewYear);
    wxMenu* menuOtherBase = new wxMenu;
    menuOtherBase->Append(ID_MENUITEM_GESTION_AUTRE_BASE, _("Open a different base"), wxEmptyString,
                          wxITEM_NORMAL);
    menuOtherBase->Append(ID_MENUITEM_GESTION_CREATE_NEW_BASE, _("Create a new base"), wxEmptyString,
                          wxITEM_NORMAL);
    menuGestion->Append(ID_MENUITEM_AUTRE_BASE, _("Other base"), menuOtherBase);
    menuBar->Append(menuGestion, _("Management"));

    menuRapports = new wxMenu;
    menuRapports->Append(ID_MENUITEM_RAPPORT_PAR_CATEGORIE, _("By Category"), wxEmptyString,
                         wxITEM_NORMAL);
    menuRapports->Append(ID_MENUITEM_RAPPORT_PAR_TIERS, _("By Third party"), wxEmptyString,
                         wxITEM_NORMAL);
    menuRapports->Append(ID_MENUITEM_RAPPORT_BUDGET, _("Budget report"), wxEmptyString, wxITEM_NORMAL);
    menuRapports->Append(ID_MENUITEM_RELEVE_DE_COMPTE, _("Former account statement"), wxEmptyString,
                         wxITEM_NORMAL);
    menuRapports->Append(ID_MENUITEM_RAPPORT_HISTORIQUE_COMPTE_TITRES, _("Shares history"),
                         wxEmptyString, wxITEM_NORMAL);
    menuRapports->Append(ID_MENUITEM_RAPPORT_PORTEFEUILLE_TITRES, _("Shares portfolio"),
                         wxEmptyString, wxITEM_NORMAL);
    menuRapports->Append(ID_MENUITEM_RAPPORT_GLOBAL, _("Global"), wxEmptyString, wxITEM_NORMAL);
    menuBar->Append(menuRapports, _("Reports"));

    menuAssociation = new wxMenu;
    menuAssociation->Append(ID_MENUITEM_ASSOCIATION_GENERAL_LEDGER, _("General ledger"),
                            wxEmptyString, wxITEM_NORMAL);
    menuAssociation->Append(ID_MENUITEM_ASSOCIATION_MEMBERSHIP, _("Members"), wxEmptyString,
                            wxITEM_NORMAL);
    menuBar->Append(menuAssociation, _("Association"));

    menuAPropos = new wxMenu;
    menuAPropos->Append(ID_MENUITEM_APROPOS, _("Version"), wxEmptyString, wxITEM_NORMAL);
    menuAPropos->Append(ID_MENUITEM_DB_LOCATION, _("Database location"), wxEmptyString, wxITEM_NORMAL);
    menuAPropos->Append(ID_MENUITEM_CHECK_UPDATE, _("Check for updates"), wxEmptyString,
                        wxITEM_NORMAL);
    menuBar->Append(menuAPropos, _("About"));

    // The tab and the key name are added outside _(), so a translation of "Help" cannot drop or
    // alter the shortcut.
    menuAide = new wxMenu;
    // F1 opens it from anywhere in the window, as on every desktop.
    menuAide->Append(ID_MENUITEM_AIDE, _("Help") + "\tF1", wxEmptyString, wxITEM_NORMAL);
    menuBar->Append(menuAide, _("Help"));

    // Runs after the last Append(), so that the bar it receives holds all six menus and their
    // items.
    AddMenuMnemonics(menuBar);
    // The bar has to be attached to the frame before EnableTop() is called on it below.
    SetMenuBar(menuBar);
    // These four are disabled one by one, separately from their menus. Enabling a top menu does
    // not change its items: once Management is usable, Credit cards, Import QIF file and Update
    // loan limit stay grey until they are enabled by id, and so does Check for updates under
    // About.
    for (int id : {ID_MENUITEM_CREDITCARDS, ID_MENUITEM_GESTION_IMPORT_QIF, ID_MENUITEM_UPDATE_LOAN_LIMIT,
                   ID_MENUITEM_CHECK_UPDATE})
        menuBar->Enable(id, false);
    // Only Help is usable until an account is shown.
    for (size_t position = 0; position < 5; ++position)
        menuBar->EnableTop(position, false);

    // ---- Frame layout
    sizerFrame = new wxBoxSizer(wxVERTICAL);
    // From here the frame owns this sizer and, through it, the sizers nested inside. Controls are
    // destroyed by their parent window instead, so neither kind needs a delete.
    SetSizer(sizerFrame);

    // The zone is a grid of five columns. Row 0 is the header; below it come options and buttons
    // in column 0, entry in column 1, balances in 2, search in 3 and font size in 4. Two items may
    // not share a cell, so check the spans before moving one: the entry cell covers rows 2 and 3,
    // and the balances, search and font-size cells rows 1 and 2.
    sizerCommandZone = new wxGridBagSizer(0, 0);
    sizerCommandZone->SetEmptyCellSize(wxSize(10, 20));
    sizerFrame->Add(sizerCommandZone, 0, wxALIGN_CENTER_HORIZONTAL | wxLEFT | wxRIGHT | wxTOP | KEEP, 5);

    // ---- Header line
    sizerHeaderRow = new wxBoxSizer(wxHORIZONTAL);
    // The span of 5 matches the number of columns used below. With a span of 1, a long account
    // name would widen column 0 and push the other cells to the right.
    sizerCommandZone->Add(sizerHeaderRow, wxGBPosition(0, 0), wxGBSpan(1, 5), wxALIGN_CENTER | KEEP, 0);
    sizerHeaderLine = new wxBoxSizer(wxHORIZONTAL);
    sizerHeaderRow->Add(sizerHeaderLine, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);

    staticAccountName = new wxStaticText(this, ID_STATIC_ACCOUNT_NAME, wxEmptyString);
    staticAccountName->Show(false);
    sizerHeaderLine->Add(staticAccountName, 0, wxALIGN_CENTER_VERTICAL | wxLEFT | wxRIGHT | KEEP, 5);
    // A 5-pixel spacer with a 5-pixel border on both sides separates the texts by 15 pixels, on
    // top of their own borders. The spacer before staticHeader4 has no border and adds only 5.
    sizerHeaderLine->Add(5, 5, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    // Unlike staticAccountName and staticHeader3, this text and staticHeader4 are not hidden.
    // Their empty captions alone keep them blank, so setting a label is enough to make them
    // appear.
    staticHeader2 = new wxStaticText(this, ID_STATIC_HEADER2, wxEmptyString);
    sizerHeaderLine->Add(staticHeader2, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    sizerHeaderLine->Add(5, 5, 0, wxALIGN_CENTER_VERTICAL | wxALL | KEEP, 5);
    staticHeader3 = new wxStaticText(this, ID_STATIC_HEADER3, wxEmptyString);
    staticHeader3->Show(false);
    sizerHeaderLine->Add(staticHeader3, 0, wxALIGN_CENTER_VERTICAL | wxLEFT | wxRIGHT | KEEP, 5);
    sizerHeaderLine->Add(5, 5, 0, wxALIGN_CENTER_VERTICAL | KEEP, 0);
    staticHeader4 = new wxStaticText(this, ID_STATIC_HEADER4, wxEmptyString);
    sizerHeaderLine->Add(staticHeader4, 0, wxALIGN_CENTER_VERTICAL | wxLEFT | wxRIGHT | wxTOP | KEEP, 5);
    sizerHeaderLine->Add(5, 5, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    staticCCAssocie = new wxStaticText(this, ID_STATIC_CC_ASSOCIE, wxEmptyString);
    // The help text is set in every case, the tooltip only when ShowToolTips() is true at this
    // moment. The other tooltips in this method follow the same test, so a later change of that
    // setting does not reach them by itself.
    staticCCAssocie->SetHelpText(_("Click this line to display this account"));
    if (ShowToolTips())
        staticCCAssocie->SetToolTip(_("Click this line to display this account"));
    staticCCAssocie->Show(false);
    sizerHeaderLine->Add(staticCCAssocie, 0, wxALIGN_CENTER_VERTICAL | wxLEFT | wxRIGHT | KEEP, 5);

    // ---- Options cell
    staticBoxOptions = new wxStaticBox(this, wxID_ANY, wxEmptyString);
    wxStaticBoxSizer* sizerOptions = new wxStaticBoxSizer(staticBoxOptions, wxVERTICAL);
    // Hiding the box does not hide staticInfo and checkBoxPreviousMonth, which are children of the
    // frame. They are therefore hidden separately, and each must be shown separately too.
    staticBoxOptions->Show(false);
    sizerCommandZone->Add(sizerOptions, wxGBPosition(1, 0), wxGBSpan(1, 1),
                          wxALIGN_CENTER_HORIZONTAL | wxALL | KEEP, 5);
    // Siblings of the box, not its children: the box starts hidden, and GTK's
    // Tab would reach a hidden box's children only after the list.
    staticInfo = new wxStaticText(this, ID_STATIC_INFO, wxEmptyString, wxDefaultPosition,
                                  wxDefaultSize, wxALIGN_CENTRE);
    staticInfo->Show(false);
    sizerOptions->Add(staticInfo, 0, wxALIGN_CENTER_HORIZONTAL | KEEP, 0);
    sizerOptions->Add(5, 5, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    checkBoxPreviousMonth = new wxCheckBox(this, ID_CHECKBOX_PREVIOUS_MONTH,
                                           _("Operations of previous month"));
    checkBoxPreviousMonth->SetValue(false);
    checkBoxPreviousMonth->Show(false);
    // No KEEP here, unlike staticInfo above: while the check box is hidden it takes no room, and
    // the cell needs a new layout when it is shown.
    sizerOptions->Add(checkBoxPreviousMonth, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    sizerOptions->Add(5, 5, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);

    // ---- Buttons cell
    sizerButtons = new wxGridSizer(0, 2, 0, 0);
    sizerCommandZone->Add(sizerButtons, wxGBPosition(2, 0), wxGBSpan(1, 1),
                          wxALIGN_CENTER_HORIZONTAL | KEEP, 0);
    // The grid has two columns and fills them in the order of the Add() calls: Query and Reorder
    // make the first row, Undo and Accounts the second. Left-hand buttons have a 2-pixel border on
    // their right and right-hand ones on their left, which leaves at least 4 pixels between them.
    buttonInterro = new wxButton(this, ID_BUTTON_INTERRO, _("Query"));
    buttonInterro->Show(false);
    sizerButtons->Add(buttonInterro, 0, wxALIGN_CENTER | wxRIGHT | wxTOP | wxBOTTOM | KEEP, 2);
    buttonOrdonner = new wxButton(this, ID_BUTTON_ORDONNER, _("Reorder"));
    // Reorder, Undo and Accounts are disabled as well as hidden, so showing them is not enough to
    // make them usable. Query is only hidden.
    buttonOrdonner->Enable(false);
    buttonOrdonner->Show(false);
    sizerButtons->Add(buttonOrdonner, 0, wxALIGN_CENTER | wxLEFT | wxTOP | wxBOTTOM | KEEP, 2);
    buttonUndo = new wxButton(this, ID_BUTTON_UNDO, _("Undo"));
    buttonUndo->Enable(false);
    buttonUndo->Show(false);
    sizerButtons->Add(buttonUndo, 0, wxALIGN_CENTER | wxRIGHT | wxTOP | wxBOTTOM | KEEP, 2);
    buttonComptes = new wxButton(this, ID_BUTTON_COMPTES, _("Accounts"));
    buttonComptes->Enable(false);
    buttonComptes->Show(false);
    sizerButtons->Add(buttonComptes, 0, wxALIGN_CENTER | wxLEFT | wxTOP | wxBOTTOM | KEEP, 2);

    // ---- Entry cell
    sizerEntry = new wxBoxSizer(wxVERTICAL);
    // The cell starts in row 2, beside the buttons, and runs into row 3, which no other cell uses.
    // Cell (1, 1), above it, stays empty.
    sizerCommandZone->Add(sizerEntry, wxGBPosition(2, 1), wxGBSpan(2, 1),
                          wxALIGN_CENTER_HORIZONTAL | wxALL | KEEP, 5);
    checkBoxPresentationReleve = new wxCheckBox(this, ID_CHECKBOX_PRESENTATION_RELEVE,
                                                _("Bank statement (=> *)"));
    checkBoxPresentationReleve->SetValue(false);
    checkBoxPresentationReleve->Show(false);
    sizerEntry->Add(checkBoxPresentationReleve, 0, wxALIGN_CENTER_HORIZONTAL | KEEP, 0);
    sizerEntry->Add(5, 5, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    // The grid is created without contents. It holds a place between the check box and the New
    // transaction button, and whatever is added to it later falls into two columns.
    sizerEntryGrid = new wxGridSizer(0, 2, 0, 0);
    sizerEntry->Add(sizerEntryGrid, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    bitmapButtonNouveauMouvement =
        new wxBitmapButton(this, ID_BITMAPBUTTON_NOUVEAU_MOUVEMENT, GetBitmapResource("AddDoc48.xpm"),
                           wxDefaultPosition, wxDefaultSize, wxBU_AUTODRAW);
    if (ShowToolTips())
        bitmapButtonNouveauMouvement->SetToolTip(_("New transaction"));
    bitmapButtonNouveauMouvement->Show(false);
    sizerEntry->Add(bitmapButtonNouveauMouvement, 0, wxALIGN_CENTER_HORIZONTAL | KEEP, 0);
    buttonValiderSolde = new wxButton(this, ID_BUTTON_VALIDER_SOLDE, _("Validate Recon."));
    buttonValiderSolde->Enable(false);
    buttonValiderSolde->Show(false);
    sizerEntry->Add(buttonValiderSolde, 0, wxALIGN_CENTER_HORIZONTAL | wxTOP | KEEP, 5);

    // ---- Balances cell
    sizerBalances = new wxBoxSizer(wxVERTICAL);
    // The cell sizer carries three things from top to bottom: the framed balances with the card
    // line inside the frame, a spacer, and the status text below the frame.
    sizerCommandZone->Add(sizerBalances, wxGBPosition(1, 2), wxGBSpan(2, 1),
                          wxALIGN_CENTER_HORIZONTAL | wxLEFT | wxRIGHT, 5);
    staticBoxBalances = new wxStaticBox(this, wxID_ANY, _("Balances"));
    sizerBalancesBox = new wxStaticBoxSizer(staticBoxBalances, wxVERTICAL);
    staticBoxBalances->Show(false);
    sizerBalances->Add(sizerBalancesBox, 0, wxALIGN_CENTER_HORIZONTAL | KEEP, 0);
    sizerBalancesGrid = new wxGridBagSizer(0, 0);
    sizerBalancesGrid->SetEmptyCellSize(wxSize(10, 20));
    sizerBalancesBox->Add(sizerBalancesGrid, 0, wxALIGN_CENTER_HORIZONTAL | wxLEFT | wxRIGHT | KEEP, 2);

    // Creates one centred, hidden text and puts it in a single cell of the balances grid. The
    // texts are children of staticBoxBalances, so a balance is visible only when both the box and
    // the text itself are shown. Each call needs its own row and column, because the grid refuses
    // a cell that is already taken.
    const auto balanceText = [&](wxWindowID id, const wxString& label, int row, int column) {
        wxStaticText* text = new wxStaticText(staticBoxBalances, id, label, wxDefaultPosition,
                                              wxDefaultSize, wxALIGN_CENTRE);
        text->Show(false);
        sizerBalancesGrid->Add(text, wxGBPosition(row, column), wxGBSpan(1, 1),
                               wxALIGN_CENTER | wxALL | KEEP, 5);
        return text;
    };
    // Row 0 holds the captions and row 1 the amounts: "To come" at (0, 1) stands above
    // staticSoldeToCome at (1, 1). Column 0 has no fixed caption, so both of its texts start
    // empty. Those two also have ids of their own; the other six share wxID_STATIC and can be told
    // apart only by their pointers.
    staticSoldeEngage = balanceText(ID_STATIC_SOLDE_ENGAGE, wxEmptyString, 0, 0);
    staticCaptionToCome = balanceText(wxID_STATIC, _("To come"), 0, 1);
    staticCaptionProjected = balanceText(wxID_STATIC, _("Projected"), 0, 2);
    staticCaptionReconciled = balanceText(wxID_STATIC, _("Reconciled"), 0, 3);
    staticSoldeToDate = balanceText(ID_STATIC_SOLDE_TO_DATE, wxEmptyString, 1, 0);
    staticSoldeToCome = balanceText(wxID_STATIC, wxEmptyString, 1, 1);
    staticSoldeProjected = balanceText(wxID_STATIC, wxEmptyString, 1, 2);
    staticSoldeReconciled = balanceText(wxID_STATIC, wxEmptyString, 1, 3);
    for (wxStaticText* text : {staticSoldeEngage, staticSoldeToDate})
    {
        text->SetHelpText(_("Click to display/hide Totals to-date"));
        if (ShowToolTips())
            text->SetToolTip(_("Click to display/hide Totals to-date"));
    }

    // The card line lies inside the balances frame, but its text and button are children of the
    // main frame, so showing staticBoxBalances does not show them. Neither has KEEP: while both
    // are hidden the line collapses and leaves no gap under the balances.
    sizerCardUse = new wxBoxSizer(wxHORIZONTAL);
    sizerBalancesBox->Add(sizerCardUse, 0, wxALIGN_CENTER_HORIZONTAL | wxLEFT | wxRIGHT | wxTOP, 5);
    wxBoxSizer* sizerCardUseInner = new wxBoxSizer(wxHORIZONTAL);
    sizerCardUse->Add(sizerCardUseInner, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    staticEncoursCarte = new wxStaticText(this, ID_STATIC_ENCOURS_CARTE,
                                          _("Current card use (last 30 days, all cards): "));
    staticEncoursCarte->SetForegroundColour(wxColour(0, 0, 255));
    sizerCardUseInner->Add(staticEncoursCarte, 0, wxALIGN_CENTER_VERTICAL | wxLEFT | wxTOP, 5);
    // Shown with its amount once an account that has a card is displayed.
    buttonEncoursCarte = new wxButton(this, ID_BUTTON_ENCOURS_CARTE, accounts::CardUseLabel(0), wxDefaultPosition,
                                      wxSize(100, -1));
    staticEncoursCarte->Show(false);
    buttonEncoursCarte->Show(false);
    if (ShowToolTips())
        buttonEncoursCarte->SetToolTip(_("Click for details"));
    // The width of 100 pixels given at creation is fixed and the -1 leaves the height to the
    // button, so a changing amount does not alter the layout.
    buttonEncoursCarte->SetBackgroundColour(wxColour(237, 255, 236));
    sizerCardUseInner->Add(buttonEncoursCarte, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT | wxTOP | wxBOTTOM, 7);

    sizerBalances->Add(5, 5, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    sizerStatus = new wxBoxSizer(wxVERTICAL);
    sizerBalances->Add(sizerStatus, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    staticStatus = new wxStaticText(this, wxID_STATIC, wxEmptyString);
    staticStatus->SetForegroundColour(wxColour(0, 0, 255));
    staticStatus->Show(false);
    // KEEP stands in the flag argument here, with proportion 0 before it and border 0 after it.
    // The hidden status text holds its place, so showing it does not add a line to the cell.
    sizerStatus->Add(staticStatus, 0, KEEP, 0);

    // ---- Search cell
    staticBoxSearch = new wxStaticBox(this, wxID_ANY, _("Search"));
    wxStaticBoxSizer* sizerSearch = new wxStaticBoxSizer(staticBoxSearch, wxVERTICAL);
    staticBoxSearch->Show(false);
    sizerCommandZone->Add(sizerSearch, wxGBPosition(1, 3), wxGBSpan(2, 1), wxTOP | KEEP, 5);
    // Not hidden by a call of its own: its parent staticBoxSearch is hidden already, so the combo
    // box appears as soon as the box does. The help text and the three buttons of this cell are
    // hidden individually and need their own Show().
    comboBoxSearch = new wxComboBox(staticBoxSearch, ID_COMBOBOX_SEARCH, wxEmptyString,
                                    wxDefaultPosition, wxDefaultSize, 0, nullptr,
                                    wxCB_DROPDOWN | wxTE_PROCESS_ENTER);
    comboBoxSearch->SetBackgroundColour(wxColour(255, 255, 255));
    sizerSearch->Add(comboBoxSearch, 0, wxALIGN_CENTER_HORIZONTAL | KEEP, 0);
    staticSearchHelp = new wxStaticText(staticBoxSearch, wxID_STATIC,
                                        _("In Parties, Amounts,\nNotes, (full or partial)"),
                                        wxDefaultPosition, wxDefaultSize, wxALIGN_CENTRE);
    staticSearchHelp->Show(false);
    sizerSearch->Add(staticSearchHelp, 0, wxALIGN_CENTER_HORIZONTAL | wxLEFT | wxRIGHT | KEEP, 5);
    buttonSearch = new wxButton(staticBoxSearch, ID_BUTTON_SEARCH, _("Search"));
    buttonSearch->Enable(false);
    buttonSearch->Show(false);
    sizerSearch->Add(buttonSearch, 0, wxALIGN_CENTER_HORIZONTAL | KEEP, 0);
    sizerSearch->Add(5, 5, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    wxBoxSizer* sizerOutput = new wxBoxSizer(wxHORIZONTAL);
    sizerSearch->Add(sizerOutput, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    bitmapButtonImprimer =
        new wxBitmapButton(staticBoxSearch, ID_BITMAPBUTTON_IMPRIMER, GetBitmapResource("printer_new.xpm"),
                           wxDefaultPosition, wxDefaultSize, wxBU_AUTODRAW);
    bitmapButtonImprimer->Show(false);
    sizerOutput->Add(bitmapButtonImprimer, 0, wxALIGN_CENTER_VERTICAL | KEEP, 0);
    bitmapButtonExcel = new wxBitmapButton(staticBoxSearch, ID_BITMAPBUTTON_EXCEL,
                                           GetBitmapResource("xls.xpm"), wxDefaultPosition,
                                           wxDefaultSize, wxBU_AUTODRAW);
    if (ShowToolTips())
        bitmapButtonExcel->SetToolTip(_("Create an Excel file"));
    bitmapButtonExcel->Show(false);
    sizerOutput->Add(bitmapButtonExcel, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    // The search handlers take this text for an empty search.
    comboBoxSearch->Clear();
    // The prompt passes through _(), so code that tests for it must compare with the translated
    // text and not with the English one. SetValue() also sends a text event, which ChangeValue()
    // would not.
    comboBoxSearch->SetValue(_("Search..."));

    // ---- Font-size cell
    staticBoxFontSize = new wxStaticBox(this, wxID_ANY, _("Font size"));
    wxStaticBoxSizer* sizerFontSize = new wxStaticBoxSizer(staticBoxFontSize, wxVERTICAL);
    staticBoxFontSize->Show(false);
    sizerCommandZone->Add(sizerFontSize, wxGBPosition(1, 4), wxGBSpan(2, 1),
                          wxALIGN_CENTER_HORIZONTAL | wxALL | KEEP, 5);
    // The General and Transactions boxes are children of the Font size box. A button inside them
    // is therefore visible only when three windows are shown: the outer box, the inner box and the
    // button.
    staticBoxGeneral = new wxStaticBox(staticBoxFontSize, wxID_ANY, _("General"));
    sizerGeneral = new wxStaticBoxSizer(staticBoxGeneral, wxHORIZONTAL);
    staticBoxGeneral->Show(false);
    sizerFontSize->Add(sizerGeneral, 0, wxALIGN_CENTER_HORIZONTAL | wxLEFT | wxRIGHT | wxTOP | KEEP, 5);
    staticBoxTransactions = new wxStaticBox(staticBoxFontSize, wxID_ANY, _("Transactions"));
    sizerTransactions = new wxStaticBoxSizer(staticBoxTransactions, wxHORIZONTAL);
    staticBoxTransactions->Show(false);
    sizerFontSize->Add(sizerTransactions, 0, wxALIGN_CENTER_HORIZONTAL | wxALL | KEEP, 5);

    // Takes the sizer rather than the box, so that the parent window and the place in the layout
    // always come from the same object. The new button goes to the end of that sizer, which makes
    // the order of the calls the order on screen.
    const auto fontButton = [&](wxStaticBoxSizer* sizer, wxWindowID id, const char* picture) {
        // A control drawn inside a static box is the box's child on GTK.
        wxBitmapButton* button = new wxBitmapButton(sizer->GetStaticBox(), id, GetBitmapResource(picture),
                                                    wxDefaultPosition, wxDefaultSize, wxBU_AUTODRAW);
        button->Show(false);
        sizer->Add(button, 0, wxALIGN_CENTER_VERTICAL | wxLEFT | wxRIGHT | KEEP, 5);
        return button;
    };
    bitmapButtonApplicationMinus = fontButton(sizerGeneral, ID_BITMAPBUTTON_APPLICATION_MINUS, "minus.xpm");
    // Keeps minus and plus apart: the 5-pixel border of the minus button, 5 + 35 + 5 for the
    // spacer, and 5 for the plus button give 55 pixels between the two pictures. The Transactions
    // box repeats the same spacing.
    sizerGeneral->Add(35, 5, 0, wxALIGN_CENTER_VERTICAL | wxLEFT | wxRIGHT | KEEP, 5);
    bitmapButtonApplicationPlus = fontButton(sizerGeneral, ID_BITMAPBUTTON_APPLICATION_PLUS, "plus.xpm");
    bitmapButtonTransactionsMinus =
        fontButton(sizerTransactions, ID_BITMAPBUTTON_TRANSACTIONS_MINUS, "minus.xpm");
    sizerTransactions->Add(35, 5, 0, wxALIGN_CENTER_VERTICAL | wxLEFT | wxRIGHT | KEEP, 5);
    bitmapButtonTransactionsPlus =
        fontButton(sizerTransactions, ID_BITMAPBUTTON_TRANSACTIONS_PLUS, "plus.xpm");

    // ---- Title line and the box that receives the transaction list
    staticListTitle = new wxStaticText(this, wxID_STATIC, wxEmptyString);
    staticListTitle->Show(false);
    // Added without KEEP, so a hidden title leaves its height to the list below.
    sizerFrame->Add(staticListTitle, 0, wxALIGN_CENTER_HORIZONTAL | wxLEFT | wxRIGHT, 5);
    sizerList = new wxBoxSizer(wxVERTICAL);
    // The list takes all the window leaves it below the command zone.
    sizerFrame->Add(sizerList, 1, wxEXPAND | wxALL, 5);

    // ---- Mouse and focus handlers connected on the controls themselves
    staticCCAssocie->Bind(wxEVT_LEFT_UP, &Accounts::OnCCAssocieLeftUp, this, ID_STATIC_CC_ASSOCIE);
    // The button has three ways in. The two mouse handlers receive the state of the Shift key,
    // which the tooltip below makes part of the command. Space, Enter or the mnemonic send no
    // mouse event and arrive as wxEVT_BUTTON. Whether the left-button handler skips its event
    // decides if a click goes on to the wxEVT_BUTTON handler as well, so take care when changing
    // that.
    buttonValiderSolde->Bind(wxEVT_LEFT_DOWN, &Accounts::OnBUTTONValiderSoldeLeftDown, this,
                             ID_BUTTON_VALIDER_SOLDE);
    buttonValiderSolde->Bind(wxEVT_RIGHT_UP, &Accounts::OnBUTTONValiderSoldeRightUp, this,
                             ID_BUTTON_VALIDER_SOLDE);
    buttonValiderSolde->Bind(wxEVT_BUTTON, &Accounts::OnBUTTONValiderSoldeKey, this, ID_BUTTON_VALIDER_SOLDE);
    // Mouse and focus events do not travel up to the parent window as command events do. They have
    // to be bound on the control itself, since a handler on the frame would not receive them.
    staticSoldeEngage->Bind(wxEVT_LEFT_UP, &Accounts::OnSoldeEngageLeftUp, this, ID_STATIC_SOLDE_ENGAGE);
    comboBoxSearch->Bind(wxEVT_ENTER_WINDOW, &Accounts::OnComboSearchEnterWindow, this,
                         ID_COMBOBOX_SEARCH);
    comboBoxSearch->Bind(wxEVT_SET_FOCUS, &Accounts::OnTEXTCTRLSearchSetFocus, this, ID_COMBOBOX_SEARCH);
    // Alt and a letter reach the command buttons as they reach the menus.
    AddMnemonics(this);
    // The search box is one Tab stop, its arrow none of its own.
    gtk::ArrowNoTabStop(comboBoxSearch);
    if (ShowToolTips())
    {
        wxString validation = _("Shift+Click, or Alt+* and Yes, to validate the marks 'r'\n"
                                "Shift+Right-click to erase all 'r'");
        // The asterisk stands for the mnemonic letter, which is known only once AddMnemonics() has
        // run: for a label with the mnemonic v, "Alt+*" becomes "Alt+V". Translations of the text
        // must keep the asterisk. GetLabel() is used because GetLabelText() would remove the
        // ampersand that marks the letter.
        validation.Replace("*", wxString(MnemonicOf(buttonValiderSolde->GetLabel())).Upper());
        buttonValiderSolde->SetToolTip(validation);
    }

    // Ctrl+Q closes as the close box does, questions included; F6 takes the
    // keys from the command zone to the list and back.
    const int nextPane = NewControlId();
    // Accelerators arrive as menu events carrying these ids, although no item of the menu bar has
    // them. NewControlId() supplies a number reserved for F6, and the same value must go into both
    // the table and the Bind() call below.
    wxAcceleratorEntry keys[] = {{wxACCEL_CTRL, 'Q', wxID_EXIT}, {wxACCEL_NORMAL, WXK_F6, nextPane}};
    SetAcceleratorTable(wxAcceleratorTable(WXSIZEOF(keys), keys));
    // Close() sends a close event, so CloseApplication() still asks about ticked marks and can
    // keep the program open. Calling Destroy() here would pass over both that question and
    // ReleaseResources().
    Bind(wxEVT_MENU, [this](wxCommandEvent&) { Close(); }, wxID_EXIT);
    Bind(
        wxEVT_MENU,
        [this](wxCommandEvent&) {
            // The list may hold the focus through an inner child window, hence the second test on
            // the parent. With the focus in the search box, or with no focus at all, inList is
            // false and F6 goes to the list. From the list it goes to New transaction if that
            // button is shown and enabled, otherwise to Query. The list is not created in this
            // method; its pointer is read when the key is pressed.
            const wxWindow* focus = FindFocus();
            const bool inList = focus != nullptr && (focus == listCtrlMouvements || focus->GetParent() == listCtrlMouvements);
            if (!inList)
                listCtrlMouvements->SetFocus();
            else if (bitmapButtonNouveauMouvement->IsShown() && bitmapButtonNouveauMouvement->IsEnabled())
                bitmapButtonNouveauMouvement->SetFocus();
            else
                buttonInterro->SetFocus();
        },
        nextPane);
}
