// The lists of Debian's iso-codes package, read from its JSON files.

#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

// An entry of a list: its members, the values UTF-8 as the file holds them.
using TIsoCodesEntry = std::map<std::string, std::string>;
// What is wrong with an entry, or "" when it is taken.
using TIsoCodesCheck = std::function<std::string(const TIsoCodesEntry&)>;

// Reads the list ListName of an iso-codes file: an object with that single member, an array of
// objects whose members are all strings, each accepted by Check. Anything else (a missing file,
// malformed text, an entry Check refuses, an empty list) raises an Exception that names the file
// and, past opening it, the line and column, so that a changed data file shows up as an error
// rather than as half-filled data.
std::vector<TIsoCodesEntry> ReadIsoCodesList(const std::string& FileName,
                                             const std::string& ListName,
                                             const TIsoCodesCheck& Check);
