#include "securities/mouvementctdtx.h"

wxIMPLEMENT_DYNAMIC_CLASS(MouvementCTDTX, wxObject);

MouvementCTDTX::MouvementCTDTX() = default;

MouvementCTDTX::MouvementCTDTX(const MouvementCTDTX& other) : wxObject()
{
    Copy(other);
}

MouvementCTDTX& MouvementCTDTX::operator=(const MouvementCTDTX& other)
{
    Copy(other);
    return *this;
}

bool MouvementCTDTX::operator==(const MouvementCTDTX& other) const
{
    return Database == other.Database
           && ExerciseStartYear == other.ExerciseStartYear
           && Ordinal == other.Ordinal
           && Titre == other.Titre
           && RowHeight == other.RowHeight
           && DividendAmount == other.DividendAmount
           && DbTermsLocal == other.DbTermsLocal
           && DataFolder == other.DataFolder
           && ScreenWidth == other.ScreenWidth
           && ExerciseEndYear == other.ExerciseEndYear
           && MonthStartOfExercise == other.MonthStartOfExercise
           && Note == other.Note
           && CoutTitres == other.CoutTitres
           && CurrentYear == other.CurrentYear
           && DateOperation == other.DateOperation
           && LinkedAccount == other.LinkedAccount
           && Frais == other.Frais
           && GlobalDatabase == other.GlobalDatabase
           && SeparatorComma == other.SeparatorComma
           && DbTermsEnglish == other.DbTermsEnglish
           && ShareList == other.ShareList
           && CategoryList == other.CategoryList
           && InstrumentDisplayList == other.InstrumentDisplayList
           && RowTop == other.RowTop
           && MonthEndOfExercise == other.MonthEndOfExercise
           && Operation == other.Operation
           && Categorie == other.Categorie
           && Nombre == other.Nombre
           && NewTransaction == other.NewTransaction
           && Cours == other.Cours
           && StockAccountList == other.StockAccountList
           && DateDisplayMode == other.DateDisplayMode
           && Rapprochement == other.Rapprochement
           && Font == other.Font
           && Compte == other.Compte;
}

void MouvementCTDTX::Copy(const MouvementCTDTX& other)
{
    if (&other == this)
        return;
    Database = other.Database;
    ExerciseStartYear = other.ExerciseStartYear;
    Ordinal = other.Ordinal;
    Titre = other.Titre;
    RowHeight = other.RowHeight;
    DividendAmount = other.DividendAmount;
    DbTermsLocal = other.DbTermsLocal;
    DataFolder = other.DataFolder;
    ScreenWidth = other.ScreenWidth;
    ExerciseEndYear = other.ExerciseEndYear;
    MonthStartOfExercise = other.MonthStartOfExercise;
    Note = other.Note;
    CoutTitres = other.CoutTitres;
    CurrentYear = other.CurrentYear;
    DateOperation = other.DateOperation;
    LinkedAccount = other.LinkedAccount;
    Frais = other.Frais;
    GlobalDatabase = other.GlobalDatabase;
    SeparatorComma = other.SeparatorComma;
    DbTermsEnglish = other.DbTermsEnglish;
    ShareList = other.ShareList;
    CategoryList = other.CategoryList;
    InstrumentDisplayList = other.InstrumentDisplayList;
    RowTop = other.RowTop;
    MonthEndOfExercise = other.MonthEndOfExercise;
    Operation = other.Operation;
    Categorie = other.Categorie;
    Nombre = other.Nombre;
    NewTransaction = other.NewTransaction;
    Cours = other.Cours;
    StockAccountList = other.StockAccountList;
    DateDisplayMode = other.DateDisplayMode;
    Rapprochement = other.Rapprochement;
    Font = other.Font;
    Compte = other.Compte;
}

void MouvementCTDTX::Init()
{
}
