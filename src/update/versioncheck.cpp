#include "update/versioncheck.h"

#include "update/versionfile.h"

#include <wx/intl.h>

VersionCheck::VersionCheck(const wxString& product, const wxString& extension, const wxString& current,
                           const wxString& localeName)
    : productName(product), archiveExtension(extension), currentVersion(current), currentDigits(current),
      uiLanguage(localeName.Left(2)), site(CurrentUpdateSite())
{
    currentDigits.Replace(".", "");
    if (uiLanguage.empty())
        uiLanguage = "en";
    Bind(EVT_WEBREQUEST_STATE, &VersionCheck::OnWebRequestState, this);
    Bind(EVT_WEBREQUEST_DATA, &VersionCheck::OnRequestData, this);
}

VersionCheck::~VersionCheck()
{
    StopRequest();
}

void VersionCheck::StopRequest()
{
    webRequest.reset();
}

void VersionCheck::StartRequest(const wxString& url, WebRequest::Storage storage, bool headOnly,
                                long long maxBytes)
{
    // Each request has an id of its own, so that events still queued for a
    // request that has been replaced are told apart.
    static int serial = 0;
    requestId = ++serial;
    webRequest = std::make_unique<WebRequest>(this, url, requestId);
    webRequest->SetStorage(storage);
    webRequest->SetHeadOnly(headOnly);
    webRequest->SetTimeouts(site.connectTimeoutMs, site.checkTimeoutMs, site.stallTimeoutMs);
    webRequest->SetMaxBytes(maxBytes);
    webRequest->Start();
}

void VersionCheck::CheckNewVersion()
{
    probing = false;
    resultCode = Pending;
    bodyText.clear();
    // No site configured: nothing to look for, nothing to say.
    if (site.address.empty())
    {
        resultCode = UpToDate;
        return;
    }
    StartRequest(VersionFileUrl(site.address, productName), WebRequest::Storage_None, false, maxVersionFileBytes);
}

void VersionCheck::VerifyFileExists()
{
    probing = true;
    resultCode = Pending;
    StartRequest(downloadUrl, WebRequest::Storage_Memory, true, site.maxArchiveBytes);
}

void VersionCheck::OnRequestData(WebRequestEvent& event)
{
    if (probing || !webRequest || event.GetId() != requestId)
        return;
    // Kept as it arrives and read once, when complete.
    bodyText += event.GetData();
    if (static_cast<long long>(bodyText.size()) > maxVersionFileBytes)
    {
        webRequest.reset();
        bodyText.clear();
        resultCode = Failed;
    }
}

void VersionCheck::OnWebRequestState(WebRequestEvent& event)
{
    // Events of a request already replaced are dropped.
    if (!webRequest || event.GetId() != requestId)
        return;
    switch (event.GetState())
    {
    case WebRequestEvent::State_Failed:
        resultCode = Failed;
        return;
    case WebRequestEvent::State_Completed:
        break;
    case WebRequestEvent::State_Cancelled:
        webRequest.reset();
        return;
    default:
        return;
    }
    if (probing)
        resultCode = ArchiveFound;
    else
    {
        const VersionFile file = ReadVersionFile(bodyText, uiLanguage, wxGetTranslation("What"));
        latestDigits = file.latestDigits;
        whatsNew = file.whatsNew;
        archiveSha256 = file.sha256;
        // A version without the archive's digest could never be trusted:
        // nothing is offered, nothing downloaded.
        if (IsNewerVersion(currentDigits, latestDigits) && archiveSha256.empty())
            resultCode = Failed;
        else if (IsNewerVersion(currentDigits, latestDigits))
        {
            resultCode = NewerListed;
            downloadUrl = ArchiveUrl(site.address, productName, latestDigits, archiveExtension);
        }
        else
            resultCode = UpToDate;
    }
    webRequest.reset();
}
