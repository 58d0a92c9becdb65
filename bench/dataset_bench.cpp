#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "framework/db/data_link.h"
#include "framework/db/data_source.h"
#include "framework/db/field.h"
#include "framework/db/table.h"
#include "framework/engine/database.h"
#include "framework/engine/driver.h"
#include "framework/engine/engine_cursor.h"

// What a dataset adds to the engine cursor it stands on: a whole pass of Next through the table,
// beside the same pass of the engine cursor reading each record into a buffer. Ratio is the
// dataset's time over the cursor's; Vs10k, at a million rows, the time per record over that at
// 10,000 rows.
namespace {

using namespace framework;
using Clock = std::chrono::steady_clock;

// A customers table of Rows records in a temporary file, built once per size.
class TCustomerFile {
 public:
  explicit TCustomerFile(int64_t Rows)
      : FPath((std::filesystem::temp_directory_path() /
               ("tarvex-dataset-bench-" + std::to_string(Rows) + ".db"))
                  .string()) {
    std::filesystem::remove(FPath);
    auto Connection = SqliteDriver().Open(FPath, omCreate);
    Connection
        ->Prepare(
            "CREATE TABLE Customer (Id INTEGER PRIMARY KEY, Name VARCHAR(30), "
            "City VARCHAR(20), Balance FLOAT, Since DATE)")
        ->Step();
    Connection->Begin(true);
    auto Insert = Connection->Prepare("INSERT INTO Customer VALUES (NULL, ?, ?, ?, ?)");
    for (int64_t Record = 0; Record < Rows; ++Record) {
      Insert->Reset();
      Insert->BindText(1, "Customer " + std::to_string(Record * 7919 % Rows));
      Insert->BindText(2, Record % 5 ? "Oslo" : "Bergen");
      Insert->BindReal(3, double(Record % 1000) / 4);
      Insert->BindText(4, "2020-0" + std::to_string(1 + Record % 9) + "-15");
      Insert->Step();
    }
    Connection->Commit();
  }
  ~TCustomerFile() { std::filesystem::remove(FPath); }
  const std::string& Path() const { return FPath; }

 private:
  std::string FPath;
};

const std::string& CustomerFile(int64_t Rows) {
  static std::map<int64_t, std::unique_ptr<TCustomerFile>> Files;
  auto& File = Files[Rows];
  if (!File) File = std::make_unique<TCustomerFile>(Rows);
  return File->Path();
}

// A grid's link: a window of Rows records.
class TWindowLink : public TDataLink {};

double Seconds(const std::function<void()>& Work) {
  const auto Start = Clock::now();
  Work();
  return std::chrono::duration<double>(Clock::now() - Start).count();
}

// Baseline: the engine cursor of the same table, Next and its record read into a buffer, for each
// record. The dataset reads the same records into its window (of one record, or of a grid's 20)
// and reads one field of each, as a control would.
void BM_DataSetNextThroughTheTableVsEngineCursor(benchmark::State& State) {
  const int64_t Rows = State.range(0);
  const std::string& Path = CustomerFile(Rows);
  TTable Table(nullptr);
  Table.SetDatabaseName(Path);
  Table.SetTableName("Customer");
  TDataSource Source(nullptr);
  Source.SetDataSet(&Table);
  TWindowLink Link;
  Link.SetBufferCount(int(State.range(1)));
  Link.SetDataSource(&Source);
  Table.Open();
  TField* Name = Table.FieldByName("Name");
  TEngineDatabase& Database = OpenDatabase(Path);
  TEngineCursor Cursor(Database, "Customer");
  std::vector<char> Buffer(size_t(Cursor.Layout().RecordSize()));

  double DataSetTime = 0, CursorTime = 0;
  for (auto _ : State) {
    const double Time = Seconds([&] {
      for (Table.First(); !Table.Eof(); Table.Next()) benchmark::DoNotOptimize(Name->AsString());
    });
    DataSetTime += Time;
    CursorTime += Seconds([&] {
      Cursor.Records().SetToBegin();
      while (Cursor.Records().Next()) {
        Cursor.GetRecord(Buffer.data());
        benchmark::DoNotOptimize(Buffer.data());
      }
    });
    State.SetIterationTime(Time);
  }
  Table.Close();
  CloseDatabase(Database);
  static std::map<int64_t, double> PerRecordAt10k;
  const double PerRecordNs = 1e9 * DataSetTime / double(State.iterations() * Rows);
  State.counters["DataSetNsPerRecord"] = PerRecordNs;
  State.counters["Ratio"] = DataSetTime / CursorTime;
  if (Rows == 10000) PerRecordAt10k[State.range(1)] = PerRecordNs;
  if (Rows == 1000000 && PerRecordAt10k.count(State.range(1)))
    State.counters["Vs10k"] = PerRecordNs / PerRecordAt10k[State.range(1)];
}

}  // namespace

BENCHMARK(BM_DataSetNextThroughTheTableVsEngineCursor)
    ->ArgsProduct({{10000, 1000000}, {1, 20}})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(2);
