#pragma once
// The update window: made when the user chooses to download the newer
// version a check found (versioncheck.h), it downloads the archive, checks
// its digest and unpacks it into a new folder on the desktop. It tells the
// main window how far it got through resultCode and its modal result.

#include "update/updatesite.h"
#include "update/versioncheck.h"
#include "update/webrequest.h"

#include <wx/dialog.h>
#include <wx/process.h>
#include <wx/timer.h>

#include <memory>
#include <string>

class wxBoxSizer;
class wxButton;
class wxGauge;
class wxStaticText;

#define ID_NEWVERSION_GAUGE 10093
#define ID_NEWVERSION_BUTTON 10094

class NewVersion : public wxDialog
{
    wxDECLARE_DYNAMIC_CLASS(NewVersion);

public:
    // How the download went (resultCode): the check's codes.
    enum
    {
        Pending = VersionCheck::Pending,
        Failed = VersionCheck::Failed,
    };

    NewVersion();
    NewVersion(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos,
               const wxSize& size, long style, const wxString& productName,
               const wxString& targetFolder, const wxFont& font, const wxString& archiveExtension,
               const wxString& currentVersion);
    ~NewVersion() override;

    bool Create(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos,
                const wxSize& size, long style, const wxString& productName,
                const wxString& targetFolder, const wxFont& font, const wxString& archiveExtension,
                const wxString& currentVersion);
    void CreateControls();

    // What the check found that the download needs: the version, its
    // archive's address and digest.
    void TakeCheck(const VersionCheck& check);
    // Shown modally: starts the download.
    bool TransferDataToWindow() override;

    void OnWebRequestState(WebRequestEvent& event);
    void OnProgressTimer(wxTimerEvent& event);
    void OnButtonClick(wxCommandEvent& event);
    // Checks the downloaded archive and starts tar on it; the window goes on
    // (its gauge moving) until tar ends, then tells the user and ends the
    // modal run: 5100 once unpacked, else the window stays with the failure.
    void ProcessDownloadedFile(const wxString& archive);
    void OnTarEnded(wxProcessEvent& event);
    bool IsUnpacking() const { return tarProcess != nullptr; }
    // Ends the request in flight without a word.
    void StopRequest();

    wxBoxSizer* topSizer = nullptr;
    wxStaticText* textChecking = nullptr;
    wxStaticText* textSite = nullptr;
    wxStaticText* textStatus = nullptr;
    wxGauge* gauge = nullptr;
    wxButton* button = nullptr;

    wxString productName;
    wxString targetFolder;
    wxFont dialogFont;
    wxString archiveExtension;
    wxString currentVersion;
    wxString latestDigits;
    wxString latestDotted;
    std::string archiveSha256;
    std::string receivedSha256; // of the archive, as it arrived
    wxString downloadUrl;
    int resultCode = Pending;
    std::unique_ptr<WebRequest> webRequest;
    int requestId = 0;
    wxTimer progressTimer;

    UpdateSite site;              // how long to wait, how large an archive may be
    wxString tarProgram;          // "/bin/tar"
    wxString unpackedFolder;      // the new folder once unpacked

private:
    void StartDownload();
    void ShowFailure(const wxString& text);
    void ShowUnpacked(const wxString& folder);

    wxProcess* tarProcess = nullptr;
    wxString unpackingArchive;
    wxString unpackingFolder;
};
