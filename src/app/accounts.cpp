// The main frame: construction, initial values, window creation and the
// small services the other subsystems call (resources, enabling, the report
// windows, the paint measures).

#include "app/accounts.h"

#include "app/helpbook.h"
#include "app/information.h"
#include "database/natures.h"
#include "foundation/gtkcalls.h"
#include "foundation/keyboard.h"
#include "update/modaltracker.h"

#include <wx/app.h>
#include <wx/bmpbuttn.h>
#include <wx/button.h>
#include <wx/combobox.h>
#include <wx/dcclient.h>
#include <wx/display.h>
#include <wx/filename.h>
#include <wx/filesys.h>
#include <wx/frame.h>
#include <wx/fs_arc.h>
#include <wx/html/helpctrl.h>
#include <wx/intl.h>
#include <wx/log.h>
#include <wx/menu.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>
#include <wx/stdpaths.h>
#include <wx/translation.h>
#include <wx/utils.h>

#include "catalog_size.h"

#include "AddDoc48.xpm"
#include "doz32.xpm"
#include "minus.xpm"
#include "plus.xpm"
#include "printer_new.xpm"
#include "xls.xpm"

wxIMPLEMENT_CLASS(Accounts, wxFrame);

namespace
{

// The canonical name ("fr_FR") read from the environment, for a system that
// has no locale installed for the user's language: the texts still follow
// the language even when numbers cannot.
wxString CanonicalNameFromEnvironment()
{
    // The order is that of POSIX: LC_ALL overrides LC_MESSAGES, which overrides LANG. An unset or
    // empty variable passes the choice to the next one.
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"})
    {
        wxString value;
        if (!wxGetEnv(variable, &value) || value.empty())
            continue;
        // "fr_FR.UTF-8" becomes "fr_FR" and "de_DE@euro" becomes "de_DE"; a value without either
        // separator comes through whole.
        value = value.BeforeFirst('.').BeforeFirst('@');
        // The first variable that has a value decides: LC_ALL=C gives en_US even when LANG is
        // fr_FR. A text under two characters could not supply the two-letter code that Init cuts
        // from it.
        if (value == "C" || value == "POSIX" || value.length() < 2)
            return "en_US";
        return value;
    }
    return "en_US";
}

// The help book may be a zip archive; one handler serves every frame.
void RegisterArchiveHandler()
{
    static bool registered = false;
    if (registered)
        return;
    // wxFileSystem takes ownership of the handler, so it is neither kept nor freed here.
    wxFileSystem::AddHandler(new wxArchiveFSHandler);
    registered = true;
}

} // namespace

// First half of a two-step construction: no window exists until Create is called. The check box
// label is only marked for translation, because no catalogue is loaded before Init runs.
Accounts::Accounts()
    : releveCheckBoxLabel(wxTRANSLATE("Bank statement (=> *)")), driveLetters("CDEFGHIJKLMNOPQRSTUVWXYZ")
{
    Init();
}

// Create's result is dropped here, so a caller finds out about a refused screen from IsClosing.
Accounts::Accounts(wxWindow* parent, wxWindowID id, const wxString& caption, const wxPoint& pos,
                   const wxSize& size, long style)
    : releveCheckBoxLabel(wxTRANSLATE("Bank statement (=> *)")), driveLetters("CDEFGHIJKLMNOPQRSTUVWXYZ")
{
    Init();
    Create(parent, id, caption, pos, size, style);
}

// The connections, the locale and the notice window are freed by the close
// sequence (ReleaseResources), never here.
Accounts::~Accounts() = default;

