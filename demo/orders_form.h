// The order-lines form over the sample database: a data grid of a million order lines, whose
// date and status cells are edited by a date edit and a list combo floating over them; the
// current line's date and status in a bound date edit and list combo; the customer of the line in
// data edits, a data check box and a data image; and a navigator.

#pragma once

#include <memory>
#include <string>

#include "tarvex.h"

// The datasets of the form, in the order they are to be freed from the last: the lookup tables
// outlive the tables whose fields look into them, the sources go first.
struct TOrdersData {
  std::unique_ptr<framework::TTable> Countries, Subdivisions, CustomerNames, Products;
  std::unique_ptr<framework::TTable> Lines, Customer;
  std::unique_ptr<framework::TDataSource> LineSource, CustomerSource;
};

// The controls of the form, which belongs to Application.
struct TOrdersForm {
  framework::TForm* Form;
  framework::TDBNavigator* Navigator;
  framework::TDBGrid* Grid;
  tarvex::TDBDovrel* CellDate;
  tarvex::TDBQuiklist* CellStatus;
  tarvex::TDBDovrel* OrderDate;
  tarvex::TDBQuiklist* Status;
  framework::TDBEdit* Name;
  framework::TDBCheckBox* Vip;
  framework::TDBImage* Picture;
};

// Opens the tables of the sample database File into D and shows the form over them in F.
void OpenOrdersForm(TOrdersData& D, TOrdersForm& F, const std::string& File);
