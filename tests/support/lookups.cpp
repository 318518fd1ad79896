#include "lookups.h"

#include <wx/translation.h>

#include <dlfcn.h>
#include <mutex>

namespace
{

std::mutex guard;
std::set<std::string>* recorded = nullptr;

} // namespace

// Every lookup of the program (the inline wxGetTranslation and _) reaches
// the library through this one member: a program that links this file sees
// each lookup on its way to the library's own.
const wxString* wxTranslations::GetTranslatedString(const wxString& origString, const wxString& domain,
                                                    const wxString& context) const
{
    using Original = const wxString* (*)(const wxTranslations*, const wxString&, const wxString&, const wxString&);
    static const auto original =
        reinterpret_cast<Original>(dlsym(RTLD_NEXT, "_ZNK14wxTranslations19GetTranslatedStringERK8wxStringS2_S2_"));
    const wxString* found = original(this, origString, domain, context);
    if (found == nullptr && !origString.empty())
    {
        const std::lock_guard<std::mutex> lock(guard);
        if (recorded != nullptr)
            recorded->insert(origString.utf8_string());
    }
    return found;
}

namespace testsupport
{

CatalogueLookups::CatalogueLookups()
{
    const std::lock_guard<std::mutex> lock(guard);
    recorded = new std::set<std::string>;
}

CatalogueLookups::~CatalogueLookups()
{
    const std::lock_guard<std::mutex> lock(guard);
    delete recorded;
    recorded = nullptr;
}

std::set<std::string> CatalogueLookups::Untranslated() const
{
    const std::lock_guard<std::mutex> lock(guard);
    return recorded != nullptr ? *recorded : std::set<std::string>();
}

} // namespace testsupport
