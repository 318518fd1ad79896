#pragma once
// Share positions from the securities rows of every fiscal year: the count
// held of each share and its weighted average purchase price. One rule makes
// both, whoever asks (a recording, a deletion, the recount at start, the
// migration): the rows of the share, all accounts and years together, walked
// in date order (then by transaction number). A purchase or valued free
// attribution folds its cost and fees into the cost of what is held; a sale,
// a withdrawal or a move between accounts changes the count, not the
// average. A holding that reaches 0 has nothing left to average: the next
// purchase starts from its own price. Entering rows out of date order, or
// changing or deleting an earlier one, therefore gives what a recount gives.
// A ".db" file of the folder that is no database holds no rows for anyone:
// it is passed over; any other database error reaches the caller.

#include <wx/arrstr.h>
#include <wx/dynarray.h>
#include <wx/string.h>
#include <wx/wxsqlite3.h>

#include <map>
#include <vector>

// One securities row as the position reads it.
struct ShareMovement
{
    wxString date;          // ISO
    long long ordinal = 0;
    bool purchase = false;  // "Buy" or "No-cost shares addition"
    long long quantity = 0; // signed as stored
    long long cost = 0;     // cents
    long long fees = 0;     // cents
};

struct SharePosition
{
    long long held = 0;    // Nombre: the sum of the signed quantities
    long long counted = 0; // NombrePamp: the shares the average rests on (0 when none is held)
    double average = 0.0;  // PAMP, currency units; an emptied holding keeps its last one
    bool anyRow = false;
};

// The position the rows give, whatever order they come in.
SharePosition PositionOf(std::vector<ShareMovement> movements);

// The rows of MouvementsTitres in one schema of db ("main" or an alias),
// added to movements by share name; only that share's when share is not empty.
using MovementsByShare = std::map<wxString, std::vector<ShareMovement>>;
void ReadMovements(wxSQLite3Database* db, const wxString& schema, const wxString& share, MovementsByShare* movements);

// The year files of the list: extension "db", not the global base.
wxArrayString YearFilesOfList(const wxArrayString& files, const wxString& globalName);

// Rewrites Nombre, NombrePamp and PAMP of the share in Titres of globalSchema
// (the alias of the global file attached to db) from the rows of every year:
// those of db's schemas in yearSchemas, read through db so that the rows of
// the caller's open transaction count, and those of every other year file of
// the global file's folder, each read on a connection of its own. A share
// without any row keeps its average. Gives false, writing nothing, when Titres
// has no such share. Throws wxSQLite3Exception on a database error, so that it
// shares the caller's transaction.
bool RecountShare(wxSQLite3Database* db, const wxString& globalSchema, const wxString& share,
                  const std::vector<wxString>& yearSchemas = {"main"});

// Rewrites Nombre, NombrePamp and PAMP of every share of Titres from every
// year file of the list (rows of unknown shares ignored; a share without any
// row keeps its average). Reads every file before writing; the writes are one
// transaction. Database errors reach the caller.
void UpdateSharesPositions(wxSQLite3Database& globalDb, const wxArrayString& baseFiles,
                           const wxString& globalName);

// For each share of names (averages holding its stored PAMP text): its count,
// the count its average rests on, the total cost of its purchases (cents) and
// its average ("%f", C locale), by the rule above over the year files of the
// list. A share without any row keeps its average text. Database errors reach
// the caller.
void PampPortefeuille(const wxArrayString* files, const wxArrayString* names, std::vector<long long>* quantities,
                      std::vector<long long>* quantitiesInAverage, wxArrayDouble* costs, wxArrayString* averages,
                      const wxString& globalName);

// Adds to quantities (one entry per name, set by the caller) the sum of the
// Nombre of each share's rows in that securities account over the year files
// of the list (exact name match; other shares ignored). Database errors reach
// the caller.
void StockAccountSituation(const wxArrayString* files, const wxString& account, const wxArrayString* names,
                           std::vector<long long>* quantities, const wxString& globalName);

// The number of a share that a securities account holds over every year
// file of the folder of yearFile (the year file of any year there). Database
// errors reach the caller.
long long HeldInEveryYear(const wxString& yearFile, const wxString& account, const wxString& share);
