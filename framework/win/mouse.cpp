/*
 * Turns raw pointer moves and button presses into the messages a desktop sends. Each Raw entry
 * point first runs the messages already posted and updates the desktop's cursor position or key
 * table. An active scroll-bar drag may then take the event. Otherwise FindTarget picks a window,
 * and SendMouse sends it WM_SETCURSOR and a client or non-client mouse message. A press also asks
 * an inactive top-level window about activation, and the desktop's LastPress record decides
 * between a click and a double click.
 */
#include "framework/win/mouse.h"

#include <algorithm>
#include <cstdlib>

#include "framework/win/desktop.h"
#include "framework/win/focus.h"
#include "framework/win/message_queue.h"
#include "framework/win/scroll_bar.h"
#include "framework/win/system_metrics.h"
#include "framework/win/window.h"

namespace framework {

namespace {

// Indexed by TMouseButton, so its order must follow that enum's order.
constexpr WORD ButtonKeys[] = {VK_LBUTTON, VK_RBUTTON, VK_MBUTTON};

// Each button owns three consecutive messages (down, up, double click), so Offset is 0, 1 or 2.
// For example, button 1 with Offset 2 gives 0x0101 + 3 + 2, which is WM_RBUTTONDBLCLK.
UINT ButtonMessage(TMouseButton Button, int Offset) {
  return WM_LBUTTONDOWN + 3 * UINT(Button) + UINT(Offset);
}

WPARAM KeyFlags() {
  const auto& Keys = Desktop().KeysDown;
  WPARAM Flags = 0;
  if (Keys[VK_LBUTTON]) Flags |= MK_LBUTTON;
  if (Keys[VK_RBUTTON]) Flags |= MK_RBUTTON;
  if (Keys[VK_MBUTTON]) Flags |= MK_MBUTTON;
  if (Keys[VK_SHIFT]) Flags |= MK_SHIFT;
  if (Keys[VK_CONTROL]) Flags |= MK_CONTROL;
  return Flags;
}

// Where a mouse event goes, and what part of the window it is over.
struct TMouseTarget {
  HWND Wnd;
  LRESULT Hit = HTNOWHERE;
  // Set only for the capture window, which gets every event as client input and gets no
  // WM_SETCURSOR.
  bool Captured = false;
};

// A disabled window takes no input, nor does anything inside it: the press goes to the window
// that holds the outermost disabled one.
HWND EnabledHolder(HWND Wnd) {
  // The walk goes outward, so the outermost disabled window decides. A disabled top-level window
  // gives null, and the event goes nowhere.
  HWND Holder = Wnd;
  for (const TWindow* W = FindWindowRecord(Wnd); W; W = FindWindowRecord(W->Parent))
    if (W->Style & WS_DISABLED) Holder = W->Parent;
  return Holder;
}

// A live capture window takes every event. A window that answers HTTRANSPARENT passes the event to
// its parent. When no window takes it, the target's Wnd is null.
TMouseTarget FindTarget() {
  const TDesktop& D = Desktop();
  if (IsWindow(D.Capture)) return {D.Capture, HTCLIENT, true};
  HWND Wnd = WindowFromPoint(D.CursorPos);
  while (Wnd) {
    Wnd = EnabledHolder(Wnd);
    if (!Wnd) break;
    const LRESULT Hit = SendMessage(Wnd, WM_NCHITTEST, 0, PointToLParam(D.CursorPos));
    if (Hit != HTTRANSPARENT) return {Wnd, Hit};
    const TWindow* W = FindWindowRecord(Wnd);
    Wnd = W ? W->Parent : HWND();
  }
  return {};
}

void SendMouse(const TMouseTarget& Target, UINT ClientMsg) {
  if (!Target.Wnd) return;
  const TPoint Screen = Desktop().CursorPos;
  if (!Target.Captured) {
    SendMessage(Target.Wnd, WM_SETCURSOR, WPARAM(Target.Wnd),
                MAKELPARAM(WORD(Target.Hit), WORD(ClientMsg)));
  }
  if (Target.Hit == HTCLIENT) {
    TPoint Client = Screen;
    ScreenToClient(Target.Wnd, Client);
    DeliverMessage(Target.Wnd, ClientMsg, KeyFlags(), PointToLParam(Client));
  } else if (Target.Hit != HTNOWHERE && Target.Hit != HTERROR) {
    // Moves the message into the non-client block at the same offset: WM_LBUTTONDOWN (0x0101)
    // becomes WM_NCLBUTTONDOWN (0x0121).
    DeliverMessage(Target.Wnd, ClientMsg - WM_MOUSEMOVE + WM_NCMOUSEMOVE, WPARAM(Target.Hit),
                   PointToLParam(Screen));
  }
}

// Asks an inactive top-level window whether the press activates it; false when the press is
// eaten.
bool MouseActivate(const TMouseTarget& Target, UINT ClientMsg) {
  TWindow* W = FindWindowRecord(Target.Wnd);
  if (Target.Captured || !W) return true;
  const HWND Top = TopLevelRecord(*W).Handle;
  if (Top == Desktop().Active) return true;
  const LRESULT Answer = SendMessage(Target.Wnd, WM_MOUSEACTIVATE, WPARAM(Top),
                                     MAKELPARAM(WORD(Target.Hit), WORD(ClientMsg)));
  if ((Answer == MA_ACTIVATE || Answer == MA_ACTIVATEANDEAT) && CanActivate(Top))
    ActivateWindow(Top, WA_CLICKACTIVE);
  // The two eat answers drop the press even when the window was activated.
  return Answer != MA_ACTIVATEANDEAT && Answer != MA_NOACTIVATEANDEAT;
}

bool IsDoubleClick(const TMouseTarget& Target, TMouseButton Button) {
  const TDesktop& D = Desktop();
  const TLastPress& Last = D.LastPress;
  return Target.Wnd == Last.Wnd && int(Button) == Last.Button &&
         D.Time - Last.Time <= GetDoubleClickTime() &&
         std::abs(D.CursorPos.X - Last.Screen.X) <= GetSystemMetrics(SM_CXDOUBLECLK) / 2 &&
         std::abs(D.CursorPos.Y - Last.Screen.Y) <= GetSystemMetrics(SM_CYDOUBLECLK) / 2 &&
         (GetClassStyle(Target.Wnd) & CS_DBLCLKS);
}

void MoveTo(TPoint Screen) {
  // Skipping an unchanged position avoids a spare WM_MOUSEMOVE.
  if (Screen != Desktop().CursorPos) RawPointerMove(Screen);
}

}  // namespace

bool GetCursorPos(TPoint& P) {
  P = Desktop().CursorPos;
  return true;
}

bool SetCursorPos(int X, int Y) {
  RawPointerMove({X, Y});
  return true;
}

void RawPointerMove(TPoint Screen) {
  ProcessPostedMessages();
  TDesktop& D = Desktop();
  // Keeps the cursor on screen: on a screen 800 wide, X = 900 becomes 799.
  D.CursorPos = {std::clamp(Screen.X, 0, D.Screen.cx - 1),
                 std::clamp(Screen.Y, 0, D.Screen.cy - 1)};
  if (!ScrollBarTrackingMove()) SendMouse(FindTarget(), WM_MOUSEMOVE);
  ProcessMessages();
}

void RawButtonDown(TMouseButton Button, TPoint Screen) {
  MoveTo(Screen);
  ProcessPostedMessages();
  // Set before any message goes out, so KeyFlags already reports this button as held.
  Desktop().KeysDown[ButtonKeys[Button]] = true;
  if (ScrollBarTrackingButton(false)) return ProcessMessages();
  TMouseTarget Target = FindTarget();
  UINT Msg = ButtonMessage(Button, 0);
  if (!MouseActivate(Target, Msg)) return ProcessMessages();
  // Activation can change the windows, so the target is found again.
  Target = FindTarget();
  TDesktop& D = Desktop();
  if (IsDoubleClick(Target, Button)) {
    Msg = ButtonMessage(Button, 2);
    // Cleared so that a third quick press counts as a single click.
    D.LastPress = {};
  } else {
    D.LastPress = {Target.Wnd, int(Button), D.Time, D.CursorPos};
  }
  SendMouse(Target, Msg);
  ProcessMessages();
}

void RawButtonUp(TMouseButton Button, TPoint Screen) {
  MoveTo(Screen);
  ProcessPostedMessages();
  // Cleared first, so the up message's flags no longer list this button.
  Desktop().KeysDown[ButtonKeys[Button]] = false;
  if (!ScrollBarTrackingButton(Button == mbLeft)) SendMouse(FindTarget(), ButtonMessage(Button, 1));
  ProcessMessages();
}

}  // namespace framework
