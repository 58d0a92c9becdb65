#pragma once

#include <cstdint>
#include <string>

namespace framework {

// What the clipboard holds: text, or a picture as the bytes of its file (BMP, PNG or JPEG).
enum TClipboardFormat : uint16_t { CF_TEXT = 1, CF_PICTURE = 2 };

// The desktop's clipboard holds one item: setting one replaces what was there, in any format.
// A fresh desktop's clipboard is empty; setting text, even empty text, makes it hold text.
void SetClipboardData(TClipboardFormat Format, const std::string& Data);
// The bytes held in Format, or an empty string when the clipboard holds none.
std::string GetClipboardData(TClipboardFormat Format);
bool IsClipboardFormatAvailable(TClipboardFormat Format);

inline void SetClipboardText(const std::string& Text) {
  SetClipboardData(CF_TEXT, Text);
}
inline std::string GetClipboardText() {
  return GetClipboardData(CF_TEXT);
}
inline bool ClipboardHasText() {
  return IsClipboardFormatAvailable(CF_TEXT);
}

}  // namespace framework
