#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "bench_file.h"
#include "framework/engine/database.h"
#include "framework/engine/dbi.h"
#include "framework/engine/driver.h"
#include "framework/engine/keyset_cursor.h"
#include "framework/engine/stored_value.h"
#include "ratio_counters.h"
#include "record_words.h"

// What the engine's table cursor costs on the paths a keystroke or a grid takes, each beside the
// bare prepared statement doing the same work through the driver seam in the same run. Ratio is
// the cursor's time over the bare statement's; Vs10k, at a million rows, the cursor's time over
// its time at 10,000 rows (BareVs10k the same for the bare statement).
namespace {

using namespace framework;
using Clock = std::chrono::steady_clock;

constexpr int64_t Groups = 20;
constexpr int64_t BlobEvery = 1000;
constexpr size_t BlobSize = 6000;
constexpr size_t Probes = 256;

// Words, groups and now and then a blob, with an index of the words and one of the groups.
void FillWords(TDriverConnection& Connection, int64_t Rows) {
  RunSql(Connection,
         "CREATE TABLE W (Id INTEGER PRIMARY KEY, Words TEXT, \"Group\" INTEGER, Data BLOB)");
  Connection.Begin(true);
  auto Insert = Connection.Prepare("INSERT INTO W (Words, \"Group\", Data) VALUES (?, ?, ?)");
  const std::string Blob(BlobSize, 'x');
  for (int64_t Record = 0; Record < Rows; ++Record) {
    Insert->Reset();
    Insert->BindText(1, WordOf(Record));
    Insert->BindInteger(2, Record * 7 % Groups);
    if (Record % BlobEvery == 0)
      Insert->BindBlob(3, Blob);
    else
      Insert->BindNull(3);
    Insert->Step();
  }
  RunSql(Connection, "CREATE UNIQUE INDEX WWords ON W (Words COLLATE NOCASE)");
  RunSql(Connection, "CREATE INDEX WGroup ON W (\"Group\")");
  Connection.Commit();
}

TBenchFile& BenchTable(int64_t Rows) {
  return BenchFile("tarvex-engine-bench", Rows, FillWords);
}

TDriverConnection& Table(int64_t Rows) {
  return BenchTable(Rows).Connection();
}

// The first Length letters of a record's word, in lower case: a key that falls between records.
std::string PrefixOf(size_t Probe, int64_t Rows, size_t Length) {
  std::string Prefix = WordOf(RecordOf(Probe, Rows) - 1).substr(0, Length);
  Prefix[0] = char(Prefix[0] | 0x20);
  return Prefix;
}

// A cursor's order, and whether its index is unique.
struct TBenchOrder {
  std::vector<TKeyColumn> Columns;
  bool Unique;
};

const TBenchOrder ByWords = {{{"Words", "NOCASE", false}}, true};
const TBenchOrder ByGroup = {{{"Group", "BINARY", false}}, false};
const std::string Select = "SELECT Words, \"Group\", rowid FROM W ";

// The table of the run's size, a cursor over it in Order, and the bare statement Select + Where.
struct TFixture {
  TFixture(const benchmark::State& State, const TBenchOrder& Order, const std::string& Where)
      : Rows(State.range(0)),
        Connection(Table(Rows)),
        Cursor(Connection, "W", {"Words", "Group"}, Order.Columns, Order.Unique),
        Bare(Connection.Prepare(Select + Where)) {}

