// Opening the two databases: the members of the main frame that bring its
// state to the free functions of this folder and report their failures.

#include "accounts/principalcurrency.h"
#include "accounts/principalcurrencydtx.h"
#include "app/accounts.h"

#include "categories/vat.h"
#include "database/globaldb.h"
#include "database/yearupgrade.h"
#include "foundation/dates.h"
#include "foundation/dberror.h"
#include "update/versionfile.h"

#include <wx/filename.h>
#include <wx/menu.h>
#include <wx/msgdlg.h>

bool Accounts::InitDB(const wxString& yearFile, wxSQLite3Database* connection)
{
    if (!wxFileName::FileExists(yearFile) && !wxFileName::FileExists(globalBaseFile))
        InitGlobalDB(globalBaseFile);

    YearUpgradeSettings settings;
    settings.yearFile = yearFile;
    settings.principalCurrency = principalCurrency;
    // Compared as files: the same base may be named by paths written differently.
    settings.latestYear =
        !baseFiles.IsEmpty() && wxFileName(baseFiles.Last()).SameAs(wxFileName(yearFile));
    fileName.Assign(yearFile);

    YearBaseOpening opening;
    if (!OpenYearBase(*connection, settings, appName, upgradeLog, &opening))
    {
        wxMessageBox(upgradeLog, _("Message"), wxOK | wxCENTRE);
        return false;
    }
    if (opening.created)
        storedVersion = version;
    return true;
}

bool Accounts::InitGlobalDB(const wxString& globalFile)
{
    applicationFontSize = 11;
    listControlFontSize = 11;
    baseFiles = ListBaseFiles(dataFolder);
    nbBaseFiles = static_cast<int>(baseFiles.GetCount());

    CloseQuietly(globalDb);
    if (!wxFileName::FileExists(globalFile))
    {
        if (!CreateGlobalDB(*globalDb, globalFile, applicationFontSize, version))
            return false;
        applicationFont = wxFont(applicationFontSize, wxFONTFAMILY_SWISS, wxFONTSTYLE_NORMAL,
                                 wxFONTWEIGHT_NORMAL, false, "Arial");
        return true;
    }

    // An existing file that cannot be read stops the opening with the fixed
    // message; the file itself is left as it is.
    bool otherVersion = false;
    try
    {
        OpenDatabase(*globalDb, globalFile);
        storedVersion = ReadStoredVersion(*globalDb);
        otherVersion = storedVersion != version;
        // A base of an older version (this program installed another way)
        // is brought to its shape before anything reads it; the version is
        // recorded only once that has worked, so a failure is tried again.
        wxString storedDigits = storedVersion, digits = version;
        storedDigits.Replace(".", "");
        digits.Replace(".", "");
        if (IsNewerVersion(storedDigits, digits) && MigrateGlobalDB())
        {
            UpdateVersion(version);
            storedVersion = version;
        }
        vat::UpgradeStoredRates(globalDb);
        GetBasicDataFromGlobalDB();
    }
    catch (const wxSQLite3Exception&)
    {
        CloseQuietly(globalDb);
        ShowDatabaseError(this);
        return false;
    }
    if (otherVersion)
        StartVersionCheck(20);
    return true;
}

bool Accounts::GetBasicDataFromGlobalDB()
{
    GlobalData data;
    LoadGlobalData(*globalDb, data);

    baseFontSize = data.baseFontSize;
    separatorComma = data.separatorComma;
    dateYYYYMMDD = data.dateYYYYMMDD;
    daysInAdvanceText = data.daysInAdvanceText;
    daysInAdvance = data.daysInAdvance;
    cutoffDate = HorizonCutoff(todayIso, daysInAdvance);
    displayAntiVirusMessage = data.displayAntiVirusMessage;
    displayPageSetupDialog = data.displayPageSetupDialog;
    listControlFontSize = data.listControlFontSize;
    listFont = searchFont;
    listFont.SetPointSize(listControlFontSize);
    applicationFontSize = data.applicationFontSize;
    applicationFont = wxFont(applicationFontSize, wxFONTFAMILY_SWISS, wxFONTSTYLE_NORMAL,
                             wxFONTWEIGHT_NORMAL, false, "Arial");
    maxApplicationFontSize = data.maxApplicationFontSize;
    displayTotalsToDate = data.displayTotalsToDate;
    principalCurrency = data.principalCurrency;
    cardPaymentSystem = data.cardPaymentSystem;
    categorieCotisation = data.categorieCotisation;

    currencies = data.currencies;
    exchanges = data.exchanges;
    if (principalCurrency.empty())
    {
        // The prompt writes the code it is given to Preferences itself.
        PrincipalCurrencyDTX prompt;
        prompt.GlobalDatabase = globalDb;
        prompt.Font = applicationFont;
        prompt.CurrencyList = &currencies;
        PrincipalCurrency dialog(this, ID_PRINCIPALCURRENCY, _("PrincipalCurrency"),
                                 wxDefaultPosition, wxSize(400, 300),
                                 wxCAPTION | wxRESIZE_BORDER | wxSYSTEM_MENU | wxCLOSE_BOX |
                                     wxTAB_TRAVERSAL);
        dialog.dtx = prompt;
        if (dialog.ShowModal() == 5100)
        {
            prompt = dialog.dtx;
            principalCurrency = prompt.PrincipalCurrency;
        }
    }

    exerciseStartMonth = data.exerciseStartMonth;
    exerciseEndMonth = data.exerciseEndMonth;
    calendarExercise = data.calendarExercise;

    nbSharesHeld = data.nbSharesHeld;
    shareNames = data.shareNames;
    shareQuantities = data.shareQuantities;
    sharePamp = data.sharePamp;
    shareNombrePamp.clear();
    sharePampValues.Clear();
    for (size_t i = 0; i < shareNames.GetCount(); ++i)
    {
        shareNombrePamp.push_back(0);
        sharePampValues.Add(0.0);
    }
    if (menuRapports != nullptr)
    {
        menuRapports->Enable(ID_MENUITEM_RAPPORT_PORTEFEUILLE_TITRES, data.sharesPortfolioEnabled);
        menuRapports->Enable(ID_MENUITEM_RAPPORT_HISTORIQUE_COMPTE_TITRES,
                             data.sharesHistoryEnabled);
    }
    UpdateActiveShares();
    return true;
}
