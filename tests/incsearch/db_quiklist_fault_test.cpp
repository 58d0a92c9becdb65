#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "framework/db/db_grid.h"
#include "framework/db/db_navigator.h"
#include "tests/incsearch/db_quiklist_fixture.h"

namespace tarvex::test {
namespace {

const char* const Old = "Apple";
const char* const New = "Apricot";

// The first order's fruit is changed from Apple to Apricot while the engine, the dataset or the
// field fails in one way, and the user then acts in one way; the combo stands on the form or
// floats over the fruit column of a data grid on the same source. A navigator moves the records.
class DBQuiklistFaultTest : public DBQuiklistTest {
 protected:
  void SetUp() override {
    DBQuiklistTest::SetUp();
    Navigator = Place<TDBNavigator>(20, 300, 300, 25);
    Navigator->SetDataSource(Source.get());
    Grid = nullptr;
    Offered = false;
    Combo->OnChange = [this](TObject*) { Offered = Offered || Combo->Text() == New; };
  }
  void TearDown() override {
    Locker.reset();
    DBQuiklistTest::TearDown();
  }

  void FloatInGrid() {
    Grid = Place<TDBGrid>(200, 100, 280, 150);
    Grid->SetDataSource(Source.get());
    Combo->SetParent(Grid);
    Grid->SetSelectedField(Field("Fruit"));
    Combo->FloatOverGrid(Grid->CellRect(Grid->Col(), Grid->Row()), true);
  }

  void Type() {
    input::PressKey(VK_HOME);
    input::TypeText("apr");
  }
  void PickFromList() {
    input::Click(Combo->ClientToScreen({Combo->ClientWidth() - 6, Combo->ClientHeight() / 2}));
    if (Combo->ListBox()->Visible()) input::Click(EntryPoint(1));
  }

  // The file and the field hold the old value or the whole new one; the combo shows the field's
  // value, or the new value while the user still works on it or is told what went wrong; and a
  // new value the combo took is kept somewhere unless the user threw it away or was told.
  void CheckCell(bool Discards) {
    const bool Told = Application->ExceptionCount() > 0 || input::BeepCount() > 0;
    const std::string File = StoredFruit(1);
    EXPECT_TRUE(File == Old || File == New) << "the file holds " << File;
    const bool OnFirst = Field("Id")->AsInteger() == 1;
    const std::string Held = Field("Fruit")->AsString();
    if (OnFirst) {
      EXPECT_TRUE(Held == Old || Held == New) << "the field holds " << Held;
    }
    const std::string Shown = Combo->Text();
    if (Combo->Field() && Shown != Held) {
      EXPECT_TRUE(Shown == New && (Combo->Focused() || Told))
          << "shows " << Shown << " for " << Held;
    }
    const bool Kept = File == New || (OnFirst && Held == New) || Shown == New;
    if (Offered && !Kept && !Discards) {
      EXPECT_TRUE(Told) << "the new value is lost";
    }
  }

  std::unique_ptr<TTable> Locker;
  TDBNavigator* Navigator = nullptr;
  TDBGrid* Grid = nullptr;
  bool Offered = false;  // the combo has shown the new value
};

enum TWhen { BeforeEntering, BeforeTyping, AfterTyping };

struct TFault {
  const char* Name;
  TWhen When;
  std::function<void()> Arrange;
};

struct TAction {
  const char* Name;
  std::function<void()> Act;
  bool Discards;       // the user throws the change away
  bool Picks = false;  // the change is picked from the list rather than typed
};

TEST_F(DBQuiklistFaultTest, NothingIsHalfWrittenOrLostUntold) {
  const auto Refuse = [](const char* Why) {
    return [Why](TDataSet*) { throw EDatabaseError(Why); };
  };
  const TFault Faults[] = {
      {"refused edit", BeforeTyping,
       [this, Refuse] { Table->BeforeEdit = Refuse("Editing is refused"); }},
      {"record locked", BeforeTyping,
       [this] {
         Locker = MakeTable("Orders");
         Locker->Open();
         Locker->Edit();
       }},
      {"refused post", BeforeTyping,
       [this, Refuse] { Table->BeforePost = Refuse("Posting is refused"); }},
      {"changed by another user", AfterTyping,
       [this] { Run(*Plain, "UPDATE Orders SET Colour = 'Q' WHERE Id = 1"); }},
      {"field write error", BeforeTyping,
       [this] {
         Field("Fruit")->OnValidate = [](TField*) { throw EDatabaseError("Out of season"); };
       }},
      {"missing field", BeforeEntering,
       [this] { EXPECT_THROW(Combo->SetDataField("Flavour"), EDatabaseError); }},
      {"read-only field", BeforeTyping, [this] { Field("Fruit")->SetReadOnly(true); }},
  };
  const TAction Actions[] = {
      {"typing", [] {}, false},
      {"exit", [this] { input::Click(Middle(Other)); }, false},
      {"Enter", [] { input::PressKey(VK_RETURN); }, false},
      {"Tab", [] { input::PressKey(VK_TAB); }, false},
      {"Escape", [] { input::PressKey(VK_ESCAPE); }, true},
      {"record change", [this] { input::Click(Middle(Navigator->Button(nbNext))); }, false},
      {"form close", [this] { Form->Close(); }, false},
      {"list pick", [] {}, false, true},
  };
  for (const bool InGrid : {false, true}) {
    for (const TFault& Fault : Faults) {
      for (const TAction& Action : Actions) {
        SCOPED_TRACE(std::string(InGrid ? "in a grid, " : "on the form, ") + Fault.Name + ", " +
                     Action.Name);
        TearDown();
        SetUp();
        if (Fault.When == BeforeEntering) Fault.Arrange();
        if (InGrid)
          FloatInGrid();
        else
          Enter();
        if (Fault.When == BeforeTyping) Fault.Arrange();
        if (Action.Picks)
          PickFromList();
        else
          Type();
        if (Fault.When == AfterTyping) Fault.Arrange();
        try {
          Action.Act();
        } catch (...) {
          Application->HandleException(Form);
        }
        CheckCell(Action.Discards);
      }
    }
  }
}

}  // namespace
}  // namespace tarvex::test
