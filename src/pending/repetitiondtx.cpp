#include "pending/repetitiondtx.h"

wxIMPLEMENT_DYNAMIC_CLASS(RepetitionDTX, wxObject);

RepetitionDTX::RepetitionDTX() = default;

RepetitionDTX::RepetitionDTX(const RepetitionDTX& other) : wxObject()
{
    Copy(other);
}

RepetitionDTX::~RepetitionDTX() = default;

void RepetitionDTX::Init() {}

void RepetitionDTX::Copy(const RepetitionDTX& other)
{
    if (&other == this)
        return;
    Database = other.Database;
    GlobalDatabase = other.GlobalDatabase;
    NextYearDatabase = other.NextYearDatabase;
    Font = other.Font;
    DbTermsEnglish = other.DbTermsEnglish;
    DbTermsLocal = other.DbTermsLocal;
    Compte = other.Compte;
    DateOperation = other.DateOperation;
    DateComptabilisation = other.DateComptabilisation;
    Tier = other.Tier;
    Instrument = other.Instrument;
    Montant = other.Montant;
    DebitCredit = other.DebitCredit;
    Categorie = other.Categorie;
    Note = other.Note;
    DateDisplayMode = other.DateDisplayMode;
}

RepetitionDTX& RepetitionDTX::operator=(const RepetitionDTX& other)
{
    Copy(other);
    return *this;
}

bool RepetitionDTX::operator==(const RepetitionDTX& other) const
{
    return Database == other.Database && GlobalDatabase == other.GlobalDatabase &&
           NextYearDatabase == other.NextYearDatabase && Font == other.Font &&
           DbTermsEnglish == other.DbTermsEnglish && DbTermsLocal == other.DbTermsLocal && Compte == other.Compte &&
           DateOperation == other.DateOperation && DateComptabilisation == other.DateComptabilisation &&
           Tier == other.Tier && Instrument == other.Instrument && Montant == other.Montant &&
           DebitCredit == other.DebitCredit && Categorie == other.Categorie && Note == other.Note &&
           DateDisplayMode == other.DateDisplayMode;
}
