#pragma once

#include "lodestem/grid_parent.h"

namespace tarvex {

class TCustomDovrel;

// What binds a date edit to a grid column: attached, the edit floats over the column's current
// cell at the cell's size, directly in the grid, and shows when the grid would open its editor.
class TDovrelGridParent : public lodestem::TGridParent {
  DECLARE_CLASS(TDovrelGridParent, lodestem::TGridParent)

 public:
  explicit TDovrelGridParent(TCustomDovrel* Owner);

  static const framework::TPropertyList& Published();
};

}  // namespace tarvex
