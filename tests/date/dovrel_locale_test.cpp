/*
 * Checks typing a full date into the edit under several locales, each with its short and long
 * Windows formats. Each row gives the locale, which format the edit uses, the format string the
 * edit is expected to derive, the keys typed and the text shown after leaving. For every row, the
 * test sets the locale and format, enters a blank edit, checks the derived format, types the keys
 * and tabs away. It then checks the shown text, the date and that no key was rejected with a beep.
 */
#include <gtest/gtest.h>

#include <string>

#include "tarvex.h"
#include "tests/date/dovrel_fixture.h"

namespace tarvex::test {
namespace {

using namespace framework;

// Keys type one separator character where the format has more: "Sunday,December 5,1999" is shown
// as "Sunday, December 5, 1999" once the edit is left.
struct TLocaleTyping {
  const char* Locale;
  TEditFormat Kind;
  const char* Format;  // the locale's format as the edit uses it
  const char* Keys;    // Sunday 5 December 1999, one separator key between cells
  const char* Shown;   // after leaving
};

// \xE9 is e-acute, \xF8 o-slash.
const TLocaleTyping LocaleTypings[] = {
    {"en_US", efWindowsShort, "M/d/yy", "12/5/99", "12/5/99"},
    {"en_US", efWindowsLong, "dddd, MMMM d, yyyy", "Sunday,December 5,1999",
     "Sunday, December 5, 1999"},
    {"de_DE", efWindowsShort, "dd.MM.yy", "05.12.99", "05.12.99"},
    {"de_DE", efWindowsLong, "dddd, d. MMMM yyyy", "Sonntag,5.Dezember 1999",
     "Sonntag, 5. Dezember 1999"},
    {"fr_FR", efWindowsShort, "dd/MM/yyyy", "05/12/1999", "05/12/1999"},
    {"fr_FR", efWindowsLong, "dddd d MMMM yyyy",
     "dimanche 5 d\xE9"
     "cembre 1999",
     "dimanche 5 d\xE9"
     "cembre 1999"},
    {"es_ES", efWindowsShort, "d/M/yy", "5/12/99", "5/12/99"},
    {"es_ES", efWindowsLong, "dddd, d MMMM yyyy", "domingo,5 diciembre 1999",
     "domingo, 5 diciembre 1999"},
    {"da_DK", efWindowsShort, "dd.MM.yyyy", "05.12.1999", "05.12.1999"},
    {"da_DK", efWindowsLong, "dddd d. MMMM yyyy", "s\xF8ndag 5.december 1999",
     "s\xF8ndag 5. december 1999"},
    {"pt_BR", efWindowsShort, "dd/MM/yyyy", "05/12/1999", "05/12/1999"},
    {"pt_BR", efWindowsLong, "dddd, d MMMM yyyy", "domingo,5 dezembro 1999",
     "domingo, 5 dezembro 1999"},
    {"ca_ES", efWindowsShort, "d/M/yy", "5/12/99", "5/12/99"},
    {"ca_ES", efWindowsLong, "dddd, d MMMM yyyy", "diumenge,5 desembre 1999",
     "diumenge, 5 desembre 1999"},
    {"ja_JP", efWindowsShort, "yyyy/MM/dd", "1999/12/05", "1999/12/05"},
    {"ja_JP", efWindowsLong, "yyyy M d", "1999 12 5", "1999 12 5"},
    {"zh_CN", efWindowsShort, "yyyy/M/d", "1999/12/5", "1999/12/5"},
    {"zh_CN", efWindowsLong, "yyyy M d", "1999 12 5", "1999 12 5"},
    {"ru_RU", efWindowsShort, "dd.MM.yyyy", "05.12.1999", "05.12.1999"},
    {"ru_RU", efWindowsLong, "d M yyyy", "5 12 1999", "5 12 1999"},
};

// Literal words of the long formats ("de", "den") were read as day cells.
TEST_F(DovrelTest, EveryLocalesFormatsTakeATypedDate) {
  for (const TLocaleTyping& Case : LocaleTypings) {
    SCOPED_TRACE(std::string(Case.Locale) + " " + Case.Format);
    // Moving the focus away first makes the later SetFocus a fresh entry that uses the new locale
    // and format.
    Other->SetFocus();
    SetLocale(Case.Locale);
    Edit->SetEditFormat(Case.Kind);
    Edit->SetIsBlank(true);
    Edit->SetFocus();
    EXPECT_EQ(Edit->CurrentFormat(), Case.Format);
    // The beep count is recorded before typing, so an unchanged count after leaving means no key
    // was refused.
    const int Beeps = input::BeepCount();
    Keys(Case.Keys);
    // Tab leaves the edit, which switches the text to the shown form.
    input::PressKey(VK_TAB);
    EXPECT_FALSE(Edit->Focused());
    EXPECT_EQ(Edit->Text(), Case.Shown);
    // Every row must decode to the same day, 5 December 1999, whatever order its cells come in.
    EXPECT_EQ(Edit->Date(), EncodeDate(1999, 12, 5));
    EXPECT_EQ(input::BeepCount(), Beeps);
  }
}

}  // namespace
}  // namespace tarvex::test
