#include <utility>

#include "common/button_edit_frame.h"
#include "common/drop_down_closing.h"
#include "common/drop_down_placement.h"
#include "common/grid_cell_editor.h"
#include "date/calendar_options.h"
#include "date/custom_dovrel.h"
#include "date/draw_button.h"
#include "date/drop_down_calendar.h"
#include "framework/controls/application.h"
#include "framework/controls/custom_form.h"
#include "framework/controls/new_style_controls.h"
#include "framework/controls/screen.h"
#include "framework/rtl/guards.h"
#include "framework/rtl/string_functions.h"
#include "framework/win/mouse.h"
#include "framework/win/painting.h"
#include "framework/win/system_metrics.h"
#include "framework/win/window.h"
#include "framework/win/window_position.h"

namespace tarvex {

using namespace framework;

void TCustomDovrel::CreateParams(TCreateParams& Params) {
  TCustomEdit::CreateParams(Params);
  Params.Style |= DWORD(ES_MULTILINE) | DWORD(WS_CLIPCHILDREN);
  Params.WindowClass.style |= CS_SAVEBITS;
}

// The edit's window gets a procedure of the control's own in front of the framework's, which
// answers the edit's colour request from the painting canvas.
void TCustomDovrel::CreateWnd() {
  TCustomEdit::CreateWnd();
  SetEditRect();
  if (FNewWndProc) {
    if (Parent()) SetWindowLong(Handle(), GWL_WNDPROC, FOldWndProc);
    FNewWndProc = nullptr;
  }
  FNewWndProc = WNDPROC(
      [this](HWND Wnd, UINT Msg, WPARAM W, LPARAM L) { return DovrelWndProc(Wnd, Msg, W, L); });
  FOldWndProc = SetWindowLong(Handle(), GWL_WNDPROC, FNewWndProc);
}

LRESULT TCustomDovrel::DovrelWndProc(HWND Wnd, UINT Msg, WPARAM W, LPARAM L) {
  const WNDPROC Old = FOldWndProc;
  if (Msg == WM_DESTROY && FNewWndProc) {
    if (Parent()) SetWindowLong(Wnd, GWL_WNDPROC, FOldWndProc);
    FNewWndProc = nullptr;
  }
  if (Msg == CN_CTLCOLOREDIT) {
    SetCanvasBackGroundColors();
    const auto DC = reinterpret_cast<HDC>(W);
    DC->SetTextColor(TColor(ColorToRGB(FCanvas->Font()->Color())));
    DC->SetBkColor(TColor(ColorToRGB(FCanvas->Brush()->Color())));
    return LRESULT(FCanvas->Brush()->Color());
  }
  return CallWindowProc(Old, Wnd, Msg, W, L);
}

void TCustomDovrel::SetCanvasBackGroundColors() {
  FCanvas->Brush()->SetColor(Color());
  FCanvas->Font()->SetColor(Font()->Color());
}

void TCustomDovrel::SetCanvasTextColors() {
  if (PaintsAsGridCell(*this)) {
    FCanvas->Brush()->SetColor(clHighlight);
    FCanvas->Font()->SetColor(clHighlightText);
    return;
  }
  SetCanvasBackGroundColors();
}

void TCustomDovrel::GetTextMargins(TPoint& Margins) {
  Margins = ButtonEditTextMargins(*this, FTextHeight);
}

// The text never runs under the button. The edit window starts its text at the rectangle's left
// edge, and the display paint at the left text margin inside the flat frame: the rectangle starts
// there too, so that the text keeps its place when the focus comes and goes.
void TCustomDovrel::SetEditRect() {
  if (!HandleAllocated()) return;
  Perform(EM_GETRECT, 0, LPARAM(&FEditRect));
  FEditRect =
      ButtonEditRect(*this, FEditRect, FTextHeight, GetDropDownButtonVisible() ? FButtonWidth : 0);
  TPoint Margins;
  GetTextMargins(Margins);
  FEditRect.Left = Margins.X + (IsFlatSingle(*this) ? 1 : 0);
  Perform(EM_SETRECTNP, 0, LPARAM(&FEditRect));
}

bool TCustomDovrel::GetDropDownButtonVisible() const {
  const bool Designing = ComponentState().Contains(csDesigning);
  if (FButtonDisplay == bdAlways) return true;
  if (FButtonDisplay == bdNever) return false;
  if (ControlState().Contains(csPaintCopy)) return Designing;
  return Focused() || Designing;
}

bool TCustomDovrel::CanDropDown() {
  return true;
}

void TCustomDovrel::DrawDropDownButton() {
  if (!GetDropDownButtonVisible()) return;
  const TRect R = ButtonEditButtonRect(*this, FButtonWidth);
  FButtonRect = R;
  // A paint that does not reach the button (a typed key repaints the text only) leaves it be.
  TRect Reached;
  if (!IntersectRect(Reached, R, FCanvas->ClipRect())) return;
  DrawButton(R, FCanvas.get(), FButtonBitmap.get(), clBlack, CanDropDown() && Enabled(),
             FButtonPressed);
}

void TCustomDovrel::WMPaint(TMessage& Message) {
  TPaintStruct Paint;
  HDC DC = reinterpret_cast<HDC>(Message.WParam);
  const bool OwnContext = !DC;
  if (OwnContext) DC = BeginPaint(Handle(), Paint);
  FCanvas->SetHandle(DC);
  TScopeExit Detach([&] {
    FCanvas->SetHandle(nullptr);
    if (OwnContext) EndPaint(Handle(), Paint);
  });
  const bool PaintCopy = ControlState().Contains(csPaintCopy);
  FCanvas->SetFont(Font());
  TRect R = ClientRect();
  if (IsFlatSingle(*this)) {
    R = DrawFlatFrame(*FCanvas, R);
    R.Right -= 1;
  }
  if (GetDropDownButtonVisible()) R.Right -= FButtonWidth;
  DrawDropDownButton();
  TPoint Margins;
  GetTextMargins(Margins);
  SetEditRect();
  SetCanvasTextColors();
  std::string S;
  GetDisplayText(PaintCopy, S);
  if (CharCase() == ecUpperCase) S = AnsiUpperCase(S);
  if (CharCase() == ecLowerCase) S = AnsiLowerCase(S);
  if (PaintCopy || !Focused()) {
    FCanvas->TextRect(R, R.Left + Margins.X, R.Top + Margins.Y, S);
  } else {
    TMessage Own{WM_PAINT, WPARAM(DC), 0, 0};
    TCustomEdit::WndProc(Own);
  }
  if (PaintsAsGridCell(*this)) FCanvas->DrawFocusRect(R);
}

void TCustomDovrel::WMEraseBkgnd(TMessage& Message) {
  FCanvas->SetHandle(reinterpret_cast<HDC>(Message.WParam));
  TScopeExit Detach([this] { FCanvas->SetHandle(nullptr); });
  TRect R = ClientRect();
  if (IsFlatSingle(*this)) {
    R = DrawFlatFrame(*FCanvas, R);
    SetCanvasBackGroundColors();
    FCanvas->FillRect(R);
    R.Right -= 1;
  } else {
    SetCanvasBackGroundColors();
    FCanvas->FillRect(R);
  }
  SetCanvasTextColors();
  if (GetDropDownButtonVisible()) R.Right -= FButtonWidth;
  FCanvas->FillRect(R);
  DrawDropDownButton();
  Message.Result = 1;
}

void TCustomDovrel::GetDisplayText(bool, std::string& S) {
  S = Text();
}

void TCustomDovrel::SetButtonDisplay(TButtonDisplay Value) {
  FButtonDisplay = Value;
  Invalidate();
}

void TCustomDovrel::ButtonRectChanged() {
  if (HandleAllocated()) InvalidateRect(Handle(), &FButtonRect, false);
}

void TCustomDovrel::SetButtonStyle(TDropDownButtonStyle Value) {
  FButtonStyle = Value;
  if (Value == bsComboAuto) Value = NewStyleControls ? bsComboNew : bsComboOld;
  switch (Value) {
    case bsCalendar: FButtonBitmap->LoadFromResourceName("DovrelCalendar"); break;
    case bsComboNew: FButtonBitmap->LoadFromResourceName("DovrelComboNew"); break;
    case bsComboOld: FButtonBitmap->LoadFromResourceName("DovrelComboOld"); break;
    default:
      // A stored form gives the custom glyph before the style: loading keeps it.
      if (!ComponentState().Contains(csLoading)) FButtonBitmap->Assign(nullptr);
      break;
  }
  ButtonRectChanged();
}

void TCustomDovrel::SetButtonBitmap(const TBitmap* Value) {
  if (!ComponentState().Contains(csLoading)) FButtonStyle = bsCustom;
  FButtonBitmap->Assign(Value);
  ButtonRectChanged();
}

void TCustomDovrel::SetDropDownButtonPressed(bool Value) {
  FButtonPressed = Value;
  if (!HandleAllocated()) return;
  ButtonRectChanged();
  UpdateWindow(Handle());
}

void TCustomDovrel::WMSize(TMessage& Message) {
  TCustomEdit::WndProc(Message);
  TPoint Margins;
  GetTextMargins(Margins);
  Invalidate();
}

void TCustomDovrel::CMEnabledChanged(TMessage& Message) {
  TCustomEdit::WndProc(Message);
  Invalidate();
}

void TCustomDovrel::CMFontChanged(TMessage& Message) {
  TCustomEdit::WndProc(Message);
  Invalidate();
  if (FCalendarOptions->ParentFont()) FCalendarOptions->SetParentFont(true);
}

void TCustomDovrel::CMColorChanged(TMessage& Message) {
  TCustomEdit::WndProc(Message);
  if (FCalendarOptions->ParentColor()) FCalendarOptions->SetParentColor(true);
}

void TCustomDovrel::CMCtl3DChanged(TMessage& Message) {
  TCustomEdit::WndProc(Message);
  if (FCalendarOptions->ParentCtl3D()) FCalendarOptions->SetParentCtl3D(true);
}

TRect TCustomDovrel::ButtonHitRect() const {
  return {ClientWidth() - FButtonWidth, 0, ClientWidth(), ClientHeight()};
}

bool TCustomDovrel::TrackButton(int X, int Y) {
  if (GetDropDownButtonVisible()) {
    const bool Pressed = ButtonHitRect().Contains({X, Y});
    if (Pressed != FButtonPressed) SetDropDownButtonPressed(Pressed);
  }
  return FButtonPressed;
}

void TCustomDovrel::StopTracking() {
  if (!FTracking) return;
  TrackButton(-1, -1);
  FTracking = false;
  SetMouseCapture(false);
}

void TCustomDovrel::SetFocused(bool Value) {
  if (Value) {
    if (!Focused()) SetFocus();
    return;
  }
  StopTracking();
  SetDropDownButtonPressed(false);
}

void TCustomDovrel::WMLButtonDown(TMessage& Message) {
  const bool WasFocused = Focused();
  const bool WasOpen = FCalendar && FCalendar->Visible();
  const TPoint P = LParamToPoint(Message.LParam);
  if (!TrackButton(P.X, P.Y)) {
    TCustomEdit::WndProc(Message);
    if (!WasFocused && AutoSelect()) SelectAll();
    return;
  }
  SetFocused(true);
  if (!Focused()) return SetFocused(false);
  SetMouseCapture(true);
  FTracking = true;
  if (WasOpen)
    CloseUp();
  else
    DropDown(dsUserAction);
}

// A drag from the button onto a day of the open calendar becomes a press there: releasing it over
// a day picks the day. On its way the pointer crosses the calendar's frame, title and buttons,
// where a press would start nothing or step the month, so the drag is handed over on a day only.
void TCustomDovrel::WMMouseMove(TMessage& Message) {
  if (!FTracking) return TCustomEdit::WndProc(Message);
  const TPoint P = LParamToPoint(Message.LParam);
  TrackButton(P.X, P.Y);
  if (!FCalendar || !FCalendar->Visible()) return;
  TPoint At = P;
  framework::ClientToScreen(Handle(), At);
  framework::ScreenToClient(FCalendar->Handle(), At);
  if (!FCalendar->ClientRect().Contains(At) || !FHasDayCell || !FCalendar->IsDayAt(At.X, At.Y))
    return;
  StopTracking();
  SendMessage(FCalendar->Handle(), WM_LBUTTONDOWN, 0, MAKELPARAM(WORD(At.X), WORD(At.Y)));
}

// A click into the text selects the cell it hit.
void TCustomDovrel::WMLButtonUp(TMessage& Message) {
  if (FTracking) return StopTracking();
  TCustomEdit::WndProc(Message);
  if (SelLength() == 0) SetCurrentCell(GetCellNumber(Text(), SelStart() + 1));
}

void TCustomDovrel::WMLButtonDblClk(TMessage& Message) {
  const TPoint P = LParamToPoint(Message.LParam);
  if (GetDropDownButtonVisible() && ButtonHitRect().Contains(P)) return;
  TCustomEdit::WndProc(Message);
}

void TCustomDovrel::WMSetCursor(TMessage& Message) {
  if (GetDropDownButtonVisible() && SHORT(LOWORD(uintptr_t(Message.LParam))) == HTCLIENT) {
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

void TCustomDovrel::WMKillFocus(TMessage& Message) {
  CloseUp();
  TCustomEdit::WndProc(Message);
}

// A press elsewhere closes the calendar; the edit's own presses and its calendar's do not.
void TCustomDovrel::CMCancelMode(TMessage& Message) {
  const auto* Sender = reinterpret_cast<const TControl*>(Message.LParam);
  if (Sender != this && (!FCalendar || Sender != FCalendar)) CloseUp();
  TCustomEdit::WndProc(Message);
}

void TCustomDovrel::DropDown(TDropDownState State) {
  if (!FCalendar) CreateCalendar();
  if (FCalendar && !FCalendar->Visible() && OnDropDown) OnDropDown(this, State);
  DoDropDown(State);
}

void TCustomDovrel::CreateCalendar() {
  if (FCalendar) return;
  FreeClosedCalendars();
  FCalendar = new TDropDownCalendar(this);
  FCalendar->FEdit = this;
  FCalendar->SetVisible(false);
  FCalendar->SetParent(this);
  FCalendarOptions->InitDropDownCalendar();
}

void TCustomDovrel::DoDropDown(TDropDownState) {
  if (!FCalendar || !FCalendarOptions || FCalendar->Visible()) return;
  FCalendar->ResetSize();
  if (!ShowDropDown(*this, *FCalendar, FCalendarOptions->AlignHorizontally(),
                    FCalendarOptions->AlignVertically()))
    CloseUp();
}

void TCustomDovrel::CloseUp() {
  if (FCalendar && FCalendar->Visible())
    CloseAfterHandler(OnCloseUp, this, [this] { DoCloseUp(); });
}

// The calendar may be closing itself from within its own mouse handling: it is hidden at once
// and freed once none of its handlers runs any more, here, at a later drop-down or with the edit.
// A press held in it ends here, as it would with its window: no repeated step or day drag
// reaches the edit from a closed calendar.
void TCustomDovrel::DoCloseUp() {
  if (!FCalendar) return;
  if (FCalendar->Visible()) FCalendar->Hide();
  FCalendar->StopButtonTracking();
  FCalendar->StopDayTracking();
  FClosedCalendars.push_back(std::exchange(FCalendar, nullptr));
  FreeClosedCalendars();
}

// A calendar freed under a running handler of its own would pull the object from under it (an
// application's handler may close the drop-down and open a new one from within a day pick).
void TCustomDovrel::FreeClosedCalendars() {
  for (TDropDownCalendar* Closed : std::exchange(FClosedCalendars, {})) {
    if (Closed->Handling())
      FClosedCalendars.push_back(Closed);
    else
      delete Closed;
  }
}

}  // namespace tarvex
