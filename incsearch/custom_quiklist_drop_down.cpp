/*
 * The combo's window setup, painting, button mouse handling, and the opening and closing of its
 * drop-down. CreateWnd puts IncWndProc in front of the edit's window procedure, so the edit's
 * colour requests are answered from FCanvas. WMPaint and WMEraseBkgnd lend their device context to
 * FCanvas for the length of the message. A press on the button captures the mouse and sets
 * FTracking; TrackButton keeps FButtonPressed in step with the pointer, and StopTracking releases
 * the capture. DropDown creates the list when needed and hands it to DoDropDown; CloseUp runs
 * DoCloseUp through CloseAfterHandler together with OnCloseUp.
 */
#include "common/button_edit_frame.h"
#include "common/drop_down_closing.h"
#include "common/drop_down_placement.h"
#include "common/grid_cell_editor.h"
#include "framework/controls/application.h"
#include "framework/controls/new_style_controls.h"
#include "framework/controls/screen.h"
#include "framework/graphics/draw_frame_control.h"
#include "framework/rtl/guards.h"
#include "framework/rtl/string_functions.h"
#include "framework/win/mouse.h"
#include "framework/win/painting.h"
#include "framework/win/system_metrics.h"
#include "framework/win/window.h"
#include "incsearch/custom_quiklist.h"
#include "incsearch/drop_down_options.h"

