/*
 * Keeps the clipboard as one optional item on the desktop: setting replaces it in any format, and
 * reads return its data only when its format matches.
 */
#include "framework/win/clipboard.h"

#include "framework/win/desktop.h"

namespace framework {

void SetClipboardData(TClipboardFormat Format, const std::string& Data) {
  Desktop().Clipboard = TClipboardItem{Format, Data};
}

std::string GetClipboardData(TClipboardFormat Format) {
  return IsClipboardFormatAvailable(Format) ? Desktop().Clipboard->Data : std::string();
}

bool IsClipboardFormatAvailable(TClipboardFormat Format) {
  return Desktop().Clipboard && Desktop().Clipboard->Format == Format;
}

}  // namespace framework
