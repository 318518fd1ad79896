/*
 * Holds the one set of update settings and decides which addresses may be asked. Settings keeps it
 * in a static object built on first use; SetUpdateSite overwrites it whole, which a VersionCheck
 * made earlier does not see because it copied the settings.
 */
#include "update/updatesite.h"

#ifndef TALLORA_UPDATE_SITE
#define TALLORA_UPDATE_SITE "https://www.tallora.org"
#endif

namespace
{

UpdateSite& Settings()
{
    static UpdateSite site{TALLORA_UPDATE_SITE};
    return site;
}

} // namespace

const UpdateSite& CurrentUpdateSite()
{
    return Settings();
}

void SetUpdateSite(const UpdateSite& site)
{
    Settings() = site;
}

bool IsAllowedUpdateAddress(const wxString& url)
{
    wxString rest;
    const bool secure = url.StartsWith("https://", &rest);
    if (!secure && !url.StartsWith("http://", &rest))
        return false;
    const size_t end = rest.find_first_of("/?#");
    const wxString authority = rest.substr(0, end);
    // No user part: "127.0.0.1:80@elsewhere" names elsewhere.
    if (authority.empty() || authority.find_first_of("@\\ ") != wxString::npos)
        return false;
    if (secure)
        return true;
    wxString port;
    if (authority == "127.0.0.1")
        return true;
    if (!authority.StartsWith("127.0.0.1:", &port) || port.empty())
        return false;
    for (wxUniChar c : port)
        if (c < '0' || c > '9')
            return false;
    return true;
}

wxString VersionFileUrl(const wxString& site, const wxString& productName)
{
    return site + "/" + productName + "/" + productName + "LatestVersion";
}

wxString ArchiveUrl(const wxString& site, const wxString& productName, const wxString& digits,
                    const wxString& extension)
{
    return site + "/" + productName + "/" + productName + digits + extension;
}
