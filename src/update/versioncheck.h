#pragma once
// The update check each start runs: it asks the update site for its version
// file and, for a newer version whose archive's digest the file lists,
// probes for the archive. It has no window: the main window polls resultCode
// from its timer, asks the user, and makes the update window (newversion.h)
// only for a download the user asked for.

#include "update/updatesite.h"
#include "update/webrequest.h"

#include <wx/event.h>

#include <memory>
#include <string>

class VersionCheck : public wxEvtHandler
{
public:
    // What the check has found (resultCode).
    enum
    {
        Pending = -1,
        Failed = 0,
        NewerListed = 1,
        UpToDate = 2,
        ArchiveFound = 3,
    };

    // currentVersion as shown ("2.2122"); localeName chooses the language of
    // what is new ("fr_FR").
    VersionCheck(const wxString& productName, const wxString& archiveExtension, const wxString& currentVersion,
                 const wxString& localeName);
    ~VersionCheck() override;

    // The version file, then (the caller's next step) the archive probe.
    void CheckNewVersion();
    void VerifyFileExists();
    // Ends the request in flight without a word.
    void StopRequest();

    wxString productName;
    wxString archiveExtension;
    wxString currentVersion;
    wxString currentDigits;
    wxString uiLanguage;
    std::string bodyText; // the version file's bytes received so far
    wxString latestDigits;
    wxString whatsNew;
    std::string archiveSha256;
    wxString downloadUrl;
    int resultCode = Pending;
    std::unique_ptr<WebRequest> webRequest;
    UpdateSite site; // where to look, how long to wait

private:
    void StartRequest(const wxString& url, WebRequest::Storage storage, bool headOnly, long long maxBytes);
    void OnRequestData(WebRequestEvent& event);
    void OnWebRequestState(WebRequestEvent& event);

    bool probing = false; // the archive probe, else the version file
    int requestId = 0;
};
