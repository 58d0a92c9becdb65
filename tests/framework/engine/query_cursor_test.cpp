/*
 * Checks TQueryCursor, which runs a SQL statement and presents its rows one at a time with a
 * 1-based ordinal as identity, against the rows the same statement gives when run plainly. The
 * fixture builds people and their orders. Most tests run twice, once with a bidirectional cursor
 * and once with a uni-directional one, which only moves forward. Tests cover parameters and a
 * code-page literal, a condition applied from the next Open, field types, moves by ordinal,
 * refused backward moves, SQL errors, and steps that fail at any point of a walk.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "framework/engine/engine_errors.h"
#include "framework/engine/query_cursor.h"
#include "framework/rtl/exceptions.h"
#include "tests/framework/engine/engine_fixture.h"

namespace framework::test {
namespace {

using TValues = std::vector<TStoredValue>;

// Reads one stored value per column, in column order.
TValues ValuesOf(const TColumnReader& Row) {
  TValues Values;
  for (int I = 0; I < Row.ColumnCount(); ++I) Values.push_back(ReadValue(Row, I));
  return Values;
}

// People and their orders, names and cities with letters above 127; what SQLite returns for the
// same statement run plainly is the oracle.
class QueryCursorTest : public EngineTest, public ::testing::WithParamInterface<bool> {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    Db = Create("t.db",
                "CREATE TABLE P (Id INTEGER PRIMARY KEY, Name VARCHAR(20), City TEXT, Score REAL,"
                " Photo BLOB);"
                "CREATE TABLE O (Id INTEGER PRIMARY KEY, PersonId INTEGER, Amount INTEGER)");
    // Twelve people cycle through six names (Ann twice) and three cities, every third of them
    // null. Score is I * 1.5 and Photo is never set. Person I + 1, the rowid SQLite assigns in
    // this empty table, gets I % 4 orders of amount 10 * I + J; for example, I = 7 gives person 8
    // the amounts 70, 71 and 72, and there are 18 orders in all.
    const char* Names[] = {"Ann", "Andr\xC3\xA9", "bob", "\xC3\x89mile", "Zo\xC3\xAB", "Ann"};
    const char* Cities[] = {"Z\xC3\xBCrich", "Oslo", nullptr};
    auto Person = Db->Prepare("INSERT INTO P (Name, City, Score) VALUES (?, ?, ?)");
    auto Order = Db->Prepare("INSERT INTO O (PersonId, Amount) VALUES (?, ?)");
    Db->Begin(true);
    for (int I = 0; I < 12; ++I) {
      Person->Reset();
      BindValue(*Person, 1, TStoredValue::OfText(Names[I % 6]));
      const char* City = Cities[I % 3];
      BindValue(*Person, 2, City ? TStoredValue::OfText(City) : TStoredValue::Null());
      BindValue(*Person, 3, TStoredValue::OfReal(I * 1.5));
      Person->Step();
      for (int J = 0; J < I % 4; ++J) {
        Order->Reset();
        BindValue(*Order, 1, TStoredValue::Of(I + 1));
        BindValue(*Order, 2, TStoredValue::Of(10 * I + J));
        Order->Step();
      }
    }
    Db->Commit();
  }

  // The rows of Utf8Sql, run plainly.
  std::vector<TValues> Oracle(const std::string& Utf8Sql, const TValues& Params = {}) {
    auto Statement = Db->Prepare(Utf8Sql);
    for (size_t I = 0; I < Params.size(); ++I) BindValue(*Statement, int(I + 1), Params[I]);
    std::vector<TValues> Rows;
    while (Statement->Step()) Rows.push_back(ValuesOf(*Statement));
    return Rows;
  }

  static std::vector<TValues> WalkForward(TQueryCursor& Cursor) {
    std::vector<TValues> Rows;
    while (Cursor.Next()) {
      // The identity must count rows from 1 as the walk goes.
      EXPECT_EQ(Cursor.Identity(), int64_t(Rows.size() + 1));
      Rows.push_back(ValuesOf(Cursor.Row()));
    }
    return Rows;
  }

  std::unique_ptr<TDriverConnection> Db;
};

// With 25 the join keeps 15 orders (amounts 30..32, 50, 60, 61, 70..72, 90, 100, 101 and
// 110..112); with 0 it keeps all 18.
const char* const JoinSql =
    "SELECT P.Name, O.Amount, O.Amount * 2 AS Twice FROM P JOIN O ON O.PersonId = P.Id "
    "WHERE O.Amount > ? ORDER BY O.Id";

TEST_P(QueryCursorTest, StepsThroughAJoinAndStopsAtBothEnds) {
  TQueryCursor Cursor(*Db, JoinSql, GetParam());
  Cursor.SetParam(1, TStoredValue::Of(25));
  Cursor.Open();
  const std::vector<TValues> Expected = Oracle(JoinSql, {TStoredValue::Of(25)});
  ASSERT_GT(Expected.size(), 5u);
  EXPECT_TRUE(Cursor.AtBegin());
  EXPECT_EQ(WalkForward(Cursor), Expected);
  EXPECT_TRUE(Cursor.AtEnd());
  EXPECT_FALSE(Cursor.Next());
  EXPECT_TRUE(Cursor.AtEnd());
  EXPECT_EQ(Cursor.RecordCount(), int64_t(Expected.size()));
  // A uni-directional cursor stops here; its backward moves are checked in a separate test.
  if (GetParam()) return;

  std::vector<TValues> Backward;
  while (Cursor.Prior()) Backward.insert(Backward.begin(), ValuesOf(Cursor.Row()));
  EXPECT_EQ(Backward, Expected);
  EXPECT_TRUE(Cursor.AtBegin());
  EXPECT_FALSE(Cursor.Prior());
  // From the beginning, MoveBy(3) lands on row 3. MoveBy(-5) then lands on rows 2 and 1 and runs
  // off the start, so it reports only the two rows it landed on.
  EXPECT_EQ(Cursor.MoveBy(3), 3);
  EXPECT_EQ(Cursor.MoveBy(-5), -2);
  EXPECT_TRUE(Cursor.AtBegin());
  EXPECT_TRUE(Cursor.Last());
  EXPECT_EQ(Cursor.Identity(), int64_t(Expected.size()));
  // From the last row there is no row to land on, so the move returns 0 and leaves the cursor past
  // the end.
  EXPECT_EQ(Cursor.MoveBy(2), 0);
  EXPECT_TRUE(Cursor.AtEnd());
}

// A literal in the code page, a text parameter above 127, a null parameter, and parameters
// changed between two opens.
TEST_P(QueryCursorTest, ParametersAndLiteralsSelectTheRowsThePlainStatementDoes) {
  // The cursor's text carries a single code-page byte where the oracle's carries a two-byte UTF-8
  // sequence, so equal rows show the statement is converted before it runs.
  TQueryCursor Cursor(*Db, "SELECT Id FROM P WHERE City IS ? OR Name = 'Andr\xE9' ORDER BY Id",
                      GetParam());
  const char* Utf8Sql = "SELECT Id FROM P WHERE City IS ? OR Name = 'Andr\xC3\xA9' ORDER BY Id";
  // City IS ? also matches null cities, so the null round selects rows that = would miss; each
  // round binds the parameter and reopens the same cursor.
  for (const TStoredValue& City : {TStoredValue::OfText("Z\xC3\xBCrich"), TStoredValue::Null()}) {
    Cursor.SetParam(1, City);
    Cursor.Open();
    const std::vector<TValues> Expected = Oracle(Utf8Sql, {City});
    // Each round has six rows: four people with that city, or with none, plus the two with the
    // literal name.
    ASSERT_GT(Expected.size(), 4u);
    EXPECT_EQ(WalkForward(Cursor), Expected);
  }
}

// The condition holds from the next Open: the ordinals count the rows that meet it, its
// parameters follow all of the statement's, those never set too, and the columns keep their
// declared types.
TEST_P(QueryCursorTest, AConditionKeepsTheRowsThatMeetItFromTheNextOpen) {
  TQueryCursor Cursor(*Db, JoinSql, GetParam());
  Cursor.SetParam(1, TStoredValue::Of(25));
  Cursor.Open();
  const std::vector<TValues> All = Oracle(JoinSql, {TStoredValue::Of(25)});
  // The condition names the result column Twice, so it works on the statement's output. Until the
  // next Open, the count still covers all the rows.
  Cursor.SetCondition("Name = ? OR Twice > ?",
                      {TStoredValue::OfText("Ann"), TStoredValue::Of(150)});
  EXPECT_EQ(Cursor.RecordCount(), int64_t(All.size()));
  Cursor.Open();
  std::vector<TValues> Expected;
  // The condition's values, 'Ann' and 150, are applied by hand to the unconditioned rows.
  for (const TValues& Row : All)
    if (Row[0].Bytes == "Ann" || Row[2].Integer > 150) Expected.push_back(Row);
  ASSERT_GT(Expected.size(), 1u);
  ASSERT_LT(Expected.size(), All.size());
  EXPECT_EQ(WalkForward(Cursor), Expected);
  // Name keeps its declared VARCHAR type under the condition.
  EXPECT_EQ(Cursor.Fields()[0].Type, ftString);

  // The statement's parameter is never set, and the oracle's City IS NULL shows it acts as null.
  TQueryCursor Unset(*Db, "SELECT Id, Name FROM P WHERE City IS ? ORDER BY Id", GetParam());
  Unset.SetCondition("Name <> ?", {TStoredValue::OfText("Ann")});
  Unset.Open();
  EXPECT_EQ(WalkForward(Unset),
            Oracle("SELECT Id, Name FROM P WHERE City IS NULL AND Name <> 'Ann' ORDER BY Id"));
}

// A uni-directional cursor counts with a second run of its statement.
TEST_P(QueryCursorTest, ParametersSetAfterOpenLeaveTheCountOfTheRowsOpened) {
  TQueryCursor Cursor(*Db, JoinSql, GetParam());
  Cursor.SetParam(1, TStoredValue::Of(25));
  Cursor.Open();
  // Rebinding after Open must not change the count of the rows already opened.
  Cursor.SetParam(1, TStoredValue::Of(0));
  EXPECT_EQ(Cursor.RecordCount(), int64_t(Oracle(JoinSql, {TStoredValue::Of(25)}).size()));
}

TEST_P(QueryCursorTest, FieldsTakeTheDeclaredTypeOrTheFirstValuesKind) {
  TQueryCursor Cursor(*Db,
                      "SELECT Id, Name, Score, Photo, Id * 2 AS Twice, Score / 2 AS Half, "
                      "upper(Name) AS Upper, NULL AS Empty, x'0102' AS Raw FROM P WHERE Id > ?",
                      GetParam());
  struct TExpected {
    const char* Name;
    TFieldType Type;
    int Size;
  };
  // The declared types INTEGER, VARCHAR(20), REAL and BLOB map to these field types, with VARCHAR
  // keeping its size of 20; Photo stays ftBlob even though every value is null.
  const TExpected Declared[] = {
      {"Id", ftInteger, 0}, {"Name", ftString, 20}, {"Score", ftFloat, 0}, {"Photo", ftBlob, 0}};
  // Expressions take the kind of their first value: an integer product, a real quotient, text,
  // null and a blob literal. Null gives ftMemo, like text.
  const TFieldType FromValue[] = {ftLargeint, ftFloat, ftMemo, ftMemo, ftBlob};
  for (const int64_t After : {0, 100}) {
    SCOPED_TRACE(After);
    Cursor.SetParam(1, TStoredValue::Of(After));
    Cursor.Open();
    const std::vector<TFieldDesc>& Fields = Cursor.Fields();
    ASSERT_EQ(Fields.size(), 9u);
    for (size_t I = 0; I < 4; ++I) {
      EXPECT_EQ(Fields[I].Name, Declared[I].Name);
      EXPECT_EQ(Fields[I].Type, Declared[I].Type) << I;
      EXPECT_EQ(Fields[I].Size, Declared[I].Size) << I;
    }
    // With no first row, an expression holds any text.
    for (size_t I = 4; I < 9; ++I)
      EXPECT_EQ(Fields[I].Type, After == 0 ? FromValue[I - 4] : ftMemo) << I;
    const TRecordLayout Layout(Fields);
    // FieldNoOf ignores case and numbers fields from 1, so Twice, the fifth column, is 5.
    EXPECT_EQ(Layout.FieldNoOf("twice"), 5);
  }
}

TEST_P(QueryCursorTest, AnOrdinalFindsTheSameRowInATwinQuery) {
  TQueryCursor Cursor(*Db, JoinSql, false);
  // Cursor is always bidirectional so it can move back as the reference; Twin's kind follows the
  // test parameter.
  TQueryCursor Twin(*Db, JoinSql, GetParam());
  for (TQueryCursor* Each : {&Cursor, &Twin}) {
    Each->SetParam(1, TStoredValue::Of(0));
    Each->Open();
  }
  ASSERT_EQ(Cursor.MoveBy(7), 7);
  ASSERT_TRUE(Twin.Next());
  // Row 7 is ahead of Twin's row 1, so even a uni-directional cursor can reach it.
  ASSERT_TRUE(Twin.GotoIdentity(Cursor.Identity()));
  EXPECT_EQ(ValuesOf(Twin.Row()), ValuesOf(Cursor.Row()));
  // Failed gotos leave Twin on row 7, and the next row is 8.
  EXPECT_FALSE(Twin.GotoIdentity(1000)) << "past the last row";
  EXPECT_FALSE(Twin.GotoIdentity(0));
  EXPECT_EQ(Twin.Identity(), 7) << "stays where it stood";
  EXPECT_TRUE(Twin.Next());
  EXPECT_EQ(Twin.Identity(), 8);
  ASSERT_TRUE(Cursor.Next());
  EXPECT_EQ(ValuesOf(Twin.Row()), ValuesOf(Cursor.Row()));
  // Ordinal 2 is the second oracle row, at index 1.
  ASSERT_TRUE(Cursor.GotoIdentity(2));
  EXPECT_EQ(ValuesOf(Cursor.Row()), Oracle(JoinSql, {TStoredValue::Of(0)})[1]);
}

// Each move back raises "not supported" and leaves the cursor on its row; First is allowed until
// the cursor moves past the first row.
TEST_F(QueryCursorTest, AUniDirectionalCursorRefusesToMoveBack) {
  // This cursor is always uni-directional, since this TEST_F over the parameterised fixture runs
  // once.
  TQueryCursor Cursor(*Db, JoinSql, true);
  Cursor.SetParam(1, TStoredValue::Of(0));
  Cursor.Open();
  const std::vector<TValues> Expected = Oracle(JoinSql, {TStoredValue::Of(0)});
  // At the first row, First and SetToBegin still succeed. Once MoveBy(2) stands on row 2, every
  // backward move is refused.
  ASSERT_TRUE(Cursor.First());
  ASSERT_TRUE(Cursor.First());
  Cursor.SetToBegin();
  ASSERT_EQ(Cursor.MoveBy(2), 2);
  const std::function<void()> Refused[] = {
      [&] { Cursor.Prior(); },      [&] { Cursor.Last(); },          [&] { Cursor.First(); },
      [&] { Cursor.SetToBegin(); }, [&] { Cursor.GotoIdentity(1); }, [&] { Cursor.MoveBy(-1); }};
  for (const auto& Move : Refused) {
    try {
      Move();
      ADD_FAILURE() << "moved back";
    } catch (const EDBEngineError& E) {
      EXPECT_EQ(E.ErrorCode(), DBIERR_NOTSUPPORTED);
      // rfind from position 0 tests that the message starts with this text.
      EXPECT_EQ(E.Message().rfind("Capability not supported", 0), 0u) << E.Message();
    }
    EXPECT_EQ(Cursor.Identity(), 2);
    EXPECT_EQ(ValuesOf(Cursor.Row()), Expected[1]);
  }
  // Counting and forward gotos still work after the refusals.
  EXPECT_EQ(Cursor.RecordCount(), int64_t(Expected.size()));
  EXPECT_TRUE(Cursor.GotoIdentity(5));
  EXPECT_EQ(ValuesOf(Cursor.Row()), Expected[4]);
}

TEST_F(QueryCursorTest, AnSqlErrorRaisesNamingTheStatement) {
  // No column of P is named Nothing, so Open fails.
  TQueryCursor Cursor(*Db, "SELECT Nothing FROM P");
  try {
    Cursor.Open();
    FAIL() << "opened";
  } catch (const EDBEngineError& E) {
    EXPECT_EQ(E.ErrorCode(), DBIERR_SQL);
    EXPECT_NE(E.Message().find("SELECT Nothing FROM P"), std::string::npos) << E.Message();
  }
  // The failed Open leaves the cursor inactive, and stepping it raises an error.
  EXPECT_FALSE(Cursor.Active());
  EXPECT_THROW(Cursor.Next(), EDBEngineError);
}

// A step that fails at any point of a walk leaves the cursor on its row; the walk goes on with
// the rows that follow, none repeated or left out.
TEST_P(QueryCursorTest, AFailedStepLeavesTheCursorWhereItStood) {
  auto Driver = MakeFaultInjectingDriver(SqliteDriver());
  auto Faulty = Driver->Open(PathOf("t.db"), omReadOnly);
  const std::vector<TValues> Expected = Oracle(JoinSql, {TStoredValue::Of(0)});
  // There is one run per step of the walk, so the planned failure falls on each position in turn.
  for (int Nth = 1; Nth <= int(Expected.size()); ++Nth) {
    SCOPED_TRACE(Nth);
    TQueryCursor Cursor(*Faulty, JoinSql, GetParam());
    Cursor.SetParam(1, TStoredValue::Of(0));
    TFaultInjection::Reset();
    Cursor.Open();
    // Reset restarts the counts, so the steps made by Open are added in order to reach the Nth
    // step after it. Without the trailing flag, the failure happens only once.
    TFaultInjection::FailAt(foStep, TFaultInjection::Calls(foStep) + Nth, DBIERR_IO);
    std::vector<TValues> Rows;
    int Failures = 0;
    for (;;) {
      // After a failure the loop tries Next again from the same row, so the walk must still see
      // every row exactly once.
      const int64_t Stood = Cursor.Identity();
      try {
        if (!Cursor.Next()) break;
        Rows.push_back(ValuesOf(Cursor.Row()));
      } catch (const EDBEngineError& E) {
        ++Failures;
        EXPECT_EQ(E.ErrorCode(), DBIERR_IO);
        EXPECT_EQ(Cursor.Identity(), Stood);
        // Before any row is read, the cursor stands at the beginning with identity 0.
        EXPECT_EQ(Cursor.AtBegin(), Stood == 0);
        if (Stood > 0) {
          EXPECT_EQ(ValuesOf(Cursor.Row()), Expected[size_t(Stood - 1)]);
        }
      }
    }
    EXPECT_EQ(Failures, 1);
    EXPECT_EQ(Rows, Expected);
  }
}

// The parameter picks the cursor kind: false is bidirectional and true is uni-directional, and the
// suffixes name them in the test output.
INSTANTIATE_TEST_SUITE_P(BothKinds, QueryCursorTest, ::testing::Values(false, true),
                         [](const auto& Info) {
                           return Info.param ? "UniDirectional" : "Bidirectional";
                         });

}  // namespace
}  // namespace framework::test
