/*
 * Places a drop-down in screen coordinates taken from its control's client origin, then shows it
 * and checks the control's focus. The origin first moves out toward the edit's frame, then the top
 * is picked, then the left edge.
 */
#include "common/drop_down_placement.h"

#include "framework/controls/application.h"
#include "framework/controls/custom_edit.h"
#include "framework/controls/custom_form.h"
#include "framework/controls/new_style_controls.h"
#include "framework/controls/screen.h"
#include "framework/win/system_metrics.h"
#include "framework/win/window_position.h"

namespace tarvex {

using namespace framework;

namespace {

bool HasSingleBorder(const TWinControl& Control) {
  const auto* Edit = dynamic_cast<const TCustomEdit*>(&Control);
  return Edit && Edit->BorderStyle() == bsSingle;
}

}  // namespace

bool ShowDropDown(TWinControl& Control, TWinControl& DropDown,
                  TDropDownAlignHorizontally Horizontally, TDropDownAlignVertically Vertically) {
  const int DW = DropDown.Width(), DH = DropDown.Height();
  const bool Single = HasSingleBorder(Control);
  const bool Framed = Control.Ctl3D() && Single;
  const int CX = GetSystemMetrics(SM_CXBORDER), CY = GetSystemMetrics(SM_CYBORDER);
  TPoint P = Control.ClientOrigin();
  if (NewStyleControls) {
    if (Framed) P.X -= 2 * CX;
    P.Y -= CY;
  }
  const int Above = Framed ? P.Y - DH - 1 : P.Y - DH;
  int Below;
  if (NewStyleControls)
    Below = P.Y + Control.ClientHeight() + (Framed ? 3 : 2) * CY;
  else
    Below = P.Y + Control.Height() - (Single ? 1 : 0);
  // Tested with the extra pixel in both looks: P.Y 100 and DH 120 give no room above, so even
  // daTop opens below.
  const bool RoomAbove = P.Y - DH - 1 >= 0;
  int Top = Vertically == daTop && RoomAbove ? Above : Below;
  InitApplication();
  // Screen is read only after InitApplication. With Below 700, DH 150 and a 768-pixel screen, 850
  // runs off, so the window opens above.
  if (Top + DH > Screen->Height() && RoomAbove) Top = Above;
  int Left;
  if (Horizontally == daLeft) {
    Left = P.X + DW > Screen->Width() ? P.X + Control.Width() - DW : P.X;
  } else {
    Left = P.X + Control.Width() - DW;
    // A right alignment that starts at or left of the screen's left edge falls back to the
    // left-aligned place.
    if (Left <= 0) Left = P.X;
  }
  SetWindowPos(DropDown.Handle(), HWND_TOP, Left, Top, DW, DH, SWP_SHOWWINDOW);
  const auto* Form = dynamic_cast<const TCustomForm*>(Control.Owner());
  if (Form && Form->FormStyle() == fsStayOnTop)
    SetWindowPos(DropDown.Handle(), HWND_TOPMOST, 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  DropDown.SetVisible(true);
  if (!Control.Focused() && Control.CanFocus()) Control.SetFocus();
  return Control.Focused();
}

}  // namespace tarvex
