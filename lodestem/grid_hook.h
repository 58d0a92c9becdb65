#pragma once

namespace framework {
class TCustomGrid;
}

namespace lodestem {

class TFloater;

// A grid's window messages, shared by every floater over it: each floater may act on a message
// before the grid (and take it), and hears it after the grid handled it. The hook goes into the
// grid's WindowProc with the first floater and comes out with the last, so floaters over several
// columns of one grid come and go in any order.
namespace grid_hook {

void Add(framework::TCustomGrid& Grid, TFloater& Floater);
// GridGone: the grid is past its window's destruction, with no window procedure to put back.
void Remove(const framework::TCustomGrid* Grid, TFloater& Floater, bool GridGone);

}  // namespace grid_hook
}  // namespace lodestem
