/*
 * Writes and reads decimal numbers through streams held to the C locale, so the system locale
 * cannot change the separator.
 */
#include "securities/pamp.h"

#include <iomanip>
#include <locale>
#include <sstream>

wxString CNumberText(double value, int decimals)
{
    std::ostringstream out;
    out.imbue(std::locale::classic());
    out << std::fixed << std::setprecision(decimals) << value;
    return wxString::FromUTF8(out.str());
}

double ReadStoredNumber(const wxString& text)
{
    wxString number = text;
    number.Trim(true).Trim(false);
    number.Replace(",", ".");
    std::istringstream in(number.utf8_string());
    in.imbue(std::locale::classic());
    double value = 0.0;
    // Text after a leading number is ignored.
    if (!(in >> value))
        return 0.0;
    return value;
}
