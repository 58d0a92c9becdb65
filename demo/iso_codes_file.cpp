/*
 * Reads an iso-codes JSON file whole and parses it with a small reader. The reader accepts only an
 * object whose single member is the named array of objects with string members. ReadIsoCodesList
 * opens the file, and TIsoCodesReader walks the text with one position, FPos. Every error goes
 * through Fail, which converts FPos to a line and column for the Exception. Each entry is passed
 * to the caller's Check before its closing brace, so an entry that Check refuses is reported at
 * that entry.
 */
#include "demo/iso_codes_file.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>

#include "tarvex.h"

using namespace framework;

namespace {

class TIsoCodesReader {
 public:
  TIsoCodesReader(std::string FileName, std::string Text)
      : FFileName(std::move(FileName)), FText(std::move(Text)) {}

  // The accepted shape is '{' "ListName" ':' '[' entries ']' '}' followed only by whitespace; an
  // empty array parses but is refused afterwards.
  std::vector<TIsoCodesEntry> Read(const std::string& ListName, const TIsoCodesCheck& Check) {
    std::vector<TIsoCodesEntry> Entries;
    Expect('{');
    if (ReadString() != ListName) Fail("the only member expected is \"" + ListName + "\"");
    Expect(':');
    Expect('[');
    if (!Consume(']')) {
      // A comma must be followed by another entry: a trailing comma fails at that entry's expected
      // '{'.
      do Entries.push_back(ReadEntry(Check));
      while (Consume(','));
      Expect(']');
    }
    Expect('}');
    SkipSpace();
    if (FPos != FText.size()) Fail("text after the end of the data");
    if (Entries.empty()) Fail("an empty list");
    return Entries;
  }

 private:
  [[noreturn]] void Fail(const std::string& What) const {
    size_t Line = 1, Column = 1;
    for (size_t I = 0; I < std::min(FPos, FText.size()); ++I) {
      Column = FText[I] == '\n' ? 1 : Column + 1;
      Line += FText[I] == '\n';
    }
    throw Exception(FFileName + ":" + std::to_string(Line) + ":" + std::to_string(Column) + ": " +
                    What);
  }

  void SkipSpace() {
    while (FPos < FText.size() && (FText[FPos] == ' ' || FText[FPos] == '\t' ||
                                   FText[FPos] == '\r' || FText[FPos] == '\n'))
      ++FPos;
  }

  // Whitespace is skipped before every punctuation token, so tokens may be spaced or split over
  // lines freely.
  bool Consume(char Ch) {
    SkipSpace();
    if (FPos >= FText.size() || FText[FPos] != Ch) return false;
    ++FPos;
    return true;
  }

  void Expect(char Ch) {
    if (!Consume(Ch)) Fail(std::string("expected '") + Ch + "'");
  }

  TIsoCodesEntry ReadEntry(const TIsoCodesCheck& Check) {
    TIsoCodesEntry Entry;
    Expect('{');
    do {
      std::string Key = ReadString();
      Expect(':');
      // emplace reports false for a key already present; a value that is not a string fails in
      // ReadString's Expect('"').
      if (!Entry.emplace(std::move(Key), ReadString()).second) Fail("a member given twice");
    } while (Consume(','));
    // Check sees the complete entry, and its message is reported at the position before the
    // entry's '}'.
    const std::string Wrong = Check(Entry);
    if (!Wrong.empty()) Fail(Wrong);
    Expect('}');
    return Entry;
  }

  // A string literal, its escapes decoded; the result is UTF-8 as the file is.
  std::string ReadString() {
    Expect('"');
    std::string S;
    for (;;) {
      if (FPos >= FText.size()) Fail("unterminated string");
      const unsigned char Ch = static_cast<unsigned char>(FText[FPos++]);
      if (Ch == '"') return S;
      // Raw control characters, including newlines, are refused inside strings; they must be
      // written as escapes.
      if (Ch < 0x20) Fail("control character in a string");
      if (Ch != '\\') {
        S += char(Ch);
        continue;
      }
      if (FPos >= FText.size()) Fail("unterminated string");
      const char Escape = FText[FPos++];
      switch (Escape) {
        case '"':
        case '\\':
        case '/': S += Escape; break;
        case 'b': S += '\b'; break;
        case 'f': S += '\f'; break;
        case 'n': S += '\n'; break;
        case 'r': S += '\r'; break;
        case 't': S += '\t'; break;
        case 'u': AppendUtf8(S, ReadCodePoint()); break;
        // FPos is stepped back so that the error column points at the escape letter.
        default: --FPos; Fail(std::string("unknown escape '\\") + Escape + "'");
      }
    }
  }

  // The code point of a \u escape whose "\u" is read, a surrogate pair taken together.
  char32_t ReadCodePoint() {
    const char32_t High = ReadHex4();
    if (High >= 0xDC00 && High <= 0xDFFF) Fail("a low surrogate without a high one");
    if (High < 0xD800 || High > 0xDBFF) return High;
    if (FText.compare(FPos, 2, "\\u") != 0) Fail("a high surrogate without a low one");
    FPos += 2;
    const char32_t Low = ReadHex4();
    if (Low < 0xDC00 || Low > 0xDFFF) Fail("a high surrogate without a low one");
    return 0x10000 + ((High - 0xD800) << 10) + (Low - 0xDC00);
  }

  char32_t ReadHex4() {
    char32_t Value = 0;
    // FPos advances with each digit, so a bad digit is reported at its own column, and after the
    // loop FPos is just past the fourth digit.
    for (int I = 0; I < 4; ++I, ++FPos) {
      if (FPos >= FText.size() || !std::isxdigit(static_cast<unsigned char>(FText[FPos])))
        Fail("expected four hexadecimal digits after \\u");
      const char Digit = char(std::tolower(static_cast<unsigned char>(FText[FPos])));
      Value = Value * 16 + char32_t(Digit <= '9' ? Digit - '0' : Digit - 'a' + 10);
    }
    return Value;
  }

  // Writes 1 to 4 bytes according to the range: U+00E9 becomes 0xC3 0xA9; a surrogate pair yields
  // at most U+10FFFF, which fits in four bytes.
  static void AppendUtf8(std::string& S, char32_t C) {
    if (C < 0x80) {
      S += char(C);
    } else if (C < 0x800) {
      S += char(0xC0 | (C >> 6));
      S += char(0x80 | (C & 0x3F));
    } else if (C < 0x10000) {
      S += char(0xE0 | (C >> 12));
      S += char(0x80 | ((C >> 6) & 0x3F));
      S += char(0x80 | (C & 0x3F));
    } else {
      S += char(0xF0 | (C >> 18));
      S += char(0x80 | ((C >> 12) & 0x3F));
      S += char(0x80 | ((C >> 6) & 0x3F));
      S += char(0x80 | (C & 0x3F));
    }
  }

  std::string FFileName;
  std::string FText;
  size_t FPos = 0;
};

}  // namespace

std::vector<TIsoCodesEntry> ReadIsoCodesList(const std::string& FileName,
                                             const std::string& ListName,
                                             const TIsoCodesCheck& Check) {
  // Binary mode keeps the bytes as they are, with any \r left for SkipSpace to skip.
  std::ifstream File(FileName, std::ios::binary);
  if (!File)
    throw Exception("cannot read " + FileName + ": " + std::strerror(errno) +
                    " (the iso-codes package installs it)");
  std::ostringstream Text;
  Text << File.rdbuf();
  return TIsoCodesReader(FileName, Text.str()).Read(ListName, Check);
}
