// The products form over the sample database: a data grid of products whose Discontinued column
// is edited by a check box floating over its cells and whose Picture column shows each product's
// picture as the mouse rests over it, and the current product's picture beside the grid, enlarged
// by a double-click.

#pragma once

#include "tarvex.h"

// The controls of the form, which belongs to Application.
struct TProductsForm {
  framework::TForm* Form;
  framework::TDBGrid* Grid;
  tarvex::TTickwell* Discontinued;
  tarvex::TPictavo* CellPicture;
  tarvex::TPictavo* Picture;
};

// Shows the form over Products, open behind Source.
void OpenProductsForm(TProductsForm& F, framework::TTable& Products,
                      framework::TDataSource* Source);
