#include "composite/compositeamountdtx.h"

wxIMPLEMENT_DYNAMIC_CLASS(CompositeAmountDTX, wxObject);

CompositeAmountDTX::CompositeAmountDTX() = default;

CompositeAmountDTX::CompositeAmountDTX(const CompositeAmountDTX& other) : wxObject()
{
    Copy(other);
}

CompositeAmountDTX::~CompositeAmountDTX() = default;

void CompositeAmountDTX::Init()
{
    Modified = false;
}

void CompositeAmountDTX::Copy(const CompositeAmountDTX& other)
{
    if (&other == this)
        return;
    Database = other.Database;
    Mode = other.Mode;
    TransactionDate = other.TransactionDate;
    Note = other.Note;
    Montant = other.Montant;
    Categorie = other.Categorie;
    DebitCredit = other.DebitCredit;
    CreditSelected = other.CreditSelected;
    Modified = other.Modified;
    TableName = other.TableName;
    OpenerGrid = other.OpenerGrid;
    NewRows = other.NewRows;
    ModifiedRows = other.ModifiedRows;
    DeletedOrdinals = other.DeletedOrdinals;
    ShowAssociationColumns = other.ShowAssociationColumns;
    Font = other.Font;
    ThirdPartyList = other.ThirdPartyList;
    CategoryList = other.CategoryList;
    InstrumentList = other.InstrumentList;
    DbTermsEnglish = other.DbTermsEnglish;
    DbTermsLocal = other.DbTermsLocal;
    LedgerNumberList = other.LedgerNumberList;
    CardNumberList = other.CardNumberList;
    NewTier = other.NewTier;
    SeparatorComma = other.SeparatorComma;
    AssociationMode = other.AssociationMode;
    FirstYear = other.FirstYear;
}

CompositeAmountDTX& CompositeAmountDTX::operator=(const CompositeAmountDTX& other)
{
    Copy(other);
    return *this;
}

bool CompositeAmountDTX::operator==(const CompositeAmountDTX& other) const
{
    return Database == other.Database && Mode == other.Mode && TransactionDate == other.TransactionDate && Note == other.Note && Montant == other.Montant &&
           Categorie == other.Categorie && DebitCredit == other.DebitCredit &&
           CreditSelected == other.CreditSelected && Modified == other.Modified && TableName == other.TableName &&
           OpenerGrid == other.OpenerGrid && NewRows == other.NewRows && ModifiedRows == other.ModifiedRows &&
           DeletedOrdinals == other.DeletedOrdinals && ShowAssociationColumns == other.ShowAssociationColumns &&
           Font == other.Font && ThirdPartyList == other.ThirdPartyList && CategoryList == other.CategoryList &&
           InstrumentList == other.InstrumentList && DbTermsEnglish == other.DbTermsEnglish &&
           DbTermsLocal == other.DbTermsLocal && LedgerNumberList == other.LedgerNumberList &&
           CardNumberList == other.CardNumberList && NewTier == other.NewTier &&
           SeparatorComma == other.SeparatorComma && AssociationMode == other.AssociationMode &&
           FirstYear == other.FirstYear;
}
