/*
 * Turns a TDateTime into text by a format string of specifiers. FormatDateTime builds one
 * TDateFormatter, whose constructor decodes the value into its parts once. Text runs Append over
 * the format, which hands each run of one character to AppendSpecifier, and every Append method
 * writes into the shared FText. Formats taken from the settings (ddddd, dddddd, t, tt, c) are read
 * by a nested Append with Nested true, where those specifiers give nothing. Text moves FText out,
 * so each formatter serves a single call.
 */
#include "framework/rtl/date_format.h"

#include <algorithm>
#include <string_view>

#include "framework/rtl/exceptions.h"
#include "framework/rtl/string_functions.h"

namespace framework {

namespace {

char AsciiUpper(char Ch) {
  return Ch >= 'a' && Ch <= 'z' ? char(Ch - 'a' + 'A') : Ch;
}

bool IsAsciiLetter(char Ch) {
  return AsciiUpper(Ch) >= 'A' && AsciiUpper(Ch) <= 'Z';
}

bool IsQuote(char Ch) {
  return Ch == '\'' || Ch == '"';
}

struct TQuoted {
  std::string_view Text;
  size_t Length;  // both quotes included
};

// The quoted text Rest starts with; an unclosed quote runs to the end.
TQuoted Quoted(std::string_view Rest) {
  // Rest[0] is the opening quote, and only the same character closes it: "'ab'x" gives Text "ab"
  // and Length 4.
  const size_t Close = Rest.find(Rest[0], 1);
  if (Close == std::string_view::npos) return {Rest.substr(1), Rest.size()};
  return {Rest.substr(1, Close - 1), Close + 1};
}

size_t RunLength(std::string_view Rest) {
  // Counts how often the first character repeats: "dddd/" gives 4.
  const size_t End = Rest.find_first_not_of(Rest[0]);
  return End == std::string_view::npos ? Rest.size() : End;
}

// The length of the am/pm specifier Rest starts with, or 0.
size_t AmPmLength(std::string_view Rest) {
  for (const std::string_view Specifier : {"am/pm", "a/p", "ampm"})
    if (Rest.size() >= Specifier.size() && SameText(Rest.substr(0, Specifier.size()), Specifier))
      return Specifier.size();
  return 0;
}

bool HasAmPm(std::string_view Format) {
  for (size_t I = 0; I < Format.size(); ++I) {
    if (IsQuote(Format[I]))
      I += Quoted(Format.substr(I)).Length - 1;
    else if (AmPmLength(Format.substr(I)) > 0)
      return true;
  }
  return false;
}

class TDateFormatter {
 public:
  TDateFormatter(const TFormatSettings& Settings, TDateTime Value);
  std::string Text(std::string_view Format);

 private:
  void Append(std::string_view Format, bool Nested);
  size_t AppendSpecifier(char Token, std::string_view Rest, bool TwelveHour, bool Nested);
  void AppendNumber(int Value, size_t Digits);
  void AppendDay(size_t Count, bool Nested);
  void AppendMonth(size_t Count);
  void AppendHour(size_t Count, bool TwelveHour);
  size_t AppendAmPm(std::string_view Rest);
  void AppendDateAndTime(bool Nested);
  void AppendNested(const std::string& Format, bool Nested);

