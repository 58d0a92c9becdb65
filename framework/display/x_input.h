#pragma once

#include <X11/Xlib.h>

#include <array>

#include "framework/display/live_window.h"
#include "framework/win/messages.h"

namespace framework {

// The X keyboard and pointer as a source of the window system's raw input, beside the
// simulator: the window system routes each key to its focus and each button to its capture or
// the window under the pointer, as it does for simulated input.
class TXInput {
 public:
  // One key, button or motion event that came to the X window of Window.
  void Feed(XEvent& Event, const TLiveWindow& Window);

 private:
  void Press(XKeyEvent& Event);
  void Release(const XKeyEvent& Event);

  // The virtual key each pressed keycode gave: its release is that key's, whatever the
  // modifiers did meanwhile. 0: not pressed, or ignored.
  std::array<WORD, 256> FKeyOfCode{};
};

}  // namespace framework
