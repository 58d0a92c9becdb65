/*
 * Checks TranslateKeySym, which takes the keysym a key typed, the keysym of the same key without
 * modifiers, and whether Ctrl or Alt is held. From these it gives a virtual key and a Windows-1252
 * character, or nothing. Each KeyCase names its inputs and the expected TTranslatedKey, whose
 * character is -1 when the key types none. std::nullopt marks keys that are ignored.
 */
#include "framework/display/key_translation.h"

#include <X11/keysym.h>
#include <gtest/gtest.h>

#include <optional>

namespace framework::test {
namespace {

struct KeyCase {
  const char* Name;
  // What the key typed with the modifiers held.
  unsigned long Typed;
  // The same key's keysym without modifiers, from which the virtual key is chosen.
  unsigned long Base;
  // With Ctrl or Alt held a letter gives no character (-1).
  bool CtrlOrAlt;
  std::optional<TTranslatedKey> Key;
};

class KeySymTranslation : public ::testing::TestWithParam<KeyCase> {};

TEST_P(KeySymTranslation, GivesTheVirtualKeyAndTheWindows1252Character) {
  const KeyCase& C = GetParam();
  EXPECT_EQ(TranslateKeySym(C.Typed, C.Base, C.CtrlOrAlt), C.Key);
}

using K = TTranslatedKey;

// The virtual key follows Base and the character follows Typed. In ShiftedDigitTypesItsSign, Typed
// is exclam and Base is 1, giving key '1' and character '!'. EuroOnAltGrE gives key 'E' with byte
// 0x80. A character with no key of its own, such as é, comes with VK_PACKET. A keysym of 0x1000000
// plus a Unicode code point is looked up in the code page. Keypad keys give the digit only when
// the typed keysym is the digit, that is, with NumLock on.
INSTANTIATE_TEST_SUITE_P(
    Keys, KeySymTranslation,
    ::testing::Values(
        KeyCase{"SmallLetter", XK_a, XK_a, false, K{'A', 'a'}},
        KeyCase{"CapitalLetterWithShift", XK_A, XK_a, false, K{'A', 'A'}},
        KeyCase{"ShiftedDigitTypesItsSign", XK_exclam, XK_1, false, K{'1', '!'}},
        KeyCase{"Punctuation", XK_colon, XK_semicolon, false, K{VK_OEM_1, ':'}},
        KeyCase{"CtrlLetterLeavesTheControlCodeToTheWindowSystem", XK_c, XK_c, true, K{'C', -1}},
        KeyCase{"Space", XK_space, XK_space, false, K{VK_SPACE, ' '}},
        KeyCase{"EnterHasNoPrintableCharacter", XK_Return, XK_Return, false, K{VK_RETURN, -1}},
        KeyCase{"ShiftTabIsTab", XK_ISO_Left_Tab, XK_Tab, false, K{VK_TAB, -1}},
        KeyCase{"Arrow", XK_Left, XK_Left, false, K{VK_LEFT, -1}},
        KeyCase{"FunctionKey", XK_F4, XK_F4, false, K{VK_F4, -1}},
        KeyCase{"KeypadDigitWithNumLock", XK_KP_7, XK_KP_Home, false, K{VK_NUMPAD7, '7'}},
        KeyCase{"KeypadMovementWithoutNumLock", XK_KP_Home, XK_KP_Home, false, K{VK_HOME, -1}},
        KeyCase{"KeypadOperator", XK_KP_Add, XK_KP_Add, false, K{VK_ADD, '+'}},
        KeyCase{"KeypadEnter", XK_KP_Enter, XK_KP_Enter, false, K{VK_RETURN, -1}},
        KeyCase{"Shift", XK_Shift_R, XK_Shift_R, false, K{VK_SHIFT, -1}},
        KeyCase{"Control", XK_Control_L, XK_Control_L, false, K{VK_CONTROL, -1}},
        KeyCase{"AltIsMenu", XK_Alt_L, XK_Alt_L, false, K{VK_MENU, -1}},
        KeyCase{"CapsLock", XK_Caps_Lock, XK_Caps_Lock, false, K{VK_CAPITAL, -1}},
        KeyCase{"Latin1LetterOfItsOwnKey", XK_eacute, XK_eacute, false, K{VK_PACKET, 0xE9}},
        KeyCase{"EuroOnAltGrE", XK_EuroSign, XK_e, false, K{'E', 0x80}},
        KeyCase{"UnicodeKeySymInTheCodePage", 0x1000000 + 0x2039, 0x1000000 + 0x2039, false,
                K{VK_PACKET, 0x8B}},
        KeyCase{"LegacyOELigature", 0x13BD, 0x13BD, false, K{VK_PACKET, 0x9C}},
        KeyCase{"CyrillicIsIgnored", XK_Cyrillic_a, XK_Cyrillic_a, false, std::nullopt},
        KeyCase{"DeadKeyIsIgnored", XK_dead_acute, XK_dead_acute, false, std::nullopt},
        KeyCase{"AltGrItselfIsIgnored", XK_ISO_Level3_Shift, XK_ISO_Level3_Shift, false,
                std::nullopt}),
    [](const auto& I) { return std::string(I.param.Name); });

}  // namespace
}  // namespace framework::test
