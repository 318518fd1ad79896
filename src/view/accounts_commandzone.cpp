// The command zone as each kind of account shows it: the header line, the
// balances box, the search help, the fonts, and the "Totals to-date" line
// that a click on the first balance caption shows or hides.

#include "app/accounts.h"

#include "app/choixdate.h"
#include "app/preferences_store.h"
#include "database/bound.h"
#include "database/natures.h"
#include "foundation/dates.h"
#include "foundation/dberror.h"
#include "foundation/gtkcalls.h"
#include "foundation/keyboard.h"
#include "foundation/text.h"
#include "foundation/uihelpers.h"
#include "view/columnsets.h"
#include "view/viewsteps.h"

#include <algorithm>
#include <functional>
#include <vector>

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/combobox.h>
#include <wx/menu.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>

namespace
{

void ShowAll(wxSizer* sizer)
{
    for (wxSizerItem* item : sizer->GetChildren())
    {
        item->Show(true);
        if (wxWindow* window = item->GetWindow())
            window->Show(true);
        if (wxSizer* inner = item->GetSizer())
            ShowAll(inner);
    }
    if (auto* box = dynamic_cast<wxStaticBoxSizer*>(sizer))
        box->GetStaticBox()->Show(true);
}

// A frame is as wide as what it holds: GTK does not widen it for its
// caption, which a larger font would cut.
void FitFrameCaptions(wxSizer* sizer)
{
    if (auto* frame = dynamic_cast<wxStaticBoxSizer*>(sizer))
    {
        const wxStaticBox* box = frame->GetStaticBox();
        frame->SetMinSize(wxSize(box->GetTextExtent(box->GetLabelText()).x + 2 * box->GetCharWidth(), wxDefaultCoord));
    }
    for (wxSizerItem* item : sizer->GetChildren())
        if (wxSizer* inner = item->GetSizer())
            FitFrameCaptions(inner);
}

// The room GTK keeps around the text of a combo box's field (frame, padding,
// arrow), from where it draws the text now; empty when it cannot say. wx
// measures a GTK entry from its current size, so neither its best size nor
// its size for a text follows a new font.
wxSize EntryChrome(wxComboBox* combo)
{
    const wxRect drawn = gtk::EntryTextArea(combo);
    if (drawn.width <= 0 || drawn.height <= 0)
        return wxSize();
    return combo->GetSize() - drawn.GetSize();
}

} // namespace

void Accounts::BuildCommandZone(wxString account, wxString type)
{
    ShowAll(sizerFrame);
    // GTK's Tab chain was built while the font frames had nothing to focus:
    // a move to their own place has it built again with their buttons.
    staticBoxFontSize->MoveAfterInTabOrder(staticBoxSearch);
    staticBoxTransactions->MoveAfterInTabOrder(staticBoxGeneral);
    staticInfo->SetLabel(ConvertFromYMD(todayIso, dateYYYYMMDD));
    staticInfo->Fit();
    LoadInstruments(type);

    if (type == "Stocks")
    {
        sizerBalances->Show(sizerBalancesBox, false, true);
        staticAccountName->SetLabel(exerciseLabel);
        staticHeader3->SetLabel(account);
        checkBoxPresentationReleve->Show(false);
        wxString help = staticSearchHelp->GetLabel();
        help.Replace(_("Parties"), _("Share name"));
        help.Replace(_("Notes, "), wxEmptyString);
        staticSearchHelp->SetLabel(help);
        compte = account;

        // The associated account's balance, read without touching the list.
        const wxString associatedType = StoredAccountType(*db, compteAssocie);
        GetAccountData(compteAssocie, exerciseLabel, HorizonFor(associatedType), false);
        wxSQLite3Statement query =
            db->PrepareStatement("SELECT * FROM Mouvements WHERE Compte=? AND (Nature = " +
                                 wxString(nature::kBankLineSql) + " OR Nature = '') ORDER BY DateOperation");
        query.Bind(1, compteAssocie);
        wxSQLite3ResultSet rows = query.ExecuteQuery();
        const Movements movements = ReadMovements(rows);
        rows.Finalize();
        displayTotalsToDate = false;
        soldeToDate = soldeProjected = soldeReconciled = soldeInitial;
        FillRequest request;
        request.openingBalance = soldeInitial;
        request.today = todayIso;
        FillOutputs outputs;
        outputs.balanceToDate = &soldeToDate;
        outputs.balanceTotal = &soldeProjected;
        outputs.balanceReconciled = &soldeReconciled;
        ComputeBalances(movements, request, outputs);

        const wxString currency =
            FirstBound(*db, "SELECT Currency FROM ComptesCourants WHERE Compte = ?", compteAssocie);
        wxString balance = _(" - balance: A*mount (C*urrency)");
        balance.Replace("A*mount", CentsText(soldeProjected, true));
        balance.Replace("C*urrency", currency);
        staticCCAssocie->SetLabel("(" + _("Associated current account: ") + compteAssocie + balance + ")");
        staticCCAssocie->SetFont(headerFont);
    }
    else
    {
        checkBoxPresentationReleve->Enable(true);
        staticCCAssocie->SetLabel(wxEmptyString);
        enteredOrdinals.Clear();
        Update();
        staticSearchHelp->SetLabel(_("In Parties, Amounts,\nNotes, (full or partial)"));
        CaptionBalances(*this);
        staticSoldeEngage->SetLabel(compteType == "Life Insurance" ? _("Initial") : _("Engaged*"));
        staticHeader3->SetLabel(accountModifiable ? account : account + _(" (Inactive)"));
    }
    for (size_t position = 0; position < 5 && position < menuBar->GetMenuCount(); ++position)
        menuBar->EnableTop(position, true);
    AddMnemonics(this);
    Layout();
    Update();
}

