// The French catalogue against the texts the code passes through it: every
// text extracted from src/ must have a French translation, not fuzzy, with
// the same printf placeholders. A failure names each text and where it is.

#include "harness.h"

#include "foundation/ownterms.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

using namespace testsupport;
namespace fs = std::filesystem;

namespace
{

// One entry as ReadPo collects it, from the catalogue as well as from the file xgettext writes.
// Key() joins context and id with the byte 4, so the same id under two contexts makes two keys,
// and the header, where both are empty, has that lone byte as its key.
struct PoEntry
{
    std::string context;
    std::string id;
    std::string plural;
    std::vector<std::string> strs; // msgstr, or msgstr[0], msgstr[1]...
    std::vector<std::string> references;
    std::string flags;
    bool fuzzy = false;

    std::string Key() const { return context + '\004' + id; }
    // Every form must hold text: for a plural, {"%d fichier", ""} counts as not translated, as
    // does an entry without any msgstr.
    bool Translated() const
    {
        return !strs.empty() &&
               std::none_of(strs.begin(), strs.end(), [](const std::string& s) { return s.empty(); });
    }
};

// Takes what stands between the first and the last quote of the line, so a keyword or index in
// front needs no parsing: msgstr[0] "%d fichier" gives %d fichier. Besides \n and \t, an escaped
// character stands for itself, which covers \" and \\.
std::string Unquote(const std::string& line)
{
    const size_t open = line.find('"');
    const size_t close = line.rfind('"');
    std::string out;
    // With a single quote on the line both searches stop at the same place, so close equals open
    // and the result is empty.
    if (open == std::string::npos || close <= open)
        return out;
    for (size_t i = open + 1; i < close; ++i)
    {
        // The bound keeps a backslash just before the closing quote from taking that quote as its
        // escaped character.
        if (line[i] == '\\' && i + 1 < close)
        {
            const char c = line[++i];
            out += c == 'n' ? '\n' : c == 't' ? '\t' : c;
        }
        else
            out += line[i];
    }
    return out;
}

// The reverse of Unquote for newline, tab, quote and backslash. The result never spans two lines,
// which the line numbers kept in CatalogueProblems rely on.
std::string Quote(const std::string& text)
{
    std::string out = "\"";
    for (char c : text)
    {
        if (c == '\n')
            out += "\\n";
        else if (c == '\t')
            out += "\\t";
        else if (c == '"' || c == '\\')
            out += std::string("\\") + c;
        else
            out += c;
    }
    return out + "\"";
}

// Reads a PO or POT file; obsolete entries are left out, the header kept.
std::vector<PoEntry> ReadPo(const fs::path& file)
{
    // A file that cannot be opened gives no line and so an empty list, not an error; every text is
    // then reported as untranslated.
    std::ifstream in(file);
    std::vector<PoEntry> entries;
    PoEntry current;
    // The string of current that a following line holding only a quoted text is appended to. It
    // points into current, so flush must clear it together with the entry.
    std::string* target = nullptr;
    bool started = false;
    // Ends the entry being read. References and flags gathered before any msgctxt or msgid leave
    // started false, so they alone never make an entry.
    auto flush = [&] {
        if (started)
            entries.push_back(current);
        current = PoEntry();
        target = nullptr;
        started = false;
    };
    std::string line;
    while (std::getline(in, line))
    {
        // Tested before the other comments, so that an obsolete line neither closes the entry
        // being read nor adds to it.
        if (line.rfind("#~", 0) == 0)
            continue;
        // A comment after an entry's texts belongs to the next entry. Comments that come before
        // the first msgctxt or msgid find started false and pile up in current.
        if (line.rfind("#", 0) == 0 && started && target != nullptr)
            flush();
        if (line.rfind("#:", 0) == 0)
        {
            // One line may name several places, parted by blanks; Where shows the first.
            std::istringstream refs(line.substr(2));
            std::string ref;
            while (refs >> ref)
                current.references.push_back(ref);
        }
        else if (line.rfind("#,", 0) == 0)
        {
            // Kept with its leading blank: "#, c-format" leaves " c-format", so writing "#," in
            // front restores the line.
            current.flags += line.substr(2);
            current.fuzzy = current.fuzzy || line.find("fuzzy") != std::string::npos;
        }
        else if (line.rfind("msgctxt", 0) == 0)
        {
            // msgctxt opens an entry, so one that already has texts ends here even without a
            // comment between them.
            if (started && target != nullptr && target != &current.context)
                flush();
            started = true;
            current.context = Unquote(line);
            target = &current.context;
        }
        else if (line.rfind("msgid_plural", 0) == 0)
        {
            // This branch has to stand before the one for msgid, as "msgid_plural" begins with
            // "msgid" too.
            current.plural = Unquote(line);
            target = &current.plural;
        }
        else if (line.rfind("msgid", 0) == 0)
        {
            // Only a msgstr already read shows that the previous entry is complete; a msgid right
            // after its msgctxt stays in the same entry.
            if (started && !current.strs.empty())
                flush();
            started = true;
            current.id = Unquote(line);
            target = &current.id;
        }
        else if (line.rfind("msgstr", 0) == 0)
        {
            // Forms are kept in file order and the index in brackets is not read. push_back may
            // move the strings, so target is set anew right after it.
            current.strs.push_back(Unquote(line));
            target = &current.strs.back();
        }
        else if (line.rfind("\"", 0) == 0 && target != nullptr)
            *target += Unquote(line);
    }
    // The last entry has no line after it that would close it.
    flush();
    return entries;
}

// Runs a shell command, returning its exit status and what it wrote.
int RunCommand(const std::string& command, std::string* output)
{
    // Error output is joined to the normal output, since msgfmt writes its findings there and
    // CatalogueProblems parses them.
    FILE* pipe = popen((command + " 2>&1").c_str(), "r");
    if (pipe == nullptr)
        return -1;
    char buffer[4096];
    size_t n;
    // Read to the end before pclose, so that a command with much to say is not held up by a full
    // pipe.
    while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0)
        output->append(buffer, n);
    // This is a wait status, not the bare exit code: on Linux an exit with 1 arrives as 256.
    // Compare it with 0 only.
    return pclose(pipe);
}

