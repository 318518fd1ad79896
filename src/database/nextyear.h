#pragma once
// Next fiscal year's file, made from the file of the year before it.

#include <wx/string.h>

enum class NextYearCreation
{
    Created,
    AlreadyExists, // nothing was touched
    Failed,        // nothing was changed, newFile does not exist
};

// Makes newFile a copy of sourceFile whose year data is emptied:
// Mouvements and MouvementsTitres empty, checking accounts ('Checking',
// 'Checking Pro') at SoldeInitial 0 with SoldeReel 'N', and, when the source
// year spans two calendar years (its label holds "-"), every member card
// number NCarte of Tiers empty. The pending rows (MouvementsEnAttente) dated
// from the new year's first day on (month firstMonth of the first year of
// newFile's label; 1 for a calendar year) move: the new file keeps those
// only, the source keeps the earlier ones.
//
// All or nothing: the new file is prepared under a temporary name and only
// takes its name in the same transaction that empties the source's pending
// rows, so a failure leaves the source as it was and no newFile behind.
// An existing newFile is never overwritten.
NextYearCreation CreateBaseForNextExercise(const wxString& newFile, const wxString& sourceFile,
                                           const wxString& sourceLabel, long firstMonth);

// The report of a creation (ask: the question asked before one), translated,
// with the new label in every "*" and the source label in every "%".
wxString NextYearCreationReport(const wxString& newLabel, const wxString& sourceLabel, bool ask);
