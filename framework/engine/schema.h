#pragma once

#include <string>
#include <vector>

#include "framework/engine/field_types.h"

namespace framework {

struct TColumnDef {
  std::string Name;
  // The type as the schema declares it, and as the engine serves it.
  std::string Declared;
  TColumnType Type;
  bool NotNull;
  // The collation its values compare by where no other is named ("BINARY", "NOCASE", "RTRIM").
  std::string Collation = "BINARY";
};

// One column of an index, with the collation its keys compare by ("BINARY", "NOCASE", "RTRIM")
// and its direction.
struct TIndexColumnSchema {
  std::string Column;
  std::string Collation;
  bool Descending;
};

struct TIndexSchema {
  std::string Name;
  std::vector<TIndexColumnSchema> Columns;
  bool Unique;
  // The index of the table's primary key.
  bool Primary;
  // The key is the record identity itself (an INTEGER PRIMARY KEY): its order is the rowid's.
  bool Rowid = false;
};

// A table as the engine reads it from the database's own schema. The primary key is among the
// indexes; a key that is the record identity itself (an INTEGER PRIMARY KEY) is listed as a
// unique primary index of its one column, named after it.
struct TTableSchema {
  std::string Name;
  std::vector<TColumnDef> Columns;
  std::vector<TIndexSchema> Indexes;
  // Every record has an identity (a rowid): bookmarks and blobs need it.
  bool HasRowid;

  // Null when there is no such column or index; names compare ignoring letter case.
  const TColumnDef* FindColumn(const std::string& Column) const;
  const TIndexSchema* FindIndex(const std::string& Index) const;
  const TIndexSchema* PrimaryIndex() const;
};

}  // namespace framework
