#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "framework/engine/driver.h"

// Runs a statement to its end.
inline void RunSql(framework::TDriverConnection& Connection, const std::string& Sql) {
  auto Statement = Connection.Prepare(Sql);
  while (Statement->Step()) {
  }
}

// A database file of a benchmark in the temporary folder, filled for a number of rows when made
// and removed with it.
class TBenchFile {
 public:
  using TFill = std::function<void(framework::TDriverConnection&, int64_t Rows)>;

  TBenchFile(const std::string& Name, int64_t Rows, const TFill& Fill)
      : FPath((std::filesystem::temp_directory_path() / (Name + "-" + std::to_string(Rows) + ".db"))
                  .string()) {
    std::filesystem::remove(FPath);
    FConnection = framework::SqliteDriver().Open(FPath, framework::omCreate);
    Fill(*FConnection, Rows);
  }
  ~TBenchFile() {
    FConnection.reset();
    std::filesystem::remove(FPath);
  }

  framework::TDriverConnection& Connection() { return *FConnection; }
  const std::string& Path() const { return FPath; }

 private:
  std::string FPath;
  std::unique_ptr<framework::TDriverConnection> FConnection;
};

// The file of Name for Rows rows, made the first time it is asked for and kept until exit.
inline TBenchFile& BenchFile(const std::string& Name, int64_t Rows, const TBenchFile::TFill& Fill) {
  static std::map<std::string, std::unique_ptr<TBenchFile>> Files;
  std::unique_ptr<TBenchFile>& File = Files[Name + "-" + std::to_string(Rows)];
  if (!File) File = std::make_unique<TBenchFile>(Name, Rows, Fill);
  return *File;
}
