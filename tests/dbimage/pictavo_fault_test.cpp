#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "framework/controls/button.h"
#include "framework/db/db_navigator.h"
#include "framework/engine/fault_injection.h"
#include "framework/rtl/exceptions.h"
#include "framework/win/clipboard.h"
#include "tests/dbimage/pictavo_fixture.h"

namespace tarvex::test {
namespace {

// The first item's photo (A) is replaced, cut, or only looked at while the engine or the dataset
// fails in one way; the image stands on the form or floats over the photo column of a data grid,
// and opens on a double-click and on the fly-over. A navigator moves the records, which writes a
// pending change.
class PictavoFaultTest : public PictavoTest {
 protected:
  void SetUp() override {
    PictavoTest::SetUp();
    OpenItems(3);
    Old = Bmp(PhotoWidth(1), PhotoHeight(1));
  }
  void TearDown() override {
    Locker.reset();
    PictavoTest::TearDown();
  }

  void PlaceOn(bool InGrid) {
    if (InGrid) {
      PlaceInGrid();
    } else {
      PlaceImage();
      input::Click(Middle(Image));
    }
    SetWhen({ewDblClick, ewFlyOver});
    Navigator = Place<TDBNavigator>(20, 340, 250, 25);
    Navigator->SetDataSource(Source.get());
    ASSERT_TRUE(Image->Focused());
  }
  void NextRecord() { input::Click(Middle(Navigator->Button(nbNext))); }
  // Another row's picture in the grid, the image itself on the form.
  TPoint FlyOverPoint() const { return Grid ? PhotoCell(1) : Middle(Image); }
  // Which of the photos the bytes are.
  std::string Named(const std::string& Bytes) const {
    if (Bytes == Old) return "old";
    if (Bytes == New) return "new";
    return Bytes.empty() ? "none" : std::to_string(Bytes.size()) + " other bytes";
  }
  std::string StoredPhoto() const { return Named(Stored("SELECT Photo FROM Item WHERE Id = 1")); }

  std::string Old;
  const std::string New = Bmp(50, 50, 0xFF10E010u);
  std::unique_ptr<TTable> Locker;
  TDBNavigator* Navigator = nullptr;
};

struct TFault {
  const char* Name;
  bool AfterAction;  // arranged once the user acted, before the record is left
  bool BlobRead;
  std::function<void()> Arrange;
};

struct TAction {
  const char* Name;
  const char* Intended;  // the photo the user means the record to hold
  bool Moves;            // the action leaves the record
  std::function<void()> Act;
};

TEST_F(PictavoFaultTest, NothingIsLostOrHalfWrittenAndTheErrorIsShown) {
  const auto Refuse = [](const char* Why) {
    return [Why](TDataSet*) { throw EDatabaseError(Why); };
  };
  const TFault Faults[] = {
      {"refused edit", false, false,
       [this, Refuse] { Table->BeforeEdit = Refuse("Editing is refused"); }},
      {"record locked", false, false,
       [this] {
         Locker = MakeTable("Item");
         Locker->Open();
         Locker->Edit();
       }},
      {"refused post", false, false,
       [this, Refuse] { Table->BeforePost = Refuse("Posting is refused"); }},
      {"changed by another user", true, false,
       [this] { Run(*Plain, "UPDATE Item SET Label = 'Sold' WHERE Id = 1"); }},
      {"blob read error", false, true,
       [] {
         TFaultInjection::FailAt(foBlobOpen, 1, DBIERR_IO, true);
         TFaultInjection::FailAt(foBlobRead, 1, DBIERR_IO, true);
       }},
  };
  const TAction Actions[] = {
      {"paste", "new", false,
       [this] {
         SetClipboardData(CF_PICTURE, New);
         input::PressKey('V', {ssCtrl});
       }},
      {"cut", "none", false, [] { input::PressKey('X', {ssCtrl}); }},
      {"record change", "old", true, [this] { NextRecord(); }},
      {"fly-over", "old", false, [this] { RestAt(FlyOverPoint()); }},
      {"enlarge", "old", false, [this] { input::DoubleClick(Middle(Image)); }},
  };
  for (const bool InGrid : {false, true}) {
    for (const TFault& Fault : Faults) {
      for (const TAction& Action : Actions) {
        SCOPED_TRACE(std::string(InGrid ? "in a grid, " : "on the form, ") + Fault.Name + ", " +
                     Action.Name);
        TearDown();
        SetUp();
        PlaceOn(InGrid);
        if (!Fault.AfterAction) Fault.Arrange();
        const int Before = CurrentId();
        Action.Act();
        const int ActionErrors = Errors();
        if (!Action.Moves) {
          EXPECT_EQ(CurrentId(), Before) << "the record moved";
        }
        if (Fault.AfterAction) Fault.Arrange();
        NextRecord();
        TFaultInjection::Reset();

        const std::string Intended = Action.Intended;
        const bool Writes = Intended != "old";
        const std::string File = StoredPhoto();
        EXPECT_TRUE(File == "old" || File == Intended) << "the file holds " << File;
        if (Fault.AfterAction) {
          EXPECT_EQ(Stored("SELECT Label FROM Item WHERE Id = 1"), "Sold");
          EXPECT_EQ(File, "old") << "the other user's record is not overwritten";
        }
        if (!Writes) {
          EXPECT_EQ(File, "old") << "looking wrote";
        }
        const bool Editing = Table->State() == dsEdit;
        if (Editing) {
          EXPECT_EQ(CurrentId(), 1);
          EXPECT_EQ(Named(Field("Photo")->AsString()), Intended) << "the edit is kept for a retry";
        }
        const bool Told = Errors() > 0;
        if (File != Intended && !Editing && Writes) {
          EXPECT_TRUE(Told) << "lost untold";
        }
        if (Fault.BlobRead && !Writes) {
          EXPECT_EQ(ActionErrors, 1) << "the read error is shown once";
        }
        if (!Fault.BlobRead) {
          EXPECT_EQ(Told, Writes) << "an error shown exactly then";
        }
      }
    }
  }
}

}  // namespace
}  // namespace tarvex::test
