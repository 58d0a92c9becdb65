#pragma once

#include <string>
#include <vector>

#include "framework/db/data_link.h"

namespace framework {

class TCustomDBGrid;
class TField;

// The link of a data grid: its window is the grid's data rows, and it holds the fields the grid
// shows as columns (the field map), in column order. Everything the dataset does reaches the grid
// through it.
class TGridDataLink : public TDataLink {
 public:
  explicit TGridDataLink(TCustomDBGrid* Grid) : FGrid(Grid) {}

  int FieldCount() const { return int(FFields.size()); }
  // nullptr outside the map.
  TField* Fields(int Index) const;
  // A column for the dataset's field of that name; false when there is no such field.
  bool AddMapping(const std::string& FieldName);
  void ClearMapping() { FFields.clear(); }

 protected:
  void ActiveChanged() override;
  void DataSetChanged() override;
  void DataSetScrolled(int Distance) override;
  void LayoutChanged() override;
  void RecordChanged(TField* Field) override;
  void EditingChanged() override;
  void UpdateData() override;

 private:
  TCustomDBGrid* FGrid;
  std::vector<TField*> FFields;
};

}  // namespace framework
