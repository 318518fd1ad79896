#include "reports/detaildesoperations.h"

#include "foundation/amounts.h"
#include "foundation/dates.h"
#include "foundation/dberror.h"
#include "view/transactionlist.h"

#include <wx/stattext.h>

wxIMPLEMENT_DYNAMIC_CLASS(DetailDesOperations, wxDialog);

TransactionRows PrepareDetailRows(wxSQLite3ResultSet& rows, bool separatorComma, int dateDisplayMode,
                                  const wxColour& first, const wxColour& second)
{
    TransactionRows prepared;
    while (rows.NextRow())
    {
        const long amount = static_cast<long>(rows.GetInt64("Montant").GetValue());
        const wxString text = MontantToEurosToString(amount < 0 ? -amount : amount, separatorComma);
        const bool credit = rows.GetAsString("DebitCredit") == "C";
        TransactionRow row({ConvertFromYMD(rows.GetAsString("DateOperation"), dateDisplayMode),
                            wxGetTranslation(rows.GetAsString("Instrument")), rows.GetAsString("Tier"),
                            credit ? wxString() : text, credit ? text : wxString(), rows.GetAsString("Categorie"),
                            rows.GetAsString("Note")},
                           rows.GetAsString("Ordinal"));
        row.background = prepared.Count() % 2 == 0 ? first : second;
        prepared.Append(std::move(row));
    }
    return prepared;
}

DetailDesOperations::DetailDesOperations()
{
    Init();
}

DetailDesOperations::DetailDesOperations(wxWindow* parent, wxWindowID id, const wxString& caption,
                                         const wxPoint& pos, const wxSize& size, long style)
{
    Init();
    Create(parent, id, caption, pos, size, style);
}

DetailDesOperations::~DetailDesOperations() = default;

bool DetailDesOperations::Create(wxWindow* parent, wxWindowID id, const wxString& caption, const wxPoint& pos,
                                 const wxSize& size, long style)
{
    wxDialog::Create(parent, id, caption, pos, size, style);
    CreateControls();
    Centre(wxBOTH);
    return true;
}

void DetailDesOperations::Init()
{
    staticHeading = nullptr;
    listDetail = nullptr;
}

void DetailDesOperations::CreateControls()
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    SetSizer(top);
    staticHeading = new wxStaticText(this, wxID_STATIC, wxEmptyString);
    top->Add(staticHeading, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    listDetail = new TransactionList(this, ID_LISTCTRL_DETAIL, wxDefaultPosition, wxSize(760, 300));
    const wxString captions[] = {_("Date"),   _("Instrument"), _("Third party"), _("Debit"),
                                 _("Credit"), _("Category"),   _("Note")};
    for (const wxString& caption : captions)
        listDetail->AppendColumn(caption);
    top->Add(listDetail, 1, wxEXPAND | wxALL, 5);
}

bool DetailDesOperations::TransferDataToWindow()
{
    if (PendingMode())
    {
        SetUpPendingMode();
        return wxDialog::TransferDataToWindow();
    }
    if (SecuritiesMode())
    {
        SetUpSecuritiesMode();
        return wxDialog::TransferDataToWindow();
    }
    wxString heading = dtx.Title;
    heading.Replace("Start", dtx.StartDate);
    heading.Replace("End", dtx.EndDate);
    staticHeading->SetLabel(heading);
    if (dtx.Font.IsOk())
        listDetail->SetFont(dtx.Font);
    if (dtx.Rows != nullptr)
        GuardDatabase(this, {}, [&] {
            listDetail->SetRows(
                PrepareDetailRows(*dtx.Rows, dtx.SeparatorComma, dtx.DateDisplayMode, dtx.Colour1, dtx.Colour2));
        });
    for (int column = 0; column < listDetail->GetColumnCount(); ++column)
        listDetail->FitColumn(column);
    GetSizer()->Fit(this);
    return wxDialog::TransferDataToWindow();
}
