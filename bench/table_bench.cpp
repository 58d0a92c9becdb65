#include <benchmark/benchmark.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "bench_file.h"
#include "framework/db/data_source.h"
#include "framework/db/field.h"
#include "framework/db/table.h"
#include "framework/engine/driver.h"
#include "framework/engine/stored_value.h"
#include "ratio_counters.h"
#include "record_words.h"

// What a table costs on the paths the lookup and search combos take, each beside the bare
// prepared statement that finds the same record through the driver seam in the same run. The
// tables show one record (no link asks for more). Ratio is the table's time over the bare
// statement's; Vs10k, at a million rows, the table's time over its time at 10,000 rows (BareVs10k
// the same for the bare statement).
namespace {

using namespace framework;
using Clock = std::chrono::steady_clock;

constexpr int64_t Groups = 100;
constexpr size_t Probes = 256;

int64_t GroupOf(int64_t Record) {
  return (Record - 1) * 7 % Groups;
}

// A distinct code per record, in no relation to its word or identity.
std::string CodeOf(int64_t Record, int64_t Rows) {
  return "k" + std::to_string((Record - 1) * 7919 % Rows);
}

// Words of Rows records in groups, and a master table of the groups.
void FillWords(TDriverConnection& Connection, int64_t Rows) {
  RunSql(
      Connection,
      "CREATE TABLE W (Id INTEGER PRIMARY KEY, Words VARCHAR(8), Grp INTEGER, Code VARCHAR(10))");
  RunSql(Connection, "CREATE TABLE G (Id INTEGER PRIMARY KEY, Grp INTEGER)");
  Connection.Begin(true);
  auto Insert = Connection.Prepare("INSERT INTO W (Words, Grp, Code) VALUES (?, ?, ?)");
  for (int64_t Record = 1; Record <= Rows; ++Record) {
    Insert->Reset();
    Insert->BindText(1, WordOf(Record - 1));
    Insert->BindInteger(2, GroupOf(Record));
    Insert->BindText(3, CodeOf(Record, Rows));
    Insert->Step();
  }
  for (int64_t Group = 0; Group < Groups; ++Group)
    RunSql(Connection, "INSERT INTO G (Grp) VALUES (" + std::to_string(Group) + ")");
  RunSql(Connection, "CREATE UNIQUE INDEX WWords ON W (Words COLLATE NOCASE)");
  RunSql(Connection, "CREATE INDEX WGrpWords ON W (Grp, Words COLLATE NOCASE)");
  RunSql(Connection, "CREATE UNIQUE INDEX WCode ON W (Code)");
  Connection.Commit();
}

TBenchFile& WordsFile(int64_t Rows) {
  return BenchFile("tarvex-table-bench", Rows, FillWords);
}

// An open table of the run's file, in the order of Index.
std::unique_ptr<TTable> OpenTable(int64_t Rows, const std::string& Table,
                                  const std::string& Index = "") {
  auto Opened = std::make_unique<TTable>(nullptr);
  Opened->SetDatabaseName(WordsFile(Rows).Path());
  Opened->SetTableName(Table);
  Opened->SetIndexName(Index);
  Opened->Open();
  return Opened;
}

const std::string Select = "SELECT Id, Words, Grp, Code FROM W ";

// Binds Values to the bare statement, keeps the row it finds as the table keeps its record.
void RunBare(TDriverStatement& Statement, const std::vector<TStoredValue>& Values) {
  Statement.Reset();
  for (size_t I = 0; I < Values.size(); ++I) BindValue(Statement, int(I + 1), Values[I]);
  if (Statement.Step()) benchmark::DoNotOptimize(TStoredRow(Statement, 0, Statement.ColumnCount()));
  Statement.Reset();
}

double Seconds(const std::function<void()>& Work) {
  const auto Start = Clock::now();
  Work();
  return std::chrono::duration<double>(Clock::now() - Start).count();
}

// The table's and the bare statement's work over the same Count probes, in turn; Prepare readies
// each probe of the table untimed. The iteration time is the table's over all probes. Name tells
// the runs at 10,000 rows apart.
void Compare(benchmark::State& State, const std::string& Name, size_t Count,
             const std::function<void(size_t)>& Prepare, const std::function<void(size_t)>& Table,
             const std::function<void(size_t)>& Bare) {
  double TableTime = 0, BareTime = 0;
  for (auto _ : State) {
    double Time = 0;
    for (size_t Probe = 0; Probe < Count; ++Probe) {
      Prepare(Probe);
      Time += Seconds([&] { Table(Probe); });
      BareTime += Seconds([&] { Bare(Probe); });
    }
    TableTime += Time;
    State.SetIterationTime(Time);
  }
  SetRatioCounters(State, "Table", Name, TableTime, BareTime, double(State.iterations() * Count));
}

const auto Untimed = [](size_t) {};

// The first three letters of a probe record's word, in lower case: what the user typed.
std::string TypedOf(size_t Probe, int64_t Rows) {
  std::string Typed = WordOf(RecordOf(Probe, Rows) - 1).substr(0, 3);
  Typed[0] = char(Typed[0] | 0x20);
  return Typed;
}

// The lookup combo's keystroke: a detail table in the order of (Grp, Words) follows a master's
// group; the probe record's group and three typed letters go into the key, GotoNearest. The
// master moves to the group untimed. Baseline: SELECT … WHERE Grp = ? AND Words >= ? COLLATE
// NOCASE ORDER BY Grp, Words COLLATE NOCASE, rowid LIMIT 1.
void BM_TableKeystrokeInAMasterRangeVsBareStatement(benchmark::State& State) {
  const int64_t Rows = State.range(0);
  auto Master = OpenTable(Rows, "G");
  auto Detail = OpenTable(Rows, "W", "WGrpWords");
  TDataSource Source(nullptr);
  Source.SetDataSet(Master.get());
  Detail->SetMasterSource(&Source);
  Detail->SetMasterFields("Grp");
  auto Bare = WordsFile(Rows).Connection().Prepare(
      Select +
      "WHERE Grp = ? AND Words >= ? COLLATE NOCASE ORDER BY Grp, Words COLLATE NOCASE, rowid "
      "LIMIT 1");
  const auto Group = [&](size_t Probe) { return GroupOf(RecordOf(Probe, Rows)); };
  Compare(
      State, "keystroke", Probes,
      [&](size_t Probe) {
        Master->First();
        Master->MoveBy(int(Group(Probe)));
      },
      [&](size_t Probe) {
        Detail->SetKey();
        Detail->FieldByName("Grp")->SetAsInteger(Group(Probe));
        Detail->FieldByName("Words")->SetAsString(TypedOf(Probe, Rows));
        Detail->GotoNearest();
        benchmark::DoNotOptimize(Detail->FieldByName("Words")->AsString());
      },
      [&](size_t Probe) {
        RunBare(*Bare,
                {TStoredValue::Of(Group(Probe)), TStoredValue::OfText(TypedOf(Probe, Rows))});
      });
  Detail->SetMasterSource(nullptr);
}

// The records from three typed letters up to the next three: SetRangeStart, SetRangeEnd with
// KeyExclusive, ApplyRange (which goes to the first). Baseline: SELECT … WHERE Words >= ? COLLATE
// NOCASE AND Words < ? COLLATE NOCASE ORDER BY Words COLLATE NOCASE, rowid LIMIT 1.
void BM_TableApplyRangeVsBareStatement(benchmark::State& State) {
  const int64_t Rows = State.range(0);
  auto Table = OpenTable(Rows, "W", "WWords");
  auto Bare = WordsFile(Rows).Connection().Prepare(
      Select +
      "WHERE Words >= ? COLLATE NOCASE AND Words < ? COLLATE NOCASE ORDER BY Words COLLATE "
      "NOCASE, rowid LIMIT 1");
  const auto Bounds = [&](size_t Probe) {
    std::string Low = TypedOf(Probe, Rows), High = Low;
    High.back() = char(High.back() + 1);
    return std::pair{Low, High};
  };
  Compare(
      State, "range", Probes, Untimed,
      [&](size_t Probe) {
        const auto [Low, High] = Bounds(Probe);
        Table->SetRangeStart();
        Table->FieldByName("Words")->SetAsString(Low);
        Table->SetRangeEnd();
        Table->FieldByName("Words")->SetAsString(High);
        Table->SetKeyExclusive(true);
        Table->ApplyRange();
        benchmark::DoNotOptimize(Table->FieldByName("Words")->AsString());
      },
      [&](size_t Probe) {
        const auto [Low, High] = Bounds(Probe);
        RunBare(*Bare, {TStoredValue::OfText(Low), TStoredValue::OfText(High)});
      });
}

// A table in the order of the words takes the record of its twin, which a search moved to the
// probe's record untimed. Baseline: SELECT … WHERE rowid = ?.
void BM_TableGotoCurrentVsBareStatement(benchmark::State& State) {
  const int64_t Rows = State.range(0);
  auto Table = OpenTable(Rows, "W", "WWords");
  auto Twin = OpenTable(Rows, "W", "WWords");
  auto Bare = WordsFile(Rows).Connection().Prepare(Select + "WHERE rowid = ?");
  Compare(
      State, "gotocurrent", Probes,
      [&](size_t Probe) { Twin->FindKey({WordOf(RecordOf(Probe, Rows) - 1)}); },
      [&](size_t) {
        Table->GotoCurrent(Twin.get());
        benchmark::DoNotOptimize(Table->FieldByName("Words")->AsString());
      },
      [&](size_t Probe) { RunBare(*Bare, {TStoredValue::Of(RecordOf(Probe, Rows))}); });
}

// Locate of a probe record's code in a table in the order of the codes. Fewer probes: a locate
// that scans costs O(n) each. Baseline: SELECT … WHERE Code = ? ORDER BY Code, rowid LIMIT 1.
void BM_TableLocateOnTheIndexFieldVsBareStatement(benchmark::State& State) {
  const int64_t Rows = State.range(0);
  auto Table = OpenTable(Rows, "W", "WCode");
  auto Bare =
      WordsFile(Rows).Connection().Prepare(Select + "WHERE Code = ? ORDER BY Code, rowid LIMIT 1");
  const auto Code = [&](size_t Probe) { return CodeOf(RecordOf(Probe, Rows), Rows); };
  Compare(
      State, "locate", 16, Untimed,
      [&](size_t Probe) {
        benchmark::DoNotOptimize(Table->Locate("Code", {Code(Probe)}, {}));
        benchmark::DoNotOptimize(Table->FieldByName("Words")->AsString());
      },
      [&](size_t Probe) { RunBare(*Bare, {TStoredValue::OfText(Code(Probe))}); });
}

void Sizes(benchmark::internal::Benchmark* B) {
  B->ArgName("rows")->Arg(10000)->Arg(1000000)->UseManualTime()->Unit(benchmark::kMicrosecond);
}

BENCHMARK(BM_TableKeystrokeInAMasterRangeVsBareStatement)->Apply(Sizes);
BENCHMARK(BM_TableApplyRangeVsBareStatement)->Apply(Sizes);
BENCHMARK(BM_TableGotoCurrentVsBareStatement)->Apply(Sizes);
BENCHMARK(BM_TableLocateOnTheIndexFieldVsBareStatement)->Apply(Sizes);

}  // namespace
