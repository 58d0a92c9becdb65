/*
 * Conversion reduces to a byte copy; memmove lets Src and Dst overlap.
 */
#include "framework/engine/native_text.h"

#include <cstring>

namespace framework {

void NativeToAnsiBuf(TDBLocale, const char* Src, char* Dst, int Len) {
  if (Len > 0 && Src != Dst) std::memmove(Dst, Src, size_t(Len));
}

}  // namespace framework
