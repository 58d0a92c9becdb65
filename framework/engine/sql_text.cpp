/*
 * Builds SQL fragments from names in the code page: quoted identifiers, a presence test that
 * leaves blob bytes unread, and a free name for the record identity.
 */
#include "framework/engine/sql_text.h"

#include <algorithm>

#include "framework/rtl/code_page.h"
#include "framework/rtl/string_functions.h"

namespace framework {

std::string QuoteIdentifier(std::string_view Name) {
  std::string Quoted = "\"";
  // Each double quote is doubled: a"b becomes "a""b".
  for (char Ch : AnsiToUtf8(Name)) {
    if (Ch == '"') Quoted += '"';
    Quoted += Ch;
  }
  return Quoted + '"';
}

// typeof() tells a value's kind from the record's header alone.
std::string PresenceOf(const std::string& QuotedColumn) {
  return "nullif(typeof(" + QuotedColumn + "), 'null')";
}

std::string RowidName(const std::vector<std::string>& Columns) {
  // Example: columns id and rowid give _rowid_.
  for (const char* Alias : {"rowid", "_rowid_", "oid"}) {
    const bool Taken = std::any_of(Columns.begin(), Columns.end(), [&](const std::string& C) {
      return CompareText(C, Alias) == 0;
    });
    if (!Taken) return Alias;
  }
  return "";
}

}  // namespace framework