// Must run before Create, which relies on displaySize, and once per frame: it allocates the locale
// and both connection objects without freeing earlier ones. Within it, the catalogues come before
// the texts, since month names, captions and the program name are translated on the spot.
void Accounts::Init()
{
    version = "2.2122";
    TrackModalDialogs();
    buildDate = "05/03/2025 16:45";
    catalogSize = TALLORA_CATALOG_SIZE;
    upgradeLog.clear();

    locale = new wxLocale;
    {
        // A system without a locale for the user's language only loses the
        // number formats; say nothing about it.
        wxLogNull quiet;
        locale->Init(wxLANGUAGE_DEFAULT);
    }
    wxString canonical = locale->GetCanonicalName();
    if (canonical.empty())
        canonical = CanonicalNameFromEnvironment();
    // "fr_FR" gives "fr", which serves both as the catalogue folder's name and in the test for
    // English below.
    language = canonical.Left(2);
    const wxString executableFolder =
        wxFileName(wxStandardPaths::Get().GetExecutablePath()).GetPath();
    catalogFolder = executableFolder + "/" + language + "/";
    wxFileTranslationsLoader::AddCatalogLookupPathPrefix(catalogFolder);
    // The catalogues are built into <program folder>/<language>/, which the
    // loader finds from the program folder itself.
    wxFileTranslationsLoader::AddCatalogLookupPathPrefix(executableFolder);
    // The source texts are English, so that language counts as loaded without a catalogue. For
    // another language the result of AddCatalog replaces this value.
    catalogLoaded = true;
    localeShortName.clear();
    if (language != "en")
    {
        localeShortName = canonical;
        wxTranslations* translations = wxTranslations::Get();
        if (translations == nullptr)
        {
            // wxTranslations::Set takes ownership of the object, so nothing here deletes it.
            translations = new wxTranslations;
            wxTranslations::Set(translations);
        }
        // Names the language outright, because the locale may have failed to initialise while the
        // environment still gave a usable name.
        translations->SetLanguage(canonical);
        wxLogNull quiet;
        // The toolkit's own texts: file pickers, the help window, standard
        // buttons (the system's wx3.2-i18n; English when it is missing).
        // Added first: the catalogue added last is searched first, and the
        // program's own texts keep their own translations.
        translations->AddStdCatalog();
        catalogLoaded = translations->AddCatalog(localeShortName);
        // Added last, so it is searched ahead of the program's own catalogue. Its absence is
        // silent and leaves catalogLoaded as it was.
        translations->AddCatalog("newversion_FR");
    }

    monthLabels.Clear();
    // "All" takes index 0, so a month number is its own index: 3 gives March. wxTRANSLATE only
    // marks the words for extraction; the translation happens in the loop body.
    for (const char* month : {wxTRANSLATE("All"), wxTRANSLATE("January"), wxTRANSLATE("February"), wxTRANSLATE("March"), wxTRANSLATE("April"), wxTRANSLATE("May"), wxTRANSLATE("June"), wxTRANSLATE("July"),
                              wxTRANSLATE("August"), wxTRANSLATE("September"), wxTRANSLATE("October"), wxTRANSLATE("November"), wxTRANSLATE("December")})
        monthLabels.Add(wxGetTranslation(month));
    groupCaptions.Clear();
    groupCaptions.Add(_("Grouped categories"));
    groupCaptions.Add(_("Grouped third parties"));
    groupCaptions.Add(_("Grouped accounts"));
    groupCaptions.Add(_("Consolidated accounts"));

    RegisterArchiveHandler();

    // The class declares these pointers without initialisers, so they would hold garbage until
    // CreateControls runs.
    menuAnnee = nullptr;
    menuGestion = nullptr;
    menuRapports = nullptr;
    menuAssociation = nullptr;
    menuAPropos = nullptr;
    menuAide = nullptr;
    sizerFrame = nullptr;
    sizerCommandZone = nullptr;
    sizerHeaderRow = nullptr;
    sizerHeaderLine = nullptr;
    staticAccountName = nullptr;
    staticHeader2 = nullptr;
    staticHeader3 = nullptr;
    staticHeader4 = nullptr;
    staticCCAssocie = nullptr;
    staticBoxOptions = nullptr;
    staticInfo = nullptr;
    checkBoxPreviousMonth = nullptr;
    sizerButtons = nullptr;
    buttonInterro = nullptr;
    buttonOrdonner = nullptr;
    buttonUndo = nullptr;
    buttonComptes = nullptr;
    sizerEntry = nullptr;
    checkBoxPresentationReleve = nullptr;
    sizerEntryGrid = nullptr;
    bitmapButtonNouveauMouvement = nullptr;
    buttonValiderSolde = nullptr;
    sizerBalances = nullptr;
    staticBoxBalances = nullptr;
    sizerBalancesBox = nullptr;
    sizerBalancesGrid = nullptr;
    staticSoldeEngage = nullptr;
    staticCaptionToCome = nullptr;
    staticCaptionProjected = nullptr;
    staticCaptionReconciled = nullptr;
    staticSoldeToDate = nullptr;
    staticSoldeToCome = nullptr;
    staticSoldeProjected = nullptr;
    staticSoldeReconciled = nullptr;
    sizerCardUse = nullptr;
    staticEncoursCarte = nullptr;
    buttonEncoursCarte = nullptr;
    sizerStatus = nullptr;
    staticStatus = nullptr;
    staticBoxSearch = nullptr;
    comboBoxSearch = nullptr;
    staticSearchHelp = nullptr;
    buttonSearch = nullptr;
    bitmapButtonImprimer = nullptr;
    bitmapButtonExcel = nullptr;
    staticBoxFontSize = nullptr;
    staticBoxGeneral = nullptr;
    sizerGeneral = nullptr;
    bitmapButtonApplicationMinus = nullptr;
    bitmapButtonApplicationPlus = nullptr;
    staticBoxTransactions = nullptr;
    sizerTransactions = nullptr;
    bitmapButtonTransactionsMinus = nullptr;
    bitmapButtonTransactionsPlus = nullptr;
    staticListTitle = nullptr;
    sizerList = nullptr;
    menuBar = nullptr;

    SetToday(wxDateTime::Now());
    blanks = "   ";

    // Only the connection objects are made here; no database file is opened.
    db = new wxSQLite3Database;
    globalDb = new wxSQLite3Database;

    listCtrlMouvements = nullptr;
    displaySize = wxGetClientDisplayRect().GetSize();
    displayAccountingDate = false;
    displayAccountColumn = false;
    listFilled = false;

    listColumnsCaption.Clear();
    listColumnsTranslated.Clear();
    listColumnsSql.Clear();
    // Two captions repeat ("Operation", "Share name"): a look-up by caption
    // takes the first row, which the list's column sort relies on.
    static const char* const columns[][2] = {
        {wxTRANSLATE("Accounting date"), "DateComptabilisation"}, {wxTRANSLATE("Transaction date"), "DateOperation"},
        {wxTRANSLATE("Account"), "Compte"},                       {wxTRANSLATE("Operation"), "Instrument"},
        {wxTRANSLATE("Third party"), "Tier"},                     {wxTRANSLATE("Debit"), "Montant"},
        {wxTRANSLATE("Credit"), "Montant"},                       {wxTRANSLATE("Amount"), "Montant"},
        {wxTRANSLATE("Rec"), "Rapprochement"},                    {wxTRANSLATE("Category"), "Categorie"},
        {wxTRANSLATE("Note"), "Note"},                            {wxTRANSLATE("Nature"), "Nature"},
        {wxTRANSLATE("Share name"), "NumGrandLivre"},             {wxTRANSLATE("Share name"), "Nom"},
        {wxTRANSLATE("Quantity"), "Nombre"},                      {wxTRANSLATE("Quote"), "Cours"},
        {wxTRANSLATE("Operation"), ""},                           {wxTRANSLATE("Shares cost"), "CoutTitres"},
        {wxTRANSLATE("Fees"), "Frais"},                           {wxTRANSLATE("Dividends"), ""},
    };
    // The three arrays grow in step, so one index describes one column: 5 gives "Debit", its
    // translation and "Montant". Debit, Credit and Amount share that SQL column.
    for (const auto& column : columns)
    {
        listColumnsCaption.Add(column[0]);
        listColumnsTranslated.Add(wxGetTranslation(column[0]));
        // Columns without an SQL name add an empty string, which keeps the later indexes aligned.
        // Code that builds a query from this array has to expect it.
        listColumnsSql.Add(column[1]);
    }

    firstRun = false;
    // A template rather than a runnable statement: % and LatestDate mark where the account and the
    // last date go, and the text stops at ORDER BY, so a sort order must follow. Rows with an
    // empty Nature are accepted beside the bank lines.
    baseQuery = "SELECT * FROM Mouvements WHERE (Compte='%') AND                   (Nature = " +
                wxString(nature::kBankLineSql) + " OR Nature = '') AND DateOperation <= 'LatestDate'  ORDER BY ";
    exerciseLabelCurrent.clear();
    totalsToDateOrdinal = -1;
    daysInAdvance = 15;
    exerciseStartMonth = exerciseEndMonth = 0;
    exerciseStartYear = exerciseEndYear = 0;
    soldeInitial = soldeToDate = soldeProjected = soldeReconciled = 0;
    authorizedLimit = 0;
    encoursCarte = 0;
    jourReleve = 0;
    soldeReel = true;
    accountModifiable = true;
    nbNonRapproches = 0;
    searchRow = 0;
    listRowCount = 0;
    separatorComma = true;
    dateYYYYMMDD = 0;
    listControlFontSize = 9;
    applicationFontSize = 9;
    maxApplicationFontSize = 0;
    windowInformation = nullptr;
    presentationReleve = false;
    reconciledDebits = 0;
    reconciledCredits = 0;
    purgeAllowed = true;
    otherBaseFolder.clear();
    appName = _("Tallora");
    // Counts the characters of the translated name, so it has to follow the assignment above.
    appNameLength = static_cast<int>(appName.length());

    // Read before any account is shown or any start-up has run: give them
    // a defined value.
    lastYearDb = nullptr;
    dialogMouvementCC = nullptr;
    dtxMouvementCC = nullptr;
    dialogMouvementCT = nullptr;
    dtxMouvementCT = nullptr;
    dialogGestionComptes = nullptr;
    dtxGestionComptes = nullptr;
    dialogCategories = nullptr;
    dtxCategories = nullptr;
    dialogGestionTiers = nullptr;
    dtxGestionTiers = nullptr;
    dialogInstruments = nullptr;
    dtxInstruments = nullptr;
    windowReport = nullptr;
    dtxReport = nullptr;
    dialogRapprochement = nullptr;
    dtxRapprochement = nullptr;
    helpController = nullptr;
    newVersion = nullptr;
    newVersionWindow = nullptr;
    startUpRunning = false;
    nbBaseFiles = 0;
    yearPosInBaseFile = 0;
    nbExercises = 0;
    baseIndex = 0;
    nbRapprochesNonValides = 0;
    nbMouvementsListed = 0;
    nbAccounts = 0;
    firstPaint = false;
    releveShown = false;
    stocksAccountShown = false;
    currentAccountShown = true;
    consolidationFlag = false;
    answer = 0;
    paintValue1 = paintValue2 = paintTextWidth = paintTextWidth2 = 0;
    // Provisional values, equal to those Create picks for its narrowest screens; Create sets all
    // three again.
    textWidth = displaySize.GetWidth();
    baseFontSize = 9;
    buttonWidth = 50;
    homeRoot = "/home/";
}

