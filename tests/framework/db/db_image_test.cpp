/*
 * Tests a data-aware image control bound to a Photo blob column. Helpers build solid pictures in
 * several formats, turn them into SQL hex literals to seed an Item table, and the fixture places
 * the control on a form and samples rendered pixels. Parameterised suites check that each format
 * loads at its own size, that unreadable blobs leave the control empty and report at most once,
 * and that stretch and centre options move the drawing. Other tests cover loading on request,
 * clipboard cut, copy and paste writing back to the record, painting a grid copy from the record,
 * and the data-link query.
 */
#include "framework/db/db_image.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "framework/controls/edit.h"
#include "framework/db/field_data_link.h"
#include "framework/graphics/bitmap.h"
#include "framework/graphics/jpeg_image.h"
#include "framework/graphics/picture.h"
#include "framework/graphics/png_image.h"
#include "framework/win/clipboard.h"
#include "framework/win/compositor.h"
#include "framework/win/system_control.h"
#include "framework/win/window.h"
#include "tests/framework/db/db_controls_fixture.h"
#include "tests/framework/graphics/picture_test_helpers.h"

namespace framework::test {
namespace {

using picture_test::Saved;

constexpr uint32_t Red = 0xFFE01010u;

// The whole surface is one colour, so any pixel sampled inside the drawn picture should match Red
// wherever it falls.
std::unique_ptr<TBitmap> Solid(int Width, int Height) {
  auto Bitmap = std::make_unique<TBitmap>();
  Bitmap->SetSize(Width, Height);
  Bitmap->Surface() = TSurface(Width, Height, Red);
  return Bitmap;
}

std::string Bmp(int Width, int Height) {
  return Saved(*Solid(Width, Height));
}

std::string Png(int Width, int Height) {
  TPngImage Png;
  Png.Assign(Solid(Width, Height).get());
  return Saved(Png);
}

// JPEG is lossy, which is why pixel checks go through NearlyRed rather than exact equality.
std::string Jpeg(int Width, int Height) {
  TJPEGImage Jpeg;
  Jpeg.Assign(Solid(Width, Height).get());
  return Saved(Jpeg);
}

// The 8-byte header some writers put before a stored picture: 1, 0x0100, the size after it.
std::string WithGraphicHeader(const std::string& Bytes) {
  std::string Header("\x01\x00\x00\x01", 4), Size(4, '\0');
  // The length counts only the picture bytes, not the 8 header bytes; for an empty picture it is
  // zero, as HeaderOfNothing relies on.
  picture_test::Poke(Size, 0, uint32_t(Bytes.size()));
  return Header.append(Size) + Bytes;
}

std::string SqlBlob(const std::string& Bytes) {
  // An empty input still yields a zero-length blob literal, not NULL, so such a row holds a blob
  // rather than a null field.
  if (Bytes.empty()) return "X''";
  std::string Hex = "X'";
  char Digits[3];
  for (unsigned char Byte : Bytes) {
    // Each byte becomes exactly two uppercase hex digits; Digits holds both plus the terminator,
    // so byte 10 gives "0A".
    std::snprintf(Digits, sizeof Digits, "%02X", Byte);
    Hex += Digits;
  }
  return Hex + "'";
}

bool NearlyRed(uint32_t Pixel) {
  const auto Channel = [](uint32_t P, int Shift) { return int(P >> Shift & 0xFF); };
  // Each of the three low channels may differ from Red by at most 8, so a channel off by 8 passes
  // and one off by 9 fails; the top byte is never compared.
  return std::abs(Channel(Pixel, 16) - Channel(Red, 16)) <= 8 &&
         std::abs(Channel(Pixel, 8) - Channel(Red, 8)) <= 8 &&
         std::abs(Channel(Pixel, 0) - Channel(Red, 0)) <= 8;
}

// Records of Photo blobs shown by an image on a form, with an edit to move the focus to.
class DBImageTest : public DbControlsTest {
 protected:
  // One multi-statement script inserts the photos in order, so with the INTEGER PRIMARY KEY on a
  // fresh table they get Id 1, 2, 3…, which later queries such as WHERE Id = 2 rely on.
  void Open(const std::vector<std::string>& Photos) {
    std::string Sql = "CREATE TABLE Item (Id INTEGER PRIMARY KEY, Photo BLOB)";
    for (const std::string& Photo : Photos)
      Sql += "; INSERT INTO Item (Photo) VALUES (" + SqlBlob(Photo) + ")";
    OpenTable(Sql, "Item");
  }
  // With AutoDisplay false the record's picture is not loaded until asked; the image takes focus
  // last so keystrokes reach it, and Other exists only to receive focus.
  void PlaceImage(bool AutoDisplay = true) {
    Image = Place<TDBImage>(20, 20, 64, 64);
    Image->SetAutoDisplay(AutoDisplay);
    Image->SetDataField("Photo");
    Image->SetDataSource(Source.get());
    Other = Place<TEdit>(20, 120, 120, 21);
    Form->Show();
    Image->SetFocus();
  }
  // The colour the form shows at a client point of the image.
  uint32_t PixelAt(TPoint P) {
    TRect Window;
    // The rendered surface starts at the window's outer corner, so the client point goes to screen
    // coordinates and then has the window's top-left subtracted.
    GetWindowRect(Form->Handle(), Window);
    const TPoint Screen = Image->ClientToScreen(P);
    return RenderWindow(Form->Handle()).Pixel(Screen.X - Window.Left, Screen.Y - Window.Top);
  }
  TPoint ClientMiddle() const { return {Image->ClientWidth() / 2, Image->ClientHeight() / 2}; }
  // Counts exceptions the application caught and reported, so a test can check how many failures
  // were reported rather than whether one escaped.
  int Errors() const { return Application->ExceptionCount(); }

