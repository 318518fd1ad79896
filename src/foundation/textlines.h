#pragma once
// Reading a text file from outside (a bank's QIF file, a statement converted
// to text) one line at a time, without ever holding it whole: memory stays
// within a few blocks of the file, whatever its size. The encoding is found
// first, in one pass over the bytes: a byte-order mark (UTF-8, UTF-16 or
// UTF-32, either order), else UTF-8 when every byte sequence is one, else
// Windows-1252 (which covers Latin-1), else ISO 8859-1. Lines end with
// "\r\n", "\n" or "\r"; a last line without its end is kept.
//
// Every line is given as UTF-8 without NUL or any other control character:
// a NUL would end the text where SQLite reads it (silently shortening a
// name), the others are never part of a name. A tab becomes a blank.

#include <wx/string.h>

#include <exception>
#include <functional>
#include <string>
#include <string_view>

// The largest file an import reads. A bank's QIF file of thirty years holds
// a few megabytes; a million records about 40.
constexpr long long kLargestImportedFile = 100LL * 1024 * 1024;

// Room for count elements in a vector about to be filled by a read, so that
// it is never copied as it grows: room never written costs no memory. When
// even the room cannot be had, the vector grows as usual.
template <class Vector>
void ReserveRoom(Vector& vector, long long count)
{
    try
    {
        if (count > 0)
            vector.reserve(static_cast<std::size_t>(count));
    }
    catch (const std::exception&)
    {
    }
}

// "This file is too large to import (N MB)" for a file of that many bytes.
wxString FileTooLargeMessage(long long bytes);

// Told how far a read has gone (bytes of total); false stops it.
using ReadProgress = std::function<bool(long long done, long long total)>;

enum class FileRead
{
    Done,
    CannotRead,
    TooLarge, // over kLargestImportedFile: nothing read
    Cancelled,
    Changed, // the file grew, shrank or was written while it was read
};

// "The file '...' changed while it was read ..." for the file at path.
wxString FileChangedMessage(const wxString& path);

class TextLines
{
public:
    TextLines();
    ~TextLines();
    TextLines(const TextLines&) = delete;
    TextLines& operator=(const TextLines&) = delete;

    // Opens a file, refusing one over kLargestImportedFile, and finds its
    // encoding; counts on the way the lines that start with the byte counted
    // (files in a one-byte encoding). progress, when given, hears of both
    // passes over the file and may cancel either. Both passes read the size
    // the file had when opened; one that changes meanwhile (another program
    // still writing it) ends the reading with Changed.
    FileRead OpenFile(const wxString& path, char counted = '\0', ReadProgress progress = ReadProgress());
    // Reads bytes held in memory the same way.
    void OpenBytes(std::string bytes, char counted = '\0');

    // The next line, valid until the next call; false at the end, after a
    // read error or when the progress cancelled (see Outcome).
    bool Next(std::string_view* line);
    // Done at the end of the text; else why the reading stopped.
    FileRead Outcome() const { return outcome; }
    // The lines counted when the text was opened, and all its lines; -1
    // when not counted (a text in UTF-16 or UTF-32).
    long Counted() const { return counted; }
    long LineCount() const { return lineCount; }
    long long Size() const { return size; }

private:
    struct Source;
    bool Fill();
    bool Decode(const char* data, std::size_t n);

    Source* source = nullptr;
    int encoding = 0;
    long long size = 0;
    long counted = -1;
    long lineCount = -1;
    FileRead outcome = FileRead::Done;
    std::string raw;     // the bytes of the last block read
    std::string block;   // UTF-8 not yet given as lines
    std::size_t at = 0;  // first byte of block not yet given
    std::string carry;   // undecoded bytes of a character cut by a block's end
    std::string pending; // the start of a line that goes on in the next block
    std::string line;    // a line cleaned of control characters
    bool skipLineFeed = false; // the last block ended with "\r"
    bool ended = false;
};
