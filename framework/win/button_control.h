#pragma once

#include "framework/graphics/device_context.h"
#include "framework/win/window_class.h"

namespace framework {

// The window procedure of the system class "BUTTON": a push button (BS_PUSHBUTTON,
// BS_DEFPUSHBUTTON) or a check box (BS_CHECKBOX, BS_AUTOCHECKBOX, BS_3STATE, BS_AUTO3STATE),
// pushed by the left button or the space bar and clicked on release. A click tells the parent
// BN_CLICKED through WM_COMMAND; the automatic check boxes change their check first.
LRESULT ButtonWindowProc(HWND Wnd, UINT Msg, WPARAM W, LPARAM L);
TWndClass ButtonWindowClass();

// Paints a check box window as it would show Check (BST_UNCHECKED, BST_CHECKED,
// BST_INDETERMINATE), neither pushed nor focused, into DC: a copy of the window showing a value it
// does not hold.
void PaintCheckBoxCopy(HWND Wnd, HDC DC, LRESULT Check);

}  // namespace framework
