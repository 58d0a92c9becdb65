#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "dbimage/enlarge_image.h"
#include "dbimage/pictavo.h"
#include "framework/controls/edit.h"
#include "framework/db/db_grid.h"
#include "framework/graphics/bitmap.h"
#include "framework/graphics/picture.h"
#include "framework/graphics/png_image.h"
#include "framework/win/input.h"
#include "framework/win/system_metrics.h"
#include "framework/win/window.h"
#include "lodestem/floater.h"
#include "tests/framework/db/db_controls_fixture.h"
#include "tests/framework/graphics/picture_test_helpers.h"

namespace tarvex::test {

using namespace framework;
using framework::test::DbControlsTest;

// A BMP of one colour; its size tells the records' pictures apart.
inline std::string Bmp(int Width, int Height, uint32_t Pixel = 0xFFE01010u) {
  TBitmap Bitmap;
  Bitmap.SetSize(Width, Height);
  Bitmap.Surface() = TSurface(Width, Height, Pixel);
  return picture_test::Saved(Bitmap);
}

inline std::string Png(int Width, int Height, uint32_t Pixel = 0xFF1010E0u) {
  TBitmap Bitmap;
  Bitmap.SetSize(Width, Height);
  Bitmap.Surface() = TSurface(Width, Height, Pixel);
  TPngImage Png;
  Png.Assign(&Bitmap);
  return picture_test::Saved(Png);
}

inline std::string SqlBlob(const std::string& Bytes) {
  if (Bytes.empty()) return "X''";
  std::string Hex = "X'";
  char Digits[3];
  for (unsigned char Byte : Bytes) {
    std::snprintf(Digits, sizeof Digits, "%02X", Byte);
    Hex += Digits;
  }
  return Hex + "'";
}

// The image as a stored form brings it: Loaded runs once its properties are set.
class TLoadedPictavo : public TPictavo {
 public:
  using TPictavo::TPictavo;
  void Load() { Loaded(); }
};

// Items whose photos are pictures of distinct sizes (the first is 30 x 20, the next 40 x 25,
// and so on), shown by an enlarging image on the form beside an edit to move the focus to.
class PictavoTest : public DbControlsTest {
 protected:
  static int PhotoWidth(int Id) { return 20 + 10 * Id; }
  static int PhotoHeight(int Id) { return 15 + 5 * Id; }

  void OpenItems(int Count) {
    std::vector<std::string> Photos;
    for (int Id = 1; Id <= Count; ++Id) Photos.push_back(Bmp(PhotoWidth(Id), PhotoHeight(Id)));
    OpenPhotos(Photos);
  }
  void OpenPhotos(const std::vector<std::string>& Photos) {
    std::string Sql = "CREATE TABLE Item (Id INTEGER PRIMARY KEY, Label VARCHAR(10), Photo BLOB)";
    for (const std::string& Photo : Photos)
      Sql += "; INSERT INTO Item (Photo) VALUES (" + SqlBlob(Photo) + ")";
    OpenTable(Sql, "Item");
  }
  void PlaceImage(int Left = 40, int Top = 40, int Size = 64) {
    Image = Place<TLoadedPictavo>(Left, Top, Size, Size);
    Image->SetDataSource(Source.get());
    Image->SetDataField("Photo");
    Other = Place<TEdit>(300, 300, 100, 21);
    Image->Load();
    Form->Show();
    Other->SetFocus();
  }
  // The image floating over the photo column of a data grid, the grid's current cell in it.
  void PlaceInGrid() {
    Grid = Place<TDBGrid>(10, 10, 400, 300);
    Grid->SetDataSource(Source.get());
    Image = Place<TLoadedPictavo>(10, 320, 64, 64);
    Image->SetDataSource(Source.get());
    Image->SetDataField("Photo");
    Image->GridParent()->SetGrid(Grid);
    Image->GridParent()->SetField("Photo");
    Other = Place<TEdit>(300, 340, 100, 21);
    Image->Load();
    Form->Show();
    Grid->SetFocus();
    Grid->SetSelectedField(Field("Photo"));
    Application->ProcessMessages();
  }
  void SetWhen(TEnlargeWhens When) { Image->EnlargeOptions()->SetEnlargeWhen(When); }

  TEnlargeImage* Popup() const { return Image->EnlargeImage(); }
  bool Open() const { return Popup() && Popup()->Visible(); }
  // The popup's place on the screen, and the size of the picture it holds.
  TRect PopupRect() const {
    TRect R;
    GetWindowRect(Popup()->Handle(), R);
    return R;
  }
  TPoint ShownSize() const { return {Popup()->Picture()->Width(), Popup()->Picture()->Height()}; }
  TPoint CornerOnScreen() const { return Image->ClientToScreen({0, 0}); }
  // The middle of a data row's cell in the photo column.
  TPoint PhotoCell(int Row) const {
    const TRect Cell =
        Grid->CellRect(Image->GridParent()->GetFloater()->Column(), Row + Grid->FixedRows());
    return Grid->ClientToScreen({(Cell.Left + Cell.Right) / 2, (Cell.Top + Cell.Bottom) / 2});
  }
  // Rests the pointer at a point for a few fly-over ticks.
  static void RestAt(TPoint Screen) {
    input::MouseMove(Screen);
    input::AdvanceTime(350);
  }
  int Errors() const { return Application->ExceptionCount(); }
  int CurrentId() const { return Field("Id")->AsInteger(); }

  TLoadedPictavo* Image = nullptr;
  TEdit* Other = nullptr;
  TDBGrid* Grid = nullptr;
};

}  // namespace tarvex::test
