/*
 * Turns X keysyms into virtual-key codes and Windows-1252 characters. KeyOf takes the virtual key
 * from the typed keysym for keypad keys and from the base keysym otherwise, using ranges and two
 * tables. PrintableChar maps the typed keysym to a code point, then to an ANSI character.
 * TranslateKeySym joins the two results: it drops the character while Ctrl or Alt is held, and
 * gives VK_PACKET to a printable key that has no virtual key.
 */
#include "framework/display/key_translation.h"

// The publishing and technical groups hold the typographic characters of Windows-1252.
#define XK_PUBLISHING
#define XK_TECHNICAL
#include <X11/keysym.h>

#include <algorithm>
#include <iterator>

#include "framework/rtl/code_page.h"

namespace framework {

namespace {

struct TKeySymKey {
  unsigned long KeySym;
  WORD VirtualKey;
};

// Keys named by their keysym whatever the layout: editing, movement, function, modifier and
// keypad keys. Keypad keysyms come as typed, so that Num Lock chooses digits or movement.
constexpr TKeySymKey NamedKeys[] = {
    {XK_BackSpace, VK_BACK},
    {XK_Tab, VK_TAB},
    {XK_ISO_Left_Tab, VK_TAB},
    {XK_Return, VK_RETURN},
    {XK_Escape, VK_ESCAPE},
    {XK_space, VK_SPACE},
    {XK_Pause, VK_PAUSE},
    {XK_Scroll_Lock, VK_SCROLL},
    {XK_Num_Lock, VK_NUMLOCK},
    {XK_Caps_Lock, VK_CAPITAL},
    {XK_Shift_L, VK_SHIFT},
    {XK_Shift_R, VK_SHIFT},
    {XK_Control_L, VK_CONTROL},
    {XK_Control_R, VK_CONTROL},
    {XK_Alt_L, VK_MENU},
    {XK_Alt_R, VK_MENU},
    {XK_Meta_L, VK_MENU},
    {XK_Meta_R, VK_MENU},
    {XK_Prior, VK_PRIOR},
    {XK_Next, VK_NEXT},
    {XK_End, VK_END},
    {XK_Home, VK_HOME},
    {XK_Left, VK_LEFT},
    {XK_Up, VK_UP},
    {XK_Right, VK_RIGHT},
    {XK_Down, VK_DOWN},
    {XK_Insert, VK_INSERT},
    {XK_Delete, VK_DELETE},
    {XK_KP_Enter, VK_RETURN},
    {XK_KP_Tab, VK_TAB},
    {XK_KP_Space, VK_SPACE},
    {XK_KP_Prior, VK_PRIOR},
    {XK_KP_Next, VK_NEXT},
    {XK_KP_End, VK_END},
    {XK_KP_Home, VK_HOME},
    {XK_KP_Left, VK_LEFT},
    {XK_KP_Up, VK_UP},
    {XK_KP_Right, VK_RIGHT},
    {XK_KP_Down, VK_DOWN},
    {XK_KP_Insert, VK_INSERT},
    {XK_KP_Delete, VK_DELETE},
    {XK_KP_Begin, VK_CLEAR},
    {XK_KP_Multiply, VK_MULTIPLY},
    {XK_KP_Add, VK_ADD},
    {XK_KP_Subtract, VK_SUBTRACT},
    {XK_KP_Decimal, VK_DECIMAL},
    {XK_KP_Divide, VK_DIVIDE},
};

// The punctuation keys of the US layout, by the keysym of their first level.
constexpr TKeySymKey PunctuationKeys[] = {
    {XK_semicolon, VK_OEM_1},    {XK_equal, VK_OEM_PLUS},    {XK_comma, VK_OEM_COMMA},
    {XK_minus, VK_OEM_MINUS},    {XK_period, VK_OEM_PERIOD}, {XK_slash, VK_OEM_2},
    {XK_grave, VK_OEM_3},        {XK_bracketleft, VK_OEM_4}, {XK_backslash, VK_OEM_5},
    {XK_bracketright, VK_OEM_6}, {XK_apostrophe, VK_OEM_7},
};

// The keysyms from before Unicode keysyms for the characters Windows-1252 holds beyond Latin-1.
constexpr struct {
  unsigned long KeySym;
  char32_t CodePoint;
} LegacyKeySyms[] = {
    {XK_EuroSign, 0x20AC},
    {XK_singlelowquotemark, 0x201A},
    {XK_function, 0x0192},
    {XK_doublelowquotemark, 0x201E},
    {XK_ellipsis, 0x2026},
    {XK_dagger, 0x2020},
    {XK_doubledagger, 0x2021},
    {XK_permille, 0x2030},
    {XK_Scaron, 0x0160},
    {XK_OE, 0x0152},
    {XK_Zcaron, 0x017D},
    {XK_leftsinglequotemark, 0x2018},
    {XK_rightsinglequotemark, 0x2019},
    {XK_leftdoublequotemark, 0x201C},
    {XK_rightdoublequotemark, 0x201D},
    {XK_enfilledcircbullet, 0x2022},
    {XK_endash, 0x2013},
    {XK_emdash, 0x2014},
    {XK_trademark, 0x2122},
    {XK_scaron, 0x0161},
    {XK_oe, 0x0153},
    {XK_zcaron, 0x017E},
    {XK_Ydiaeresis, 0x0178},
};

// Linear search that returns the first entry with the keysym, or nothing.
template <size_t N>
std::optional<WORD> Find(const TKeySymKey (&Table)[N], unsigned long KeySym) {
  const auto Found = std::find_if(std::begin(Table), std::end(Table),
                                  [KeySym](const TKeySymKey& K) { return K.KeySym == KeySym; });
  if (Found == std::end(Table)) return std::nullopt;
  return Found->VirtualKey;
}

std::optional<WORD> KeyOfBase(unsigned long Base) {
  // Lowercase letter keysyms map to the uppercase virtual key: XK_c gives 'A' + 2 = 'C'.
  if (Base >= XK_a && Base <= XK_z) return WORD('A' + (Base - XK_a));
  // Uppercase letter and digit keysyms already equal the ASCII codes that serve as their virtual
  // keys.
  if (Base >= XK_A && Base <= XK_Z) return WORD(Base);
  if (Base >= XK_0 && Base <= XK_9) return WORD(Base);
  // Only F1 to F12 are mapped: XK_F5 gives VK_F1 + 4, and XK_F13 falls through to the tables.
  if (Base >= XK_F1 && Base <= XK_F12) return WORD(VK_F1 + (Base - XK_F1));
  if (const auto Named = Find(NamedKeys, Base)) return Named;
  return Find(PunctuationKeys, Base);
}

std::optional<WORD> KeyOf(unsigned long Typed, unsigned long Base) {
  // Keypad digits get VK_NUMPAD codes only when typed as digits. With Num Lock off, the typed
  // keysym is a movement keysym such as XK_KP_End, which the next line handles.
  if (Typed >= XK_KP_0 && Typed <= XK_KP_9) return WORD(VK_NUMPAD0 + (Typed - XK_KP_0));
  // A keypad keysym in this range that NamedKeys lacks gets no virtual key, rather than falling
  // back to the base keysym.
  if (Typed >= XK_KP_Space && Typed <= XK_KP_Divide) return Find(NamedKeys, Typed);
  return KeyOfBase(Base);
}

// The character the key types itself, when it is printable: control characters (Enter, Tab,
// Escape, Backspace) are left to the window system, which knows their codes.
int PrintableChar(unsigned long Typed) {
  const char32_t CodePoint = KeySymToCodePoint(Typed);
  // A keysym with no code point gives 0, which is below 0x20 and so yields -1, as DEL does.
  if (CodePoint < 0x20 || CodePoint == 0x7F) return -1;
  return CodePointToAnsiChar(CodePoint);
}

}  // namespace

char32_t KeySymToCodePoint(unsigned long KeySym) {
  // Printable ASCII and Latin-1 keysyms equal their code points.
  if ((KeySym >= 0x20 && KeySym <= 0x7E) || (KeySym >= 0xA0 && KeySym <= 0xFF))
    return char32_t(KeySym);
  // Unicode keysyms carry the code point below 0x01000000: 0x010020AC gives U+20AC.
  if ((KeySym & 0xFF000000ul) == 0x01000000ul) return char32_t(KeySym & 0x00FFFFFFul);
  if (KeySym >= XK_KP_0 && KeySym <= XK_KP_9) return U'0' + char32_t(KeySym - XK_KP_0);
  switch (KeySym) {
    case XK_KP_Space: return U' ';
    case XK_KP_Multiply: return U'*';
    case XK_KP_Add: return U'+';
    case XK_KP_Subtract: return U'-';
    case XK_KP_Decimal: return U'.';
    case XK_KP_Divide: return U'/';
    default: break;
  }
  // Checked last, for the older keysyms of the Windows-1252 characters.
  for (const auto& Legacy : LegacyKeySyms)
    if (Legacy.KeySym == KeySym) return Legacy.CodePoint;
  return 0;
}

std::optional<TTranslatedKey> TranslateKeySym(unsigned long Typed, unsigned long Base,
                                              bool CtrlOrAlt) {
  const std::optional<WORD> Key = KeyOf(Typed, Base);
  const int Char = PrintableChar(Typed);
  // With a virtual key, Ctrl or Alt drops the character, so Ctrl+C gives 'C' with no character.
  if (Key) return TTranslatedKey{*Key, CtrlOrAlt ? -1 : Char};
  // A printable keysym that none of the tables or ranges names still types its character, under
  // VK_PACKET.
  if (Char >= 0 && !CtrlOrAlt) return TTranslatedKey{VK_PACKET, Char};
  return std::nullopt;
}

}  // namespace framework
