#pragma once

namespace framework {

// The locale a dataset's texts are in: the engine's code page for every database here.
using TDBLocale = const void*;

// Converts Len bytes of text in a dataset's native character set to the code page, from Src into
// Dst (which may be Src: the conversion works in place). The engine's record buffers already hold
// the code page, so the bytes are copied as they are.
void NativeToAnsiBuf(TDBLocale Locale, const char* Src, char* Dst, int Len);

}  // namespace framework
