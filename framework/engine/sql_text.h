#pragma once

#include <string>
#include <string_view>

namespace framework {

// A name as an SQL identifier, quoted so that any name (spaces, quotes, keywords) is taken as it
// stands.
std::string QuoteIdentifier(std::string_view Name);

}  // namespace framework
