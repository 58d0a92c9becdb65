#pragma once

#include <string>

#include "framework/db/filter_text.h"

namespace framework {

// Raises EDatabaseError "Filter error at position Position: What".
[[noreturn]] void FilterError(int Position, const std::string& What);

// A field as the filter text names it, and the column found for it.
struct TFilterField {
  std::string Name;
  int Position;
  const TFilterColumn* Column;
};

// A literal as the filter text holds it: a quoted one's characters without the quotes (a doubled
// quote made one), or a number's characters.
struct TFilterLiteral {
  bool Quoted;
  std::string Text;
  int Position;
};

// Raises the filter error of a field whose values no literal compares with (blobs, bytes).
void CheckComparable(const TFilterField& Field);

// Appends the condition "Field Op Literal" to Sql, Op being one of = <> < > <= >=. Raises the
// filter error of a literal that does not suit the field.
void AppendComparison(const TFilterField& Field, const std::string& Op,
                      const TFilterLiteral& Literal, TFilterSql& Sql);

}  // namespace framework
