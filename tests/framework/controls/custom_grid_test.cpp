/*
 * Exercises the draw grid's geometry, keyboard and mouse navigation, selection, sizing and moving
 * of columns and rows, scrolling, cell editor, painting and streaming on a shown form. The fixture
 * fixes every size, so cell edges can be worked out: each column takes 41 pixels with its line and
 * each row 21, so column 2 starts at 82 and row 1 at 21. Input comes from the simulated keyboard,
 * mouse and clock. The tests read back the current cell, selection, TopRow, GridState and the
 * focused control. The editing fixture backs the cells with a map through the get and set
 * edit-text events, so each step shows what the editor read or wrote.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "tarvex.h"
#include "tests/framework/controls/controls_fixture.h"
#include "tests/support/read_only_grid.h"

namespace framework::test {
namespace {

// A shown form with a focused 6 x 20 grid of 40 x 20 cells and 1-pixel lines, one fixed column
// and row, an edit after it in tab order. The grid's client area is 300 x 150: 7 columns' worth
// across, 7 rows down (6 of them scrollable, 1 more partly).
class GridTest : public ControlsTest {
 protected:
  void SetUp() override {
    ControlsTest::SetUp();
    Form = new TForm(Application);
    Form->SetBounds(100, 100, 500, 400);
    Grid = new TDrawGrid(Form);
    Grid->SetParent(Form);
    // No border and no scroll bars, so the client area is the full 300 x 150 that the geometry
    // tests count on.
    Grid->SetBorderStyle(bsNone);
    Grid->SetScrollBars(ssNone);
    Grid->SetBounds(10, 10, 300, 150);
    Grid->SetColCount(6);
    Grid->SetRowCount(20);
    Grid->SetDefaultColWidth(40);
    Grid->SetDefaultRowHeight(20);
    After = new TEdit(Form);
    After->SetParent(Form);
    After->SetBounds(10, 200, 100, 21);
    Form->Show();
    // The grid starts focused with current cell (1,1), the first cell past the fixed column and
    // row.
    Grid->SetFocus();
  }

  // Gives a point 5 pixels inside the cell's top-left corner, in screen coordinates, for clicks
  // and drags on that cell.
  TPoint CellPoint(int ACol, int ARow) const {
    const TRect R = Grid->CellRect(ACol, ARow);
    return Grid->ClientToScreen({R.Left + 5, R.Top + 5});
  }
  // Gives the current cell as (column, row) for comparing with pairs.
  std::pair<int, int> Current() const { return {Grid->Col(), Grid->Row()}; }

  TForm* Form = nullptr;
  TDrawGrid* Grid = nullptr;
  TEdit* After = nullptr;
};

TEST_F(GridTest, CellRectAndMouseCoordFollowSizesLinesAndScrolling) {
  // Cells are 40 x 20 with a 1-pixel line after each, so column 2 runs 82..122 and row 1 runs
  // 21..41.
  EXPECT_EQ(Grid->CellRect(0, 0), Rect(0, 0, 40, 20));
  EXPECT_EQ(Grid->CellRect(2, 1), Rect(82, 21, 122, 41));
  Grid->SetColWidths(1, 10);
  Grid->SetRowHeights(0, 30);
  // With column 1 at 10 and row 0 at 30, column 2 starts at 41 + 11 = 52 and row 1 at 31.
  EXPECT_EQ(Grid->CellRect(2, 1), Rect(52, 31, 92, 51));
  // Column 1 covers 41..51, and its line is pixel 51.
  EXPECT_EQ(Grid->MouseCoord(51, 31).X, 1) << "a cell's line belongs to it";
  EXPECT_EQ(Grid->MouseCoord(52, 30), (TGridCoord{2, 0}));
  // All six columns end at 216, so x 299 hits no cell.
  EXPECT_EQ(Grid->MouseCoord(299, 149), (TGridCoord{-1, -1})) << "past the last column";

  Grid->SetTopRow(5);
  EXPECT_EQ(Grid->CellRect(2, 1), TRect()) << "scrolled out";
  // With TopRow 5, row 5 takes the place row 1 had.
  EXPECT_EQ(Grid->CellRect(2, 5), Rect(52, 31, 92, 51));
  EXPECT_EQ(Grid->CellRect(2, 0), Rect(52, 0, 92, 30)) << "fixed rows stay";
  EXPECT_EQ(Grid->MouseCoord(60, 40), (TGridCoord{2, 5}));

  Grid->SetOptions(Grid->Options() - TGridOptions{goVertLine, goFixedVertLine});
  // Without vertical lines, column 2 starts at 40 + 10 = 50.
  EXPECT_EQ(Grid->CellRect(2, 5), Rect(50, 31, 90, 51));
}

TEST_F(GridTest, ScrollingStopsWhereTheLastCellsFillTheClientArea) {
  Grid->SetTopRow(100);
  // 150 pixels: the fixed row (21) and the last 6 rows (126) fit, a 7th would not.
  EXPECT_EQ(Grid->TopRow(), 14);
  EXPECT_EQ(Grid->VisibleRowCount(), 6);
  // Six columns need 246 pixels, less than 300, so LeftCol cannot go past 1.
  Grid->SetLeftCol(4);
  EXPECT_EQ(Grid->LeftCol(), 1) << "all six columns fit";
  // With 8 rows, 7 are scrollable and 6 show, so TopRow is lowered to 2 while the current row 1
  // stays.
  Grid->SetRowCount(8);
  EXPECT_EQ(Grid->TopRow(), 2);
  EXPECT_EQ(Grid->Row(), 1);
  // RowCount must exceed the one fixed row, FixedCols must be below the column count, and
  // ColWidths accepts only columns 0..5.
  EXPECT_THROW(Grid->SetRowCount(1), EInvalidOperation);
  EXPECT_THROW(Grid->SetFixedCols(6), EInvalidOperation);
  EXPECT_THROW(Grid->SetRow(0), EInvalidOperation) << "fixed rows are never current";
  EXPECT_THROW(Grid->ColWidths(6), EInvalidOperation);
}

// One keyboard case: options added to the fixed-line defaults, keys pressed in order, and the
// current cell and TopRow expected after them.
struct TNavigation {
  const char* Name;
  TGridOptions Extra;
  std::vector<std::pair<WORD, TShiftState>> Keys;
  int Col, Row, TopRow;
};

TEST_F(GridTest, KeyboardMovesTheCurrentCell) {
  // Page Down moves the current row and TopRow by the 6 visible rows. Six Downs from row 1 reach
  // row 7, one past the last visible row, and scroll TopRow to 2. With goTabs, Tab from the last
  // column wraps to column 1 of the next row, and Shift+Tab from column 1 wraps to column 5 of the
  // row before.
  const TNavigation Cases[] = {
      {"arrows", {}, {{VK_DOWN, {}}, {VK_DOWN, {}}, {VK_RIGHT, {}}, {VK_UP, {}}}, 2, 2, 1},
      {"stops at the fixed cells", {}, {{VK_UP, {}}, {VK_LEFT, {}}}, 1, 1, 1},
      {"End and Home", {}, {{VK_END, {}}, {VK_DOWN, {}}, {VK_HOME, {}}}, 1, 2, 1},
      {"Ctrl+End", {}, {{VK_END, {ssCtrl}}}, 5, 19, 14},
      {"Ctrl+End then Ctrl+Home", {}, {{VK_END, {ssCtrl}}, {VK_HOME, {ssCtrl}}}, 1, 1, 1},
      {"Page Down scrolls a page", {}, {{VK_NEXT, {}}}, 1, 7, 7},
      {"Page Down twice, Page Up", {}, {{VK_NEXT, {}}, {VK_NEXT, {}}, {VK_PRIOR, {}}}, 1, 7, 7},
      {"down past the last visible row",
       {},
       std::vector(6, std::pair{WORD(VK_DOWN), TShiftState{}}),
       1,
       7,
       2},
      {"Tab with goTabs", {goTabs}, {{VK_TAB, {}}, {VK_TAB, {}}}, 3, 1, 1},
      {"Tab wraps to the next row", {goTabs}, {{VK_END, {}}, {VK_TAB, {}}}, 1, 2, 1},
      {"Shift+Tab wraps back", {goTabs}, {{VK_DOWN, {}}, {VK_TAB, {ssShift}}}, 5, 1, 1},
      {"Shift+Tab at the first cell", {goTabs}, {{VK_TAB, {ssShift}}}, 1, 1, 1},
      {"row select: Left scrolls", {goRowSelect}, {{VK_DOWN, {}}, {VK_RIGHT, {}}}, 1, 2, 1},
      {"row select: Home to the first row", {goRowSelect}, {{VK_NEXT, {}}, {VK_HOME, {}}}, 1, 1, 1},
  };
  for (const TNavigation& Case : Cases) {
    SCOPED_TRACE(Case.Name);
    // Every case starts from the same options, TopRow 1 and cell (1,1), so no case depends on
    // where the one before ended.
    Grid->SetOptions(TGridOptions{goFixedVertLine, goFixedHorzLine, goVertLine, goHorzLine} +
                     Case.Extra);
    Grid->SetTopRow(1);
    Grid->SetCol(1);
    Grid->SetRow(1);
    for (const auto& [Key, Shift] : Case.Keys) input::PressKey(Key, Shift);
    EXPECT_EQ(Current(), std::pair(Case.Col, Case.Row));
    EXPECT_EQ(Grid->TopRow(), Case.TopRow);
    // Focus stays in the grid in every case, including Tab when goTabs is set.
    EXPECT_EQ(Form->ActiveControl(), Grid);
  }
}

// Without goTabs, Tab moves focus to the next control and leaves the current cell alone.
TEST_F(GridTest, TabLeavesTheGridWithoutGoTabs) {
  input::PressKey(VK_TAB);
  EXPECT_EQ(Form->ActiveControl(), After);
  EXPECT_EQ(Current(), std::pair(1, 1));
  input::PressKey(VK_TAB, {ssShift});
  EXPECT_EQ(Form->ActiveControl(), Grid);
}

TEST_F(GridTest, ATabSentByACellEditorMovesLikeTheGridsOwnTab) {
  Grid->SetOptions(Grid->Options() + TGridOptions{goTabs});
  After->SetFocus();
  Grid->SetFocus();
  // WM_KEYDOWN sent straight to the grid carries no modifier state, so the grid reads Shift from
  // the keyboard, which is held down around the second message.
  Grid->Perform(WM_KEYDOWN, VK_TAB, 0);
  EXPECT_EQ(Current(), std::pair(2, 1));
  input::KeyDown(VK_SHIFT);
  Grid->Perform(WM_KEYDOWN, VK_TAB, 0);
  input::KeyUp(VK_SHIFT);
  EXPECT_EQ(Current(), std::pair(1, 1)) << "Shift is read from the keyboard";
}

TEST_F(GridTest, ShiftStretchesARangeFromTheAnchor) {
  input::PressKey(VK_RIGHT, {ssShift});
  input::PressKey(VK_DOWN, {ssShift});
  // The anchor stays at (1,1) while the current cell moves, which gives the range (1,1)-(2,2).
  EXPECT_EQ(Grid->Selection(), (TGridRect{1, 1, 2, 2}));
  // A plain key collapses the selection to the new current cell (2,3).
  input::PressKey(VK_DOWN);
  EXPECT_EQ(Grid->Selection(), (TGridRect{2, 3, 2, 3}));
  // Row select widens the selection to every non-fixed column, 1..5.
  Grid->SetOptions(Grid->Options() + TGridOptions{goRowSelect});
  EXPECT_EQ(Grid->Selection(), (TGridRect{1, 3, 5, 3}));
}

TEST_F(GridTest, SelectCellCanRefuseAMove) {
  // The handler refuses any cell in column 2, so Right from column 1 stays put, while a click on
  // (3,2) is allowed.
  Grid->OnSelectCell = [](TObject*, int ACol, int, bool& CanSelect) { CanSelect = ACol != 2; };
  input::PressKey(VK_RIGHT);
  EXPECT_EQ(Current(), std::pair(1, 1));
  input::Click(CellPoint(3, 2));
  EXPECT_EQ(Current(), std::pair(3, 2));
}

TEST_F(GridTest, DraggingSelectsAndScrollsOnTheTimerPastTheEdge) {
  std::vector<std::pair<int, int>> Clicks;
  Grid->OnClick = [&](TObject*) { Clicks.push_back(Current()); };
  input::MouseDown(mbLeft, CellPoint(1, 2));
  EXPECT_EQ(Grid->GridState(), gsSelecting);
  input::MouseMove(CellPoint(3, 4));
  EXPECT_EQ(Grid->Selection(), (TGridRect{1, 2, 3, 4}));
  // y 200 is below the 150-pixel client area, which starts the scroll timer instead of moving at
  // once.
  input::MouseMove(Grid->ClientToScreen({100, 200}));
  EXPECT_EQ(Grid->TopRow(), 1);
  // 360 ms moves the current row from 4 to 10, six rows, and TopRow follows to 5 so that row 10 is
  // the last visible one.
  input::AdvanceTime(60 * 6);
  EXPECT_EQ(Current(), std::pair(3, 10)) << "a row per tick";
  EXPECT_EQ(Grid->TopRow(), 5);
  input::MouseUp(mbLeft, Grid->ClientToScreen({100, 200}));
  EXPECT_EQ(Grid->GridState(), gsNormal);
  input::AdvanceTime(600);
  EXPECT_EQ(Current(), std::pair(3, 10)) << "the timer stops with the button";
  EXPECT_EQ(Grid->Selection(), (TGridRect{1, 2, 3, 10}));
  // OnClick fires first for the cell pressed and last for the final current cell.
  EXPECT_EQ(Clicks.front(), std::pair(1, 2));
  EXPECT_EQ(Clicks.back(), std::pair(3, 10));
}

TEST_F(GridTest, APressOnFixedCellsSelectsNothing) {
  // x 5 lies in fixed column 0 and y 5 in fixed row 0; neither press moves the current cell or
  // starts selecting.
  input::Click(Grid->ClientToScreen({5, 50}));
  input::Click(Grid->ClientToScreen({60, 5}));
  EXPECT_EQ(Current(), std::pair(1, 1));
  EXPECT_EQ(Grid->GridState(), gsNormal);
}

TEST_F(GridTest, LinesBetweenFixedCellsSizeAndFixedCellsMove) {
  std::vector<std::pair<int, int>> Moves;
  Grid->OnColumnMoved = [&](TObject*, int From, int To) { Moves.push_back({From, To}); };
  Grid->SetOptions(Grid->Options() + TGridOptions{goColSizing, goColMoving, goRowSizing});
  // Column 1's right edge is at 81 in the heading row.
  input::MouseDown(mbLeft, Grid->ClientToScreen({81, 10}));
  // A press on the line between headings starts sizing instead of selecting.
  EXPECT_EQ(Grid->GridState(), gsColSizing);
  input::MouseMove(Grid->ClientToScreen({101, 10}));
  input::MouseUp(mbLeft, Grid->ClientToScreen({101, 10}));
  // Dragging the edge 20 pixels to the right makes column 1 60 wide.
  EXPECT_EQ(Grid->ColWidths(1), 60);
  // In the fixed column, row 1's bottom line is at 41, so releasing at 50 makes the row 20 + 9 =
  // 29 high.
  input::MouseDown(mbLeft, Grid->ClientToScreen({10, 41}));
  input::MouseUp(mbLeft, Grid->ClientToScreen({10, 50}));
  EXPECT_EQ(Grid->RowHeights(1), 29);

  Grid->SetCol(2);
  // With column 1 at 60, column 2's heading covers 102..142 and x 250 falls in column 5
  // (225..265), so the move is reported as 2 to 5.
  input::MouseDown(mbLeft, Grid->ClientToScreen({120, 10}));
  EXPECT_EQ(Grid->GridState(), gsColMoving);
  input::MouseUp(mbLeft, Grid->ClientToScreen({250, 10}));
  EXPECT_EQ(Moves, (std::vector<std::pair<int, int>>{{2, 5}}));
  EXPECT_EQ(Grid->Col(), 5) << "the current column moves along";
  EXPECT_EQ(Grid->ColWidths(1), 60);
  // Moving column 5 back to 1 carries the current column with it and shifts the 60-wide column to
  // index 2.
  Grid->MoveColumn(5, 1);
  EXPECT_EQ(Grid->Col(), 1);
  EXPECT_EQ(Grid->ColWidths(2), 60) << "sizes move with their columns";
}

// The slack around a line between headings once held for every line but the last column's,
// which could be grabbed at a single pixel.
TEST_F(GridTest, TheLastColumnsLineIsGrabbedAsWideAsAnyOther) {
  Grid->SetOptions(Grid->Options() + TGridOptions{goColSizing});
  // Column 4's right edge is at 204, column 5's (the last) at 245.
  for (const int Edge : {204, 245})
    for (int Offset = -2; Offset <= 2; ++Offset) {
      // Every press within 2 pixels either side of a heading edge must start sizing, for the last
      // column as for any other.
      input::MouseDown(mbLeft, Grid->ClientToScreen({Edge + Offset, 10}));
      EXPECT_EQ(Grid->GridState(), gsColSizing) << Edge << Offset;
      input::MouseUp(mbLeft, Grid->ClientToScreen({Edge + Offset, 10}));
      input::AdvanceTime(1000);  // no double click
    }
}

TEST_F(GridTest, ScrollRequestsMoveTheRowsNotTheCurrentCell) {
  // A line step moves TopRow by one and a page step by the 6 visible rows. SB_BOTTOM stops at 14,
  // the largest TopRow. The current cell never moves.
  Grid->Perform(WM_VSCROLL, SB_LINEDOWN);
  EXPECT_EQ(Grid->TopRow(), 2);
  Grid->Perform(WM_VSCROLL, SB_PAGEDOWN);
  EXPECT_EQ(Grid->TopRow(), 8);
  Grid->Perform(WM_VSCROLL, SB_BOTTOM);
  EXPECT_EQ(Grid->TopRow(), 14);
  Grid->Perform(WM_VSCROLL, SB_TOP);
  EXPECT_EQ(Grid->TopRow(), 1);
  EXPECT_EQ(Current(), std::pair(1, 1));
}

TEST_F(GridTest, TheScrollBarFollowsTheRows) {
  Grid->SetScrollBars(ssVertical);
  Grid->SetTopRow(5);
  TScrollInfo Info;
  ASSERT_TRUE(GetScrollInfo(Grid->Handle(), SB_VERT, Info));
  // The bar counts scrollable rows from 0: rows 1..19 give Max 18, TopRow 5 gives Pos 4, and the
  // page is the visible row count.
  EXPECT_EQ(Info.Max, 18);
  EXPECT_EQ(Info.Pos, 4);
  EXPECT_EQ(Info.Page, UINT(Grid->VisibleRowCount()));
  // The bar's lower arrow, at the bottom of the strip right of the client area.
  const TPoint Arrow = Grid->ClientToScreen({Grid->ClientWidth() + 5, Grid->ClientHeight() - 5});
  // A click on the lower arrow scrolls by one row.
  input::Click(Arrow);
  EXPECT_EQ(Grid->TopRow(), 6);
  ASSERT_TRUE(GetScrollInfo(Grid->Handle(), SB_VERT, Info));
  EXPECT_EQ(Info.Pos, 5);
}

// A grid whose cells edit the strings of a map, through the editor over the current cell.
class EditingGridTest : public GridTest {
 protected:
  void SetUp() override {
    GridTest::SetUp();
    Grid->SetOptions(Grid->Options() + TGridOptions{goEditing});
    Grid->OnGetEditText = [this](TObject*, int ACol, int ARow, std::string& Value) {
      // Reads the cell's text from the map; operator[] leaves an empty entry for any cell not yet
      // written.
      Value = Cells[{ACol, ARow}];
    };
    Grid->OnSetEditText = [this](TObject*, int ACol, int ARow, const std::string& Value) {
      // Stores every text the editor hands back at once, so the map always shows the editor's
      // current text.
      Cells[{ACol, ARow}] = Value;
    };
    Cells[{1, 1}] = "old";
  }

  // Cell texts keyed by (column, row); only (1,1) starts with text.
  std::map<std::pair<int, int>, std::string> Cells;
};

TEST_F(EditingGridTest, TypingOpensTheEditorAndEscapeTakesTheTextBack) {
  // Typing a character opens the editor, focused and over the current cell's rectangle, with that
  // character in place of the cell's text.
  input::TypeText("ab");
  ASSERT_TRUE(Grid->EditorMode());
  TInplaceEdit* Editor = Grid->InplaceEditor();
  EXPECT_EQ(Editor->Text(), "ab");
  EXPECT_EQ((Cells[{1, 1}]), "ab");
  EXPECT_EQ(Editor->BoundsRect(), Grid->CellRect(1, 1));
  EXPECT_EQ(Form->ActiveControl(), Editor);
  // Escape closes the editor and hands the old text back, and focus returns to the grid.
  input::PressKey(VK_ESCAPE);
  EXPECT_FALSE(Grid->EditorMode());
  EXPECT_EQ((Cells[{1, 1}]), "old");
  EXPECT_EQ(Form->ActiveControl(), Grid);
}

TEST_F(EditingGridTest, KeysThatLeaveTheCellMoveTheGrid) {
  // F2 opens the editor on the existing text instead of replacing it.
  input::PressKey(VK_F2);
  ASSERT_TRUE(Grid->EditorMode());
  EXPECT_EQ(Grid->InplaceEditor()->Text(), "old");
  input::PressKey(VK_END);
  input::TypeText("er");
  // Down stores the edited text, moves to the next row and closes the editor.
  input::PressKey(VK_DOWN);
  EXPECT_EQ((Cells[{1, 1}]), "older");
  EXPECT_EQ(Current(), std::pair(1, 2));
  EXPECT_FALSE(Grid->EditorMode());
  EXPECT_EQ(Form->ActiveControl(), Grid);

  Grid->SetOptions(Grid->Options() + TGridOptions{goAlwaysShowEditor});
  input::PressKey(VK_RETURN);
  ASSERT_TRUE(Grid->EditorMode());
  input::TypeText("x");
  // Right moves to the next cell only when the caret is at the end of the text.
  input::PressKey(VK_RIGHT);
  EXPECT_EQ(Current(), std::pair(2, 2)) << "Right at the end of the text";
  EXPECT_TRUE(Grid->EditorMode()) << "goAlwaysShowEditor keeps it over the new cell";
  EXPECT_EQ(Grid->InplaceEditor()->BoundsRect(), Grid->CellRect(2, 2));
  EXPECT_EQ((Cells[{1, 2}]), "x");
}

// Enter in the editor reaches the grid's own key handling, where a descendant ends the editing.
TEST_F(EditingGridTest, EnterInTheEditorGoesThroughTheGrid) {
  // Records only the keys the grid's OnKeyPress sees: the first key, which opened the editor, and
  // Enter; the characters typed into the editor are not among them.
  std::vector<char> Keys;
  Grid->OnKeyPress = [&](TObject*, char& Key) { Keys.push_back(Key); };
  input::TypeText("new\r");
  EXPECT_FALSE(Grid->EditorMode());
  EXPECT_EQ((Cells[{1, 1}]), "new");
  EXPECT_EQ(Form->ActiveControl(), Grid);
  EXPECT_EQ(Keys, (std::vector<char>{'n', '\r'})) << "the first key opened the editor";
}

// With goAlwaysShowEditor, focus given to the grid passes to its editor, and Tab from the editor
// leaves the grid because goTabs is not set.
TEST_F(EditingGridTest, AnAlwaysShownEditorTakesTheFocusTheGridGets) {
  Grid->SetOptions(Grid->Options() + TGridOptions{goAlwaysShowEditor});
  After->SetFocus();
  Grid->SetFocus();
  ASSERT_TRUE(Grid->EditorMode());
  EXPECT_EQ(Form->ActiveControl(), Grid->InplaceEditor());
  EXPECT_TRUE(Grid->InplaceEditor()->Focused());
  input::PressKey(VK_TAB);
  EXPECT_EQ(Form->ActiveControl(), After);
}

// Row 1 is current but out of view after TopRow 5; F2 must raise nothing and must not show the
// editor.
TEST_F(EditingGridTest, F2OnACellScrolledOutOfViewLeavesTheFocusInTheGrid) {
  Grid->SetTopRow(5);
  input::PressKey(VK_F2);
  EXPECT_EQ(Application->ExceptionCount(), 0);
  EXPECT_EQ(Form->ActiveControl(), Grid);
  EXPECT_FALSE(Grid->InplaceEditor() && Grid->InplaceEditor()->Visible());
}

TEST_F(EditingGridTest, RecreatingTheGridKeepsItsEditorFocused) {
  input::PressKey(VK_F2);
  ASSERT_TRUE(Grid->InplaceEditor()->Focused());
  // Making the grid's window again keeps the focus on the editor.
  Grid->RecreateWnd();
  EXPECT_TRUE(Grid->InplaceEditor()->Focused());
  EXPECT_EQ(Form->ActiveControl(), Grid->InplaceEditor());
}

TEST_F(EditingGridTest, RowSelectAllowsNoEditor) {
  // With row select, neither typing nor F2 opens the editor, and the cell text stays unchanged.
  Grid->SetOptions(Grid->Options() + TGridOptions{goRowSelect});
  input::TypeText("a");
  input::PressKey(VK_F2);
  EXPECT_FALSE(Grid->EditorMode());
  EXPECT_EQ((Cells[{1, 1}]), "old");
}

TEST_F(GridTest, OnlyTheCellsThatChangedAreDrawnAgain) {
  std::vector<std::pair<int, int>> Drawn;
  Grid->OnDrawCell = [&](TObject*, int ACol, int ARow, const TRect&, TGridDrawState) {
    Drawn.push_back({ACol, ARow});
  };
  Grid->Repaint();
  // Rows 0..7 show: seven whole rows fill 147 pixels and row 7 is cut at 150, so a full repaint
  // draws 6 x 8 cells.
  EXPECT_EQ(Drawn.size(), size_t(6 * 8)) << "every column, and the rows that show at least partly";
  Drawn.clear();
  // Moving down draws again only the cell left and the cell reached.
  input::PressKey(VK_DOWN);
  std::sort(Drawn.begin(), Drawn.end());
  EXPECT_EQ(Drawn, (std::vector<std::pair<int, int>>{{1, 1}, {1, 2}}));
}

TEST_F(GridTest, CellsPaintInTheirStateColours) {
  Grid->SetFixedColor(clYellow);
  // goDrawFocusSelected draws the focused cell as selected too, so after Shift+Down, (1,1) is
  // selected and (1,2) is both selected and focused.
  Grid->SetOptions(Grid->Options() + TGridOptions{goDrawFocusSelected});
  input::PressKey(VK_DOWN, {ssShift});
  std::map<std::pair<int, int>, TGridDrawState> States;
  Grid->OnDrawCell = [&](TObject*, int ACol, int ARow, const TRect&, TGridDrawState State) {
    States[{ACol, ARow}] = State;
  };
  Grid->Repaint();
  EXPECT_EQ((States[{0, 1}]), TGridDrawState{gdFixed});
  EXPECT_EQ((States[{1, 1}]), TGridDrawState{gdSelected});
  EXPECT_EQ((States[{1, 2}]), (TGridDrawState{gdSelected, gdFocused}));
  EXPECT_EQ((States[{2, 2}]), TGridDrawState{});
  TRect Window;
  GetWindowRect(Form->Handle(), Window);
  // Samples a point 10 pixels into each cell, away from the grid lines.
  const auto Pixel = [&](int ACol, int ARow) {
    const TRect R = Grid->CellRect(ACol, ARow);
    const TPoint P = Grid->ClientToScreen({R.Left + 10, R.Top + 10});
    return RenderWindow(Form->Handle()).Pixel(P.X - Window.Left, P.Y - Window.Top);
  };
  EXPECT_EQ(Pixel(0, 3), ColorPixel(clYellow));
  EXPECT_EQ(Pixel(1, 1), ColorPixel(clHighlight));
  EXPECT_EQ(Pixel(2, 2), ColorPixel(clWindow));
}

TEST_F(GridTest, AFormWithAGridStreamsBack) {
  // The reader creates components by class name, so each class in the form must be registered
  // first.
  RegisterClass(TForm::StaticClass());
  RegisterClass(TDrawGrid::StaticClass());
  RegisterClass(TEdit::StaticClass());
  Form->SetName("Sheet");
  Grid->SetName("Cells");
  After->SetName("Note");
  Grid->SetFixedRows(2);
  Grid->SetColWidths(3, 90);
  Grid->SetOptions(Grid->Options() + TGridOptions{goEditing, goTabs});
  Grid->SetFixedColor(clAqua);
  Grid->SetTabOrder(1);

  const std::string Text = WriteComponentText(Form);
  std::unique_ptr<TComponent> Read(ReadComponentText(Text));
  auto* Copy = dynamic_cast<TDrawGrid*>(Read->FindComponent("Cells"));
  ASSERT_TRUE(Copy);
  // Writing the copy must give the same text, so every property written is read back.
  EXPECT_EQ(WriteComponentText(Read.get()), Text);
  EXPECT_EQ(Copy->BoundsRect(), Bounds(10, 10, 300, 150));
  EXPECT_EQ(Copy->RowCount(), 20);
  EXPECT_EQ(Copy->FixedRows(), 2);
  EXPECT_EQ(Copy->ColWidths(3), 90);
  // Properties left at their defaults, such as column 2's width and the scroll bars, come back as
  // well.
  EXPECT_EQ(Copy->ColWidths(2), 40);
  EXPECT_EQ(Copy->Options(), Grid->Options());
  EXPECT_EQ(Copy->FixedColor(), clAqua);
  EXPECT_EQ(Copy->TabOrder(), 1);
  EXPECT_EQ(Copy->ScrollBars(), ssNone);
}

TEST_F(GridTest, AGridsReadOnlyIsFoundByName) {
  // ReadOnly is looked up through the property type information: the test grid publishes it and it
  // starts at 0, while the draw grid has no such property.
  test_support::TReadOnlyGrid ReadOnly(nullptr);
  const TPropInfo* Info = GetPropInfo(&ReadOnly, "ReadOnly");
  ASSERT_TRUE(Info);
  EXPECT_EQ(GetOrdProp(&ReadOnly, Info), 0);
  ReadOnly.SetReadOnly(true);
  EXPECT_EQ(GetOrdProp(&ReadOnly, Info), 1);
  EXPECT_FALSE(GetPropInfo(Grid, "ReadOnly"));
  EXPECT_TRUE(ReadOnly.InheritsFrom(TCustomGrid::StaticClass()));
}

}  // namespace
}  // namespace framework::test