// Derives each date member from the one argument, so they cannot disagree. For 15 March 2024 it
// stores "2024-03-15", "2024-02-14" for thirty days back, the year 2024 and the month 3.
void Accounts::SetToday(const wxDateTime& today)
{
    todayDateTime = today;
    // Year first and zero-padded, these texts sort in date order when compared as strings.
    todayIso = todayDateTime.Format("%Y-%m-%d");
    // Works on a copy, because subtracting a span changes the date in place.
    wxDateTime back = todayDateTime;
    back -= wxDateSpan::Days(30);
    thirtyDaysBack = back.Format("%Y-%m-%d");
    currentYearText = todayIso.Left(4);
    todayIso.Mid(0, 4).ToLong(&currentYear);
    // ToLong reads base 10 by default, so "08" gives 8 and is not taken for octal.
    todayIso.Mid(5, 2).ToLong(&currentMonth);
}

// Builds the window and its controls, then checks the screen, settles sizes and fonts, and leaves
// the rest of the start-up to a timer. False means that the frame is already on its way to
// deletion and must not be used.
bool Accounts::Create(wxWindow* parent, wxWindowID id, const wxString& caption, const wxPoint& pos,
                      const wxSize& size, long style)
{
    wxFrame::Create(parent, id, caption, pos, size, style, "frame");
    SetForegroundColour(wxColour(0, 0, 0));
    SetBackgroundColour(wxColour(240, 240, 240));
    CreateControls();
    SetIcon(GetIconResource("doz32.xpm"));
    // Fits the frame to its contents and makes that size the minimum, so the user cannot shrink it
    // until controls are cut off.
    if (GetSizer())
        GetSizer()->SetSizeHints(this);
    Centre(wxBOTH);

    textWidth = displaySize.GetWidth();
    if (textWidth < 1024)
    {
        wxString message = _("This program requires a screen with a width of at least 1024 "
                             "pixels; your screen is P*ixels pixels wide");
        // The marker is replaced after translation, so each translated message must keep P*ixels
        // letter for letter. On a screen 800 wide it becomes 800.
        message.Replace("P*ixels", wxString::Format("%d", textWidth));
        wxMessageBox(message, _("Message"), wxOK | wxCENTRE, nullptr);
        // The frame is only scheduled for deletion: the caller sees it being
        // deleted and ends the program without showing it.
        ReleaseResources();
        // Destroy sends no close event and the destructor frees nothing, which is why the
        // resources are released explicitly first.
        Destroy();
        return false;
    }
    // Widths from 1024 to 1366 get 9 points and buttons of 50, 1367 to 1919 get 10 and 70, and
    // 1920 upwards get 11 and 100.
    if (textWidth <= 1366)
    {
        baseFontSize = 9;
        buttonWidth = 50;
    }
    else if (textWidth <= 1919)
    {
        baseFontSize = 10;
        buttonWidth = 70;
    }
    else
    {
        baseFontSize = 11;
        buttonWidth = 100;
    }

    // The preferences are read only at start-up: until then the fonts derive
    // from the toolkit's own.
    if (!applicationFont.IsOk())
        applicationFont = wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT);
    // Changing the size of a wxFont copy leaves applicationFont as it was. With a base size of 11,
    // the search font gets 12 points, the header 13 and the large header 17 in bold.
    searchFont = applicationFont;
    searchFont.SetPointSize(baseFontSize + 1);
    headerFont = applicationFont;
    headerFont.SetPointSize(baseFontSize + 2);
    headerFontLarge = applicationFont;
    headerFontLarge.SetPointSize(baseFontSize + 6);
    headerFontLarge.SetWeight(wxFONTWEIGHT_BOLD);

    listFilled = false;
    // The button width and the fonts have to be settled before the buttons are fitted, since the
    // fit depends on both.
    SetFont(searchFont);
    FitCommandButtons();
    bitmapButtonNouveauMouvement->SetFocus();

    stocksAccountShown = false;
    currentAccountShown = true;

    // A single shot after 100 ms: the event is delivered by the event loop, so this function
    // returns before the timer's handler runs.
    timerStart.SetOwner(this, ID_TIMER_START);
    timerStart.StartOnce(100);
    return true;
}

