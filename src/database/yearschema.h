#pragma once
// The fiscal-year database as created: its 22 tables and their seed rows.
// The upgrade (yearupgrade.h) brings it to the shape every opened base has.

#include "database/sqltext.h"

#include <wx/string.h>
#include <wx/wxsqlite3.h>

#include <vector>

// One seed instrument: its final name, the older name it is created under
// (empty when the same), then Sens, Display, Checking, Checking Pro,
// Life Insurance, Savings, Stocks and Loan as in a new base after its upgrade.
struct InstrumentSeed
{
    const char* name;
    const char* createdAs;
    const char* values[8];
};

// The 23 seed instruments in creation order.
const std::vector<InstrumentSeed>& SeedInstruments();

// The six account types in creation order.
const std::vector<const char*>& SeedAccountTypes();

// The seed instrument of that final name (the upgrade inserts some of them
// again, with the same values, into older bases).
const InstrumentSeed& FindSeedInstrument(const wxString& name);

// Creates the tables and seed rows on an open, empty base, inside one
// transaction. Throws wxSQLite3Exception after rolling back.
void CreateYearBaseTables(wxSQLite3Database& db, const TermTranslator& translate);

// Creates a new year base at file. On failure nothing stays in the file and
// "Creation of annual database failed" is shown.
void CreateAccountsDB(wxString file);
