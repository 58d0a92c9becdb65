#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "framework/db/active_record_guard.h"
#include "framework/db/data_link.h"
#include "framework/db/data_source.h"
#include "framework/db/field.h"
#include "framework/db/table.h"
#include "order_lines.h"
#include "ratio_counters.h"

// The data work of a data grid opened and paged down, without a window to paint: the table
// opened under a link whose window is the rows a grid 340 pixels high shows, each row's fields
// read as the grid reads them to draw it, one Page Down (the dataset moved by a page) and the
// rows read again. Baseline: a new engine cursor reading the records the grid's window went
// over (from the first to the current one after the page) into a record buffer. Ratio is the
// grid's time over the cursor's; Vs10k, at a million rows, the grid's time over its time at
// 10,000 rows.
namespace {

using namespace framework;

constexpr int WindowRows = 15;

// Each row's record made the link's active one while its fields' display texts are read, and
// each field's alignment asked, as a row is drawn.
void ReadWindow(TDataLink& Link, TDataSet& Data) {
  for (int Row = 0; Row < Link.RecordCount(); ++Row) {
    TActiveRecordGuard Showing(Link, Row);
    for (int I = 0; I < Data.FieldCount(); ++I) {
      const TField* Field = Data.Fields(I);
      if (!Field->Visible()) continue;
      benchmark::DoNotOptimize(Field->DisplayText());
      benchmark::DoNotOptimize(Field->Alignment());
    }
  }
}

void BM_DBGridDataOpenAndPageDownVsEngineCursor(benchmark::State& State) {
  const std::string& Path = OrderLines(State.range(0));
  TEngineDatabase& Database = OpenDatabase(Path);
  TTable Table(nullptr);
  Table.SetDatabaseName(Path);
  Table.SetTableName("Line");
  TDataSource Source(nullptr);
  Source.SetDataSet(&Table);
  TDataLink Link;
  Link.SetDataSource(&Source);
  Link.SetBufferCount(WindowRows);
  std::vector<char> Buffer;
  double GridTime = 0, BareTime = 0;
  for (auto _ : State) {
    int Records = 0;
    const double Time = Seconds([&] {
      Table.Open();
      ReadWindow(Link, Table);
      Table.MoveBy(WindowRows);
      ReadWindow(Link, Table);
      Records = int(Table.FieldByName("Id")->AsInteger());
    });
    Table.Close();
    GridTime += Time;
    BareTime += Seconds([&] { FetchLines(Database, Records, Buffer); });
    State.SetIterationTime(Time);
    State.counters["Records"] = Records;
  }
  Link.SetDataSource(nullptr);
  CloseDatabase(Database);
  SetRatioCounters(State, "Grid", "data", GridTime, BareTime, double(State.iterations()));
}

}  // namespace

BENCHMARK(BM_DBGridDataOpenAndPageDownVsEngineCursor)
    ->ArgName("rows")
    ->Arg(10000)
    ->Arg(1000000)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(500);
