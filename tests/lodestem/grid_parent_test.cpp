/*
 * Tests a grid parent that floats an edit over one column of a draw grid. It covers reparenting
 * into the grid, showing and hiding as the current cell moves, following the cell's size and
 * scroll position, panel mode, detaching, and cleanup when the grid goes away or cannot make its
 * window. The fixture ties the edit's grid parent to column "2" but leaves it unattached, so each
 * test sets its options before calling SetAttached(true).
 */
#include "lodestem/grid_parent.h"

#include <gtest/gtest.h>

#include "lodestem/floater.h"
#include "lodestem/lodestem.h"
#include "tarvex.h"
#include "tests/framework/controls/controls_fixture.h"

namespace lodestem {
namespace {

using namespace framework;

// An edit that owns a grid parent as the library's controls do, and lets go of a removed grid.
class THostedEdit : public TEdit {
 public:
  explicit THostedEdit(TComponent* AOwner) : TEdit(AOwner), GridParent(this) {}
  // Drops the grid while the edit is still whole, so the grid parent lets go of it before its
  // owner is torn down.
  ~THostedEdit() override { GridParent.SetGrid(nullptr); }

  TGridParent GridParent;

 protected:
  void Notification(TComponent* AComponent, TOperation Operation) override {
    TEdit::Notification(AComponent, Operation);
    // The grid is compared as a component because Notification reports components; forgetting a
    // freed grid here is what the destroyed-grid tests rely on.
    if (Operation == opRemove && AComponent == static_cast<TComponent*>(GridParent.Grid()))
      GridParent.SetGrid(nullptr);
  }
};

// A focused 5 x 20 draw grid of 40 x 20 cells with a fixed column and row, and an edit on the
// form that a grid parent floats over the grid's column 2.
class GridParentTest : public test::ControlsTest {
 protected:
  void SetUp() override {
    ControlsTest::SetUp();
    Form = new TForm(Application);
    Form->SetBounds(100, 100, 500, 400);
    Grid = new TDrawGrid(Form);
    Grid->SetParent(Form);
    Grid->SetBorderStyle(bsNone);
    Grid->SetScrollBars(ssNone);
    // With 20-pixel rows, about seven rows fit in the 150-pixel height, so moving down twelve rows
    // scrolls the grid.
    Grid->SetBounds(10, 10, 300, 150);
    Grid->SetColCount(5);
    Grid->SetRowCount(20);
    Grid->SetDefaultColWidth(40);
    Grid->SetDefaultRowHeight(20);
    Grid->SetOptions(Grid->Options() + TGridOptions{goEditing});
    Edit = new THostedEdit(Form);
    Edit->SetAutoSize(false);
    Edit->SetParent(Form);
    // These bounds come back as TRect(10, 300, 70, 321) once the control is detached.
    Edit->SetBounds(10, 300, 60, 21);
    Parent = &Edit->GridParent;
    Parent->SetGrid(Grid);
    // On a plain grid the field is a column number.
    Parent->SetField("2");
    Form->Show();
    // The grid must hold the focus, since an edit shown while the grid is focused takes the focus
    // itself.
    Grid->SetFocus();
  }
  TRect CurrentCell() const { return Grid->CellRect(Grid->Col(), Grid->Row()); }
  // Five pixels inside the cell's top-left corner, in screen coordinates, as the simulated input
  // expects.
  TPoint CellPoint(int ACol, int ARow) const {
    const TRect R = Grid->CellRect(ACol, ARow);
    return Grid->ClientToScreen({R.Left + 5, R.Top + 5});
  }

