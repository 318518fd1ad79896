// The "Import QIF file" command of the main window.

#include "app/accounts.h"
#include "database/currentyear.h"
#include "database/globaldb.h"
#include "database/yearfiles.h"
#include "qif/importquickenfile.h"

#include <wx/menu.h>

void Accounts::OnMENUITEMGestionImportQifClick(wxCommandEvent&)
{
    // Statements left open on the year would keep the import's connections
    // from committing to its file.
    for (wxSQLite3ResultSet* rows : {&resultSet, &resultSetCompte, &resultSetStart, &encoursCarteRows})
    {
        try
        {
            rows->Finalize();
        }
        catch (const wxSQLite3Exception&)
        {
        }
    }

    // The open year is the file's: the caption of a year spanning two
    // calendar years is no label.
    wxString openLabel = YearLabelOfFile(baseFile);
    if (openLabel.empty())
        openLabel = exerciseLabel;

    ImportQuickenFileDTX dtx;
    dtx.Database = db;
    dtx.GlobalDatabase = globalDb;
    dtx.DataFolder = dataFolder;
    dtx.AppName = appName;
    dtx.SeparatorComma = separatorComma;
    dtx.OpenYearLabel = openLabel;
    dtx.NextYearLabel = FollowingYearLabel(openLabel);
    dtx.PrincipalCurrency = principalCurrency;
    dtx.Font = applicationFont;
    {
        ImportQuickenFile dialog(this, ID_IMPORTQUICKENFILE, _("Import Quicken QIF file"), wxDefaultPosition,
                                 wxSize(400, 300));
        dialog.dtx = dtx;
        dialog.ShowModal();
        dtx = dialog.dtx;
    }

    // The years of the folder, with a base the import may have made.
    baseFiles = ListBaseFiles(dataFolder);
    for (const wxString& open : {globalBaseFile, baseFile})
        if (!open.empty() && baseFiles.Index(open, true) == wxNOT_FOUND && wxFileExists(open))
            baseFiles.Add(open);
    baseFiles.Sort();
    nbBaseFiles = static_cast<int>(baseFiles.GetCount());
    baseIndex = BaseIndexOf(baseFiles, baseFile);
    nbExercises = static_cast<long>(YearLabelsOf(baseFiles).GetCount());
    qifFiles = YearLabelsOf(baseFiles);
    qifFiles.Sort();
    if (globalDb->IsOpen())
        globalDb->SetLimit(WXSQLITE_LIMIT_ATTACHED, nbBaseFiles);
    if (dtx.NextYearCreated)
    {
        nextExerciseLabel = dtx.NextYearLabel;
        nextBaseFile = YearFilePath(dataFolder, appName, dtx.NextYearLabel);
        if (menuGestion)
        {
            menuGestion->Enable(ID_MENUITEM_NOUVELLE_ANNEE_CREATION, false);
            menuGestion->Enable(ID_MENUITEM_NOUVELLE_ANNEE_UPDATE, true);
        }
    }

    // The displayed account shows what was imported into it, and the balance
    // an earlier year's change gave it.
    if (!dtx.ImportAccount.empty() && db->IsOpen() && !compte.empty())
    {
        const wxString type = LoadCompteCourant(compte, baseFile);
        if (!type.empty())
            compteType = type;
    }
}
