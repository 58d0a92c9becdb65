/*
 * Sets a drop-down window's creation parameters and, once the window exists, detaches it from its
 * control and sends WM_SETFOCUS straight to its default procedure.
 */
#include "common/drop_down_window.h"

#include "framework/controls/new_style_controls.h"
#include "framework/win/window.h"
#include "framework/win/window_position.h"

namespace tarvex {

using namespace framework;

void SetDropDownParams(TCreateParams& Params) {
  Params.WindowClass.style = CS_SAVEBITS;
  if (NewStyleControls) Params.ExStyle |= WS_EX_TOOLWINDOW;
}

void DetachDropDown(TWinControl& DropDown, const WNDPROC& Default) {
  if (!DropDown.ComponentState().Contains(csDesigning))
    framework::SetParent(DropDown.Handle(), HWND());
  CallWindowProc(Default, DropDown.Handle(), WM_SETFOCUS, 0, 0);
}

}  // namespace tarvex
