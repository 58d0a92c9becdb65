#pragma once

#include <memory>
#include <string>
#include <vector>

#include "framework/rtl/set.h"

namespace framework {

class TTable;

enum TIndexOption : uint8_t { ixPrimary, ixUnique, ixDescending, ixCaseInsensitive };
using TIndexOptions = TSet<TIndexOption>;

// One index of a table as a dataset describes it: its name, its fields (";"-separated) and options.
// Descending and case-insensitive hold when every column of the index is.
class TIndexDef {
 public:
  TIndexDef(std::string Name, std::string Fields, TIndexOptions Options)
      : FName(std::move(Name)), FFields(std::move(Fields)), FOptions(Options) {}

  const std::string& Name() const { return FName; }
  const std::string& Fields() const { return FFields; }
  TIndexOptions Options() const { return FOptions; }

 private:
  std::string FName;
  std::string FFields;
  TIndexOptions FOptions;
};

// The indexes of a table, read from the database's schema by Update, the primary one first.
class TIndexDefs {
 public:
  explicit TIndexDefs(TTable& Table) : FTable(Table) {}

  void Update();
  int Count() const { return int(FItems.size()); }
  const TIndexDef& Items(int Index) const { return FItems.at(size_t(Index)); }
  // Null for a name no index has (ignoring letter case).
  const TIndexDef* Find(const std::string& Name) const;

 private:
  TTable& FTable;
  std::vector<TIndexDef> FItems;
};

}  // namespace framework
