/*
 * Writes and reads date, time and date-time text, using a scanner that reads fixed-width digit
 * groups and separators in turn. Parsing stops at the first mismatch.
 */
#include "framework/engine/iso_dates.h"

#include <cmath>
#include <cstdio>

namespace framework {

namespace {

std::string DateText(Word Year, Word Month, Word Day) {
  char Text[32];
  std::snprintf(Text, sizeof Text, "%04u-%02u-%02u", Year, Month, Day);
  return Text;
}

std::string TimeText(TDateTime Value) {
  Word Hour, Min, Sec, MSec;
  DecodeTime(Value, Hour, Min, Sec, MSec);
  char Text[32];
  // 12:30:05 with 0 ms gives "12:30:05", and with 7 ms it gives "12:30:05.007".
  std::snprintf(Text, sizeof Text, MSec ? "%02u:%02u:%02u.%03u" : "%02u:%02u:%02u", Hour, Min, Sec,
                MSec);
  return Text;
}

// A scanner over a date text: each step consumes what it reads, or fails.
class TIsoScanner {
 public:
  explicit TIsoScanner(std::string_view Text) : FText(Text) {}

  bool AtEnd() const { return FPos == FText.size(); }
  bool Skip(char Ch) {
    if (AtEnd() || FText[FPos] != Ch) return false;
    ++FPos;
    return true;
  }
  // Count digits, at most Max as a number.
  bool Number(int Count, int Max, int& Value) {
    Value = 0;
    for (int I = 0; I < Count; ++I, ++FPos) {
      if (AtEnd() || FText[FPos] < '0' || FText[FPos] > '9') return false;
      Value = Value * 10 + (FText[FPos] - '0');
    }
    // Only the upper limit is checked here, so a month or day of 00 passes and is left to
    // TryEncodeDate.
    return Value <= Max;
  }
  bool Date(TDateTime& Value) {
    int Year, Month, Day;
    return Number(4, 9999, Year) && Skip('-') && Number(2, 12, Month) && Skip('-') &&
           Number(2, 31, Day) && TryEncodeDate(Word(Year), Word(Month), Word(Day), Value);
  }
  bool Time(TDateTime& Value) {
    int Hour, Min, Sec, MSec = 0;
    if (!(Number(2, 23, Hour) && Skip(':') && Number(2, 59, Min) && Skip(':') &&
          Number(2, 59, Sec)))
      return false;
    // A '.' needs at least one digit after it, so "12:00:00." fails.
    if (Skip('.') && !Fraction(MSec)) return false;
    Value = EncodeTime(Word(Hour), Word(Min), Word(Sec), Word(MSec));
    return true;
  }

 private:
  // The milliseconds of one or more digits of a second.
  bool Fraction(int& MSec) {
    int Digits = 0;
    for (; !AtEnd() && FText[FPos] >= '0' && FText[FPos] <= '9'; ++FPos, ++Digits)
      if (Digits < 3) MSec = MSec * 10 + (FText[FPos] - '0');
    // Short fractions are scaled up: "5" gives 500 ms and "05" gives 50 ms.
    for (int I = Digits; I < 3; ++I) MSec *= 10;
    return Digits > 0;
  }

  std::string_view FText;
  size_t FPos = 0;
};

// The time of day counts away from zero on a day before the framework's epoch.
TDateTime Combine(TDateTime Date, TDateTime Time) {
  // For example, a date of -1.0 with a time of 0.25 gives -1.25.
  return Date < 0 ? Date - Time : Date + Time;
}

}  // namespace

bool FormatIsoDate(TFieldType Type, TDateTime Value, std::string& Text) {
  if (!std::isfinite(Value)) return false;
  if (Type == ftTime) {
    Text = TimeText(Value);
    return true;
  }
  Word Year, Month, Day;
  DecodeDate(Value, Year, Month, Day);
  // A year of 0 has no four-digit text here, so the value is refused.
  if (Year == 0) return false;
  Text = DateText(Year, Month, Day);
  if (Type == ftDateTime) Text += " " + TimeText(Value);
  return true;
}

bool ParseIsoDate(TFieldType Type, std::string_view Text, TDateTime& Value) {
  TIsoScanner Scanner(Text);
  if (Type == ftTime) return Scanner.Time(Value) && Scanner.AtEnd();
  if (!Scanner.Date(Value)) return false;
  // For ftDate the text must end after the date, while ftDateTime takes a bare date as midnight.
  if (Type == ftDate || Scanner.AtEnd()) return Scanner.AtEnd();
  TDateTime Time;
  // Only a space or a 'T' may part the date from the time, and the whole text must be consumed.
  if (!(Scanner.Skip(' ') || Scanner.Skip('T')) || !Scanner.Time(Time) || !Scanner.AtEnd())
    return false;
  Value = Combine(Value, Time);
  return true;
}

}  // namespace framework
