#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <tuple>

#include "framework/db/db_grid.h"
#include "framework/db/db_navigator.h"
#include "tests/date/db_dovrel_fixture.h"

namespace tarvex::test {
namespace {

// Each fault is set up on the first order after the edit is bound, before the user types.
struct Fault {
  const char* Name;
  std::function<void(class DBDovrelFaults&)> Arrange;
  const char* DataField = "Shipped";
};

struct Action {
  const char* Name;
  std::function<void(class DBDovrelFaults&)> Do;
};

enum Placement { OnTheForm, InAGrid };

void PrintTo(const Fault& F, std::ostream* Out) {
  *Out << F.Name;
}
void PrintTo(const Action& A, std::ostream* Out) {
  *Out << A.Name;
}

class DBDovrelFaults : public DBDovrelTest,
                       public ::testing::WithParamInterface<std::tuple<Fault, Action, Placement>> {
 public:
  void TearDown() override {
    Second.reset();
    DBDovrelTest::TearDown();
  }

  // The edit bound to the fault's field, alone on the form or floating over the first order's
  // date cell of a data grid on the same source, with the focus.
  void PlaceAndFocus() {
    Navigator = Place<TDBNavigator>(20, 340, 240, 25);
    Navigator->SetDataSource(Source.get());
    if (std::get<Placement>(GetParam()) == InAGrid) {
      Grid = Place<TDBGrid>(20, 60, 400, 200);
      Grid->SetDataSource(Source.get());
    }
    Edit = Place<TDBDovrel>(20, 20, 150, 24);
    if (Grid) Edit->SetParent(Grid);
    Edit->SetCustomEditFormat("MM/DD/YYYY");
    Edit->SetDataSource(Source.get());
    const std::string DataField = std::get<Fault>(GetParam()).DataField;
    if (DataField == "Shipped")
      Edit->SetDataField(DataField);
    else
      EXPECT_THROW(Edit->SetDataField(DataField), EDatabaseError);
    Form->Show();
    if (Grid)
      Edit->FloatOverGrid(Grid->CellRect(2, 1), true);
    else
      Edit->SetFocus();
  }

  std::unique_ptr<TTable> OpenSecond() const {
    auto Orders = MakeTable("Orders");
    Orders->Open();
    return Orders;
  }
  using DbControlsTest::Form;
  using DbControlsTest::Middle;
  using DBDovrelTest::Other;
  using EngineTest::Run;

  TTable& Orders() { return *Table; }
  TField& Shipped() { return *Field("Shipped"); }
  TDriverConnection& File() { return *Plain; }

  std::unique_ptr<TTable> Second;
  TDBNavigator* Navigator = nullptr;
  TDBGrid* Grid = nullptr;
  TDBDovrel* Edit = nullptr;
};

const auto Refuse = [](const char* Why) { return [Why](auto*) { throw EDatabaseError(Why); }; };

const Fault Faults[] = {
    {"NoFault", [](DBDovrelFaults&) {}},
    {"RefusedEdit", [](DBDovrelFaults& T) { T.Orders().BeforeEdit = Refuse("No edits now"); }},
    {"RecordLocked",
     [](DBDovrelFaults& T) {
       T.Second = T.OpenSecond();
       T.Second->Edit();
     }},
    {"RefusedPost", [](DBDovrelFaults& T) { T.Orders().BeforePost = Refuse("No posts now"); }},
    {"ChangedByAnotherUser",
     [](DBDovrelFaults& T) {
       T.Orders().AfterEdit = [&T](TDataSet*) {
         T.Run(T.File(), "UPDATE Orders SET Qty = 9 WHERE Id = 1");
       };
     }},
    {"FieldWriteError", [](DBDovrelFaults& T) { T.Shipped().OnValidate = Refuse("Bad date"); }},
    {"MissingField", [](DBDovrelFaults&) {}, "Missing"},
    {"ReadOnlyField", [](DBDovrelFaults& T) { T.Shipped().SetReadOnly(true); }},
};

const Action Actions[] = {
    {"Typing", [](DBDovrelFaults&) {}},
    {"Exit", [](DBDovrelFaults& T) { input::Click(T.Middle(T.Other)); }},
    {"Enter", [](DBDovrelFaults&) { input::PressKey(VK_RETURN); }},
    {"Tab", [](DBDovrelFaults&) { input::PressKey(VK_TAB); }},
    {"Escape", [](DBDovrelFaults&) { input::PressKey(VK_ESCAPE); }},
    {"RecordChange",
     [](DBDovrelFaults& T) { input::Click(T.Middle(T.Navigator->Button(nbNext))); }},
    {"FormClose", [](DBDovrelFaults& T) { T.Form->Close(); }},
};

// After the user types a new month and acts, the field and the file hold the old date or the
// whole new one; the edit shows what the field holds, or the typed date while the user is still
// in it or has been told why it was not taken; a typed date is never lost without a word, unless
// the user took it back with Escape.
TEST_P(DBDovrelFaults, FieldFileAndControlAgreeAndNothingIsLostSilently) {
  const auto& [TheFault, TheAction, Where] = GetParam();
  PlaceAndFocus();
  TheFault.Arrange(*this);
  input::TypeText("12");
  const bool Typed = Edit->Text() == "12/01/1999";
  TheAction.Do(*this);

  const std::string File = StoredShipped(1);
  EXPECT_TRUE(File == "1999-06-01" || File == "1999-12-01") << File;
  const bool OnFirst = Field("Id")->AsInteger() == 1;
  const TDateTime Held = Shipped().AsDateTime();
  if (OnFirst) {
    EXPECT_TRUE(Held == EncodeDate(1999, 6, 1) || Held == EncodeDate(1999, 12, 1));
  }
  const bool Bound = Edit->GetDataField() == "Shipped";
  const std::string FieldText = Bound ? FormatDateTime("mm/dd/yyyy", Held) : "";
  const bool Told = Application->ExceptionCount() > 0;
  const bool StillIn = Edit->Focused();
  EXPECT_TRUE(Edit->Text() == FieldText || (Edit->Text() == "12/01/1999" && (Told || StillIn)))
      << "shows " << Edit->Text() << ", the field holds " << FieldText;
  if (Typed && std::string(TheAction.Name) != "Escape") {
    const bool Kept = File == "1999-12-01" || (OnFirst && Held == EncodeDate(1999, 12, 1)) ||
                      Edit->Text() == "12/01/1999";
    EXPECT_TRUE(Kept || Told) << "the typed date was lost silently";
  }
}

INSTANTIATE_TEST_SUITE_P(Matrix, DBDovrelFaults,
                         ::testing::Combine(::testing::ValuesIn(Faults),
                                            ::testing::ValuesIn(Actions),
                                            ::testing::Values(OnTheForm, InAGrid)),
                         [](const auto& I) {
                           return std::string(std::get<Fault>(I.param).Name) + "_" +
                                  std::get<Action>(I.param).Name +
                                  (std::get<Placement>(I.param) == InAGrid ? "_InAGrid"
                                                                           : "_OnTheForm");
                         });

}  // namespace
}  // namespace tarvex::test
