#pragma once
// The program's catalogue in French for the life of the object, for tests of
// texts the program builds from translated words.

namespace testsupport
{

class FrenchCatalogue
{
public:
    FrenchCatalogue();
    ~FrenchCatalogue();
    FrenchCatalogue(const FrenchCatalogue&) = delete;
    FrenchCatalogue& operator=(const FrenchCatalogue&) = delete;
    bool loaded = false;
};

} // namespace testsupport
