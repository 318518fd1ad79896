/*
 * Turns a file or a byte string into lines of UTF-8 in two passes. Opening runs the first, which
 * looks for a byte-order mark, else examines the bytes to settle the encoding and count lines,
 * then sets the reading position just after the mark. Next cuts lines out of the current block and
 * calls Fill for another once it is used up; Fill reads through Source and has Decode make the
 * bytes UTF-8. A line spanning blocks gathers in pending, a UTF-16 or UTF-32 character split
 * between them in carry. When Next returns false, the outcome tells the end of the text from a
 * failure.
 */
#include "foundation/textlines.h"

#include <wx/intl.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace
{

// TextLines keeps this as a plain int, so its header does not need these names; Utf8 is 0, the
// value that field starts with.
enum Encoding
{
    Utf8,
    Windows1252,
    Latin1,
    Utf16LE,
    Utf16BE,
    Utf32LE,
    Utf32BE,
};

// The most that one read asks for, 1 MiB, in the survey as in the reading of lines.
constexpr std::size_t kBlock = 1 << 20;

// The characters Windows-1252 gives the bytes 0x80-0x9F (0: none; those
// bytes make a file ISO 8859-1).
const char16_t windows1252[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178,
};

// Surrogates and values over 0x10FFFF have no UTF-8 form and become U+FFFD, so a broken UTF-16 or
// UTF-32 text still gives valid UTF-8.
void AppendUtf8(std::string& out, char32_t c)
{
    if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF))
        c = 0xFFFD;
    if (c < 0x80)
        out += static_cast<char>(c);
    else if (c < 0x800)
    {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
    else if (c < 0x10000)
    {
        // Four bits, then six and six: U+20AC gives E2 82 AC.
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
    else
    {
        // Three bits, then three times six: U+1F600 gives F0 9F 98 80.
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// The first pass: which of UTF-8, Windows-1252 and ISO 8859-1 the bytes are,
// and the lines that start with the byte counted.
class Survey
{
public:
    explicit Survey(char counted) : counted(counted) {}

    // May be called block after block: the fields carry the line start, the previous byte and the
    // unfinished sequence over, so a "\r\n" or a character split between two calls is judged as if
    // whole.
    void Add(const char* data, std::size_t n)
    {
        for (std::size_t i = 0; i < n; ++i)
        {
            const unsigned char c = static_cast<unsigned char>(data[i]);
            // The "\n" of "\r\n" starts no line.
            if (!(c == '\n' && previous == '\r'))
            {
                // A line is counted at its first byte, which for an empty line is its own end:
                // "a\n\nb" gives three lines, "a\n" one.
                if (lineStart)
                {
                    ++allLines;
                    if (c == static_cast<unsigned char>(counted))
                        ++lines;
                }
                lineStart = c == '\n' || c == '\r';
            }
            previous = c;
            // Counts only if UTF-8 fails too, where such bytes are ordinary continuations: C3 81
            // is a valid character there.
            if (c >= 0x80 && c <= 0x9F && windows1252[c - 0x80] == 0)
                latin1 = true;
            // The loop goes on after UTF-8 is ruled out, because the line counts and the test for
            // ISO 8859-1 still need the remaining bytes.
            if (!utf8)
                continue;
            if (need == 0)
            {
                if (c < 0x80)
                    continue;
                low = 0x80;
                high = 0xBF;
                // A continuation byte cannot start a character, 0xC0 and 0xC1 could only start
                // overlong forms, and 0xF5 and above would pass U+10FFFF: all of these end in the
                // last branch.
                if (c >= 0xC2 && c <= 0xDF)
                    need = 1;
                else if (c >= 0xE0 && c <= 0xEF)
                {
                    need = 2;
                    // The second byte has narrower limits after two of these leads: 0xE0 needs at
                    // least 0xA0, which bars overlong forms, and 0xED at most 0x9F, which bars
                    // surrogates. ED A0 80 (U+D800) therefore fails.
                    low = c == 0xE0 ? 0xA0 : 0x80;
                    high = c == 0xED ? 0x9F : 0xBF;
                }
                else if (c >= 0xF0 && c <= 0xF4)
                {
                    need = 3;
                    // At least 0x90 after 0xF0 bars overlong forms; at most 0x8F after 0xF4 keeps
                    // the value within U+10FFFF.
                    low = c == 0xF0 ? 0x90 : 0x80;
                    high = c == 0xF4 ? 0x8F : 0xBF;
                }
                else
                    utf8 = false;
                continue;
            }
            if (c < low || c > high)
            {
                utf8 = false;
                continue;
            }
            // The narrower limits hold for the second byte alone; later ones may be anything from
            // 0x80 to 0xBF.
            low = 0x80;
            high = 0xBF;
            --need;
        }
    }

    Encoding Result() const
    {
        // A need above 0 means that the bytes stop inside a character, so they are not UTF-8.
        // Plain ASCII comes out as Utf8.
        if (utf8 && need == 0)
            return Utf8;
        return latin1 ? Latin1 : Windows1252;
    }
    long Lines() const { return lines; }
    long AllLines() const { return allLines; }

private:
    char counted;
    long lines = 0;
    long allLines = 0;
    bool lineStart = true;
    unsigned char previous = 0;
    bool utf8 = true;
    bool latin1 = false;
    // Continuation bytes still due in the current sequence; the next must lie between low and
    // high.
    int need = 0;
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
};

// The encoding a byte-order mark names, and the mark's length.
bool MarkOf(const char* data, std::size_t n, int* encoding, std::size_t* length)
{
    // When no mark matches, *encoding and *length keep the caller's values, which is why both
    // callers set Utf8 and 0 beforehand.
    const auto starts = [&](std::initializer_list<unsigned char> mark) {
        if (n < mark.size())
            return false;
        std::size_t i = 0;
        for (unsigned char c : mark)
            if (static_cast<unsigned char>(data[i++]) != c)
                return false;
        return true;
    };
    // UTF-32 first: its little-endian mark begins like UTF-16's.
    if (starts({0xFF, 0xFE, 0x00, 0x00}))
        *encoding = Utf32LE, *length = 4;
    else if (starts({0x00, 0x00, 0xFE, 0xFF}))
        *encoding = Utf32BE, *length = 4;
    else if (starts({0xFF, 0xFE}))
        *encoding = Utf16LE, *length = 2;
    else if (starts({0xFE, 0xFF}))
        *encoding = Utf16BE, *length = 2;
    else if (starts({0xEF, 0xBB, 0xBF}))
        *encoding = Utf8, *length = 3;
    else
        return false;
    return true;
}

// These encodings skip the survey, whose tests are made for single bytes. A UTF-8 mark gives false
// here, so the bytes after it are still surveyed.
bool IsUnicodeMark(int encoding)
{
    return encoding == Utf16LE || encoding == Utf16BE || encoding == Utf32LE || encoding == Utf32BE;
}

// A line without NUL or any other control character: C0 but the tab (made a
// blank), DEL and C1.
void Clean(std::string_view piece, std::string& out)
{
    out.clear();
    out.reserve(piece.size());
    // 0xC2 followed by a byte up to 0x9F is a C1 control, and both bytes go; C2 A0, the no-break
    // space, stays. The pair must be within one piece to be recognised.
    for (std::size_t i = 0; i < piece.size(); ++i)
    {
        const unsigned char c = static_cast<unsigned char>(piece[i]);
        if (c == '\t')
            out += ' ';
        else if (c < 0x20 || c == 0x7F)
            continue;
        else if (c == 0xC2 && i + 1 < piece.size() && static_cast<unsigned char>(piece[i + 1]) <= 0x9F)
            ++i; // U+0080-U+009F
        else
            out += static_cast<char>(c);
    }
}

} // namespace

wxString FileChangedMessage(const wxString& path)
{
    return wxString::Format(_("The file '%s' changed while it was read (is it still being downloaded or "
                              "copied?). Nothing was taken from it: try again once it is complete."),
                            path);
}

wxString FileTooLargeMessage(long long bytes)
{
    // Rounded up, so that a file one byte over the limit of 100 MB is reported as 101 MB and not
    // as 100.
    const long long megabytes = (bytes + 1024 * 1024 - 1) / (1024 * 1024);
    return wxString::Format(_("This file is too large to import (%lld MB)"), megabytes);
}

struct TextLines::Source
{
    int fd = -1;
    std::string bytes; // a text in memory
    std::size_t at = 0;
    // Bytes read in the current pass, for the progress; unlike position it restarts at 0 even when
    // reading resumes after a mark.
    long long done = 0;
    ReadProgress progress;
    // A file is read as it was when opened: its size then, where the reading
    // is, and its time, which shows a change of the same size.
    long long size = 0;
    long long position = 0;
    struct timespec time = {};

    ~Source()
    {
        if (fd >= 0)
            ::close(fd);
    }

    // Up to kBlock bytes into out, never past the size the file had when it
    // was opened; 0 at that end, -1 on a failure or when the file ended
    // before it (*changed is then set).
    long Read(char* out, bool* changed)
    {
        if (fd < 0)
        {
            const std::size_t n = std::min(kBlock, bytes.size() - at);
            std::memcpy(out, bytes.data() + at, n);
            at += n;
            return static_cast<long>(n);
        }
        // Bounded by the size at opening, so bytes added to the file later are not read; the max
        // keeps the count from going negative.
        const std::size_t want = static_cast<std::size_t>(std::min<long long>(
            static_cast<long long>(kBlock), std::max<long long>(size - position, 0)));
        if (want == 0)
            return 0;
        for (;;)
        {
            const ssize_t n = ::read(fd, out, want);
            // A signal interrupted the read before any byte came: ask again.
            if (n < 0 && errno == EINTR)
                continue;
            if (n == 0)
            {
                *changed = true; // cut short since it was opened
                return -1;
            }
            if (n > 0)
            {
                done += n;
                position += n;
            }
            return static_cast<long>(n);
        }
    }

    // Whether the file still has the size and the time it had when opened.
    bool Unchanged() const
    {
        struct stat info;
        return fd < 0 || (::fstat(fd, &info) == 0 && info.st_size == size &&
                          info.st_mtim.tv_sec == time.tv_sec && info.st_mtim.tv_nsec == time.tv_nsec);
    }
};

TextLines::TextLines() = default;

TextLines::~TextLines()
{
    delete source;
}

FileRead TextLines::OpenFile(const wxString& path, char countedByte, ReadProgress progress)
{
    delete source;
    source = new Source;
    // Failure is assumed until the survey has succeeded, so after an early return Next gives no
    // line.
    outcome = FileRead::CannotRead;
    ended = true;
    source->fd = ::open(path.fn_str(), O_RDONLY | O_CLOEXEC);
    // Both passes depend on a size and on seeking back, hence regular files only.
    struct stat info;
    if (source->fd < 0 || ::fstat(source->fd, &info) != 0 || !S_ISREG(info.st_mode))
        return outcome;
    size = info.st_size;
    if (size > kLargestImportedFile)
        return outcome = FileRead::TooLarge;
    source->size = size;
    source->time = info.st_mtim;
    bool changed = false;

    // The first pass finds the encoding; the second gives the lines.
    std::string buffer(kBlock, '\0');
    Survey survey(countedByte);
    std::size_t mark = 0;
    bool first = true;
    encoding = Utf8;
    for (;;)
    {
        const long n = source->Read(&buffer[0], &changed);
        if (n < 0)
            return outcome = changed ? FileRead::Changed : FileRead::CannotRead;
        if (n == 0)
            break;
        std::size_t from = 0;
        if (first && MarkOf(buffer.data(), static_cast<std::size_t>(n), &encoding, &mark))
            from = mark;
        first = false;
        if (IsUnicodeMark(encoding))
            break;
        // The mark is left out, so that the first byte of the text itself is tested as the start
        // of a line.
        survey.Add(buffer.data() + from, static_cast<std::size_t>(n) - from);
        // The total is twice the size, one share for each pass: a file of 3 MB ends the survey at
        // 3 of 6, and Fill reports from there on.
        if (progress && !progress(source->done, 2 * size))
            return outcome = FileRead::Cancelled;
    }
    if (!IsUnicodeMark(encoding))
    {
        // This replaces even the encoding of a UTF-8 mark: if the bytes after it are not valid
        // UTF-8, they are read as one-byte text.
        encoding = survey.Result();
        counted = countedByte != '\0' ? survey.Lines() : -1;
        lineCount = survey.AllLines();
    }
    // A file that grew, shrank or was written while surveyed is not the
    // one surveyed.
    if (!source->Unchanged())
        return outcome = FileRead::Changed;
    // The second pass starts after the mark, which would otherwise become part of the first line;
    // position must agree, since Read works out from it what is left.
    if (::lseek(source->fd, static_cast<off_t>(mark), SEEK_SET) < 0)
        return outcome;
    source->position = static_cast<long long>(mark);
    source->done = 0;
    source->progress = std::move(progress);
    block.clear();
    at = 0;
    outcome = FileRead::Done;
    ended = false;
    return outcome;
}

void TextLines::OpenBytes(std::string bytes, char countedByte)
{
    delete source;
    source = new Source;
    size = static_cast<long long>(bytes.size());
    std::size_t mark = 0;
    encoding = Utf8;
    if (!MarkOf(bytes.data(), bytes.size(), &encoding, &mark) || !IsUnicodeMark(encoding))
    {
        Survey survey(countedByte);
        survey.Add(bytes.data() + mark, bytes.size() - mark);
        encoding = survey.Result();
        counted = countedByte != '\0' ? survey.Lines() : -1;
        lineCount = survey.AllLines();
    }
    source->bytes = std::move(bytes);
    source->at = mark;
    block.clear();
    at = 0;
    outcome = FileRead::Done;
    ended = false;
}

bool TextLines::Decode(const char* data, std::size_t n)
{
    // The old block is given up here, so Fill may call this only once Next has used all of it.
    at = 0;
    if (encoding != Utf8)
        block.clear();
    if (encoding == Utf8)
    {
        // A character cut by the block's end needs no care in UTF-8: its bytes never look like a
        // line end, and Next joins the two pieces in pending before cleaning them.
        raw.resize(n);
        block.swap(raw); // the bytes read are the text
        return true;
    }
    if (encoding == Windows1252 || encoding == Latin1)
    {
        block.reserve(n + n / 4);
        for (std::size_t i = 0; i < n; ++i)
        {
            const unsigned char c = static_cast<unsigned char>(data[i]);
            if (c < 0x80)
                block += static_cast<char>(c);
            else if (c <= 0x9F && encoding == Windows1252)
                AppendUtf8(block, windows1252[c - 0x80]);
            else
                AppendUtf8(block, c);
        }
        return true;
    }
    // UTF-16 and UTF-32: a unit cut by the block's end waits in carry.
    carry.append(data, n);
    const bool wide = encoding == Utf32LE || encoding == Utf32BE;
    const bool little = encoding == Utf16LE || encoding == Utf32LE;
    const std::size_t unit = wide ? 4 : 2;
    const auto unitAt = [&](std::size_t i) {
        char32_t value = 0;
        for (std::size_t k = 0; k < unit; ++k)
        {
            // Takes the most significant byte first in either order: the little-endian pair 41 00
            // is read as 00, then 41, giving 0x41.
            const unsigned char byte = static_cast<unsigned char>(carry[i + (little ? unit - 1 - k : k)]);
            value = (value << 8) | byte;
        }
        return value;
    };
    std::size_t i = 0;
    block.reserve(carry.size());
    while (i + unit <= carry.size())
    {
        char32_t c = unitAt(i);
        if (!wide && c >= 0xD800 && c <= 0xDBFF)
        {
            if (i + 2 * unit > carry.size())
                break; // its second half comes with the next block
            const char32_t low = unitAt(i + unit);
            // D83D DE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600. Without a matching second half,
            // c stays a surrogate, AppendUtf8 makes it U+FFFD, and the next unit is decoded by
            // itself.
            if (low >= 0xDC00 && low <= 0xDFFF)
            {
                c = 0x10000 + ((c - 0xD800) << 10) + (low - 0xDC00);
                i += unit;
            }
        }
        AppendUtf8(block, c);
        i += unit;
    }
    // At most three bytes stay for the next block: part of a UTF-32 unit, or a high surrogate and
    // one byte more.
    carry.erase(0, i);
    return true;
}

bool TextLines::Fill()
{
    if (ended || source == nullptr)
        return false;
    // Back to full size, since Decode may have shortened this buffer or swapped it with block.
    raw.resize(kBlock);
    bool changed = false;
    long n = source->Read(&raw[0], &changed);
    // The whole of what was surveyed, and nothing else: the file must not
    // have changed since (a download or a sync still writing it).
    if (n == 0 && !source->Unchanged())
    {
        changed = true;
        n = -1;
    }
    if (n <= 0)
    {
        // With bytes left in carry the end takes two calls: this one returns true so that Next
        // picks up the U+FFFD, and ended makes the following one return false.
        if (n < 0)
            outcome = changed ? FileRead::Changed : FileRead::CannotRead;
        else if (!carry.empty())
        {
            AppendUtf8(block, 0xFFFD); // a character cut short by the file's end
            carry.clear();
            ended = true;
            return true;
        }
        ended = true;
        return false;
    }
    if (source->progress && !source->progress(size + source->done, 2 * size))
    {
        outcome = FileRead::Cancelled;
        ended = true;
        return false;
    }
    Decode(raw.data(), static_cast<std::size_t>(n));
    // The "\r" that ended the last block has already closed its line; a "\n" here belongs to it
    // and would otherwise give an extra empty line.
    if (skipLineFeed && !block.empty() && block[0] == '\n')
        at = 1;
    skipLineFeed = false;
    return true;
}

bool TextLines::Next(std::string_view* result)
{
    bool joined = false; // the line began in an earlier block
    bool dirty = false;
    for (;;)
    {
        if (at >= block.size())
        {
            const bool more = Fill();
            if (!more)
            {
                // After a failure or a cancellation the unfinished line is dropped, as its rest
                // was not read.
                if (outcome != FileRead::Done || !joined)
                    return false;
                // The last line, without its end.
                Clean(pending, line);
                *result = line;
                joined = false;
                pending.clear();
                return true;
            }
            continue;
        }
        const char* data = block.data();
        const std::size_t end = block.size();
        std::size_t e = at;
        for (; e < end; ++e)
        {
            const unsigned char c = static_cast<unsigned char>(data[e]);
            if (c == '\n' || c == '\r')
                break;
            // 0xC2 is only a suspicion, as it also begins harmless characters; Clean decides by
            // the byte after it.
            if (c < 0x20 || c == 0x7F || c == 0xC2)
                dirty = true;
        }
        const std::string_view piece(data + at, e - at);
        if (e == end)
        {
            // The line goes on in the next block.
            if (!joined)
                pending.clear();
            pending.append(piece.data(), piece.size());
            joined = true;
            at = end;
            continue;
        }
        at = e + 1;
        if (data[e] == '\r')
        {
            if (at < end && data[at] == '\n')
                ++at;
            else if (at == end)
                skipLineFeed = true;
        }
        // A line within one block and without suspect bytes is given as a view into block,
        // uncopied; the others are views of line. Both buffers may be overwritten by the next
        // call.
        if (joined)
        {
            pending.append(piece.data(), piece.size());
            Clean(pending, line);
            *result = line;
        }
        else if (dirty)
        {
            Clean(piece, line);
            *result = line;
        }
        else
            *result = piece;
        return true;
    }
}
