#pragma once

#include "framework/controls/win_control.h"

// The window of a drop-down (the date edit's calendar, the combos' lists): a popup of its own on
// the screen that looks and tracks as the focused part while the keyboard stays in its control.
namespace tarvex {

// The class style saves the screen under the window; with the 3-D look it is a tool window,
// which never becomes the active window.
void SetDropDownParams(framework::TCreateParams& Params);

// Called once the window exists: outside the designer the window leaves its control's window for
// the desktop, so that it can reach beyond the form; its default procedure is told it has the
// focus without the keyboard moving.
void DetachDropDown(framework::TWinControl& DropDown, const framework::WNDPROC& Default);

}  // namespace tarvex
