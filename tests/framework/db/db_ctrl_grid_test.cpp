/*
 * Exercises a control grid that keeps one live panel on the current record and paints copies of
 * that panel for the neighbouring records. The fixture puts a data edit and a paint-recording
 * probe on the panel without data sources, binds only the grid, and keeps a bound edit outside the
 * grid for the focus. Tests compare the texts the copies paint, the panel's index and place, the
 * focus and what the dataset and database hold after clicks, keys, edits and refused posts. Pixel
 * tests paint the whole grid into a bitmap and compare regions of it with a live control or with
 * other copies.
 */
#include "framework/db/db_ctrl_grid.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/controls/button.h"
#include "framework/db/db_check_box.h"
#include "framework/db/db_ctrl_panel.h"
#include "framework/db/db_edit.h"
#include "framework/graphics/bitmap.h"
#include "framework/rtl/exceptions.h"
#include "tests/framework/db/db_controls_fixture.h"

namespace framework::test {
namespace {

using Names = std::vector<std::string>;

// A data control that notes the field text of each copy of it that is painted, in paint order.
class TCopyProbe : public TDBFieldControl<TCustomControl> {
 public:
  using TDBFieldControl::TDBFieldControl;
  // Field texts in paint order; PaintedCopies clears it before each repaint.
  Names Copies;

 protected:
  void Paint() override {
    // Only paints with csPaintCopy set are noted, so the live panel's own probe adds nothing; "?"
    // marks a copy painted while the probe had no field.
    if (ControlState().Contains(csPaintCopy)) Copies.push_back(Field() ? Field()->Text() : "?");
  }
};

// A control that can be copied but has no data link: it answers CM_GETDATALINK with 0.
class TPlainProbe : public TCustomControl {
 public:
  explicit TPlainProbe(TComponent* AOwner) : TCustomControl(AOwner) {
    // csReplicatable is what lets the grid accept it on its panel; a TButton, lacking it, is
    // refused in the last test.
    SetControlStyle(ControlStyle().Include(csReplicatable));
  }
  int CopiesPainted = 0;

 protected:
  // Adds one for each copy paint and nothing for a live one.
  void Paint() override { CopiesPainted += ControlState().Contains(csPaintCopy) ? 1 : 0; }
};

// Five customers, and a grid of three panels 40 pixels high over them. The panel holds a data
// edit and a probe on the customer's name; neither names a data source: the grid gives its own.
class DBCtrlGridTest : public DbControlsTest {
 protected:
  void SetUp() override {
    DbControlsTest::SetUp();
    OpenTable(
        "CREATE TABLE Customer (Id INTEGER PRIMARY KEY, Name VARCHAR(10)); "
        "INSERT INTO Customer (Name) VALUES ('Ann'), ('Bob'), ('Cid'), ('Dee'), ('Eve')",
        "Customer");
    // Height 0: the grid sizes itself from its panel count and height, as four panels giving a
    // client height of 160 shows.
    Grid = Place<TDBCtrlGrid>(10, 10, 200, 0);
    Grid->SetPanelHeight(PanelHeight);
    // Both controls get the grid's data source, which is set only after they are placed.
    Edit = OnPanel<TDBEdit>(10, 8, 100, 21);
    Probe = OnPanel<TCopyProbe>(120, 8, 60, 21);
    Grid->SetDataSource(Source.get());
    // Bound to the same source outside the grid, so focus can leave the panel and a control
    // outside can be seen to keep it.
    Outside = Place<TDBEdit>(250, 10, 100, 21);
    Outside->SetDataSource(Source.get());
    Outside->SetDataField("Name");
    Form->Show();
  }

  template <class T>
  T* OnPanel(int Left, int Top, int Width, int Height) {
    // Owned by the form but parented to the grid's panel, so it is part of what the copies repeat.
    auto* Control = new T(Form);
    Control->SetParent(Grid->Panel());
    Control->SetBounds(Left, Top, Width, Height);
    // The requires-expression sets the data field only on types that have SetDataField, so
    // TPlainProbe can be placed through here as well.
    if constexpr (requires { Control->SetDataField("Name"); }) Control->SetDataField("Name");
    return Control;
  }

  // The names the copies show, top to bottom, as the grid repaints now.
  Names PaintedCopies() {
    Probe->Copies.clear();
    // Repaint paints now, so Copies holds exactly this paint's texts in top-to-bottom order.
    Grid->Repaint();
    return Probe->Copies;
  }

