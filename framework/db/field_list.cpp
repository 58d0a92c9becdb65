/*
 * Splits a ";"-separated field list, one name per call, with the caller keeping Pos between calls.
 */
#include "framework/db/field_list.h"

#include "framework/rtl/string_functions.h"

namespace framework {

std::string ExtractFieldName(const std::string& List, int& Pos) {
  size_t End = List.find(';', size_t(Pos));
  if (End == std::string::npos) End = List.size();
  const std::string Name = Trim(List.substr(size_t(Pos), End - size_t(Pos)));
  // For example, "Name; City" from Pos 0 gives "Name" and Pos 5; the next call gives "City" and
  // Pos 10.
  Pos = int(End < List.size() ? End + 1 : End);
  return Name;
}

}  // namespace framework
