#pragma once

#include "framework/graphics/region.h"
#include "framework/win/window_handle.h"

namespace framework {

// What may have changed on a top-level window's surface since the last call, in surface
// coordinates: the clip bounds of every device context handed out on it (painting, GetDC,
// GetWindowDC). Empties it. A presenter that shows surfaces elsewhere sends only this; a surface
// it has not shown yet, or whose size changed, it sends whole.
TRegion TakeDamage(HWND TopLevel);

}  // namespace framework
