// The products form toured through the input simulator: the mouse resting over a picture cell,
// the Discontinued check box toggled and posted, the picture enlarged by a double-click; with
// screenshots of the fly-over and of the form.

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "demo/demo_form.h"
#include "demo/demo_parts.h"
#include "demo/products_form.h"
#include "demo/sample_database.h"
#include "tarvex.h"

using namespace framework;

namespace {

TPoint CellPoint(const TDBGrid* Grid, const std::string& FieldName, int ARow) {
  const TRect R = Grid->CellRect(GridColumnOf(Grid, FieldName), ARow);
  return Grid->ClientToScreen(Point(R.Left + 6, R.Top + R.Height() / 2));
}

std::string Product(const TTable& Products) {
  return Products.FieldByName("Name")->DisplayText() +
         (Products.FieldByName("Discontinued")->AsBoolean() ? " (discontinued)" : "");
}

// Rests the mouse over the Picture cell of a row below the current one: that row's picture opens
// beside the cell while the grid stays on its record.
std::string FlyOver(const TProductsForm& F, const TTable& Products, const std::string& Folder) {
  input::MouseMove(CellPoint(F.Grid, "Picture", 4));
  input::AdvanceTime(250);
  const std::string Shot = Folder + "/products-flyover.png";
  if (tarvex::TEnlargeImage* Popup = F.CellPicture->EnlargeImage()) {
    std::printf("resting over the picture of row 4 opens it at %d x %d; the grid stays on %s\n",
                Popup->Width(), Popup->Height(), AnsiToUtf8(Product(Products)).c_str());
    SaveFormAndDropDown(F.Form->Handle(), Popup->Handle(), Shot);
  }
  input::MouseMove(F.Form->ClientToScreen(Point(600, 300)));
  input::AdvanceTime(250);
  std::printf("moving away closes it: %s\n", F.CellPicture->EnlargeImage() ? "open" : "closed");
  return Shot;
}

void ToggleDiscontinued(const TProductsForm& F, const TTable& Products) {
  input::Click(CellPoint(F.Grid, "Discontinued", 2));
  std::printf("the check box floats over %s's cell\n", AnsiToUtf8(Product(Products)).c_str());
  input::PressKey(VK_SPACE);
  input::PressKey(VK_DOWN);
  input::PressKey(VK_UP);
  std::printf("Space, Down posts it: %s\n", AnsiToUtf8(Product(Products)).c_str());
}

void EnlargePicture(const TProductsForm& F) {
  input::DoubleClick(F.Picture->ClientToScreen(Point(60, 60)));
  if (tarvex::TEnlargeImage* Popup = F.Picture->EnlargeImage())
    std::printf("a double-click enlarges the picture to %d x %d\n", Popup->Width(),
                Popup->Height());
  input::PressKey(VK_ESCAPE);
}

}  // namespace

std::vector<std::string> RunProductsForm(const std::string& Folder, const std::string& SampleFile) {
  const std::string File = TourCopy(SampleFile, "products-tour.db");
  input::Reset();
  InitApplication();
  SetLocale("en_US");
  std::vector<std::string> Files;
  {
    const std::unique_ptr<TTable> Products = SampleTable(File, "Product");
    Products->Open();
    const std::unique_ptr<TDataSource> Source = SourceOf(Products.get());
    TProductsForm F;
    OpenProductsForm(F, *Products, Source.get());
    std::printf("\nProducts of %s, first %s\n", File.c_str(),
                AnsiToUtf8(Product(*Products)).c_str());
    Files.push_back(FlyOver(F, *Products, Folder));
    ToggleDiscontinued(F, *Products);
    EnlargePicture(F);
    Files.push_back(Folder + "/products.png");
    SaveWindowShot(F.Form->Handle(), Files.back());
    DoneApplication();
  }
  input::Reset();
  return Files;
}