// The images are compiled into the program, so no file is read. Names must match exactly, case
// included; an unknown one gives wxNullBitmap, which a caller can detect with IsOk.
wxBitmap Accounts::GetBitmapResource(const wxString& name)
{
    if (name == "AddDoc48.xpm")
        return wxBitmap(AddDoc48_xpm);
    if (name == "printer_new.xpm")
        return wxBitmap(printer_new_xpm);
    if (name == "xls.xpm")
        return wxBitmap(xls_xpm);
    if (name == "minus.xpm")
        return wxBitmap(minus_xpm);
    if (name == "plus.xpm")
        return wxBitmap(plus_xpm);
    return wxNullBitmap;
}

wxIcon Accounts::GetIconResource(const wxString& name)
{
    if (name == "doz32.xpm")
        return wxIcon(doz32_xpm);
    return wxNullIcon;
}

bool Accounts::ShowToolTips()
{
    return true;
}

// An unset variable and one set to nothing look the same to the caller: both give an empty string.
wxString Accounts::GetEnv(const wxString& name)
{
    wxString value;
    if (!wxGetEnv(name, &value))
        return wxString();
    return value;
}

// Tests both the window's own deletion flag and the application's list of objects awaiting
// deletion. The application pointer is checked because it can be null outside the application's
// lifetime; the cast only satisfies a parameter that is not const.
bool Accounts::IsClosing() const
{
    return IsBeingDeleted() || (wxTheApp != nullptr && wxTheApp->IsScheduledForDestruction(const_cast<Accounts*>(this)));
}

