// The pure pieces of the update check: the digest, the version file, the
// version order and the addresses that may be asked for.

#include "fixture.h"

#include "update/sha256.h"
#include "update/updatesite.h"
#include "update/versionfile.h"

#include <wx/ffile.h>

using namespace updatetest;

// The known digests cover no input, a short one, one of 56 bytes and one of many blocks; the
// slices then check that Update gives the same digest however the data is cut.
TEST(Sha256, StandardVectors)
{
    EXPECT_EQ(Sha256Hex(""), "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
    EXPECT_EQ(Sha256Hex("abc"), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
    EXPECT_EQ(Sha256Hex("abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq"),
              "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1");
    EXPECT_EQ(Sha256Hex(std::string(1000000, 'a')),
              "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0");
    // Lengths around the padding boundary, fed in uneven slices.
    for (size_t length : {55u, 56u, 63u, 64u, 65u, 119u, 120u})
    {
        const std::string data(length, 'x');
        Sha256 sliced;
        // Thirteen doesn't divide the 64-byte block: the fifth slice starts at 52, so from 65
        // bytes on it runs over the block's end and its last byte has to be carried into the next.
        // Padding needs 9 bytes, so 55 still fits in one block and 56 takes a second; 119 and 120
        // are the same edge one block later.
        for (size_t at = 0; at < data.size(); at += 13)
            sliced.Update(data.data() + at, std::min<size_t>(13, data.size() - at));
        EXPECT_EQ(sliced.HexDigest(), Sha256Hex(data)) << length;
    }
}

TEST(Sha256, OfAFile)
{
    testsupport::TempDir temp;
    const std::string bytes = MakeArchive();
    ASSERT_FALSE(bytes.empty());
    {
        // The inner scope closes the file, so its bytes are written out before it is read for the
        // digest.
        wxFFile file(temp.File("a.tar.gz"), "wb");
        file.Write(bytes.data(), bytes.size());
    }
    EXPECT_EQ(Sha256OfFile(temp.File("a.tar.gz")), Sha256Hex(bytes));
    EXPECT_EQ(Sha256OfFile(temp.File("missing")), "");
}

TEST(VersionFileReading, Cases)
{
    // Sixty-four hex digits, the length of a SHA-256 digest.
    const std::string sha(64, 'a');
    struct Case
    {
        std::string body;
        const char* language;
        const char* marker;
        const char* digits;
        std::string whatsNew;
        std::string sha;
    };
    // The version is what follows "=" on the first line. The description starts at the language's
    // marker and runs to the next blank line, as "What is new\nmore" does, or to the end of the
    // body, whose last line feed it then keeps.
    const Case cases[] = {
        {"LatestVersion=22123\nSHA-256 " + sha + "\nWhat is new\n\nQuoi de neuf\n", "fr", "Quoi",
         "22123", "Quoi de neuf\n", sha},
        {"LatestVersion=22123\nSHA-256 " + sha + "\nWhat is new\nmore\n\nQuoi de neuf\n", "en",
         "What", "22123", "What is new\nmore", sha},
        // No "=": the version is the first line.
        {"22123\nWhat", "en", "What", "22123", "What", ""},
        // No line feed after the version.
        {"V=22123", "en", "What", "22123", "", ""},
        // A language without its part.
        {"V=22123\nWhat is new\n", "de", "Was", "22123", "", ""},
        // A digest after the descriptions is not the archive's; a short one
        // is none; upper-case digits are read in lower case.
        {"V=1\nWhat\nSHA-256 " + sha + "\n", "en", "What", "1", "What\nSHA-256 " + sha + "\n", ""},
        {"V=1\nSHA-256 abc\n", "en", "What", "1", "", ""},
        {"V=1\r\nSHA-256: " + std::string(64, 'B') + "\r\n", "en", "What", "1", "", std::string(64, 'b')},
    };
    for (const Case& c : cases)
    {
        const VersionFile file = ReadVersionFile(c.body, c.language, c.marker);
        EXPECT_EQ(file.latestDigits, c.digits) << c.body;
        EXPECT_EQ(file.whatsNew, wxString::FromUTF8(c.whatsNew.c_str())) << c.body;
        EXPECT_EQ(file.sha256, c.sha) << c.body;
    }
}

TEST(VersionFileReading, TextIsUtf8AndPiecesGiveTheWhole)
{
    const std::string body = "V=22123\nWhat\n\nQuoi de neuf : l'\xc3\xa9t\xc3\xa9 arrive\n";
    EXPECT_EQ(ReadVersionFile(body, "fr", "Quoi").whatsNew,
              wxString::FromUTF8("Quoi de neuf : l'\xc3\xa9t\xc3\xa9 arrive\n"));
    // Cut inside a character: what is readable stays readable, and the whole
    // body gives the same result as in one piece.
    const std::string cut = body.substr(0, body.find("\xa9"));
    EXPECT_EQ(ReadVersionFile(cut, "fr", "Quoi").latestDigits, "22123");
    // The cut leaves the first of the two bytes of an accented letter at the end. Only the text
    // before it is checked, since that is what has to survive.
    EXPECT_TRUE(ReadVersionFile(cut, "fr", "Quoi").whatsNew.StartsWith("Quoi de neuf : l'"));
}

TEST(VersionOrder, NumbersPartByPart)
{
    struct Case
    {
        const char* current;
        const char* latest;
        bool newer;
    };
    // The first digit is one number and the rest another, so "29" is 2.9 and older than "210",
    // 2.10, though "23" is older than "22122". Anything but digits is never newer, not even a
    // space or a carriage return around a good number. The last two don't fit in 64 bits: 23 nines
    // still count as larger than 2122, 23 zeros as 0.
    const Case cases[] = {
        {"22122", "22122", false}, {"22122", "22123", true},  {"22122", "22121", false},
        {"29", "210", true},       {"210", "29", false},      {"22122", "30", true},
        {"22122", "3", true},      {"22122", "23", false},    {"22122", "2x", false},
        {"22122", "", false},      {"22122", " 22123", false}, {"22122", "22123\r", false},
        {"22122", "299999999999999999999999", true}, {"22122", "200000000000000000000000", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsNewerVersion(c.current, c.latest), c.newer) << c.current << " " << c.latest;
    EXPECT_EQ(DottedVersion("22123"), "2.2123");
    EXPECT_EQ(DottedVersion("210"), "2.10");
}

TEST(UpdateAddresses, OnlyHttpsOrTheLoopback)
{
    // Plain http passes only for the loopback address, with or without a port, which is what lets
    // the tests use a local server.
    for (const char* url : {"https://www.tallora.org/Tallora/TalloraLatestVersion",
                            "http://127.0.0.1:8080/x", "http://127.0.0.1/x"})
        EXPECT_TRUE(IsAllowedUpdateAddress(url)) << url;
    for (const char* url : {"http://www.tallora.org/x", "ftp://127.0.0.1/x", "file:///etc/passwd",
                            "http://127.0.0.1.evil.org/x", "http://127.0.0.1:80@evil.org/x",
                            "https://user@evil.org/x", "http://127.0.0.1:8x/", "https:///x", ""})
        EXPECT_FALSE(IsAllowedUpdateAddress(url)) << url;
    // The base address is given without a closing slash; the program's name is used twice, as the
    // folder and as the start of the file name.
    EXPECT_EQ(VersionFileUrl("https://h", "Tallora"), "https://h/Tallora/TalloraLatestVersion");
    EXPECT_EQ(ArchiveUrl("https://h", "Tallora", "22123", ".tar.gz"),
              "https://h/Tallora/Tallora22123.tar.gz");
}
