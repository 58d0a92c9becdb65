#pragma once

#include "lodestem/grid_parent.h"

namespace tarvex {

// The grid parent of the grid-aware check box: the box keeps its own size, centred in a panel
// that fills the cell, and shows whenever the current cell is in its column. With Shrink the box
// is cut down to the bare square, 13 wide and 14 high, each time it floats. While it floats the
// box holds the focus the grid would have, so that Space toggles it rather than opening the
// grid's own editor over the cell.
class TChkGridParent : public lodestem::TGridParent {
  DECLARE_CLASS(TChkGridParent, TGridParent)

 public:
  explicit TChkGridParent(framework::TControl* Box);

  static const framework::TPropertyList& Published();

  void Attach() override;

  bool Shrink() const { return FShrink; }
  // Shrinking takes effect at once while attached; letting it go waits for the next attach.
  void SetShrink(bool Value);

 private:
  void ShrinkBox();
  void GridMessage(framework::TMessage& Message);

  bool FShrink = true;
};

}  // namespace tarvex
