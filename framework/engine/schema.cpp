/*
 * Looks up a table's columns and indexes by name, and its primary index, each by a linear scan
 * that returns a pointer into the schema's own vectors, valid only while those vectors are left
 * unchanged.
 */
#include "framework/engine/schema.h"

#include <algorithm>

#include "framework/rtl/string_functions.h"

namespace framework {

namespace {

// Field picks the member to match, so one search serves both columns and indexes; the first match
// wins.
template <class T>
const T* FindNamed(const std::vector<T>& List, const std::string& Name, std::string T::*Field) {
  const auto Found = std::find_if(
      List.begin(), List.end(), [&](const T& Item) { return CompareText(Item.*Field, Name) == 0; });
  return Found == List.end() ? nullptr : &*Found;
}

}  // namespace

const TColumnDef* TTableSchema::FindColumn(const std::string& Column) const {
  return FindNamed(Columns, Column, &TColumnDef::Name);
}

const TIndexSchema* TTableSchema::FindIndex(const std::string& Index) const {
  return FindNamed(Indexes, Index, &TIndexSchema::Name);
}

const TIndexSchema* TTableSchema::PrimaryIndex() const {
  const auto Found =
      std::find_if(Indexes.begin(), Indexes.end(), [](const TIndexSchema& I) { return I.Primary; });
  return Found == Indexes.end() ? nullptr : &*Found;
}

}  // namespace framework
