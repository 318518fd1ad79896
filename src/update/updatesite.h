#pragma once
// Where the update check looks and how long it waits. The site's address is
// a build setting (TALLORA_UPDATE_SITE); tests point it at a server of their
// own. An empty address ends every check at once, without a word.

#include <wx/string.h>

struct UpdateSite
{
    wxString address;           // "https://host[:port]", no trailing slash
    long checkTimeoutMs = 20000; // the version file and the archive probe
    long connectTimeoutMs = 10000;
    long stallTimeoutMs = 30000; // a download that receives nothing that long
    long long maxArchiveBytes = 200LL * 1024 * 1024; // a larger archive is refused unwritten
};

// A version file is a few lines: a larger one is refused.
const long long maxVersionFileBytes = 64 * 1024;

// The settings in force (the build's unless a test replaced them).
const UpdateSite& CurrentUpdateSite();
void SetUpdateSite(const UpdateSite& site);

// Only HTTPS, or plain HTTP to 127.0.0.1 (the tests' own server), may be
// asked for anything.
bool IsAllowedUpdateAddress(const wxString& url);

// "<site>/<product>/<product>LatestVersion"
wxString VersionFileUrl(const wxString& site, const wxString& productName);
// "<site>/<product>/<product><digits><extension>"
wxString ArchiveUrl(const wxString& site, const wxString& productName, const wxString& digits,
                    const wxString& extension);
