#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "tests/dbcheck/tickwell_fixture.h"

namespace tarvex::test {
namespace {

// Ann's Paid is changed from unchecked to checked while the engine or the dataset fails in one
// way, then the user goes on in one way; the box stands on the form or floats in the grid.
class TickwellFaultTest : public TickwellTest {
 protected:
  void SetUp() override {
    TickwellTest::SetUp();
    Offered = false;
    Box->OnClick = [this](TObject*) { Offered = Offered || (Box->Checked() && CurrentId() == 1); };
  }
  void TearDown() override {
    Locker.reset();
    TickwellTest::TearDown();
  }

  // A key pressed in the grid: the floating box hands it on; from the form the user first clicks
  // the grid's current cell.
  void GridKey(Word Key) {
    if (!Box->GridParent()->GetAttached()) {
      const TRect Cell = Grid->CellRect(Grid->Col(), Grid->Row());
      input::Click(
          Grid->ClientToScreen({(Cell.Left + Cell.Right) / 2, (Cell.Top + Cell.Bottom) / 2}));
    }
    input::PressKey(Key);
  }

  // The error is shown exactly when the failure was met. The file and the field hold the old
  // value or the new one; the box shows the field's value, or the new one while the user still
  // works on it or has been told; and a new value the box took is kept somewhere unless the
  // user threw it away or was told.
  void CheckBox(bool Hits, bool Discards) {
    const bool Told = Application->ExceptionCount() > 0;
    EXPECT_EQ(Told, Hits) << Application->LastExceptionMessage();
    const std::string File = StoredPaid(1);
    EXPECT_TRUE(File == "0" || File == "1") << "the file holds " << File;
    const bool OnAnn = CurrentId() == 1;
    const TField* Paid = Field("Paid");
    const TCheckBoxState Held = Paid->IsNull()      ? cbGrayed
                                : Paid->AsBoolean() ? cbChecked
                                                    : cbUnchecked;
    if (OnAnn) {
      EXPECT_NE(Held, cbGrayed) << "the field was cleared";
    }
    if (Box->State() != Held) {
      EXPECT_TRUE(OnAnn && Box->Checked() && (Box->Focused() || Told))
          << "shows " << Box->State() << " for " << Held;
    }
    const bool Kept = File == "1" || (OnAnn && (Held == cbChecked || Box->Checked()));
    if (Offered && !Kept && !Discards) {
      EXPECT_TRUE(Told) << "the new value is lost";
    }
  }

  std::unique_ptr<TTable> Locker;
  bool Offered = false;  // the box has shown Ann's new value
};

struct TFault {
  const char* Name;
  bool AtEdit;  // met as the record goes into edit mode, else as it is posted
  std::function<void()> Arrange;
  bool AfterChange = false;
};

struct TAction {
  const char* Name;
  std::function<void()> Change;
  std::function<void()> Then;
  bool Posts;
  bool Discards;
};

TEST_F(TickwellFaultTest, NothingIsHalfWrittenOrLostUntold) {
  const auto Refuse = [](const char* Why) {
    return [Why](TDataSet*) { throw EDatabaseError(Why); };
  };
  const TFault Faults[] = {
      {"refused edit", true, [this, Refuse] { Table->BeforeEdit = Refuse("Editing is refused"); }},
      {"record locked", true,
       [this] {
         Locker = MakeTable("Item");
         Locker->Open();
         Locker->Edit();
       }},
      {"refused post", false, [this, Refuse] { Table->BeforePost = Refuse("Posting is refused"); }},
      {"constraint", false,
       [this] {
         Plain
             ->Prepare(
                 "CREATE TRIGGER Settled BEFORE UPDATE OF Paid ON Item "
                 "BEGIN SELECT RAISE(ABORT, 'settled items stay'); END")
             ->Step();
       }},
      {"changed by another user", false,
       [this] { Run(*Plain, "UPDATE Item SET Name = 'Anna' WHERE Id = 1"); }, true},
  };
  const TAction Actions[] = {
      {"click", [this] { ClickBox(); }, [] {}, false, false},
      {"Space", [] { input::PressKey(VK_SPACE); }, [] {}, false, false},
      {"record change", [this] { ClickBox(); }, [this] { GridKey(VK_DOWN); }, true, false},
      {"Escape", [this] { ClickBox(); }, [] { input::PressKey(VK_ESCAPE); }, false, true},
  };
  for (const bool InGrid : {false, true}) {
    for (const TFault& Fault : Faults) {
      for (const TAction& Action : Actions) {
        SCOPED_TRACE(std::string(InGrid ? "in a grid, " : "on the form, ") + Fault.Name + ", " +
                     Action.Name);
        TearDown();
        SetUp();
        if (InGrid)
          FloatInGrid();
        else
          FocusOnForm();
        if (!Fault.AfterChange) Fault.Arrange();
        try {
          Action.Change();
          if (Fault.AfterChange) Fault.Arrange();
          Action.Then();
        } catch (...) {
          Application->HandleException(Form);
        }
        CheckBox(Fault.AtEdit || Action.Posts, Action.Discards);
      }
    }
  }
}

}  // namespace
}  // namespace tarvex::test
