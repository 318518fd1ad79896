/*
 * Shows the securities rows of one account, or of all of them, in a read-only grid that brings the
 * year files together. TransferDataToWindow drives it: ReadSharesHistory turns the stored rows
 * into display texts, HistoryTable holds them for the grid, and the column widths and dialog size
 * follow from those texts. CreateControls has to run first, as it makes the grid. The twelve
 * columns are tied by position alone across captions, alignments and row texts, so these must
 * change together. StockAccountsOfFiles stands apart and gathers the account names found in the
 * year files.
 */
#include "securities/sharesaccounthistory.h"

#include "foundation/amounts.h"
#include "foundation/dates.h"
#include "foundation/dberror.h"
#include "foundation/text.h"
#include "foundation/uihelpers.h"
#include "printing/printlayout.h"

#include <wx/button.h>
#include <wx/dcclient.h>
#include <wx/filename.h>
#include <wx/grid.h>
#include <wx/sizer.h>

#include <map>

wxIMPLEMENT_DYNAMIC_CLASS(SharesAccountHistory, wxDialog);

wxBEGIN_EVENT_TABLE(SharesAccountHistory, wxDialog)
    EVT_BUTTON(ID_BUTTON_SAH_TERMINE, SharesAccountHistory::OnBUTTONSAHTermineClick)
wxEND_EVENT_TABLE()

namespace
{

// wxTRANSLATE only marks the texts for the translation catalogue. GetColLabelValue translates them
// on demand, since no language is set yet when this array is initialised.
const char* const captions[12] = {wxTRANSLATE("Transaction date"), wxTRANSLATE("Share name"),
                                  wxTRANSLATE("Quantity"),         wxTRANSLATE("Quote"),
                                  wxTRANSLATE("Transaction"),      wxTRANSLATE("Shares cost"),
                                  wxTRANSLATE("Fees"),             wxTRANSLATE("Category"),
                                  wxTRANSLATE("Rec"),              wxTRANSLATE("Dividends"),
                                  wxTRANSLATE("Note"),             wxTRANSLATE("Pamp")};
const int alignments[12] = {wxALIGN_CENTRE, wxALIGN_LEFT,  wxALIGN_CENTRE, wxALIGN_CENTRE,
                            wxALIGN_LEFT,   wxALIGN_RIGHT, wxALIGN_RIGHT,  wxALIGN_LEFT,
                            wxALIGN_CENTRE, wxALIGN_RIGHT, wxALIGN_LEFT,   wxALIGN_RIGHT};

bool IsYearFile(const wxString& path, const wxString& globalName)
{
    return wxFileName(path).GetName() != globalName;
}

// The grid's rows, read back while it paints.
class HistoryTable : public wxGridTableBase
{
public:
    explicit HistoryTable(std::vector<ShareHistoryRow> prepared) : rows(std::move(prepared)) {}
    int GetNumberRows() override { return static_cast<int>(rows.size()); }
    int GetNumberCols() override { return 12; }
    wxString GetValue(int row, int col) override
    {
        return row >= 0 && static_cast<size_t>(row) < rows.size() && col >= 0 && col < 12
                   ? rows[static_cast<size_t>(row)][static_cast<size_t>(col)]
                   : wxString();
    }
    void SetValue(int, int, const wxString&) override {}
    bool IsEmptyCell(int row, int col) override { return GetValue(row, col).empty(); }
    wxString GetColLabelValue(int col) override { return wxGetTranslation(captions[col]); }

    // Public so that TransferDataToWindow can measure the texts once the grid has the table.
    std::vector<ShareHistoryRow> rows;
};

// Two attributes a column, one for each row parity: no attribute per cell.
class ParityAttributes : public wxGridCellAttrProvider
{
public:
    // Parity 0 is the first, third, fifth row and so on: those get the colour, the others keep the
    // grid's own background.
    explicit ParityAttributes(const wxColour& colour)
    {
        for (int col = 0; col < 12; ++col)
            for (int parity = 0; parity < 2; ++parity)
            {
                wxGridCellAttr* attr = new wxGridCellAttr;
                attr->SetAlignment(alignments[col], wxALIGN_CENTRE);
                if (parity == 0)
                    attr->SetBackgroundColour(colour);
                attr->SetReadOnly();
                attrs[col][parity] = attr;
            }
    }
    ~ParityAttributes() override
    {
        for (auto& column : attrs)
            for (wxGridCellAttr* attr : column)
                attr->DecRef();
    }
    // The grid releases an attribute after use, so a reference is added for it first; otherwise
    // the shared attribute would be destroyed while attrs still points to it. The reference each
    // was created with is given up in the destructor. Row 7 takes attrs[col][1].
    wxGridCellAttr* GetAttr(int row, int col, wxGridCellAttr::wxAttrKind) const override
    {
        if (col < 0 || col >= 12 || row < 0)
            return nullptr;
        wxGridCellAttr* attr = attrs[col][row % 2];
        attr->IncRef();
        return attr;
    }

private:
    wxGridCellAttr* attrs[12][2];
};

} // namespace