  const TFormatSettings& FSettings;
  Word FYear, FMonth, FDay, FHour, FMinute, FSecond, FMSec;
  Word FDayOfWeek;
  std::string FText;
};

TDateFormatter::TDateFormatter(const TFormatSettings& Settings, TDateTime Value)
    : FSettings(Settings) {
  DecodeDate(Value, FYear, FMonth, FDay);
  // The value is rejected before any text is built.
  if (FYear == 0) throw EConvertError(Format("Invalid argument to date format: %g", Value));
  DecodeTime(Value, FHour, FMinute, FSecond, FMSec);
  FDayOfWeek = DayOfWeek(Value);
}

std::string TDateFormatter::Text(std::string_view Format) {
  Append(Format.empty() ? "c" : Format, false);
  return std::move(FText);
}

void TDateFormatter::Append(std::string_view Format, bool Nested) {
  // Decided per format, so a nested time format sets its own hour range apart from the outer one.
  const bool TwelveHour = HasAmPm(Format);
  char Previous = 0;  // the last letter read, upper-cased, as a specifier sees it
  for (size_t I = 0; I < Format.size();) {
    char Token = AsciiUpper(Format[I]);
    // Only a lowercase m after an h becomes minutes: in "hh:mm" the ':' leaves Previous at 'H', so
    // "mm" gives minutes, while in "MM/dd" it stays the month.
    if (Format[I] == 'm' && Previous == 'H') Token = 'N';
    if (IsAsciiLetter(Token)) Previous = Token;
    // Every case of AppendSpecifier takes at least one character, so the loop always advances.
    I += AppendSpecifier(Token, Format.substr(I), TwelveHour, Nested);
  }
}

// Appends what the specifier at the start of Rest gives; returns the characters it takes.
size_t TDateFormatter::AppendSpecifier(char Token, std::string_view Rest, bool TwelveHour,
                                       bool Nested) {
  // The run compares the raw character, so "dD" is two runs of one, not one run of two.
  const size_t Count = RunLength(Rest);
  switch (Token) {
    // One or two letters give two digits of the year modulo 100 (2024 gives "24"); more give four
    // digits with zeros in front (987 gives "0987").
    case 'Y': AppendNumber(Count <= 2 ? FYear % 100 : FYear, Count <= 2 ? 2 : 4); return Count;
    case 'M': AppendMonth(Count); return Count;
    case 'D': AppendDay(Count, Nested); return Count;
    case 'H': AppendHour(Count, TwelveHour); return Count;
    case 'N': AppendNumber(FMinute, std::min<size_t>(Count, 2)); return Count;
    case 'S': AppendNumber(FSecond, std::min<size_t>(Count, 2)); return Count;
    // One z gives no padding, any other count gives three digits: 7 ms gives "007".
    case 'Z': AppendNumber(FMSec, Count == 1 ? 1 : 3); return Count;
    case 'T':
      AppendNested(Count == 1 ? FSettings.ShortTimeFormat : FSettings.LongTimeFormat, Nested);
      return Count;
    case 'C': AppendDateAndTime(Nested); return Count;
    case 'A': return AppendAmPm(Rest);
    case '/': FText += FSettings.DateSeparator; return 1;
    case ':': FText += FSettings.TimeSeparator; return 1;
    case '\'':
    case '"': {
      const TQuoted Text = Quoted(Rest);
      FText += Text.Text;
      return Text.Length;
    }
    // Any character without a meaning here, letters included, is copied one at a time.
    default: FText += Rest[0]; return 1;
  }
}

void TDateFormatter::AppendNumber(int Value, size_t Digits) {
  const std::string Number = std::to_string(Value);
  // Digits only pads; a longer number is never cut.
  if (Number.size() < Digits) FText.append(Digits - Number.size(), '0');
  FText += Number;
}

void TDateFormatter::AppendDay(size_t Count, bool Nested) {
  if (Count <= 2) return AppendNumber(FDay, Count);
  if (Count == 3) FText += FSettings.ShortDayNames[FDayOfWeek - 1];
  if (Count == 4) FText += FSettings.LongDayNames[FDayOfWeek - 1];
  // Five and six or more d go through AppendNested, so inside a nested format they give nothing.
  if (Count == 5) AppendNested(FSettings.ShortDateFormat, Nested);
  if (Count >= 6) AppendNested(FSettings.LongDateFormat, Nested);
}

void TDateFormatter::AppendMonth(size_t Count) {
  if (Count <= 2) return AppendNumber(FMonth, Count);
  // Three letters give the short name, four or more the long one.
  FText +=
      Count == 3 ? FSettings.ShortMonthNames[FMonth - 1] : FSettings.LongMonthNames[FMonth - 1];
}

void TDateFormatter::AppendHour(size_t Count, bool TwelveHour) {
  int Hour = FHour;
  // Hours 0 and 12 both show as 12, and 13 shows as 1.
  if (TwelveHour) Hour = Hour % 12 == 0 ? 12 : Hour % 12;
  AppendNumber(Hour, std::min<size_t>(Count, 2));
}

// "am/pm" and "a/p" give the half of the specifier itself that fits the hour, so the format's
// case carries over; a lone 'a' is text.
size_t TDateFormatter::AppendAmPm(std::string_view Rest) {
  const bool Afternoon = FHour >= 12;
  const size_t Length = AmPmLength(Rest);
  // The offsets take one half of "am/pm" as written, so "AM/PM" at 15:00 gives "PM".
  if (Length == 5) FText += Rest.substr(Afternoon ? 3 : 0, 2);
  if (Length == 3) FText += Rest.substr(Afternoon ? 2 : 0, 1);
  if (Length == 4) FText += Afternoon ? FSettings.TimePMString : FSettings.TimeAMString;
  if (Length == 0) FText += Rest[0];
  return std::max<size_t>(Length, 1);
}

void TDateFormatter::AppendDateAndTime(bool Nested) {
  if (Nested) return;
  Append(FSettings.ShortDateFormat, true);
  // At exactly 00:00:00 (milliseconds aside), only the date is written.
  if (FHour == 0 && FMinute == 0 && FSecond == 0) return;
  FText += ' ';
  Append(FSettings.LongTimeFormat, true);
}

void TDateFormatter::AppendNested(const std::string& Format, bool Nested) {
  if (!Nested) Append(Format, true);
}

}  // namespace

std::string FormatDateTime(const std::string& Format, TDateTime Value,
                           const TFormatSettings& Settings) {
  return TDateFormatter(Settings, Value).Text(Format);
}

std::string FormatDateTime(const std::string& Format, TDateTime Value) {
  return FormatDateTime(Format, Value, FormatSettings());
}

std::string DateToStr(TDateTime Value) {
  return FormatDateTime("ddddd", Value);
}

std::string TimeToStr(TDateTime Value) {
  return FormatDateTime("tt", Value);
}

std::string DateTimeToStr(TDateTime Value) {
  return FormatDateTime("c", Value);
}

}  // namespace framework
