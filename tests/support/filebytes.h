#pragma once
// A file's bytes as they are on the disk, and a file written whole, for the
// tests that look at copies and stops byte by byte.

#include <wx/ffile.h>
#include <wx/filename.h>

#include <string>

namespace testsupport
{

// "<missing>" when the file cannot be opened.
inline std::string FileBytes(const wxString& path)
{
    wxFFile file(path, "rb");
    if (!file.IsOpened())
        return "<missing>";
    std::string bytes;
    char buffer[4096];
    size_t n = 0;
    while ((n = file.Read(buffer, sizeof buffer)) > 0)
        bytes.append(buffer, n);
    return bytes;
}

// Makes the folder holding the file when missing.
inline void WriteFileBytes(const wxString& path, const std::string& bytes)
{
    wxFileName::Mkdir(wxFileName(path).GetPath(), wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
    wxFFile file(path, "wb");
    file.Write(bytes.data(), bytes.size());
}

} // namespace testsupport
