#pragma once
// Share positions recounted from every fiscal year: the quantity held of each
// share, and the weighted average purchase price recomputed from all
// purchases. Both read the securities rows of each year file with a
// connection of their own; the global base is the file named globalName.

#include <wx/arrstr.h>
#include <wx/dynarray.h>
#include <wx/string.h>
#include <wx/wxsqlite3.h>

// The year files of the list: extension "db", not the global base.
wxArrayString YearFilesOfList(const wxArrayString& files, const wxString& globalName);

// Rewrites Nombre of every share of Titres as the sum of the Nombre of its
// MouvementsTitres rows over every year file (exact name match; rows of
// unknown shares ignored). Reads every file before writing; the writes are
// one transaction. Database errors reach the caller.
void UpdateSharesPositions(wxSQLite3Database& globalDb, const wxArrayString& baseFiles,
                           const wxString& globalName);

// For each share of names (averages holding its stored PAMP text): its total
// quantity, the quantity counted in the average, the total purchase cost and
// the average unit cost ("%f", C locale), from the purchases ("Buy", "No-cost
// shares addition") of every year file in date order. An emptied average
// stores 0. Database errors reach the caller with the arrays filled so far.
void PampPortefeuille(const wxArrayString* files, const wxArrayString* names,
                      wxArrayInt* quantities, wxArrayInt* quantitiesInAverage,
                      wxArrayDouble* costs, wxArrayString* averages,
                      const wxString& globalName);

// Adds to quantities (one entry per name, set by the caller) the sum of the
// Nombre of each share's rows in that securities account over the year files
// of the list (exact name match; other shares ignored). Database errors reach
// the caller.
void StockAccountSituation(const wxArrayString* files, const wxString& account, const wxArrayString* names,
                           wxArrayInt* quantities, const wxString& globalName);
