#include "framework/rtl/format_settings.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

#include "framework/rtl/exceptions.h"
#include "framework/rtl/string_functions.h"
#include "locale_fixture.h"

using namespace framework;

namespace {

using Months = std::array<std::string, 12>;
using Days = std::array<std::string, 7>;

struct LocaleCase {
  const char* Name;
  const char* Locale;
  const char* ShortDateFormat;
  const char* LongDateFormat;
  Months ShortMonthNames;
  Days ShortDayNames;
  const char* LongMonth1;  // January
  const char* LongMonth3;  // March
  const char* LongDay1;    // Sunday
  const char* LongDay7;    // Saturday
};

// What ICU 72 gives, in Windows-1252 (\xE4 is a-umlaut, \xE9 and \351 e-acute, \xFB u-circumflex;
// \255 below is the soft hyphen).
const LocaleCase LocaleCases[] = {
    {"EnUs",
     "en_US",
     "M/d/yy",
     "dddd, MMMM d, yyyy",
     {"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"},
     {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"},
     "January",
     "March",
     "Sunday",
     "Saturday"},
    {"DeDe",
     "de_DE",
     "dd.MM.yy",
     "dddd, d. MMMM yyyy",
     {"Jan", "Feb", "M\xE4rz", "Apr", "Mai", "Juni", "Juli", "Aug", "Sept", "Okt", "Nov", "Dez"},
     {"So", "Mo", "Di", "Mi", "Do", "Fr", "Sa"},
     "Januar",
     "M\xE4rz",
     "Sonntag",
     "Samstag"},
    {"FrFr",
     "fr_FR",
     "dd/MM/yyyy",
     "dddd d MMMM yyyy",
     {"janv", "f\xE9vr", "mars", "avr", "mai", "juin", "juil", "ao\xFBt", "sept", "oct", "nov",
      "d\351c"},
     {"dim", "lun", "mar", "mer", "jeu", "ven", "sam"},
     "janvier",
     "mars",
     "dimanche",
     "samedi"},
};

class LocaleSettings : public ::testing::TestWithParam<LocaleCase> {};

TEST_P(LocaleSettings, ComeFromIcuInFrameworkLetters) {
  const LocaleCase& C = GetParam();
  const TFormatSettings S = LocaleFormatSettings(C.Locale);
  EXPECT_EQ(S.ShortDateFormat, C.ShortDateFormat);
  EXPECT_EQ(S.LongDateFormat, C.LongDateFormat);
  EXPECT_EQ(S.ShortMonthNames, C.ShortMonthNames);
  EXPECT_EQ(S.ShortDayNames, C.ShortDayNames);
  EXPECT_EQ(S.LongMonthNames[0], C.LongMonth1);
  EXPECT_EQ(S.LongMonthNames[2], C.LongMonth3);
  EXPECT_EQ(S.LongDayNames[0], C.LongDay1);
  EXPECT_EQ(S.LongDayNames[6], C.LongDay7);
}

INSTANTIATE_TEST_SUITE_P(Icu72, LocaleSettings, ::testing::ValuesIn(LocaleCases),
                         [](const auto& I) { return std::string(I.param.Name); });

struct PatternCase {
  const char* Name;
  const char* Locale;
  const char* ShortDateFormat;
  const char* LongDateFormat;
};

class DatePatterns : public ::testing::TestWithParam<PatternCase> {};

TEST_P(DatePatterns, TranslateIntoFrameworkLetters) {
  const TFormatSettings S = LocaleFormatSettings(GetParam().Locale);
  EXPECT_EQ(S.ShortDateFormat, GetParam().ShortDateFormat);
  EXPECT_EQ(S.LongDateFormat, GetParam().LongDateFormat);
}

INSTANTIATE_TEST_SUITE_P(
    Icu72, DatePatterns,
    ::testing::Values(
        // ICU: "d/M/yy" and "EEEE, d 'de' MMMM 'de' y": a word would read as a cell ("de" a day
        // cell) and goes with the separators that only served it.
        PatternCase{"QuotedWordsGo", "es_ES", "d/M/yy", "dddd, d MMMM yyyy"},
        // ICU: "EEEE, d 'de' MMMM 'de' y".
        PatternCase{"QuotedWordsGoPortuguese", "pt_BR", "dd/MM/yyyy", "dddd, d MMMM yyyy"},
        // ICU: "EEEE 'den' d. MMMM y".
        PatternCase{"AWordAfterTheDayName", "da_DK", "dd.MM.yyyy", "dddd d. MMMM yyyy"},
        // ICU: "EEEE, d MMMM 'de' y".
        PatternCase{"OneWordOfTwoPlaces", "ca_ES", "d/M/yy", "dddd, d MMMM yyyy"},
        // ICU: "EEEE, d MMMM y '\u0433'.": the trailing word goes with its full stop; Cyrillic
        // names would all read "???", so the month is shown as its number and the day name goes.
        PatternCase{"NamesTheCodePageCannotShow", "ru_RU", "dd.MM.yyyy", "d M yyyy"},
        // ICU: "y/MM/dd" and "y\u5E74M\u6708d\u65E5EEEE": the year, month and day marks cannot
        // be shown; a space keeps the fields apart.
        PatternCase{"MarksBetweenFields", "ja_JP", "yyyy/MM/dd", "yyyy M d"},
        PatternCase{"MarksBetweenFieldsChinese", "zh_CN", "yyyy/M/d", "yyyy M d"},
        // ICU: "y-MM-dd".
        PatternCase{"YearFirst", "sv_SE", "yyyy-MM-dd", "dddd d MMMM yyyy"},
        // ICU: "d.M.y" and "cccc d. MMMM y": the stand-alone day name.
        PatternCase{"StandaloneDayName", "fi_FI", "d.M.yyyy", "dddd d. MMMM yyyy"},
        // ICU: "dd.MM.yy GGGGG" and "EEEE, d. MMMM y G": the era goes with its space.
        PatternCase{"EraDropped", "de_DE@calendar=buddhist", "dd.MM.yy", "dddd, d. MMMM yyyy"}),
    [](const auto& I) { return std::string(I.param.Name); });

struct TimeCase {
  const char* Name;
  const char* Locale;
  char DateSeparator;
  char TimeSeparator;
  const char* ShortTimeFormat;
  const char* LongTimeFormat;
  const char* TimeAMString;
  const char* TimePMString;
};

class TimeSettings : public ::testing::TestWithParam<TimeCase> {};

TEST_P(TimeSettings, ComeFromIcuInFormatLetters) {
  const TimeCase& C = GetParam();
  const TFormatSettings S = LocaleFormatSettings(C.Locale);
  EXPECT_EQ(S.DateSeparator, C.DateSeparator);
  EXPECT_EQ(S.TimeSeparator, C.TimeSeparator);
  EXPECT_EQ(S.ShortTimeFormat, C.ShortTimeFormat);
  EXPECT_EQ(S.LongTimeFormat, C.LongTimeFormat);
  EXPECT_EQ(S.TimeAMString, C.TimeAMString);
  EXPECT_EQ(S.TimePMString, C.TimePMString);
}

INSTANTIATE_TEST_SUITE_P(
    Icu72, TimeSettings,
    ::testing::Values(
        // ICU: "h:mm\u202Fa": the narrow no-break space is a plain one.
        TimeCase{"EnUs", "en_US", '/', ':', "h:mm AMPM", "h:mm:ss AMPM", "AM", "PM"},
        TimeCase{"DeDe", "de_DE", '.', ':', "hh:mm", "hh:mm:ss", "AM", "PM"},
        TimeCase{"FrFr", "fr_FR", '/', ':', "hh:mm", "hh:mm:ss", "AM", "PM"},
        TimeCase{"YearFirst", "sv_SE", '-', ':', "hh:mm", "hh:mm:ss", "fm", "em"},
        // ICU: "H.mm": the separator is '.', the formats keep ':' for it.
        TimeCase{"DotBetweenHourAndMinute", "fi_FI", '.', '.', "h:mm", "h:mm:ss", "ap.", "ip."},
        // ICU: "HH 'h' mm 'min' ss 's'": words stay quoted.
        TimeCase{"WordsBetweenFields", "fr_CA", '-', ':', "hh 'h' mm", "hh 'h' mm 'min' ss 's'",
                 "a.m.", "p.m."},
        // ICU: "a h:mm"; the period names cannot be shown.
        TimeCase{"PeriodFirst", "ko_KR", '.', ':', "AMPM h:mm", "AMPM h:mm:ss", "AM", "PM"},
        TimeCase{"PeriodNamesTheCodePageCannotShow", "ja_JP", '/', ':', "h:mm", "h:mm:ss", "AM",
                 "PM"},
        // ICU: "a.\u00A0m.": the no-break space is a plain one.
        TimeCase{"BlankInPeriodName", "es_ES", '/', ':', "h:mm", "h:mm:ss", "a. m.", "p. m."}),
    [](const auto& I) { return std::string(I.param.Name); });

bool HasSeparator(const std::string& Name) {
  for (unsigned char Ch : Name)
    if (Ch >= 32 && Ch <= 47) return true;
  return false;
}

TEST(LocaleNames, NeverHoldACellSeparator) {
  for (const char* Locale : {"en_US", "de_DE", "fr_FR", "es_ES", "it_IT", "pt_BR", "pt_PT", "ca_ES",
                             "cy_GB", "ga_IE", "nl_NL", "da_DK", "sv_SE", "fi_FI"}) {
    const TFormatSettings S = LocaleFormatSettings(Locale);
    for (const auto* Names : {&S.ShortMonthNames, &S.LongMonthNames})
      for (const std::string& N : *Names) EXPECT_FALSE(HasSeparator(N)) << Locale << " " << N;
    for (const auto* Names : {&S.ShortDayNames, &S.LongDayNames})
      for (const std::string& N : *Names) EXPECT_FALSE(HasSeparator(N)) << Locale << " " << N;
  }
}

TEST(LocaleNames, KeepTheirLookWithoutSeparators) {
  // Catalan's format-context names read "de gener": the stand-alone name is taken instead.
  EXPECT_EQ(LocaleFormatSettings("ca_ES").LongMonthNames[0], "gener");
  // A space becomes a no-break space and a hyphen a soft hyphen.
  EXPECT_EQ(LocaleFormatSettings("cy_GB").LongDayNames[0], "Dydd\xA0Sul");
  EXPECT_EQ(LocaleFormatSettings("pt_BR").LongDayNames[1], "segunda\255feira");
}

using FormatSettingsTest = LocaleTest;

TEST_F(FormatSettingsTest, EnUsIsCurrentByDefault) {
  EXPECT_EQ(CurrentLocale(), "en_US");
  EXPECT_EQ(FormatSettings().ShortDateFormat, "M/d/yy");
  EXPECT_EQ(FormatSettings().LongDayNames[0], "Sunday");
}

TEST_F(FormatSettingsTest, SetLocaleSwitchesSettingsAndCollationAndBack) {
  // Swedish sorts O-diaeresis after Z, German with O.
  SetLocale("sv_SE");
  EXPECT_EQ(CurrentLocale(), "sv_SE");
  EXPECT_EQ(FormatSettings().ShortDateFormat, "yyyy-MM-dd");
  EXPECT_GT(AnsiCompareStr("\xD6l", "Zucker"), 0);
  SetLocale("de_DE");
  EXPECT_EQ(CurrentLocale(), "de_DE");
  EXPECT_EQ(FormatSettings().LongMonthNames[2], "M\xE4rz");
  EXPECT_LT(AnsiCompareStr("\xD6l", "Zucker"), 0);
  SetLocale("en_US");
  EXPECT_EQ(FormatSettings().LongDateFormat, "dddd, MMMM d, yyyy");
  EXPECT_EQ(FormatSettings().LongMonthNames[2], "March");
}

TEST_F(FormatSettingsTest, NamesAreCanonical) {
  SetLocale("de-de");
  EXPECT_EQ(CurrentLocale(), "de_DE");
}

// ICU lists the locale as zh_Hans_CN only.
TEST_F(FormatSettingsTest, ALocaleWhoseScriptFollowsFromItsRegionWasUnknown) {
  SetLocale("zh_CN");
  EXPECT_EQ(CurrentLocale(), "zh_CN");
  EXPECT_EQ(FormatSettings().ShortDateFormat, "yyyy/M/d");
  EXPECT_THROW(SetLocale("zh_XX"), EConvertError);
}

TEST_F(FormatSettingsTest, UnknownLocaleRaisesAndChangesNothing) {
  SetLocale("fr_FR");
  for (const std::string Name : {"xx_YY", "garbage", "de_XX", ""}) {
    try {
      SetLocale(Name);
      ADD_FAILURE() << "no exception for '" << Name << "'";
    } catch (const EConvertError& E) {
      EXPECT_EQ(E.Message(), "'" + Name + "' is not a known locale");
    }
    EXPECT_THROW(LocaleFormatSettings(Name), EConvertError) << Name;
    EXPECT_EQ(CurrentLocale(), "fr_FR");
    EXPECT_EQ(FormatSettings().ShortDateFormat, "dd/MM/yyyy");
  }
}

TEST_F(FormatSettingsTest, LocaleFormatSettingsLeavesTheCurrentLocale) {
  EXPECT_EQ(LocaleFormatSettings("de_DE").ShortDateFormat, "dd.MM.yy");
  EXPECT_EQ(CurrentLocale(), "en_US");
  EXPECT_EQ(FormatSettings().ShortDateFormat, "M/d/yy");
}

TEST_F(FormatSettingsTest, SetFormatSettingsKeepsTheCollation) {
  SetLocale("sv_SE");
  TFormatSettings Custom = LocaleFormatSettings("en_US");
  Custom.ShortDateFormat = "dd/MM/yyyy";
  SetFormatSettings(Custom);
  EXPECT_EQ(FormatSettings().ShortDateFormat, "dd/MM/yyyy");
  EXPECT_EQ(FormatSettings().LongMonthNames[0], "January");
  EXPECT_EQ(CurrentLocale(), "sv_SE");
  EXPECT_GT(AnsiCompareStr("\xD6l", "Zucker"), 0);
}

}  // namespace
