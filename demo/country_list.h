// The world's countries as Debian's iso-codes package lists them.

#pragma once

#include <string>
#include <vector>

struct TCountry {
  std::string Code;  // alpha-2
  std::string Name;  // Windows-1252
};

// Reads the iso-codes country list (iso_3166-1.json). A missing file, or one that is not the
// list as expected, raises an Exception that names the file and, for a malformed one, the line
// and column.
std::vector<TCountry> ReadCountries(const std::string& FileName);