// Gives one row of twelve display texts per stored transaction. averages and quantities run
// parallel to shareNames and carry over from one file to the next, so a purchase is averaged with
// those of the files before it.
std::vector<ShareHistoryRow> ReadSharesHistory(wxArrayString& baseFiles, const wxString& globalName,
                                               const wxString& account, const wxString& allAccountsText,
                                               const wxArrayString& shareNames)
{
    // The asterisk sets the placeholder apart from the column name Compte, so the second Replace
    // touches the value alone. The account lands inside a quoted literal, hence the doubling of
    // its quotes. For all accounts the whole condition goes.
    wxString sql = "SELECT * FROM MouvementsTitres WHERE Compte='C*ompte'";
    if (account == allAccountsText)
        sql.Replace(" WHERE Compte='C*ompte'", "");
    else
        sql.Replace("C*ompte", OneQuoteToTwo(account));

    std::vector<double> averages(shareNames.GetCount(), 0.0);
    std::vector<long long> quantities(shareNames.GetCount(), 0);
    std::vector<ShareHistoryRow> rows;
    std::map<wxString, wxString> translations;
    // The same operation and category names recur on many rows, so each is translated once and
    // kept. References into a std::map survive later insertions, which allows returning one.
    const auto translated = [&](const wxString& term) -> const wxString& {
        auto found = translations.find(term);
        if (found == translations.end())
            found = translations.emplace(term, wxGetTranslation(term)).first;
        return found->second;
    };
    // Reorders the caller's own array. The order counts because the running averages depend on
    // which file comes first.
    baseFiles.Sort();
    for (const wxString& file : baseFiles)
    {
        if (!IsYearFile(file, globalName))
            continue;
        // Appended to rows only after the file has been read to its end, so a file that fails
        // halfway adds no rows.
        std::vector<ShareHistoryRow> fileRows;
        try
        {
            wxSQLite3Database db;
            OpenDatabase(db, file, WXSQLITE_OPEN_READONLY);
            wxSQLite3ResultSet result = db.ExecuteQuery(sql);
            // Columns found once by name, read by place: 50,000 rows read in a blink.
            const int date = result.FindColumnIndex("DateOperation");
            const int titre = result.FindColumnIndex("Titre");
            const int nombre = result.FindColumnIndex("Nombre");
            const int cours = result.FindColumnIndex("Cours");
            const int operationColumn = result.FindColumnIndex("Operation");
            const int coutTitres = result.FindColumnIndex("CoutTitres");
            const int frais = result.FindColumnIndex("Frais");
            const int categorie = result.FindColumnIndex("Categorie");
            const int rapprochement = result.FindColumnIndex("Rapprochement");
            const int dividends = result.FindColumnIndex("Dividends");
            const int note = result.FindColumnIndex("Note");
            while (result.NextRow())
            {
                const wxString operation = result.GetAsString(operationColumn);
                const wxString share = result.GetAsString(titre);
                // Stays 0 for a row that is no purchase or whose share is not in shareNames, and
                // the last cell is then left empty.
                double averagePrice = 0;
                if (operation == "Buy" || operation == "No-cost shares addition")
                {
                    const int at = shareNames.Index(share, true);
                    if (at != wxNOT_FOUND)
                    {
                        const size_t i = static_cast<size_t>(at);
                        const long long number = result.GetInt64(nombre).GetValue();
                        const double cost = static_cast<double>(result.GetInt64(coutTitres).GetValue());
                        const double fees = static_cast<double>(result.GetInt64(frais).GetValue());
                        const long long count = number + quantities[i];
                        // Amounts are in cents here. First purchase: 10 shares, cost 10000, fees
                        // 100, so (100 + 0 + 10000) / 10 = 1010. Then 10 more for 12000 without
                        // fees: (0 + 10 * 1010 + 12000) / 20 = 1105, shown as 11.050000. A count
                        // of 0 gives 0 instead of a division by zero.
                        const double average =
                            count == 0 ? 0.0
                                       : (fees + static_cast<double>(quantities[i]) * averages[i] + cost) /
                                             static_cast<double>(count);
                        averages[i] = average;
                        quantities[i] += number;
                        averagePrice = average / 100;
                    }
                }
                fileRows.push_back({ConvertFromYMD(result.GetAsString(date), 1), share, result.GetAsString(nombre),
                                    result.GetAsString(cours), translated(operation),
                                    MontantToEurosToString(result.GetAsString(coutTitres), true),
                                    MontantToEurosToString(result.GetAsString(frais), true),
                                    translated(result.GetAsString(categorie)), result.GetAsString(rapprochement),
                                    dividends < 0 ? wxString()
                                                  : MontantToEurosToString(result.GetAsString(dividends), true),
                                    result.GetAsString(note),
                                    averagePrice > 0 ? wxString::FromCDouble(averagePrice, 6) : wxString()});
            }
            result.Finalize();
            db.Close();
        }
        catch (const wxSQLite3Exception&)
        {
            // A copy or a damaged file in the data folder: its rows are left out
            // (with what they did to the averages undone), the other years listed.
            continue;
        }
        rows.insert(rows.end(), std::make_move_iterator(fileRows.begin()), std::make_move_iterator(fileRows.end()));
    }
    return rows;
}

