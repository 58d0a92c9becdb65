/*
 * Checks the combo as a cell editor floating over a read-only test grid. Tab and Shift+Tab move
 * the grid's column and hide the combo; Escape first undoes an edit and only then reaches the
 * grid; the grid's editing and read-only settings decide whether typing changes the text; and an
 * unfocused editor paints like a selected cell. SetUp moves the combo into the grid and records
 * the grid's own key-downs in GridKeys, while Float sets the grid's column and lays the combo over
 * that cell in row 1.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "tests/incsearch/quiklist_fixture.h"
#include "tests/support/read_only_grid.h"

namespace tarvex::test {
namespace {

// The combo floating over a cell of a grid that edits and moves between cells on Tab; the
// grid's key-downs are recorded.
class QuiklistGridTest : public QuiklistTest {
 protected:
  void SetUp() override {
    QuiklistTest::SetUp();
    Grid = new test_support::TReadOnlyGrid(Form);
    Grid->SetParent(Form);
    Grid->SetBounds(10, 80, 330, 110);
    Grid->SetOptions(Grid->Options() + TGridOptions{goEditing, goTabs});
    // Records every key the grid itself receives, so a test can tell whether a key passed through
    // the combo.
    Grid->OnKeyDown = [this](TObject*, Word& Key, TShiftState) { GridKeys.push_back(Key); };
    Combo->SetParent(Grid);
    // Apple is set before each test, and Changes is zeroed so that only the test's own input
    // counts.
    Combo->SetText("Apple");
    Changes = 0;
  }

  void Float(int Col, bool Focus = true) {
    // The column is set first so that the grid's current cell is the one the combo covers; the row
    // is always 1.
    Grid->SetCol(Col);
    Combo->FloatOverGrid(Grid->CellRect(Col, 1), Focus);
  }

  test_support::TReadOnlyGrid* Grid = nullptr;
  std::vector<Word> GridKeys;
};

TEST_F(QuiklistGridTest, TabMovesTheGridOnAndHidesTheCombo) {
  Float(1);
  EXPECT_TRUE(Combo->Focused());
  EXPECT_EQ(Combo->BoundsRect(), Grid->CellRect(1, 1));
  Keys("<DN>");
  ASSERT_TRUE(ListOpen());
  // Tab on the open list closes it and hands the key to the grid, which moves to column 2.
  Keys("<TAB>");
  EXPECT_EQ(Grid->Col(), 2) << "the grid moved on";
  EXPECT_EQ(Form->ActiveControl(), Grid);
  EXPECT_FALSE(Combo->Visible());
  EXPECT_FALSE(IsWindowVisible(Combo->Handle())) << "hidden at once";
  EXPECT_FALSE(ListOpen());

  Float(2);
  input::PressKey(VK_TAB, TShiftState{ssShift});
  EXPECT_EQ(Grid->Col(), 1) << "Shift+Tab goes back";
  EXPECT_EQ(Form->ActiveControl(), Grid);
  EXPECT_FALSE(Combo->Visible());
  EXPECT_EQ(Combo->Text(), "Apple");
}

TEST_F(QuiklistGridTest, EscapeReachesTheGridOnlyWhenNothingWasEdited) {
  Float(1);
  // Nothing has been typed, so the first Escape goes straight to the grid.
  Keys("<ESC>");
  EXPECT_EQ(GridKeys, std::vector<Word>{VK_ESCAPE});
  EXPECT_EQ(Form->ActiveControl(), Grid);
  EXPECT_FALSE(Combo->Visible());

  GridKeys.clear();
  Float(1);
  // b selects Banana by incremental search, which makes the combo edited.
  Keys("b");
  EXPECT_EQ(Combo->Text(), "Banana");
  Keys("<ESC>");
  EXPECT_EQ(Combo->Text(), "Apple") << "the first Escape restores";
  EXPECT_TRUE(GridKeys.empty());
  EXPECT_TRUE(Combo->Focused());
  Keys("<ESC>");
  EXPECT_EQ(GridKeys, std::vector<Word>{VK_ESCAPE});
  EXPECT_EQ(Form->ActiveControl(), Grid);
  // The Escape went to the grid and not to the form's Cancel button.
  EXPECT_TRUE(Clicked.empty()) << "the form's Cancel button is not the grid";
}

TEST_F(QuiklistGridTest, TheGridsEditingRightsDecideWhetherTypingIsTaken) {
  struct TCase {
    const char* Name;
    bool Editing, ReadOnly, Modifies;
  };
  const TCase Cases[] = {
      {"an editing grid", true, false, true},
      {"a grid without goEditing", false, false, false},
      {"a read-only grid", true, true, false},
  };
  for (const TCase& Case : Cases) {
    SCOPED_TRACE(Case.Name);
    Grid->SetOptions(Case.Editing ? Grid->Options() + TGridOptions{goEditing}
                                  : Grid->Options() - TGridOptions{goEditing});
    Grid->SetReadOnly(Case.ReadOnly);
    Combo->SetText("Apple");
    Changes = 0;
    // Floated after the settings change, so the combo reads the current editing rights as it is
    // laid over the cell.
    Float(1);
    Keys("b");
    EXPECT_EQ(Combo->Text(), Case.Modifies ? "Banana" : "Apple");
    EXPECT_EQ(Changes, Case.Modifies ? 1 : 0);
    // Tab still moves the grid to column 2 even where typing was refused.
    Keys("<TAB>");
    EXPECT_EQ(Grid->Col(), 2) << "Tab works either way";
  }
}

TEST_F(QuiklistGridTest, AnUnfocusedCellEditorLooksLikeTheSelectedCell) {
  Float(1, false);
  EXPECT_NE(Form->ActiveControl(), Combo);
  const int TextRight = Combo->ClientWidth() - GetSystemMetrics(SM_CXVSCROLL);
  const auto At = [this](int X, int Y) {
    const TPoint P = Combo->ClientToScreen({X, Y});
    return RenderScreen().Pixel(P.X, P.Y);
  };
  const TPoint Clear{TextRight - 5, Combo->ClientHeight() / 2};
  EXPECT_EQ(At(Clear.X, Clear.Y), ColorPixel(clHighlight));
  // The client's top-left pixel carries the inverted highlight of a focus rectangle.
  EXPECT_EQ(At(0, 0), ColorPixel(clHighlight) ^ 0x00FFFFFFu) << "a focus rectangle";
  const int Bottom = Combo->ClientHeight() - 1;
  // The rectangle's bottom-right may fall on either of the last two pixels before the button, so
  // only one of them has to carry it.
  const std::vector<uint32_t> Corner{At(TextRight - 2, Bottom), At(TextRight - 1, Bottom)};
  EXPECT_NE(std::find(Corner.begin(), Corner.end(), ColorPixel(clHighlight) ^ 0x00FFFFFFu),
            Corner.end())
      << "around the text area, clear of the button";
  const TSurface Screen = RenderScreen();
  const TPoint Origin = Combo->ClientToScreen({0, 0});
  bool Ink = false;
  // Scans the text area inside a two-pixel margin for any pixel in the highlight-text colour,
  // which is where the word is drawn.
  for (int Y = 2; Y < Combo->ClientHeight() - 2; ++Y)
    for (int X = 2; X < TextRight - 2; ++X)
      Ink = Ink || Screen.Pixel(Origin.X + X, Origin.Y + Y) == ColorPixel(clHighlightText);
  EXPECT_TRUE(Ink) << "Apple in the highlight text colour";

  // Once focused, the editor drops the selected-cell look and its focus rectangle.
  Combo->SetFocus();
  EXPECT_EQ(At(Clear.X, Clear.Y), ColorPixel(clWindow)) << "focused it paints as any combo";
  EXPECT_EQ(At(TextRight - 2, Bottom), ColorPixel(clWindow)) << "without a focus rectangle";
  EXPECT_EQ(At(TextRight - 1, Bottom), ColorPixel(clWindow));
}

}  // namespace
}  // namespace tarvex::test
