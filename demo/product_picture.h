#pragma once

#include <cstdint>
#include <string>

// A product's picture for the sample database: a 160 x 120 tin in a colour picked from Seed, its
// label naming Kind in large letters and Make below (both Windows-1252), encoded as PNG bytes.
std::string DrawProductPicture(const std::string& Make, const std::string& Kind, uint32_t Seed);
