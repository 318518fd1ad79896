#pragma once
// Everything the transaction form takes in and hands back: the frame's
// state when it opens, the transaction's values when it closes. List fields
// point to the frame's own lists; the form changes them in place only after
// a recording has been committed.

#include <wx/arrstr.h>
#include <wx/font.h>
#include <wx/object.h>
#include <wx/string.h>
#include <wx/wxsqlite3.h>

class MouvementCCDTX : public wxObject
{
    wxDECLARE_DYNAMIC_CLASS(MouvementCCDTX);

public:
    wxString AccountType; // stored English type
    wxSQLite3Database* Database = nullptr;
    wxString ExerciseLabel;
    wxArrayString* BankList = nullptr;
    wxArrayString* MemberCardNumbers = nullptr;
    wxString CardPaymentSystem;
    wxString Categorie; // out: stored form
    wxString MembershipCategory;
    wxString Compte; // out
    bool AssociationMode = false;
    bool NewTransaction = false;
    wxString DataFolder;
    wxString DateComptabilisation; // out, ISO
    wxString DateOperation;        // out, ISO
    int DateDisplayMode = 0;
    wxString DebitCredit; // out
    bool UseMemberCards = false;
    bool UseLedgerNumbers = false;
    wxArrayString* DbTermsEnglish = nullptr;
    wxString Etablissement;
    wxFont Font;
    bool ReconciliationShown = false;
    wxArrayString* LedgerNumberList = nullptr;
    wxSQLite3Database* GlobalDatabase = nullptr;
    wxString Instrument; // out: stored English name
    wxString CardCutoffDay;
    int RowHeight = 0;
    wxArrayString* CategoryList = nullptr;
    wxArrayString* AccountList = nullptr;
    wxArrayString* InstrumentList = nullptr;
    wxArrayString* InstrumentDisplayList = nullptr;
    wxArrayString* InstrumentSenseList = nullptr;
    wxArrayString* ThirdPartyList = nullptr;
    wxString Montant; // out: cents text
    int MonthEndOfExercise = 0;
    int MonthStartOfExercise = 0;
    wxArrayString* MostUsedThirdParties = nullptr;
    wxString OtherYearMessage;
    wxString NCarte; // out
    wxString Nature;
    wxString NextBaseFile;
    wxString Note; // out
    wxString NoteDetail;
    wxString NumGrandLivre; // out
    int ComponentCount = 0; // out
    wxString Ordinal;       // out; "-1" for a new transaction
    bool PreviousMonth = false;
    wxArrayString* PrototypeBanks = nullptr;
    wxArrayString* PrototypeCategories = nullptr;
    wxArrayString* PrototypeInstruments = nullptr;
    wxArrayString* PrototypeTiers = nullptr;
    wxString Rapprochement; // out
    bool RebuildList = false; // out
    int LineHeight = 0;
    int DisplayWidth = 0;
    bool SeparatorComma = false;
    wxString TableName;
    wxString Tier; // out
    wxArrayString* DbTermsLocal = nullptr;
    int RowTop = 0;
    long ExerciseEndYear = 0;
    long ExerciseStartYear = 0;
};
