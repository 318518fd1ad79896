#pragma once
// SHA-256 of the downloaded archive, checked against the digest the version
// file lists before anything is unpacked.

#include <wx/string.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

class Sha256
{
public:
    Sha256();
    void Update(const void* data, size_t size);
    // The digest as 64 lower-case hexadecimal digits; ends the computation.
    std::string HexDigest();

private:
    void Block(const uint8_t* block);

    std::array<uint32_t, 8> state;
    std::array<uint8_t, 64> buffer;
    size_t buffered = 0;
    uint64_t length = 0;
};

std::string Sha256Hex(const std::string& data);

// The digest of a file's bytes; "" when it cannot be read.
std::string Sha256OfFile(const wxString& path);
