#include "common/button_edit_frame.h"

#include "framework/controls/new_style_controls.h"
#include "framework/win/system_metrics.h"

namespace tarvex {

using namespace framework;

bool IsFlatSingle(const TCustomEdit& Edit) {
  return !Edit.Ctl3D() && Edit.BorderStyle() == bsSingle;
}

TPoint ButtonEditTextMargins(TCustomEdit& Edit, int& TextHeight) {
  const int FontHeight = Edit.Font()->Face().Height();
  TPoint Margins;
  if (NewStyleControls) {
    const int Inset = Edit.BorderStyle() == bsNone ? 2 : Edit.Ctl3D() ? 1 : 2;
    const int Left = Edit.HandleAllocated() ? LOWORD(uintptr_t(Edit.Perform(EM_GETMARGINS))) : 0;
    Margins = {Left + Inset, Inset};
  } else {
    const int Inset = Edit.BorderStyle() == bsSingle ? 3 : 2;
    Margins = {Inset, Inset};
  }
  const int Border = 2 * GetSystemMetrics(SM_CYBORDER);
  if (Edit.BorderStyle() == bsSingle)
    TextHeight = Border + Margins.Y + FontHeight + (Edit.Ctl3D() ? Border : 0);
  else
    TextHeight = Margins.Y + FontHeight;
  return Margins;
}

TRect ButtonEditRect(const TCustomEdit& Edit, TRect R, int TextHeight, int ButtonWidth) {
  const bool Single = Edit.BorderStyle() == bsSingle;
  if (Single)
    R.Bottom = TextHeight + 1 + (!NewStyleControls && !Edit.Ctl3D() ? 3 : 0);
  else
    R.Bottom = R.Bottom + R.Top;
  R.Top = R.Left = Single && !NewStyleControls ? -1 : 0;
  if (!Single && Edit.Height() > TextHeight) {
    R.Top += 2;
    R.Bottom += 2;
    R.Left += 2;
  }
  if (ButtonWidth == 0)
    R.Right = Edit.ClientWidth();
  else
    R.Right = Edit.ClientWidth() - ButtonWidth + (Single && Edit.Ctl3D() ? 1 : 0);
  return R;
}

// The button is painted in client coordinates: the older look's button, which stands at the
// control's right end, ends at the plain border instead of running under it (its lower and right
// edges hidden, a strip of its hit rectangle left of it painted as text).
TRect ButtonEditButtonRect(const TCustomEdit& Edit, int ButtonWidth) {
  const TRect R{Edit.ClientWidth() - ButtonWidth, 0, Edit.ClientWidth(), Edit.ClientHeight()};
  if (!NewStyleControls || !IsFlatSingle(Edit)) return R;
  const int CY = 2 * GetSystemMetrics(SM_CYBORDER), CX = 2 * GetSystemMetrics(SM_CXBORDER);
  return {R.Left - CX, R.Top + CY, R.Right - CX, R.Bottom - CY};
}

TRect DrawFlatFrame(TCanvas& Canvas, const TRect& R) {
  Canvas.Brush()->SetColor(clWindowFrame);
  Canvas.FrameRect(R);
  return {R.Left + 1, R.Top + 1, R.Right - 1, R.Bottom - 1};
}

}  // namespace tarvex
