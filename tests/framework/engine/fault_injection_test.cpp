/*
 * Checks a driver wrapper that counts each kind of driver call and makes a planned call fail with
 * a chosen error code, either once or from then on. The counts and the plan live in
 * TFaultInjection's static state, which every connection the wrapper opens shares. Reset clears
 * both, and a plan set with FailAt applies to the calls counted after it. The second test fails
 * each call of a write transaction in turn and reads the file through an unwrapped connection to
 * show nothing of it remains.
 */
#include <gtest/gtest.h>

#include <string>

#include "framework/engine/fault_injection.h"
#include "framework/rtl/exceptions.h"
#include "tests/framework/engine/engine_fixture.h"

namespace framework::test {
namespace {

using FaultInjectionTest = EngineTest;

// Counts the calls and fails the planned one, once or from then on; reads and writes are told
// apart.
TEST_F(FaultInjectionTest, TheNthCallOfAnOperationFailsOnceOrFromThenOn) {
  Create("t.db", "CREATE TABLE T (X INTEGER); INSERT INTO T VALUES (1), (2), (3)");
  auto Driver = MakeFaultInjectingDriver(SqliteDriver());
  auto Db = Driver->Open(PathOf("t.db"), omReadWrite);
  // Opening through the wrapper is itself counted as one foOpen call.
  EXPECT_EQ(TFaultInjection::Calls(foOpen), 1);
  // Prepare does not step, so the first Step below is call 1 and the second is the one planned to
  // fail.
  TFaultInjection::FailAt(foStep, 2, DBIERR_IO);
  auto Select = Db->Prepare("SELECT X FROM T ORDER BY X");
  EXPECT_TRUE(Select->Step());
  try {
    Select->Step();
    FAIL() << "the second step went through";
  } catch (const EDBEngineError& E) {
    EXPECT_EQ(E.ErrorCode(), DBIERR_IO);
    EXPECT_NE(E.Message().find("step call 2"), std::string::npos);
  }
  EXPECT_TRUE(Select->Step()) << "once only";
  EXPECT_EQ(Select->ColumnInteger(0), 2) << "the failed call never reached the database";

  // The trailing true keeps every write failing from the first on. A Step of INSERT counts as
  // foWrite, while the SELECT count(*) below is a read and still passes.
  TFaultInjection::FailAt(foWrite, 1, DBIERR_DATABASELOCKED, true);
  auto Insert = Db->Prepare("INSERT INTO T VALUES (4)");
  EXPECT_THROW(Insert->Step(), EDBEngineError);
  EXPECT_THROW(Insert->Step(), EDBEngineError) << "from then on";
  EXPECT_EQ(Scalar(*Db, "SELECT count(*) FROM T"), 3);
  // Both refused attempts were counted.
  EXPECT_EQ(TFaultInjection::Calls(foWrite), 2);
}

// A write sequence that fails at any of its calls, rolled back, leaves the file as it was.
TEST_F(FaultInjectionTest, ASweepOverAWriteSequenceLeavesTheFileAsItWas) {
  Create("t.db", "CREATE TABLE T (X INTEGER UNIQUE); INSERT INTO T VALUES (1)");
  auto Driver = MakeFaultInjectingDriver(SqliteDriver());
  auto Db = Driver->Open(PathOf("t.db"), omReadWrite);
  // Any throw inside the transaction rolls it back before rethrowing, so every failed run must
  // leave only the row X = 1.
  const auto Write = [&] {
    Db->Begin(true);
    try {
      auto Insert = Db->Prepare("INSERT INTO T VALUES (?)");
      for (int X = 2; X <= 4; ++X) {
        Insert->Reset();
        Insert->BindInteger(1, X);
        Insert->Step();
      }
      Db->Commit();
    } catch (...) {
      Db->Rollback();
      throw;
    }
  };
  // A clean run first counts how many calls of Op the write makes. Its three rows are then
  // deleted, so each failing run starts from the single row.
  for (const TFaultOp Op : {foBegin, foPrepare, foWrite, foCommit}) {
    TFaultInjection::Reset();
    Write();
    const int Calls = TFaultInjection::Calls(Op);
    Run(*Db, "DELETE FROM T WHERE X > 1");
    for (int Nth = 1; Nth <= Calls; ++Nth) {
      SCOPED_TRACE(std::to_string(Op) + " call " + std::to_string(Nth));
      TFaultInjection::Reset();
      TFaultInjection::FailAt(Op, Nth, DBIERR_IO);
      EXPECT_THROW(Write(), EDBEngineError);
      TFaultInjection::Reset();
      // An unwrapped connection reads the file, so its own calls are neither counted nor failed.
      auto Plain = SqliteDriver().Open(PathOf("t.db"), omReadOnly);
      EXPECT_EQ(Scalar(*Plain, "SELECT group_concat(X) FROM T"), 1) << "nothing half-written";
      EXPECT_EQ(Scalar(*Plain, "SELECT count(*) FROM T"), 1);
      EXPECT_FALSE(Db->InTransaction());
    }
  }
}

}  // namespace
}  // namespace framework::test
