// Every command of the main window reaches the handler its row names.
//
// The handlers belong to many subsystems and most cannot be watched from
// here, so each event is matched against the frame's static table the way
// the toolkit dispatches it (event type first, then the id), and the one
// matching row must name the expected handler.

#include "app_support.h"

#include <wx/filepicker.h>
#include <wx/listctrl.h>

using namespace apptest;

namespace
{

// Reaches the frame's static table.
struct TableProbe : Accounts
{
    // The table is a protected static member, which a derived class may read. No TableProbe object
    // is ever made.
    static const wxEventTable& Table() { return sm_eventTable; }
};

// One expected entry of the frame's table. The name is only there for the failure messages.
struct Row
{
    wxEventType type;
    int id; // wxID_ANY for the frame's own events
    // The handler macros cast each method to this one type, so handlers taking different event
    // classes can be stored and compared in the same field.
    wxObjectEventFunction handler;
    const char* name;
};

// Takes the pointer and the text from a single method name, so the two cannot drift apart. It
// suits only handlers that take a wxCommandEvent.
#define COMMAND(type, id, method) {type, id, wxCommandEventHandler(Accounts::method), #method}

// Must list the frame's whole table, since the test also compares the number of entries: a command
// added to the frame needs a row here. The order is free because entries are looked up by type and
// id. An id may return with another event type, as 10065 does for a selection, a text change and
// Enter.
const Row rows[] = {
    {wxEVT_CLOSE_WINDOW, wxID_ANY, wxCloseEventHandler(Accounts::OnCloseWindow), "OnCloseWindow"},
    {wxEVT_PAINT, wxID_ANY, wxPaintEventHandler(Accounts::OnPAINT), "OnPAINT"},
    {wxEVT_UPDATE_UI, 10001, wxUpdateUIEventHandler(Accounts::OnMENUChoixAnneeUpdate), "OnMENUChoixAnneeUpdate"},
    COMMAND(wxEVT_MENU, 10002, OnMENUITEMGestionReconcileClick),
    COMMAND(wxEVT_MENU, 10003, OnMENUITEMGestionComptesClick),
    COMMAND(wxEVT_MENU, 10004, OnMENUITEMCreditcardsClick),
    COMMAND(wxEVT_MENU, 10005, OnMENUITEMGestionTiersClick),
    COMMAND(wxEVT_MENU, 10006, OnMENUITEMMostFrequentThirdPartiesClick),
    COMMAND(wxEVT_MENU, 10007, OnMENUITEMGestionCategoriesClick),
    COMMAND(wxEVT_MENU, 10008, OnMENUITEMGestionTransactionsFuturesClick),
    COMMAND(wxEVT_MENU, 10009, OnMENUITEMGestionTitresClick),
    COMMAND(wxEVT_MENU, 10010, OnMENUITEMGestionPrototypesClick),
    COMMAND(wxEVT_MENU, 10011, OnMENUITEMGestionAccountsGroupsClick),
    COMMAND(wxEVT_MENU, 10012, OnMENUITEMCategoriesGroupsClick),
    COMMAND(wxEVT_MENU, 10013, OnMENUITEMGestionThirdPartiesGroupsClick),
    COMMAND(wxEVT_MENU, 10014, OnMENUITEMGestionComptesChequesConsolidesClick),
    COMMAND(wxEVT_MENU, 10015, OnMENUITEMGestionPreferencesClick),
    COMMAND(wxEVT_MENU, 10016, OnMENUITEMGestionInstrumentsClick),
    COMMAND(wxEVT_MENU, 10017, OnMENUITEMGestionImportQifClick),
    COMMAND(wxEVT_MENU, 10018, OnMENUITEMGestionBanksClick),
    COMMAND(wxEVT_MENU, 10019, OnMENUITEMGestionImportBaseClick),
    COMMAND(wxEVT_MENU, 10020, OnMENUITEMGestionExportExcelClick),
    COMMAND(wxEVT_MENU, 10021, OnMENUITEMUpdateLoanLimitClick),
    COMMAND(wxEVT_MENU, 10023, OnMENUITEMGestionBudgetModifyClick),
    COMMAND(wxEVT_MENU, 10024, OnMENUITEMGestionBudgetCreateFromScratchClick),
    COMMAND(wxEVT_MENU, 10025, OnMENUITEMGestionBudgetCreateFromLastYearClick),
    COMMAND(wxEVT_MENU, 10027, OnMENUITEMGestionNouvelleAnneePullPrecedingYearBalancesClick),
    COMMAND(wxEVT_MENU, 10028, OnMENUITEMGestionNouvelleAnneeCreationBaseClick),
    COMMAND(wxEVT_MENU, 10029, OnMENUITEMGestionNouvelleAnneeUpdateBaseClick),
    COMMAND(wxEVT_MENU, 10030, OnMENUITEMCloseBooksClick),
    COMMAND(wxEVT_MENU, 10032, OnMENUITEMGestionAutreBaseClick),
    COMMAND(wxEVT_MENU, 10033, OnMENUITEMGestionCreateNewBaseClick),
    COMMAND(wxEVT_MENU, 10034, OnMENUITEMRapportParCategorieClick),
    COMMAND(wxEVT_MENU, 10035, OnMENUITEMRapportParTiersClick),
    COMMAND(wxEVT_MENU, 10036, OnMENUITEMRapportBudgetClick),
    COMMAND(wxEVT_MENU, 10037, OnMENUITEMReleveDeCompteClick),
    COMMAND(wxEVT_MENU, 10038, OnMENUITEMRapportHistoriqueCompteTitresClick),
    COMMAND(wxEVT_MENU, 10039, OnMENUITEMRapportPortefeuilleTitresClick),
    COMMAND(wxEVT_MENU, 10040, OnMENUITEMRapportGlobalClick),
    COMMAND(wxEVT_MENU, 10041, OnMENUITEMAssociationGeneralLedgerClick),
    COMMAND(wxEVT_MENU, 10042, OnMENUITEMAssociationMembershipClick),
    COMMAND(wxEVT_MENU, 10043, OnMENUITEMAProposClick),
    COMMAND(wxEVT_MENU, 10044, OnMENUITEMDBLocationClick),
    COMMAND(wxEVT_MENU, 10045, OnMENUITEMCheckUpdateClick),
    COMMAND(wxEVT_MENU, 10046, OnMENUITEMAideClick),
    COMMAND(wxEVT_BUTTON, 10054, OnBUTTONInterroClick),
    COMMAND(wxEVT_BUTTON, 10055, OnBUTTONOrdonnerClick),
    COMMAND(wxEVT_BUTTON, 10056, OnBUTTONUndoClick),
    COMMAND(wxEVT_BUTTON, 10057, OnBUTTONComptesClick),
    COMMAND(wxEVT_CHECKBOX, 10058, OnCHECKBOXPresentationReleveClick),
    COMMAND(wxEVT_BUTTON, 10059, OnBITMAPBUTTONNouveauMouvementClick),
    COMMAND(wxEVT_BUTTON, 10064, OnBUTTONEncoursCarteClick),
    COMMAND(wxEVT_COMBOBOX, 10065, OnComboBoxSearchSelected),
    COMMAND(wxEVT_TEXT, 10065, OnComboBoxSearchTextUpdated),
    COMMAND(wxEVT_TEXT_ENTER, 10065, OnComboBoxSearchSearchEnter),
    COMMAND(wxEVT_BUTTON, 10066, OnBUTTONSearchClick),
    COMMAND(wxEVT_BUTTON, 10067, OnBITMAPBUTTONImprimerClick),
    COMMAND(wxEVT_BUTTON, 10068, OnBITMAPBUTTONExcelClick),
    COMMAND(wxEVT_BUTTON, 10069, OnBITMAPBUTTONApplicationMinusClick),
    COMMAND(wxEVT_BUTTON, 10070, OnBITMAPBUTTONApplicationPlusClick),
    COMMAND(wxEVT_BUTTON, 10071, OnBITMAPBUTTONTransctionsMinusClick),
    COMMAND(wxEVT_BUTTON, 10072, OnBITMAPBUTTONTransactionsPlusClick),
    {wxEVT_TIMER, 10073, wxTimerEventHandler(Accounts::OnTIMERStart), "OnTIMERStart"},
    {wxEVT_TIMER, 10074, wxTimerEventHandler(Accounts::OnTimerRap), "OnTimerRap"},
    {wxEVT_LIST_ITEM_RIGHT_CLICK, 10077, wxListEventHandler(Accounts::OnLISTCTRLMouvmentsRightClick),
     "OnLISTCTRLMouvmentsRightClick"},
    {wxEVT_LIST_ITEM_MIDDLE_CLICK, 10077, wxListEventHandler(Accounts::OnLISTCTRLMouvmentsMiddleClick),
     "OnLISTCTRLMouvmentsMiddleClick"},
    {wxEVT_LIST_COL_CLICK, 10077, wxListEventHandler(Accounts::OnLISTCTRLColClick), "OnLISTCTRLColClick"},
    // The Menu key's request, from the list or any of its children.
    {wxEVT_CONTEXT_MENU, wxID_ANY, wxContextMenuEventHandler(Accounts::OnListContextMenu), "OnListContextMenu"},
    COMMAND(wxEVT_MENU, 10078, OnLISTCTRLModifyRepeat),
    COMMAND(wxEVT_MENU, 10079, OnLISTCTRLMoveDelete),
    COMMAND(wxEVT_MENU, 10080, OnLISTCTRLDeleteUngroup),
    COMMAND(wxEVT_MENU, 10081, OnLISTCTRLReconcile),
    COMMAND(wxEVT_MENU, 10083, OnLISTCTRLInsert_r),
    COMMAND(wxEVT_MENU, 10082, OnLISTCTRLTotalize),
    {wxEVT_TIMER, 10085, wxTimerEventHandler(Accounts::OnTimerNewVersion), "OnTimerNewVersion"},
};

#undef COMMAND

// The rows of the table that the toolkit would consider for this event.
std::vector<const wxEventTableEntry*> Matching(wxEventType type, int id)
{
    // Collects every match instead of stopping at the first. The toolkit tries the first matching
    // entry first, so a second one for the same event could go unnoticed, and here it makes the
    // size 2.
    std::vector<const wxEventTableEntry*> found;
    // The static table has no stored length. It ends with an entry whose m_fn is null.
    for (const wxEventTableEntry* entry = TableProbe::Table().entries; entry->m_fn != nullptr; ++entry)
    {
        if (entry->m_eventType != type)
            continue;
        // An entry matches in one of three ways. With m_id wxID_ANY it takes any id, with m_lastId
        // wxID_ANY it takes exactly m_id, and otherwise it takes the range with both ends
        // included. An entry from 10000 to 10002 would match 10001, while a single entry for 10065
        // matches only 10065.
        const bool idMatches = entry->m_id == wxID_ANY ||
                               (entry->m_lastId == wxID_ANY && entry->m_id == id) ||
                               (entry->m_lastId != wxID_ANY && id >= entry->m_id && id <= entry->m_lastId);
        if (idMatches)
            found.push_back(entry);
    }
    return found;
}

wxObjectEventFunction HandlerOf(const wxEventTableEntry* entry)
{
    // m_fn is declared as the base functor, which does not give out the method. The cast holds
    // only for entries that store a plain wxObjectEventFunction, so it must not be used on
    // handlers attached with Bind.
    return static_cast<const wxObjectEventFunctor*>(entry->m_fn)->GetEvtMethod();
}

} // namespace

