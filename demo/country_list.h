// The world's countries and their subdivisions as Debian's iso-codes package lists them.

#pragma once

#include <string>
#include <vector>

struct TCountry {
  std::string Code;  // alpha-2
  std::string Name;  // Windows-1252
};

struct TSubdivision {
  std::string Code;     // the country's alpha-2, a hyphen and up to three letters or digits
  std::string Country;  // alpha-2
  // UTF-8 as listed, since many names hold letters that Windows-1252 lacks.
  std::string Name;
  std::string Type;  // such as "Region" or "Canton"
};

// Read the iso-codes lists of countries (iso_3166-1.json) and of subdivisions
// (iso_3166-2.json). A missing file, or one that is not the list as expected, raises an Exception
// that names the file and, for a malformed one, the line and column.
std::vector<TCountry> ReadCountries(const std::string& FileName);
std::vector<TSubdivision> ReadSubdivisions(const std::string& FileName);