// An account can be in the files of several years: its first mention sets its place and later ones
// are skipped, case being significant. A file that fails is passed over, though names taken from
// it before the failure stay.
wxArrayString StockAccountsOfFiles(const wxArrayString& baseFiles, const wxString& globalName)
{
    wxArrayString accounts;
    for (const wxString& file : baseFiles)
    {
        if (!IsYearFile(file, globalName))
            continue;
        try
        {
            wxSQLite3Database db;
            OpenDatabase(db, file, WXSQLITE_OPEN_READONLY);
            wxSQLite3ResultSet result = db.ExecuteQuery("SELECT * FROM TousLesComptes WHERE Type='Stocks'");
            while (result.NextRow())
            {
                const wxString name = result.GetAsString("Compte");
                if (accounts.Index(name, true) == wxNOT_FOUND)
                    accounts.Add(name);
            }
            result.Finalize();
            db.Close();
        }
        catch (const wxSQLite3Exception&)
        {
        }
    }
    return accounts;
}

void SharesAccountHistory::CreateControls()
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    SetSizer(top);
    grid = new wxGrid(this, ID_GRID_SAH, wxDefaultPosition, wxDefaultSize, wxSUNKEN_BORDER | wxHSCROLL | wxVSCROLL);
    grid->SetDefaultColSize(50);
    grid->SetDefaultRowSize(25);
    grid->SetColLabelSize(25);
    grid->SetRowLabelSize(50);
    // Gives the grid a model until TransferDataToWindow sets the filled one. The argument true
    // makes the grid the owner, which deletes the table when it is replaced.
    grid->SetTable(new HistoryTable({}), true, wxGrid::wxGridSelectCells);
    top->Add(grid, 1, wxALL | wxEXPAND, 5);
    top->Add(new wxButton(this, ID_BUTTON_SAH_TERMINE, _("Finished")), 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
}

// The order of the steps matters: fonts before measuring, column widths before the grid's best
// size, and its minimum size before Fit.
bool SharesAccountHistory::TransferDataToWindow()
{
    if (dtx.Font.IsOk())
        SetFontAll(this, dtx.Font, false);
    SetTitle(GetTitle() + _(": ") + dtx.Account);

    wxArrayString noFiles;
    const wxArrayString noShares;
    auto* table = new HistoryTable(ReadSharesHistory(dtx.BaseFiles ? *dtx.BaseFiles : noFiles, _("Tallora"),
                                                     dtx.Account, _("All stock accounts"),
                                                     dtx.ShareNames ? *dtx.ShareNames : noShares));
    // The table owns its attribute provider and the grid will own the table, so neither is deleted
    // here; the table pointer stays valid for the measuring below.
    table->SetAttrProvider(new ParityAttributes(dtx.RowColour));
    grid->SetTable(table, true, wxGrid::wxGridSelectCells);
    grid->SetRowLabelSize(0);
    grid->EnableEditing(false);
    grid->SetCellHighlightPenWidth(0);
    if (dtx.Font.IsOk())
    {
        grid->SetLabelFont(dtx.Font);
        grid->SetDefaultCellFont(dtx.Font);
    }
    grid->SetDefaultRowSize(grid->GetCharHeight() + 8, true);

    // Column widths from the longest texts of each column, measured once.
    wxClientDC dc(grid);
    dc.SetFont(grid->GetDefaultCellFont());
    const auto& rows = table->rows;
    int labelHeight = 0;
    for (int col = 0; col < 12; ++col)
    {
        const wxString caption = table->GetColLabelValue(col);
        wxSize labelSize = dc.GetTextExtent(caption);
        labelHeight = std::max(labelHeight, labelSize.GetHeight());
        int width = labelSize.GetWidth();
        // Only the texts LongestTexts picks go to the device context, as measuring each cell would
        // be slow on a long history. The width starts from the caption, so a column of short texts
        // still shows its title.
        const std::vector<wxString> longest = LongestTexts(
            rows.size(), [&](std::size_t row) -> const wxString& { return rows[row][static_cast<size_t>(col)]; });
        for (const wxString& text : longest)
            width = std::max(width, dc.GetTextExtent(text).GetWidth());
        grid->SetColSize(col, width + 16);
    }
    grid->SetColLabelSize(labelHeight + 10);

    const wxRect area = wxGetClientDisplayRect();
    // Caps the grid so that the button and title bar keep some room on the screen. On an area 1366
    // wide, a best width of 1500 gives min(1520, 1306) = 1306, and the scrollbars reach the rest.
    grid->SetMinSize(wxSize(std::min(grid->GetBestSize().GetWidth() + 20, area.GetWidth() - 60),
                            std::min(grid->GetBestSize().GetHeight() + 20, area.GetHeight() - 160)));
    Fit();
    Layout();
    Centre(wxBOTH);
    return wxDialog::TransferDataToWindow();
}

void SharesAccountHistory::OnBUTTONSAHTermineClick(wxCommandEvent&)
{
    EndModal(wxID_OK);
}
