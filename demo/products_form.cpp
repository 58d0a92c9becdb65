// A products form over the sample database: a data grid of products whose Discontinued column is
// edited by a check box floating over its cells and whose Picture column shows each product's
// picture as the mouse rests over it, and the current product's picture beside the grid, enlarged
// by a double-click; all used through the input simulator, with screenshots of the fly-over and
// of the form.

#include <cstdio>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "demo/demo_form.h"
#include "demo/demo_parts.h"
#include "demo/sample_database.h"
#include "tarvex.h"

using namespace framework;
using tarvex::TPictavo;
using tarvex::TTickwell;

namespace {

struct TProductsForm {
  TForm* Form;
  TDBGrid* Grid;
  TTickwell* Discontinued;
  TPictavo* CellPicture;
  TPictavo* Picture;
};

int ColumnOf(const TDBGrid* Grid, const std::string& FieldName) {
  const int First = Grid->ColCount() - Grid->FieldCount();
  for (int I = 0; I < Grid->FieldCount(); ++I)
    if (Grid->Fields(I)->FieldName() == FieldName) return First + I;
  return -1;
}

TPoint CellPoint(const TDBGrid* Grid, const std::string& FieldName, int ARow) {
  const TRect R = Grid->CellRect(ColumnOf(Grid, FieldName), ARow);
  return Grid->ClientToScreen(Point(R.Left + 6, R.Top + R.Height() / 2));
}

template <class T>
T* Bound(TForm* Form, TDataSource* Source, const std::string& Field) {
  auto* Control = new T(Form);
  Control->SetParent(Form);
  Control->SetDataSource(Source);
  Control->SetDataField(Field);
  return Control;
}

// The check box and the image that float over the grid's Discontinued and Picture columns.
void BuildCells(TProductsForm& F, TDataSource* Source) {
  F.Discontinued = Bound<TTickwell>(F.Form, Source, "Discontinued");
  F.Discontinued->GridParent()->SetGrid(F.Grid);
  F.Discontinued->GridParent()->SetField("Discontinued");
  F.Discontinued->GridParent()->SetAttached(true);
  F.CellPicture = Bound<TPictavo>(F.Form, Source, "Picture");
  F.CellPicture->SetStretch(true);
  F.CellPicture->EnlargeOptions()->SetEnlargeWhen({tarvex::ewFlyOver});
  F.CellPicture->GridParent()->SetGrid(F.Grid);
  F.CellPicture->GridParent()->SetField("Picture");
  F.CellPicture->GridParent()->SetAttached(true);
}

void BuildForm(TProductsForm& F, TTable& Products, TDataSource* Source) {
  F.Form = new TForm(Application);
  F.Form->SetBounds(40, 40, 640, 360);
  F.Form->SetCaption("Tarvex products");
  for (const auto& [Name, Width] : {std::pair{"Id", 4}, {"Name", 20}, {"Price", 8}})
    Products.FieldByName(Name)->SetDisplayWidth(Width);
  Products.FieldByName("Picture")->SetDisplayLabel("Picture");
  F.Grid = new TDBGrid(F.Form);
  F.Grid->SetParent(F.Form);
  F.Grid->SetBounds(8, 8, 440, 310);
  F.Grid->SetScrollBars(ssVertical);
  F.Grid->SetDataSource(Source);
  F.Picture = Bound<TPictavo>(F.Form, Source, "Picture");
  F.Picture->SetBounds(458, 8, 164, 124);
  F.Picture->SetCenter(true);
  F.Picture->EnlargeOptions()->SetEnlargeWhen({tarvex::ewDblClick});
  F.Picture->EnlargeOptions()->SetEnlargeMethod(tarvex::emPercentage);
  F.Picture->EnlargeOptions()->SetEnlargePercentage(200);
  BuildCells(F, Source);
  F.Form->Show();
  F.Grid->SetFocus();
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
    BuildForm(F, *Products, Source.get());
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
