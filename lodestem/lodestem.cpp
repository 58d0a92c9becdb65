/*
 * Answers the data link by asking the wrapped grid for it.
 */
#include "lodestem/lodestem.h"

#include "framework/db/custom_db_grid.h"
#include "framework/db/grid_data_link.h"

namespace lodestem {

framework::TDataLink* TLodestem::GetDataLink() const {
  return FGrid.DataLink();
}

}  // namespace lodestem
