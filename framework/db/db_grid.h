#pragma once

#include "framework/db/custom_db_grid.h"

namespace framework {

// The data grid as a form stores it: TCustomDBGrid with its properties and events published,
// among them the Boolean "ReadOnly" that controls floating over the grid look up by name.
class TDBGrid : public TCustomDBGrid {
  DECLARE_CLASS(TDBGrid, TCustomDBGrid)

 public:
  explicit TDBGrid(TComponent* AOwner) : TCustomDBGrid(AOwner) {}

  static const TPropertyList& Published();
};

}  // namespace framework
