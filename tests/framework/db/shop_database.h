#pragma once

#include <memory>
#include <string>

#include "tests/framework/engine/engine_fixture.h"

namespace framework::test {

// A database file with a small customer table: Ann (7 points, since 2020-05-17), Bob (3, no date)
// and Cid (5, since 2021-01-02).
class ShopTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    Plain = Create("shop.db",
                   "CREATE TABLE Customer (Id INTEGER PRIMARY KEY, Name VARCHAR(10) NOT NULL, "
                   "Points INTEGER, Since DATE); "
                   "INSERT INTO Customer (Name, Points, Since) VALUES ('Ann', 7, '2020-05-17'), "
                   "('Bob', 3, NULL), ('Cid', 5, '2021-01-02')");
  }
  void TearDown() override {
    Plain.reset();
    EngineTest::TearDown();
  }

  std::string ShopPath() const { return PathOf("shop.db"); }

  std::unique_ptr<TDriverConnection> Plain;
};

}  // namespace framework::test
