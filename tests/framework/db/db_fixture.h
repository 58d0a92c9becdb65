#pragma once

#include <memory>
#include <string>

#include "framework/db/table.h"
#include "tests/framework/engine/engine_fixture.h"

namespace framework::test {

// A database file made by SQL, plain SQLite to read it back, and tables over it.
class DbTest : public EngineTest {
 protected:
  void MakeDatabase(const std::string& Sql) { Plain = Create("shop.db", Sql); }
  std::unique_ptr<TTable> MakeTable(const std::string& Name) const {
    auto Table = std::make_unique<TTable>(nullptr);
    Table->SetDatabaseName(PathOf("shop.db"));
    Table->SetTableName(Name);
    return Table;
  }
  // The first column of the first row Sql gives, as text.
  std::string Stored(const std::string& Sql) const {
    auto Statement = Plain->Prepare(Sql);
    return Statement->Step() ? Statement->ColumnBytes(0) : "<none>";
  }

  std::unique_ptr<TDriverConnection> Plain;
};

}  // namespace framework::test
