#pragma once
// Transaction numbers and the SQL text of one transaction row.

#include <wx/string.h>
#include <wx/wxsqlite3.h>

// Hands out the next transaction number from the one-row table Ordinals of the
// global database, in a short transaction of its own. Gives "-1" when no
// number could be had; the counter is then unchanged. Call it outside any
// transaction of globalDb.
wxString GetNewOrdinal(wxSQLite3Database* globalDb);

// Takes count consecutive numbers in one short transaction of its own, for a
// batch of rows, and gives the first, or -1 (counter unchanged). The numbers
// are above floor and above every number handed out before; the counter
// ends on the last of them. Call it outside any transaction of globalDb.
long ReserveOrdinals(wxSQLite3Database* globalDb, long count, long floor);

// The highest transaction number a year base holds (booked, pending and
// securities rows), 0 when it holds none: the floor of a batch of numbers.
long HighestYearOrdinal(wxSQLite3Database* yearDb);

// The INSERT (update false) or UPDATE (update true, the row with that Ordinal)
// of one row of Mouvements or MouvementsEnAttente. Every value is written as a
// quoted SQL text with its quotes doubled. Note the order: the accounting date
// comes before the operation date.
wxString CreateSQLMouvement(bool update, wxString table, wxString ordinal, wxString compte,
                            wxString dateComptabilisation, wxString dateOperation,
                            wxString instrument, wxString tier, wxString debitCredit,
                            wxString montant, wxString categorie, wxString rapprochement,
                            wxString note, wxString numGrandLivre, wxString nature,
                            wxString noteDetail);

// The same with the general-ledger number as a number.
wxString CreateSQLMouvement(bool update, wxString table, wxString ordinal, wxString compte,
                            wxString dateComptabilisation, wxString dateOperation,
                            wxString instrument, wxString tier, wxString debitCredit,
                            wxString montant, wxString categorie, wxString rapprochement,
                            wxString note, long numGrandLivre, wxString nature,
                            wxString noteDetail);
