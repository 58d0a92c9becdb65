#include <gtest/gtest.h>

#include <string>

#include "framework/graphics/jpeg_image.h"
#include "tests/dbimage/pictavo_fixture.h"

namespace tarvex::test {
namespace {

std::string Jpeg(int Width, int Height) {
  TBitmap Bitmap;
  Bitmap.SetSize(Width, Height);
  Bitmap.Surface() = TSurface(Width, Height, 0xFF10E010u);
  TJPEGImage Jpeg;
  Jpeg.Assign(&Bitmap);
  return picture_test::Saved(Jpeg);
}

std::string Cut(const std::string& Bytes) {
  return Bytes.substr(0, Bytes.size() / 2);
}

// A BMP whose header claims 30000 x 30000 pixels over the data of 4 x 4.
std::string LyingBmp() {
  std::string Bytes = Bmp(4, 4);
  picture_test::Poke(Bytes, 18, 30000);
  picture_test::Poke(Bytes, 22, 30000);
  return Bytes;
}

struct BadCase {
  const char* Name;
  std::string (*Photo)();
  int Reports;
};

// The first item's photo is bad, the second a good 30 x 20 picture. On the form, the image
// opens on a double-click and on the fly-over; in the grid, the bad item is the second row.
class PictavoBadInput : public PictavoTest, public ::testing::WithParamInterface<BadCase> {
 protected:
  void OpenBad(bool SecondBad) {
    const std::string Bad = GetParam().Photo(), Good = Bmp(PhotoWidth(1), PhotoHeight(1));
    OpenPhotos(SecondBad ? std::vector{Good, Bad} : std::vector{Bad, Good});
  }
};

TEST_P(PictavoBadInput, ShowsEmptyAndIsReportedOnceOnTheForm) {
  OpenBad(false);
  PlaceImage();
  SetWhen({ewDblClick, ewFlyOver});
  input::DoubleClick(Middle(Image));
  ASSERT_TRUE(Open());
  EXPECT_EQ(ShownSize(), TPoint(0, 0));
  RestAt(Middle(Image));
  input::AdvanceTime(1000);
  EXPECT_EQ(Image->Picture()->Graphic(), nullptr);
  EXPECT_EQ(Errors(), GetParam().Reports);
  input::PressKey(VK_ESCAPE);
  Table->Next();
  EXPECT_EQ(Image->Picture()->Width(), PhotoWidth(1)) << "the next record shows";
}

TEST_P(PictavoBadInput, ShowsEmptyAndIsReportedOnceInAGrid) {
  OpenBad(true);
  PlaceInGrid();
  SetWhen({ewFlyOver});
  RestAt(PhotoCell(1));
  ASSERT_TRUE(Open());
  EXPECT_EQ(ShownSize(), TPoint(0, 0));
  input::AdvanceTime(1000);
  RestAt(PhotoCell(0));
  RestAt(PhotoCell(1));
  EXPECT_EQ(Errors(), GetParam().Reports);
  EXPECT_EQ(CurrentId(), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Blobs, PictavoBadInput,
    ::testing::Values(BadCase{"NoPicture", [] { return std::string("no picture at all"); }, 1},
                      BadCase{"TruncatedPng", [] { return Cut(Png(40, 30)); }, 1},
                      BadCase{"TruncatedJpeg", [] { return Cut(Jpeg(40, 30)); }, 1},
                      BadCase{"LyingBmpHeader", LyingBmp, 1},
                      BadCase{"Empty", [] { return std::string(); }, 0}),
    [](const auto& I) { return std::string(I.param.Name); });

// A 20-megapixel picture opens scaled down to the screen, its proportions kept.
TEST_F(PictavoTest, AHugePictureOpensScaledToTheScreen) {
  OpenPhotos({Png(5000, 4000)});
  PlaceImage();
  input::DoubleClick(Middle(Image));
  ASSERT_TRUE(Open());
  EXPECT_EQ(ShownSize(), TPoint(5000, 4000));
  const TRect Popup = PopupRect();
  EXPECT_EQ(TPoint(Popup.Width(), Popup.Height()), TPoint(960, 768));
  EXPECT_GE(Popup.Left, 0);
  EXPECT_GE(Popup.Top, 0);
  EXPECT_LE(Popup.Right, GetSystemMetrics(SM_CXSCREEN));
  EXPECT_LE(Popup.Bottom, GetSystemMetrics(SM_CYSCREEN));
  EXPECT_EQ(Errors(), 0);
}

}  // namespace
}  // namespace tarvex::test
