/*
 * Turns X key, button and motion events of a live window into the window system's raw input.
 * Pointer positions are window offsets plus the window's top-left corner. Key presses go through
 * TranslateKeySym. The virtual key a keycode gave is remembered, so its release matches the press.
 */
#include "framework/display/x_input.h"

#include <X11/Xutil.h>

#include "framework/display/key_translation.h"
#include "framework/win/keyboard.h"
#include "framework/win/mouse.h"

namespace framework {

namespace {

// Example: a window at (100,50) and an event at (10,20) give the screen point (110,70).
TPoint ScreenPoint(const TLiveWindow& Window, int X, int Y) {
  return {Window.Rect().Left + X, Window.Rect().Top + Y};
}

bool ButtonOf(unsigned int XButton, TMouseButton& Button) {
  switch (XButton) {
    case Button1: Button = mbLeft; return true;
    case Button2: Button = mbMiddle; return true;
    case Button3: Button = mbRight; return true;
    // Other X buttons, such as 4 and 5, give no button and send nothing.
    default: return false;
  }
}

}  // namespace

void TXInput::Feed(XEvent& Event, const TLiveWindow& Window) {
  TMouseButton Button;
  switch (Event.type) {
    case KeyPress: return Press(Event.xkey);
    case KeyRelease: return Release(Event.xkey);
    case MotionNotify: return RawPointerMove(ScreenPoint(Window, Event.xmotion.x, Event.xmotion.y));
    case ButtonPress:
      if (ButtonOf(Event.xbutton.button, Button))
        RawButtonDown(Button, ScreenPoint(Window, Event.xbutton.x, Event.xbutton.y));
      return;
    case ButtonRelease:
      if (ButtonOf(Event.xbutton.button, Button))
        RawButtonUp(Button, ScreenPoint(Window, Event.xbutton.x, Event.xbutton.y));
      return;
    default: return;
  }
}

void TXInput::Press(XKeyEvent& Event) {
  char Text[16];
  KeySym Typed = NoSymbol;
  // XLookupString supplies the keysym with the modifiers applied, and the text is unused. Index 0
  // gives the key's first-level keysym.
  XLookupString(&Event, Text, sizeof Text, &Typed, nullptr);
  const KeySym Base = XLookupKeysym(&Event, 0);
  const bool CtrlOrAlt = Event.state & (ControlMask | Mod1Mask);
  const auto Key = TranslateKeySym(Typed, Base, CtrlOrAlt);
  // An ignored press still overwrites the entry with 0, so its release sends nothing.
  FKeyOfCode[Event.keycode & 0xFF] = Key ? Key->VirtualKey : 0;
  if (Key) RawKeyDown(Key->VirtualKey, Key->Char);
}

void TXInput::Release(const XKeyEvent& Event) {
  const WORD Key = FKeyOfCode[Event.keycode & 0xFF];
  FKeyOfCode[Event.keycode & 0xFF] = 0;
  if (Key) RawKeyUp(Key);
}

}  // namespace framework
