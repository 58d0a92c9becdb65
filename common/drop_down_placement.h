#pragma once

#include "common/drop_down_types.h"
#include "framework/controls/win_control.h"

namespace tarvex {

// Shows a drop-down window at its current size next to the control it belongs to: below it, or
// above it when asked and there is room, or when below runs off the screen; left edges aligned,
// or right edges when asked or when the left-aligned window would run off the screen's right.
// A stay-on-top owner form makes it topmost. The control keeps (or takes) the keyboard focus.
void ShowDropDown(framework::TWinControl& Control, framework::TWinControl& DropDown,
                  TDropDownAlignHorizontally Horizontally, TDropDownAlignVertically Vertically);

}  // namespace tarvex
