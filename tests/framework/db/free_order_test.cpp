#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <memory>
#include <string>

#include "framework/db/data_source.h"
#include "framework/db/db_errors.h"
#include "framework/db/field_data_link.h"
#include "framework/db/numeric_fields.h"
#include "framework/db/string_field.h"
#include "framework/db/table.h"
#include "tests/framework/db/shop_database.h"

namespace framework::test {
namespace {

// What a data-aware control does with its link: it shows the field's text on every data change
// and change of activity.
struct TFakeControl {
  TFakeControl() {
    Link.OnDataChange = [this](TObject*) { Show(); };
    Link.OnActiveChange = [this](TObject*) {
      HeardActive = Link.Active();
      Show();
    };
  }
  void Show() { Shown = Link.Field() ? Link.Field()->AsString() : ""; }

  std::string Shown;
  bool HeardActive = false;
  TFieldDataLink Link;
};

enum TPiece : uint8_t { pcTable, pcSource, pcName, pcPoints, pcControl };
const char* const PieceNames[] = {"table", "source", "Name field", "Points field", "control"};

// An open table editing Ann's record, with persistent Name and Points fields, a source on it,
// and a control's link on Name.
struct TPieces {
  std::unique_ptr<TTable> Table;
  std::unique_ptr<TDataSource> Source;
  std::unique_ptr<TStringField> Name;
  std::unique_ptr<TIntegerField> Points;
  std::unique_ptr<TFakeControl> Control;

  void Free(TPiece Piece) {
    switch (Piece) {
      case pcTable: Table.reset(); break;
      case pcSource: Source.reset(); break;
      case pcName: Name.reset(); break;
      case pcPoints: Points.reset(); break;
      case pcControl: Control.reset(); break;
    }
  }
};

class FreeOrderTest : public ShopTest {
 protected:
  TPieces Build() const {
    TPieces P;
    P.Table = std::make_unique<TTable>(nullptr);
    P.Table->SetName("Customers");
    P.Table->SetDatabaseName(ShopPath());
    P.Table->SetTableName("Customer");
    P.Name = std::make_unique<TStringField>(nullptr);
    P.Name->SetFieldName("Name");
    P.Name->SetSize(10);
    P.Name->SetDataSet(P.Table.get());
    P.Points = std::make_unique<TIntegerField>(nullptr);
    P.Points->SetFieldName("Points");
    P.Points->SetDataSet(P.Table.get());
    P.Source = std::make_unique<TDataSource>(nullptr);
    P.Source->SetDataSet(P.Table.get());
    P.Control = std::make_unique<TFakeControl>();
    P.Control->Link.SetFieldName("Name");
    P.Control->Link.SetDataSource(P.Source.get());
    P.Table->Open();
    P.Table->Edit();
    P.Name->SetAsString("Zed");
    return P;
  }

  // A table that survives still moves, and opens again once no source can hear it; it is left
  // editing Ann's record again.
  static void ExerciseTable(TPieces& P) {
    TTable& Table = *P.Table;
    EXPECT_EQ(Table.State(), dsEdit);
    Table.Cancel();
    if (!P.Source) {
      Table.Close();
      Table.Open();
    }
    EXPECT_EQ(Table.MoveBy(1), 1);
    EXPECT_EQ(Table.MoveBy(-1), -1);
    Table.Edit();
    if (P.Name) P.Name->SetAsString("Zed");
  }

  // The table's record lock went with it: another table edits the record.
  void ExpectRecordUnlocked() const {
    TTable Other(nullptr);
    Other.SetDatabaseName(ShopPath());
    Other.SetTableName("Customer");
    Other.Open();
    EXPECT_NO_THROW(Other.Edit());
  }

  static void ExpectFieldSurvives(TField* Field, const TPieces& P, const std::string& Value) {
    if (!Field) return;
    EXPECT_EQ(Field->DataSet(), P.Table.get());
    if (P.Table) {
      EXPECT_EQ(Field->AsString(), Value);
      return;
    }
    EXPECT_TRUE(Field->IsNull());
    EXPECT_THROW(Field->SetAsString("9"), EDatabaseError);
  }

  static void ExpectSourceSurvives(const TPieces& P) {
    if (!P.Source) return;
    EXPECT_EQ(P.Source->DataSet(), P.Table.get());
    EXPECT_EQ(P.Source->State(), P.Table ? dsEdit : dsInactive);
  }

  // A link shows the field while table, source and field are there; otherwise it is inactive,
  // or active on no field, and it heard each change of activity.
  static void ExpectControlSurvives(const TPieces& P) {
    if (!P.Control) return;
    const TFieldDataLink& Link = P.Control->Link;
    EXPECT_EQ(Link.DataSource(), P.Source.get());
    EXPECT_EQ(Link.Active(), P.Source && P.Table);
    EXPECT_EQ(P.Control->HeardActive, Link.Active());
    EXPECT_EQ(Link.Field(), Link.Active() ? P.Name.get() : nullptr);
    EXPECT_EQ(P.Control->Shown, Link.Active() && P.Name ? "Zed" : "");
  }

  void ExpectSurvivorsWork(TPieces& P, bool& TableWent) const {
    if (P.Table) ExerciseTable(P);
    if (!P.Table && !TableWent) ExpectRecordUnlocked();
    TableWent = !P.Table;
    ExpectFieldSurvives(P.Name.get(), P, "Zed");
    ExpectFieldSurvives(P.Points.get(), P, "7");
    ExpectSourceSurvives(P);
    ExpectControlSurvives(P);
  }
};

std::string OrderText(const std::array<TPiece, 5>& Order) {
  std::string Text = "freed in the order:";
  for (TPiece Piece : Order) Text += std::string(" ") + PieceNames[Piece];
  return Text;
}

// Every order of freeing a table open in edit state, its source, two persistent fields and a
// control's link: after each piece goes, no survivor points to it and each still works.
TEST_F(FreeOrderTest, PiecesFreedInAnyOrderLeaveTheSurvivorsWorking) {
  std::array<TPiece, 5> Order = {pcTable, pcSource, pcName, pcPoints, pcControl};
  do {
    SCOPED_TRACE(OrderText(Order));
    TPieces P = Build();
    bool TableWent = false;
    for (TPiece Piece : Order) {
      P.Free(Piece);
      SCOPED_TRACE(std::string("after the ") + PieceNames[Piece]);
      ExpectSurvivorsWork(P, TableWent);
      if (HasFailure()) return;
    }
  } while (std::next_permutation(Order.begin(), Order.end()));
}

// Freeing an editing table lets the edit go without reads or events: a database that cannot be
// read, or a handler that will not let the edit go, still leaves no record lock behind.
TEST_F(FreeOrderTest, AnEditingTableFreedWhenCancelFailsLetsGoOfItsLock) {
  const std::function<void(TTable&)> Failures[] = {
      [](TTable&) { TFaultInjection::FailAt(foStep, 1, DBIERR_IO, true); },
      [](TTable& Table) {
        Table.BeforeCancel = [](TDataSet*) { throw EDatabaseError("Keep editing"); };
      }};
  for (const auto& Fail : Failures) {
    TPieces P = Build();
    Fail(*P.Table);
    P.Free(pcTable);
    TFaultInjection::Reset();
    EXPECT_FALSE(P.Control->Link.Active());
    ExpectRecordUnlocked();
  }
}

}  // namespace
}  // namespace framework::test
