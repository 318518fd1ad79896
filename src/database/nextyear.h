#pragma once
// Next fiscal year's file, made from the file of the year before it.

#include <wx/string.h>

enum class NextYearCreation
{
    Created,
    AlreadyExists, // nothing was touched
    Failed,        // nothing was changed, newFile does not exist
    Unfinished,    // next year's rows left the source, but newFile could not take its name yet: the next start gives it
    // A creation of newFile made earlier, recorded in the source, whose
    // temporary file could not take its name now either: nothing was
    // touched, and that file, the only copy of the rows it took, is kept.
    EarlierUnfinished,
};

// Makes newFile a copy of sourceFile whose year data is emptied:
// MouvementsTitres empty, checking accounts ('Checking', 'Checking Pro') at
// SoldeInitial 0 with SoldeReel 'N', and, when the source year spans two
// calendar years (its label holds "-"), every member card number NCarte of
// Tiers empty. The rows placed from the new year's first day on (month
// firstMonth of the first year of newFile's label; 1 for a calendar year)
// move, as the update moves them: the pending rows, and the booked rows of
// current accounts; a composite goes whole with its bank line. The new file
// keeps those only, the source the others.
//
// All or nothing at any stop: the new file is made and synced under a
// temporary name; the source's commit, which takes the rows out of it, also
// records the creation in the source; only then does the new file take its
// name, and the record is cleared. A failure before the commit leaves the
// source as it was and no newFile behind; a stop after it is finished by
// FinishYearCreations at the next start. An existing newFile is never
// overwritten, and a creation of newFile already recorded in the source is
// finished first, never made again over its temporary file. The answer is
// decided from the source as it reads once a commit cut short is rolled
// back: Failed whenever the source still holds its rows.
// movedBooked, when given, receives the numbers of the source's booked rows
// that moved (the list that shows them loses them).
NextYearCreation CreateBaseForNextExercise(const wxString& newFile, const wxString& sourceFile,
                                           const wxString& sourceLabel, long firstMonth,
                                           wxArrayString* movedBooked = nullptr);

enum class CreationFinish
{
    Nothing,        // no creation of newFile recorded: what one left is removed
    Finished,       // newFile has its name, the record is cleared
    NewFileMissing, // recorded, yet neither newFile nor its temporary file is there
    NotRenamed,     // recorded; the temporary file could not take its name
};

// What a stopped creation of newFile from sourceFile left: finished (the new
// file takes its name) when the source committed, else removed. Throws
// wxSQLite3Exception when the source cannot be read or written.
CreationFinish FinishYearCreation(const wxString& newFile, const wxString& sourceFile);

// What the start finds cut short in the data folder besides.
struct StartFindings
{
    wxArrayString unfinished; // creations it could not finish, "file: why", each once
    // The new files (full paths) among them whose temporary file, kept,
    // holds rows their source let go of: never made again over it.
    wxArrayString waiting;
    wxArrayString follows;    // year files recording a follow of carried balances
};

// The same for every creation left unfinished in the data folder, each from
// the latest year file before it; run at the start before any year is read.
// Gives the year files it found already in this version's shape: each file
// is opened once at a start, and the upgrade's look reuses this one.
wxArrayString FinishYearCreations(const wxString& folder, StartFindings* findings = nullptr);

// The report of a creation (ask: the question asked before one), translated,
// with the new label in every "*" and the source label in every "%".
wxString NextYearCreationReport(const wxString& newLabel, const wxString& sourceLabel, bool ask);

// What the user is told of a creation of newLabel's file that did not give
// it (Failed, Unfinished, EarlierUnfinished), translated.
wxString NextYearCreationTrouble(NextYearCreation made, const wxString& newLabel);
