/*
 * Installs a French wxTranslations as the program's global one for the object's life, after adding
 * the executable's folder and its parent to the catalogue search paths.
 */
#include "frenchcatalogue.h"

#include <wx/filename.h>
#include <wx/stdpaths.h>
#include <wx/translation.h>

namespace testsupport
{

FrenchCatalogue::FrenchCatalogue()
{
    // The catalogue is built next to the test programs' folder.
    wxFileName build(wxStandardPaths::Get().GetExecutablePath());
    wxFileTranslationsLoader::AddCatalogLookupPathPrefix(build.GetPath());
    build.RemoveLastDir();
    wxFileTranslationsLoader::AddCatalogLookupPathPrefix(build.GetPath());
    auto* translations = new wxTranslations;
    translations->SetLanguage("fr_FR");
    loaded = translations->AddCatalog("fr_FR");
    // Set takes ownership, so the destructor's Set(nullptr) deletes this object.
    wxTranslations::Set(translations);
}

FrenchCatalogue::~FrenchCatalogue()
{
    wxTranslations::Set(nullptr);
}

} // namespace testsupport
