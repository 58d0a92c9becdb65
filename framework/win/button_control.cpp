/*
 * Implements the BUTTON window class for push buttons and check boxes, keeping a TButtonState per
 * window in one table shared by all buttons. ButtonWindowProc frees that state on WM_NCDESTROY and
 * hands every other message to Dispatch. Dispatch routes each message to helpers that change the
 * state and repaint only on a change. A press starts with the left button, which captures the
 * mouse, or with the space bar, and ends in Release, which clicks only if the button still looks
 * pushed.
 */
#include "framework/win/button_control.h"

#include <algorithm>

#include "framework/graphics/canvas.h"
#include "framework/graphics/draw_frame_control.h"
#include "framework/graphics/font_engine.h"
#include "framework/win/focus.h"
#include "framework/win/painting.h"
#include "framework/win/system_control.h"

namespace framework {

namespace {

// Check is BST_UNCHECKED, BST_CHECKED or BST_INDETERMINATE; it stays unchecked on push buttons,
// for which SetCheck returns at once.
struct TButtonState {
  LRESULT Check = BST_UNCHECKED;
  // The pushed look, whoever set it.
  bool Pushed = false;
  // The left button went down here and is held.
  bool Tracking = false;
  // The space bar went down while focused.
  bool SpaceDown = false;
  bool Focused = false;
  // The handle set by WM_SETFONT and returned by WM_GETFONT; ControlFace makes the caption's face
  // from it.
  HFONT Font = nullptr;
};

TControlStates<TButtonState>& States() {
  static TControlStates<TButtonState> Table;
  return Table;
}

constexpr int CheckBoxSize = 13;
constexpr int CaptionGap = 4;

DWORD Kind(HWND Wnd) {
  return DWORD(GetWindowLong(Wnd, GWL_STYLE)) & BS_TYPEMASK;
}

bool IsPushButton(HWND Wnd) {
  return Kind(Wnd) == BS_PUSHBUTTON || Kind(Wnd) == BS_DEFPUSHBUTTON;
}

bool IsThreeState(HWND Wnd) {
  return Kind(Wnd) == BS_3STATE || Kind(Wnd) == BS_AUTO3STATE;
}

void Repaint(HWND Wnd) {
  InvalidateRect(Wnd, nullptr, false);
}

// Repaints only on a change, so mouse moves that keep the button pushed invalidate nothing.
void SetPushed(HWND Wnd, TButtonState& S, bool Pushed) {
  if (S.Pushed == Pushed) return;
  S.Pushed = Pushed;
  Repaint(Wnd);
}

void SetCheck(HWND Wnd, TButtonState& S, WPARAM Check) {
  if (IsPushButton(Wnd)) return;
  // Larger values clamp to BST_INDETERMINATE, which two-state boxes show as checked: BM_SETCHECK
  // with 5 gives BST_INDETERMINATE on BS_3STATE but BST_CHECKED on BS_CHECKBOX.
  LRESULT Value = LRESULT(std::min<WPARAM>(Check, BST_INDETERMINATE));
  if (Value == BST_INDETERMINATE && !IsThreeState(Wnd)) Value = BST_CHECKED;
  if (S.Check == Value) return;
  S.Check = Value;
  Repaint(Wnd);
}

// An automatic check box moves on to its next state; then the parent hears of the click, last,
// as it may destroy the button.
void Click(HWND Wnd, TButtonState& S) {
  // The comparison gives 1 for an unchecked box and 0 otherwise; three-state boxes cycle
  // unchecked, checked, indeterminate, unchecked.
  if (Kind(Wnd) == BS_AUTOCHECKBOX) SetCheck(Wnd, S, S.Check == BST_UNCHECKED);
  if (Kind(Wnd) == BS_AUTO3STATE) SetCheck(Wnd, S, WPARAM((S.Check + 1) % 3));
  NotifyParent(Wnd, BN_CLICKED);
}

// A press ends: a click when it ended pushed.
void Release(HWND Wnd, TButtonState& S) {
  // Read before SetPushed clears it. Dragging out of the button and letting go there ends
  // unpushed, so it gives no click.
  const bool Clicked = S.Pushed;
  // Both kinds of press end here, so a later space-up or capture change finds none to end.
  S.Tracking = S.SpaceDown = false;
  SetPushed(Wnd, S, false);
  if (Clicked) Click(Wnd, S);
}

void LButtonDown(HWND Wnd) {
  if (GetFocus() != Wnd) SetFocus(Wnd);
  // The state is fetched only after SetFocus, whose focus messages run other code; a window
  // without state ignores the press.
  TButtonState* S = States().Get(Wnd);
  if (!S) return;
  S->Tracking = true;
  // The capture brings WM_MOUSEMOVE and WM_LBUTTONUP here while the pointer is outside the button.
  SetCapture(Wnd);
  SetPushed(Wnd, *S, true);
}

void MouseMove(HWND Wnd, TButtonState& S, TPoint P) {
  if (!S.Tracking) return;
  TRect Client;
  GetClientRect(Wnd, Client);
  SetPushed(Wnd, S, Client.Contains(P));
}

void LButtonUp(HWND Wnd, TButtonState& S) {
  if (!S.Tracking) return;
  // No longer tracking, the WM_CAPTURECHANGED that follows leaves the push to Release.
  S.Tracking = false;
  if (GetCapture() == Wnd) ReleaseCapture();
  Release(Wnd, S);
}

void CaptureChanged(HWND Wnd, TButtonState& S) {
  // Losing the capture mid-press cancels the press without a click.
  if (!S.Tracking) return;
  S.Tracking = false;
  SetPushed(Wnd, S, false);
}

void KillFocus(HWND Wnd, TButtonState& S) {
  S.Focused = false;
  // A space press ends without a click when the focus goes, as its key-up then goes elsewhere.
  if (S.SpaceDown) {
    S.SpaceDown = false;
    SetPushed(Wnd, S, false);
  }
  Repaint(Wnd);
}

void PaintPushButton(HWND Wnd, const TButtonState& S, TCanvas& Canvas, TRect R) {
  TDeviceContext& DC = Canvas.DeviceContext();
  if (Kind(Wnd) == BS_DEFPUSHBUTTON) {
    Canvas.Brush()->SetColor(clWindowFrame);
    Canvas.FrameRect(R);
    InflateRect(R, -1, -1);
  }
  DrawFrameControl(&DC, R, DFC_BUTTON, DFCS_BUTTONPUSH | (S.Pushed ? unsigned(DFCS_PUSHED) : 0u));
  const TFontFace& Face = ControlFace(S.Font);
  const std::string Caption = GetWindowText(Wnd);
  const int Shift = S.Pushed ? 1 : 0;
  // Caption centred on the face, and one pixel right and down while pushed: a face 75 wide and
  // text 41 wide put it 17 pixels in, or 18 when pushed.
  const int X = R.Left + (R.Width() - Face.TextWidth(Caption)) / 2 + Shift;
  const int Y = R.Top + (R.Height() - Face.Height()) / 2 + Shift;
  // The clip keeps a wide caption off the frame; Restore drops it before the focus rectangle is
  // drawn.
  DC.Save();
  DC.IntersectClipRect(R);
  Face.DrawText(DC, X, Y, Caption, ColorPixel(IsWindowEnabled(Wnd) ? clBtnText : clGrayText));
  DC.Restore();
  if (S.Focused) {
    InflateRect(R, -3, -3);
    Canvas.DrawFocusRect(R);
  }
}

void PaintCheckBox(HWND Wnd, const TButtonState& S, TCanvas& Canvas, const TRect& R) {
  TDeviceContext& DC = Canvas.DeviceContext();
  // The whole client area is filled here, as WM_ERASEBKGND erases nothing.
  DC.FillRect(R, ColorPixel(clBtnFace));
  const bool Enabled = IsWindowEnabled(Wnd);
  unsigned State = DFCS_BUTTONCHECK;
  if (S.Check != BST_UNCHECKED) State |= DFCS_CHECKED;
  // The indeterminate state shows the check mark greyed.
  if (S.Check == BST_INDETERMINATE || !Enabled) State |= DFCS_INACTIVE;
  if (S.Pushed) State |= DFCS_PUSHED;
  const bool LeftText = GetWindowLong(Wnd, GWL_STYLE) & BS_LEFTTEXT;
  // With BS_LEFTTEXT the box sits at the right edge and the caption at the left.
  const int BoxLeft = LeftText ? R.Right - CheckBoxSize : R.Left;
  const int BoxTop = R.Top + (R.Height() - CheckBoxSize) / 2;
  DrawFrameControl(&DC, {BoxLeft, BoxTop, BoxLeft + CheckBoxSize, BoxTop + CheckBoxSize},
                   DFC_BUTTON, State);
  const TFontFace& Face = ControlFace(S.Font);
  const std::string Caption = GetWindowText(Wnd);
  const int X = LeftText ? R.Left : R.Left + CheckBoxSize + CaptionGap;
  const int Y = R.Top + (R.Height() - Face.Height()) / 2;
  Face.DrawText(DC, X, Y, Caption, ColorPixel(Enabled ? clBtnText : clGrayText));
  if (S.Focused) {
    const TRect Text{X - 1, Y, X + Face.TextWidth(Caption) + 1, Y + Face.Height()};
    Canvas.DrawFocusRect(Text);
  }
}

void Paint(HWND Wnd, const TButtonState& S) {
  TPaintStruct Paint;
  const HDC DC = BeginPaint(Wnd, Paint);
  if (!DC) return;
  TCanvas Canvas;
  Canvas.SetHandle(DC);
  TRect Client;
  GetClientRect(Wnd, Client);
  if (IsPushButton(Wnd))
    PaintPushButton(Wnd, S, Canvas, Client);
  else
    PaintCheckBox(Wnd, S, Canvas, Client);
  EndPaint(Wnd, Paint);
}

LRESULT GetDlgCode(HWND Wnd) {
  switch (Kind(Wnd)) {
    case BS_PUSHBUTTON: return DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON;
    case BS_DEFPUSHBUTTON: return DLGC_BUTTON | DLGC_DEFPUSHBUTTON;
    default: return DLGC_BUTTON;
  }
}

LRESULT Dispatch(HWND Wnd, TButtonState& S, UINT Msg, WPARAM W, LPARAM L) {
  switch (Msg) {
    case BM_GETCHECK: return S.Check;
    case BM_SETCHECK: SetCheck(Wnd, S, W); return 0;
    case BM_GETSTATE:
      // The check value with BST_PUSHED and BST_FOCUS added.
      return S.Check | (S.Pushed ? LRESULT(BST_PUSHED) : 0) | (S.Focused ? LRESULT(BST_FOCUS) : 0);
    case BM_SETSTATE: SetPushed(Wnd, S, W != 0); return 0;
    case BM_CLICK:
      // A disabled button ignores BM_CLICK; an enabled one clicks without showing a push.
      if (IsWindowEnabled(Wnd)) Click(Wnd, S);
      return 0;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: LButtonDown(Wnd); return 0;
    case WM_MOUSEMOVE: MouseMove(Wnd, S, LParamToPoint(L)); return 0;
    case WM_LBUTTONUP: LButtonUp(Wnd, S); return 0;
    case WM_CAPTURECHANGED: CaptureChanged(Wnd, S); return 0;
    case WM_KEYDOWN:
      if (W != VK_SPACE) return DefWindowProc(Wnd, Msg, W, L);
      // A space press starts only while no mouse press is under way.
      if (!S.Tracking && !(L & KF_PREVDOWN)) {
        S.SpaceDown = true;
        SetPushed(Wnd, S, true);
      }
      return 0;
    case WM_KEYUP:
      if (W != VK_SPACE) return DefWindowProc(Wnd, Msg, W, L);
      // Only a press the space bar started ends on its key-up.
      if (S.SpaceDown) Release(Wnd, S);
      return 0;
    case WM_SETFOCUS:
      S.Focused = true;
      Repaint(Wnd);
      return 0;
    case WM_KILLFOCUS: KillFocus(Wnd, S); return 0;
    case WM_GETDLGCODE: return GetDlgCode(Wnd);
    case WM_SETTEXT: {
      const LRESULT Done = DefWindowProc(Wnd, Msg, W, L);
      Repaint(Wnd);
      return Done;
    }
    case WM_ENABLE: Repaint(Wnd); return 0;
    case WM_SETFONT:
      S.Font = reinterpret_cast<HFONT>(W);
      if (L) Repaint(Wnd);
      return 0;
    case WM_GETFONT: return LRESULT(S.Font);
    case WM_PAINT: Paint(Wnd, S); return 0;
    // Returning 1 reports the background erased; both paint paths cover the client area
    // themselves.
    case WM_ERASEBKGND: return 1;
    default: return DefWindowProc(Wnd, Msg, W, L);
  }
}

}  // namespace

void PaintCheckBoxCopy(HWND Wnd, HDC DC, LRESULT Check) {
  const TButtonState* Held = States().Get(Wnd);
  if (!Held || !DC) return;
  // A copy, so the window's own state is untouched; a window without state or a null DC paints
  // nothing.
  TButtonState S = *Held;
  S.Check = Check;
  S.Pushed = S.Focused = false;
  TCanvas Canvas;
  Canvas.SetHandle(DC);
  TRect Client;
  GetClientRect(Wnd, Client);
  PaintCheckBox(Wnd, S, Canvas, Client);
}

LRESULT ButtonWindowProc(HWND Wnd, UINT Msg, WPARAM W, LPARAM L) {
  if (Msg == WM_NCDESTROY) {
    // WM_NCDESTROY is a window's last message, so its state is freed here.
    States().Free(Wnd);
    return DefWindowProc(Wnd, Msg, W, L);
  }
  TButtonState* S = States().Get(Wnd);
  if (!S) return DefWindowProc(Wnd, Msg, W, L);
  return Dispatch(Wnd, *S, Msg, W, L);
}

TWndClass ButtonWindowClass() {
  return {0, &ButtonWindowProc, IDC_ARROW, clNone, "BUTTON"};
}

}  // namespace framework
