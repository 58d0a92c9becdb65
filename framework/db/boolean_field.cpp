/*
 * Stores a boolean as a 16-bit native value and maps it to and from two texts split out of
 * DisplayValues. Reading and writing go through GetData and SetData; text conversion trims its
 * input and compares it to either text ignoring letter case.
 */
#include "framework/db/boolean_field.h"

#include <cstdint>

#include "framework/db/db_errors.h"
#include "framework/rtl/string_functions.h"

namespace framework {

const TClass& TBooleanField::StaticClass() {
  return TClass::Describe<TBooleanField>("TBooleanField");
}

const TPropertyList& TBooleanField::Published() {
  using C = TBooleanField;
  static const TPropertyList List(
      TField::Published(),
      {Property("DisplayValues", &C::DisplayValues, &C::SetDisplayValues, "True;False")});
  return List;
}

void TBooleanField::SetDisplayValues(const std::string& Value) {
  const size_t Split = Value.find(';');
  // A missing separator or an empty true text is refused; "Yes;" is accepted and gives an empty
  // false text.
  if (Split == std::string::npos || Split == 0)
    DatabaseError("'" + Value + "' is not a valid boolean display value", this);
  FDisplayValues = Value;
  FTrue = Value.substr(0, Split);
  FFalse = Value.substr(Split + 1);
}

bool TBooleanField::AsBoolean() const {
  uint16_t Native = 0;
  // When GetData reports no value the result is false.
  return GetData(&Native) && Native != 0;
}

void TBooleanField::SetAsBoolean(bool Value) {
  const uint16_t Native = Value ? 1 : 0;
  SetData(&Native);
}

std::string TBooleanField::AsString() const {
  return IsNull() ? "" : AsBoolean() ? FTrue : FFalse;
}

void TBooleanField::SetAsString(const std::string& Value) {
  const std::string Text = Trim(Value);
  if (Text.empty()) return Clear();
  if (SameText(Text, FTrue)) return SetAsBoolean(true);
  if (SameText(Text, FFalse)) return SetAsBoolean(false);
  ConversionError("'" + Value + "' is not a valid boolean value");
}

}  // namespace framework
