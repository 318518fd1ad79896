#pragma once
// Small bases in a temporary folder for the start-up tests: only the tables a
// test reads, filled by plain statements.

#include "dbhelpers.h"
#include "harness.h"

#include <wx/arrstr.h>
#include <wx/string.h>
#include <wx/wxsqlite3.h>

#include <string>
#include <vector>

namespace startup
{

// The tables of a year base that the reference lists and the start-up read.
extern const char* const yearTables;

// Filling and reading the bases.
using testsupport::Exec;
using testsupport::Rows;
using testsupport::Scalar;

using Strings = std::vector<std::string>;

// The entries of a list, for comparisons.
Strings Texts(const wxArrayString& list);

} // namespace startup
