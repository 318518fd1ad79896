#pragma once
// What passes between the main window and the securities transaction form:
// "in" fields set by the caller, "out" fields read back after OK. Lists are
// the caller's, shared by pointer.

#include <wx/arrstr.h>
#include <wx/font.h>
#include <wx/object.h>
#include <wx/string.h>

class wxSQLite3Database;

class MouvementCTDTX : public wxObject
{
    wxDECLARE_DYNAMIC_CLASS(MouvementCTDTX);

public:
    wxSQLite3Database* Database = nullptr; // the open fiscal-year base
    long ExerciseStartYear = 0;
    wxString Ordinal;
    wxString Titre; // share name, upper case
    int RowHeight = 0; // height of the list row the dialog relates to
    wxString DividendAmount; // cents text of a Dividends total
    wxArrayString* DbTermsLocal = nullptr;
    wxString DataFolder;
    int ScreenWidth = 0;
    long ExerciseEndYear = 0;
    int MonthStartOfExercise = 0;
    wxString Note;
    wxString CoutTitres; // cents text after the form
    wxString CurrentYear; // current calendar year
    wxString DateOperation; // ISO
    wxString LinkedAccount; // current account that gets the cash rows
    wxString Frais; // cents text after the form
    wxSQLite3Database* GlobalDatabase = nullptr;
    bool SeparatorComma = false;
    wxArrayString* DbTermsEnglish = nullptr;
    wxArrayString* ShareList = nullptr;
    wxArrayString* CategoryList = nullptr;
    wxArrayString* InstrumentDisplayList = nullptr;
    int RowTop = 0; // top of that row in the frame; 0 keeps the dialog centred
    int MonthEndOfExercise = 0;
    wxString Operation; // stored English term
    wxString Categorie;
    wxString Nombre; // signed number of shares
    bool NewTransaction = false;
    wxString Cours; // unit price, four decimals
    wxArrayString* StockAccountList = nullptr;
    int DateDisplayMode = 0;
    wxString Rapprochement;
    wxFont Font;
    wxString Compte; // the securities account
};
