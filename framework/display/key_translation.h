#pragma once

#include <optional>

#include "framework/win/messages.h"

namespace framework {

// A key of the X keyboard as the window system's raw input takes it: the virtual key, and the
// Windows-1252 character it types (-1: the window system's own translation, as for Enter, the
// arrows, and any key with Ctrl or Alt held).
struct TTranslatedKey {
  WORD VirtualKey;
  int Char = -1;
  bool operator==(const TTranslatedKey&) const = default;
};

// Typed is the keysym the key gives with the modifiers held (the layout's level, Num Lock and
// Caps Lock applied); Base is the keysym of its first level, which names the key whatever the
// modifiers. A character no key of the window system types (é on a French keyboard) arrives
// through VK_PACKET. Keys with neither a virtual key nor a Windows-1252 character (dead keys,
// Cyrillic letters, AltGr itself) answer nothing and are ignored.
std::optional<TTranslatedKey> TranslateKeySym(unsigned long Typed, unsigned long Base,
                                              bool CtrlOrAlt);

// The Unicode code point a keysym types, or 0 for none.
char32_t KeySymToCodePoint(unsigned long KeySym);

}  // namespace framework
