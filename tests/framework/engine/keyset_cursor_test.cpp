/*
 * Checks TKeysetCursor, which walks table T in the order of a list of key columns with the rowid
 * as the last tie-breaker, against lists that SQLite itself produces with ORDER BY. The fixture
 * fills 300 random rows for each test. Its helpers give the oracle order, the set of records
 * meeting a condition, a record's key prefix, the block of records equal on a prefix, and the
 * place a probe key would take. Tests cross walks in both directions with batch sizes, conditions,
 * ranges and filters, then cover seeks by key and identity, steps from a deleted record, rows
 * written during a walk, a throwing filter and the lookups a unique order can skip.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "framework/engine/keyset_cursor.h"
#include "framework/engine/sql_text.h"
#include "tests/framework/engine/engine_fixture.h"
#include "tests/support/random_session.h"

namespace framework::test {
namespace {

// A table of repeated keys, nulls, letters in both cases and bytes above 127, walked in several
// orders, two of them unique indexes' (D is unique or null); what SQLite itself returns for ORDER
// BY is the oracle. Ranges are cut from that list by an independent equality (NOCASE folds A to Z
// only).
class KeysetCursorTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // A unique index still admits any number of null D values, which is why a null in the key
    // defeats the unique shortcut tested below.
    Db = Create("t.db",
                "CREATE TABLE T (Id INTEGER PRIMARY KEY, A TEXT, B INTEGER, C TEXT, D TEXT);"
                "CREATE UNIQUE INDEX TD ON T (D COLLATE NOCASE);"
                "CREATE UNIQUE INDEX TBD ON T (B, D COLLATE NOCASE DESC)");
    std::mt19937 Random(test_support::SessionSeed(20261213));
    const char* Texts[] = {"apple", "Apple", "APPLE", "b",   "B", "\xC3\xA9t\xC3\xA9",
                           "Zoo",   "zoo",   "",      "[x]", "_"};
    // One transaction holds all 300 inserts; the statement is prepared once and reset before each
    // row, and all four parameters are bound again.
    Db->Begin(true);
    const char* Leads[] = {"k", "K", "\xC3\xA9", "_"};
    auto Insert = Db->Prepare("INSERT INTO T (A, B, C, D) VALUES (?, ?, ?, ?)");
    // About one A in seven and one B in six is null, and B otherwise runs 0..4. C is a number
    // stored as text, so it orders by bytes: "10" sorts before "9".
    for (int I = 0; I < 300; ++I) {
      Insert->Reset();
      if (Random() % 7 == 0)
        Insert->BindNull(1);
      else
        Insert->BindText(1, Texts[Random() % std::size(Texts)]);
      if (Random() % 6 == 0)
        Insert->BindNull(2);
      else
        Insert->BindInteger(2, int64_t(Random() % 5));
      Insert->BindText(3, std::to_string(Random() % 1000));
      // D is a lead plus I * 7 % 300. Since 7 and 300 share no factor, these numbers are distinct
      // for I = 0..299 (I = 43 gives 301 % 300 = 1), so the NOCASE unique index never sees two
      // equal D values even though the leads k and K fold together.
      if (Random() % 5 == 0)
        Insert->BindNull(4);
      else
        Insert->BindText(4, Leads[Random() % std::size(Leads)] + std::to_string(I * 7 % 300));
      Insert->Step();
    }
    Db->Commit();
  }

  // The rowids in Order, as SQLite orders them.
  std::vector<int64_t> Oracle(const std::vector<TKeyColumn>& Order) {
    // Each key column keeps its collation and direction, and Id ascending is appended as the final
    // tie-breaker; an empty Order yields plain rowid order.
    std::string Sql = "SELECT Id FROM T ORDER BY ";
    for (const TKeyColumn& Key : Order)
      Sql += QuoteIdentifier(Key.Column) + " COLLATE " + Key.Collation +
             (Key.Descending ? " DESC, " : " ASC, ");
    Sql += "Id";
    auto Statement = Db->Prepare(Sql);
    std::vector<int64_t> Ids;
    while (Statement->Step()) Ids.push_back(Statement->ColumnInteger(0));
    return Ids;
  }

  // The records that meet Where, by plain SQL.
  std::set<int64_t> Meeting(const std::string& Where, const std::vector<TStoredValue>& Binds) {
    // An empty Where selects every row; the binds are numbered from 1 in the order given.
    auto Statement = Db->Prepare("SELECT Id FROM T" + (Where.empty() ? "" : " WHERE " + Where));
    for (size_t I = 0; I < Binds.size(); ++I) BindValue(*Statement, int(I + 1), Binds[I]);
    std::set<int64_t> Ids;
    while (Statement->Step()) Ids.insert(Statement->ColumnInteger(0));
    return Ids;
  }

  // The key of a record, read with plain SQL.
  TKey KeyOf(int64_t Id, const std::vector<TKeyColumn>& Order, size_t Columns) {
    // One query per column reads the first Columns values of Order; Id must name an existing
    // record.
    TKey Key;
    for (size_t I = 0; I < Columns; ++I) {
      auto Statement = Db->Prepare("SELECT " + QuoteIdentifier(Order[I].Column) +
                                   " FROM T WHERE Id = " + std::to_string(Id));
      Statement->Step();
      Key.push_back(ReadValue(*Statement, 0));
    }
    return Key;
  }

  // Values of different kinds never match, so integer 2 and real 2.0 differ. Only NOCASE text is
  // folded, and only ASCII A..Z, so "Apple" equals "APPLE" under NOCASE but bytes above 127 must
  // match exactly.
  static bool Same(const TStoredValue& A, const TStoredValue& B, const std::string& Collation) {
    if (A.Kind != B.Kind) return false;
    if (A.Kind != vkText || Collation != "NOCASE") return A == B;
    const auto Fold = [](std::string S) {
      for (char& Ch : S)
        if (Ch >= 'A' && Ch <= 'Z') Ch = char(Ch - 'A' + 'a');
      return S;
    };
    return Fold(A.Bytes) == Fold(B.Bytes);
  }

  // Only the first Prefix.size() values of Key are compared, each under its own column's
  // collation.
  bool Matches(const TKey& Key, const TKey& Prefix, const std::vector<TKeyColumn>& Order) {
    for (size_t I = 0; I < Prefix.size(); ++I)
      if (!Same(Key[I], Prefix[I], Order[I].Collation)) return false;
    return true;
  }

  // Where the records equal to Prefix stand in the oracle list: first and one past the last.
  std::pair<size_t, size_t> Block(const std::vector<int64_t>& Ids, const TKey& Prefix,
                                  const std::vector<TKeyColumn>& Order) {
    // The oracle list is sorted by these columns, so the matching records form one run, found here
    // by a linear scan. With no match, both ends stay at Ids.size(), an empty block past the end.
    size_t First = Ids.size(), End = Ids.size();
    for (size_t I = 0; I < Ids.size(); ++I) {
      const bool Match = Matches(KeyOf(Ids[I], Order, Prefix.size()), Prefix, Order);
      if (Match && First == Ids.size()) First = I;
      if (Match) End = I + 1;
    }
    return {First, End};
  }

  // A key that falls between the records' keys: a record's key with its last value replaced by
  // one the table may not hold, of the column's kind (a real between the integers).
  static TKey Between(TKey Key, const std::vector<TKeyColumn>& Order, std::mt19937& Random) {
    const char* Texts[] = {"apple ", "applf", "Ap", "a", "zz", "\xC3\xA8", "[", "b\x7F", "55x"};
    const double Numbers[] = {2.5, -1, 9, 0.5};
    // Key must hold at least one value. For B the replacement is a real, which SQLite compares
    // numerically with the integers 0..4; for text it is one of the listed strings, which may or
    // may not equal a stored value.
    if (Order[Key.size() - 1].Column == "B")
      Key.back() = TStoredValue::OfReal(Numbers[Random() % std::size(Numbers)]);
    else
      Key.back() = TStoredValue::OfText(Texts[Random() % std::size(Texts)]);
    return Key;
  }

  // Where a key stands in the oracle list, by SQLite's ORDER BY over the records and the key
  // itself: the index of the first record after it, which stands before the records equal on it
  // (after them with After).
  size_t Place(const TKey& Key, const std::vector<TKeyColumn>& Order, bool After) {
    // The key joins T's records as one probe row with a null Id and Probe = 1, ordered by the same
    // columns; the number of rows ahead of the probe is its index in the oracle list.
    std::string Sql =
        "SELECT Id FROM (SELECT Id, A, B, C, D, 0 AS Probe FROM T "
        "UNION ALL SELECT NULL, ?, ?, ?, ?, 1) ORDER BY ";
    for (size_t I = 0; I < Order.size(); ++I) {
      // The Probe term goes right after the key's columns: DESC puts the probe (1) before the
      // records equal on the key, and ASC puts it after them. For Order (B, A) and Key {2.5}, this
      // gives ORDER BY B ASC, Probe DESC, A ..., Id.
      if (I == Key.size()) Sql += After ? "Probe ASC, " : "Probe DESC, ";
      Sql += QuoteIdentifier(Order[I].Column) + " COLLATE " + Order[I].Collation +
             (Order[I].Descending ? " DESC, " : " ASC, ");
    }
    // A key as long as the order puts Probe after every key column, just before Id.
    if (Key.size() == Order.size()) Sql += After ? "Probe ASC, " : "Probe DESC, ";
    auto Statement = Db->Prepare(Sql + "Id");
    // Columns outside the key stay null, and their order matters only after Probe has decided.
    // Parameter n belongs to the column whose letter is the nth from A (A is 1, D is 4), which
    // relies on the one-letter column names.
    for (int Column = 0; Column < 4; ++Column) Statement->BindNull(Column + 1);
    for (size_t I = 0; I < Key.size(); ++I)
      BindValue(*Statement, 1 + (Order[I].Column[0] - 'A'), Key[I]);
    size_t Index = 0;
    while (Statement->Step() && Statement->ColumnKind(0) != vkNull) ++Index;
    return Index;
  }

  std::vector<int64_t> WalkForward(TKeysetCursor& Cursor) {
    std::vector<int64_t> Ids;
    // The walk uses First, then Next, until one of them reports no record.
    for (bool On = Cursor.First(); On; On = Cursor.Next()) Ids.push_back(Cursor.Identity());
    return Ids;
  }

  std::vector<int64_t> WalkBackward(TKeysetCursor& Cursor) {
    std::vector<int64_t> Ids;
    for (bool On = Cursor.Last(); On; On = Cursor.Prior()) Ids.push_back(Cursor.Identity());
    // The list is reversed so it compares directly with the forward order.
    std::reverse(Ids.begin(), Ids.end());
    return Ids;
  }

  std::unique_ptr<TDriverConnection> Db;
};

struct TOrderCase {
  std::vector<TKeyColumn> Columns;
  bool Unique;
};

// The empty order stands for rowid order. Only the last two orders are flagged unique, matching
// the indexes TD and TBD.
const std::vector<TOrderCase> Orders = {
    {{}, true},
    {{{"A", "NOCASE", false}}, false},
    {{{"A", "BINARY", true}, {"B", "BINARY", false}}, false},
    {{{"B", "BINARY", false}, {"A", "NOCASE", true}}, false},
    {{{"B", "BINARY", true}, {"A", "BINARY", false}, {"C", "BINARY", true}}, false},
    {{{"D", "NOCASE", false}}, true},
    {{{"B", "BINARY", false}, {"D", "NOCASE", true}}, true},
};

// A condition of the kinds a filter text makes: a comparison, a top-level OR, none.
std::pair<std::string, std::vector<TStoredValue>> RandomCondition(std::mt19937& Random) {
  const auto Number = [&] { return TStoredValue::Of(int64_t(Random() % 5)); };
  // Number yields 0..4, the range of B; one call in five on average sets no condition at all.
  switch (Random() % 5) {
    case 0: return {"", {}};
    case 1: return {"B < ?", {Number()}};
    case 2: return {"A >= ? COLLATE NOCASE", {TStoredValue::OfText("b")}};
    case 3:
      return {"B = ? OR C < ?", {Number(), TStoredValue::OfText(std::to_string(Random() % 1000))}};
    default: return {"A IS NULL OR D IS NOT NULL", {}};
  }
}

TEST_F(KeysetCursorTest, StepsBothWaysInTheOrderSqliteGives) {
  for (const auto& [Order, Unique] : Orders) {
    SCOPED_TRACE(Order.size());
    // The cursor reads columns A, B and C. Each order gets its own cursor, which is walked
    // forward, then back from the end, and its count must equal the whole table.
    TKeysetCursor Cursor(*Db, "T", {"A", "B", "C"}, Order, Unique);
    const std::vector<int64_t> Expected = Oracle(Order);
    EXPECT_EQ(WalkForward(Cursor), Expected);
    EXPECT_TRUE(Cursor.AtEnd());
    EXPECT_EQ(WalkBackward(Cursor), Expected);
    EXPECT_TRUE(Cursor.AtBegin());
    EXPECT_EQ(Cursor.RecordCount(), int64_t(Expected.size()));
  }
}

TEST_F(KeysetCursorTest, SeeksRangesConditionsFiltersAndMovesAgreeWithTheOracle) {
  std::mt19937 Random(test_support::SessionSeed(7));
  for (const auto& [Order, Unique] : Orders) {
    // The empty order has no key to cut a range from, so it is skipped.
    if (Order.empty()) continue;
    SCOPED_TRACE(Order.size());
    TKeysetCursor Cursor(*Db, "T", {"A", "B", "C"}, Order, Unique);
    const std::vector<int64_t> All = Oracle(Order);
    for (int Round = 0; Round < test_support::SessionLength(12); ++Round) {
      SCOPED_TRACE(Round);
      // Small batches make walks go on from batches they filled; none is smaller than 1.
      const int Batches[] = {32, 1, 2, 5, 0};
      // Round % 5 picks the batch size while Round % 2 switches the filter, so ten rounds meet
      // every size both with and without a filter.
      Cursor.SetBatchSize(Batches[Round % 5]);
      auto [Where, Binds] = RandomCondition(Random);
      SCOPED_TRACE(Where);
      const std::set<int64_t> Meet = Meeting(Where, Binds);
      Cursor.SetCondition(Where, Binds);
      // A range cut at two records' key prefixes, a filter dropping every third identity.
      const size_t Columns = 1 + Random() % Order.size();
      size_t Low = Random() % All.size(), High = Random() % All.size();
      if (Low > High) std::swap(Low, High);
      const TRangeBound Start{KeyOf(All[Low], Order, Columns), Random() % 2 == 0};
      const TRangeBound End{KeyOf(All[High], Order, 1 + Random() % Order.size()),
                            Random() % 2 == 0};
      const bool Filtered = Round % 2 == 1;
      const auto Visible = [&](int64_t Id) {
        return (!Filtered || Id % 3 != 0) && Meet.count(Id) != 0;
      };
      const auto [StartFirst, StartEnd] = Block(All, Start.Values, Order);
      const auto [EndFirst, EndEnd] = Block(All, End.Values, Order);
      // An inclusive start begins at the first record equal on its prefix, and an exclusive one
      // begins just past those records. An inclusive end stops past its block, and an exclusive
      // one stops at its start. With prefixes of different lengths, From can pass To, and the
      // expected list is then empty.
      const size_t From = Start.Inclusive ? StartFirst : StartEnd;
      const size_t To = End.Inclusive ? EndEnd : EndFirst;
      std::vector<int64_t> Expected;
      for (size_t I = From; I < To; ++I)
        if (Visible(All[I])) Expected.push_back(All[I]);

      Cursor.SetRange(Start, End);
      // The filter drops rows whose column 3 is divisible by 3, while Visible drops identities
      // divisible by 3, so the expected list holds only if column 3 of the stored row carries the
      // identity.
      Cursor.SetFilter(Filtered ? TKeysetCursor::TFilter([](const TStoredRow& Row, int64_t) {
        return Row.ColumnInteger(3) % 3 != 0;
      })
                                : nullptr);
      ASSERT_EQ(WalkForward(Cursor), Expected);
      ASSERT_EQ(WalkBackward(Cursor), Expected);
      ASSERT_EQ(Cursor.RecordCount(), int64_t(Expected.size()));
      if (Expected.empty()) continue;

      // From any record of the range: its neighbours, a jump, and seeks by key.
      const size_t At = Random() % Expected.size();
      ASSERT_TRUE(Cursor.GotoIdentity(Expected[At]));
      const int Jump = int(Random() % 9) - 4;
      // A move that hits an end stops on the nearest record and reports only the steps made: from
      // At = 1, Jump = -4 lands on index 0 and returns -1.
      const int Moved = Cursor.MoveBy(Jump);
      const long Target = std::clamp<long>(long(At) + Jump, 0, long(Expected.size()) - 1);
      EXPECT_EQ(Moved, int(Target - long(At)));
      EXPECT_EQ(Cursor.Identity(), Expected[size_t(Target)]);

      // Expected is not empty here, so From < To and the probe is a record inside the range.
      const int64_t Probe = All[From + Random() % (To - From)];
      const size_t ProbeColumns = 1 + Random() % Order.size();
      const TKey Key = KeyOf(Probe, Order, ProbeColumns);
      const auto [KeyFirst, KeyEnd] = Block(All, Key, Order);
      // This returns the first visible record of the range at or after an oracle index, or none;
      // an index before From starts at From.
      const auto FirstFrom = [&](size_t Index) -> std::optional<int64_t> {
        for (size_t I = std::max(Index, From); I < To; ++I)
          if (Visible(All[I])) return All[I];
        return std::nullopt;
      };
      // FindNearest lands on the first visible record at or after the block equal on Key, and with
      // true, past that block. Both report false when nothing visible follows inside the range.
      const std::optional<int64_t> Nearest = FirstFrom(KeyFirst);
      EXPECT_EQ(Cursor.FindNearest(Key), Nearest.has_value());
      if (Nearest) {
        EXPECT_EQ(Cursor.Identity(), *Nearest);
      }
      const std::optional<int64_t> After = FirstFrom(KeyEnd);
      EXPECT_EQ(Cursor.FindNearest(Key, true), After.has_value());
      if (After) {
        EXPECT_EQ(Cursor.Identity(), *After);
      }
      // FindKey succeeds only when that nearest record is itself equal on Key, that is, when it
      // lies within the block.
      const bool Exact =
          Nearest && std::find(All.begin() + long(KeyFirst), All.begin() + long(KeyEnd),
                               *Nearest) != All.begin() + long(KeyEnd);
      EXPECT_EQ(Cursor.FindKey(Key), Exact);
      if (Exact) {
        EXPECT_EQ(Cursor.Identity(), *Nearest);
      }

      const auto ExpectLanding = [&](bool Landed, std::optional<int64_t> Expected) {
        EXPECT_EQ(Landed, Expected.has_value());
        if (Landed && Expected) {
          EXPECT_EQ(Cursor.Identity(), *Expected);
        }
      };
      // A gap key, usually held by no record, is placed by SQLite's own ordering through Place.
      // The last check places Key itself, so Place and Block must agree through the cursor.
      const TKey Gap = Between(Key, Order, Random);
      SCOPED_TRACE(Gap.back().Kind == vkText ? Gap.back().Bytes : std::to_string(Gap.back().Real));
      ExpectLanding(Cursor.FindNearest(Gap), FirstFrom(Place(Gap, Order, false)));
      ExpectLanding(Cursor.FindNearest(Gap, true), FirstFrom(Place(Gap, Order, true)));
      ExpectLanding(Cursor.FindNearest(Key), FirstFrom(Place(Key, Order, false)));
    }
    Cursor.SetRange({}, {});
    Cursor.SetFilter(nullptr);
  }
}

// A record's place in the order outlives the record: steps from it reach its neighbours after
// another user deleted it.
TEST_F(KeysetCursorTest, StepsFromTheRecordOfAPlaceReachItsNeighboursAfterItIsGone) {
  // This order is not unique, so ties on A fall to B descending and then to identity.
  const std::vector<TKeyColumn> Order = {{"A", "NOCASE", false}, {"B", "BINARY", true}};
  const std::vector<int64_t> All = Oracle(Order);
  TKeysetCursor Cursor(*Db, "T", {"A", "B", "C"}, Order);
  ASSERT_TRUE(Cursor.First());
  // Five Next calls from First stand on the sixth record, so both of its neighbours exist in All.
  for (int I = 0; I < 5; ++I) Cursor.Next();
  const TKey Key = Cursor.Key();
  const int64_t Gone = Cursor.Identity();
  const auto At = std::find(All.begin(), All.end(), Gone);
  // The cursor moves off the record before it is deleted through the same connection.
  Cursor.First();
  Run(*Db, "DELETE FROM T WHERE Id = " + std::to_string(Gone));
  // StepFrom takes a key and an identity rather than the current record, so a deleted record still
  // anchors the step; true steps forward.
  ASSERT_TRUE(Cursor.StepFrom(Key, Gone, true));
  EXPECT_EQ(Cursor.Identity(), *(At + 1));
  ASSERT_TRUE(Cursor.StepFrom(Key, Gone, false));
  EXPECT_EQ(Cursor.Identity(), *(At - 1));
  // After the backward step the cursor stands on At - 1. Stepping forward from there passes over
  // the deleted record and reaches At + 1.
  ASSERT_TRUE(Cursor.StepFrom(Cursor.Key(), Cursor.Identity(), true)) << "from where it stands";
  EXPECT_EQ(Cursor.Identity(), *(At + 1));
}

// A step reads records ahead under the condition of its statement; one set since is met by what
// the next step lands on, from where the cursor stood.
TEST_F(KeysetCursorTest, AConditionSetAfterAStepHoldsForTheRecordsReadAhead) {
  const std::vector<TKeyColumn> Order = {{"C", "BINARY", false}};
  TKeysetCursor Cursor(*Db, "T", {"A", "B", "C"}, Order);
  ASSERT_TRUE(Cursor.First());
  ASSERT_TRUE(Cursor.Next());
  const int64_t Stood = Cursor.Identity();
  // Setting the condition does not move the cursor, even though Stood itself may not meet it.
  Cursor.SetCondition("B = ? OR B IS NULL", {TStoredValue::Of(2)});
  EXPECT_EQ(Cursor.Identity(), Stood);
  const std::set<int64_t> Meet = Meeting("B = 2 OR B IS NULL", {});
  const std::vector<int64_t> All = Oracle(Order);
  std::vector<int64_t> Expected;
  // The expected records are those after Stood in the full order that meet the condition, with ?
  // replaced by the literal 2.
  for (auto At = std::find(All.begin(), All.end(), Stood) + 1; At != All.end(); ++At)
    if (Meet.count(*At)) Expected.push_back(*At);
  std::vector<int64_t> Seen;
  while (Cursor.Next()) Seen.push_back(Cursor.Identity());
  EXPECT_EQ(Seen, Expected);
  // RecordCount counts every record meeting the condition, not only those after the cursor, and
  // clearing the condition restores the full count.
  EXPECT_EQ(Cursor.RecordCount(), int64_t(Meet.size()));
  Cursor.SetCondition("", {});
  EXPECT_EQ(Cursor.RecordCount(), int64_t(All.size()));
}

TEST_F(KeysetCursorTest, ARecordThatFailsTheConditionIsNotFoundByIdentityOrKey) {
  TKeysetCursor Cursor(*Db, "T", {"A", "B", "C"}, {{"B", "BINARY", false}});
  // B <> 3 also rejects a null B, since a comparison with null is not true.
  Cursor.SetCondition("B <> ?", {TStoredValue::Of(3)});
  const int64_t Three = Scalar(*Db, "SELECT min(Id) FROM T WHERE B = 3");
  EXPECT_FALSE(Cursor.GotoIdentity(Three));
  EXPECT_FALSE(Cursor.FindKey({TStoredValue::Of(3)}));
  // No record with B = 3 passes, so the nearest one lands on the next key, B = 4.
  ASSERT_TRUE(Cursor.FindNearest({TStoredValue::Of(3)}));
  EXPECT_EQ(Cursor.Key()[0], TStoredValue::Of(4));
}

// Each walk from a record asks first for the records of its key with a later identity; under a
// unique index, with no null in the key, there are none to ask for.
TEST_F(KeysetCursorTest, AUniqueOrderAsksForNoRecordsOfAnEqualKey) {
  // The wrapper serves here only to count steps, over a second read-only connection to the same
  // file.
  auto Driver = MakeFaultInjectingDriver(SqliteDriver());
  auto Counted = Driver->Open(PathOf("t.db"), omReadOnly);
  const std::vector<TKeyColumn> Order = {{"B", "BINARY", false}, {"D", "NOCASE", true}};
  const auto StepsOfAWalk = [&](bool Unique) {
    TKeysetCursor Cursor(*Counted, "T", {"A", "B", "C"}, Order, Unique);
    // With batches of one record, the extra lookup shows up at every record of the walk.
    Cursor.SetBatchSize(1);
    const int Before = TFaultInjection::Calls(foStep);
    // The oracle query inside the counted span runs in both walks alike, so any steps it makes
    // cancel in the difference.
    EXPECT_EQ(WalkForward(Cursor), Oracle(Order));
    return TFaultInjection::Calls(foStep) - Before;
  };
  const int Repeating = StepsOfAWalk(false);
  const int64_t WithoutNull =
      Scalar(*Db, "SELECT count(*) FROM T WHERE B IS NOT NULL AND D IS NOT NULL");
  // Each record whose B and D are both set saves exactly one Step call in the unique walk. A
  // record with a null in its key still needs the lookup, since a unique index admits repeated
  // nulls.
  EXPECT_EQ(StepsOfAWalk(true), Repeating - WithoutNull);
}

TEST_F(KeysetCursorTest, AFilterThatRaisesLeavesTheCursorWhereItStood) {
  TKeysetCursor Cursor(*Db, "T", {"A", "B", "C"}, {{"A", "NOCASE", false}});
  ASSERT_TRUE(Cursor.First());
  ASSERT_TRUE(Cursor.Next());
  const int64_t Stood = Cursor.Identity();
  // The filter throws from inside Next's read.
  Cursor.SetFilter(
      [](const TStoredRow&, int64_t) -> bool { throw std::runtime_error("callback"); });
  EXPECT_THROW(Cursor.Next(), std::runtime_error);
  EXPECT_TRUE(Cursor.OnRecord());
  EXPECT_EQ(Cursor.Identity(), Stood);
  Cursor.SetFilter(nullptr);
  EXPECT_TRUE(Cursor.Next());
  // With the filter gone, Next goes on from Stood, the second record, to the third.
  EXPECT_EQ(Cursor.Identity(), Oracle({{"A", "NOCASE", false}})[2]);
}

// Steps read a batch ahead; a record written meanwhile through the connection is not passed by.
TEST_F(KeysetCursorTest, StepsSeeWhatWasWrittenSinceTheirBatchWasRead) {
  TKeysetCursor Cursor(*Db, "T", {"A", "B", "C"}, {{"C", "BINARY", false}});
  // The seek lands on the first key at or after the text "5" in byte order, and the cursor then
  // steps once.
  ASSERT_TRUE(Cursor.FindNearest({TStoredValue::OfText("5")}));
  ASSERT_TRUE(Cursor.Next());
  const TStoredValue Here = Cursor.Key()[0];
  const int64_t Stood = Cursor.Identity();
  // The new C is Here's text plus "0". No digit string falls between a string and that string plus
  // "0" in byte order, so the new row follows the records equal to Here at once; only records
  // already holding that longer text come before it, since its Id is the largest.
  Run(*Db, "INSERT INTO T (A, B, C) VALUES ('new', 1, '" + Here.Bytes + "0')");
  const int64_t Inserted = Scalar(*Db, "SELECT max(Id) FROM T");
  std::vector<int64_t> Seen;
  for (int I = 0; I < 40 && Cursor.Next(); ++I) Seen.push_back(Cursor.Identity());
  EXPECT_NE(std::find(Seen.begin(), Seen.end(), Inserted), Seen.end());
  // The oracle is taken after the insert, so it includes the new row.
  const std::vector<int64_t> All = Oracle({{"C", "BINARY", false}});
  auto At = std::find(All.begin(), All.end(), Stood);
  for (const int64_t Id : Seen) {
    ASSERT_NE(++At, All.end());
    EXPECT_EQ(Id, *At) << "in order, none passed by";
  }
}

TEST_F(KeysetCursorTest, ARecordOutsideTheRangeOrRejectedIsNotFoundByIdentity) {
  TKeysetCursor Cursor(*Db, "T", {"A", "B", "C"}, {{"B", "BINARY", false}});
  // Both bounds are inclusive on B = 2, so exactly the records whose B is 2 are in range, and a
  // null B falls outside.
  Cursor.SetRange(TRangeBound{{TStoredValue::Of(2)}, true},
                  TRangeBound{{TStoredValue::Of(2)}, true});
  const std::vector<int64_t> All = Oracle({{"B", "BINARY", false}});
  for (const int64_t Id : All) {
    const bool InRange = KeyOf(Id, {{"B", "BINARY", false}}, 1)[0] == TStoredValue::Of(2);
    EXPECT_EQ(Cursor.GotoIdentity(Id), InRange) << Id;
  }
  EXPECT_FALSE(Cursor.GotoIdentity(100000));
}

}  // namespace
}  // namespace framework::test