  TPoint PanelMiddle(int Index) const {
    // Panel Index starts Index × 40 pixels down; for Index 2 the point is 2 × 40 + 20 = 100 pixels
    // into the grid, across its middle.
    return Grid->ClientToScreen({Grid->Width() / 2, Index * PanelHeight + PanelHeight / 2});
  }

  static constexpr int PanelHeight = 40;
  TDBCtrlGrid* Grid = nullptr;
  TDBEdit* Edit = nullptr;
  TCopyProbe* Probe = nullptr;
  TDBEdit* Outside = nullptr;
};

// With Ann current, panel 0 is live and panels 1 and 2 are copies of Bob and Cid; after Next the
// live panel moves to index 1, 40 pixels down, with Ann's copy above it.
TEST_F(DBCtrlGridTest, ThePanelIsLiveOnTheCurrentRecordAndCopiesShowTheOthers) {
  EXPECT_EQ(Grid->Panel()->ClassName(), "TDBCtrlPanel");
  EXPECT_EQ(Edit->Text(), "Ann") << "the controls take the grid's data source";
  EXPECT_EQ(PaintedCopies(), (Names{"Bob", "Cid"}));
  Table->Next();
  EXPECT_EQ(Grid->PanelIndex(), 1);
  EXPECT_EQ(Grid->Panel()->Top(), PanelHeight);
  EXPECT_EQ(PaintedCopies(), (Names{"Ann", "Cid"}));
  EXPECT_EQ(Field("Name")->AsString(), "Bob") << "painting leaves the current record";
}

struct EditingCase {
  const char* Name;
  int Skip;        // records moved past first
  bool Inserting;  // a new record is inserted there
  Names Copies;    // what the copies show while the current record holds "Zed"
  int PanelIndex;
};

class DBCtrlGridEditing : public DBCtrlGridTest,
                          public ::testing::WithParamInterface<EditingCase> {};

TEST_P(DBCtrlGridEditing, CopiesShowTheirOwnRecordsAndTheEditIsKept) {
  const EditingCase& C = GetParam();
  // MoveBy(0) leaves Ann current, MoveBy(1) reaches Bob; inserting there places a new empty record
  // at Bob's position.
  Table->MoveBy(C.Skip);
  if (C.Inserting) Table->Insert();
  Edit->SetFocus();
  input::PressKey(VK_END);
  // End then three backspaces erase a three-letter name before "Zed" is typed; on a freshly
  // inserted record they erase nothing.
  input::TypeText("\b\b\bZed");
  const TDataSetState State = C.Inserting ? dsInsert : dsEdit;
  ASSERT_EQ(Table->State(), State);
  // Painting the copies visits other records, yet the checks after it require the dataset to stay
  // in edit or insert and the edit to keep its text.
  EXPECT_EQ(PaintedCopies(), C.Copies);
  EXPECT_EQ(Grid->PanelIndex(), C.PanelIndex);
  EXPECT_EQ(Table->State(), State);
  EXPECT_EQ(Edit->Text(), "Zed");
  input::PressKey(VK_TAB);
  // Tab moves the focus out of the edit, which writes its text into the field.
  EXPECT_EQ(Field("Name")->AsString(), "Zed") << "the buffer being edited is intact";
  Table->Post();
  EXPECT_EQ(Stored("SELECT count(*) FROM Customer WHERE Name = 'Zed'"), "1");
}

// Inserting before the second puts the new record in panel 1, with Ann's copy above it and Bob's
// pushed into panel 2.
INSTANTIATE_TEST_SUITE_P(
    States, DBCtrlGridEditing,
    ::testing::Values(EditingCase{"EditingTheFirst", 0, false, {"Bob", "Cid"}, 0},
                      EditingCase{"EditingTheMiddle", 1, false, {"Ann", "Cid"}, 1},
                      EditingCase{"InsertingBeforeTheSecond", 1, true, {"Ann", "Bob"}, 1}),
    [](const auto& I) { return std::string(I.param.Name); });

TEST_F(DBCtrlGridTest, ACopyOfADataEditLooksLikeTheEditShowingItsRecord) {
  // The focus goes outside so the live edit is drawn unfocused, as the copies are.
  Outside->SetFocus();
  TBitmap Copies, Live;
  Copies.SetSize(Grid->ClientWidth(), Grid->ClientHeight());
  // WM_PAINT with the bitmap's device context in wParam paints the grid into it; this is done
  // once, while Ann is current, so panel 1 holds Bob's copy.
  Grid->Perform(WM_PAINT, WPARAM(Copies.Canvas().Handle()));
  const auto PaintLive = [&] {
    Live.SetSize(Edit->ClientWidth(), Edit->ClientHeight());
    Edit->Perform(WM_ERASEBKGND, WPARAM(Live.Canvas().Handle()));
    Edit->Perform(WM_PAINT, WPARAM(Live.Canvas().Handle()));
  };
  // The edit's client origin in panel coordinates; the copy in panel 1 is the same offset plus
  // PanelHeight down in the grid bitmap.
  const TPoint Place = Grid->Panel()->ScreenToClient(Edit->ClientOrigin());
  const auto SameAsCopyOfBob = [&] {
    for (int Y = 0; Y < Live.Height(); ++Y)
      for (int X = 0; X < Live.Width(); ++X)
        if (Live.Surface().Pixel(X, Y) !=
            Copies.Surface().Pixel(Place.X + X, PanelHeight + Place.Y + Y))
          return false;
    return true;
  };
  PaintLive();
  EXPECT_FALSE(SameAsCopyOfBob()) << "the live edit shows Ann";
  Table->Next();
  // After Next, Bob is current and the live edit should draw exactly what his copy drew earlier.
  PaintLive();
  EXPECT_TRUE(SameAsCopyOfBob());
}

// A data check box's copies show the Boolean of their own records: the copy of a VIP looks unlike
// that of a customer who is none, and like that of another VIP.
TEST_F(DBCtrlGridTest, ACopyOfADataCheckBoxShowsItsOwnRecordsValue) {
  // Id % 2 makes Ann, Cid and Eve VIPs (1) and Bob and Dee not (0); closing and reopening the
  // table brings in the new column.
  Run(*Plain, "ALTER TABLE Customer ADD COLUMN Vip BOOLEAN; UPDATE Customer SET Vip = Id % 2");
  Table->Close();
  Table->Open();
  auto* Box = OnPanel<TDBCheckBox>(10, 8, 100, 21);
  Box->SetDataField("Vip");
  Box->SetDataSource(Source.get());
  // The edit is hidden because the box sits at the same spot on the panel and would cover or be
  // covered by it.
  Edit->SetVisible(false);
  Outside->SetFocus();
  const TPoint Place = Grid->Panel()->ScreenToClient(Box->ClientOrigin());
  TBitmap Copies;
  Copies.SetSize(Grid->ClientWidth(), Grid->ClientHeight());
  const auto CopiesAlike = [&](int A, int B) {
    for (int Y = 0; Y < Box->ClientHeight(); ++Y)
      for (int X = 0; X < Box->ClientWidth(); ++X)
        if (Copies.Surface().Pixel(Place.X + X, A * PanelHeight + Place.Y + Y) !=
            Copies.Surface().Pixel(Place.X + X, B * PanelHeight + Place.Y + Y))
          return false;
    return true;
  };
  Grid->Perform(WM_PAINT, WPARAM(Copies.Canvas().Handle()));
  // Rows 1 and 2 of the first paint are Bob's and Cid's copies.
  EXPECT_FALSE(CopiesAlike(1, 2)) << "Bob is no VIP, Cid is";
  Table->Next();
  Grid->Perform(WM_PAINT, WPARAM(Copies.Canvas().Handle()));
  EXPECT_TRUE(CopiesAlike(0, 2)) << "Ann and Cid are VIPs; Bob's panel is the live one";
}

TEST_F(DBCtrlGridTest, AClickOnACopyPostsTheEditAndMovesThere) {
  Edit->SetFocus();
  input::PressKey(VK_END);
  // With the caret at the end, "ie" turns Ann into "Annie" in the record being edited.
  input::TypeText("ie");
  // A click on panel 2 posts Annie, moves to Cid, whose copy was there, and focuses the panel; the
  // copies then show Annie and Bob.
  input::Click(PanelMiddle(2));
  EXPECT_EQ(Stored("SELECT Name FROM Customer WHERE Id = 1"), "Annie");
  EXPECT_EQ(Field("Name")->AsString(), "Cid");
  EXPECT_EQ(Grid->PanelIndex(), 2);
  EXPECT_TRUE(Grid->Panel()->Focused());
  EXPECT_EQ(PaintedCopies(), (Names{"Annie", "Bob"}));
}

TEST_F(DBCtrlGridTest, AClickOnACopyWhosePostIsRefusedStaysWithTheEdits) {
  // Every post now raises, so the click must fail and keep the record, the panel and the edit's
  // text.
  Table->BeforePost = [](TDataSet*) { throw EDatabaseError("Name taken"); };
  Edit->SetFocus();
  input::PressKey(VK_END);
  input::TypeText("ie");
  input::Click(PanelMiddle(2));
  EXPECT_EQ(Application->ExceptionCount(), 1);
  EXPECT_EQ(Table->State(), dsEdit);
  EXPECT_EQ(Field("Name")->AsString(), "Annie");
  EXPECT_EQ(Grid->PanelIndex(), 0);
  EXPECT_EQ(Edit->Text(), "Annie");
  Table->BeforePost = nullptr;
  // With the handler gone, a click on panel 1 posts Annie and moves to Bob.
  input::Click(PanelMiddle(1));
  EXPECT_EQ(Stored("SELECT Name FROM Customer WHERE Id = 1"), "Annie");
  EXPECT_EQ(Field("Name")->AsString(), "Bob");
}

TEST_F(DBCtrlGridTest, AClickBelowTheLastRecordMovesNothing) {
  // Seven panels over five records: panels 5 and 6 hold no record, so a click on panel 6 leaves
  // Ann current, while panel 4 is Eve's.
  Grid->SetPanelCount(7);
  input::Click(PanelMiddle(6));
  EXPECT_EQ(Field("Name")->AsString(), "Ann");
  input::Click(PanelMiddle(4));
  EXPECT_EQ(Field("Name")->AsString(), "Eve");
}

TEST_F(DBCtrlGridTest, KeysOnThePanelMoveTheDatasetAndScrollTheCopies) {
  Grid->Panel()->SetFocus();
  input::PressKey(VK_DOWN);
  input::PressKey(VK_DOWN);
  // Three Downs from Ann reach Dee; the panel index stops at the last panel, 2, and the copies
  // scroll to Bob and Cid above it.
  input::PressKey(VK_DOWN);
  EXPECT_EQ(Field("Name")->AsString(), "Dee");
  EXPECT_EQ(Grid->PanelIndex(), 2);
  EXPECT_EQ(PaintedCopies(), (Names{"Bob", "Cid"}));
  // PageDown from Dee stops at Eve, the last record; PageUp from Eve goes back three to Bob, which
  // then takes the top panel.
  input::PressKey(VK_NEXT);
  EXPECT_EQ(Field("Name")->AsString(), "Eve");
  input::PressKey(VK_PRIOR);
  EXPECT_EQ(Field("Name")->AsString(), "Bob");
  EXPECT_EQ(Grid->PanelIndex(), 0);
  input::PressKey(VK_UP);
  EXPECT_EQ(Field("Name")->AsString(), "Ann");
  EXPECT_EQ(PaintedCopies(), (Names{"Bob", "Cid"}));
  EXPECT_TRUE(Grid->Panel()->Focused());
}

TEST_F(DBCtrlGridTest, BackInBrowseTheFocusGoesFromAControlToItsPanel) {
  Edit->SetFocus();
  input::PressKey(VK_END);
  input::TypeText("ie");
  EXPECT_TRUE(Edit->Focused()) << "entering edit mode keeps the focus in the control";
  // Once the post returns the dataset to browse, the focus moves from the edit to its panel.
  Table->Post();
  EXPECT_TRUE(Grid->Panel()->Focused());
  Outside->SetFocus();
  Table->Next();
  EXPECT_TRUE(Outside->Focused()) << "a control outside a control grid keeps it";
}

TEST_F(DBCtrlGridTest, PanelCountIsTheNumberOfRecordsShown) {
  // Four panels: a client height of 4 × 40 = 160 and three copies below the live panel.
  Grid->SetPanelCount(4);
  EXPECT_EQ(Grid->ClientHeight(), 4 * PanelHeight);
  EXPECT_EQ(PaintedCopies(), (Names{"Bob", "Cid", "Dee"}));
  // A panel count of 0 is refused with an exception.
  EXPECT_THROW(Grid->SetPanelCount(0), EInvalidOperation);
}

TEST_F(DBCtrlGridTest, AControlWithoutADataLinkIsPaintedAndOneThatCannotBeCopiedIsRefused) {
  auto* Plain = OnPanel<TPlainProbe>(10, 30, 20, 5);
  // With three panels, one live and two copies, the probe without a data link is painted twice.
  Grid->Repaint();
  EXPECT_EQ(Plain->CopiesPainted, 2);
  auto* Button = new TButton(Form);
  // A control not marked csReplicatable is refused as a child of the panel and stays without a
  // parent.
  EXPECT_THROW(Button->SetParent(Grid->Panel()), EInvalidOperation);
  EXPECT_EQ(Button->Parent(), nullptr);
}

}  // namespace
}  // namespace framework::test
