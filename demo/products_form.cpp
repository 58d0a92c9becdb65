/*
 * Builds the products form. It has a grid over Source, a large picture control beside it bound to
 * the current record's Picture, and two controls that float over the grid's Discontinued and
 * Picture cells. Every control is created with the form as owner, so freeing the form frees them.
 * OpenProductsForm fills the TProductsForm it is given. BuildCells needs F.Grid to exist already,
 * because it attaches its controls to that grid.
 */
#include "demo/products_form.h"

#include <string>
#include <utility>

#include "tarvex.h"

using namespace framework;
using tarvex::TPictavo;
using tarvex::TTickwell;

namespace {

// Creates a T owned by and shown on Form, bound to Field of Source. The returned pointer belongs
// to Form.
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
  // Attached to the grid's Discontinued column, the check box is placed over that column's cells
  // instead of at bounds of its own.
  F.Discontinued->GridParent()->SetAttached(true);
  F.CellPicture = Bound<TPictavo>(F.Form, Source, "Picture");
  F.CellPicture->SetStretch(true);
  // This control opens its enlarged picture when the mouse rests over a cell, not on a click.
  F.CellPicture->EnlargeOptions()->SetEnlargeWhen({tarvex::ewFlyOver});
  F.CellPicture->GridParent()->SetGrid(F.Grid);
  F.CellPicture->GridParent()->SetField("Picture");
  F.CellPicture->GridParent()->SetAttached(true);
}

}  // namespace

void OpenProductsForm(TProductsForm& F, TTable& Products, TDataSource* Source) {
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
  // A 164 x 124 box leaves room around a 160 x 120 product picture, which SetCenter keeps in the
  // middle.
  F.Picture->SetBounds(458, 8, 164, 124);
  F.Picture->SetCenter(true);
  F.Picture->EnlargeOptions()->SetEnlargeWhen({tarvex::ewDblClick});
  // A double-click shows the picture at 200 percent of its size.
  F.Picture->EnlargeOptions()->SetEnlargeMethod(tarvex::emPercentage);
  F.Picture->EnlargeOptions()->SetEnlargePercentage(200);
  BuildCells(F, Source);
  F.Form->Show();
  // Focus goes to the grid last, after Show, so that keys typed next reach the grid.
  F.Grid->SetFocus();
}
