#pragma once

#include <string>

namespace framework {

// The next name of a ";"-separated field list ("Name;City"), from Pos on, with the blanks around it
// dropped; Pos moves past its separator. Empty once the list is used up.
std::string ExtractFieldName(const std::string& List, int& Pos);

}  // namespace framework
