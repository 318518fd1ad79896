// A bank's QIF file of 50,000 records imported as the user does it: the
// "Import QIF file" command, the file chosen in its dialog (read, year
// proposed, accounts listed), the account chosen, "Import" (every row
// written in one transaction), the dialog left and the account's list shown
// again in the main window.
//   xvfb-run -a build/bench/bench_qifimport

#include "benchsupport.h"
#include "qif/importquickenfile.h"

#include <wx/choice.h>
#include <wx/ffile.h>
#include <wx/modalhook.h>
#include <wx/textctrl.h>

#include <cstdio>
#include <memory>
#include <string>

namespace
{

// Writes a bank file with this many records, opens the main window on a year with one account and
// times the import command from menu handler to repainted list. The command opens its dialog
// modally, which would wait for a user, so the DriveImport hook steps in, fills the dialog, runs
// its handlers and answers in its place. One shared Fixture holds the folder, the files and the
// window. Each pass first empties the account, and the row count is compared with this constant
// after the last pass.
const int records = 50000;

void WriteQif(const wxString& path)
{
    std::string text = "!Type:Bank\r\n";
    // The longest record takes 73 bytes, so 80 for each avoids any regrowth of the string.
    text.reserve(static_cast<size_t>(records) * 80);
    char line[256];
    for (int i = 0; i < records; ++i)
    {
        // Month comes before day, and the decimal point follows a thousands comma: i = 1 gives
        // D2/2'25, T-1,001.01, Payee 1 and Category 1:Sub. The line with ^ ends a record.
        snprintf(line, sizeof line,
                 "D%d/%d'25\r\nT-%d,%03d.%02d\r\nPPayee %d\r\nLCategory %d:Sub\r\nMMemo %d\r\nC*\r\n^\r\n",
                 i % 12 + 1, i % 28 + 1, i % 3, i % 1000, i % 100, i % 500, i % 40, i);
        text += line;
    }
    // Binary mode keeps the CR LF pairs exactly as built.
    wxFFile file(path, "wb");
    file.Write(text.data(), text.size());
}

// Works the import dialog as a user does and answers every message.
class DriveImport : public wxModalDialogHook
{
public:
    wxString path;
    int dialogs = 0;

protected:
    // wxWidgets calls this before it shows a modal dialog. Any result other than wxID_NONE becomes
    // the result of ShowModal, and the dialog is not shown.
    int Enter(wxDialog* dialog) override
    {
        auto* import = dynamic_cast<ImportQuickenFile*>(dialog);
        // Message boxes and other dialogs are answered with OK, as they would otherwise block the
        // run.
        if (import == nullptr)
            return wxID_OK;
        ++dialogs;
        import->TransferDataToWindow();
        import->textCtrlQifFile->SetValue(path);
        import->choiceQifAccount->SetStringSelection("Main");
        // Selecting an entry from code sends no event, so the handler is called by hand, before
        // the import that needs the account.
        wxCommandEvent choose(wxEVT_CHOICE, ID_CHOICE_QIF_ACCOUNT);
        import->OnCHOICEQifAccountSelected(choose);
        wxCommandEvent click(wxEVT_BUTTON, wxID_OK);
        import->OnProcessClick(click);
        // The import is already done inside OnProcessClick; this only leaves the dialog.
        return wxID_CANCEL;
    }
    void Exit(wxDialog*) override {}
};

struct Fixture
{
    Fixture()
    {
        folder = benchsupport::TempFolder();
        yearFile = folder + "Tallora2025.db";
        {
            wxSQLite3Database year;
            benchsupport::CreateYear(year, yearFile);
            benchsupport::AddAccount(&year, "Main", "Checking", "1000,00", "5", "10");
            // Closed before the main window opens the same file.
            year.Close();
        }
        qif = folder + "bank.qif";
        WriteQif(qif);
        frame = benchsupport::OpenMainWindow(folder, yearFile);
        frame->dataFolder = folder;
        frame->appName = "Tallora";
        frame->Show();
        frame->compteType = frame->LoadCompteCourant("Main", frame->baseFile);
        frame->compte = "Main";
        frame->Update();
    }
    ~Fixture()
    {
        // The window goes first because it works on the year file in that folder.
        benchsupport::CloseMainWindow(frame);
        benchsupport::RemoveFolder(folder);
    }
    wxString folder;
    wxString yearFile;
    wxString qif;
    Accounts* frame = nullptr;
};

void ImportFiftyThousandRecords(benchmark::State& state)
{
    Fixture& f = benchsupport::Shared<Fixture>();
    DriveImport drive;
    drive.path = f.qif;
    // The hook is a local object, so it must be unregistered before the function ends.
    drive.Register();
    for (auto _ : state)
    {
        state.PauseTiming();
        // Without this, rows would pile up from pass to pass and the final count would not match.
        f.frame->db->ExecuteUpdate("DELETE FROM Mouvements");
        // The opening balance of 1000,00 in cents, so each pass starts from the same figure.
        f.frame->db->ExecuteUpdate("UPDATE ComptesCourants SET SoldeInitial = 100000");
        // Loads the account again so that the list on screen is empty too when timing starts.
        f.frame->compteType = f.frame->LoadCompteCourant("Main", f.frame->baseFile);
        f.frame->Update();
        state.ResumeTiming();

        wxCommandEvent command(wxEVT_MENU, ID_MENUITEM_GESTION_IMPORT_QIF);
        f.frame->OnMENUITEMGestionImportQifClick(command);
        // Paints at once, inside the measured time, rather than when the program is next idle.
        f.frame->Update();
    }
    drive.Unregister();
    const long long rows = f.frame->db->ExecuteScalar("SELECT COUNT(*) FROM Mouvements");
    if (rows != records)
        state.SkipWithError("rows missing");
    state.counters["rows shown"] = static_cast<double>(f.frame->listCtrlMouvements->RowCount());
}
BENCHMARK(ImportFiftyThousandRecords)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char** argv)
{
    return benchsupport::RunBenchmarks(argc, argv, [] { benchsupport::ReleaseShared<Fixture>(); });
}
