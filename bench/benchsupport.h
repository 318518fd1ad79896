#pragma once
// Set-up shared by the benchmarks: a temporary folder, and accounts recorded
// as the account form records them.

#include "accounts/account_recording.h"

#include <wx/filefn.h>
#include <wx/filename.h>

#include <stdexcept>

namespace benchsupport
{

// A new empty folder under the system's temporary folder, ending with "/".
inline wxString TempFolder()
{
    wxString folder = wxFileName::CreateTempFileName("tallora-bench");
    wxRemoveFile(folder);
    wxFileName::Mkdir(folder, 0700);
    return folder + "/";
}

// An account with card cut-off and debit days, statement day 15, euros.
inline void AddAccount(wxSQLite3Database* db, const wxString& name, const wxString& type, const wxString& balance,
                       const wxString& cardCutoffDay, const wxString& cardDebitDay)
{
    accounts::AccountForm form;
    form.name = name;
    form.type = type;
    form.typeChosen = true;
    form.balance = balance;
    form.separatorComma = true;
    form.cardCutoffDay = cardCutoffDay;
    form.cardDebitDay = cardDebitDay;
    form.statementDay = "15";
    form.rankInstrument = "1";
    form.rankDateOperation = "2";
    form.rankMontant = "3";
    form.monthStart = "1";
    form.monthEnd = "12";
    form.currency = "EUR";
    form.bank = "Bank";
    form.accountNumber = "1";
    if (accounts::RecordAccount(db, false, form, accounts::StoredAccount(), accounts::AccountLists(),
                                accounts::ShareCategories())
            .outcome != accounts::RecordOutcome::Recorded)
        throw std::runtime_error("account not recorded");
}

} // namespace benchsupport
