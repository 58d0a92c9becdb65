#include "framework/rtl/date_parse.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "framework/rtl/exceptions.h"
#include "framework/rtl/format_settings.h"
#include "framework/rtl/string_functions.h"

namespace framework {

namespace {

class TScanner {
 public:
  explicit TScanner(std::string_view Text) : FText(Text) {}

  size_t Pos() const { return FPos; }
  void SetPos(size_t Pos) { FPos = Pos; }
  bool AtEnd() const { return FPos == FText.size(); }
  char Peek() const { return AtEnd() ? '\0' : FText[FPos]; }

  void SkipBlanks() {
    while (!AtEnd() && static_cast<unsigned char>(FText[FPos]) <= ' ') ++FPos;
  }

  bool Char(char Ch) {
    if (AtEnd() || FText[FPos] != Ch) return false;
    ++FPos;
    return true;
  }

  // Ignores the case of a to z.
  bool Text(std::string_view Word) {
    if (Word.empty() || !SameText(FText.substr(FPos, Word.size()), Word)) return false;
    FPos += Word.size();
    return true;
  }

  // One to MaxDigits decimal digits.
  bool Number(size_t MaxDigits, int& Value, size_t& Digits) {
    Value = 0;
    for (Digits = 0; Digits < MaxDigits && Peek() >= '0' && Peek() <= '9'; ++Digits)
      Value = Value * 10 + (FText[FPos++] - '0');
    return Digits > 0;
  }