// Quotes a path for the shell. Within single quotes only the single quote itself is special; it is
// written as end, escaped quote, start: it's becomes 'it'\''s'.
std::string Shell(const fs::path& path)
{
    std::string out = "'";
    for (char c : path.string())
        out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

std::string Where(const PoEntry& entry)
{
    return entry.references.empty() ? std::string("?") : entry.references.front();
}

// Text, where it is, and what is wrong with it, one line each. Source files
// are named relative to root, which holds src/.
std::vector<std::string> CatalogueProblems(const fs::path& root, const fs::path& po, const fs::path& work,
                                           size_t* extracted = nullptr)
{
    // Three steps: xgettext collects the texts of the code, each is looked up in the catalogue,
    // and those found are written with their translation to a new file for msgfmt. A text that
    // fails the lookup is reported there and not handed to msgfmt. The directory work must exist
    // beforehand.
    std::vector<std::string> problems;
    std::vector<std::string> files;
    // Names are stored relative to root because xgettext gets root through -D; its references then
    // read src/sub/a.cpp:4. A missing src/ makes the iterator throw.
    for (const auto& item : fs::recursive_directory_iterator(root / "src"))
    {
        const std::string extension = item.path().extension().string();
        if (item.is_regular_file() && (extension == ".cpp" || extension == ".h"))
            files.push_back(fs::relative(item.path(), root).string());
    }
    // Directory order is unspecified; sorting keeps the order of the reports the same from run to
    // run.
    std::sort(files.begin(), files.end());
    {
        // The block closes the stream, so the whole list is on disk when xgettext opens it.
        std::ofstream list(work / "files.txt");
        for (const auto& file : files)
            list << file << '\n';
    }
    const fs::path pot = work / "texts.pot";
    std::string output;
    // --force-po writes the file even when no text is found. In the keywords, 1,2 means singular
    // and plural, and the number before t is the count of arguments a call must have, which tells
    // the two forms of wxGetTranslation apart.
    const int status = RunCommand("xgettext --from-code=UTF-8 --language=C++ --force-po --no-wrap"
                           " --keyword=_ --keyword=wxTRANSLATE --keyword=wxPLURAL:1,2"
                           " --keyword=wxGetTranslation:1,1t --keyword=wxGetTranslation:1,2,3t"
                           " -D " + Shell(root) + " -f " + Shell(work / "files.txt") + " -o " + Shell(pot),
                           &output);
    if (status != 0)
        return {"xgettext failed: " + output};

    std::map<std::string, PoEntry> translations;
    // Of two entries with the same key the later one stays; FrenchCatalogueCompilesCleanly is the
    // test for duplicates.
    for (const PoEntry& entry : ReadPo(po))
        translations[entry.Key()] = entry;
    std::string header;
    // Looked for with count first, as operator[] would add an empty entry for a catalogue without
    // header.
    if (translations.count(std::string("\004")) != 0 && !translations["\004"].strs.empty())
        header = translations["\004"].strs.front();

    // Entries to hand to msgfmt for the placeholders: the flags xgettext found
    // in the code, the translation from the catalogue.
    std::ostringstream check;
    // The header tells msgfmt the character set of the accented translations. Quote keeps it on
    // one line however many fields it holds.
    check << "msgid \"\"\nmsgstr " << Quote(header) << "\n\n";
    int line = 4; // after the header's two lines and a blank one
    // First line of each entry in the file for msgfmt, in ascending order, with a pointer into
    // texts. Therefore texts must not change once the loop below has begun.
    std::vector<std::pair<int, const PoEntry*>> starts;
    std::vector<PoEntry> texts = ReadPo(pot);
    // xgettext's own header has an empty id and is no text to translate.
    texts.erase(std::remove_if(texts.begin(), texts.end(), [](const PoEntry& e) { return e.id.empty(); }),
                texts.end());
    // Counted before any text is refused, so the caller can tell a clean result from an extraction
    // that found nothing.
    if (extracted != nullptr)
        *extracted = texts.size();
    for (const PoEntry& text : texts)
    {
        const auto found = translations.find(text.Key());
        if (found == translations.end() || !found->second.Translated())
        {
            problems.push_back(Where(text) + ": no French translation: \"" + text.id + "\"");
            continue;
        }
        // msgfmt leaves fuzzy entries out of what it compiles by default, so the program would
        // show the English text.
        if (found->second.fuzzy)
        {
            problems.push_back(Where(text) + ": French translation is fuzzy: \"" + text.id + "\"");
            continue;
        }
        std::ostringstream entry;
        // The format flag comes from the code's side, so placeholders are compared even where the
        // catalogue entry lacks the flag.
        if (!text.flags.empty())
            entry << "#," << text.flags << "\n";
        entry << "msgid " << Quote(text.id) << "\n";
        if (!text.plural.empty())
        {
            entry << "msgid_plural " << Quote(text.plural) << "\n";
            for (size_t i = 0; i < found->second.strs.size(); ++i)
                entry << "msgstr[" << i << "] " << Quote(found->second.strs[i]) << "\n";
        }
        else
            entry << "msgstr " << Quote(found->second.strs.front()) << "\n";
        const std::string written = entry.str();
        starts.emplace_back(line, &text);
        check << written << "\n";
        line += static_cast<int>(std::count(written.begin(), written.end(), '\n')) + 1;
    }
    const fs::path checked = work / "checked.po";
    {
        std::ofstream out(checked);
        out << check.str();
    }
    // RunCommand appends, so warnings left by xgettext would be read as msgfmt's.
    output.clear();
    if (RunCommand("msgfmt --check-format -o /dev/null " + Shell(checked), &output) != 0)
    {
        std::istringstream errors(output);
        std::string error;
        // Messages about an entry begin with the file name and line; lines without this prefix,
        // such as the closing summary, are passed over.
        const std::string prefix = checked.string() + ":";
        while (std::getline(errors, error))
        {
            if (error.rfind(prefix, 0) != 0)
                continue;
            const int at = std::atoi(error.c_str() + prefix.size());
            const PoEntry* text = nullptr;
            for (const auto& [first, entry] : starts)
                if (first <= at)
                    text = entry;
            if (text == nullptr)
                problems.push_back("msgfmt: " + error);
            else
                problems.push_back(Where(*text) + ": placeholders differ from the English: \"" + text->id +
                                   "\": " + error.substr(error.find(' ', prefix.size()) + 1));
        }
        // A failure with no recognised line must still fail the test, so the raw output is
        // reported when nothing else was.
        if (problems.empty())
            problems.push_back("msgfmt failed: " + output);
    }
    return problems;
}

std::string Lines(const std::vector<std::string>& problems)
{
    std::string out;
    for (const auto& problem : problems)
        out += problem + "\n";
    return out;
}

fs::path SourceRoot()
{
    return fs::path(TALLORA_SOURCE_DIR);
}

} // namespace

