#include "entry/mouvementccdtx.h"

wxIMPLEMENT_DYNAMIC_CLASS(MouvementCCDTX, wxObject);

MouvementCCDTX::MouvementCCDTX() = default;

MouvementCCDTX::MouvementCCDTX(const MouvementCCDTX& other) : wxObject()
{
    Copy(other);
}

MouvementCCDTX::~MouvementCCDTX() = default;

void MouvementCCDTX::Init()
{
}

void MouvementCCDTX::Copy(const MouvementCCDTX& other)
{
    if (&other == this)
        return;
    AccountType = other.AccountType;
    Database = other.Database;
    ExerciseLabel = other.ExerciseLabel;
    BankList = other.BankList;
    MemberCardNumbers = other.MemberCardNumbers;
    CardPaymentSystem = other.CardPaymentSystem;
    Categorie = other.Categorie;
    MembershipCategory = other.MembershipCategory;
    Compte = other.Compte;
    AssociationMode = other.AssociationMode;
    NewTransaction = other.NewTransaction;
    DataFolder = other.DataFolder;
    DateComptabilisation = other.DateComptabilisation;
    DateOperation = other.DateOperation;
    DateDisplayMode = other.DateDisplayMode;
    DebitCredit = other.DebitCredit;
    UseMemberCards = other.UseMemberCards;
    UseLedgerNumbers = other.UseLedgerNumbers;
    DbTermsEnglish = other.DbTermsEnglish;
    Etablissement = other.Etablissement;
    Font = other.Font;
    ReconciliationShown = other.ReconciliationShown;
    LedgerNumberList = other.LedgerNumberList;
    GlobalDatabase = other.GlobalDatabase;
    Instrument = other.Instrument;
    CardCutoffDay = other.CardCutoffDay;
    RowHeight = other.RowHeight;
    CategoryList = other.CategoryList;
    AccountList = other.AccountList;
    InstrumentList = other.InstrumentList;
    InstrumentDisplayList = other.InstrumentDisplayList;
    InstrumentSenseList = other.InstrumentSenseList;
    ThirdPartyList = other.ThirdPartyList;
    Montant = other.Montant;
    MonthEndOfExercise = other.MonthEndOfExercise;
    MonthStartOfExercise = other.MonthStartOfExercise;
    MostUsedThirdParties = other.MostUsedThirdParties;
    OtherYearMessage = other.OtherYearMessage;
    NCarte = other.NCarte;
    Nature = other.Nature;
    NextBaseFile = other.NextBaseFile;
    Note = other.Note;
    NoteDetail = other.NoteDetail;
    NumGrandLivre = other.NumGrandLivre;
    ComponentCount = other.ComponentCount;
    Ordinal = other.Ordinal;
    PreviousMonth = other.PreviousMonth;
    PrototypeBanks = other.PrototypeBanks;
    PrototypeCategories = other.PrototypeCategories;
    PrototypeInstruments = other.PrototypeInstruments;
    PrototypeTiers = other.PrototypeTiers;
    Rapprochement = other.Rapprochement;
    RebuildList = other.RebuildList;
    LineHeight = other.LineHeight;
    DisplayWidth = other.DisplayWidth;
    SeparatorComma = other.SeparatorComma;
    TableName = other.TableName;
    Tier = other.Tier;
    DbTermsLocal = other.DbTermsLocal;
    RowTop = other.RowTop;
    ExerciseEndYear = other.ExerciseEndYear;
    ExerciseStartYear = other.ExerciseStartYear;
}

MouvementCCDTX& MouvementCCDTX::operator=(const MouvementCCDTX& other)
{
    Copy(other);
    return *this;
}

bool MouvementCCDTX::operator==(const MouvementCCDTX& other) const
{
    return AccountType == other.AccountType
           && Database == other.Database
           && ExerciseLabel == other.ExerciseLabel
           && BankList == other.BankList
           && MemberCardNumbers == other.MemberCardNumbers
           && CardPaymentSystem == other.CardPaymentSystem
           && Categorie == other.Categorie
           && MembershipCategory == other.MembershipCategory
           && Compte == other.Compte
           && AssociationMode == other.AssociationMode
           && NewTransaction == other.NewTransaction
           && DataFolder == other.DataFolder
           && DateComptabilisation == other.DateComptabilisation
           && DateOperation == other.DateOperation
           && DateDisplayMode == other.DateDisplayMode
           && DebitCredit == other.DebitCredit
           && UseMemberCards == other.UseMemberCards
           && UseLedgerNumbers == other.UseLedgerNumbers
           && DbTermsEnglish == other.DbTermsEnglish
           && Etablissement == other.Etablissement
           && Font == other.Font
           && ReconciliationShown == other.ReconciliationShown
           && LedgerNumberList == other.LedgerNumberList
           && GlobalDatabase == other.GlobalDatabase
           && Instrument == other.Instrument
           && CardCutoffDay == other.CardCutoffDay
           && RowHeight == other.RowHeight
           && CategoryList == other.CategoryList
           && AccountList == other.AccountList
           && InstrumentList == other.InstrumentList
           && InstrumentDisplayList == other.InstrumentDisplayList
           && InstrumentSenseList == other.InstrumentSenseList
           && ThirdPartyList == other.ThirdPartyList
           && Montant == other.Montant
           && MonthEndOfExercise == other.MonthEndOfExercise
           && MonthStartOfExercise == other.MonthStartOfExercise
           && MostUsedThirdParties == other.MostUsedThirdParties
           && OtherYearMessage == other.OtherYearMessage
           && NCarte == other.NCarte
           && Nature == other.Nature
           && NextBaseFile == other.NextBaseFile
           && Note == other.Note
           && NoteDetail == other.NoteDetail
           && NumGrandLivre == other.NumGrandLivre
           && ComponentCount == other.ComponentCount
           && Ordinal == other.Ordinal
           && PreviousMonth == other.PreviousMonth
           && PrototypeBanks == other.PrototypeBanks
           && PrototypeCategories == other.PrototypeCategories
           && PrototypeInstruments == other.PrototypeInstruments
           && PrototypeTiers == other.PrototypeTiers
           && Rapprochement == other.Rapprochement
           && RebuildList == other.RebuildList
           && LineHeight == other.LineHeight
           && DisplayWidth == other.DisplayWidth
           && SeparatorComma == other.SeparatorComma
           && TableName == other.TableName
           && Tier == other.Tier
           && DbTermsLocal == other.DbTermsLocal
           && RowTop == other.RowTop
           && ExerciseEndYear == other.ExerciseEndYear
           && ExerciseStartYear == other.ExerciseStartYear;
}
