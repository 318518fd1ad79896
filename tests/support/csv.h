#pragma once
// ';'-separated text read back as a spreadsheet reads it: a field between
// quotes may hold ';', line ends and doubled quotes; a line ends with LF.

#include <wx/string.h>

#include <vector>

namespace testsupport
{

using CsvRecords = std::vector<std::vector<wxString>>;

inline CsvRecords ReadCsv(const wxString& text)
{
    CsvRecords records;
    std::vector<wxString> record;
    wxString field;
    bool quoted = false;
    bool any = false;
    for (size_t i = 0; i < text.length(); ++i)
    {
        const wxUniChar c = text[i];
        any = true;
        if (quoted)
        {
            if (c == '"' && i + 1 < text.length() && text[i + 1] == '"')
            {
                field += '"';
                ++i;
            }
            else if (c == '"')
                quoted = false;
            else
                field += c;
        }
        else if (c == '"' && field.empty())
            quoted = true;
        else if (c == ';')
        {
            record.push_back(field);
            field.clear();
        }
        else if (c == '\n')
        {
            record.push_back(field);
            records.push_back(record);
            record.clear();
            field.clear();
            any = false;
        }
        else
            field += c;
    }
    if (any)
    {
        record.push_back(field);
        records.push_back(record);
    }
    return records;
}

} // namespace testsupport