void Accounts::SetHeaderFont(wxSizer* sizer, const wxFont& font)
{
    const int size = font.GetPointSize();
    headerFontLarge = font;
    headerFontLarge.SetPointSize(size + 6);
    headerFontLarge.SetWeight(wxFONTWEIGHT_BOLD);
    headerFont = font;
    headerFont.SetPointSize(size + 2);
    // Each label its font once: the heading given the plain font and then
    // its own at once was drawn plain after a change of year.
    std::map<const wxWindow*, wxFont> own = {{staticAccountName, headerFontLarge}, {staticHeader3, headerFontLarge}};
    for (wxWindow* text : std::initializer_list<wxWindow*>{
             staticInfo, staticSoldeEngage, staticCaptionToCome, staticCaptionProjected, staticCaptionReconciled,
             staticSoldeToDate, staticSoldeToCome, staticSoldeProjected, staticSoldeReconciled, staticEncoursCarte})
        own[text] = headerFont;
    SetFontAllSizer(sizer, font, own);
    // Those outside the sizer too.
    for (const auto& [window, ownFont] : own)
        const_cast<wxWindow*>(window)->SetFont(ownFont);
    fitPassesLeft = 3;
    FitCommandButtons();
    Layout();
}

void Accounts::ShowStatusText(const wxString& text)
{
    // Wrapped to the balances' width: on one line the help alone makes the
    // command zone wider than a 1280-pixel screen.
    staticStatus->SetLabel(text);
    staticStatus->Wrap(std::max(staticBoxBalances->GetBestSize().x, 30 * staticStatus->GetCharWidth()));
    staticStatus->Fit();
}

void Accounts::FitCommandButtons()
{
    // The screen's button width is a floor: a larger font or a longer
    // translation must not cut the caption. GTK's own measure lags behind a
    // new font until the window is drawn, so the caption is measured here in
    // the button's font; GTK's measure, once it has caught up, still wins.
    for (wxButton* button : {buttonInterro, buttonOrdonner, buttonUndo, buttonComptes})
    {
        const wxSize caption(button->GetTextExtent(button->GetLabelText()).x, button->GetCharHeight());
        button->SetMinSize(wxDefaultSize);
        button->InvalidateBestSize();
        const wxSize best = button->GetBestSize();
        const int width = std::max({buttonWidth, wxButton::GetDefaultSize(this).x, caption.x + buttonChrome.x});
        button->SetMinSize(wxSize(std::max(width, best.x), std::max(caption.y + buttonChrome.y, best.y)));
    }
    FitFrameCaptions(sizerCommandZone);
    // The search box shows its prompt whole; what is typed scrolls.
    const int promptWidth = std::max(comboBoxSearch->GetTextExtent(_("Search...")).x,
                                     comboBoxSearch->GetTextExtent(comboBoxSearch->GetValue()).x);
    comboBoxSearch->SetMinSize(wxDefaultSize);
    comboBoxSearch->InvalidateBestSize();
    wxSize search = comboBoxSearch->GetBestSize();
    if (searchChrome.x > 0)
    {
        // wx gives a combo box with no choices a 100-pixel text.
        search.x = std::max({search.x, promptWidth + searchChrome.x + 1, 100 + searchChrome.x});
        search.y = std::max(search.y, comboBoxSearch->GetCharHeight() + searchChrome.y);
    }
    else
        search.x = std::max(search.x, comboBoxSearch->GetSizeFromTextSize(promptWidth).x);
    comboBoxSearch->SetMinSize(search);

    Unbind(wxEVT_PAINT, &Accounts::FitCommandButtonsAfterPaint, this);
    Bind(wxEVT_PAINT, &Accounts::FitCommandButtonsAfterPaint, this);
}

