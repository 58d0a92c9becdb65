/*
 * Swaps a top-level window's damage for an empty region; an unknown handle gives an empty one.
 */
#include "framework/win/damage.h"

#include <utility>

#include "framework/win/desktop.h"

namespace framework {

TRegion TakeDamage(HWND TopLevel) {
  TWindow* W = FindWindowRecord(TopLevel);
  return W ? std::exchange(W->Damage, TRegion()) : TRegion();
}

}  // namespace framework
