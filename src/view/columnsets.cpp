/*
 * Builds the column headers of the transaction lists and works out their widths. Each header
 * function clears the list, reads its width in pixels and turns a table of relative weights into
 * column widths by one scale factor. The two current-account sets share a table and the same width
 * calculation, and then report where four of their columns lie, so that the caller can match a
 * pixel position to a column. The two securities sets have tables of their own and report nothing.
 */
#include "view/columnsets.h"

#include "view/transactionlist.h"

#include <wx/intl.h>
#include <wx/listctrl.h>

namespace
{

// One row of a column table. The weight is a share of the list's width, not a number of pixels; a
// weight of 0 still inserts a column, with no width of its own from the scale.
struct Column
{
    const char* caption;
    bool translated;
    int weight;
    wxListColumnFormat align;
};

// The old columns have to go as well as the rows: the header functions insert from position 0, and
// a column left behind would be pushed to the right and upset the numbering.
void Clear(wxListCtrl* list)
{
    // A virtual list's rows live in its model.
    if (auto* rows = dynamic_cast<TransactionList*>(list))
        rows->ClearRows();
    else
        list->DeleteAllItems();
    list->DeleteAllColumns();
}

wxString Caption(const Column& column)
{
    // The tables hold the untranslated text, since wxTRANSLATE only marks it for the catalogue.
    // Looking it up here, at each insertion, makes the captions follow the language in force at
    // that moment.
    return column.translated ? wxGetTranslation(column.caption) : wxString(column.caption);
}

// Adds up the widths left of the column to get its start. With widths 0, 120, 0, 0, 120, 160
// column 5 spans 240 to 400; hidden columns add nothing.
void SetSpan(const CurrentWidths& w, int column, int* start, int* end)
{
    if (start == nullptr || end == nullptr)
        return;
    int s = 0;
    for (int k = 0; k < column; ++k)
        s += w.width[k];
    *start = s;
    *end = s + w.width[column];
}

// The entries must stay in the order of CurrentColumn, because Widths and InsertCurrent use the
// position in this table as the column number.
const Column currentColumns[11] = {
    {"Ordinal", false, 0, wxLIST_FORMAT_LEFT},          {wxTRANSLATE("Transaction date"), true, 15, wxLIST_FORMAT_LEFT},
    {wxTRANSLATE("Accounting date"), true, 15, wxLIST_FORMAT_LEFT},  {wxTRANSLATE("Account"), true, 15, wxLIST_FORMAT_LEFT},
    {wxTRANSLATE("Operation"), true, 15, wxLIST_FORMAT_LEFT},        {wxTRANSLATE("Third party"), true, 20, wxLIST_FORMAT_LEFT},
    {wxTRANSLATE("Debit"), true, 15, wxLIST_FORMAT_RIGHT},           {wxTRANSLATE("Credit"), true, 15, wxLIST_FORMAT_RIGHT},
    {wxTRANSLATE("Rec"), true, 5, wxLIST_FORMAT_CENTRE},             {wxTRANSLATE("Category"), true, 25, wxLIST_FORMAT_LEFT},
    {wxTRANSLATE("Note"), true, 0, wxLIST_FORMAT_LEFT},
};

CurrentWidths Widths(int listWidth, bool showAccount, bool showAccountingDate, int sum)
{
    CurrentWidths w{};
    // The weighted columns share 80% of the list. At 1100 pixels and a sum of 110 the scale is
    // 88000 / 11000 = 8, so a weight of 15 gives 120 pixels and the category's 25 gives 200.
    const float scale = static_cast<float>(listWidth * 80) / static_cast<float>(sum * 100);
    int end = 0;
    for (int k = 0; k < 10; ++k)
    {
        int weight = currentColumns[k].weight;
        if ((k == colAccountingDate && !showAccountingDate) || (k == colAccount && !showAccount))
            weight = 0;
        w.width[k] = static_cast<int>(static_cast<float>(weight) * scale);
        end += w.width[k];
    }
    // Pixels lost by rounding the other widths down end up here. In the example above the others
    // take 880, which leaves 1100 - 880 - 20 = 200.
    w.width[colNote] = listWidth - end - 20;
    return w;
}

void InsertCurrent(wxListCtrl* list, const CurrentWidths& w)
{
    for (int k = 0; k < 11; ++k)
        list->InsertColumn(k, Caption(currentColumns[k]), currentColumns[k].align, w.width[k]);
}

void Spans(const CurrentWidths& w, int* dateStart, int* dateEnd, int* categoryStart, int* categoryEnd,
           int* recStart, int* recEnd, int* thirdPartyStart, int* thirdPartyEnd)
{
    SetSpan(w, colDate, dateStart, dateEnd);
    SetSpan(w, colCategory, categoryStart, categoryEnd);
    SetSpan(w, colRec, recStart, recEnd);
    SetSpan(w, colTier, thirdPartyStart, thirdPartyEnd);
}

} // namespace

