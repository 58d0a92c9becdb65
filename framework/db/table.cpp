#include "framework/db/table.h"

#include "framework/db/db_errors.h"

namespace framework {

const TClass& TTable::StaticClass() {
  return TClass::Describe<TTable>("TTable");
}

const TPropertyList& TTable::Published() {
  using C = TTable;
  static const TPropertyList List(TEngineDataSet::Published(),
                                  {Property("ReadOnly", &C::ReadOnly, &C::SetReadOnly, false),
                                   Property("TableName", &C::TableName, &C::SetTableName, "")});
  return List;
}

void TTable::SetTableName(const std::string& Value) {
  if (Active()) DatabaseError("Cannot change the table of an open dataset", this);
  FTableName = Value;
}

void TTable::SetReadOnly(bool Value) {
  if (Active()) DatabaseError("Cannot change ReadOnly of an open dataset", this);
  FReadOnly = Value;
}

std::unique_ptr<TEngineCursor> TTable::CreateCursor(TEngineDatabase& Database) {
  return std::make_unique<TEngineCursor>(Database, FTableName);
}

}  // namespace framework