// Only switches things on, never off, and uses the control pointers unchecked, so CreateControls
// must have run.
void Accounts::EnableControls()
{
    buttonInterro->Enable(true);
    // With a single account there is no other to choose, so the button keeps its present state.
    if (nbAccounts > 1)
        buttonComptes->Enable(true);
    comboBoxSearch->Enable(true);
    buttonOrdonner->Enable(true);
    // Covers positions 0 to 4, so the bar needs at least five menus; a menu placed after them is
    // left as it is.
    for (size_t position = 0; position < 5; ++position)
        menuBar->EnableTop(position, true);
    if (nbRapprochesNonValides > 0)
        buttonValiderSolde->Enable(true);
}

// wxWidgets requires a paint handler to create a wxPaintDC even when it draws nothing.
void Accounts::OnPAINT(wxPaintEvent&)
{
    // The widths of every category and third party are measured when a
    // report or the transaction form asks for them, not at each paint.
    wxPaintDC dc(this);
}

void Accounts::MeasureListTexts()
{
    wxClientDC dc(this);
    MeasureListTexts(dc);
}

// One sample word stands for any line, plus 5 pixels of spacing: a text 15 high stores 20. The
// font stays selected in dc afterwards.
int Accounts::MeasureLineHeight(wxDC& dc)
{
    dc.SetFont(applicationFont);
    paintValue2 = dc.GetTextExtent(_("December")).GetHeight() + 5;
    return paintValue2;
}

