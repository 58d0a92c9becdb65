#pragma once

#include "framework/designtime/string_property.h"

namespace lodestem {

// Edits a grid parent's Field by a sorted list of the columns it may float in: the field names
// of a data grid's columns, or the numbers of the scrollable columns of any other grid; nothing
// without a grid. Each grid parent has its own grid, so it edits one at a time.
class TGridParentFieldProperty : public framework::TStringProperty {
 public:
  using TStringProperty::TStringProperty;

  framework::TPropertyAttributes GetAttributes() override;
  void GetValues(const framework::TGetStrProc& Proc) override;
};

}  // namespace lodestem
