#pragma once
// The general ledger: the open fiscal year, or a span of months chosen by
// start and end year and month, listed in a grid and written to a file for
// spreadsheets. The dialog only reads, through connections of its own; the
// reading and the rows are the free functions of association/ledger.h.

#include "association/grandlivredtx.h"
#include "association/ledger.h"
#include "foundation/dialogskeleton.h"

#include <vector>

class wxBoxSizer;
class wxButton;
class wxChoice;
class wxGrid;
class wxRadioButton;
class TextTable;

enum GrandLivreIds
{
    ID_GRANDLIVRE = 10271,
    ID_RADIOBUTTON_GL_EXERCICE_EN_COURS = 10272,
    ID_RADIOBUTTON_GL_NON_STANDARD_SPAN = 10273,
    ID_CHOICE_GL_ANNEE_DEB = 10274,
    ID_CHOICE_GL_MOIS_DEB = 10275,
    ID_CHOICE_GL_ANNEE_FIN = 10276,
    ID_CHOICE_GL_MOIS_FIN = 10277,
    ID_BUTTON_GL_PRODUIRE = 10278,
    ID_GRID_GL = 10279,
    ID_BUTTON_GL_EXCEL = 10280,
    ID_BUTTON_GL_END = 10281,
};

class GrandLivre : public DialogSkeleton<GrandLivre>
{
    DECLARE_DIALOG(GrandLivre, ID_GRANDLIVRE);
    static constexpr bool WithIcon = true;

    bool TransferDataToWindow() override;

    void OnRADIOBUTTONGLExerciceEnCoursSelected(wxCommandEvent& event);
    // The span's radio button is never shown.
    void OnRADIOBUTTONGLNonStandardSpanSelected(wxCommandEvent& event);
    void OnCHOICEGLAnneeDebSelected(wxCommandEvent& event);
    void OnCHOICEGLMoisDebSelected(wxCommandEvent& event);
    void OnCHOICEGLAnneeFinSelected(wxCommandEvent& event);
    void OnCHOICEGLMoisFinSelected(wxCommandEvent& event);
    void OnBUTTONGLProduireClick(wxCommandEvent& event);
    void OnBUTTONGLExcelClick(wxCommandEvent& event);
    void OnBUTTONGLEndClick(wxCommandEvent& event);

    // "Generate" enabled when the period is complete (and a span's end
    // comes after its start).
    void CheckProduire();
    // One more row at the end of the grid.
    void AddRow();

    // The span as the four lists show it.
    void ReadSpan();
    // The period chosen now; false while a span is incomplete or reversed.
    bool ChosenPeriod(association::LedgerPeriod* period) const;

    wxBoxSizer* sizerGLTop = nullptr;
    wxRadioButton* radioButtonGLExerciceEnCours = nullptr;
    wxRadioButton* radioButtonGLNonStandardSpan = nullptr;
    wxBoxSizer* sizerGLPeriod = nullptr;
    wxChoice* choiceGLAnneeDeb = nullptr;
    wxChoice* choiceGLMoisDeb = nullptr;
    wxChoice* choiceGLAnneeFin = nullptr;
    wxChoice* choiceGLMoisFin = nullptr;
    wxButton* buttonGLProduire = nullptr;
    wxGrid* gridGL = nullptr;
    wxButton* buttonGLExcel = nullptr;
    wxButton* buttonGLEnd = nullptr;

    GrandLivreDTX dtxGrandLivre;

    // The data folder's year bases, offered in both year lists.
    std::vector<association::YearBase> baseFileList;
    int startYearIndex = -1;
    int endYearIndex = -1;
    long startMonth = -1; // 1 to 12, -1 for not chosen
    long endMonth = -1;
    wxString startYear; // the fiscal year's calendar years, or a span's year labels
    wxString endYear;
    bool spanMode = false;
    // The period the grid shows, named by the export.
    wxString listedFrom;
    wxString listedTo;

private:
    TextTable* table = nullptr;
};