// A small tree with one text for each fault shows the check finds them all,
// names the place, and lets a sound translation through.
TEST(CatalogueCheck, NamesEachFaultyTextAndWhereItIs)
{
    TempDir temp;
    const fs::path root = temp.Path().utf8_string();
    fs::create_directories(root / "src" / "sub");
    std::ofstream(root / "src" / "sub" / "a.cpp") << "void f(int n)\n"
                                                     "{\n"
                                                     "    _(\"Balance of %s\");\n"
                                                     "    _(\"Missing\");\n"
                                                     "    _(\"Doubtful\");\n"
                                                     "    _(\"%d of %s\");\n"
                                                     "    wxPLURAL(\"%d file\", \"%d files\", n);\n"
                                                     "    static const char* kinds[] = {wxTRANSLATE(\"Marked\")};\n"
                                                     "    wxGetTranslation(\"Looked up\");\n"
                                                     "}\n";
    // "Missing" and "Marked" are left out, "Doubtful" is fuzzy, "%d of %s" has its placeholders
    // swapped, and "%d file" lacks its second form. "Balance of %s" and "Looked up" are sound.
    std::ofstream(root / "fr.po") << "msgid \"\"\n"
                                     "msgstr \"Content-Type: text/plain; charset=UTF-8\\n\"\n"
                                     "\"Plural-Forms: nplurals=2; plural=(n > 1);\\n\"\n\n"
                                     "msgid \"Balance of %s\"\nmsgstr \"Solde de %s\"\n\n"
                                     "#, fuzzy\nmsgid \"Doubtful\"\nmsgstr \"Douteux\"\n\n"
                                     "msgid \"%d of %s\"\nmsgstr \"%s sur %d\"\n\n"
                                     "msgid \"%d file\"\nmsgid_plural \"%d files\"\n"
                                     "msgstr[0] \"%d fichier\"\nmsgstr[1] \"\"\n\n"
                                     "msgid \"Looked up\"\nmsgstr \"Cherché\"\n";
    fs::create_directories(root / "work");
    const std::vector<std::string> problems = CatalogueProblems(root, root / "fr.po", root / "work");
    const std::string all = Lines(problems);
    const struct
    {
        const char* text;
        const char* where;
        const char* fault;
    } cases[] = {
        {"Missing", "src/sub/a.cpp:4", "no French translation"},
        {"Doubtful", "src/sub/a.cpp:5", "fuzzy"},
        {"%d of %s", "src/sub/a.cpp:6", "placeholders differ"},
        {"%d file", "src/sub/a.cpp:7", "no French translation"},
        {"Marked", "src/sub/a.cpp:8", "no French translation"},
    };
    for (const auto& c : cases)
    {
        const auto found = std::find_if(problems.begin(), problems.end(), [&](const std::string& p) {
            // The quotes around the text make it match as a whole, as the reports quote it, not as
            // part of a longer one.
            return p.find(std::string("\"") + c.text + "\"") != std::string::npos;
        });
        // An assertion, because found is dereferenced below.
        ASSERT_NE(found, problems.end()) << c.text << " not reported in:\n" << all;
        EXPECT_EQ(found->rfind(c.where, 0), 0u) << *found;
        EXPECT_NE(found->find(c.fault), std::string::npos) << *found;
    }
    // Five reports for seven texts: the two sound ones must not appear.
    EXPECT_EQ(problems.size(), std::size(cases)) << all;
}

