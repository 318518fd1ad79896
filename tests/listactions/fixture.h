#pragma once
// The account view's frame over real files, with what the list actions'
// tests add: transfers, composites and securities trades written as the
// program records them, whole-file dumps, and an answer for the
// move-or-delete dialog.

#include "../view/viewfixture.h"

#include "listactions/moveordeletemovement.h"

#include <wx/testing.h>

namespace listtest
{

class ListActionsTest : public viewtest::ViewTest
{
protected:
    void SetUp() override;

    // A transfer as the transaction form records it: the row and its twin
    // in the other account (third party = this account); gives the row's number.
    wxString AddTransfer(const wxString& from, const wxString& to, const wxString& date, long cents,
                         const wxString& sense = "D");
    // A composite amount: its bank line ('Global') and elements with their
    // own detail notes; gives the bank line's number.
    wxString AddComposite(const wxString& account, const wxString& date, const wxString& note,
                          const std::vector<long>& elements, const wxString& elementNature = "Detail");
    // A share in Titres with a count and an average.
    void AddShare(const wxString& name, long count, long countInAverage, double average);
    // A securities operation with the rows the securities entry writes:
    // its MouvementsTitres row, the cash row in the associated account, and
    // the share count; gives the securities row's number.
    wxString AddTrade(const wxString& account, const wxString& associated, const wxString& date,
                      const wxString& operation, const wxString& share, long quantity, long cost, long fees,
                      long dividends = 0);

    // Every table of a file, each row with its values quoted by type.
    static std::vector<std::string> Dump(const wxString& file);
    std::vector<std::string> YearDump() { return Dump(yearFile); }
    std::vector<std::string> GlobalDump() { return Dump(globalFile); }

    // Right-click state of a row as the list's click leaves it.
    void Click(long row);
    // The list row that shows this number.
    long RowOf(const wxString& ordinal) const;
    wxString Cell(long row, long column) const;
};

// Answers the move-or-delete dialog: a result code and, for a move, the
// target account; keeps what the dialog was given.
class AnswerMoveDelete : public wxExpectModalBase<MoveOrDeleteMovement, AnswerMoveDelete>
{
public:
    explicit AnswerMoveDelete(int code, const wxString& target = wxString(),
                              MoveOrDeleteMovementDTX* seen = nullptr)
        : code(code), target(target), seen(seen)
    {
    }

protected:
    int OnInvoked(MoveOrDeleteMovement* dialog) const override;

private:
    int code;
    wxString target;
    MoveOrDeleteMovementDTX* seen;
};

} // namespace listtest
