// The main window's category commands: the category manager and the groups
// of categories.

#include "app/accounts.h"

#include "accounts/account_recording.h"
#include "accounts/composites.h"
#include "accounts/group_edits.h"
#include "categories/categories.h"
#include "database/startupsteps.h"
#include "foundation/dberror.h"

void Accounts::OnMENUITEMGestionCategoriesClick(wxCommandEvent&)
{
    CloseOpenReports();
    // A rename or a move writes this year's file through connections of its
    // own: the frame's connection must hold no statement open meanwhile.
    FinalizeResultSets();

    dtxCategories = new CategoriesDTX;
    dtxCategories->Database = db;
    dtxCategories->GlobalDatabase = globalDb;
    dtxCategories->YearDatabases = &baseFiles;
    dtxCategories->CategoryList = &categoryNames;
    dtxCategories->PrototypeCategories = &prototypeCategories;
    dtxCategories->PrototypeBanks = &prototypeBanks;
    dtxCategories->PrototypeInstruments = &prototypeInstruments;
    dtxCategories->Font = applicationFont;
    dtxCategories->PickMode = false;
    dtxCategories->ReturnSelection = false;
    dialogCategories = new Categories(this, ID_CATEGORIES, _("Categories"));
    dialogCategories->dtx = *dtxCategories;
    dialogCategories->ShowModal();
    // Whatever closed it, what the dialog did is committed.
    *dtxCategories = dialogCategories->dtx;
    const bool refiled = dtxCategories->CategoriesModified || dtxCategories->CategoriesDeleted;
    delete dialogCategories;
    delete dtxCategories;
    dialogCategories = nullptr;
    dtxCategories = nullptr;

    // The third parties' defaults follow the categories they name, all four
    // lists together so that they stay parallel.
    GuardDatabase(this, {}, [&] {
        LoadPrototypes(*db, prototypeTiers, prototypeInstruments, prototypeCategories, prototypeBanks);
    });
    if (!refiled || compte.empty())
        return;
    if (stocksAccountShown)
        LoadCompteTitres(compte);
    else
        LoadCompteCourant(compte, baseFile);
}

void Accounts::OnMENUITEMCategoriesGroupsClick(wxCommandEvent&)
{
    CompositesDTX data;
    data.GroupList = &categoryGroups;
    data.MemberList = &categoryNames;
    data.CurrencyList = &currencies;
    accounts::ShowGroups(this, accounts::GroupCategories, _("Grouped categories"), _("Categories"),
                         _("Grouped categories"), _("Group name"), data);
}
