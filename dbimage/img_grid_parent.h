#pragma once

#include "lodestem/grid_parent.h"

namespace tarvex {

class TPictavo;

// The grid parent of the enlarging image: the image itself, sized to the cell and without a
// panel, shows over the current cell whenever it is in the image's column. Attached, the image
// loses its border and hears the grid's messages; its window exists from then on, hidden or not,
// since it carries the timer that watches the whole column for the mouse resting over a cell.
class TImgGridParent : public lodestem::TGridParent {
  DECLARE_CLASS(TImgGridParent, TGridParent)

 public:
  explicit TImgGridParent(TPictavo* Image);

  static const framework::TPropertyList& Published();

  void Attach() override;

 private:
  TPictavo* Image() const;
};

}  // namespace tarvex
