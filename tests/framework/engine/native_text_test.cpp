#include "framework/engine/native_text.h"

#include <gtest/gtest.h>

#include <string>

namespace framework::test {
namespace {

using namespace std::string_literals;

// Record buffers hold the code page already: text comes through unchanged, in place or copied,
// and only the bytes asked for are touched.
TEST(NativeToAnsiBuf, KeepsCodePageTextInPlaceAndWhenCopied) {
  std::string Text = "Caf\xE9 \x80 5\0z"s, Copy(Text.size(), '-');
  NativeToAnsiBuf(nullptr, Text.data(), Text.data(), int(Text.size()));
  EXPECT_EQ(Text, "Caf\xE9 \x80 5\0z"s);
  NativeToAnsiBuf(nullptr, Text.data(), Copy.data(), 6);
  EXPECT_EQ(Copy, "Caf\xE9 \x80----"s);
}

}  // namespace
}  // namespace framework::test
