#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "framework/db/data_source.h"
#include "framework/db/db_grid.h"
#include "framework/db/table.h"
#include "order_lines.h"
#include "shown_db_grid.h"
#include "tarvex.h"

// What a data grid costs the user: the table opened under a shown grid and one Page Down, the
// grid painting what the key changed, beside a new engine cursor reading the same records (the
// window's, then the next page's) into a buffer. Ratio is the grid's time over the cursor's;
// Vs10k, at a million rows, the grid's time over its time at 10,000 rows.
namespace {

using namespace framework;

void BM_DBGridOpenAndPageDownVsEngineCursor(benchmark::State& State) {
  const int64_t Rows = State.range(0);
  const std::string& Path = OrderLines(Rows);
  TEngineDatabase& Database = OpenDatabase(Path);
  TShownDBGrid Shown(Path);
  TTable& Table = Shown.Table;
  TDBGrid* Grid = Shown.Grid;
  std::vector<char> Buffer;

  double GridTime = 0, CursorTime = 0;
  int Fetched = 0;
  for (auto _ : State) {
    const double Time = Seconds([&] {
      Table.Open();
      input::PressKey(VK_NEXT);
    });
    Fetched = Grid->RowCount() - 1 + Grid->VisibleRowCount();
    Table.Close();
    GridTime += Time;
    CursorTime += Seconds([&] { FetchLines(Database, Fetched, Buffer); });
    State.SetIterationTime(Time);
  }
  CloseDatabase(Database);
  static double MicrosAt10k = 0;
  const double Micros = 1e6 * GridTime / double(State.iterations());
  State.counters["GridUs"] = Micros;
  State.counters["Records"] = Fetched;
  State.counters["Ratio"] = GridTime / CursorTime;
  if (Rows == 10000) MicrosAt10k = Micros;
  if (Rows == 1000000 && MicrosAt10k > 0) State.counters["Vs10k"] = Micros / MicrosAt10k;
}

}  // namespace

BENCHMARK(BM_DBGridOpenAndPageDownVsEngineCursor)
    ->Arg(10000)
    ->Arg(1000000)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(200);
