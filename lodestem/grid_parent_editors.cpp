/*
 * Supplies the design-time value list for a grid parent's Field. GetValues takes the first
 * selected component, and only when it is a TGridParent with a grid does it hand candidates to
 * Proc. RegisterGridParentEditors binds this editor to TGridParent's string property named Field.
 */
#include "lodestem/grid_parent_editors.h"

#include <string>

#include "framework/controls/custom_grid.h"
#include "framework/db/custom_db_grid.h"
#include "framework/db/field.h"
#include "framework/designtime/property_editor_registry.h"
#include "lodestem/grid_parent.h"

namespace lodestem {

using namespace framework;

TPropertyAttributes TGridParentFieldProperty::GetAttributes() {
  return {paValueList, paSortList};
}

void TGridParentFieldProperty::GetValues(const TGetStrProc& Proc) {
  const auto* Parent = dynamic_cast<const TGridParent*>(GetComponent(0));
  const TCustomGrid* Grid = Parent ? Parent->Grid() : nullptr;
  if (!Grid) return;
  // A data grid offers its field names in field order. Any other grid offers column numbers from
  // FixedCols up to ColCount - 1, so a grid with 1 fixed column and 5 columns lists "1" to "4".
  if (const auto* DataGrid = dynamic_cast<const TCustomDBGrid*>(Grid)) {
    for (int I = 0; I < DataGrid->FieldCount(); ++I) Proc(DataGrid->Fields(I)->FieldName());
    return;
  }
  for (int Col = Grid->FixedCols(); Col < Grid->ColCount(); ++Col) Proc(std::to_string(Col));
}

// Each control family's registration calls this; RegisterPropertyEditor ignores the repeats.
void RegisterGridParentEditors() {
  RegisterPropertyEditor(TypeInfo<std::string>(), &TGridParent::StaticClass(), "Field",
                         MakePropertyEditor<TGridParentFieldProperty>);
}

}  // namespace lodestem
