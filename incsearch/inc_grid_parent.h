#pragma once

#include "lodestem/grid_parent.h"

namespace tarvex {

// The grid parent of the data-aware incremental combos: the combo itself, sized to the cell and
// without a panel, floats over the current cell of its column when the grid would open its own
// editor there.
class TIncGridParent : public lodestem::TGridParent {
  DECLARE_CLASS(TIncGridParent, TGridParent)

 public:
  explicit TIncGridParent(framework::TControl* Combo);

  static const framework::TPropertyList& Published();
};

}  // namespace tarvex
