/*
 * Tests the engine's database registry. A path and its registered alias open one shared
 * TEngineDatabase, and each open needs its own close. A table without a rowid is refused to
 * cursors, and a failed open leaves nothing behind that the next open would find.
 */
#include <gtest/gtest.h>

#include "framework/engine/database.h"
#include "framework/engine/engine_errors.h"
#include "framework/engine/fault_injection.h"
#include "framework/rtl/exceptions.h"
#include "tests/framework/engine/engine_fixture.h"

namespace framework::test {
namespace {

using DatabaseTest = EngineTest;

TEST_F(DatabaseTest, APathAndItsAliasShareOneConnectionUntilTheLastCloses) {
  Create("shop.db", "CREATE TABLE Item (Code TEXT)");
  RegisterDatabaseAlias("Shop", PathOf("shop.db"));
  // The alias is looked up without regard to case, and Name gives back "SHOP" as it was opened
  // here.
  TEngineDatabase& ByAlias = OpenDatabase("SHOP");
  TEngineDatabase& ByPath = OpenDatabase(PathOf("shop.db"));
  EXPECT_EQ(&ByAlias, &ByPath);
  EXPECT_EQ(ByAlias.Name(), "SHOP");
  // Schema lookups ignore case, and both names give the same schema object.
  EXPECT_EQ(&ByAlias.Schema("item"), &ByPath.Schema("ITEM")) << "read once";
  CloseDatabase(ByAlias);
  EXPECT_EQ(&OpenDatabase("Shop"), &ByPath) << "still open for the other user";
  // There were three opens (alias, path, alias again), so three closes follow.
  CloseDatabase(ByPath);
  CloseDatabase(ByPath);
  UnregisterDatabaseAlias("Shop");
  // Once the alias is unregistered, DatabasePath returns the name unchanged.
  EXPECT_EQ(DatabasePath("Shop"), "Shop");
}

TEST_F(DatabaseTest, ATableWithoutRecordIdentityIsRefusedToCursorsNamingFileAndTable) {
  Create("codes.db", "CREATE TABLE Code (Code TEXT PRIMARY KEY, Name TEXT) WITHOUT ROWID");
  TEngineDatabase& Db = OpenDatabase(PathOf("codes.db"));
  EXPECT_FALSE(Db.Schema("Code").HasRowid);
  try {
    Db.CursorSchema("Code");
    FAIL() << "a cursor over a table without rowid";
  } catch (const EDBEngineError& E) {
    EXPECT_EQ(E.ErrorCode(), DBIERR_NOROWID);
    EXPECT_NE(E.Message().find("'Code'"), std::string::npos);
    EXPECT_NE(E.Message().find("codes.db"), std::string::npos);
  }
  CloseDatabase(Db);
}

TEST_F(DatabaseTest, AFailedOpenLeavesNothingOpen) {
  EXPECT_THROW(OpenDatabase(PathOf("missing.db"), omReadOnly), EDBEngineError);
  Create("late.db", "CREATE TABLE T (X INTEGER)");
  // Only the next open call fails with DBIERR_IO. The open after it succeeds and reads the schema,
  // so the failure left no half-open entry.
  TFaultInjection::FailAt(foOpen, TFaultInjection::Calls(foOpen) + 1, DBIERR_IO);
  EXPECT_THROW(OpenDatabase(PathOf("late.db")), EDBEngineError);
  TEngineDatabase& Db = OpenDatabase(PathOf("late.db"));
  EXPECT_EQ(Db.Schema("T").Columns.size(), 1u);
  CloseDatabase(Db);
}

}  // namespace
}  // namespace framework::test
