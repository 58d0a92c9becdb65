#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace framework {

// A name in the code page as an SQL identifier in UTF-8 (the seam's SQL), quoted so that any name
// (spaces, quotes, keywords, letters above 127) is taken as it stands.
std::string QuoteIdentifier(std::string_view Name);

// An expression of a quoted column that is null where the column is and not null elsewhere,
// without reading the bytes of a blob.
std::string PresenceOf(const std::string& QuotedColumn);

// The name a table's record identity goes by in SQL: the first of rowid, _rowid_ and oid that
// none of its Columns takes; empty when they all do.
std::string RowidName(const std::vector<std::string>& Columns);

}  // namespace framework
