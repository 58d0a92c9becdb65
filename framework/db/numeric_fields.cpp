/*
 * Converts integer and floating-point fields between text, whole numbers and doubles over a native
 * buffer read by GetData and written by SetData. One integer class serves every width: the data
 * type picks the int16, uint16, int32 or int64 slot and the range MinValue and MaxValue give, and
 * the integer setters end in SetAsInteger, which refuses out-of-range values. Float fields store a
 * double and refuse non-finite ones.
 */
#include "framework/db/numeric_fields.h"

#include <cmath>
#include <cstdlib>
#include <limits>

#include "framework/rtl/string_functions.h"

namespace framework {

namespace {

// Numbers stand at the right unless a form says otherwise.
const TPropertyList& NumberProperties() {
  // Built once on first use, this adds Alignment with taRightJustify as its default to the base
  // field properties.
  static const TPropertyList List(
      TField::Published(),
      {Property("Alignment", &TField::Alignment, &TField::SetAlignment, taRightJustify)});
  return List;
}

}  // namespace

const TClass& TIntegerField::StaticClass() {
  return TClass::Describe<TIntegerField>("TIntegerField");
}
const TClass& TSmallintField::StaticClass() {
  return TClass::Describe<TSmallintField>("TSmallintField");
}
const TClass& TWordField::StaticClass() {
  return TClass::Describe<TWordField>("TWordField");
}
const TClass& TAutoIncField::StaticClass() {
  return TClass::Describe<TAutoIncField>("TAutoIncField");
}
const TClass& TLargeintField::StaticClass() {
  return TClass::Describe<TLargeintField>("TLargeintField");
}
const TClass& TFloatField::StaticClass() {
  return TClass::Describe<TFloatField>("TFloatField");
}

const TPropertyList& TIntegerField::Published() {
  return NumberProperties();
}

const TPropertyList& TFloatField::Published() {
  return NumberProperties();
}

TIntegerField::TIntegerField(TComponent* AOwner, TFieldType DataType) : TField(AOwner, DataType) {
  SetAlignment(taRightJustify);
}

int64_t TIntegerField::MinValue() const {
  switch (DataType()) {
    // ftInteger, ftAutoInc and any other type fall to the 32-bit range.
    case ftSmallint: return INT16_MIN;
    case ftWord: return 0;
    case ftLargeint: return INT64_MIN;
    default: return INT32_MIN;
  }
}

int64_t TIntegerField::MaxValue() const {
  switch (DataType()) {
    case ftSmallint: return INT16_MAX;
    case ftWord: return UINT16_MAX;
    case ftLargeint: return INT64_MAX;
    default: return INT32_MAX;
  }
}

int TIntegerField::DefaultWidth() const {
  // Width is the length of the minimum's text: -2147483648 for a 32-bit field gives 11, while
  // ftWord's minimum 0 gives 1.
  return int(IntToStr(MinValue()).size());
}

int64_t TIntegerField::AsInteger() const {
  // Zeroed and 8-byte aligned so any of the four slot widths reads from it; a field whose GetData
  // fails reads as 0.
  alignas(8) char Native[8] = {};
  if (!GetData(Native)) return 0;
  switch (DataType()) {
    case ftSmallint: return *reinterpret_cast<int16_t*>(Native);
    case ftWord: return *reinterpret_cast<uint16_t*>(Native);
    case ftLargeint: return *reinterpret_cast<int64_t*>(Native);
    default: return *reinterpret_cast<int32_t*>(Native);
  }
}

void TIntegerField::SetAsInteger(int64_t Value) {
  // Checked against the type's own range first, so 70000 into an ftSmallint field raises instead
  // of being stored wrapped.
  if (Value < MinValue() || Value > MaxValue())
    ConversionError(IntToStr(Value) + " is not a valid value for field '" + DisplayLabel() +
                    "'. The allowed range is " + IntToStr(MinValue()) + " to " +
                    IntToStr(MaxValue()));
  alignas(8) char Native[8] = {};
  switch (DataType()) {
    case ftSmallint: *reinterpret_cast<int16_t*>(Native) = int16_t(Value); break;
    case ftWord: *reinterpret_cast<uint16_t*>(Native) = uint16_t(Value); break;
    case ftLargeint: *reinterpret_cast<int64_t*>(Native) = Value; break;
    default: *reinterpret_cast<int32_t*>(Native) = int32_t(Value); break;
  }
  SetData(Native);
}

std::string TIntegerField::AsString() const {
  return IsNull() ? "" : IntToStr(AsInteger());
}

void TIntegerField::SetAsString(const std::string& Value) {
  const std::string Text = Trim(Value);
  // Blank or whitespace-only text makes the field null rather than zero.
  if (Text.empty()) return Clear();
  int64_t Number = 0;
  if (!TryStrToInt(Text, Number)) ConversionError("'" + Value + "' is not a valid integer value");
  SetAsInteger(Number);
}

void TIntegerField::SetAsFloat(double Value) {
  // Rounds to the nearest whole number first, 2.5 giving 3. The negated test also refuses NaN,
  // which fails both comparisons.
  const double Whole = std::round(Value);
  if (!(Whole >= double(MinValue()) && Whole <= double(MaxValue())))
    ConversionError(Format("%g", Value) + " is not a valid value for field '" + DisplayLabel() +
                    "'");
  SetAsInteger(int64_t(Whole));
}

TFloatField::TFloatField(TComponent* AOwner, TFieldType DataType) : TField(AOwner, DataType) {
  SetAlignment(taRightJustify);
}

double TFloatField::AsFloat() const {
  double Value = 0;
  return GetData(&Value) ? Value : 0;
}

void TFloatField::SetAsFloat(double Value) {
  if (!std::isfinite(Value))
    ConversionError("Invalid floating point value for field '" + DisplayLabel() + "'");
  SetData(&Value);
}

std::string TFloatField::AsString() const {
  return IsNull() ? "" : Format("%.15g", AsFloat());
}

void TFloatField::SetAsString(const std::string& Value) {
  const std::string Text = Trim(Value);
  if (Text.empty()) return Clear();
  char* End = nullptr;
  const double Number = std::strtod(Text.c_str(), &End);
  // strtod must consume the whole trimmed text: "12abc" stops at 'a' and raises. 1e999 parses to
  // infinity, which SetAsFloat refuses.
  if (*End != 0) ConversionError("'" + Value + "' is not a valid floating point value");
  SetAsFloat(Number);
}

}  // namespace framework
