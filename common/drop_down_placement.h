#pragma once

#include "common/drop_down_types.h"
#include "framework/controls/win_control.h"

namespace tarvex {

// Shows a drop-down window at its current size next to the control it belongs to: below it, or
// above it when asked and there is room, or when below runs off the screen; left edges aligned,
// or right edges when asked or when the left-aligned window would run off the screen's right.
// A stay-on-top owner form makes it topmost. The control keeps (or takes) the keyboard focus;
// false when it has not got it then (its opening handlers sent the focus elsewhere, or it can no
// longer take it), so that the caller closes what would stay open on an unfocused control.
bool ShowDropDown(framework::TWinControl& Control, framework::TWinControl& DropDown,
                  TDropDownAlignHorizontally Horizontally, TDropDownAlignVertically Vertically);

}  // namespace tarvex
