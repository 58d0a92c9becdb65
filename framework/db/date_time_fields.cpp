/*
 * Date, time and date-time fields share one text path. ValueText uses DisplayFormat for display
 * text when one is set, else the class's DefaultText. SetAsString trims the text, clears the field
 * when nothing is left, and parses the rest through the class's Parse. The date and time classes
 * change only these two methods, so all three store and read their values as TDateTime alike.
 * StaticClass and Published describe each class and its DisplayFormat property.
 */
#include "framework/db/date_time_fields.h"

#include <cmath>

#include "framework/rtl/date_format.h"
#include "framework/rtl/date_parse.h"
#include "framework/rtl/exceptions.h"
#include "framework/rtl/string_functions.h"

namespace framework {

const TClass& TDateTimeField::StaticClass() {
  return TClass::Describe<TDateTimeField>("TDateTimeField");
}
const TClass& TDateField::StaticClass() {
  return TClass::Describe<TDateField>("TDateField");
}
const TClass& TTimeField::StaticClass() {
  return TClass::Describe<TTimeField>("TTimeField");
}

const TPropertyList& TDateTimeField::Published() {
  using C = TDateTimeField;
  static const TPropertyList List(TField::Published(), {Property("DisplayFormat", &C::DisplayFormat,
                                                                 &C::SetDisplayFormat, "")});
  return List;
}

// A new format takes the type's own width again, but a stored form's width stays.
void TDateTimeField::SetDisplayFormat(const std::string& Value) {
  FDisplayFormat = Value;
  if (!ComponentState().Contains(csLoading)) SetDisplayWidth(0);
}

TDateTime TDateTimeField::AsDateTime() const {
  TDateTime Value = 0;
  // When GetData gives nothing, the value reads as 0.
  return GetData(&Value) ? Value : 0;
}

void TDateTimeField::SetAsDateTime(TDateTime Value) {
  SetData(&Value);
}

std::string TDateTimeField::ValueText(bool DisplayText) const {
  if (IsNull()) return "";
  const TDateTime Value = AsDateTime();
  // Edit text, and display text without a format, take the class's default conversion, such as
  // DateToStr for a TDateField.
  return DisplayText && !FDisplayFormat.empty() ? FormatDateTime(FDisplayFormat, Value)
                                                : DefaultText(Value);
}

std::string TDateTimeField::DefaultText(TDateTime Value) const {
  return DateTimeToStr(Value);
}

TDateTime TDateTimeField::Parse(const std::string& Text) const {
  return StrToDateTime(Text);
}

// A text that is no date is refused as the field's conversion error (in a key, the engine's).
void TDateTimeField::SetAsString(const std::string& Value) {
  const std::string Text = Trim(Value);
  // Blank text clears the field to null instead of failing to parse.
  if (Text.empty()) return Clear();
  TDateTime Parsed = 0;
  try {
    Parsed = Parse(Text);
  } catch (const EConvertError& Error) {
    ConversionError(Error.Message());
  }
  SetAsDateTime(Parsed);
}

std::string TDateField::DefaultText(TDateTime Value) const {
  return DateToStr(Value);
}

TDateTime TDateField::Parse(const std::string& Text) const {
  return StrToDate(Text);
}

std::string TTimeField::DefaultText(TDateTime Value) const {
  return TimeToStr(Value);
}

TDateTime TTimeField::Parse(const std::string& Text) const {
  return StrToTime(Text);
}

}  // namespace framework
