#include "framework/db/filter_text.h"

#include <cstdint>

#include "framework/db/db_errors.h"
#include "framework/db/filter_comparison.h"
#include "framework/rtl/string_functions.h"

namespace framework {

namespace {

enum TTokenKind : uint8_t {
  tkEnd,
  tkName,
  tkBracketName,
  tkString,
  tkNumber,
  tkOperator,
  tkOpen,
  tkClose
};

// Text holds a name without its brackets, a string without its quotes, or the token as written.
struct TToken {
  TTokenKind Kind;
  std::string Text;
  int Position;
};

bool IsDigit(char Ch) {
  return Ch >= '0' && Ch <= '9';
}
bool IsBlank(char Ch) {
  return Ch == ' ' || Ch == '\t' || Ch == '\r' || Ch == '\n';
}

// Letters of the code page above 127 count, so that a plain name may hold them.
bool IsNameChar(char Ch) {
  return IsDigit(Ch) || Ch == '_' || (Ch >= 'A' && Ch <= 'Z') || (Ch >= 'a' && Ch <= 'z') ||
         static_cast<unsigned char>(Ch) >= 0x80;
}

class TFilterLexer {
 public:
  explicit TFilterLexer(const std::string& Text) : FText(Text) {}

  TToken Next() {
    while (!AtEnd() && IsBlank(FText[FPos])) ++FPos;
    FStart = FPos;
    if (AtEnd()) return Token(tkEnd);
    const char Ch = FText[FPos++];
    if (Ch == '(') return Token(tkOpen);
    if (Ch == ')') return Token(tkClose);
    if (Ch == '=' || Ch == '<' || Ch == '>') return Operator(Ch);
    if (Ch == '\'') return Quoted();
    if (Ch == '[') return Bracketed();
    if (IsDigit(Ch) || (Ch == '-' && !AtEnd() && IsDigit(FText[FPos]))) return Number();
    if (IsNameChar(Ch)) return Name();
    FilterError(Position(), Format("unexpected character '%c'", Ch));
  }

 private:
  bool AtEnd() const { return FPos >= FText.size(); }
  int Position() const { return int(FStart) + 1; }
  bool Skip(char Ch) {
    if (AtEnd() || FText[FPos] != Ch) return false;
    ++FPos;
    return true;
  }
  void SkipDigits() {
    while (!AtEnd() && IsDigit(FText[FPos])) ++FPos;
  }
  TToken Token(TTokenKind Kind) { return {Kind, FText.substr(FStart, FPos - FStart), Position()}; }

  // = < > <> <= >=
  TToken Operator(char First) {
    if (First != '=' && !(First == '<' && Skip('>'))) Skip('=');
    return Token(tkOperator);
  }
  TToken Quoted() {
    std::string Text;
    for (;;) {
      if (AtEnd()) FilterError(Position(), "unterminated string");
      const char Ch = FText[FPos++];
      if (Ch == '\'' && !Skip('\'')) return {tkString, Text, Position()};
      Text += Ch;
    }
  }
  TToken Bracketed() {
    const size_t Close = FText.find(']', FPos);
    if (Close == std::string::npos) FilterError(Position(), "unterminated field name");
    const std::string Name = FText.substr(FPos, Close - FPos);
    FPos = Close + 1;
    return {tkBracketName, Name, Position()};
  }
  // Digits, a fraction and an exponent as C writes them; a digit must follow a point or an 'e'.
  TToken Number() {
    SkipDigits();
    if (FPos + 1 < FText.size() && FText[FPos] == '.' && IsDigit(FText[FPos + 1])) {
      ++FPos;
      SkipDigits();
    }
    const size_t Mantissa = FPos;
    if (Skip('e') || Skip('E')) {
      if (!Skip('+')) Skip('-');
      if (AtEnd() || !IsDigit(FText[FPos]))
        FPos = Mantissa;
      else
        SkipDigits();
    }
    return Token(tkNumber);
  }
  TToken Name() {
    while (!AtEnd() && IsNameChar(FText[FPos])) ++FPos;
    return Token(tkName);
  }

