#include "framework/rtl/format_settings.h"

#include <unicode/datefmt.h>
#include <unicode/dtfmtsym.h>
#include <unicode/locid.h>
#include <unicode/smpdtfmt.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <span>
#include <vector>

#include "framework/rtl/code_page.h"
#include "framework/rtl/exceptions.h"
#include "framework/rtl/locale_data.h"
#include "framework/rtl/string_functions.h"

namespace framework {

using rtl_internal::TLocaleData;

namespace {

constexpr const char* DefaultLocale = "en_US";

bool IsSeparator(unsigned char Ch) {
  return Ch >= 32 && Ch <= 47;
}

// The Windows-1252 form of one code point; '?' when the code page has none.
char ToAnsi(UChar32 C) {
  const int Ansi = CodePointToAnsiChar(char32_t(C));
  return Ansi < 0 ? '?' : char(Ansi);
}

bool IsAvailable(const char* Base) {
  int32_t Count = 0;
  const icu::Locale* Available = icu::Locale::getAvailableLocales(Count);
  for (int32_t I = 0; I < Count; ++I)
    if (std::strcmp(Available[I].getName(), Base) == 0) return true;
  return false;
}

// Checks LocaleName against the locales ICU has data for (ICU itself falls back to its root
// locale for any name at all, "garbage" included). Keywords such as "@collation=phonebook" pass.
// ICU lists some locales under their script only ("zh_Hans_CN"): a name whose script follows from
// its language and region ("zh_CN") is known through that one.
icu::Locale KnownLocale(const std::string& LocaleName) {
  const icu::Locale Locale(LocaleName.c_str());
  const char* Base = Locale.getBaseName();
  if (!Locale.isBogus() && Base != nullptr && *Base != '\0') {
    if (IsAvailable(Base)) return Locale;
    icu::Locale Likely(Locale);
    UErrorCode Status = U_ZERO_ERROR;
    Likely.addLikelySubtags(Status);
    if (U_SUCCESS(Status) && IsAvailable(Likely.getBaseName())) return Locale;
  }
  throw EConvertError("'" + LocaleName + "' is not a known locale");
}

// Whether the locale's month and day names can be shown in Windows-1252.
struct TNamesShown {
  bool Months = true;
  bool Days = true;
};

struct TPatternToken {
  bool Field;
  std::string Text;  // a literal in Windows-1252, or the framework letters of a field
  bool Dropped;      // a field without a framework equivalent
};

// The framework letters for an ICU field of Count letters Letter; empty when there are none. Names
// the code page cannot show ("1\u6708", Cyrillic) would all read alike: a month is then shown as
// its number, and a day name goes.
std::string FrameworkField(char16_t Letter, int Count, const TNamesShown& Shown) {
  switch (Letter) {
    case u'M':
    case u'L':
      if (Count == 1 || (Count > 2 && !Shown.Months)) return "M";
      if (Count == 2) return "MM";
      if (Count == 4) return "MMMM";
      return "MMM";  // three letters, or five (the narrow name): the short name
    case u'd': return Count == 1 ? "d" : "dd";
    case u'E':
      if (!Shown.Days) return "";
      return Count == 4 ? "dddd" : "ddd";
    case u'c':
    case u'e':
      if (Count <= 2 || !Shown.Days) return "";  // the numeric day of the week
      return Count == 4 ? "dddd" : "ddd";
    case u'y':
    case u'u':
    case u'U':
    case u'Y':
    case u'r': return Count == 2 ? "yy" : "yyyy";
    default: return "";
  }
}

void AppendLiteral(std::vector<TPatternToken>& Tokens, char Ch) {
  if (Tokens.empty() || Tokens.back().Field) Tokens.push_back({false, "", false});
  Tokens.back().Text += Ch;
}

void AppendLiteralCodePoint(std::vector<TPatternToken>& Tokens, UChar32 C) {
  // Locales put no-break and thin spaces between date parts; the cell model needs a plain space
  // there (code 32) to see a separator. Direction marks carry nothing the framework could show.
  if (u_isUWhiteSpace(C) || C == 0x00A0 || C == 0x202F) return AppendLiteral(Tokens, ' ');
  if (u_charType(C) == U_FORMAT_CHAR) return;
  AppendLiteral(Tokens, ToAnsi(C));
}

// The framework letters of an ICU field, given its letter and count; empty when there are none.
using TFieldLetters = std::function<std::string(char16_t Letter, int Count)>;

std::vector<TPatternToken> TokenizePattern(const icu::UnicodeString& Pattern,
                                           const TFieldLetters& Letters) {
  std::vector<TPatternToken> Tokens;
  const int32_t N = Pattern.length();
  int32_t I = 0;
  while (I < N) {
    const char16_t C = Pattern.charAt(I);
    if (C == u'\'') {
      if (I + 1 < N && Pattern.charAt(I + 1) == u'\'') {  // '' is one apostrophe
        AppendLiteral(Tokens, '\'');
        I += 2;
        continue;
      }
      ++I;
      while (I < N) {
        if (Pattern.charAt(I) == u'\'') {
          if (I + 1 < N && Pattern.charAt(I + 1) == u'\'') {
            AppendLiteral(Tokens, '\'');
            I += 2;
            continue;
          }
          ++I;
          break;
        }
        const UChar32 Q = Pattern.char32At(I);
        AppendLiteralCodePoint(Tokens, Q);
        I += U16_LENGTH(Q);
      }
    } else if ((C >= u'a' && C <= u'z') || (C >= u'A' && C <= u'Z')) {
      int32_t Count = 0;
      for (; I < N && Pattern.charAt(I) == C; ++I) ++Count;
      std::string Field = Letters(C, Count);
      const bool Dropped = Field.empty();
      Tokens.push_back({true, std::move(Field), Dropped});
    } else {
      const UChar32 L = Pattern.char32At(I);
      AppendLiteralCodePoint(Tokens, L);
      I += U16_LENGTH(L);
    }
  }
  return Tokens;
}

// What the literal text and dropped fields Between leave in the format. The cell rules read any
// character outside 32..47 as part of a cell, so a literal word ("de", "den", a Japanese year
// mark) would become a cell of its own ("de" a day cell), and a dropped field leaves the
// separators that only served it. Text of separators only stays as it is. Otherwise, between two
// kept fields its first separator run stays (a space when it has none, so that the fields remain
// two cells: "d 'de' MMMM" gives "d MMMM", "y\u5E74M" gives "yyyy M"), and before the first or
// after the last kept field nothing does ("EEEE, G y" without the era gives "yyyy").
std::string Joint(std::span<const TPatternToken> Between, bool Inner) {
  std::string Flat;  // separators as they are, 1 for every other character and dropped field
  for (const TPatternToken& T : Between) {
    if (T.Field) {
      Flat += '\1';
      continue;
    }
    for (char Ch : T.Text) Flat += IsSeparator(static_cast<unsigned char>(Ch)) ? Ch : '\1';
  }
  if (Flat.find('\1') == std::string::npos) return Flat;
  if (!Inner) return "";
  const size_t Run = Flat.find_first_not_of('\1');
  if (Run == std::string::npos) return " ";
  return Flat.substr(Run, Flat.find('\1', Run) - Run);
}

// Translates an ICU date pattern into the framework's letters. Only separators stand between the
// fields of the result (see Joint), and a field without a framework equivalent (an era, a quarter,
// a week number) goes: "d MMMM, G y" gives "d MMMM, yyyy".
std::string TranslateDatePattern(const icu::UnicodeString& Pattern, const TNamesShown& Shown) {
  const std::vector<TPatternToken> Tokens = TokenizePattern(
      Pattern, [&](char16_t C, int Count) { return FrameworkField(C, Count, Shown); });
  const std::span<const TPatternToken> All(Tokens);
  std::string Result;
  size_t From = 0;  // the first token after the last kept field
  for (size_t I = 0; I < Tokens.size(); ++I) {
    if (!Tokens[I].Field || Tokens[I].Dropped) continue;
    Result += Joint(All.subspan(From, I - From), From > 0) + Tokens[I].Text;
    From = I + 1;
  }
  return Result + Joint(All.subspan(From), false);
}

// The pattern of a date or time format that ICU has just Created for Locale.
icu::UnicodeString IcuPattern(icu::DateFormat* Created, const icu::Locale& Locale) {
  const std::unique_ptr<icu::DateFormat> Format(Created);
  const auto* Simple = dynamic_cast<const icu::SimpleDateFormat*>(Format.get());
  if (Simple == nullptr)
    throw EConvertError(std::string("No date pattern for locale '") + Locale.getName() + "'");
  icu::UnicodeString Pattern;
  Simple->toPattern(Pattern);
  return Pattern;
}

std::string DatePattern(const icu::Locale& Locale, icu::DateFormat::EStyle Style,
                        const TNamesShown& Shown) {
  return TranslateDatePattern(
      IcuPattern(icu::DateFormat::createDateInstance(Style, Locale), Locale), Shown);
}

// The first character after the first field of the short date format: "dd.MM.yy" gives '.'.
char DateSeparatorOf(const std::string& ShortDateFormat) {
  const size_t After = ShortDateFormat.find_first_not_of(
      "dMy", std::min(ShortDateFormat.find_first_of("dMy"), ShortDateFormat.size()));
  return After == std::string::npos ? '/' : ShortDateFormat[After];
}

// The FormatDateTime letters of an ICU time field. In ICU's time patterns a minute always follows
// an hour, where "m" reads as minutes; a flexible day period (Chinese "B") shows as AM or PM.
std::string TimeField(char16_t Letter, int Count) {
  switch (Letter) {
    case u'h':
    case u'H':
    case u'k':
    case u'K': return Count == 1 ? "h" : "hh";
    case u'm': return Count == 1 ? "m" : "mm";
    case u's': return Count == 1 ? "s" : "ss";
    case u'a':
    case u'b':
    case u'B': return "AMPM";
    default: return "";
  }
}

bool IsAsciiLetter(char Ch) {
  return (Ch >= 'a' && Ch <= 'z') || (Ch >= 'A' && Ch <= 'Z');
}

// The punctuation right after the first hour field ("H.mm" gives '.'); ':' when a blank or a word
// stands there (French Canadian "HH 'h' mm").
char TimeSeparatorOf(const std::vector<TPatternToken>& Tokens) {
  for (size_t I = 0; I + 1 < Tokens.size(); ++I) {
    if (!Tokens[I].Field || Tokens[I].Text[0] != 'h' || Tokens[I + 1].Field) continue;
    const unsigned char Ch = static_cast<unsigned char>(Tokens[I + 1].Text[0]);
    return Ch < 128 && std::ispunct(Ch) && Ch != '\'' && Ch != '"' ? char(Ch) : ':';
  }
  return ':';
}

// Literal text of a time pattern as FormatDateTime reads it: the time separator becomes ':', and
// what FormatDateTime would take for a specifier (letters, '/', another ':') goes in quotes.
std::string TimeLiteral(const std::string& Text, char Separator) {
  std::string Result;
  bool Quoted = false;
  for (const char Ch : Text) {
    if (Ch == '\'' || Ch == '"') continue;
    const bool Quote = Ch != Separator && (IsAsciiLetter(Ch) || Ch == '/' || Ch == ':');
    if (Quote != Quoted) Result += '\'';
    Quoted = Quote;
    Result += Ch == Separator ? ':' : Ch;
  }
  return Quoted ? Result + '\'' : Result;
}

std::string TimeFormat(const std::vector<TPatternToken>& Tokens, char Separator) {
  std::string Result;
  for (const TPatternToken& T : Tokens) Result += T.Field ? T.Text : TimeLiteral(T.Text, Separator);
  return Trim(Result);
}

std::vector<TPatternToken> TimePattern(const icu::Locale& Locale, icu::DateFormat::EStyle Style) {
  return TokenizePattern(IcuPattern(icu::DateFormat::createTimeInstance(Style, Locale), Locale),
                         TimeField);
}

bool HasSeparator(const icu::UnicodeString& S) {
  for (int32_t I = 0; I < S.length(); ++I)
    if (S.charAt(I) >= 32 && S.charAt(I) <= 47) return true;
  return false;
}

icu::UnicodeString WithoutFullStop(icu::UnicodeString S) {
  if (S.endsWith(icu::UnicodeString(u'.'))) S.truncate(S.length() - 1);
  return S;
}

// The date edit splits its text at every character of code 32..47, so a name must hold none.
// Abbreviations lose their full stop ("Jan." is "Jan"); a format-context name that still has a
// separator gives way to the stand-alone one (Catalan "de gener" is "gener").
icu::UnicodeString ChosenName(const icu::UnicodeString& Format,
                              const icu::UnicodeString& Standalone) {
  icu::UnicodeString Name = WithoutFullStop(Format);
  if (HasSeparator(Name)) {
    icu::UnicodeString Alone = WithoutFullStop(Standalone);
    if (!Alone.isEmpty() && !HasSeparator(Alone)) Name = Alone;
  }
  return Name;
}

bool ShowsInCodePage(const icu::UnicodeString& Name) {
  for (int32_t I = 0; I < Name.length();) {
    const UChar32 C = Name.char32At(I);
    I += U16_LENGTH(C);
    if (u_charType(C) != U_FORMAT_CHAR && CodePointToAnsiChar(char32_t(C)) < 0) return false;
  }
  return true;
}

// In a chosen name a space becomes a no-break space and a hyphen a soft hyphen, which look the
// same (Portuguese "segunda-feira"), and other punctuation goes.
std::string CellName(const icu::UnicodeString& Name) {
  std::string Result;
  for (int32_t I = 0; I < Name.length();) {
    const UChar32 C = Name.char32At(I);
    I += U16_LENGTH(C);
    if (C == u' ') {
      Result += '\xA0';
    } else if (C == u'-') {
      Result += '\xAD';
    } else if (C >= 32 && C <= 47) {
      continue;
    } else if (u_charType(C) != U_FORMAT_CHAR) {
      Result += ToAnsi(C);
    }
  }
  return Result;
}

// True when the code page shows every name.
template <size_t Size>
bool FillNames(std::array<std::string, Size>& Names, const icu::UnicodeString* Format,
               int32_t FormatCount, const icu::UnicodeString* Standalone, int32_t StandaloneCount,
               int32_t First) {
  bool Shown = true;
  for (size_t I = 0; I < Size; ++I) {
    const int32_t K = First + int32_t(I);
    const icu::UnicodeString Empty;
    const icu::UnicodeString Name = ChosenName(K < FormatCount ? Format[K] : Empty,
                                               K < StandaloneCount ? Standalone[K] : Empty);
    Shown = Shown && ShowsInCodePage(Name);
    Names[I] = CellName(Name);
  }
  return Shown;
}

// A day period's name with plain blanks, or Fallback when the code page cannot show it (Japanese).
std::string PeriodName(const icu::UnicodeString& Name, const char* Fallback) {
  if (!ShowsInCodePage(Name)) return Fallback;
  std::vector<TPatternToken> Text;
  for (int32_t I = 0; I < Name.length();) {
    const UChar32 C = Name.char32At(I);
    I += U16_LENGTH(C);
    AppendLiteralCodePoint(Text, C);
  }
  return Text.empty() ? Fallback : Text.front().Text;
}

void FillTimeSettings(TFormatSettings& Result, const icu::Locale& Locale,
                      const icu::DateFormatSymbols& Symbols) {
  const std::vector<TPatternToken> Short = TimePattern(Locale, icu::DateFormat::kShort);
  Result.TimeSeparator = TimeSeparatorOf(Short);
  Result.ShortTimeFormat = TimeFormat(Short, Result.TimeSeparator);
  // The medium pattern has the seconds; the long one adds a time zone, which a TDateTime lacks.
  Result.LongTimeFormat =
      TimeFormat(TimePattern(Locale, icu::DateFormat::kMedium), Result.TimeSeparator);
  int32_t Count = 0;
  const icu::UnicodeString* Periods = Symbols.getAmPmStrings(Count);
  Result.TimeAMString = PeriodName(Count > 0 ? Periods[0] : icu::UnicodeString(), "AM");
  Result.TimePMString = PeriodName(Count > 1 ? Periods[1] : icu::UnicodeString(), "PM");
}

TFormatSettings BuildFormatSettings(const icu::Locale& Locale) {
  TFormatSettings Result;
  UErrorCode Status = U_ZERO_ERROR;
  icu::DateFormatSymbols Symbols(Locale, Status);
  if (U_FAILURE(Status))
    throw EConvertError(std::string("No date names for locale '") + Locale.getName() +
                        "': " + u_errorName(Status));
  using Dfs = icu::DateFormatSymbols;
  TNamesShown Shown;
  for (const bool Wide : {false, true}) {
    const auto Width = Wide ? Dfs::WIDE : Dfs::ABBREVIATED;
    int32_t FormatCount = 0, StandaloneCount = 0;
    const icu::UnicodeString* Format = Symbols.getMonths(FormatCount, Dfs::FORMAT, Width);
    const icu::UnicodeString* Alone = Symbols.getMonths(StandaloneCount, Dfs::STANDALONE, Width);
    Shown.Months = FillNames(Wide ? Result.LongMonthNames : Result.ShortMonthNames, Format,
                             FormatCount, Alone, StandaloneCount, 0) &&
                   Shown.Months;
    // ICU's weekday arrays are indexed by UCAL_SUNDAY (1) to UCAL_SATURDAY (7).
    Format = Symbols.getWeekdays(FormatCount, Dfs::FORMAT, Width);
    Alone = Symbols.getWeekdays(StandaloneCount, Dfs::STANDALONE, Width);
    Shown.Days = FillNames(Wide ? Result.LongDayNames : Result.ShortDayNames, Format, FormatCount,
                           Alone, StandaloneCount, 1) &&
                 Shown.Days;
  }
  Result.ShortDateFormat = DatePattern(Locale, icu::DateFormat::kShort, Shown);
  // The full pattern, not the long one: the framework's long format carries the day's name.
  Result.LongDateFormat = DatePattern(Locale, icu::DateFormat::kFull, Shown);
  Result.DateSeparator = DateSeparatorOf(Result.ShortDateFormat);
  FillTimeSettings(Result, Locale, Symbols);
  return Result;
}

std::unique_ptr<icu::Collator> MakeCollator(const icu::Locale& Locale,
                                            icu::Collator::ECollationStrength Strength) {
  UErrorCode Status = U_ZERO_ERROR;
  std::unique_ptr<icu::Collator> Collator(icu::Collator::createInstance(Locale, Status));
  if (U_FAILURE(Status) || !Collator)
    throw EConvertError(std::string("No collation for locale '") + Locale.getName() +
                        "': " + u_errorName(Status));
  Collator->setStrength(Strength);
  return Collator;
}

// Case partners per byte: ICU's full mapping of the locale, kept only when it is a single
// Windows-1252 character, so that casing never changes a string's length ("ß" stays "ß").
std::array<unsigned char, 256> CaseTable(const icu::Locale& Locale, bool Upper) {
  std::array<unsigned char, 256> Table;
  for (int B = 0; B < 256; ++B) {
    icu::UnicodeString S(UChar32(AnsiCharToCodePoint(static_cast<unsigned char>(B))));
    if (Upper)
      S.toUpper(Locale);
    else
      S.toLower(Locale);
    int Partner = -1;
    if (S.countChar32() == 1) Partner = CodePointToAnsiChar(char32_t(S.char32At(0)));
    Table[B] = static_cast<unsigned char>(Partner < 0 ? B : Partner);
  }
  return Table;
}

std::unique_ptr<TLocaleData> BuildLocaleData(const icu::Locale& Locale) {
  auto Data = std::make_unique<TLocaleData>();
  Data->Name = Locale.getName();
  Data->CaseSensitive = MakeCollator(Locale, icu::Collator::TERTIARY);
  Data->CaseInsensitive = MakeCollator(Locale, icu::Collator::SECONDARY);
  Data->UpperTable = CaseTable(Locale, true);
  Data->LowerTable = CaseTable(Locale, false);
  return Data;
}

struct TLocaleState {
  // Every locale made current so far, so that switching back and forth builds nothing twice.
  std::map<std::string, std::unique_ptr<TLocaleData>> Known;
  const TLocaleData* Current = nullptr;
  TFormatSettings Settings;
};

// Built on first use, with en_US current.
TLocaleState& State() {
  static TLocaleState S = [] {
    TLocaleState Initial;
    const icu::Locale Locale = KnownLocale(DefaultLocale);
    auto Data = BuildLocaleData(Locale);
    Initial.Current = Data.get();
    Initial.Known.emplace(Data->Name, std::move(Data));
    Initial.Settings = BuildFormatSettings(Locale);
    return Initial;
  }();
  return S;
}

}  // namespace

namespace rtl_internal {

const TLocaleData& CurrentLocaleData() {
  return *State().Current;
}

}  // namespace rtl_internal

const TFormatSettings& FormatSettings() {
  return State().Settings;
}

void SetLocale(const std::string& LocaleName) {
  TLocaleState& S = State();
  const icu::Locale Locale = KnownLocale(LocaleName);
  // Everything is built before anything changes: a failure leaves the current locale whole.
  TFormatSettings Settings = BuildFormatSettings(Locale);
  auto Found = S.Known.find(Locale.getName());
  if (Found == S.Known.end()) {
    auto Data = BuildLocaleData(Locale);
    Found = S.Known.emplace(Data->Name, std::move(Data)).first;
  }
  S.Current = Found->second.get();
  S.Settings = std::move(Settings);
}

const std::string& CurrentLocale() {
  return State().Current->Name;
}

TFormatSettings LocaleFormatSettings(const std::string& LocaleName) {
  return BuildFormatSettings(KnownLocale(LocaleName));
}

void SetFormatSettings(const TFormatSettings& Settings) {
  State().Settings = Settings;
}

}  // namespace framework
