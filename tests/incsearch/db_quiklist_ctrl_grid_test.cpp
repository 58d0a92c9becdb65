#include <gtest/gtest.h>

#include "framework/db/db_ctrl_grid.h"
#include "framework/db/db_ctrl_panel.h"
#include "framework/graphics/bitmap.h"
#include "tests/incsearch/db_quiklist_fixture.h"

namespace tarvex::test {
namespace {

// A control grid of three panels over the orders, its panel holding a combo on the colour that
// shows Red and Green for R and G; the fixture's combo stays outside the grid.
class DBQuiklistCtrlGridTest : public DBQuiklistTest {
 protected:
  void SetUp() override {
    DBQuiklistTest::SetUp();
    Grid = Place<TDBCtrlGrid>(200, 20, 200, 0);
    Grid->SetPanelHeight(PanelHeight);
    Colour = new TDBQuiklist(Form);
    Colour->SetParent(Grid->Panel());
    Colour->SetBounds(10, 8, 120, 24);
    Colour->Items()->SetText("Red\nGreen\n");
    Colour->Values()->SetText("R\nG\n");
    Colour->SetUseValues(true);
    Colour->SetDataField("Colour");
    Grid->SetDataSource(Source.get());
  }

  void PaintCopies(TBitmap& Copies) const {
    Copies.SetSize(Grid->ClientWidth(), Grid->ClientHeight());
    Grid->Perform(WM_PAINT, WPARAM(Copies.Canvas().Handle()));
  }

  // Whether the live combo, unfocused, paints as the copy in panel Index of Copies.
  bool LiveLooksLike(const TBitmap& Copies, int Index) const {
    TBitmap Live;
    Live.SetSize(Colour->ClientWidth(), Colour->ClientHeight());
    Colour->Perform(WM_ERASEBKGND, WPARAM(Live.Canvas().Handle()));
    Colour->Perform(WM_PAINT, WPARAM(Live.Canvas().Handle()));
    const TPoint Place = Grid->Panel()->ScreenToClient(Colour->ClientOrigin());
    for (int Y = 0; Y < Live.Height(); ++Y)
      for (int X = 0; X < Live.Width(); ++X)
        if (Live.Surface().Pixel(X, Y) !=
            Copies.Surface().Pixel(Place.X + X, Index * PanelHeight + Place.Y + Y))
          return false;
    return true;
  }

  static constexpr int PanelHeight = 40;
  TDBCtrlGrid* Grid = nullptr;
  TDBQuiklist* Colour = nullptr;
};

// Painted while the first order (Red) is current, the copies show Green for the second order and
// nothing for the third's unknown colour, as the live combo does on those records.
TEST_F(DBQuiklistCtrlGridTest, ACopyShowsTheEntryOfItsOwnRecordsValue) {
  ASSERT_EQ(Colour->Text(), "Red");
  TBitmap Copies;
  PaintCopies(Copies);
  Table->Next();
  ASSERT_EQ(Colour->Text(), "Green");
  EXPECT_TRUE(LiveLooksLike(Copies, 1));
  EXPECT_FALSE(LiveLooksLike(Copies, 2));
  Table->Next();
  ASSERT_EQ(Colour->Text(), "");
  EXPECT_TRUE(LiveLooksLike(Copies, 2));
}

TEST_F(DBQuiklistCtrlGridTest, BackInBrowseTheFocusGoesToThePanel) {
  Colour->SetFocus();
  input::PressKey(VK_DOWN);
  input::PressKey(VK_ESCAPE);
  EXPECT_TRUE(Colour->Focused());
  Table->Next();
  EXPECT_TRUE(Grid->Panel()->Focused());
  EXPECT_EQ(Colour->Text(), "Green");
}

}  // namespace
}  // namespace tarvex::test