int Accounts::MeasureLineHeight()
{
    wxClientDC dc(this);
    return MeasureLineHeight(dc);
}

// Fills paintTextWidth, paintValue2, paintValue1 and paintTextWidth2 from the category and
// third-party lists as they are now. It has to be called again after a change to those lists or to
// applicationFont.
void Accounts::MeasureListTexts(wxDC& dc)
{
    dc.SetFont(applicationFont);
    int widest = 0;
    const auto measure = [&](const wxString& text) {
        wxCoord width = 0, height = 0;
        dc.GetTextExtent(text, &width, &height);
        widest = std::max(widest, static_cast<int>(width));
    };
    for (const wxString& category : categoryNames)
    {
        // The two levels are measured apart, so the longer part counts and not the whole name:
        // "Food:Meat" is measured as "Food:" and "Meat". Only the first colon splits.
        if (category.Contains(":"))
        {
            measure(category.BeforeFirst(':') + ":");
            measure(category.AfterFirst(':'));
        }
        else
            measure(category);
        // Keeps the width large enough for this label too, whenever there is a category at all.
        measure(_("All accounts"));
    }
    // Adds a fifth in whole pixels: 103 gives 103 + 20 = 123. An empty list gives 0.
    paintTextWidth = categoryNames.empty() ? 0 : widest + widest / 5;

    MeasureLineHeight(dc);
    // Needs paintTextWidth from just above: on a screen 1920 wide with 220 taken by the
    // categories, each of the 17 parts gets 100 pixels.
    paintValue1 = (textWidth - paintTextWidth) / 17;

    wxCoord width = 0, height = 0;

    int widestTier = 0;
    for (const wxString& tier : tiers)
    {
        dc.GetTextExtent(tier, &width, &height);
        widestTier = std::max(widestTier, static_cast<int>(width));
    }
    // The margin of 10 remains when there are no third parties; a widest name of 150 gives 160.
    paintTextWidth2 = tiers.empty() ? 10 : widestTier + 10;
}

// Deletes the windows at once and not at idle time, so a pointer kept to one of them dangles on
// return.
void Accounts::CloseOpenReports()
{
    for (int id : {10498, 10218})
    {
        wxWindow* window = wxWindow::FindWindowById(id);
        if (window == nullptr)
            continue;
        window->Hide();
        // A window already destroyed by its own close waits in this list. Without its removal the
        // toolkit would delete it a second time.
        if (wxPendingDelete.Member(window))
            wxPendingDelete.DeleteObject(window);
        delete window;
    }
}

void Accounts::OnMENUITEMAideClick(wxCommandEvent&)
{
    // The controller is made on the first use of Help and kept, so the book is loaded once.
    if (helpController == nullptr)
    {
        helpController = NewHelpController(this);
        // A missing help book leaves the Help menu without a book.
        wxLogNull quiet;
        if (!helpBookFile.empty())
            helpController->Initialize(helpBookFile);
    }
    // Has to come before GetFrame, because the controller creates its window only when asked to
    // display something.
    helpController->DisplayContents();
    // The help window's own buttons and check boxes, reachable with Alt.
    if (wxFrame* help = helpController->GetFrame())
    {
        // Repeated at each opening, because the controller builds a new window once the earlier
        // one has been closed.
        AddMnemonics(help);
        GiveHelpWindowItsKeys(help);
        gtk::TakeKeysWhenShown(help);
    }
}
