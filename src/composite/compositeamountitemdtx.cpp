#include "composite/compositeamountitemdtx.h"

wxIMPLEMENT_DYNAMIC_CLASS(CompositeAmountItemDTX, wxObject);

CompositeAmountItemDTX::CompositeAmountItemDTX() = default;

CompositeAmountItemDTX::CompositeAmountItemDTX(const CompositeAmountItemDTX& other) : wxObject()
{
    Copy(other);
}

CompositeAmountItemDTX::~CompositeAmountItemDTX() = default;

void CompositeAmountItemDTX::Init()
{
    NoteModified = false;
}

void CompositeAmountItemDTX::Copy(const CompositeAmountItemDTX& other)
{
    if (&other == this)
        return;
    Database = other.Database;
    Grid = other.Grid;
    Row = other.Row;
    NewRows = other.NewRows;
    InstrumentList = other.InstrumentList;
    DbTermsEnglish = other.DbTermsEnglish;
    DbTermsLocal = other.DbTermsLocal;
    ThirdPartyList = other.ThirdPartyList;
    NewTier = other.NewTier;
    CategoryList = other.CategoryList;
    LedgerNumberList = other.LedgerNumberList;
    CardNumberList = other.CardNumberList;
    Font = other.Font;
    Title = other.Title;
    SeparatorComma = other.SeparatorComma;
    CreditComposite = other.CreditComposite;
    UseMemberCards = other.UseMemberCards;
    FirstYear = other.FirstYear;
    Date = other.Date;
    TransactionDate = other.TransactionDate;
    Tier = other.Tier;
    Instrument = other.Instrument;
    Montant = other.Montant;
    Categorie = other.Categorie;
    Note = other.Note;
    Nature = other.Nature;
    NCarte = other.NCarte;
    NumGrandLivre = other.NumGrandLivre;
    NoteModified = other.NoteModified;
}

CompositeAmountItemDTX& CompositeAmountItemDTX::operator=(const CompositeAmountItemDTX& other)
{
    Copy(other);
    return *this;
}

bool CompositeAmountItemDTX::operator==(const CompositeAmountItemDTX& other) const
{
    return Database == other.Database && Grid == other.Grid && Row == other.Row && NewRows == other.NewRows &&
           InstrumentList == other.InstrumentList && DbTermsEnglish == other.DbTermsEnglish &&
           DbTermsLocal == other.DbTermsLocal && ThirdPartyList == other.ThirdPartyList &&
           NewTier == other.NewTier && CategoryList == other.CategoryList &&
           LedgerNumberList == other.LedgerNumberList && CardNumberList == other.CardNumberList &&
           Font == other.Font && Title == other.Title && SeparatorComma == other.SeparatorComma &&
           CreditComposite == other.CreditComposite && UseMemberCards == other.UseMemberCards &&
           FirstYear == other.FirstYear && Date == other.Date && TransactionDate == other.TransactionDate && Tier == other.Tier &&
           Instrument == other.Instrument && Montant == other.Montant && Categorie == other.Categorie &&
           Note == other.Note && Nature == other.Nature && NCarte == other.NCarte &&
           NumGrandLivre == other.NumGrandLivre && NoteModified == other.NoteModified;
}
