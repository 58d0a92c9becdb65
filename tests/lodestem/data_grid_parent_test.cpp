/*
 * Checks that a grid parent keeps its edit exactly over the grid's current cell while that cell is
 * in its field's column, and hides it otherwise. Tests cover record moves made by program, access
 * to the grid's data link, typing after the grid edited another cell, and columns resized or
 * dragged by the user. The fixture owns the grid parent and releases it before the base tear-down.
 */
#include <gtest/gtest.h>

#include "lodestem/floater.h"
#include "lodestem/grid_parent.h"
#include "lodestem/lodestem.h"
#include "tarvex.h"
#include "tests/framework/db/db_controls_fixture.h"

namespace lodestem {
namespace {

using namespace framework;

// Moves made by program reach the floater with the grid's next message, its repaint at the
// latest: the tests let the messages run after them.
// A focused data grid over customers Ann, Bob and Cid, and an edit a grid parent floats over the
// names' column (column 2, after the indicator and the ids) whenever it is current.
class DataGridParentTest : public test::DbControlsTest {
 protected:
  void SetUp() override {
    DbControlsTest::SetUp();
    OpenTable(
        "CREATE TABLE Customer (Id INTEGER PRIMARY KEY, Name VARCHAR(10));"
        "INSERT INTO Customer (Name) VALUES ('Ann'), ('Bob'), ('Cid');",
        "Customer");
    Grid = Place<TDBGrid>(10, 10, 300, 200);
    Grid->SetDataSource(Source.get());
    Edit = Place<TEdit>(10, 300, 60, 21);
    // Held by the fixture rather than the form, so TearDown can release it before anything the
    // base tear-down releases.
    Parent = std::make_unique<TGridParent>(Edit);
    Parent->SetResize(true);
    Parent->SetGrid(Grid);
    Parent->SetField("name");
    // Attached once grid and field are set.
    Parent->SetAttached(true);
    Form->Show();
    Grid->SetFocus();
  }
  void TearDown() override {
    Parent.reset();
    DbControlsTest::TearDown();
  }

  // The bounds a floated edit must match exactly.
  TRect CurrentCell() const { return Grid->CellRect(Grid->Col(), Grid->Row()); }

  TDBGrid* Grid = nullptr;
  TEdit* Edit = nullptr;
  std::unique_ptr<TGridParent> Parent;
};

TEST_F(DataGridParentTest, FloatsOverTheFieldsColumnAndFollowsRecordChanges) {
  // The column is known from the field before any cell is selected.
  EXPECT_EQ(Parent->GetFloater()->Column(), 2);
  Grid->SetSelectedField(Field("Name"));
  Application->ProcessMessages();
  EXPECT_TRUE(Edit->Visible());
  EXPECT_EQ(Edit->BoundsRect(), CurrentCell());

  // The record moves through the table, not through grid input.
  Table->Last();
  Application->ProcessMessages();
  EXPECT_EQ(Edit->BoundsRect(), CurrentCell()) << "moved with the record, not by the grid";

  Grid->SetSelectedField(Field("Id"));
  Application->ProcessMessages();
  // Selecting another column hides the edit.
  EXPECT_FALSE(Edit->Visible());
}

TEST_F(DataGridParentTest, LodestemGivesTheGridsDataLink) {
  ASSERT_NE(Parent->GetLodestem(), nullptr);
  TDataLink* Link = Parent->GetLodestem()->GetDataLink();
  ASSERT_NE(Link, nullptr);
  EXPECT_EQ(Link->DataSource(), Source.get());
  const int Active = Link->ActiveRecord();
  // Record 2 is the third buffered record, Cid. Restoring the saved index gives Ann, so the active
  // record was the first.
  Link->SetActiveRecord(2);
  EXPECT_EQ(Field("Name")->AsString(), "Cid");
  Link->SetActiveRecord(Active);
  EXPECT_EQ(Field("Name")->AsString(), "Ann");
}

TEST_F(DataGridParentTest, TypingAfterTheGridEditedAnotherCellReachesTheControl) {
  Parent->SetShowWhen(1);
  Grid->SetSelectedField(Field("Id"));
  // Typing in the ids' cell starts the grid's own editing. Down and Up then leave that row and
  // come back to it.
  input::TypeText("7");
  input::PressKey(VK_DOWN);
  input::PressKey(VK_UP);
  const TRect Name = Grid->CellRect(2, Grid->Row());
  input::Click(Grid->ClientToScreen({Name.Left + 5, Name.Top + 5}));
  input::TypeText("Z");
  EXPECT_TRUE(Edit->Focused());
  // The typed character reaches the edit, not the grid's editor.
  EXPECT_EQ(Edit->Text(), "Z");
}

TEST_F(DataGridParentTest, FollowsItsColumnSizedBeforeItAndMovedByTheUser) {
  Grid->SetSelectedField(Field("Name"));
  Application->ProcessMessages();
  // Presses, moves and releases within the grid, then runs the messages so the floater catches up.
  const auto Drag = [this](TPoint From, TPoint To) {
    input::MouseDown(mbLeft, Grid->ClientToScreen(From));
    input::MouseMove(Grid->ClientToScreen(To));
    input::MouseUp(mbLeft, Grid->ClientToScreen(To));
    Application->ProcessMessages();
  };
  const TRect Ids = Grid->CellRect(1, 0);
  const int Left = CurrentCell().Left;
  // Dragging the ids' title border right by 40 widens that column, so the names' cell moves right.
  Drag({Ids.Right, Ids.Top + 5}, {Ids.Right + 40, Ids.Top + 5});
  EXPECT_GT(CurrentCell().Left, Left);
  EXPECT_EQ(Edit->BoundsRect(), CurrentCell()) << "after the ids' column grew";

  const TRect Names = Grid->CellRect(2, 0);
  // Dropping the names' title on the ids' title makes it column 1. Floater and current column
  // follow it.
  Drag({Names.Left + 10, Names.Top + 5}, {Ids.Left + 10, Ids.Top + 5});
  EXPECT_EQ(Parent->GetFloater()->Column(), 1);
  EXPECT_EQ(Grid->Col(), 1);
  EXPECT_TRUE(Edit->Visible());
  EXPECT_EQ(Edit->BoundsRect(), CurrentCell()) << "after the names' column moved first";
}

}  // namespace
}  // namespace lodestem
