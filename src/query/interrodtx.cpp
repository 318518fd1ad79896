#include "query/interrodtx.h"

wxIMPLEMENT_DYNAMIC_CLASS(InterroDTX, wxObject);

void InterroDTX::Copy(const InterroDTX& o)
{
    Database = o.Database;
    YearDatabases = o.YearDatabases;
    ColumnCaptionsTranslated = o.ColumnCaptionsTranslated;
    MonthEndOfExercise = o.MonthEndOfExercise;
    MonthStartOfExercise = o.MonthStartOfExercise;
    MonthLabels = o.MonthLabels;
    SeparatorComma = o.SeparatorComma;
    Font = o.Font;
    FrameWidth = o.FrameWidth;
    FrameHeight = o.FrameHeight;
    ListFont = o.ListFont;
    DbTermsLocal = o.DbTermsLocal;
    GroupCaptions = o.GroupCaptions;
    ExerciseEndYear = o.ExerciseEndYear;
    ExerciseStartYear = o.ExerciseStartYear;
    ExerciseLabel = o.ExerciseLabel;
    DarkBlue = o.DarkBlue;
    DarkGreen = o.DarkGreen;
    DateDisplayMode = o.DateDisplayMode;
    GlobalDatabase = o.GlobalDatabase;
    DbTermsEnglish = o.DbTermsEnglish;
    BaseFilePrefix = o.BaseFilePrefix;
    LatestMonth = o.LatestMonth;
    CurrentYearCaption = o.CurrentYearCaption;
    LightBlue = o.LightBlue;
    LightGreen = o.LightGreen;
    ColumnSqlNames = o.ColumnSqlNames;
}

bool InterroDTX::operator==(const InterroDTX& o) const
{
    return Database == o.Database && YearDatabases == o.YearDatabases &&
           ColumnCaptionsTranslated == o.ColumnCaptionsTranslated && MonthEndOfExercise == o.MonthEndOfExercise &&
           MonthStartOfExercise == o.MonthStartOfExercise && MonthLabels == o.MonthLabels &&
           SeparatorComma == o.SeparatorComma && Font == o.Font && FrameWidth == o.FrameWidth &&
           FrameHeight == o.FrameHeight && ListFont == o.ListFont && DbTermsLocal == o.DbTermsLocal &&
           GroupCaptions == o.GroupCaptions && ExerciseEndYear == o.ExerciseEndYear &&
           ExerciseStartYear == o.ExerciseStartYear && ExerciseLabel == o.ExerciseLabel && DarkBlue == o.DarkBlue &&
           DarkGreen == o.DarkGreen && DateDisplayMode == o.DateDisplayMode && GlobalDatabase == o.GlobalDatabase &&
           DbTermsEnglish == o.DbTermsEnglish && BaseFilePrefix == o.BaseFilePrefix && LatestMonth == o.LatestMonth &&
           CurrentYearCaption == o.CurrentYearCaption && LightBlue == o.LightBlue && LightGreen == o.LightGreen &&
           ColumnSqlNames == o.ColumnSqlNames;
}
