#pragma once
// The weighted average purchase price of a share (PAMP of Titres): what one
// share has cost, fees included, over every purchase and valued free
// attribution folded in. Averages are written with a "." whatever the
// interface language; older files hold them with a ",", so both are read.

#include <wx/string.h>
#include <wx/wxsqlite3.h>

// A number written with that many decimals and a "." ("%.*f" in the C locale).
wxString CNumberText(double value, int decimals);

// A stored number read with either decimal separator; empty or unreadable
// text gives 0.
double ReadStoredNumber(const wxString& text);

// Folds one operation into the share's average, in Titres of the given schema
// of db ("main", or the alias of the attached global file): NombrePamp grows
// by quantity and PAMP becomes (NombrePamp x PAMP x 100 + cost + fees) /
// ((NombrePamp + quantity) x 100). Negated values take a purchase out again.
// An emptied holding (Nombre + quantity = 0, so call it before the count is
// updated) or an emptied average stores 0. Gives the new average; a database
// error throws, so it can share the caller's transaction.
double FoldIntoAverage(wxSQLite3Database* db, const wxString& share, long quantity, long cost,
                       long fees, const wxString& schema = "main");

// The same on its own, outside any transaction: a database error shows
// "Update PAMP failed" and gives -1, the share's row left as it was.
double RecalculPAMP(wxSQLite3Database* globalDb, const wxString& share, long quantity, long cost,
                    long fees);
// With the quantity, cost and fees as stored texts (base 10, empty = 0).
double RecalculPAMP(wxSQLite3Database* globalDb, const wxString& share, const wxString& quantity,
                    const wxString& cost, const wxString& fees);
