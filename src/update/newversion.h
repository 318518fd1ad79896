#pragma once
// The update window: made hidden at each start-up, it checks the update site
// for a newer version, probes for its archive and, once shown by the main
// window, downloads it, checks its digest and unpacks it into a new folder on
// the desktop. It tells the main window how far it got through resultCode,
// which the main window's new-version timer polls.

#include "update/updatesite.h"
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
    // What the window reports (resultCode).
    enum
    {
        Pending = -1,
        Failed = 0,
        NewerListed = 1,
        UpToDate = 2,
        ArchiveFound = 3,
    };

    NewVersion();
    NewVersion(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos,
               const wxSize& size, long style, const wxString& productName,
               const wxString& targetFolder, const wxFont& font, const wxString& archiveExtension,
               const wxString& currentVersion, const wxString& localeName);
    ~NewVersion() override;

    bool Create(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos,
                const wxSize& size, long style, const wxString& productName,
                const wxString& targetFolder, const wxFont& font, const wxString& archiveExtension,
                const wxString& currentVersion, const wxString& localeName);
    void CreateControls();

    // The version check (the version file), then the archive probe.
    void CheckNewVersion();
    void VerifyFileExists();
    // Shown modally: starts the download.
    bool TransferDataToWindow() override;

    void OnRequestData(WebRequestEvent& event);
    void OnWebRequestState(WebRequestEvent& event);
    void OnProgressTimer(wxTimerEvent& event);
    void OnButtonClick(wxCommandEvent& event);
    // Checks the downloaded archive and starts tar on it; the window goes on
    // (its gauge moving) until tar ends, then tells the user and ends the
    // modal run: 5100 once unpacked, else the window stays with the failure.
    void ProcessDownloadedFile(const wxString& archive);
    void OnTarEnded(wxProcessEvent& event);
    bool IsUnpacking() const { return tarProcess != nullptr; }
    // Ends the request in flight without a word (a new check replaces this one).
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
    wxString currentDigits;
    wxString uiLanguage;
    std::string bodyText; // the version file's bytes received so far
    wxString latestDigits;
    wxString latestDotted;
    wxString whatsNew;
    std::string archiveSha256;
    std::string receivedSha256; // of the archive, as it arrived
    wxString downloadUrl;
    int resultCode = Pending;
    int requestMode = 2; // 2 the check, 0 the probe, 1 the download
    std::unique_ptr<WebRequest> webRequest;
    int requestId = 0;
    wxTimer progressTimer;

    UpdateSite site;              // where to look, how long to wait
    wxString tarProgram;          // "/bin/tar"
    wxString unpackedFolder;      // the new folder once unpacked

private:
    void StartRequest(const wxString& url, WebRequest::Storage storage, bool headOnly,
                      long totalMs, long long maxBytes);
    void ShowFailure(const wxString& text);
    void ShowUnpacked(const wxString& folder);

    wxProcess* tarProcess = nullptr;
    wxString unpackingArchive;
    wxString unpackingFolder;
};
