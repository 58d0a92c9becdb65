/*
 * Mirrors the window system's visible top-level windows as X windows over one Xlib connection held
 * in TImpl. Present pumps the message queue, then drops, creates and repaints live windows,
 * restacks them and moves the X focus to the active window, syncing only when requests were sent.
 * Step presents, blocks in poll until an X event, the next virtual timer or MaxWait, hands each X
 * event to the live window it names, moves the virtual clock on and presents again. Construction
 * swaps the simulated screen size for the real one; destruction drops the live windows, closes the
 * connection and restores the simulated size.
 */
#include "framework/display/display.h"

#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <X11/extensions/XShm.h>
#include <poll.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <map>
#include <vector>

#include "framework/display/live_window.h"
#include "framework/display/x_errors.h"
#include "framework/display/x_input.h"
#include "framework/display/x_server.h"
#include "framework/rtl/exceptions.h"
#include "framework/win/damage.h"
#include "framework/win/focus.h"
#include "framework/win/message_queue.h"
#include "framework/win/messages.h"
#include "framework/win/system_metrics.h"
#include "framework/win/timers.h"
#include "framework/win/top_level_windows.h"
#include "framework/win/window.h"
#include "framework/win/window_position.h"

namespace framework {

namespace {

using TClock = std::chrono::steady_clock;

Display* Connect() {
  const char* Name = std::getenv("DISPLAY");
  // An unset and an empty DISPLAY are treated alike.
  if (!Name || !*Name) throw Exception("No X display to run on: DISPLAY is not set");
  Display* Connection = XOpenDisplay(Name);
  if (!Connection)
    throw Exception(std::string("Cannot open the X display DISPLAY names (\"") + Name + "\")");
  return Connection;
}

// Gathers the default screen, visual and depth once, and interns the atoms used for titles and the
// close protocol, creating any the server lacks.
TXServer Describe(Display* D) {
  TXServer S;
  S.Connection = D;
  S.Screen = DefaultScreen(D);
  S.Root = RootWindow(D, S.Screen);
  S.DefaultVisual = DefaultVisual(D, S.Screen);
  S.Depth = DefaultDepth(D, S.Screen);
  S.WmProtocols = XInternAtom(D, "WM_PROTOCOLS", False);
  S.WmDeleteWindow = XInternAtom(D, "WM_DELETE_WINDOW", False);
  S.NetWmName = XInternAtom(D, "_NET_WM_NAME", False);
  S.Utf8String = XInternAtom(D, "UTF8_STRING", False);
  // Records whether the server offers the MIT-SHM extension. Whether a window actually uses it is
  // reported by SharedMemory below.
  S.SharedMemory = XShmQueryExtension(D);
  return S;
}

bool IsPopup(HWND Wnd) {
  // A window with none of the WS_CAPTION bits counts as a popup, which later keeps window manager
  // moves from reaching it.
  return !(GetWindowLong(Wnd, GWL_STYLE) & WS_CAPTION);
}

}  // namespace

struct TDisplay::TImpl {
  TXServer Server;
  TSize SimulatedScreen;
  // Owns one live window per shown top-level handle. Removing an entry destroys its TLiveWindow.
  std::map<HWND, std::unique_ptr<TLiveWindow>> Windows;
  // Bottom to top, as last stacked.
  std::vector<HWND> Order;
  // The window the X keyboard focus was last given to, or came from.
  HWND Focused;
  TXInput Input;
  // Starts at construction, so the first Tick counts from when the display opened.
  TClock::time_point LastTick = TClock::now();

  // Linear search, because events name X windows while the map is keyed by handle.
  TLiveWindow* FindX(Window W) {
    for (auto& [Wnd, Live] : Windows)
      if (Live->XWindow() == W) return Live.get();
    return nullptr;
  }
  Window XOf(HWND Wnd) const {
    const auto Found = Windows.find(Wnd);
    // Yields 0 for a handle with no live window, including a null owner handle.
    return Found == Windows.end() ? 0 : Found->second->XWindow();
  }

