/*
 * Builds a table's index list from its schema. Update replaces the whole list in one move, with
 * each index's column names joined by ';' and its options derived from the schema. Find searches
 * that list by name, ignoring letter case.
 */
#include "framework/db/index_defs.h"

#include <algorithm>

#include "framework/db/table.h"
#include "framework/rtl/string_functions.h"

namespace framework {

namespace {

TIndexOptions OptionsOf(const TIndexSchema& Index) {
  TIndexOptions Options;
  if (Index.Primary) Options.Include(ixPrimary);
  if (Index.Unique) Options.Include(ixUnique);
  const auto All = [&](auto Test) {
    return std::all_of(Index.Columns.begin(), Index.Columns.end(), Test);
  };
  // std::all_of holds on an empty range, so an index with no columns gets both ixDescending and
  // ixCaseInsensitive.
  if (All([](const TIndexColumnSchema& C) { return C.Descending; })) Options.Include(ixDescending);
  if (All([](const TIndexColumnSchema& C) { return C.Collation == "NOCASE"; }))
    Options.Include(ixCaseInsensitive);
  return Options;
}

}  // namespace

void TIndexDefs::Update() {
  std::vector<TIndexDef> Items;
  for (const TIndexSchema& Index : FTable.Schema().Indexes) {
    std::string Fields;
    for (const TIndexColumnSchema& Column : Index.Columns)
      Fields += (Fields.empty() ? "" : ";") + Column.Column;
    Items.emplace_back(Index.Name, Fields, OptionsOf(Index));
  }
  FItems = std::move(Items);
}

const TIndexDef* TIndexDefs::Find(const std::string& Name) const {
  for (const TIndexDef& Item : FItems)
    if (CompareText(Item.Name(), Name) == 0) return &Item;
  return nullptr;
}

}  // namespace framework