  TDBImage* Image = nullptr;
  TEdit* Other = nullptr;
};

struct FormatCase {
  const char* Name;
  std::string (*Bytes)();
};

class DBImageFormats : public DBImageTest, public ::testing::WithParamInterface<FormatCase> {};

TEST_P(DBImageFormats, ShowTheRecordsPicture) {
  Open({GetParam().Bytes()});
  PlaceImage();
  // The picture keeps its own 12 by 8 size inside the 64 by 64 control, also when an 8-byte header
  // precedes it.
  EXPECT_EQ(Image->Picture()->Width(), 12);
  EXPECT_EQ(Image->Picture()->Height(), 8);
  EXPECT_TRUE(NearlyRed(PixelAt(ClientMiddle())));
  EXPECT_FALSE(NearlyRed(PixelAt({2, 2}))) << "centred at its own size";
  EXPECT_EQ(Errors(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DBImageFormats,
    ::testing::Values(
        FormatCase{"Bmp", [] { return Bmp(12, 8); }}, FormatCase{"Png", [] { return Png(12, 8); }},
        FormatCase{"Jpeg", [] { return Jpeg(12, 8); }},
        FormatCase{"BmpAfterGraphicHeader", [] { return WithGraphicHeader(Bmp(12, 8)); }},
        FormatCase{"PngAfterGraphicHeader", [] { return WithGraphicHeader(Png(12, 8)); }}),
    [](const auto& I) { return std::string(I.param.Name); });

struct BadBlobCase {
  const char* Name;
  std::string (*Bytes)();
  // How many reports the bad record must cause: 1 for bytes that are not a readable picture, 0 for
  // empty content.
  int Errors;
};

class DBImageBadBlobs : public DBImageTest, public ::testing::WithParamInterface<BadBlobCase> {};

TEST_P(DBImageBadBlobs, ShowEmptyAndReportOnce) {
  // The bad blob sits between two good ones, proving both that the first picture is cleared and
  // that the third still loads.
  Open({Png(12, 8), GetParam().Bytes(), Bmp(6, 6)});
  PlaceImage();
  Table->Next();
  EXPECT_EQ(Image->Picture()->Width(), 0) << "nothing of the previous record's picture stays";
  EXPECT_FALSE(NearlyRed(PixelAt(ClientMiddle())));
  // A forced repaint plus elapsed time gives painting a chance to raise the report again; the
  // exact count then shows it was raised only once.
  Image->Invalidate();
  input::AdvanceTime(100);
  EXPECT_EQ(Errors(), GetParam().Errors) << Application->LastExceptionMessage();
  if (GetParam().Errors) {
    EXPECT_NE(Application->LastExceptionMessage().find("Photo"), std::string::npos);
  }
  Table->Next();
  EXPECT_EQ(Image->Picture()->Width(), 6) << "the next record shows as ever";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DBImageBadBlobs,
    ::testing::Values(BadBlobCase{"NoPicture", [] { return std::string("plain words"); }, 1},
                      BadBlobCase{"TruncatedPng", [] { return Png(12, 8).substr(0, 40); }, 1},
                      BadBlobCase{"TruncatedJpeg", [] { return Jpeg(12, 8).substr(0, 60); }, 1},
                      BadBlobCase{"HeaderOfNothing", [] { return WithGraphicHeader(""); }, 0},
                      BadBlobCase{"Empty", [] { return std::string(); }, 0}),
    [](const auto& I) { return std::string(I.param.Name); });

struct LayoutCase {
  const char* Name;
  bool Stretch;
  bool Center;
  // Client points that must show the picture colour, and points that must show the window
  // background.
  std::vector<TPoint> RedAt;
  std::vector<TPoint> BlankAt;
};

class DBImageLayout : public DBImageTest, public ::testing::WithParamInterface<LayoutCase> {};

TEST_P(DBImageLayout, DrawsThePictureWhereAsked) {
  Open({Bmp(10, 10)});
  PlaceImage();
  Image->SetStretch(GetParam().Stretch);
  Image->SetCenter(GetParam().Center);
  Other->SetFocus();
  input::AdvanceTime(10);
  for (TPoint P : GetParam().RedAt) EXPECT_TRUE(NearlyRed(PixelAt(P))) << P.X << "," << P.Y;
  for (TPoint P : GetParam().BlankAt)
    EXPECT_EQ(PixelAt(P) & 0xFFFFFF, ColorPixel(clWindow) & 0xFFFFFF) << P.X << "," << P.Y;
}

// With a 10 by 10 picture, (30,30) lies near the control's middle and (3,3) near its corner:
// centred draws only at the first, top-left only at the second, and stretched covers both plus
// (57,57).
INSTANTIATE_TEST_SUITE_P(
    Cases, DBImageLayout,
    ::testing::Values(LayoutCase{"Centred", false, true, {{30, 30}}, {{3, 3}}},
                      LayoutCase{"TopLeft", false, false, {{3, 3}}, {{30, 30}}},
                      LayoutCase{"Stretched", true, true, {{1, 1}, {57, 57}}, {}}),
    [](const auto& I) { return std::string(I.param.Name); });

TEST_F(DBImageTest, WithoutAutoDisplayLoadsOnDoubleClickOrEnter) {
  Open({Bmp(12, 8), Png(6, 6)});
  PlaceImage(false);
  EXPECT_EQ(Image->Picture()->Width(), 0);
  input::DoubleClick(Middle(Image));
  EXPECT_EQ(Image->Picture()->Width(), 12);
  Table->Next();
  EXPECT_EQ(Image->Picture()->Width(), 0) << "a new record waits to be asked again";
  // Enter loads the current record's picture just as the double click did on the first record.
  input::PressKey(VK_RETURN);
  EXPECT_EQ(Image->Picture()->Width(), 6);
  EXPECT_EQ(Table->State(), dsBrowse) << "loading is no change";
}

TEST_F(DBImageTest, CopyAndPasteWriteThePictureIntoAnotherRecord) {
  Open({Png(12, 8), ""});
  PlaceImage();
  input::PressKey('C', {ssCtrl});
  // Asserted, because the paste half means nothing if the copy put no picture on the clipboard.
  ASSERT_TRUE(IsClipboardFormatAvailable(CF_PICTURE));
  Table->Next();
  input::PressKey('V', {ssCtrl});
  // A successful paste puts the dataset into edit state.
  EXPECT_EQ(Table->State(), dsEdit);
  EXPECT_EQ(Image->Picture()->Width(), 12);
  Table->Post();
  // Only the first four stored bytes are compared, enough to tell which format was written.
  EXPECT_EQ(Stored("SELECT hex(substr(Photo, 1, 4)) FROM Item WHERE Id = 2"), "89504E47");
  Table->Prior();
  // Moving away and back reloads record 2 from the dataset rather than from the control.
  Table->Next();
  EXPECT_EQ(Image->Picture()->Width(), 12) << "read back from the stored record";
}

TEST_F(DBImageTest, CutEmptiesTheFieldAndEscapeBringsItBack) {
  Open({Bmp(12, 8)});
  PlaceImage();
  // Shift+Delete cuts: the picture empties and goes to the clipboard.
  input::PressKey(VK_DELETE, {ssShift});
  EXPECT_EQ(Image->Picture()->Width(), 0);
  EXPECT_TRUE(IsClipboardFormatAvailable(CF_PICTURE));
  // Escape cancels the record's edit, so the field's old picture returns.
  input::PressKey(VK_ESCAPE);
  EXPECT_EQ(Image->Picture()->Width(), 12);
  input::PressKey('X', {ssCtrl});
  Other->SetFocus();
  EXPECT_TRUE(Field("Photo")->IsNull()) << "leaving the image writes the record";
  Table->Post();
  // quote() yields the text NULL only for a SQL null, telling it apart from an empty blob.
  EXPECT_EQ(Stored("SELECT quote(Photo) FROM Item"), "NULL");
}

TEST_F(DBImageTest, PasteIsRefusedWithoutEditingOrAPicture) {
  Open({Bmp(12, 8)});
  PlaceImage();
  // Read-only with a valid picture, then editable with non-picture bytes: both pastes leave
  // picture and state unchanged, and only the second is reported.
  Image->SetReadOnly(true);
  SetClipboardData(CF_PICTURE, Png(4, 4));
  input::PressKey(VK_INSERT, {ssShift});
  EXPECT_EQ(Image->Picture()->Width(), 12);
  Image->SetReadOnly(false);
  SetClipboardData(CF_PICTURE, "no picture");
  input::PressKey('V', {ssCtrl});
  EXPECT_EQ(Image->Picture()->Width(), 12);
  EXPECT_EQ(Table->State(), dsBrowse);
  EXPECT_EQ(Errors(), 1);
}

TEST_F(DBImageTest, ACopyPaintedForAControlGridShowsTheRecordsOwnPicture) {
  Open({Bmp(12, 8), "plain words"});
  PlaceImage(false);
  TBitmap Copy;
  Copy.SetSize(Image->ClientWidth(), Image->ClientHeight());
  const auto PaintCopy = [&] {
    // The flag is removed right after the paint so later painting of the control behaves normally.
    Image->SetControlState(Image->ControlState().Include(csPaintCopy));
    Image->Perform(WM_PAINT, WPARAM(Copy.Canvas().Handle()));
    Image->SetControlState(Image->ControlState() - TControlState{csPaintCopy});
    return Copy.Surface().Pixel(Copy.Width() / 2, Copy.Height() / 2);
  };
  EXPECT_TRUE(NearlyRed(PaintCopy())) << "read from the record, not the control's picture";
  EXPECT_EQ(Image->Picture()->Width(), 0);
  Table->Next();
  // The second record holds "plain words", which is no picture.
  EXPECT_FALSE(NearlyRed(PaintCopy()));
  EXPECT_EQ(Errors(), 0) << "a copy that holds no picture is painted empty, unreported";
}

TEST_F(DBImageTest, AnswersWithItsLink) {
  Open({""});
  PlaceImage();
  const auto* Link =
      reinterpret_cast<TFieldDataLink*>(SendMessage(Image->Handle(), CM_GETDATALINK));
  ASSERT_NE(Link, nullptr);
  EXPECT_EQ(Link->Field(), Field("Photo"));
}

}  // namespace
}  // namespace framework::test
