// The frame's commands of the reference lists: third parties, the shortlist,
// prototypes, instruments and banks. After each dialog the frame reloads
// what the dialog changed, whichever button closed it.

#include "app/accounts.h"

#include "database/startupsteps.h"
#include "foundation/dberror.h"
#include "thirdparties/bank.h"
#include "thirdparties/gestionprototypes.h"
#include "thirdparties/gestiontiers.h"
#include "thirdparties/instruments.h"
#include "thirdparties/mostfrequentthirdparties.h"
#include "thirdparties/thirdparty_edits.h"

// Reads the shown account again by its kind. LoadCompteCourant returns the account's type; an
// empty one leaves compteType as it was, since other commands of the frame depend on it.
void Accounts::RedisplayAccount()
{
    GuardDatabase(this, {db}, [&] {
        if (stocksAccountShown)
        {
            LoadCompteTitres(compte);
            return;
        }
        const wxString type = LoadCompteCourant(compte, baseFile);
        if (!type.empty())
            compteType = type;
    });
}

// Fills the frame's prototype members again from the open database. They are held in memory, so a
// dialog that writes to the database leaves them out of date until this has run.
void Accounts::ReloadPrototypes()
{
    GuardDatabase(this, {db}, [&] {
        LoadPrototypes(*db, prototypeTiers, prototypeInstruments, prototypeCategories, prototypeBanks);
    });
}

// Runs the third party dialog on a copy of data, takes the copy back and then brings the frame
// into line: first the shortlist, then the prototypes, then the shown account. The last three
// steps depend on ReloadAccount as the dialog left it.
void Accounts::OnMENUITEMGestionTiersClick(wxCommandEvent&)
{
    CloseOpenReports();
    tiers.Sort();
    GestionTiersDTX data;
    data.Database = db;
    data.CurrentYear = currentYearText;
    data.DataFolder = dataFolder;
    data.TiersModified = false;
    // YearDatabases and ThirdPartyList point at members of the frame, so copying data copies the
    // pointers and not the lists behind them.
    data.YearDatabases = &baseFiles;
    data.Font = applicationFont;
    data.GlobalDatabase = globalDb;
    data.OddRowColour = lightBlue;
    data.EvenRowColour = lightRed;
    data.ReloadAccount = false;
    data.ThirdPartyList = &tiers;
    {
        GestionTiers dialog(this, ID_GESTIONTIERS, _("Third parties"), wxDefaultPosition, wxDefaultSize,
                            wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER | wxTAB_TRAVERSAL);
        // Both members point at locals of this method while the dialog is open. They must be null
        // again before the block ends, or they would dangle.
        dialogGestionTiers = &dialog;
        dtxGestionTiers = &data;
        // The dialog has its own copy from here on. Its results reach data only by the copy back,
        // which has to happen before the block destroys the dialog.
        dialog.dtx = data;
        dialog.ShowModal();
        // Renames are committed whichever button closes the dialog.
        data = dialog.dtx;
        dialogGestionTiers = nullptr;
        dtxGestionTiers = nullptr;
    }
    if (!data.ReloadAccount)
        return;
    // The two arrays are pairs by index and must be of equal length. Going upward, a rename of A
    // to B at 0 and of B to C at 1 are passed on in that order.
    for (size_t i = 0; i < data.RenamedFrom.size(); ++i)
        RenameInShortlist(mostUsedTiers, data.RenamedFrom[i], data.RenamedTo[i]);
    ReloadPrototypes();
    RedisplayAccount();
}

// Nothing is copied back or reloaded after this dialog: both shortlist pointers lead to the
// frame's own mostUsedTiers, so a change made through them is there at once.
void Accounts::OnMENUITEMMostFrequentThirdPartiesClick(wxCommandEvent&)
{
    MostFrequentThirdPartiesDTX data;
    data.Database = db;
    data.CurrentMonth = currentMonth;
    data.CurrentYear = currentYear;
    data.ExerciseBaseFile = exerciseBaseFile;
    data.Font = applicationFont;
    data.GlobalDatabase = globalDb;
    data.ShortlistToTrim = &mostUsedTiers;
    data.Shortlist = &mostUsedTiers;
    MostFrequentThirdParties dialog(this, ID_MOSTFREQUENTTHIRDPARTIES, _("Most frequent third parties"),
                                    wxDefaultPosition, wxSize(280, 300),
                                    wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER | wxTAB_TRAVERSAL);
    dialog.dtx = data;
    dialog.ShowModal();
}

// No result is read from this dialog, so the prototypes are loaded again even when nothing was
// changed.
void Accounts::OnMENUITEMGestionPrototypesClick(wxCommandEvent&)
{
    CloseOpenReports();
    GestionPrototypesDTX data;
    data.Database = db;
    data.BankList = &banks;
    // An exact comparison with the untranslated type name; any other type hides the column.
    data.ShowBankColumn = compteType == "Checking Pro";
    data.DbTermsEnglish = &dbTermsEnglish;
    data.Font = applicationFont;
    data.OddRowColour = lightBlue;
    data.EvenRowColour = lightRed;
    data.CategoryList = &categoryNames;
    data.InstrumentList = &instruments;
    data.DbTermsLocal = &dbTermsTranslated;
    {
        GestionPrototypes dialog(this, ID_GESTIONPROTOTYPES, _("Management of transaction prototypes"),
                                 wxDefaultPosition, wxDefaultSize,
                                 wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER | wxTAB_TRAVERSAL);
        dialog.dtx = data;
        dialog.ShowModal();
    }
    // Deletions and edits are committed whichever button closes the list.
    ReloadPrototypes();
}

// The dialog gets the address of banks and its edits keep that list in step with the table, so
// only the prototypes are loaded again here.
void Accounts::OnMENUITEMGestionBanksClick(wxCommandEvent&)
{
    CloseOpenReports();
    BankDTX data;
    data.Database = db;
    data.BankList = &banks;
    data.BanksModified = false;
    data.Font = applicationFont;
    {
        Bank dialog(this, ID_BANK, _("Banks"), wxDefaultPosition, wxSize(400, 300),
                    wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER | wxTAB_TRAVERSAL);
        dialog.dtx = data;
        dialog.ShowModal();
    }
    // A renamed bank is remembered under its new name by the third parties.
    ReloadPrototypes();
}

// The instruments are loaded again after every run of the dialog, for the type of the shown
// account. The prototypes and the account follow only when the dialog set ReloadAccount.
void Accounts::OnMENUITEMGestionInstrumentsClick(wxCommandEvent&)
{
    CloseOpenReports();
    InstrumentsDTX data;
    data.Database = db;
    data.Font = applicationFont;
    data.Language = language;
    data.DbTermsEnglish = &dbTermsEnglish;
    data.DbTermsLocal = &dbTermsTranslated;
    data.ReloadAccount = false;
    {
        Instruments dialog(this, ID_INSTRUMENTS, _("Instruments"), wxDefaultPosition, wxDefaultSize,
                           wxCAPTION | wxRESIZE_BORDER | wxSYSTEM_MENU | wxCLOSE_BOX | wxTAB_TRAVERSAL);
        // As with the third parties, these point at locals and are cleared before the block ends.
        dialogInstruments = &dialog;
        dtxInstruments = &data;
        dialog.dtx = data;
        dialog.ShowModal();
        // Changes are committed whichever button closes the dialog.
        data = dialog.dtx;
        dialogInstruments = nullptr;
        dtxInstruments = nullptr;
    }
    GuardDatabase(this, {db}, [&] { LoadInstruments(compteType); });
    if (!data.ReloadAccount)
        return;
    ReloadPrototypes();
    RedisplayAccount();
}
