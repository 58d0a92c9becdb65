#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "tarvex.h"

struct _XDisplay;

namespace framework::test {

// A live display on the X server DISPLAY names (skipped without one), and a second connection
// playing the user: real key and pointer events through XTest, and what the server shows read
// back. Every wait is bounded: a test that waits in vain fails instead of hanging. Xlib stays in
// the fixture's source, its macros away from the framework's names.
class LiveTest : public ::testing::Test {
 protected:
  static constexpr unsigned Patience = 5000;

  void SetUp() override;
  void TearDown() override;

  // Steps the display until Done holds; false after Patience milliseconds.
  bool WaitFor(const std::function<bool()>& Done);
  // The window's X window shown and viewable, and (Focused) holding the keyboard focus.
  bool Showing(HWND Wnd, bool Focused = true);
  unsigned long XOf(HWND Wnd) const { return Display->XWindowOf(Wnd); }

  // Presses and releases the key of a keysym named as Xlib names it ("a", "Tab", "Down"), with
  // Shift when the keysym needs it.
  void Key(const char* KeySymName);
  // Each character as the key that types it.
  void Type(const std::string& Text);
  void Click(TPoint Screen);
  // What the server says of the window's X window: its rectangle on the root window, whether
  // the window manager is bypassed, its title.
  TRect XRect(HWND Wnd);
  bool OverrideRedirect(HWND Wnd);
  std::string XTitle(HWND Wnd);
  // Whether Upper's X window is stacked above Lower's.
  bool StackedAbove(HWND Upper, HWND Lower);
  // What a window manager sends when the user closes the window.
  void SendDeleteWindow(HWND Wnd);
  // The X window's pixels equal the window system's picture of it (alpha aside); the first
  // difference is named.
  ::testing::AssertionResult ShowsSurface(HWND Wnd);

  std::unique_ptr<TDisplay> Display;
  _XDisplay* User = nullptr;
};

}  // namespace framework::test
