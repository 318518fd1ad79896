/*
 * Fills one transfer object from the main window's state. The lists and term tables go in by
 * address, so the Accounts frame must outlive each use of the result, and later changes to those
 * lists show through it.
 */
#include "reports/listwindow.h"

#include "app/accounts.h"

DetailDesOperationsDTX ListWindowData(Accounts& frame)
{
    DetailDesOperationsDTX data;
    data.Database = frame.db;
    data.Font = frame.listFont;
    data.SeparatorComma = frame.separatorComma;
    data.DateDisplayMode = frame.dateYYYYMMDD;
    data.ColourLightBlue = frame.lightBlue;
    data.ColourDarkBlue = frame.darkBlue;
    data.ColourLightGreen = frame.lightGreen;
    data.ColourDarkGreen = frame.darkGreen;
    data.ThirdPartyList = &frame.tiers;
    data.CategoryList = &frame.categoryNames;
    data.InstrumentList = &frame.instruments;
    data.InstrumentSenseList = &frame.instrumentsSens;
    data.DbTermsEnglish = &frame.dbTermsEnglish;
    data.DbTermsLocal = &frame.dbTermsTranslated;
    return data;
}
