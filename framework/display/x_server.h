#pragma once

#include <X11/Xlib.h>

namespace framework {

// The X server a display talks to, and what its windows share: the default screen's visual and
// depth, the atoms of the window-manager protocols, and whether shared-memory images work.
struct TXServer {
  Display* Connection = nullptr;
  int Screen = 0;
  Window Root = 0;
  ::Visual* DefaultVisual = nullptr;
  int Depth = 0;
  Atom WmProtocols = 0;
  Atom WmDeleteWindow = 0;
  Atom NetWmName = 0;
  Atom Utf8String = 0;
  bool SharedMemory = false;
};

}  // namespace framework