void Accounts::LearnButtonChrome()
{
    // What GTK adds around a caption is the same for every button: the
    // buttons agreeing on it show that GTK measures them in their font now.
    // A button at the toolkit's default size says nothing.
    const wxSize floor = wxButton::GetDefaultSize(this);
    std::vector<int> widths, heights;
    for (wxButton* button : {buttonInterro, buttonOrdonner, buttonUndo, buttonComptes})
    {
        if (!button->IsShownOnScreen())
            continue;
        // GTK's measure counts the minimum size given: FitCommandButtons
        // gives it again.
        button->SetMinSize(wxDefaultSize);
        button->InvalidateBestSize();
        const wxSize best = button->GetBestSize();
        if (best.x > floor.x)
            widths.push_back(best.x - button->GetTextExtent(button->GetLabelText()).x);
        if (best.y > floor.y)
            heights.push_back(best.y - button->GetCharHeight());
    }
    const auto agreed = [](const std::vector<int>& values, int& chrome) {
        if (values.size() < 2)
            return;
        const auto [least, most] = std::minmax_element(values.begin(), values.end());
        if (*most - *least <= 2)
            chrome = *most;
    };
    agreed(widths, buttonChrome.x);
    agreed(heights, buttonChrome.y);
}

void Accounts::FitCommandButtonsAfterPaint(wxPaintEvent& event)
{
    event.Skip();
    Unbind(wxEVT_PAINT, &Accounts::FitCommandButtonsAfterPaint, this);
    // Not while painting; the call goes with the frame if it is destroyed.
    CallAfter([this] {
        if (IsClosing())
            return;
        // Every size wx kept was measured in the old font (a frame's label
        // included): measure again.
        const std::function<void(wxWindow*)> forget = [&forget](wxWindow* window) {
            window->InvalidateBestSize();
            for (wxWindow* child : window->GetChildren())
                if (!child->IsTopLevel())
                    forget(child);
        };
        forget(this);
        LearnButtonChrome();
        const wxSize entry = EntryChrome(comboBoxSearch);
        if (entry.x > 0 && entry.y >= 0)
            searchChrome = entry;
        const wxSize before = comboBoxSearch->GetMinSize();
        const int passes = fitPassesLeft;
        FitCommandButtons();
        Layout();
        // A size that moved may move GTK's measure again: one more pass after
        // the next paint, a few at most.
        if (comboBoxSearch->GetMinSize() != before && passes > 0)
            fitPassesLeft = passes - 1;
        else
            Unbind(wxEVT_PAINT, &Accounts::FitCommandButtonsAfterPaint, this);
        if (fontFitPending)
            CheckCommandZoneFits();
    });
}

void Accounts::AdjustColour(long row, bool future)
{
    const bool odd = row % 2 != 0;
    const wxColour& colour = future ? (odd ? lightBlue : darkBlue) : (odd ? lightGreen : darkGreen);
    listCtrlMouvements->SetRowBackground(row, colour);
}

void Accounts::OnSoldeEngageLeftUp(wxMouseEvent&)
{
    if (sortColumn != "DateOperation" || stocksAccountShown)
    {
        wxMessageBox(_("'Totals to-date' info can only be displayed when page is sorted by transaction date"),
                     _("Message"), wxOK | wxCENTRE, this);
        return;
    }
    if (totalsToDateOrdinal != -1)
    {
        // Only the line this fill placed, still where it was put.
        if (totalsToDateOrdinal < listCtrlMouvements->RowCount() &&
            listCtrlMouvements->RowOrdinal(totalsToDateOrdinal).empty() &&
            listCtrlMouvements->Cell(totalsToDateOrdinal, colDate) == _("Totals to-date"))
            listCtrlMouvements->RemoveRow(totalsToDateOrdinal);
        totalsToDateOrdinal = -1;
        return;
    }

    ChoixDateDTX dtx;
    dtx.Prompt = _("Last included date");
    bool chosen = false;
    {
        ChoixDate dialog(this, 10136, wxEmptyString, wxDefaultPosition, wxSize(400, 300),
                         wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxRESIZE_BORDER | wxTAB_TRAVERSAL);
        dialog.dtx = dtx;
        chosen = dialog.ShowModal() != wxID_CANCEL;
        if (chosen)
            dtx = dialog.dtx;
    }
    totalsToDateText = chosen ? dtx.SelectedDate : wxString();
    GuardDatabase(this, {db}, [&] {
        RefreshDisplay(compte, cutoffDate, true, !totalsToDateText.empty());
    });
    if (totalsToDateOrdinal != -1)
        listCtrlMouvements->EnsureVisible(totalsToDateOrdinal);
}
