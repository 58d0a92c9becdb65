/*
 * Helpers the system control classes share, each falling back when a piece is missing: ControlFace
 * uses a default face for a null font, and AskControlColors asks the control itself when it has no
 * parent.
 */
#include "framework/win/system_control.h"

#include "framework/graphics/font_engine.h"

namespace framework {

const TFontFace& ControlFace(HFONT Font) {
  return Font ? *Font : TFontFace::Find("DejaVu Sans", 11, {});
}

void NotifyParent(HWND Wnd, WORD Code) {
  if (const HWND Parent = GetParent(Wnd))
    SendMessage(Parent, WM_COMMAND, MAKEWPARAM(WORD(GetWindowLong(Wnd, GWL_ID)), Code),
                LPARAM(Wnd));
}

TColor AskControlColors(HWND Wnd, UINT Msg, HDC DC) {
  const HWND Parent = GetParent(Wnd);
  return TColor(int32_t(SendMessage(Parent ? Parent : Wnd, Msg, WPARAM(DC), LPARAM(Wnd))));
}

LRESULT DefaultControlColors(HDC DC) {
  if (DC) DC->SetTextColor(clWindowText);
  return LRESULT(clWindow);
}

uint32_t ColorPixel(TColor Color) {
  return ColorRefToPixel(ColorToRGB(Color));
}

}  // namespace framework