TEST(EventTable, EveryCommandReachesItsHandler)
{
    for (const Row& row : rows)
    {
        // The frame's own events carry the frame's id, so a wxID_ANY row is looked up as
        // ID_ACCOUNTS, the id MakeFrame gives it.
        const auto found = Matching(row.type, row.id == wxID_ANY ? ID_ACCOUNTS : row.id);
        // Asserted because the lines below read found[0]. The first row without exactly one match
        // ends the test.
        ASSERT_EQ(found.size(), 1u) << row.name << " id " << row.id;
        EXPECT_TRUE(HandlerOf(found[0]) == row.handler) << row.name << " id " << row.id;
        // Matching also accepts wildcards and ranges. Comparing both ids makes sure that the entry
        // is as narrow as the row says: a wxID_ANY menu entry would match 10034 above but fail
        // here.
        EXPECT_EQ(found[0]->m_id, row.id) << row.name;
        EXPECT_EQ(found[0]->m_lastId, wxID_ANY) << row.name;
    }
    size_t count = 0;
    for (const wxEventTableEntry* entry = TableProbe::Table().entries; entry->m_fn != nullptr; ++entry)
        ++count;
    // Each expected row has its own pair of type and id and was found exactly once above. Equal
    // counts therefore mean that the frame's table has no entry missing from the list.
    EXPECT_EQ(count, std::size(rows));
}

