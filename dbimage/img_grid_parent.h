#pragma once

#include "lodestem/grid_parent.h"

namespace tarvex {

// The grid parent of the enlarging image: the image itself, sized to the cell and without a
// panel, shows over the current cell whenever it is in the image's column.
class TImgGridParent : public lodestem::TGridParent {
  DECLARE_CLASS(TImgGridParent, TGridParent)

 public:
  explicit TImgGridParent(framework::TControl* Image);

  static const framework::TPropertyList& Published();
};

}  // namespace tarvex
