// Every seed of every fuzz corpus through its reader in the ordinary build,
// so that the entry points and the corpora cannot rot while the fuzzers
// themselves are built only on demand. A broken promise aborts the program.

#include "readers.h"

#include <gtest/gtest.h>

#include <wx/dir.h>

#include <fstream>
#include <iterator>
#include <string>

namespace
{

using Reader = void (*)(const uint8_t*, size_t);

int FeedCorpus(const wxString& target, Reader reader)
{
    const wxString folder = wxString(TALLORA_FUZZ_CORPUS) + "/" + target;
    wxArrayString files;
    wxDir::GetAllFiles(folder, &files, wxEmptyString, wxDIR_FILES);
    for (const wxString& path : files)
    {
        std::ifstream file(path.fn_str(), std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
        SCOPED_TRACE(path.utf8_string());
        reader(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
    }
    return static_cast<int>(files.size());
}

} // namespace

TEST(FuzzCorpora, EverySeedGoesThroughItsReader)
{
    const struct
    {
        const char* target;
        Reader reader;
    } targets[] = {
        {"qif_reader", fuzzing::QifText}, {"qif_import", fuzzing::QifImportText},
        {"version_file", fuzzing::VersionText}, {"amounts", fuzzing::AmountText},
        {"dates", fuzzing::DateText}, {"quote_pages", fuzzing::QuotePageText},
    };
    for (const auto& t : targets)
        EXPECT_GE(FeedCorpus(t.target, t.reader), 10) << t.target;
}
