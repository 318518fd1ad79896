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
};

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