namespace tarvex {

using namespace framework;

void TCustomQuiklist::CreateParams(TCreateParams& Params) {
  TCustomEdit::CreateParams(Params);
  Params.WindowClass.style |= CS_SAVEBITS;
  // EM_SETRECTNP, which SetEditRect sends, acts only on multiline edit controls, so ES_MULTILINE
  // is what lets the text area be kept clear of the button.
  Params.Style |= DWORD(ES_MULTILINE) | DWORD(WS_CLIPCHILDREN);
}

// The edit's window gets a procedure of the combo's own in front of the framework's, which
// answers the edit's colour request from the painting canvas.
void TCustomQuiklist::CreateWnd() {
  TCustomEdit::CreateWnd();
  SetEditRect();
  // A recreated window still has the old subclass recorded, so the old procedure is put back
  // first, but only while there is a parent.
  if (FObjectInstance) {
    if (Parent()) SetWindowLong(Handle(), GWL_WNDPROC, FOldWndProc);
    FObjectInstance = nullptr;
  }
  FObjectInstance = WNDPROC(
      [this](HWND Wnd, UINT Msg, WPARAM W, LPARAM L) { return IncWndProc(Wnd, Msg, W, L); });
  // SetWindowLong returns the procedure it replaces, and IncWndProc forwards every message it does
  // not answer to that procedure.
  FOldWndProc = SetWindowLong(Handle(), GWL_WNDPROC, FObjectInstance);
}

LRESULT TCustomQuiklist::IncWndProc(HWND Wnd, UINT Msg, WPARAM W, LPARAM L) {
  const WNDPROC Old = FOldWndProc;
  // On WM_DESTROY the old procedure is restored and FObjectInstance is cleared, so a later
  // CreateWnd does not restore it a second time; the message itself still goes on to Old.
  if (Msg == WM_DESTROY && FObjectInstance) {
    if (Parent()) SetWindowLong(Wnd, GWL_WNDPROC, FOldWndProc);
    FObjectInstance = nullptr;
  }
  // This message is answered here and never forwarded: the DC takes the canvas's font and brush
  // colours, and the brush colour becomes the result.
  if (Msg == CN_CTLCOLOREDIT) {
    SetCanvasBackGroundColors();
    const auto DC = reinterpret_cast<HDC>(W);
    DC->SetTextColor(TColor(ColorToRGB(FCanvas->Font()->Color())));
    DC->SetBkColor(TColor(ColorToRGB(FCanvas->Brush()->Color())));
    return LRESULT(FCanvas->Brush()->Color());
  }
  return CallWindowProc(Old, Wnd, Msg, W, L);
}

void TCustomQuiklist::SetCanvasBackGroundColors() {
  FCanvas->Brush()->SetColor(Color());
  FCanvas->Font()->SetColor(Font()->Color());
}

void TCustomQuiklist::SetCanvasTextColors() {
  // A combo painted as a grid cell uses the highlight colours for its text area; everywhere else
  // the text colours are the same as the background colours.
  if (PaintsAsGridCell(*this)) {
    FCanvas->Brush()->SetColor(clHighlight);
    FCanvas->Font()->SetColor(clHighlightText);
    return;
  }
  SetCanvasBackGroundColors();
}

void TCustomQuiklist::GetTextMargins(TPoint& Margins) {
  Margins = ButtonEditTextMargins(*this, FTextHeight);
}

// The text never runs under the button.
void TCustomQuiklist::SetEditRect() {
  if (!HandleAllocated()) return;
  TRect R;
  Perform(EM_GETRECT, 0, LPARAM(&R));
  // When the button is hidden, a width of 0 is passed, so the text may use the full width.
  R = ButtonEditRect(*this, R, FTextHeight, GetComboButtonVisible() ? FButtonWidth : 0);
  Perform(EM_SETRECTNP, 0, LPARAM(&R));
}

int TCustomQuiklist::CalculateListWidth() {
  // Example: with Width 100 and a border width of 1, the list is 102 wide under new-style controls
  // and 96 wide otherwise.
  if (NewStyleControls) return Width() + 2 * GetSystemMetrics(SM_CXBORDER);
  return Width() - 4;
}

bool TCustomQuiklist::GetComboButtonVisible() const {
  const bool Designing = ComponentState().Contains(csDesigning);
  if (FShowComboButton == scAlways) return true;
  if (FShowComboButton == scNever) return false;
  // A paint copy ignores focus, so under the focus-dependent setting only the designer shows the
  // button on copies.
  if (ControlState().Contains(csPaintCopy)) return Designing;
  return Focused() || Designing;
}

void TCustomQuiklist::DrawComboButton(HDC DC) {
  if (!GetComboButtonVisible()) return;
  unsigned Flags = DFCS_SCROLLCOMBOBOX;
  // The pressed look is used only when the button is active; a disabled combo, or one that cannot
  // drop down, always draws it inactive.
  if (!CanDropDown() || !Enabled())
    Flags |= DFCS_INACTIVE;
  else if (FButtonPressed)
    Flags |= DFCS_FLAT | DFCS_PUSHED;
  // FButtonRect is recomputed on each draw, and SetComboButtonPressed invalidates only this last
  // drawn rectangle.
  FButtonRect = ButtonEditButtonRect(*this, FButtonWidth);
  DrawFrameControl(DC, FButtonRect, DFC_SCROLL, Flags);
}

void TCustomQuiklist::DefaultTextRect(const TRect& R, const TPoint& Margins, const std::string& S) {
  FCanvas->TextRect(R, Margins.X, Margins.Y, S);
}

std::string TCustomQuiklist::GetDisplayText(bool) {
  return Text();
}

void TCustomQuiklist::WMPaint(TMessage& Message) {
  TPaintStruct Paint;
  HDC DC = reinterpret_cast<HDC>(Message.WParam);
  // A DC passed in WParam is painted into directly; otherwise BeginPaint supplies one, and the
  // scope guard ends it on every exit path, exceptions included.
  const bool OwnContext = !DC;
  if (OwnContext) DC = BeginPaint(Handle(), Paint);
  const bool PaintCopy = ControlState().Contains(csPaintCopy);
  FCanvas->SetHandle(DC);
  TScopeExit Release([&] {
    FCanvas->SetHandle(nullptr);
    if (OwnContext) EndPaint(Handle(), Paint);
  });
  FCanvas->SetFont(Font());
  TRect R = ClientRect();
  if (IsFlatSingle(*this)) {
    R = DrawFlatFrame(*FCanvas, R);
    R.Right -= 1;
  }
  if (GetComboButtonVisible()) R.Right -= FButtonWidth;
  DrawComboButton(DC);
  TPoint Margins;
  GetTextMargins(Margins);
  // Button visibility can change with focus, so the formatting rectangle is reset on every paint.
  SetEditRect();
  SetCanvasTextColors();
  std::string S = GetDisplayText(PaintCopy);
  if (CharCase() == ecUpperCase) S = AnsiUpperCase(S);
  if (CharCase() == ecLowerCase) S = AnsiLowerCase(S);
  // Unfocused or copied combos draw GetDisplayText themselves, and this may differ from Text. A
  // focused combo lets the edit paint into the same DC, which draws the caret and the selection.
  if (PaintCopy || !Focused()) {
    DefaultTextRect(R, Margins, S);
  } else {
    TMessage Own{WM_PAINT, WPARAM(DC), 0, 0};
    TCustomEdit::WndProc(Own);
  }
  if (PaintsAsGridCell(*this)) FCanvas->DrawFocusRect(R);
}

void TCustomQuiklist::WMEraseBkgnd(TMessage& Message) {
  const auto DC = reinterpret_cast<HDC>(Message.WParam);
  FCanvas->SetHandle(DC);
  TScopeExit Release([this] { FCanvas->SetHandle(nullptr); });
  TRect R = ClientRect();
  const bool Flat = IsFlatSingle(*this);
  if (Flat) R = DrawFlatFrame(*FCanvas, R);
  SetCanvasBackGroundColors();
  // The whole area is first filled with the background colour and the text area is then filled
  // again with the text colours, so in a grid cell only the text area shows the highlight.
  FCanvas->FillRect(R);
  if (Flat) R.Right -= 1;
  SetCanvasTextColors();
  if (GetComboButtonVisible()) R.Right -= FButtonWidth;
  FCanvas->FillRect(R);
  DrawComboButton(DC);
  // A result of 1 tells Windows the background has been erased.
  Message.Result = 1;
}

void TCustomQuiklist::SetComboButtonPressed(bool Value) {
  FButtonPressed = Value;
  if (!HandleAllocated()) return;
  InvalidateRect(Handle(), &FButtonRect, false);
  // UpdateWindow repaints the button immediately, so the pressed look appears before the drop-down
  // opens.
  UpdateWindow(Handle());
}

void TCustomQuiklist::SetFocused(bool Value) {
  if (Value) {
    if (!Focused()) SetFocus();
    return;
  }
  StopTracking();
  SetComboButtonPressed(false);
}

TRect TCustomQuiklist::ButtonHitRect() const {
  // The hit area is a full-height strip FButtonWidth wide at the right edge. It is computed on its
  // own and does not use FButtonRect.
  return {ClientWidth() - FButtonWidth, 0, ClientWidth(), ClientHeight()};
}

bool TCustomQuiklist::TrackButton(int X, int Y) {
  if (GetComboButtonVisible()) {
    const bool Pressed = ButtonHitRect().Contains({X, Y});
    // With the button hidden, FButtonPressed is left as it is and returned unchanged.
    if (Pressed != FButtonPressed) SetComboButtonPressed(Pressed);
  }
  return FButtonPressed;
}

void TCustomQuiklist::StopTracking() {
  if (!FTracking) return;
  // (-1,-1) lies outside the hit area, so the button is redrawn released before the capture ends.
  TrackButton(-1, -1);
  FTracking = false;
  SetMouseCapture(false);
}

void TCustomQuiklist::WMLButtonDown(TMessage& Message) {
  const bool WasFocused = Focused();
  const bool WasOpen = DropDownVisible();
  const TPoint P = LParamToPoint(Message.LParam);
  if (!TrackButton(P.X, P.Y)) {
    TCustomEdit::WndProc(Message);
    // The text is selected only when this press brought the focus, so a click inside an already
    // focused combo just places the caret.
    if (!WasFocused && AutoSelect()) SelectAll();
    return;
  }
  SetFocused(true);
  // If the focus did not arrive, tracking ends and the button is released.
  if (!Focused()) return SetFocused(false);
  SetMouseCapture(true);
  FTracking = true;
  // WasOpen is read before focusing, so a press on the button while the list is open closes it;
  // any other press opens the list as a user action.
  if (WasOpen && DropDownVisible())
    CloseUp();
  else
    DropDown(dsUserAction);
}

// A drag from the button into the open list becomes a press there, which the list tracks.
void TCustomQuiklist::WMMouseMove(TMessage& Message) {
  if (!FTracking) return TCustomEdit::WndProc(Message);
  const TPoint P = LParamToPoint(Message.LParam);
  TrackButton(P.X, P.Y);
  if (!DropDownVisible()) return;
  TWinControl* List = DropDownList();
  TPoint At = P;
  framework::ClientToScreen(Handle(), At);
  framework::ScreenToClient(List->Handle(), At);
  if (!List->ClientRect().Contains(At)) return;
  // Tracking and the capture end before the synthetic press, so the list receives the press and
  // tracks it from there.
  StopTracking();
  SendMessage(List->Handle(), WM_LBUTTONDOWN, 0, MAKELPARAM(WORD(At.X), WORD(At.Y)));
}

void TCustomQuiklist::WMLButtonUp(TMessage& Message) {
  // The release that ends a tracked press never reaches the edit.
  if (FTracking) return StopTracking();
  TCustomEdit::WndProc(Message);
}

void TCustomQuiklist::WMLButtonDblClk(TMessage& Message) {
  // A double click on the button is swallowed, so the edit does not act on it.
  if (GetComboButtonVisible() && ButtonHitRect().Contains(LParamToPoint(Message.LParam))) return;
  TCustomEdit::WndProc(Message);
}

void TCustomQuiklist::WMSetCursor(TMessage& Message) {
  // WM_SETCURSOR carries only a hit-test code, not a point, so the cursor position is read here.
  if (GetComboButtonVisible() && SHORT(LOWORD(uintptr_t(Message.LParam))) == HTCLIENT) {
    TPoint P;
    GetCursorPos(P);
    if (ButtonHitRect().Contains(ScreenToClient(P))) {
      InitApplication();
      framework::SetCursor(Screen->Cursors(FButtonCursor));
      Message.Result = TRUE;
      return;
    }
  }
  TCustomEdit::WndProc(Message);
}

void TCustomQuiklist::WMKillFocus(TMessage& Message) {
  CloseUp();
  TCustomEdit::WndProc(Message);
}

// A press elsewhere closes the drop-down; the combo's own presses and its drop-down's do not.
void TCustomQuiklist::CMCancelMode(TMessage& Message) {
  const auto* Sender = reinterpret_cast<const TControl*>(Message.LParam);
  if (Sender != this && Sender != DropDownList()) CloseUp();
  TCustomEdit::WndProc(Message);
}

void TCustomQuiklist::CMEnabledChanged(TMessage& Message) {
  TCustomEdit::WndProc(Message);
  Invalidate();
}

void TCustomQuiklist::CMFontChanged(TMessage& Message) {
  TCustomEdit::WndProc(Message);
  Invalidate();
  TDropDownOptions* Options = DropDownListOptions();
  // The flag is set again only while it is already true, so options that have a font of their own
  // are left alone. Colour and Ctl3D are handled the same way below.
  if (Options && Options->ParentFont()) Options->SetParentFont(true);
}

void TCustomQuiklist::CMColorChanged(TMessage& Message) {
  TCustomEdit::WndProc(Message);
  TDropDownOptions* Options = DropDownListOptions();
  if (Options && Options->ParentColor()) Options->SetParentColor(true);
}

void TCustomQuiklist::CMCtl3DChanged(TMessage& Message) {
  TCustomEdit::WndProc(Message);
  TDropDownOptions* Options = DropDownListOptions();
  if (Options && Options->ParentCtl3D()) Options->SetParentCtl3D(true);
}

void TCustomQuiklist::WMSize(TMessage& Message) {
  TCustomEdit::WndProc(Message);
  if (ComponentState().Contains(csDesigning) && DropDownList())
    DropDownList()->SetBounds(0, Height() + 1, 10, 10);
  TPoint Margins;
  GetTextMargins(Margins);
  Invalidate();
}

void TCustomQuiklist::DropDown(TDropDownState State) {
  if (!DropDownList()) CreateDropDown();
  // OnDropDown fires only for an existing list that is hidden. DoDropDown is still called and
  // returns early when the list is already showing.
  if (DropDownList() && !DropDownList()->Visible() && OnDropDown) OnDropDown(this, State);
  DoDropDown(State);
}

void TCustomQuiklist::DoDropDown(TDropDownState) {
  TWinControl* List = DropDownList();
  TDropDownOptions* Options = DropDownListOptions();
  if (!List || !Options || List->Visible()) return;
  Options->InitDropDownList();
  // If the list cannot be placed, the combo closes up again.
  if (!ShowDropDown(*this, *List, Options->AlignHorizontally(), Options->AlignVertically()))
    CloseUp();
}

void TCustomQuiklist::CloseUp() {
  if (DropDownVisible()) CloseAfterHandler(OnCloseUp, this, [this] { DoCloseUp(); });
}

void TCustomQuiklist::DoCloseUp() {
  if (DropDownVisible()) DropDownList()->Hide();
  // FListRows is reset even when the list was already hidden.
  FListRows = 0;
}

}  // namespace tarvex
