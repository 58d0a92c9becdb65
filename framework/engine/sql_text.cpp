#include "framework/engine/sql_text.h"

namespace framework {

std::string QuoteIdentifier(std::string_view Name) {
  std::string Quoted = "\"";
  for (char Ch : Name) {
    if (Ch == '"') Quoted += '"';
    Quoted += Ch;
  }
  return Quoted + '"';
}

}  // namespace framework