// The table's wxID_ANY entries are for close, paint and context-menu events, so none of them can
// match the types tried here.
TEST(EventTable, IdsWithoutARowReachNothing)
{
    // The submenu entries open their submenus only; the Year entry acts
    // through its update-UI row; header texts and the previous-month check
    // box are only read.
    for (int id : {10001, 10022, 10026, 10031, 10000})
        EXPECT_TRUE(Matching(wxEVT_MENU, id).empty()) << id;
    // Each id is tried both as a button and as a check box, whichever control it belongs to.
    for (int id : {10047, 10048, 10049, 10050, 10052, 10053, 10062, 10063})
    {
        EXPECT_TRUE(Matching(wxEVT_BUTTON, id).empty()) << id;
        EXPECT_TRUE(Matching(wxEVT_CHECKBOX, id).empty()) << id;
    }
    // The preferences dialog reuses 10000-10002 with event types the frame
    // does not handle.
    for (int id : {10000, 10001, 10002})
    {
        // 10002 is also a menu command of the frame. The event type is compared first, so sharing
        // the number does not make that entry match.
        EXPECT_TRUE(Matching(wxEVT_DIRPICKER_CHANGED, id).empty());
        EXPECT_TRUE(Matching(wxEVT_RADIOBUTTON, id).empty());
    }
}

// The class can be looked up by name and knows its base class, but it cannot be created from its
// name.
TEST(EventTable, ClassRecordWithoutFactory)
{
    const wxClassInfo* info = wxClassInfo::FindClass("Accounts");
    // Asserted because info is dereferenced below.
    ASSERT_NE(info, nullptr);
    EXPECT_TRUE(info->IsKindOf(wxCLASSINFO(wxFrame)));
    // IsDynamic tells whether the record holds a function that constructs the object. Without one,
    // wxCreateDynamicObject returns null, as the last check expects.
    EXPECT_FALSE(info->IsDynamic());
    EXPECT_EQ(wxCreateDynamicObject("Accounts"), nullptr);
}
