/*
 * Runs the live loop: a local TDisplay serves Idle through FDisplay until no top-level window is
 * visible.
 */
#include "framework/controls/application.h"

#include "framework/display/display.h"
#include "framework/rtl/guards.h"
#include "framework/win/top_level_windows.h"

namespace framework {

void TApplication::Run() {
  TDisplay Display;
  TFlagGuard<TDisplay*> Live(FDisplay, &Display);
  Display.RunUntil([] { return VisibleTopLevelWindows().empty(); });
}

}  // namespace framework
