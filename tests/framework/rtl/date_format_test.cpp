/*
 * Tests FormatDateTime and the date and time functions that follow the current locale. A table of
 * FormatCase rows, each holding a locale, a format, the parts of a moment and the expected text,
 * runs through one parameterized test. That test builds the value with At and formats it with the
 * named locale's settings. Further tests cover a short date format that contains format letters
 * itself, values outside the calendar, and switching the current locale through the LocaleTest
 * fixture.
 */
#include "framework/rtl/date_format.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "framework/rtl/exceptions.h"
#include "locale_fixture.h"

using namespace framework;

namespace {

// One row holds a test name, the locale whose settings are used, the format, the date and time
// parts given to At, and the expected text.
struct FormatCase {
  const char* Name;
  const char* Locale;
  const char* Format;
  Word Year, Month, Day, Hour, Min, Sec, MSec;
  const char* Text;
};

// The fraction of a date before 30 December 1899 counts away from zero.
TDateTime At(Word Year, Word Month, Word Day, Word Hour, Word Min, Word Sec, Word MSec) {
  // For a negative date the time is subtracted. For example, 29 December 1899 06:00 gives
  // EncodeDate -1 and time 0.25, so the value is -1.25, not -0.75.
  const TDateTime Date = EncodeDate(Year, Month, Day), Time = EncodeTime(Hour, Min, Sec, MSec);
  return Date < 0 ? Date - Time : Date + Time;
}

// gtest shows a case as its locale and quoted format instead of the struct's raw bytes.
void PrintTo(const FormatCase& C, std::ostream* Out) {
  *Out << C.Locale << " '" << C.Format << "'";
}

class DateFormatting : public ::testing::TestWithParam<FormatCase> {};

TEST_P(DateFormatting, GivesText) {
  const FormatCase& C = GetParam();
  const TDateTime Value = At(C.Year, C.Month, C.Day, C.Hour, C.Min, C.Sec, C.MSec);
  // LocaleFormatSettings supplies the named locale's settings directly, so these cases never
  // change the current locale.
  EXPECT_EQ(FormatDateTime(C.Format, Value, LocaleFormatSettings(C.Locale)), C.Text);
}

// 5 January 2024 is a Friday.
INSTANTIATE_TEST_SUITE_P(
    Specifiers, DateFormatting,
    ::testing::Values(
        FormatCase{"Numbers", "en_US", "d/m/yy", 2024, 1, 5, 13, 5, 9, 7, "5/1/24"},
        FormatCase{"LeadingZeros", "en_US", "dd/mm/yyyy", 2024, 1, 5, 13, 5, 9, 7, "05/01/2024"},
        FormatCase{"YearLetterCounts", "en_US", "y yyy", 2024, 1, 5, 13, 5, 9, 7, "24 2024"},
        FormatCase{"EarlyYearInFourDigits", "en_US", "yyyy", 987, 1, 5, 0, 0, 0, 0, "0987"},
        FormatCase{"Names", "en_US", "ddd dddd mmm mmmm", 2024, 1, 5, 13, 5, 9, 7,
                   "Fri Friday Jan January"},
        FormatCase{"FrameworkMonthLetters", "en_US", "MMMM M MM", 2024, 1, 5, 13, 5, 9, 7,
                   "January 1 01"},
        FormatCase{"ShortAndLongDate", "en_US", "ddddd|dddddd", 2024, 1, 5, 13, 5, 9, 7,
                   "1/5/24|Friday, January 5, 2024"},
        FormatCase{"MinutesAfterAnHour", "en_US", "h:m hh:mm", 2024, 1, 5, 13, 5, 9, 7,
                   "13:5 13:05"},
        FormatCase{"MinutesAfterAnHourAcrossQuotedText", "en_US", "hh'h'mm", 2024, 1, 5, 13, 5, 9,
                   7, "13h05"},
        FormatCase{"UppercaseMAfterAnHourIsTheMonth", "en_US", "hh:MM", 2024, 1, 5, 13, 5, 9, 7,
                   "13:01"},
        FormatCase{"MonthAfterAnotherLetter", "en_US", "h d/m", 2024, 1, 5, 13, 5, 9, 7, "13 5/1"},
        FormatCase{"MinutesSecondsMilliseconds", "en_US", "n nn s ss z zzz", 2024, 1, 5, 13, 5, 9,
                   7, "5 05 9 09 7 007"},
        FormatCase{"TwelveHourClock", "en_US", "h:nn am/pm", 2024, 1, 5, 13, 5, 9, 7, "1:05 pm"},
        FormatCase{"AmPmCopiesTheFormatsCase", "en_US", "hh AM/PM|Am/pM", 2024, 1, 5, 9, 4, 3, 0,
                   "09 AM|Am"},
        FormatCase{"APLetters", "en_US", "h a/p|A/P", 2024, 1, 5, 13, 5, 9, 7, "1 p|P"},
        FormatCase{"MidnightHourIsTwelve", "en_US", "h:nn ampm", 2024, 1, 5, 0, 30, 0, 0,
                   "12:30 AM"},
        FormatCase{"NoonIsTwelve", "en_US", "h ampm", 2024, 1, 5, 12, 0, 0, 0, "12 PM"},
        FormatCase{"AmPmBeforeTheHour", "en_US", "ampm h:nn", 2024, 1, 5, 13, 5, 9, 7, "PM 1:05"},
        FormatCase{"LoneAIsText", "en_US", "a h", 2024, 1, 5, 13, 5, 9, 7, "a 13"},
        FormatCase{"QuotedAmPmKeepsTheDayClock", "en_US", "h 'am/pm'", 2024, 1, 5, 13, 5, 9, 7,
                   "13 am/pm"},
        FormatCase{"ShortAndLongTime", "en_US", "t|tt", 2024, 1, 5, 13, 5, 9, 7,
                   "1:05 PM|1:05:09 PM"},
        FormatCase{"DateThenTime", "en_US", "c", 2024, 1, 5, 13, 5, 9, 7, "1/5/24 1:05:09 PM"},
        FormatCase{"DateAloneAtMidnight", "en_US", "c", 1999, 12, 31, 0, 0, 0, 0, "12/31/99"},
        FormatCase{"EmptyFormatIsC", "en_US", "", 2024, 1, 5, 13, 5, 9, 7, "1/5/24 1:05:09 PM"},
        FormatCase{"QuotedTextStandsAsItIs", "en_US", "'d/m' \"yy\" 'it''s'", 2024, 1, 5, 13, 5, 9,
                   7, "d/m yy its"},
        FormatCase{"UnclosedQuoteRunsToTheEnd", "en_US", "d 'at h", 2024, 1, 5, 13, 5, 9, 7,
                   "5 at h"},
        FormatCase{"OtherCharactersStand", "en_US", "[d] #x-", 2024, 1, 5, 13, 5, 9, 7, "[5] #x-"},
        FormatCase{"SeparatorsOfTheLocale", "de_DE", "dd/mm/yyyy hh:nn", 2024, 1, 5, 13, 5, 9, 7,
                   "05.01.2024 13:05"},
        FormatCase{"TimeSeparatorOfTheLocale", "fi_FI", "t", 2024, 1, 5, 13, 5, 9, 7, "13.05"},
        FormatCase{"NamesOfTheLocale", "de_DE", "dddddd", 2024, 1, 5, 13, 5, 9, 7,
                   "Freitag, 5. Januar 2024"},
        FormatCase{"WordsInTheLocalesTime", "fr_CA", "tt", 2024, 1, 5, 13, 5, 9, 7,
                   "13 h 05 min 09 s"},
        FormatCase{"DateBeforeTheEpoch", "en_US", "yyyy-mm-dd hh:nn", 1899, 12, 29, 6, 0, 0, 0,
                   "1899-12-29 06:00"}),
    [](const auto& I) { return std::string(I.param.Name); });

// Inside the expansion of ddddd, the letters ddddd, c and t give nothing and only d gives the day.
// The three blanks between them remain, which gives "[   5]".
TEST(DateFormat, AFormatThatNamesItselfIsReadOnce) {
  TFormatSettings Settings = LocaleFormatSettings("en_US");
  Settings.ShortDateFormat = "[ddddd c t d]";
  EXPECT_EQ(FormatDateTime("ddddd", At(2024, 1, 5, 13, 5, 9, 0), Settings), "[   5]");
}

// Each of the three values must raise EConvertError, even with a format that prints only the hour.
TEST(DateFormat, AValueOutsideTheCalendarRaises) {
  for (const TDateTime Outside : {2958466.0, -693594.0, 1e300})
    EXPECT_THROW(FormatDateTime("h", Outside), EConvertError) << Outside;
}

using DateToText = LocaleTest;

// The fixture starts in en_US. After SetLocale("de_DE"), the same value uses German separators and
// a 24-hour clock.
TEST_F(DateToText, FollowsTheCurrentLocale) {
  const TDateTime Value = At(2024, 1, 5, 13, 5, 9, 7);
  EXPECT_EQ(DateToStr(Value), "1/5/24");
  EXPECT_EQ(TimeToStr(Value), "1:05:09 PM");
  SetLocale("de_DE");
  EXPECT_EQ(DateToStr(Value), "05.01.24");
  EXPECT_EQ(TimeToStr(Value), "13:05:09");
  EXPECT_EQ(DateTimeToStr(Value), "05.01.24 13:05:09");
  // Seven milliseconds past midnight prints the date alone, the same as exact midnight.
  EXPECT_EQ(DateTimeToStr(At(2024, 1, 5, 0, 0, 0, 7)), "05.01.24");
}

}  // namespace
