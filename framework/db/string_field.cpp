/*
 * Reads and writes a string field's value as text, integer or float. Every conversion passes
 * through AsString or SetAsString, so the stored text is the only state, and the field's null
 * state doubles as empty text.
 */
#include "framework/db/string_field.h"

#include <cstdlib>
#include <string>

#include "framework/engine/field_types.h"
#include "framework/rtl/string_functions.h"

namespace framework {

const TClass& TStringField::StaticClass() {
  return TClass::Describe<TStringField>("TStringField");
}

const TPropertyList& TStringField::Published() {
  using C = TStringField;
  static const TPropertyList List(TField::Published(),
                                  {Property("Size", &C::Size, &C::SetSize, DefaultSize)});
  return List;
}

std::string TStringField::AsString() const {
  // The buffer is zeroed and one byte longer than the longest text, so the copied value ends in a
  // terminator; when GetData returns false the result is "".
  char Native[MaxStringSize + 1] = {};
  return GetData(Native) ? std::string(Native) : "";
}

void TStringField::SetAsString(const std::string& Value) {
  // An empty text is stored as null, so it reads back as "".
  SetData(Value.empty() ? nullptr : Value.c_str());
}

int64_t TStringField::AsInteger() const {
  const std::string Text = AsString();
  int64_t Value = 0;
  // Empty text reads as 0 without raising; text such as "12x" raises.
  if (!Text.empty() && !TryStrToInt(Text, Value))
    ConversionError("'" + Text + "' is not a valid integer value");
  return Value;
}

void TStringField::SetAsInteger(int64_t Value) {
  SetAsString(IntToStr(Value));
}

double TStringField::AsFloat() const {
  const std::string Text = AsString();
  char* End = nullptr;
  const double Value = std::strtod(Text.c_str(), &End);
  // strtod leaves End at the first unread character: for "1.5kg" it stops at 'k', so the text
  // raises. Empty text gives 0.
  if (!Text.empty() && *End != 0)
    ConversionError("'" + Text + "' is not a valid floating point value");
  return Value;
}

void TStringField::SetAsFloat(double Value) {
  // Fifteen significant digits, so 0.1 is written "0.1" rather than a long binary expansion.
  SetAsString(Format("%.15g", Value));
}

}  // namespace framework
