#pragma once

#include <functional>
#include <string>
#include <vector>

#include "framework/engine/field_types.h"
#include "framework/engine/stored_value.h"

namespace framework {

// A field of the filtered dataset as the filter text sees it.
struct TFilterColumn {
  std::string Column;  // the stored column's name, in the code page
  TFieldType Type;
  std::string Collation;  // the column's own: "BINARY", "NOCASE" or "RTRIM"
};

// The column of a field the filter text names (names ignore letter case); null for a name the
// dataset has no field of.
using TFilterColumns = std::function<const TFilterColumn*(const std::string& FieldName)>;

// A filter text as an SQL condition: Where is UTF-8 with a '?' for every value, Binds the values
// in order. Where may hold a top-level OR, so it goes in parentheses beside other conditions.
struct TFilterSql {
  std::string Where;
  std::vector<TStoredValue> Binds;
};

// Translates a filter text in the code page:
//
//   filter := term { OR term }      term := factor { AND factor }
//   factor := [NOT] ( '(' filter ')' | field op literal )
//   op := = | <> | < | > | <= | >=  literal := 'quoted' | number
//
// Keywords ignore case; a field is a plain name or a bracketed one ([Ship Date]); '' is a quote
// inside quotes. Text compares under the column's collation, so every dataset over the column
// selects the same records; a number compared with a text is the text it is written as. A
// quoted text ending in '*' after = is a prefix match (the field's first characters equal the
// rest under the collation), after <> its negation; elsewhere '*' is a plain character. Numeric
// fields take numbers, also quoted ones;
// Boolean fields 0, 1, 'True' or 'False'; date and time fields their stored ISO form
// ('1999-12-31', '13:45:00', '1999-12-31 13:45:00', a datetime also a date alone for midnight).
// A null field matches no comparison and no negation: Name = '' leaves out a null Name, and so
// does NOT Name = ''. A text of blanks alone gives an empty Where: no filter.
//
// Raises EDatabaseError "Filter error at position N: ..." (N counting from 1) for a text that
// does not parse (also for parentheses nested more than ten deep), a field the dataset does not
// have or that holds blobs or bytes, or a literal that does not suit its field.
TFilterSql TranslateFilter(const std::string& Text, const TFilterColumns& Columns);

}  // namespace framework