  const std::string& FText;
  size_t FPos = 0;
  size_t FStart = 0;
};

// SQLite's parser keeps at most 100 entries (as commonly built), and one level of parentheses
// can take six ("a OR b AND NOT ("): a deeper text would be refused when the dataset prepares its
// statement, the more so with the dataset's own conditions around the filter. Ten levels are far
// more than anyone types, and keep the recursion here short.
constexpr int MaxNesting = 10;

// Recursive descent over the grammar, writing the SQL as it goes: SQL ranks NOT above AND above
// OR, as the grammar does, so the condition keeps the text's structure and parentheses.
class TFilterParser {
 public:
  TFilterParser(const std::string& Text, const TFilterColumns& Columns)
      : FLexer(Text), FColumns(Columns), FToken(FLexer.Next()) {}

  TFilterSql Translate() {
    if (FToken.Kind == tkEnd) return {};
    Filter();
    if (FToken.Kind != tkEnd) FilterError(FToken.Position, "AND or OR expected");
    return std::move(FSql);
  }

 private:
  void Advance() { FToken = FLexer.Next(); }
  bool IsKeyword(const char* Keyword) const {
    return FToken.Kind == tkName && SameText(FToken.Text, Keyword);
  }
  bool SkipKeyword(const char* Keyword) {
    if (!IsKeyword(Keyword)) return false;
    Advance();
    return true;
  }

  void Filter() {
    Term();
    while (SkipKeyword("OR")) {
      FSql.Where += " OR ";
      Term();
    }
  }
  void Term() {
    Factor();
    while (SkipKeyword("AND")) {
      FSql.Where += " AND ";
      Factor();
    }
  }
  void Factor() {
    if (SkipKeyword("NOT")) FSql.Where += "NOT ";
    if (FToken.Kind != tkOpen) return Comparison();
    if (++FDepth > MaxNesting) FilterError(FToken.Position, "parentheses nested too deeply");
    Advance();
    FSql.Where += "(";
    Filter();
    if (FToken.Kind != tkClose) FilterError(FToken.Position, "')' expected");
    Advance();
    --FDepth;
    FSql.Where += ")";
  }
  void Comparison() {
    const TFilterField Field = FieldNamed();
    if (FToken.Kind != tkOperator) FilterError(FToken.Position, "operator expected");
    const std::string Op = FToken.Text;
    Advance();
    if (FToken.Kind != tkString && FToken.Kind != tkNumber)
      FilterError(FToken.Position, "quoted text or number expected");
    const TFilterLiteral Literal{FToken.Kind == tkString, FToken.Text, FToken.Position};
    Advance();
    AppendComparison(Field, Op, Literal, FSql);
  }
  // A keyword is never a plain field name; a bracketed name may be anything.
  TFilterField FieldNamed() {
    const bool Plain =
        FToken.Kind == tkName && !IsKeyword("AND") && !IsKeyword("OR") && !IsKeyword("NOT");
    if (!Plain && (FToken.Kind != tkBracketName || FToken.Text.empty()))
      FilterError(FToken.Position, "field name expected");
    const TFilterField Field{FToken.Text, FToken.Position, FColumns(FToken.Text)};
    if (!Field.Column) FilterError(Field.Position, Format(SFieldNotFound, Field.Name.c_str()));
    CheckComparable(Field);
    Advance();
    return Field;
  }

  TFilterLexer FLexer;
  const TFilterColumns& FColumns;
  TToken FToken;
  TFilterSql FSql;
  int FDepth = 0;
};

}  // namespace

TFilterSql TranslateFilter(const std::string& Text, const TFilterColumns& Columns) {
  return TFilterParser(Text, Columns).Translate();
}

}  // namespace framework