  int64_t Rows;
  TDriverConnection& Connection;
  TKeysetCursor Cursor;
  std::unique_ptr<TDriverStatement> Bare;
};

// Runs a bare statement bound with one value and keeps the first Rows rows it returns, as the
// cursor keeps the row it lands on.
void RunBare(TDriverStatement& Statement, const TStoredValue& Value, int Rows = 1) {
  Statement.Reset();
  BindValue(Statement, 1, Value);
  for (int Row = 0; Row < Rows && Statement.Step(); ++Row)
    benchmark::DoNotOptimize(TStoredRow(Statement, 0, Statement.ColumnCount()));
  Statement.Reset();
}

double Seconds(const std::function<void(size_t)>& Each) {
  const auto Start = Clock::now();
  for (size_t Probe = 0; Probe < Probes; ++Probe) Each(Probe);
  return std::chrono::duration<double>(Clock::now() - Start).count();
}

// The cursor's and the bare statement's work over the same probes, in turn; the iteration time
// is the cursor's over all probes. Name tells the runs at 10,000 rows apart.
void Compare(benchmark::State& State, const std::string& Name,
             const std::function<void(size_t)>& Cursor, const std::function<void(size_t)>& Bare) {
  double CursorTime = 0, BareTime = 0;
  for (auto _ : State) {
    const double Time = Seconds(Cursor);
    CursorTime += Time;
    BareTime += Seconds(Bare);
    State.SetIterationTime(Time);
  }
  SetRatioCounters(State, "Cursor", Name, CursorTime, BareTime,
                   double(State.iterations() * Probes));
}

// Probes: a record's word cut to four letters.
// Baseline: SELECT … WHERE Words >= ? COLLATE NOCASE ORDER BY Words COLLATE NOCASE, rowid LIMIT 1.
void BM_EngineNearestKeySeekVsBareStatement(benchmark::State& State) {
  TFixture F(State, ByWords,
             "WHERE Words >= ? COLLATE NOCASE ORDER BY Words COLLATE NOCASE, "
             "rowid LIMIT 1");
  auto& [Rows, Connection, Cursor, Bare] = F;
  const auto Key = [&](size_t Probe) { return TStoredValue::OfText(PrefixOf(Probe, Rows, 4)); };
  Compare(
      State, "nearest",
      [&](size_t Probe) { benchmark::DoNotOptimize(Cursor.FindNearest({Key(Probe)})); },
      [&](size_t Probe) { RunBare(*Bare, Key(Probe)); });
}

// Probes: a record's word in upper case. Baseline: SELECT … WHERE Words = ? COLLATE NOCASE
// ORDER BY rowid LIMIT 1.
void BM_EngineExactSeekVsBareStatement(benchmark::State& State) {
  TFixture F(State, ByWords, "WHERE Words = ? COLLATE NOCASE ORDER BY rowid LIMIT 1");
  auto& [Rows, Connection, Cursor, Bare] = F;
  const auto Key = [&](size_t Probe) {
    std::string Word = WordOf(RecordOf(Probe, Rows) - 1);
    for (char& Ch : Word) Ch = char(Ch & ~0x20);
    return TStoredValue::OfText(Word);
  };
  Compare(
      State, "exact", [&](size_t Probe) { benchmark::DoNotOptimize(Cursor.FindKey({Key(Probe)})); },
      [&](size_t Probe) { RunBare(*Bare, Key(Probe)); });
}

// A seek that reads ahead and 20 records after it, in batches of the 21 records a window of that
// size takes, on the unique words or on a group's heavily repeated key. Baseline: one statement
// from the same key, 21 rows of it.
void BM_EngineStep20FromASeekVsBareStatement(benchmark::State& State) {
  const bool Repeated = State.range(1) == 1;
  TFixture F(
      State, Repeated ? ByGroup : ByWords,
      (Repeated ? "WHERE \"Group\" >= ? ORDER BY \"Group\", rowid LIMIT 21"
                : "WHERE Words >= ? COLLATE NOCASE ORDER BY Words COLLATE NOCASE, rowid LIMIT 21"));
  auto& [Rows, Connection, Cursor, Bare] = F;
  Cursor.SetBatchSize(21);
  const auto Key = [&](size_t Probe) {
    return Repeated ? TStoredValue::Of(int64_t(Probe) % Groups)
                    : TStoredValue::OfText(WordOf(RecordOf(Probe, Rows) - 1));
  };
  Compare(
      State, Repeated ? "repeated" : "unique",
      [&](size_t Probe) {
        Cursor.FindNearest({Key(Probe)}, false, true);
        benchmark::DoNotOptimize(Cursor.MoveBy(20));
      },
      [&](size_t Probe) { RunBare(*Bare, Key(Probe), 21); });
}

// A record's word and the 20 records before it, so every step goes back past the word; the
// cursor reads batches of the 21 records a window of that size takes. Baseline:
// one statement down from the same key, 21 rows of it.
void BM_EngineStepBack20FromASeekVsBareStatement(benchmark::State& State) {
  TFixture F(State, ByWords,
             "WHERE Words <= ? COLLATE NOCASE ORDER BY Words COLLATE NOCASE DESC, rowid DESC "
             "LIMIT 21");
  F.Cursor.SetBatchSize(21);
  const auto Key = [&](size_t Probe) {
    return TStoredValue::OfText(WordOf(RecordOf(Probe, F.Rows) - 1));
  };
  Compare(
      State, "back",
      [&](size_t Probe) {
        F.Cursor.FindKey({Key(Probe)});
        benchmark::DoNotOptimize(F.Cursor.MoveBy(-20));
      },
      [&](size_t Probe) { RunBare(*F.Bare, Key(Probe), 21); });
}

// Baseline: SELECT … WHERE rowid = ?.
void BM_EngineBookmarkReturnVsBareStatement(benchmark::State& State) {
  TFixture F(State, ByWords, "WHERE rowid = ?");
  auto& [Rows, Connection, Cursor, Bare] = F;
  Compare(
      State, "bookmark",
      [&](size_t Probe) { benchmark::DoNotOptimize(Cursor.GotoIdentity(RecordOf(Probe, Rows))); },
      [&](size_t Probe) { RunBare(*Bare, TStoredValue::Of(RecordOf(Probe, Rows))); });
}

// The records from a three-letter prefix up to the next one: SetRange and First. Baseline:
// SELECT … WHERE Words >= ? COLLATE NOCASE AND Words < ? COLLATE NOCASE ORDER BY Words COLLATE
// NOCASE, rowid LIMIT 1.
void BM_EngineRangeOpenVsBareStatement(benchmark::State& State) {
  TFixture F(State, ByWords,
             "WHERE Words >= ? COLLATE NOCASE AND Words < ? COLLATE NOCASE "
             "ORDER BY Words COLLATE NOCASE, rowid LIMIT 1");
  auto& [Rows, Connection, Cursor, Bare] = F;
  const auto Bounds = [&](size_t Probe) {
    const std::string Low = PrefixOf(Probe, Rows, 3);
    std::string High = Low;
    High.back() = char(High.back() + 1);
    return std::pair{TStoredValue::OfText(Low), TStoredValue::OfText(High)};
  };
  Compare(
      State, "range",
      [&](size_t Probe) {
        const auto [Low, High] = Bounds(Probe);
        Cursor.SetRange(TRangeBound{{Low}, true}, TRangeBound{{High}, false});
        benchmark::DoNotOptimize(Cursor.First());
      },
      [&](size_t Probe) {
        const auto [Low, High] = Bounds(Probe);
        Bare->Reset();
        BindValue(*Bare, 2, High);
        RunBare(*Bare, Low);
      });
}

// The size of a record's blob and its first 4096 bytes, through the seam's incremental blob
// reading. Baseline: SELECT length(Data), substr(Data, 1, 4096) FROM W WHERE rowid = ?.
void BM_EngineBlobSizeAndFirstReadVsBareStatement(benchmark::State& State) {
  const int64_t Rows = State.range(0);
  TDriverConnection& Connection = Table(Rows);
  auto Bare =
      Connection.Prepare("SELECT length(Data), substr(Data, 1, 4096) FROM W WHERE rowid = ?");
  const auto Record = [&](size_t Probe) {
    return RecordOf(Probe, Rows / BlobEvery) * BlobEvery - BlobEvery + 1;
  };
  std::string Buffer(4096, '\0');
  Compare(
      State, "blob",
      [&](size_t Probe) {
        const auto Blob = Connection.OpenBlob("W", "Data", Record(Probe));
        Blob->Read(0, std::min<uint32_t>(Blob->Size(), 4096), Buffer.data());
        benchmark::DoNotOptimize(Buffer.data());
      },
      [&](size_t Probe) { RunBare(*Bare, TStoredValue::Of(Record(Probe))); });
}

// The table of the run's size opened through the engine, an engine cursor over it in the order
// of the words, and the image of each probe's record taken through a second cursor in the
// primary order, as a dataset copies its active record.
struct TEngineFixture {
  explicit TEngineFixture(const benchmark::State& State)
      : Rows(State.range(0)),
        Database(OpenDatabase(BenchTable(Rows).Path(), omReadOnly)),
        Cursor(Database, "W", "WWords"),
        Buffer(size_t(Cursor.Layout().RecordSize())) {
    TEngineCursor Primary(Database, "W");
    for (size_t Probe = 0; Probe < Probes; ++Probe) {
      Primary.Keyset().GotoIdentity(RecordOf(Probe, Rows));
      Images.emplace_back(Buffer.size());
      Check(DbiGetRecord(&Primary, dbiNOLOCK, Images.back().data(), nullptr));
    }
  }
  ~TEngineFixture() { CloseDatabase(Database); }

