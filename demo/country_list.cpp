/*
 * Reads countries and subdivisions from the ISO 3166 lists through ReadIsoCodesList. Each list
 * gets its own checker, which returns a message naming what is wrong with a bad entry and an empty
 * string otherwise.
 */
#include "demo/country_list.h"

#include <algorithm>
#include <cctype>

#include "demo/iso_codes_file.h"
#include "tarvex.h"

using namespace framework;

namespace {

// This also holds for an empty string, so callers test the length first.
bool IsCapitals(const std::string& S) {
  return std::all_of(S.begin(), S.end(), [](char Ch) { return Ch >= 'A' && Ch <= 'Z'; });
}

std::string CheckName(const TIsoCodesEntry& Entry) {
  const auto Name = Entry.find("name");
  return Name == Entry.end() || Name->second.empty() ? "an entry without a \"name\"" : "";
}

std::string CheckCountry(const TIsoCodesEntry& Entry) {
  const auto Code = Entry.find("alpha_2");
  if (Code == Entry.end()) return "a country without \"alpha_2\"";
  // For example, "SE" passes, while "se" and "SWE" fail.
  if (Code->second.size() != 2 || !IsCapitals(Code->second))
    return "\"alpha_2\" is not two capital letters";
  return CheckName(Entry);
}

std::string CheckSubdivision(const TIsoCodesEntry& Entry) {
  const auto Code = Entry.find("code");
  if (Code == Entry.end()) return "a subdivision without \"code\"";
  const std::string& S = Code->second;
  // For example, "SE-AB" passes: it has five characters, a hyphen at index 2, capitals before it
  // and letters or digits after. The length bounds of 4 to 6 allow one to three characters after
  // the hyphen.
  if (S.size() < 4 || S.size() > 6 || S[2] != '-' || !IsCapitals(S.substr(0, 2)) ||
      !std::all_of(S.begin() + 3, S.end(), [](char Ch) { return std::isalnum((unsigned char)Ch); }))
    return "\"code\" is not a country code, a hyphen and up to three letters or digits";
  return CheckName(Entry);
}

}  // namespace

std::vector<TCountry> ReadCountries(const std::string& FileName) {
  std::vector<TCountry> Countries;
  for (const TIsoCodesEntry& Entry : ReadIsoCodesList(FileName, "3166-1", CheckCountry))
    Countries.push_back({Entry.at("alpha_2"), Utf8ToAnsi(Entry.at("name"))});
  return Countries;
}

std::vector<TSubdivision> ReadSubdivisions(const std::string& FileName) {
  std::vector<TSubdivision> Subdivisions;
  for (const TIsoCodesEntry& Entry : ReadIsoCodesList(FileName, "3166-2", CheckSubdivision)) {
    const std::string& Code = Entry.at("code");
    const auto Type = Entry.find("type");
    // The code's first two characters give the country, and a missing type becomes empty. Names
    // stay in UTF-8 here, unlike in ReadCountries.
    Subdivisions.push_back(
        {Code, Code.substr(0, 2), Entry.at("name"), Type == Entry.end() ? "" : Type->second});
  }
  return Subdivisions;
}
