#pragma once

#include <gtest/gtest.h>

#include <string>

#include "tarvex.h"
#include "tests/framework/db/db_controls_fixture.h"

namespace tarvex::test {

using namespace framework;

// Two orders, shipped on 1 June and 4 July 1999 (the second's note holds its date as text),
// behind a data source; a shown form with an edit to leave to, and a data-aware date edit in the
// "MM/DD/YYYY" format placed by the test; en_US, today 15 June 1999.
class DBDovrelTest : public framework::test::DbControlsTest {
 protected:
  void SetUp() override {
    DbControlsTest::SetUp();
    SetLocale("en_US");
    input::SetToday(EncodeDate(1999, 6, 15) + 0.25);
    OpenTable(
        "CREATE TABLE Orders (Id INTEGER PRIMARY KEY, Shipped DATE, Note VARCHAR(10), Qty "
        "INTEGER); INSERT INTO Orders (Shipped, Note, Qty) VALUES ('1999-06-01', NULL, 1), "
        "('1999-07-04', '7/4/1999', 2)",
        "Orders");
    Other = Place<TEdit>(20, 300, 100, 21);
    Form->SetBounds(10, 10, 600, 400);
  }
  void TearDown() override {
    DbControlsTest::TearDown();
    SetLocale("en_US");
  }

  // A date edit on Parent (the form by default) bound to DataField; the form is shown.
  TDBDovrel* PlaceDovrel(const std::string& DataField, TWinControl* Parent = nullptr) {
    auto* Edit = Place<TDBDovrel>(20, 20, 150, 24);
    if (Parent) Edit->SetParent(Parent);
    Edit->SetCustomEditFormat("MM/DD/YYYY");
    Edit->SetDataSource(Source.get());
    Edit->SetDataField(DataField);
    Form->Show();
    return Edit;
  }

  std::string StoredShipped(int Id) const {
    return Stored("SELECT ifnull(Shipped, 'null') FROM Orders WHERE Id = " + std::to_string(Id));
  }

  TEdit* Other = nullptr;
};

}  // namespace tarvex::test
