/*
 * Derives year labels from file names and neighbouring file names from labels, working on the text
 * alone except where LatestYearFileBefore asks the disk. A name counts as a year file when a
 * program name is followed by a label and nothing else. An empty string means "no year" and passes
 * through the label and neighbour functions, so calls can be chained without a test between them.
 */
#include "database/yearfiles.h"

#include "foundation/text.h"

#include <wx/filename.h>
#include <wx/intl.h>

namespace
{

// Both halves move by the same amount: "2025-2026" shifted by -1 gives "2024-2025".
wxString ShiftLabel(const wxString& label, long by)
{
    if (!IsYearLabel(label))
        return wxString();
    long first = 0;
    label.Left(4).ToLong(&first);
    if (label.length() == 4)
        return wxString::Format("%ld", first + by);
    long last = 0;
    label.Mid(5, 4).ToLong(&last);
    return wxString::Format("%ld-%ld", first + by, last + by);
}

} // namespace

bool IsYearLabel(const wxString& label)
{
    if (label.length() == 4)
        return AllDigits(label);
    return label.length() == 9 && label[4] == '-' && AllDigits(label.Left(4)) &&
           AllDigits(label.Mid(5));
}

wxString FollowingYearLabel(const wxString& label)
{
    return ShiftLabel(label, 1);
}

wxString PrecedingYearLabel(const wxString& label)
{
    return ShiftLabel(label, -1);
}

wxString FirstYearOfLabel(const wxString& label)
{
    return label.Left(4);
}

wxString YearFilePath(const wxString& folder, const wxString& appName, const wxString& label)
{
    return folder + appName + label + ".db";
}

wxArrayString ProgramNames()
{
    wxArrayString names;
    names.Add("Tallora");
    const wxString translated = wxGetTranslation("Tallora");
    if (translated != names[0])
        names.Add(translated);
    return names;
}

wxString YearLabelOfFile(const wxString& path)
{
    const wxFileName file(path);
    if (file.GetExt() != "db")
        return wxString();
    const wxString base = file.GetName();
    // The global file leaves an empty rest after the program name, which is no label, so it is
    // passed over.
    for (const wxString& name : ProgramNames())
        if (base.StartsWith(name) && IsYearLabel(base.Mid(name.length())))
            return base.Mid(name.length());
    return wxString();
}

wxArrayString YearFilesOf(const wxArrayString& files)
{
    wxArrayString years;
    for (const wxString& file : files)
        if (!YearLabelOfFile(file).empty())
            years.Add(file);
    years.Sort();
    return years;
}

wxString LatestYearFileBefore(const wxArrayString& files, const wxString& label)
{
    const wxString first = FirstYearOfLabel(label);
    wxString latest, latestFirst;
    for (const wxString& file : files)
    {
        const wxString fileLabel = YearLabelOfFile(file);
        if (fileLabel.empty() || !wxFileName::FileExists(file))
            continue;
        // Of "2023-2024" and "2024", asked for the year before "2025", the second wins, as 2024 is
        // greater than 2023. On a tie the file listed first stays.
        const wxString fileFirst = FirstYearOfLabel(fileLabel);
        // Years of four digits compare as texts.
        if (fileFirst < first && (latest.empty() || fileFirst > latestFirst))
        {
            latest = file;
            latestFirst = fileFirst;
        }
    }
    return latest;
}

wxString QuoteSqlIdentifier(const wxString& name)
{
    wxString quoted = name;
    // Doubling is SQL's escape inside a quoted name: a"b becomes "a""b".
    quoted.Replace("\"", "\"\"");
    return "\"" + quoted + "\"";
}

namespace
{

wxString NeighbourYearFile(const wxString& path, bool following)
{
    const wxString label = YearLabelOfFile(path);
    const wxString other = following ? FollowingYearLabel(label) : PrecedingYearLabel(label);
    if (other.empty())
        return wxString();
    const wxFileName file(path);
    const wxString name = file.GetName();
    // Replaces the label at the end of the name and nothing else, so the folder and the program
    // name keep their spelling. Whether the resulting file exists is left to the caller.
    return wxFileName(file.GetPath(), name.Left(name.length() - label.length()) + other, file.GetExt())
        .GetFullPath();
}

} // namespace

wxString FollowingYearFile(const wxString& path)
{
    return NeighbourYearFile(path, true);
}

wxString PrecedingYearFile(const wxString& path)
{
    return NeighbourYearFile(path, false);
}