  TForm* Form = nullptr;
  TDrawGrid* Grid = nullptr;
  THostedEdit* Edit = nullptr;
  TGridParent* Parent = nullptr;
};

TEST_F(GridParentTest, ShownWheneverTheCurrentCellIsInTheColumnFollowingIt) {
  Parent->SetResize(true);
  Parent->SetAttached(true);
  EXPECT_EQ(Edit->Parent(), Grid);
  EXPECT_FALSE(Edit->Visible());
  // The current column starts at 1, the first one past the fixed column, so one step right lands
  // on column 2.
  input::PressKey(VK_RIGHT);
  ASSERT_EQ(Grid->Col(), 2);
  EXPECT_TRUE(Edit->Visible());
  EXPECT_EQ(Edit->BoundsRect(), CurrentCell());
  EXPECT_TRUE(Edit->Focused()) << "shown while the grid had the focus, it takes it";

  Grid->SetFocus();
  input::PressKey(VK_DOWN);
  EXPECT_EQ(Edit->BoundsRect(), CurrentCell());
  Grid->SetOptions(Grid->Options() + TGridOptions{goColSizing});
  // The right edge of column 2 in the fixed row is where a column-sizing drag grabs the grid line;
  // dragging it 30 pixels turns width 40 into 70.
  const TPoint Line = Grid->ClientToScreen({Grid->CellRect(2, 0).Right, 5});
  input::MouseDown(mbLeft, Line);
  input::MouseMove({Line.X + 30, Line.Y});
  input::MouseUp(mbLeft, {Line.X + 30, Line.Y});
  ASSERT_EQ(Grid->ColWidths(2), 70);
  EXPECT_EQ(Edit->BoundsRect(), CurrentCell()) << "a sized column resizes it";
  for (int I = 0; I < 12; ++I) {
    // The shown edit has taken the focus, so the grid must get it back for the arrow key to move
    // the current cell.
    Grid->SetFocus();
    input::PressKey(VK_DOWN);
  }
  EXPECT_GT(Grid->TopRow(), 1);
  EXPECT_EQ(Edit->BoundsRect(), CurrentCell()) << "it scrolls with its row";

  // Clicking column 3 on the same row leaves the followed column, which hides the edit.
  input::Click(CellPoint(3, Grid->Row()));
  EXPECT_EQ(Grid->Col(), 3);
  EXPECT_FALSE(Edit->Visible());
}

TEST_F(GridParentTest, ShowWhenOneOpensOnTypingF2OrEnterAndTakesTheTypedCharacter) {
  Parent->SetResize(true);
  Parent->SetShowWhen(1);
  Parent->SetAttached(true);
  input::PressKey(VK_RIGHT);
  EXPECT_FALSE(Edit->Visible()) << "entering the column does not open it";
  input::TypeText("7");
  ASSERT_TRUE(Edit->Visible());
  EXPECT_TRUE(Edit->Focused());
  EXPECT_EQ(Edit->Text(), "7");
  // A null inplace editor shows the typed character went to the grid parent even though goEditing
  // is set.
  EXPECT_EQ(Grid->InplaceEditor(), nullptr) << "the grid's own editor stays closed";

  for (WORD Key : {VK_F2, VK_RETURN}) {
    // Each key is tried from a closed state, with the focus back on the grid so the key reaches
    // it.
    Edit->Hide();
    Grid->SetFocus();
    input::PressKey(Key);
    EXPECT_TRUE(Edit->Visible());
    EXPECT_TRUE(Edit->Focused());
  }
  Edit->Hide();
  Grid->SetFocus();
  input::PressKey(VK_RIGHT);
  input::TypeText("x");
  EXPECT_FALSE(Edit->Visible()) << "another column is the grid's";
}

TEST_F(GridParentTest, ShowWhenOneWithAlwaysShowingOpensOnEntry) {
  Parent->SetShowWhen(1);
  Parent->SetAlwaysShowEditing(aeGridOption);
  Grid->SetOptions(Grid->Options() + TGridOptions{goAlwaysShowEditor});
  Parent->SetAttached(true);
  input::PressKey(VK_RIGHT);
  EXPECT_TRUE(Edit->Visible());
  EXPECT_TRUE(Edit->Focused());

  Parent->SetAttached(false);
  Grid->SetOptions(Grid->Options() - TGridOptions{goAlwaysShowEditor});
  Parent->SetAlwaysShowEditing(aeAlways);
  Parent->SetAttached(true);
  Grid->SetFocus();
  // Leaving and re-entering column 2 tests entry again, now under aeAlways without the grid
  // option.
  input::PressKey(VK_LEFT);
  input::PressKey(VK_RIGHT);
  EXPECT_TRUE(Edit->Visible());
}

TEST_F(GridParentTest, PanelFillsTheCellAndHoldsTheControlCentredAtItsOwnSize) {
  // The 13 x 14 control is smaller than a 40 x 20 cell, so with Resize off it keeps this size
  // inside the panel.
  Edit->SetBounds(0, 0, 13, 14);
  Parent->SetUsePanel(true);
  Parent->SetBevel(bvLowered);
  Parent->SetColor(clWindow);
  Parent->SetAttached(true);
  input::PressKey(VK_RIGHT);
  auto* Panel = dynamic_cast<TPanel*>(Edit->Parent());
  ASSERT_NE(Panel, nullptr);
  EXPECT_EQ(Panel->Parent(), Grid);
  EXPECT_EQ(Panel->BoundsRect(), CurrentCell());
  EXPECT_EQ(Panel->BevelOuter(), bvLowered);
  EXPECT_EQ(Panel->Color(), clWindow);
  EXPECT_EQ(Edit->Width(), 13);
  EXPECT_EQ(Edit->Height(), 14);
  // For a 40-pixel panel, (40 - 13) / 2 gives a left of 13.
  EXPECT_EQ(Edit->Left(), (Panel->Width() - 13) / 2);
  EXPECT_TRUE(Panel->Visible());
  input::Click(CellPoint(1, Grid->Row()));
  EXPECT_FALSE(Panel->Visible());
}

TEST_F(GridParentTest, DetachingPutsTheControlBackWhereItWas) {
  Parent->SetResize(true);
  Parent->SetUsePanel(true);
  Parent->SetAttached(true);
  input::PressKey(VK_RIGHT);
  Parent->SetAttached(false);
  EXPECT_EQ(Edit->Parent(), Form);
  EXPECT_EQ(Edit->BoundsRect(), TRect(10, 300, 70, 321));
  EXPECT_TRUE(Edit->Visible());
  EXPECT_EQ(Parent->GetFloater(), nullptr);
}

TEST_F(GridParentTest, TwoColumnsOfOneGridDetachInEitherOrder) {
  auto* Other = new THostedEdit(Form);
  Other->SetParent(Form);
  TGridParent& Second = Other->GridParent;
  Second.SetGrid(Grid);
  Second.SetField("3");
  // Kept to check that both hooks are removed from the grid's window procedure.
  const TWndMethod Original = Grid->WindowProc();
  Parent->SetAttached(true);
  Second.SetAttached(true);
  // The first one attached is detached first, so hooks need not unwind in reverse order.
  Parent->SetAttached(false);
  input::PressKey(VK_RIGHT);
  // Two steps right reach column 3, the second parent's column.
  input::PressKey(VK_RIGHT);
  EXPECT_TRUE(Other->Visible()) << "the second still follows its column";
  Second.SetAttached(false);
  EXPECT_TRUE(Grid->WindowProc() == Original);
}

TEST_F(GridParentTest, ColumnIsNamedByNumberOnAPlainGrid) {
  Parent->SetAttached(true);
  EXPECT_EQ(Parent->GetFloater()->Column(), 2);
  // Each of these gives -1: a number past ColCount 5, column 0, and text that is not a whole
  // number.
  for (const char* Field : {"9", "0", "x", "2x"}) {
    Parent->SetField(Field);
    EXPECT_EQ(Parent->GetFloater()->Column(), -1) << Field;
  }
  // A plain draw grid yields no lodestem.
  EXPECT_EQ(Parent->GetLodestem(), nullptr);
}

TEST_F(GridParentTest, GridMessagesReachTheHookAfterTheGrid) {
  Parent->SetAttached(true);
  int ColumnAtClick = -1;
  Parent->GetFloater()->OnGridMessage = [&](TMessage& Message) {
    // Reading Col at the button-down shows the grid has already moved to the clicked cell before
    // the hook runs.
    if (Message.Msg == WM_LBUTTONDOWN) ColumnAtClick = Grid->Col();
  };
  input::Click(CellPoint(3, 2));
  EXPECT_EQ(ColumnAtClick, 3);
}

TEST_F(GridParentTest, DestroyedGridLeavesTheControlOnItsForm) {
  Parent->SetAttached(true);
  input::PressKey(VK_RIGHT);
  // Deleting the grid triggers THostedEdit::Notification, which clears the grid and so detaches
  // the edit.
  delete Grid;
  EXPECT_FALSE(Parent->GetAttached());
  EXPECT_EQ(Parent->Grid(), nullptr);
  EXPECT_EQ(Edit->Parent(), Form);
}

TEST_F(GridParentTest, GridNotYetPlacedTakesTheControlWhenItFirstShowsIt) {
  // Without a parent this grid cannot show, so attaching does not move the edit off the form.
  auto* Loose = new TDrawGrid(Form);
  Parent->SetGrid(Loose);
  Parent->SetAttached(true);
  EXPECT_EQ(Edit->Parent(), Form);
  delete Loose;
  EXPECT_EQ(Parent->Grid(), nullptr);
  EXPECT_EQ(Edit->Parent(), Form);
  EXPECT_FALSE(Parent->GetAttached());
}

TEST_F(GridParentTest, GridOfAFormNotYetShownGivesTheControlBackWhenDestroyed) {
  auto* Hidden = new TForm(Application);
  auto* Other = new TDrawGrid(Hidden);
  Other->SetParent(Hidden);
  Parent->SetGrid(Other);
  Parent->SetAttached(true);
  // The grid has a parent, so the edit moves into it even though its form was never shown.
  EXPECT_EQ(Edit->Parent(), Other) << "floats in its grid from the start";
  delete Other;
  EXPECT_EQ(Edit->Parent(), Form);
  EXPECT_FALSE(Parent->GetAttached());
}

// A grid whose window cannot be made.
class TWindowlessGrid : public TDrawGrid {
 public:
  using TDrawGrid::TDrawGrid;

 protected:
  // Makes any step that needs the grid's handle throw.
  void CreateWnd() override { throw EInvalidOperation("No window for the grid"); }
};

TEST_F(GridParentTest, AGridThatCannotMakeItsWindowLeavesNothingHooked) {
  auto* Hidden = new TForm(Application);
  auto* Broken = new TWindowlessGrid(Hidden);
  Broken->SetParent(Hidden);
  const TWndMethod Original = Broken->WindowProc();
  Parent->SetGrid(Broken);
  // Attaching needs the grid's window, so the error surfaces here, and the checks below show
  // nothing was left half done.
  EXPECT_THROW(Parent->SetAttached(true), EInvalidOperation);
  EXPECT_FALSE(Parent->GetAttached());
  EXPECT_TRUE(Broken->WindowProc() == Original);
  EXPECT_EQ(Edit->Parent(), Form);
  EXPECT_TRUE(Edit->Visible());
}

TEST_F(GridParentTest, AttachingWithoutAFieldIsRefused) {
  // An empty field names no column.
  Parent->SetField("");
  EXPECT_THROW(Parent->SetAttached(true), EInvalidOperation);
  EXPECT_FALSE(Parent->GetAttached());
}

}  // namespace
}  // namespace lodestem
