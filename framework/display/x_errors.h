#pragma once

#include <X11/Xlib.h>

namespace framework {

// Xlib reports a failed request later, to one process-wide handler whose default ends the
// process. The display counts them instead: a window gone between a request and its answer, or
// a focus asked for a window not yet mapped, is part of talking to a server, not a fault.
void CountXErrors();

// Whether the requests made while the trap stands failed. Made after what came before is synced.
class TXErrorTrap {
 public:
  explicit TXErrorTrap(Display* Connection);
  bool Failed() const;

 private:
  Display* FConnection;
  unsigned long FErrorsBefore;
};

}  // namespace framework