  void Tick();
  void Present();
  void DropHidden(const std::vector<TTopLevelWindow>& Shown);
  void ShowAll(const std::vector<TTopLevelWindow>& Shown);
  void Restack(const std::vector<TTopLevelWindow>& Shown);
  void FollowActivation();
  int WaitTime(unsigned MaxWait) const;
  void Wait(unsigned MaxWait);
  void Handle(XEvent& Event);
  void TakeFocus(const TLiveWindow& Window);
  void Configured(const XConfigureEvent& Event, TLiveWindow& Window);
};

// The virtual clock moves on by the whole milliseconds that really passed; the rest is kept for
// the next tick, so that the two clocks never drift apart.
void TDisplay::TImpl::Tick() {
  // duration_cast truncates: after 1.7 ms, one millisecond is passed on and LastTick moves by
  // exactly 1 ms, so 0.7 ms carries into the next tick.
  const auto Passed =
      std::chrono::duration_cast<std::chrono::milliseconds>(TClock::now() - LastTick);
  LastTick += Passed;
  CatchUp(uint64_t(Passed.count()));
}

// A present that sent nothing needs no round trip to the server.
void TDisplay::TImpl::Present() {
  // Posted messages are handled first, so the windows' visibility, positions and surfaces are
  // current when they are read.
  ProcessMessages();
  // NextRequest is the serial the next request will get; if it is unchanged afterwards, nothing
  // was sent.
  const unsigned long Before = NextRequest(Server.Connection);
  const std::vector<TTopLevelWindow> Shown = VisibleTopLevelWindows();
  DropHidden(Shown);
  ShowAll(Shown);
  Restack(Shown);
  FollowActivation();
  if (NextRequest(Server.Connection) != Before) XSync(Server.Connection, False);
}

void TDisplay::TImpl::DropHidden(const std::vector<TTopLevelWindow>& Shown) {
  // Drops the live window of any handle that is no longer in the shown list.
  std::erase_if(Windows, [&](const auto& Entry) {
    return std::none_of(Shown.begin(), Shown.end(),
                        [&](const TTopLevelWindow& T) { return T.Wnd == Entry.first; });
  });
}

void TDisplay::TImpl::ShowAll(const std::vector<TTopLevelWindow>& Shown) {
  for (const TTopLevelWindow& Top : Shown) {
    // operator[] inserts an empty pointer for a handle seen for the first time, and the next line
    // fills it.
    auto& Live = Windows[Top.Wnd];
    if (!Live)
      Live = std::make_unique<TLiveWindow>(Server, Top.Wnd, Top.Rect, IsPopup(Top.Wnd),
                                           XOf(GetWindow(Top.Wnd, GW_OWNER)));
    // TakeDamage is called on each Present, so each damaged area is sent once.
    Live->Show(Top.Rect, GetWindowText(Top.Wnd), *Top.Surface, TakeDamage(Top.Wnd));
  }
}

// Raising each window from the bottom up leaves them in the window system's order, also under
// a window manager, which sees each raise as a request.
void TDisplay::TImpl::Restack(const std::vector<TTopLevelWindow>& Shown) {
  std::vector<HWND> Now;
  for (const TTopLevelWindow& Top : Shown) Now.push_back(Top.Wnd);
  // An unchanged stacking order costs no requests.
  if (Now == Order) return;
  Order = Now;
  for (HWND Wnd : Order) XRaiseWindow(Server.Connection, XOf(Wnd));
}

// The keyboard goes where the window system's activation is. A window not mapped yet cannot
// take the focus; it is given once its MapNotify has come.
void TDisplay::TImpl::FollowActivation() {
  const HWND Active = GetActiveWindow();
  if (Active == Focused) return;
  const auto Found = Windows.find(Active);
  // Focused is left as it was, so the next Present tries again once the window is mapped.
  if (Found == Windows.end() || !Found->second->Mapped()) return;
  XSetInputFocus(Server.Connection, Found->second->XWindow(), RevertToParent, CurrentTime);
  Focused = Active;
}

int TDisplay::TImpl::WaitTime(unsigned MaxWait) const {
  uint64_t Due;
  // With no timer pending, ~0u means wait without limit, which poll takes as -1.
  if (!NextTimerDue(Due)) return MaxWait == ~0u ? -1 : int(MaxWait);
  const uint64_t Now = VirtualTime();
  // An overdue timer gives 0, so poll returns at once. A timer due at 150 with the clock at 120
  // and MaxWait 100 gives min(30, 100) = 30.
  const uint64_t ToTimer = Due > Now ? Due - Now : 0;
  return int(std::min<uint64_t>(ToTimer, MaxWait));
}

void TDisplay::TImpl::Wait(unsigned MaxWait) {
  // Events Xlib has already read into its queue no longer show on the socket, so polling would
  // block in spite of them.
  if (XPending(Server.Connection)) return;
  pollfd Connection{ConnectionNumber(Server.Connection), POLLIN, 0};
  // The result of poll is not needed: Step drains whatever has arrived.
  poll(&Connection, 1, WaitTime(MaxWait));
}

void TDisplay::TImpl::Handle(XEvent& Event) {
  // Events for X windows that have no live window are ignored.
  TLiveWindow* Window = FindX(Event.xany.window);
  if (!Window) return;
  switch (Event.type) {
    case KeyPress:
    case KeyRelease:
    case ButtonPress:
    case ButtonRelease:
    // The clock is brought up to now before the input is fed, so timers and input see the same
    // time.
    case MotionNotify: Tick(); return Input.Feed(Event, *Window);
    case Expose:
      return Window->Exposed(
          Bounds(Event.xexpose.x, Event.xexpose.y, Event.xexpose.width, Event.xexpose.height));
    case MapNotify: return Window->SetMapped(true);
    case UnmapNotify: return Window->SetMapped(false);
    case FocusIn: return TakeFocus(*Window);
    case ConfigureNotify: return Configured(Event.xconfigure, *Window);
    case ClientMessage:
      // The window manager's close request becomes a posted WM_CLOSE, which the window system
      // handles like any other close.
      if (Event.xclient.message_type == Server.WmProtocols &&
          Atom(Event.xclient.data.l[0]) == Server.WmDeleteWindow)
        PostMessage(Window->Handle(), WM_CLOSE);
      return;
    default: return;
  }
}

void TDisplay::TImpl::TakeFocus(const TLiveWindow& Window) {
  // Focused is set first, so that FollowActivation does not send the focus back to the window it
  // came from.
  Focused = Window.Handle();
  if (GetActiveWindow() != Window.Handle()) SetActiveWindow(Window.Handle());
}

// A window manager that moves a window tells where with a synthetic event in root coordinates;
// the window system follows, so that drop-downs open beside their control on the real screen.
void TDisplay::TImpl::Configured(const XConfigureEvent& Event, TLiveWindow& Window) {
  // Only synthetic ConfigureNotify events carry root coordinates. Real ones, and any event for a
  // popup, are ignored.
  if (!Event.send_event || Window.Popup()) return;
  const TRect& R = Window.Rect();
  // An event for the position the window already has changes nothing, so no SetWindowPos is made.
  if (Event.x == R.Left && Event.y == R.Top) return;
  Window.Moved({Event.x, Event.y});
  // The flags keep the size, the stacking order and the activation as they are; only the position
  // changes.
  SetWindowPos(Window.Handle(), HWND(), Event.x, Event.y, 0, 0,
               SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

TDisplay::TDisplay() : F(std::make_unique<TImpl>()) {
  // Connect raises before anything else changes, so a failed construction leaves the screen size
  // untouched.
  Display* D = Connect();
  CountXErrors();
  // With detectable auto-repeat, a held key sends repeated presses without release events between
  // them.
  XkbSetDetectableAutoRepeat(D, True, nullptr);
  F->Server = Describe(D);
  // The simulated size is saved before SetScreenSize overwrites it, so the destructor can put it
  // back.
  F->SimulatedScreen = {GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
  SetScreenSize(DisplayWidth(D, F->Server.Screen), DisplayHeight(D, F->Server.Screen));
}

TDisplay::~TDisplay() {
  // The live windows are destroyed while the connection is still open.
  F->Windows.clear();
  XCloseDisplay(F->Server.Connection);
  SetScreenSize(F->SimulatedScreen.cx, F->SimulatedScreen.cy);
}

bool TDisplay::Available() {
  // Opens a connection and closes it at once, only to see whether the server answers.
  const char* Name = std::getenv("DISPLAY");
  if (!Name || !*Name) return false;
  Display* Connection = XOpenDisplay(Name);
  if (Connection) XCloseDisplay(Connection);
  return Connection != nullptr;
}

void TDisplay::Present() {
  F->Present();
}

void TDisplay::Step(unsigned MaxWait) {
  // Presenting before the wait means the user sees the current state while the display blocks.
  F->Present();
  F->Wait(MaxWait);
  // Drains every queued event, including any that arrived while earlier ones were handled.
  while (XPending(F->Server.Connection)) {
    XEvent Event;
    XNextEvent(F->Server.Connection, &Event);
    F->Handle(Event);
  }
  // The clock moves on after the events, so timers that came due during the wait fire before the
  // final Present shows their effects.
  F->Tick();
  F->Present();
}

// ~0u lets WaitTime wait without limit when no timer is pending.
void TDisplay::RunUntil(const std::function<bool()>& Done) {
  while (!Done()) Step(~0u);
}

bool TDisplay::StepUntil(const std::function<bool()>& Done, unsigned Timeout) {
  const auto End = TClock::now() + std::chrono::milliseconds(Timeout);
  while (!Done()) {
    const auto Left = std::chrono::duration_cast<std::chrono::milliseconds>(End - TClock::now());
    // Once the time is up, Done is asked one last time and its answer is returned. With a Timeout
    // of 50, a loop that has used all 50 ms returns Done() instead of stepping again.
    if (Left.count() <= 0) return Done();
    // Each step waits no longer than the time that is left.
    Step(unsigned(Left.count()));
  }
  return true;
}

unsigned long TDisplay::XWindowOf(HWND Wnd) const {
  return F->XOf(Wnd);
}

bool TDisplay::SharedMemory() const {
  // True as soon as any live window reports a shared image.
  return std::any_of(F->Windows.begin(), F->Windows.end(),
                     [](const auto& Entry) { return Entry.second->SharedImage(); });
}

}  // namespace framework
