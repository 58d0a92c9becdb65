/*
 * Tests reading dates and times from text with the Try functions and the raising functions. A
 * fixed clock resolves two-digit and missing years the same way on every run. A table of ParseCase
 * rows, each holding a locale, a reader, a text and either the expected parts or a refusal, runs
 * through one parameterized test. A round-trip test then writes values with DateTimeToStr,
 * DateToStr and TimeToStr in ten locales and reads them back. Values are compared through Decoded,
 * to the second.
 */
#include "framework/rtl/date_parse.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <ostream>
#include <string>

#include "framework/rtl/clock.h"
#include "framework/rtl/date_format.h"
#include "framework/rtl/exceptions.h"
#include "locale_fixture.h"

using namespace framework;

namespace {

// Today is 15 June 2024: a year of two digits falls in 1974 to 2073.
class DateReading : public LocaleTest {
 protected:
  // The base SetUp runs first, then the clock is fixed at noon (0.5 of a day) on 15 June 2024.
  // TearDown clears the clock before the base teardown, the reverse order.
  void SetUp() override {
    LocaleTest::SetUp();
    SetClock([] { return EncodeDate(2024, 6, 15) + 0.5; });
  }
  void TearDown() override {
    SetClock(nullptr);
    LocaleTest::TearDown();
  }
};

// These values index Readers, so the enumerators must stay in the same order as its rows.
enum TRead { rDate, rTime, rDateTime };

struct TReader {
  bool (*TryRead)(const std::string&, TDateTime&);
  TDateTime (*Read)(const std::string&);
  const char* What;
};

// Each row pairs a Try function with its raising counterpart and the word the error message uses
// for what was read.
const TReader Readers[] = {{TryStrToDate, StrToDate, "date"},
                           {TryStrToTime, StrToTime, "time"},
                           {TryStrToDateTime, StrToDateTime, "date and time"}};

using TParts = std::array<Word, 6>;  // year, month, day, hour, minute, second

// The six parts drop milliseconds, so two values that differ only below a second decode equal.
TParts Decoded(TDateTime Value) {
  TParts P;
  Word MSec;
  DecodeDate(Value, P[0], P[1], P[2]);
  DecodeTime(Value, P[3], P[4], P[5], MSec);
  return P;
}

struct ParseCase {
  const char* Name;
  const char* Locale;
  TRead Read;
  const char* Text;
  bool Valid;
  // Parts is read only when Valid is true.
  TParts Parts;
};

void PrintTo(const ParseCase& C, std::ostream* Out) {
  *Out << C.Locale << " '" << C.Text << "'";
}

class DateParsing : public DateReading, public ::testing::WithParamInterface<ParseCase> {};

TEST_P(DateParsing, ReadsOrRefuses) {
  const ParseCase& C = GetParam();
  const TReader& R = Readers[C.Read];
  SetLocale(C.Locale);
  // The value -7 is a marker: a refused text must leave the output untouched, which the check
  // after the ASSERT confirms.
  TDateTime Value = -7;
  // ASSERT stops the case on a wrong verdict, so neither the parts check nor the error check runs
  // on a mismatch.
  ASSERT_EQ(R.TryRead(C.Text, Value), C.Valid);
  if (C.Valid) {
    EXPECT_EQ(Decoded(Value), C.Parts);
    return;
  }
  EXPECT_EQ(Value, -7);
  try {
    R.Read(C.Text);
    ADD_FAILURE() << "read";
  } catch (const EConvertError& E) {
    // The message quotes the text and names what was read, for example "'15' is not a valid date".
    EXPECT_EQ(E.Message(), "'" + std::string(C.Text) + "' is not a valid " + R.What);
  }
}

// NoParts fills the refused cases, where ReadsOrRefuses never compares the parts.
constexpr TParts NoParts{};

INSTANTIATE_TEST_SUITE_P(
    Texts, DateParsing,
    ::testing::Values(
        ParseCase{"MonthDayYear", "en_US", rDate, "1/5/2024", true, {2024, 1, 5, 0, 0, 0}},
        ParseCase{"DayMonthYear", "de_DE", rDate, "5.1.2024", true, {2024, 1, 5, 0, 0, 0}},
        ParseCase{"YearMonthDay", "ja_JP", rDate, "2024/01/05", true, {2024, 1, 5, 0, 0, 0}},
        ParseCase{
            "TwoDigitYearAtTheWindowsEnd", "en_US", rDate, "1/5/73", true, {2073, 1, 5, 0, 0, 0}},
        ParseCase{
            "TwoDigitYearAtTheWindowsStart", "en_US", rDate, "1/5/74", true, {1974, 1, 5, 0, 0, 0}},
        ParseCase{"OneDigitYear", "de_DE", rDate, "5.1.4", true, {2004, 1, 5, 0, 0, 0}},
        ParseCase{"ThreeDigitYearAsWritten", "en_US", rDate, "1/5/999", true, {999, 1, 5, 0, 0, 0}},
        ParseCase{"NoYearIsThisYear", "ja_JP", rDate, "1/5", true, {2024, 1, 5, 0, 0, 0}},
        ParseCase{"Hyphens", "en_US", rDate, "1-5-2024", true, {2024, 1, 5, 0, 0, 0}},
        ParseCase{"FullStops", "en_US", rDate, "1.5.2024", true, {2024, 1, 5, 0, 0, 0}},
        ParseCase{"BlanksAlone", "en_US", rDate, "1 5 2024", true, {2024, 1, 5, 0, 0, 0}},
        ParseCase{
            "BlanksEverywhere", "en_US", rDate, "  1 / 5 / 2024 ", true, {2024, 1, 5, 0, 0, 0}},
        ParseCase{"ClosingFullStop", "de_DE", rDate, "5.1.", true, {2024, 1, 5, 0, 0, 0}},
        ParseCase{
            "ClosingFullStopWithYear", "ko_KR", rDate, "24. 1. 5.", true, {2024, 1, 5, 0, 0, 0}},
        ParseCase{"MixedSeparators", "en_US", rDate, "1/5-2024", false, NoParts},
        ParseCase{"ClosingSlash", "en_US", rDate, "1/5/", false, NoParts},
        ParseCase{"DayPastTheMonth", "en_US", rDate, "2/30/2024", false, NoParts},
        ParseCase{"MonthPastTwelve", "de_DE", rDate, "5.13.2024", false, NoParts},
        ParseCase{"FiveDigitYear", "en_US", rDate, "1/5/20245", false, NoParts},
        ParseCase{"OneNumber", "en_US", rDate, "15", false, NoParts},
        ParseCase{"Word", "en_US", rDate, "tomorrow", false, NoParts},
        ParseCase{"Empty", "en_US", rDate, "", false, NoParts},
        ParseCase{"DateWithTime", "en_US", rDate, "1/5/2024 13:05", false, NoParts},
        ParseCase{
            "HoursMinutesSeconds", "en_US", rTime, "13:05:09", true, {1899, 12, 30, 13, 5, 9}},
        ParseCase{"HourAlone", "en_US", rTime, " 9 ", true, {1899, 12, 30, 9, 0, 0}},
        ParseCase{"Afternoon", "en_US", rTime, "1:05 PM", true, {1899, 12, 30, 13, 5, 0}},
        ParseCase{"PeriodInAnyCase", "en_US", rTime, "12:30am", true, {1899, 12, 30, 0, 30, 0}},
        ParseCase{"PeriodFirst", "ko_KR", rTime, "PM 1:05:09", true, {1899, 12, 30, 13, 5, 9}},
        ParseCase{
            "PeriodNameOfTheLocale", "es_ES", rTime, "1:05 p. m.", true, {1899, 12, 30, 13, 5, 0}},
        ParseCase{
            "TimeSeparatorOfTheLocale", "fi_FI", rTime, "13.05", true, {1899, 12, 30, 13, 5, 0}},
        ParseCase{"HourPastTwelveWithPeriod", "en_US", rTime, "13 PM", false, NoParts},
        ParseCase{"HourZeroWithPeriod", "en_US", rTime, "0:30 AM", false, NoParts},
        ParseCase{"HourPast23", "en_US", rTime, "24:00", false, NoParts},
        ParseCase{"MinutePast59", "en_US", rTime, "12:60", false, NoParts},
        ParseCase{"FourParts", "en_US", rTime, "1:05:09:00", false, NoParts},
        ParseCase{"OpenSeparator", "en_US", rTime, "1:", false, NoParts},
        ParseCase{
            "DateAndTime", "en_US", rDateTime, "1/5/2024 1:05:09 PM", true, {2024, 1, 5, 13, 5, 9}},
        ParseCase{
            "DateAloneIsMidnight", "en_US", rDateTime, " 1/5/2024 ", true, {2024, 1, 5, 0, 0, 0}},
        ParseCase{"DateWithoutYearAndTime",
                  "en_US",
                  rDateTime,
                  "1/5 13:05",
                  true,
                  {2024, 1, 5, 13, 5, 0}},
        ParseCase{
            "TimeAloneIsOnDayZero", "en_US", rDateTime, "13:05", true, {1899, 12, 30, 13, 5, 0}},
        ParseCase{"TimeOfADateBeforeDayZero",
                  "fr_FR",
                  rDateTime,
                  "29/12/1850 06:00",
                  true,
                  {1850, 12, 29, 6, 0, 0}},
        ParseCase{"ImpossibleTime", "en_US", rDateTime, "1/5/2024 25:00", false, NoParts},
        ParseCase{"TextAfterTheTime", "en_US", rDateTime, "1/5/2024 1:05 x", false, NoParts}),
    [](const auto& I) { return std::string(I.param.Name); });

// Each value to the second, and in the window of two-digit years.
const TDateTime RoundTripValues[] = {EncodeDate(2024, 1, 5) + EncodeTime(13, 5, 9, 400),
                                     EncodeDate(1999, 12, 31) + EncodeTime(23, 59, 59, 999),
                                     EncodeDate(2000, 2, 29),
                                     EncodeDate(2024, 6, 15) + EncodeTime(0, 0, 1, 0),
                                     EncodeDate(2030, 7, 4) + EncodeTime(12, 0, 0, 0),
                                     EncodeDate(1974, 11, 30) + EncodeTime(0, 30, 0, 0)};

// The parameter is the locale name that is set before the values are written and read.
class RoundTrip : public DateReading, public ::testing::WithParamInterface<const char*> {};

TEST_P(RoundTrip, ReadsWhatItWrites) {
  SetLocale(GetParam());
  // Each value is written and read three ways. The full text must decode to the same parts, the
  // date text must give the whole day, and the time text added to that day must give the same
  // parts.
  for (const TDateTime Value : RoundTripValues) {
    const std::string Text = DateTimeToStr(Value);
    EXPECT_EQ(Decoded(StrToDateTime(Text)), Decoded(Value)) << Text;
    // Every value here is after 1899, so floor keeps exactly the day part.
    EXPECT_EQ(StrToDate(DateToStr(Value)), std::floor(Value)) << DateToStr(Value);
    EXPECT_EQ(Decoded(std::floor(Value) + StrToTime(TimeToStr(Value))), Decoded(Value))
        << TimeToStr(Value);
  }
}

// The locales include day-first, month-first and year-first date orders, and ko_KR, whose time
// places the period before the hour.
INSTANTIATE_TEST_SUITE_P(Locales, RoundTrip,
                         ::testing::Values("en_US", "de_DE", "fr_FR", "ja_JP", "es_ES", "fi_FI",
                                           "sv_SE", "ko_KR", "en_GB", "it_IT"));

}  // namespace
