#pragma once

#include <functional>
#include <memory>

#include "framework/win/window_handle.h"

namespace framework {

// The live X11 display: while it stands, every visible top-level window of the window system is
// a real X window at the same place, painted from its surface, and the X keyboard and pointer
// feed the same raw input path the simulator does. Timers run on the real clock: the virtual
// clock is moved on by the time that really passed each time the display wakes. One display at
// a time.
class TDisplay {
 public:
  // Connects to the X server DISPLAY names. Raises Exception, naming DISPLAY, when it is not set
  // or no server answers there.
  TDisplay();
  ~TDisplay();
  TDisplay(const TDisplay&) = delete;
  TDisplay& operator=(const TDisplay&) = delete;

  // Whether DISPLAY names a server that answers.
  static bool Available();

  // Brings the X windows in line with the window system's visible top-level windows (made,
  // placed, titled, stacked, destroyed, the keyboard focus on the active one) and sends the
  // damaged parts of their surfaces; returns once the server has handled all of it.
  void Present();
  // Waits for an X event or the next timer, at most MaxWait milliseconds; handles the events
  // that came, lets the timers due by the real clock fire, and presents.
  void Step(unsigned MaxWait);
  // Steps until Done answers true, waiting as long as it takes.
  void RunUntil(const std::function<bool()>& Done);
  // Steps until Done answers true or Timeout milliseconds have passed; answers Done().
  bool StepUntil(const std::function<bool()>& Done, unsigned Timeout);

  // The X window showing a top-level window; 0 when it is not shown.
  unsigned long XWindowOf(HWND Wnd) const;
  // Whether surfaces reach the server through shared memory.
  bool SharedMemory() const;

 private:
  struct TImpl;
  std::unique_ptr<TImpl> F;
};

}  // namespace framework
