/*
 * Keeps the grid's field map and passes each dataset notification the link receives on to a grid
 * method. AddMapping appends, in column order, a field that the linked dataset finds by name. It
 * fails when the link has no dataset or no such field.
 */
#include "framework/db/grid_data_link.h"

#include "framework/db/custom_db_grid.h"
#include "framework/db/dataset.h"

namespace framework {

TField* TGridDataLink::Fields(int Index) const {
  // An index outside 0..FieldCount()-1 gives nullptr rather than throwing, so callers must test
  // the result.
  return Index >= 0 && Index < FieldCount() ? FFields[size_t(Index)] : nullptr;
}

bool TGridDataLink::AddMapping(const std::string& FieldName) {
  TDataSet* Data = DataSet();
  TField* Field = Data ? Data->FindField(FieldName) : nullptr;
  if (Field) FFields.push_back(Field);
  return Field != nullptr;
}

void TGridDataLink::ActiveChanged() {
  FGrid->LayoutChanged();
}

void TGridDataLink::DataSetChanged() {
  FGrid->DataChanged();
}

void TGridDataLink::DataSetScrolled(int Distance) {
  FGrid->Scroll(Distance);
}

void TGridDataLink::LayoutChanged() {
  FGrid->LayoutChanged();
}

void TGridDataLink::RecordChanged(TField* Field) {
  FGrid->RecordChanged(Field);
}

void TGridDataLink::EditingChanged() {
  FGrid->EditingChanged();
}

void TGridDataLink::UpdateData() {
  FGrid->UpdateData();
}

}  // namespace framework
