#pragma once
// The securities mode of the transaction-details window: every securities
// row of one share in the given accounts, read from every year file (oldest
// first), each file through a connection of its own. A file that cannot be
// read is skipped; the others are listed.

#include "view/transactionrows.h"

#include <wx/arrstr.h>
#include <wx/colour.h>
#include <wx/string.h>

// What the listed rows add up to.
struct SecuritiesTotals
{
    long long quantity = 0, cost = 0, fees = 0, dividends = 0;
};

// Rows of MouvementsTitres with Titre = share and Compte among accounts (all
// accounts when the first entry is "__AllAccounts__"), from the files of
// baseFiles other than the global base (named globalName). Columns: date,
// account, share, quantity, quote, operation, shares cost, fees, category,
// rec, dividends, note; rows alternate between the two colours.
TransactionRows PrepareSecuritiesDetailRows(const wxArrayString& baseFiles, const wxString& globalName,
                                            const wxString& share, const wxArrayString& accounts,
                                            bool separatorComma, int dateDisplayMode, const wxColour& first,
                                            const wxColour& second, const wxArrayString* dbTermsEnglish = nullptr,
                                            const wxArrayString* dbTermsLocal = nullptr,
                                            SecuritiesTotals* totals = nullptr);

// The captions of those columns, translated.
wxArrayString SecuritiesDetailCaptions();