CurrentWidths CurrentColumnWidths(int listWidth, bool showAccount, bool showAccountingDate)
{
    // 110 is the total of the table's weights without the two optional columns, 15 each. A changed
    // weight must be changed here too, and in the fixed 125 of the consolidated set.
    const int sum = 110 + (showAccount ? 15 : 0) + (showAccountingDate ? 15 : 0);
    return Widths(listWidth, showAccount, showAccountingDate, sum);
}

void ListHeaderCC(wxListCtrl* list, bool showAccount, bool showAccountingDate, int* dateStart,
                  int* dateEnd, int* categoryStart, int* categoryEnd, int* recStart, int* recEnd,
                  int* thirdPartyStart, int* thirdPartyEnd)
{
    Clear(list);
    const CurrentWidths w = CurrentColumnWidths(list->GetSize().GetWidth(), showAccount, showAccountingDate);
    InsertCurrent(list, w);
    Spans(w, dateStart, dateEnd, categoryStart, categoryEnd, recStart, recEnd, thirdPartyStart,
          thirdPartyEnd);
}

void ListHeaderCCConsolidated(wxListCtrl* list, int* dateStart, int* dateEnd, int* categoryStart,
                              int* categoryEnd, int* recStart, int* recEnd, int* thirdPartyStart,
                              int* thirdPartyEnd)
{
    Clear(list);
    // The account is shown and the accounting date is not, hence 110 + 15.
    const CurrentWidths w = Widths(list->GetSize().GetWidth(), true, false, 125);
    InsertCurrent(list, w);
    list->InsertColumn(colCard, _("Card"), wxLIST_FORMAT_LEFT, 30);
    Spans(w, dateStart, dateEnd, categoryStart, categoryEnd, recStart, recEnd, thirdPartyStart,
          thirdPartyEnd);
}

void ListHeaderCT(wxListCtrl* list, bool showAccount)
{
    static const Column columns[] = {
        {"Ordinal", false, 0, wxLIST_FORMAT_RIGHT},     {wxTRANSLATE("Transaction date"), true, 15, wxLIST_FORMAT_LEFT},
        {wxTRANSLATE("Account"), true, 15, wxLIST_FORMAT_LEFT},      {wxTRANSLATE("Share name"), true, 25, wxLIST_FORMAT_LEFT},
        {wxTRANSLATE("Quantity"), true, 8, wxLIST_FORMAT_CENTRE},    {wxTRANSLATE("Quote"), true, 8, wxLIST_FORMAT_RIGHT},
        {wxTRANSLATE("Operation"), true, 18, wxLIST_FORMAT_LEFT},    {wxTRANSLATE("Shares cost"), true, 10, wxLIST_FORMAT_RIGHT},
        {wxTRANSLATE("Fees"), true, 9, wxLIST_FORMAT_RIGHT},         {wxTRANSLATE("Category"), true, 18, wxLIST_FORMAT_LEFT},
        {wxTRANSLATE("Rec"), true, 4, wxLIST_FORMAT_CENTRE},         {wxTRANSLATE("Dividends"), true, 10, wxLIST_FORMAT_RIGHT},
        {"Note", false, 20, wxLIST_FORMAT_LEFT},
    };
    Clear(list);
    // The totals of the weights above, with and without the account's 15.
    const int sum = showAccount ? 160 : 145;
    const int width = list->GetSize().GetWidth();
    const float scale = static_cast<float>(width * 98) / static_cast<float>(sum * 100);
    int at = 0;
    for (int k = 0; k < 13; ++k)
    {
        // Here the hidden account is left out altogether, so the columns after it move down by
        // one: the share name is column 3 with the account and column 2 without.
        if (k == 2 && !showAccount)
            continue;
        list->InsertColumn(at++, Caption(columns[k]), columns[k].align,
                           static_cast<int>(static_cast<float>(columns[k].weight) * scale));
    }
}

void ListHeaderSituationCT(wxListCtrl* list)
{
    static const Column columns[] = {
        {wxTRANSLATE("Share name"), true, 15, wxLIST_FORMAT_LEFT},
        {wxTRANSLATE("Quantity"), true, 8, wxLIST_FORMAT_CENTRE},
        {wxTRANSLATE("Quote"), true, 8, wxLIST_FORMAT_RIGHT},
        {wxTRANSLATE("Value"), true, 12, wxLIST_FORMAT_RIGHT},
    };
    // The width is halved from its present value, so a second call on the same list halves it
    // again. It is read afresh below, after the resize, to scale the columns to the new size.
    wxSize size = list->GetSize();
    size.SetWidth(size.GetWidth() / 2);
    list->SetSize(size);
    Clear(list);
    const int width = list->GetSize().GetWidth();
    // 4300 is the sum of the four weights, 43, times the 100 of the percentage.
    const float scale = static_cast<float>(width * 98) / 4300.0f;
    for (int k = 0; k < 4; ++k)
        list->InsertColumn(k, Caption(columns[k]), columns[k].align,
                           static_cast<int>(static_cast<float>(columns[k].weight) * scale));
}