 private:
  std::string_view FText;
  size_t FPos = 0;
};

// Day, month and year ('D', 'M', 'Y') in the order ShortDateFormat names them.
std::array<char, 3> DateOrder(const std::string& ShortDateFormat) {
  const auto Position = [&](char Letter) {
    return ShortDateFormat.find_first_of(std::string{Letter, char(Letter - 'A' + 'a')});
  };
  std::array<char, 3> Order{'M', 'D', 'Y'};
  std::stable_sort(Order.begin(), Order.end(),
                   [&](char A, char B) { return Position(A) < Position(B); });
  return Order;
}

// The year that a year of one or two digits stands for.
int WindowedYear(int Year, int ThisYear) {
  const int First = ThisYear - 50;
  const int Result = First / 100 * 100 + Year;
  return Result < First ? Result + 100 : Result;
}

// What stands between two numbers of a date; Kind is the separator, or ' ' for blanks alone.
bool ScanDateSeparator(TScanner& Scan, char DateSeparator, char& Kind) {
  const size_t Start = Scan.Pos();
  Scan.SkipBlanks();
  Kind = Scan.Peek();
  const bool Separator =
      Kind == '/' || Kind == '.' || Kind == '-' || (Kind == DateSeparator && !Scan.AtEnd());
  if (!Separator) {
    Kind = ' ';
    return Scan.Pos() > Start;
  }
  Scan.Char(Kind);
  Scan.SkipBlanks();
  return true;
}

struct TDateNumbers {
  std::array<int, 3> Value{};
  std::array<size_t, 3> Digits{};
  size_t Count = 0;
  char Separator = ' ';  // the one between the first two
};

// Reads the next number of a date with the separator before it; on failure nothing is taken.
bool ScanDateNumber(TScanner& Scan, char DateSeparator, TDateNumbers& Numbers) {
  const size_t Start = Scan.Pos();
  const size_t I = Numbers.Count;
  char Separator = ' ';
  if ((I > 0 && !ScanDateSeparator(Scan, DateSeparator, Separator)) ||
      (I > 1 && Separator != Numbers.Separator) ||
      !Scan.Number(4, Numbers.Value[I], Numbers.Digits[I])) {
    Scan.SetPos(Start);
    return false;
  }
  if (I == 1) Numbers.Separator = Separator;
  ++Numbers.Count;
  return true;
}

bool EncodeDateNumbers(const TDateNumbers& Numbers, const std::string& ShortDateFormat,
                       TDateTime& Value) {
  Word ThisYear, Month, Day;
  DecodeDate(Date(), ThisYear, Month, Day);
  Word Year = ThisYear;  // a date without its year is in this one
  size_t I = 0;
  for (const char Part : DateOrder(ShortDateFormat)) {
    if (Part == 'Y' && Numbers.Count == 2) continue;
    const int N = Numbers.Value[I];
    if (Part == 'Y') Year = Word(Numbers.Digits[I] <= 2 ? WindowedYear(N, ThisYear) : N);
    if (Part == 'M') Month = Word(N);
    if (Part == 'D') Day = Word(N);
    ++I;
  }
  return TryEncodeDate(Year, Month, Day, Value);
}

bool ScanDate(TScanner& Scan, const TFormatSettings& Settings, TDateTime& Value) {
  TDateNumbers Numbers;
  while (Numbers.Count < 3 && ScanDateNumber(Scan, Settings.DateSeparator, Numbers)) {
  }
  // Dates written with full stops may end with one: German "5.1.", Korean "24. 1. 5.".
  if (Numbers.Separator == '.') Scan.Char('.');
  return Numbers.Count >= 2 && EncodeDateNumbers(Numbers, Settings.ShortDateFormat, Value);
}

// The hours a day period adds (0 or 12), or -1 when none stands at the scanner.
int ScanPeriod(TScanner& Scan, const TFormatSettings& Settings) {
  if (Scan.Text(Settings.TimeAMString) || Scan.Text("AM")) return 0;
  if (Scan.Text(Settings.TimePMString) || Scan.Text("PM")) return 12;
  return -1;
}

bool ScanTime(TScanner& Scan, const TFormatSettings& Settings, TDateTime& Value) {
  int Base = ScanPeriod(Scan, Settings);
  Scan.SkipBlanks();
  std::array<int, 3> Parts{};
  size_t Digits;
  if (!Scan.Number(2, Parts[0], Digits)) return false;
  for (size_t I = 1; I < 3 && (Scan.Char(Settings.TimeSeparator) || Scan.Char(':')); ++I)
    if (!Scan.Number(2, Parts[I], Digits)) return false;
  Scan.SkipBlanks();
  if (Base < 0) Base = ScanPeriod(Scan, Settings);
  if (Base >= 0) {
    if (Parts[0] < 1 || Parts[0] > 12) return false;
    Parts[0] = Parts[0] % 12 + Base;
  }
  if (Parts[0] > 23 || Parts[1] > 59 || Parts[2] > 59) return false;
  Value = EncodeTime(Word(Parts[0]), Word(Parts[1]), Word(Parts[2]), 0);
  return true;
}

// The fraction of a date before 30 December 1899 counts away from zero.
bool ScanDateTime(TScanner& Scan, const TFormatSettings& Settings, TDateTime& Value) {
  TDateTime Day, Time = 0;
  if (!ScanDate(Scan, Settings, Day)) return false;
  Scan.SkipBlanks();
  if (!Scan.AtEnd() && !ScanTime(Scan, Settings, Time)) return false;
  Value = Day < 0 ? Day - Time : Day + Time;
  return true;
}

using TReader = bool (*)(TScanner&, const TFormatSettings&, TDateTime&);

// Whether Read takes the whole of S, blanks around it aside.
bool ReadWhole(const std::string& S, TReader Read, TDateTime& Value) {
  TScanner Scan(S);
  TDateTime Result;
  Scan.SkipBlanks();
  if (!Read(Scan, FormatSettings(), Result)) return false;
  Scan.SkipBlanks();
  if (!Scan.AtEnd()) return false;
  Value = Result;
  return true;
}

using TTryReader = bool (*)(const std::string&, TDateTime&);

TDateTime ReadOrRaise(const std::string& S, TTryReader TryRead, const char* What) {
  TDateTime Value;
  if (!TryRead(S, Value)) throw EConvertError("'" + S + "' is not a valid " + What);
  return Value;
}

}  // namespace

bool TryStrToDate(const std::string& S, TDateTime& Value) {
  return ReadWhole(S, ScanDate, Value);
}

bool TryStrToTime(const std::string& S, TDateTime& Value) {
  return ReadWhole(S, ScanTime, Value);
}

bool TryStrToDateTime(const std::string& S, TDateTime& Value) {
  return ReadWhole(S, ScanDateTime, Value) || ReadWhole(S, ScanTime, Value);
}

TDateTime StrToDate(const std::string& S) {
  return ReadOrRaise(S, TryStrToDate, "date");
}

TDateTime StrToTime(const std::string& S) {
  return ReadOrRaise(S, TryStrToTime, "time");
}

TDateTime StrToDateTime(const std::string& S) {
  return ReadOrRaise(S, TryStrToDateTime, "date and time");
}

}  // namespace framework
