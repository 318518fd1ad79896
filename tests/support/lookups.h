#pragma once
// The texts the program asks the catalogue for while the object lives that
// the catalogue has no translation for: texts chosen at run time
// (wxGetTranslation of a variable) that no source scan can list.

#include <set>
#include <string>

namespace testsupport
{

class CatalogueLookups
{
public:
    CatalogueLookups();
    ~CatalogueLookups();
    CatalogueLookups(const CatalogueLookups&) = delete;
    CatalogueLookups& operator=(const CatalogueLookups&) = delete;
    std::set<std::string> Untranslated() const;
};

} // namespace testsupport
