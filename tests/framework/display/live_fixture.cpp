/*
 * Implements LiveTest's helpers against a real X server. One Xlib connection, shared by the whole
 * program, plays the user: it injects keys and clicks through the XTest extension and reads window
 * state back. SetUp skips the test when no server answers, and otherwise resets input, initializes
 * the application and makes the TDisplay. TearDown undoes these steps only when SetUp got that
 * far. Checks that must wait, such as Showing, run through WaitFor, which steps the display until
 * the condition holds or Patience runs out.
 */
#include "tests/framework/display/live_fixture.h"

#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <thread>

namespace framework::test {

namespace {

// An X server resets when its last client leaves (unless started with -noreset), and refuses
// connections meanwhile: the previous test program may just have left. One connection then
// serves the whole program, so that the server stays up between its tests.
Display* Connect() {
  const char* Name = std::getenv("DISPLAY");
  if (!Name || !*Name) return nullptr;
  // Up to 50 tries 100 ms apart, about five seconds, before giving up.
  for (int Attempt = 0; Attempt < 50; ++Attempt) {
    if (Display* Connection = XOpenDisplay(Name)) return Connection;
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  return nullptr;
}

Display* UserConnection() {
  // A failed connection is kept too, so later tests skip at once without retrying.
  static Display* const Connection = Connect();
  return Connection;
}

}  // namespace

void LiveTest::SetUp() {
  User = UserConnection();
  // GTEST_SKIP returns from SetUp, leaving Display null, which TearDown checks.
  if (!User) GTEST_SKIP() << "no X display: DISPLAY names no server (run the tests under xvfb-run)";
  input::Reset();
  InitApplication();
  Display = std::make_unique<TDisplay>();
}

void LiveTest::TearDown() {
  // SetUp was skipped before making Display, so there is nothing to undo.
  if (!Display) return;
  DoneApplication();
  Display.reset();
  input::Reset();
}

bool LiveTest::WaitFor(const std::function<bool()>& Done) {
  return Display->StepUntil(Done, Patience);
}

bool LiveTest::Showing(HWND Wnd, bool Focused) {
  return WaitFor([&] {
    XWindowAttributes Attributes;
    // A window without an X window yet, or one already gone, counts as not showing, and the wait
    // goes on.
    if (!XOf(Wnd) || !XGetWindowAttributes(User, XOf(Wnd), &Attributes)) return false;
    Window Focus;
    int Revert;
    XGetInputFocus(User, &Focus, &Revert);
    // IsViewable needs the window and all its ancestors mapped, and focus is required only when
    // asked.
    return Attributes.map_state == IsViewable && (!Focused || Focus == XOf(Wnd));
  });
}

void LiveTest::Key(const char* KeySymName) {
  const KeySym Sym = XStringToKeysym(KeySymName);
  const KeyCode Code = XKeysymToKeycode(User, Sym);
  ASSERT_NE(Code, 0) << "no key types " << KeySymName;
  // Shift is held when the key's plain keysym (group 0, level 0) differs from the wanted one, as
  // for "A", whose key gives "a" at level 0.
  const bool Shift = XkbKeycodeToKeysym(User, Code, 0, 0) != Sym;
  const KeyCode ShiftCode = XKeysymToKeycode(User, XK_Shift_L);
  // Shift is pressed before the key and released after it, as a typist would.
  if (Shift) XTestFakeKeyEvent(User, ShiftCode, True, CurrentTime);
  XTestFakeKeyEvent(User, Code, True, CurrentTime);
  XTestFakeKeyEvent(User, Code, False, CurrentTime);
  if (Shift) XTestFakeKeyEvent(User, ShiftCode, False, CurrentTime);
  // Flushes the requests so that the server has them before the test waits.
  XSync(User, False);
}

void LiveTest::Type(const std::string& Text) {
  // Each character is passed as a keysym name, which letters and digits are.
  for (char C : Text) Key(std::string(1, C).c_str());
}

void LiveTest::Click(TPoint Screen) {
  // Screen -1 moves the pointer on the screen it is already on.
  XTestFakeMotionEvent(User, -1, Screen.X, Screen.Y, CurrentTime);
  XTestFakeButtonEvent(User, Button1, True, CurrentTime);
  XTestFakeButtonEvent(User, Button1, False, CurrentTime);
  XSync(User, False);
}

TRect LiveTest::XRect(HWND Wnd) {
  XWindowAttributes Attributes;
  // An unknown window gives an empty rectangle.
  if (!XGetWindowAttributes(User, XOf(Wnd), &Attributes)) return {};
  Window Child;
  int X, Y;
  // Translating the window's own origin to the root gives its position on the screen.
  XTranslateCoordinates(User, XOf(Wnd), DefaultRootWindow(User), 0, 0, &X, &Y, &Child);
  return Bounds(X, Y, Attributes.width, Attributes.height);
}

bool LiveTest::OverrideRedirect(HWND Wnd) {
  XWindowAttributes Attributes;
  // Override-redirect windows are placed without the window manager.
  return XGetWindowAttributes(User, XOf(Wnd), &Attributes) && Attributes.override_redirect;
}

std::string LiveTest::XTitle(HWND Wnd) {
  char* Title = nullptr;
  // Without a name, XFetchName fails or leaves Title null, and both give "".
  if (!XFetchName(User, XOf(Wnd), &Title) || !Title) return {};
  const std::string Result = Title;
  // Xlib allocated the name, so it must be freed with XFree.
  XFree(Title);
  return Result;
}

bool LiveTest::StackedAbove(HWND Upper, HWND Lower) {
  Window Root, Parent, *Children = nullptr;
  unsigned Count = 0;
  // XQueryTree lists the root's children from bottom to top, so a later index means higher in the
  // stacking order.
  XQueryTree(User, DefaultRootWindow(User), &Root, &Parent, &Children, &Count);
  const auto End = Children + Count;
  const auto UpperAt = std::find(Children, End, XOf(Upper));
  // When Lower is absent, find returns End, which is never before UpperAt, so the result is false.
  const bool IsHigher = UpperAt != End && std::find(Children, End, XOf(Lower)) < UpperAt;
  XFree(Children);
  return IsHigher;
}

void LiveTest::SendDeleteWindow(HWND Wnd) {
  XEvent Event{};
  Event.xclient.type = ClientMessage;
  Event.xclient.window = XOf(Wnd);
  Event.xclient.message_type = XInternAtom(User, "WM_PROTOCOLS", False);
  Event.xclient.format = 32;
  // A WM_PROTOCOLS message carrying WM_DELETE_WINDOW is how a window is asked to close, so this
  // acts like the user closing it.
  Event.xclient.data.l[0] = long(XInternAtom(User, "WM_DELETE_WINDOW", False));
  XSendEvent(User, XOf(Wnd), False, NoEventMask, &Event);
  XSync(User, False);
}

::testing::AssertionResult LiveTest::ShowsSurface(HWND Wnd) {
  // Presenting first makes the X window hold the latest frame before it is read.
  Display->Present();
  const TSurface Expected = RenderWindow(Wnd);
  XImage* Image = XGetImage(User, XOf(Wnd), 0, 0, unsigned(Expected.Width()),
                            unsigned(Expected.Height()), AllPlanes, ZPixmap);
  if (!Image) return ::testing::AssertionFailure() << "the X window could not be read";
  const auto Free = [](XImage* I) { XDestroyImage(I); };
  const std::unique_ptr<XImage, decltype(Free)> Owned(Image, Free);
  // Stops at the first mismatch, reporting its coordinates and both values in hex.
  for (int Y = 0; Y < Expected.Height(); ++Y)
    for (int X = 0; X < Expected.Width(); ++X) {
      // Only the low 24 bits are compared, so whatever the upper bits hold makes no difference.
      const unsigned long Shown = XGetPixel(Image, X, Y) & 0xFFFFFF;
      const unsigned long Wanted = Expected.Pixel(X, Y) & 0xFFFFFF;
      if (Shown != Wanted)
        return ::testing::AssertionFailure()
               << "pixel (" << X << ", " << Y << ") shows " << std::hex << Shown
               << ", the surface holds " << Wanted;
    }
  return ::testing::AssertionSuccess();
}

}  // namespace framework::test
