#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "framework/db/data_link.h"
#include "framework/db/data_source.h"
#include "framework/db/field.h"
#include "framework/db/query.h"
#include "framework/engine/database.h"
#include "framework/engine/driver.h"
#include "framework/engine/stored_value.h"

// What opening a query costs: Open with a parameter, its first 20 records read through a grid's
// window of 20, beside the bare prepared statement bound and stepped over the same 20 rows, each
// row kept whole as a record needs it, in the same run. Ratio is the query's time over the
// statement's; Vs10k, at a million rows, the query's time over its time at 10,000 rows.
namespace {

using namespace framework;
using Clock = std::chrono::steady_clock;

constexpr int Fetched = 20;

// An orders table of Rows records in a temporary file, built once per size.
class TOrderFile {
 public:
  explicit TOrderFile(int64_t Rows)
      : FPath((std::filesystem::temp_directory_path() /
               ("tarvex-query-bench-" + std::to_string(Rows) + ".db"))
                  .string()) {
    std::filesystem::remove(FPath);
    auto Connection = SqliteDriver().Open(FPath, omCreate);
    Connection
        ->Prepare(
            "CREATE TABLE Orders (Id INTEGER PRIMARY KEY, Item VARCHAR(30), City VARCHAR(20), "
            "Qty INTEGER, Placed DATE)")
        ->Step();
    Connection->Begin(true);
    auto Insert = Connection->Prepare("INSERT INTO Orders VALUES (NULL, ?, ?, ?, ?)");
    for (int64_t Record = 0; Record < Rows; ++Record) {
      Insert->Reset();
      Insert->BindText(1, "Item " + std::to_string(Record * 7919 % Rows));
      Insert->BindText(2, Record % 5 ? "Oslo" : "Bergen");
      Insert->BindInteger(3, Record % 100);
      Insert->BindText(4, "2020-0" + std::to_string(1 + Record % 9) + "-15");
      Insert->Step();
    }
    Connection->Commit();
  }
  ~TOrderFile() { std::filesystem::remove(FPath); }
  const std::string& Path() const { return FPath; }

 private:
  std::string FPath;
};

const std::string& OrderFile(int64_t Rows) {
  static std::map<int64_t, std::unique_ptr<TOrderFile>> Files;
  auto& File = Files[Rows];
  if (!File) File = std::make_unique<TOrderFile>(Rows);
  return File->Path();
}

class TGridLink : public TDataLink {};

double Seconds(const std::function<void()>& Work) {
  const auto Start = Clock::now();
  Work();
  return std::chrono::duration<double>(Clock::now() - Start).count();
}

// The database stays open beside the query, as a form's other datasets keep it, so that each
// Open runs the statement rather than opening the file.
void BM_QueryOpenAndFirst20RowsVsBareStatement(benchmark::State& State) {
  const int64_t Rows = State.range(0);
  const std::string& Path = OrderFile(Rows);
  TEngineDatabase& Database = OpenDatabase(Path);
  TQuery Query(nullptr);
  Query.SetDatabaseName(Path);
  Query.SQL()->SetText("SELECT Id, Item, City, Qty, Placed FROM Orders WHERE City = :City");
  Query.Params().ParamByName("City")->SetAsString("Oslo");
  TDataSource Source(nullptr);
  Source.SetDataSet(&Query);
  TGridLink Grid;
  Grid.SetBufferCount(Fetched);
  Grid.SetDataSource(&Source);
  const std::string Sql = "SELECT Id, Item, City, Qty, Placed FROM Orders WHERE City = ?";

  double QueryTime = 0, BareTime = 0;
  for (auto _ : State) {
    const double Time = Seconds([&] {
      Query.Open();
      TField* Item = Query.FieldByName("Item");
      for (int Row = 0; Row < Fetched; ++Row, Query.Next())
        benchmark::DoNotOptimize(Item->AsString());
    });
    Query.Close();
    QueryTime += Time;
    BareTime += Seconds([&] {
      auto Statement = Database.Connection().Prepare(Sql);
      Statement->BindText(1, "Oslo");
      for (int Row = 0; Row < Fetched && Statement->Step(); ++Row)
        benchmark::DoNotOptimize(TStoredRow(*Statement, 0, Statement->ColumnCount()));
    });
    State.SetIterationTime(Time);
  }
  Grid.SetDataSource(nullptr);
  CloseDatabase(Database);
  static double MicrosAt10k = 0;
  const double Micros = 1e6 * QueryTime / double(State.iterations());
  State.counters["QueryUs"] = Micros;
  State.counters["Ratio"] = QueryTime / BareTime;
  if (Rows == 10000) MicrosAt10k = Micros;
  if (Rows == 1000000 && MicrosAt10k > 0) State.counters["Vs10k"] = Micros / MicrosAt10k;
}

}  // namespace

BENCHMARK(BM_QueryOpenAndFirst20RowsVsBareStatement)
    ->Arg(10000)
    ->Arg(1000000)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(500);
