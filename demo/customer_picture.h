#pragma once

#include <cstdint>
#include <string>

// A customer's portrait for the sample database: a 64 x 64 tile in a colour picked from Seed, a
// lighter disc and the initials of Name (Windows-1252) over it, encoded as PNG bytes.
std::string DrawCustomerPicture(const std::string& Name, uint32_t Seed);
