#include <gtest/gtest.h>

#include <string>

#include "framework/db/db_ctrl_grid.h"
#include "framework/db/db_ctrl_panel.h"
#include "framework/rtl/exceptions.h"
#include "tests/dbimage/pictavo_fixture.h"

namespace tarvex::test {
namespace {

// The image floats over the photo column of a data grid of four items, the first current; the
// fly-over is on.
class PictavoGridTest : public PictavoTest {
 protected:
  void SetUp() override {
    PictavoTest::SetUp();
    OpenItems(4);
    PlaceInGrid();
    SetWhen({ewFlyOver});
    Image->OnEnlarge = [this](TObject*, TEnlargeState, TPoint& At) { EnlargedAt = At; };
  }
  TPoint CellCorner(int Row) const {
    const TRect Cell =
        Grid->CellRect(Image->GridParent()->GetFloater()->Column(), Row + Grid->FixedRows());
    return Grid->ClientToScreen({Cell.Left, Cell.Top});
  }
  TPoint PhotoOf(int Id) const { return {PhotoWidth(Id), PhotoHeight(Id)}; }

  TPoint EnlargedAt;
};

TEST_F(PictavoGridTest, FlyOverShowsEachRowsPictureWithoutMovingTheGrid) {
  ASSERT_TRUE(Image->GridParent()->GetAttached());
  EXPECT_EQ(Image->Parent(), Grid);
  EXPECT_EQ(Image->BorderStyle(), bsNone);
  const int Row = Grid->Row();
  RestAt(PhotoCell(2));
  ASSERT_TRUE(Open());
  EXPECT_EQ(ShownSize(), PhotoOf(3));
  EXPECT_EQ(EnlargedAt, CellCorner(2)) << "placed from the hovered cell";
  RestAt(PhotoCell(1));
  ASSERT_TRUE(Open());
  EXPECT_EQ(ShownSize(), PhotoOf(2)) << "the next row's picture replaces it";
  EXPECT_EQ(CurrentId(), 1);
  EXPECT_EQ(Grid->Row(), Row);
  EXPECT_EQ(TPoint(Image->Picture()->Width(), Image->Picture()->Height()), PhotoOf(1));
  const TRect Id = Grid->CellRect(Image->GridParent()->GetFloater()->Column() - 1, Row + 2);
  RestAt(Grid->ClientToScreen({Id.Left + 3, Id.Top + 3}));
  EXPECT_FALSE(Open()) << "leaving the column closes it";
  RestAt(Grid->ClientToScreen({Grid->ClientWidth() - 3, Grid->ClientHeight() - 3}));
  EXPECT_FALSE(Open()) << "below the rows there is no picture";
  EXPECT_EQ(CurrentId(), 1);
}

// After a click on the popup, resting over the same row does not open it again; another row
// does.
TEST_F(PictavoGridTest, AfterAClickOnThePopupAnotherRowReopensIt) {
  RestAt(PhotoCell(2));
  ASSERT_TRUE(Open());
  input::Click(Popup()->ClientToScreen({3, 3}));
  input::AdvanceTime(10);
  ASSERT_FALSE(Open());
  RestAt(PhotoCell(2));
  EXPECT_FALSE(Open());
  RestAt(PhotoCell(3));
  ASSERT_TRUE(Open());
  EXPECT_EQ(ShownSize(), PhotoOf(4));
  EXPECT_EQ(CurrentId(), 1);
}

// An error while a row is shown reaches the application; the grid's record comes back all the
// same.
TEST_F(PictavoGridTest, AnErrorInTheFlyOverLeavesTheGridsRecord) {
  Image->OnEnlarge = [](TObject*, TEnlargeState, TPoint&) { throw EDatabaseError("No view"); };
  RestAt(PhotoCell(2));
  EXPECT_GT(Errors(), 0);
  EXPECT_EQ(CurrentId(), 1);
  Table->Next();
  EXPECT_EQ(CurrentId(), 2);
}

// From another column, a press on another row's picture (one the popup does not cover) moves the
// grid there and the image comes over it; the open popup follows the image.
TEST_F(PictavoGridTest, APressInTheGridMovesTheOpenPopupToTheImage) {
  Grid->SetSelectedField(Field("Id"));
  Application->ProcessMessages();
  ASSERT_FALSE(Image->Visible());
  RestAt(PhotoCell(2));
  ASSERT_TRUE(Open());
  input::Click(PhotoCell(1));
  Application->ProcessMessages();
  EXPECT_EQ(CurrentId(), 2);
  ASSERT_TRUE(Open());
  TRect Frame;
  GetWindowRect(Image->Handle(), Frame);
  EXPECT_EQ(PopupRect().Left, Frame.Left);
  EXPECT_EQ(PopupRect().Top, Frame.Top - 1) << "the row above the hovered one";
}

TEST_F(PictavoGridTest, MovingKeysGoOnToTheGrid) {
  input::Click(PhotoCell(0));
  ASSERT_TRUE(Image->Focused());
  input::PressKey(VK_DOWN);
  EXPECT_EQ(CurrentId(), 2);
  input::PressKey(VK_LEFT);
  EXPECT_EQ(Grid->SelectedField(), Field("Label"));
}

// Three items in red, green and blue in a control grid of three panels: while a new item is
// being inserted, each copy shows its own record's picture.
TEST_F(PictavoTest, ControlGridCopiesShowTheirOwnPicturesWhileInserting) {
  const uint32_t Colours[] = {0xFFE01010u, 0xFF10E010u, 0xFF1010E0u};
  OpenPhotos({Bmp(40, 30, Colours[0]), Bmp(40, 30, Colours[1]), Bmp(40, 30, Colours[2])});
  auto* Panels = Place<TDBCtrlGrid>(20, 20, 200, 0);
  Panels->SetPanelHeight(50);
  auto* Photo = new TPictavo(Form);
  Photo->SetParent(Panels->Panel());
  Photo->SetBounds(5, 5, 40, 30);
  Photo->SetBorderStyle(bsNone);
  Photo->SetDataField("Photo");
  Panels->SetDataSource(Source.get());
  Form->Show();
  Table->Last();
  Table->Insert();
  Field("Photo")->SetAsString(Bmp(40, 30, 0xFF000000u));
  TBitmap Copies;
  Copies.SetSize(Panels->ClientWidth(), Panels->ClientHeight());
  Panels->Perform(WM_PAINT, WPARAM(Copies.Canvas().Handle()));
  std::string Seen;
  for (int Index = 0; Index < 3; ++Index) {
    if (Index == Panels->PanelIndex()) continue;
    const uint32_t Pixel = Copies.Surface().Pixel(25, Index * 50 + 20);
    for (int Id = 0; Id < 3; ++Id)
      if (Pixel == Colours[Id]) Seen += char('1' + Id);
  }
  EXPECT_EQ(Seen, "12") << "the records beside the new one, inserted before the last";
  EXPECT_EQ(Table->State(), dsInsert);
}

}  // namespace
}  // namespace tarvex::test
