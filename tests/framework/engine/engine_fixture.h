#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>

#include <unistd.h>

#include "framework/engine/driver.h"
#include "framework/engine/fault_injection.h"

namespace framework::test {

// A fresh folder per test for database files, plain SQL against them, and no failure planned. The
// folder is the process's own, so that test programs running side by side never share one.
class EngineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto* Info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string Name = std::string(Info->test_suite_name()) + "." + Info->name();
    std::replace(Name.begin(), Name.end(), '/', '-');
    Folder = std::filesystem::temp_directory_path() /
             ("tarvex-engine-" + std::to_string(getpid())) / Name;
    std::filesystem::remove_all(Folder);
    std::filesystem::create_directories(Folder);
    TFaultInjection::Reset();
  }
  void TearDown() override {
    TFaultInjection::Reset();
    std::filesystem::remove_all(Folder);
    std::error_code StillHoldsOthers;
    std::filesystem::remove(Folder.parent_path(), StillHoldsOthers);
  }

  std::string PathOf(const std::string& File) const { return (Folder / File).string(); }

  // A new database file holding what Sql makes.
  std::unique_ptr<TDriverConnection> Create(const std::string& File, const std::string& Sql) {
    auto Connection = SqliteDriver().Open(PathOf(File), omCreate);
    Run(*Connection, Sql);
    return Connection;
  }

  // Runs statements separated by ';' (none of them may hold one in a literal).
  static void Run(TDriverConnection& Connection, const std::string& Sql) {
    size_t Start = 0;
    while (Start < Sql.size()) {
      size_t End = Sql.find(';', Start);
      if (End == std::string::npos) End = Sql.size();
      const std::string One = Sql.substr(Start, End - Start);
      if (One.find_first_not_of(" \n\t") != std::string::npos) {
        auto Statement = Connection.Prepare(One);
        while (Statement->Step()) {
        }
      }
      Start = End + 1;
    }
  }

  // The first column of the first row Sql returns, as an integer.
  static int64_t Scalar(TDriverConnection& Connection, const std::string& Sql) {
    auto Statement = Connection.Prepare(Sql);
    return Statement->Step() ? Statement->ColumnInteger(0) : 0;
  }

  std::filesystem::path Folder;
};

}  // namespace framework::test