TEST(CatalogueCheck, EveryTextOfTheProgramHasItsFrenchTranslation)
{
    TempDir temp;
    size_t extracted = 0;
    const std::vector<std::string> problems =
        CatalogueProblems(SourceRoot(), SourceRoot() / "resources/locale/fr/fr_FR.po",
                          fs::path(temp.Path().utf8_string()), &extracted);
    // Without this floor an extraction that finds nothing would give an empty list of problems and
    // pass.
    EXPECT_GT(extracted, 100u) << "the texts were not found in src/";
    EXPECT_TRUE(problems.empty()) << problems.size()
                                  << " texts of the program need work in resources/locale/fr/fr_FR.po:\n"
                                  << Lines(problems);
}

// The catalogue as msgfmt builds it: no duplicate, well-formed entries and
// headers, placeholders of the entries it flags itself.
TEST(CatalogueCheck, FrenchCatalogueCompilesCleanly)
{
    std::string output;
    const fs::path po = SourceRoot() / "resources/locale/fr/fr_FR.po";
    EXPECT_EQ(RunCommand("msgfmt -c -o /dev/null " + Shell(po), &output), 0) << output;
}

// The French forms the program knows its own stored words by, whatever the
// language it runs in, are the catalogue's: a translation changed in one
// place only would leave rows written in French counted as income.
TEST(CatalogueCheck, OwnTermsKnowTheCataloguesFrenchForms)
{
    std::map<std::string, std::string> french;
    // Only entries without context are taken, since the same id under a context may be translated
    // otherwise.
    for (const PoEntry& entry : ReadPo(SourceRoot() / "resources/locale/fr/fr_FR.po"))
        if (entry.context.empty() && !entry.strs.empty())
            french[entry.id] = entry.strs[0];
    // An empty list would let the loop below pass without a single comparison.
    ASSERT_FALSE(OwnTermForms().empty());
    for (const OwnTermForm& form : OwnTermForms())
    {
        // Checked before the lookup, as operator[] would add an empty form and hide that the term
        // is missing from the catalogue.
        ASSERT_EQ(french.count(form.english), 1u) << form.english;
        EXPECT_EQ(french[form.english], form.french) << form.english;
    }
}