  std::unique_ptr<TDriverStatement> Prepare(const std::string& Sql) {
    return Database.Connection().Prepare(Sql);
  }

  int64_t Rows;
  TEngineDatabase& Database;
  TEngineCursor Cursor;
  std::vector<char> Buffer;
  std::vector<std::vector<char>> Images;
};

const std::string SelectAll = "SELECT Id, Words, \"Group\", Data FROM W ";

// The cursor back on a probe's record by its image, the record read into a buffer. Baseline:
// SELECT … WHERE rowid = ?, its row kept.
void BM_EngineGetRecordForKeyVsBareStatement(benchmark::State& State) {
  TEngineFixture F(State);
  const auto Bare = F.Prepare(SelectAll + "WHERE rowid = ?");
  Compare(
      State, "recordforkey",
      [&](size_t Probe) {
        Check(DbiGetRecordForKey(&F.Cursor, false, 0, 0, F.Images[Probe].data(), F.Buffer.data()));
      },
      [&](size_t Probe) { RunBare(*Bare, TStoredValue::Of(RecordOf(Probe, F.Rows))); });
}

// The window of 21 records centred on a probe's record, as a dataset re-reads it after
// DbiGetRecordForKey: the record, the 10 before it stepping back, then the 10 after it stepping
// on from the record's place, each record read into a buffer; the cursor reads batches of the
// half window each way fills. Baseline: the row by its rowid, then the 10 words below and the 10
// above its word (the words are unique).
void BM_EngineGetRecordForKeyAndWindowVsBareStatement(benchmark::State& State) {
  TEngineFixture F(State);
  F.Cursor.SetBatchSize(11);
  const auto ByRowid = F.Prepare(SelectAll + "WHERE rowid = ?");
  const auto Below = F.Prepare(SelectAll +
                               "WHERE Words < ? COLLATE NOCASE ORDER BY Words COLLATE NOCASE "
                               "DESC, rowid DESC LIMIT 10");
  const auto Above = F.Prepare(SelectAll +
                               "WHERE Words > ? COLLATE NOCASE ORDER BY Words COLLATE NOCASE, "
                               "rowid LIMIT 10");
  const auto ReadRecords = [&](bool Forward, int Count) {
    for (int Record = 0; Record < Count; ++Record) {
      if (!(Forward ? F.Cursor.Keyset().Next() : F.Cursor.Keyset().Prior())) break;
      Check(DbiGetRecord(&F.Cursor, dbiNOLOCK, F.Buffer.data(), nullptr));
    }
  };
  Compare(
      State, "window",
      [&](size_t Probe) {
        const void* Image = F.Images[Probe].data();
        Check(DbiGetRecordForKey(&F.Cursor, false, 0, 0, Image, nullptr));
        Check(DbiGetRecord(&F.Cursor, dbiNOLOCK, F.Buffer.data(), nullptr));
        ReadRecords(false, 10);
        if (F.Cursor.StepFrom(Image, true))
          Check(DbiGetRecord(&F.Cursor, dbiNOLOCK, F.Buffer.data(), nullptr));
        ReadRecords(true, 9);
      },
      [&](size_t Probe) {
        ByRowid->Reset();
        BindValue(*ByRowid, 1, TStoredValue::Of(RecordOf(Probe, F.Rows)));
        ByRowid->Step();
        const TStoredRow Row(*ByRowid, 0, ByRowid->ColumnCount());
        ByRowid->Reset();
        RunBare(*Below, Row.Value(1), 10);
        RunBare(*Above, Row.Value(1), 10);
      });
}

void Sizes(benchmark::internal::Benchmark* B) {
  B->ArgName("rows")->Arg(10000)->Arg(1000000)->UseManualTime()->Unit(benchmark::kMicrosecond);
}

BENCHMARK(BM_EngineNearestKeySeekVsBareStatement)->Apply(Sizes);
BENCHMARK(BM_EngineExactSeekVsBareStatement)->Apply(Sizes);
BENCHMARK(BM_EngineStep20FromASeekVsBareStatement)
    ->ArgNames({"rows", "repeated"})
    ->Args({10000, 0})
    ->Args({1000000, 0})
    ->Args({10000, 1})
    ->Args({1000000, 1})
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_EngineStepBack20FromASeekVsBareStatement)->Apply(Sizes);
BENCHMARK(BM_EngineBookmarkReturnVsBareStatement)->Apply(Sizes);
BENCHMARK(BM_EngineRangeOpenVsBareStatement)->Apply(Sizes);
BENCHMARK(BM_EngineBlobSizeAndFirstReadVsBareStatement)->Apply(Sizes);
BENCHMARK(BM_EngineGetRecordForKeyVsBareStatement)->Apply(Sizes);
BENCHMARK(BM_EngineGetRecordForKeyAndWindowVsBareStatement)->Apply(Sizes);

}  // namespace
