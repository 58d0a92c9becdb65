#include "framework/db/filter_comparison.h"

#include <charconv>
#include <cmath>

#include "framework/db/db_errors.h"
#include "framework/engine/iso_dates.h"
#include "framework/engine/sql_text.h"
#include "framework/rtl/code_page.h"
#include "framework/rtl/string_functions.h"

namespace framework {

namespace {

// What a field's values are compared as.
enum TValueClass : uint8_t { vcText, vcUntyped, vcNumber, vcBoolean, vcDate, vcNone };

TValueClass ClassOf(TFieldType Type) {
  switch (Type) {
    case ftString:
    case ftMemo: return vcText;
    case ftUnknown: return vcUntyped;
    case ftBoolean: return vcBoolean;
    case ftDate:
    case ftTime:
    case ftDateTime: return vcDate;
    case ftBytes:
    case ftVarBytes:
    case ftBlob:
    case ftGraphic: return vcNone;
    default: return vcNumber;
  }
}

// What a field of a class takes, as the error names it.
std::string ExpectedOf(TFieldType Type) {
  switch (Type) {
    case ftBoolean: return "True, False, 0 or 1";
    case ftDate: return "a date as 'YYYY-MM-DD'";
    case ftTime: return "a time as 'HH:MM:SS'";
    case ftDateTime: return "a date and time as 'YYYY-MM-DD HH:MM:SS'";
    default: return "a number";
  }
}

[[noreturn]] void Unsuited(const TFilterField& Field, const TFilterLiteral& Literal) {
  const std::string Written = Literal.Quoted ? "'" + Literal.Text + "'" : Literal.Text;
  FilterError(Literal.Position, Format("Field '%s' takes %s, not %s", Field.Name.c_str(),
                                       ExpectedOf(Field.Column->Type).c_str(), Written.c_str()));
}

// An integer when the whole text is one, else a real; false for anything else.
bool ParseNumber(const std::string& Text, TStoredValue& Value) {
  const char* End = Text.data() + Text.size();
  int64_t Integer;
  const auto AsInteger = std::from_chars(Text.data(), End, Integer);
  if (AsInteger.ec == std::errc() && AsInteger.ptr == End) {
    Value = TStoredValue::Of(Integer);
    return true;
  }
  double Real;
  const auto AsReal = std::from_chars(Text.data(), End, Real);
  if (AsReal.ec != std::errc() || AsReal.ptr != End || !std::isfinite(Real)) return false;
  Value = TStoredValue::OfReal(Real);
  return true;
}

TStoredValue NumberValue(const TFilterField& Field, const TFilterLiteral& Literal) {
  TStoredValue Value;
  if (!ParseNumber(Literal.Text, Value)) Unsuited(Field, Literal);
  return Value;
}

TStoredValue BooleanValue(const TFilterField& Field, const TFilterLiteral& Literal) {
  if (Literal.Text == "1" || (Literal.Quoted && SameText(Literal.Text, "True")))
    return TStoredValue::Of(1);
  if (Literal.Text == "0" || (Literal.Quoted && SameText(Literal.Text, "False")))
    return TStoredValue::Of(0);
  Unsuited(Field, Literal);
}

// The text the engine stores for the date, so that one instant written two ways ('T' or a blank,
// a datetime's midnight left out) compares equal.
TStoredValue DateValue(const TFilterField& Field, const TFilterLiteral& Literal) {
  TDateTime Date;
  std::string Stored;
  if (!Literal.Quoted || !ParseIsoDate(Field.Column->Type, Literal.Text, Date) ||
      !FormatIsoDate(Field.Column->Type, Date, Stored))
    Unsuited(Field, Literal);
  return TStoredValue::OfText(Stored);
}

// A number compared with a text field is the text it is written as.
TStoredValue ValueOf(const TFilterField& Field, const TFilterLiteral& Literal) {
  switch (ClassOf(Field.Column->Type)) {
    case vcNumber: return NumberValue(Field, Literal);
    case vcBoolean: return BooleanValue(Field, Literal);
    case vcDate: return DateValue(Field, Literal);
    case vcUntyped:
      if (!Literal.Quoted) return NumberValue(Field, Literal);
      [[fallthrough]];
    default: return TStoredValue::OfText(AnsiToUtf8(Literal.Text));
  }
}

// Collations are written on every comparison: a query's result column, or a function result,
// would otherwise compare under BINARY.
std::string Collated(const TFilterColumn& Column, const std::string& Expression) {
  return Expression + " COLLATE " +
         QuoteIdentifier(Column.Collation.empty() ? "BINARY" : Column.Collation);
}

bool IsPrefixMatch(const TFilterField& Field, const std::string& Op,
                   const TFilterLiteral& Literal) {
  const TValueClass Class = ClassOf(Field.Column->Type);
  return Literal.Quoted && (Class == vcText || Class == vcUntyped) && (Op == "=" || Op == "<>") &&
         !Literal.Text.empty() && Literal.Text.back() == '*';
}

// The first N characters of the column equal the prefix under its collation. The range lets an
// index find the candidates: every such text lies from the prefix up to the prefix followed by
// byte FF, which no UTF-8 character starts with and which no collation folds. The range alone is
// not exact under RTRIM (for 'Ap *' it also holds 'Ap' followed by a tab), so substr decides.
void AppendPrefixMatch(const TFilterField& Field, const std::string& Op,
                       const TFilterLiteral& Literal, TFilterSql& Sql) {
  const std::string Prefix = Literal.Text.substr(0, Literal.Text.size() - 1);
  const std::string Column = QuoteIdentifier(Field.Column->Column);
  const std::string Text = Collated(*Field.Column, Column);
  const std::string Head =
      Collated(*Field.Column, "substr(" + Column + ", 1, " + std::to_string(Prefix.size()) + ")");
  Sql.Where +=
      (Op == "<>" ? "NOT (" : "(") + Text + " >= ? AND " + Text + " < ? AND " + Head + " = ?)";
  const std::string Utf8 = AnsiToUtf8(Prefix);
  Sql.Binds.push_back(TStoredValue::OfText(Utf8));
  Sql.Binds.push_back(TStoredValue::OfText(Utf8 + '\xFF'));
  Sql.Binds.push_back(TStoredValue::OfText(Utf8));
}

}  // namespace

void FilterError(int Position, const std::string& What) {
  DatabaseError(Format("Filter error at position %d: %s", Position, What.c_str()));
}

void CheckComparable(const TFilterField& Field) {
  if (ClassOf(Field.Column->Type) == vcNone)
    FilterError(Field.Position, Format("Field '%s' cannot be compared", Field.Name.c_str()));
}

void AppendComparison(const TFilterField& Field, const std::string& Op,
                      const TFilterLiteral& Literal, TFilterSql& Sql) {
  if (IsPrefixMatch(Field, Op, Literal)) return AppendPrefixMatch(Field, Op, Literal, Sql);
  Sql.Binds.push_back(ValueOf(Field, Literal));
  Sql.Where += Collated(*Field.Column, QuoteIdentifier(Field.Column->Column)) + " " + Op + " ?";
}

}  // namespace framework
