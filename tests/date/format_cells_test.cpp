/*
 * Tests the free functions that treat a date format or a typed text as cells split by separator
 * characters. They count, locate and read cells, type a cell from its format letters, advance to
 * the next cell, write a value into a cell, complete a text from a format, and rewrite every cell
 * of one date part. Positions are 1-based, cell number 0 stands for the last cell, and cells whose
 * letters are no date part show as empty in the text. One fixture switches the locale to German
 * and back, because the name cells read the current locale.
 */
#include "date/format_cells.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/rtl/format_settings.h"

namespace tarvex {
namespace {

// One query over a string: the string, the cell or position asked about, the answer.
struct IntCase {
  const char* S;
  int Arg;
  int Expected;
};

// The same kind of query for answers that are text, about the given cell number.
struct StringCase {
  const char* S;
  int Cell;
  const char* Expected;
};

// A separator in the last place adds no cell, so 12/ has one cell, while 12/ followed by a space
// has two and // has two. In 12:30/5 the colon is no separator, so 12:30 is one cell.
TEST(CellCounting, TotalCellsIgnoreASeparatorInTheLastPlace) {
  struct Case {
    const char* S;
    int Cells;
  };
  for (const Case& C : std::vector<Case>{{"", 0},
                                         {"MM/DD/YY", 3},
                                         {"12/", 1},
                                         {"12/ ", 2},
                                         {"/12", 2},
                                         {"MM, DD", 2},
                                         {"/", 1},
                                         {"//", 2},
                                         {"1", 1},
                                         {"12:30/5", 2}})
    EXPECT_EQ(_GetTotalCells(C.S), C.Cells) << "'" << C.S << "'";
}

// Separators are exactly the codes 32 through 47, space up to slash, so letters, digits and the
// colon never split cells.
TEST(CellCounting, SeparatorCodesAre32To47) {
  for (int Code = 0; Code < 256; ++Code)
    EXPECT_EQ(_IsValidSeparator(char(Code)), Code >= 32 && Code <= 47) << Code;
}

// In MM, DD the comma at position 3 still counts with cell 1, but the space at 4 already counts
// with cell 2. Positions past the end give the last cell, or cell 2 after a trailing separator,
// and empty text gives cell 1.
TEST(CellCounting, CellNumberOfAPosition) {
  for (const IntCase& C : std::vector<IntCase>{{"MM, DD", 3, 1},
                                               {"MM, DD", 4, 2},
                                               {"MM, DD", 5, 2},
                                               {"MM/DD/YY", 1, 1},
                                               {"MM/DD/YY", 6, 2},
                                               {"MM/DD/YY", 7, 3},
                                               {"MM/DD/YY", 9, 3},
                                               {"/12", 1, 1},
                                               {"/12", 2, 2},
                                               {"12/", 4, 2},
                                               {"", 1, 1}})
    EXPECT_EQ(_GetCellNumber(C.S, C.Arg), C.Expected) << "'" << C.S << "' at " << C.Arg;
}

// Starts are 1-based. Cell 0 or a negative number gives the start of the last cell, 7 in MM/DD/YY,
// and cell 4 of three wraps to 1. A cell after a final separator starts one past the text: 7 in
// 12/31/ and 5 in 12/ followed by a space. Empty text always gives 1.
TEST(CellCounting, CellStartWrapsAtBothEnds) {
  for (const IntCase& C : std::vector<IntCase>{{"MM/DD/YY", 1, 1},
                                               {"MM/DD/YY", 2, 4},
                                               {"MM, DD", 2, 5},
                                               {"MM/DD/YY", 0, 7},
                                               {"MM/DD/YY", -3, 7},
                                               {"MM/DD/YY", 4, 1},
                                               {"12/31/", 3, 7},
                                               {"12/ ", 0, 5},
                                               {"12", 0, 1},
                                               {"", 0, 1},
                                               {"", 3, 1}})
    EXPECT_EQ(_GetCellStart(C.Arg, C.S), C.Expected) << "'" << C.S << "' cell " << C.Arg;
}

// The end is the 1-based position of a cell's last character, so the empty first cell of /12 ends
// at 0, and cell 0 again means the last cell, ending at 8.
TEST(CellCounting, CellEnd) {
  for (const IntCase& C : std::vector<IntCase>{{"/12", 1, 0},
                                               {"/12", 2, 3},
                                               {"MM/DD/YY", 1, 2},
                                               {"MM/DD/YY", 3, 8},
                                               {"MM/DD/YY", 0, 8},
                                               {"MM, DD", 1, 2},
                                               {"12/", 1, 2},
                                               {"12/ ", 2, 5},
                                               {"", 1, 1}})
    EXPECT_EQ(_GetCellEnd(C.Arg, C.S), C.Expected) << "'" << C.S << "' cell " << C.Arg;
}

TEST(CellCounting, CellValue) {
  for (const StringCase& C : std::vector<StringCase>{{"MM/DD/YY", 2, "DD"},
                                                     {"MM/DD/YY", 4, ""},
                                                     {"MM/DD/YY", 0, "YY"},
                                                     {"/12", 1, ""},
                                                     {"/12", 2, "12"},
                                                     {"12/ ", 2, ""},
                                                     {"12/", 2, ""},
                                                     {"", 1, ""}}) {
    // Seeded with stale to show that every call overwrites Value. Cells past the end and empty
    // cells give an empty string, and cell 0 reads the last cell.
    std::string Value = "stale";
    _GetCellValue(C.Cell, C.S, Value);
    EXPECT_EQ(Value, C.Expected) << "'" << C.S << "' cell " << C.Cell;
  }
}

TEST(CellCounting, SeparatorAfterACell) {
  // The whole run after a cell is returned, such as a comma and a space after dddd. The last cell
  // and any cell of empty text have none.
  for (const StringCase& C : std::vector<StringCase>{{"dddd, MMMM d, yyyy", 1, ", "},
                                                     {"dddd, MMMM d, yyyy", 2, " "},
                                                     {"dddd, MMMM d, yyyy", 4, ""},
                                                     {"/12", 1, "/"},
                                                     {"12/ ", 1, "/ "},
                                                     {"1", 1, ""},
                                                     {"", 1, ""}}) {
    // Seeded with stale so that the empty answers prove Separator was overwritten.
    std::string Separator = "stale";
    _GetSeparator(C.Cell, C.S, Separator);
    EXPECT_EQ(Separator, C.Expected) << "'" << C.S << "' cell " << C.Cell;
  }
}

TEST(CellCounting, CellTypeCountsTheRunOfTheFirstLetter) {
  struct Case {
    const char* Format;
    int Cell;
    TCellType Type;
  };
  // The first letter of a cell and the run of that letter in either case decide the type, so Md is
  // ctM, and MMmd counts three to give ctMMM. One or two y give ctYY and three or more give
  // ctYYYY. Other letters, empty cells and cells past the end give ctUnknown. In MM/hh/dd the
  // hours letters drop out, leaving MM//dd, whose cell 2 is dd and which has no cell 3; dd.MM.yy
  // splits at the dots.
  for (const Case& C :
       std::vector<Case>{{"M/d/yy", 1, ctM},    {"M/d/yy", 2, ctD},         {"M/d/yy", 3, ctYY},
                         {"y", 1, ctYY},        {"yyy", 1, ctYYYY},         {"yyyyy", 1, ctYYYY},
                         {"hh", 1, ctUnknown},  {"MM/DD/YY", 5, ctUnknown}, {"/MM", 1, ctUnknown},
                         {"MMMMM", 1, ctMMMM},  {"ddddd", 1, ctDDDD},       {"Md", 1, ctM},
                         {"mM", 1, ctMM},       {"dDd", 1, ctDDD},          {"MMmd", 1, ctMMM},
                         {"yYyY", 1, ctYYYY},   {"dd.MM.yy", 2, ctMM},      {"D", 1, ctD},
                         {"MM/hh/dd", 2, ctDD}, {"MM/hh/dd", 3, ctUnknown}, {"hh/dd", 1, ctUnknown},
                         {"hh/dd", 2, ctDD}})
    EXPECT_EQ(_GetCellType(C.Cell, C.Format), C.Type) << "'" << C.Format << "' cell " << C.Cell;
}

TEST(CellCounting, ALayoutDropsTheCharactersOfCellsThatShowNothing) {
  // The letters of cells that are no date part are removed while their separators stay, so hh
  // between slashes leaves //, and 'of' keeps only its quotes. A trailing hh is kept. Each layout
  // is checked again to show that applying the function a second time changes nothing.
  for (const auto& [Format, Layout] :
       std::vector<std::pair<std::string, std::string>>{{"MM/DD/YY", "MM/DD/YY"},
                                                        {"MM/hh/dd/yy", "MM//dd/yy"},
                                                        {"MM/hh/hh/yy", "MM///yy"},
                                                        {"hh MM/dd", " MM/dd"},
                                                        {"MM/dd hh", "MM/dd hh"},
                                                        {"d 'of' MMMM", "d '' MMMM"},
                                                        {"", ""}}) {
    EXPECT_EQ(_GetTextLayout(Format), Layout) << Format;
    EXPECT_EQ(_GetTextLayout(Layout), Layout) << Format;
  }
}

TEST(AdvanceToNextCell, PutsTheFormatsSeparatorAndSelectsTheNextCell) {
  struct Case {
    const char* Name;
    const char* Text;
    int Cell;
    const char* Format;
    const char* NewText;
    int SelStart, SelLength;
  };
  // Cell is the cell being left. The separator run after it, whatever was typed, becomes the
  // format's separator, and the next cell's text is selected at a 0-based offset. In 12-31/99 the
  // dash becomes a slash and 31 is selected at 3 with length 2, and the run of three characters in
  // 12 - 31 shrinks to one slash. Cell 0 of empty text changes nothing.
  for (const Case& C : std::vector<Case>{
           {"AppendsSeparator", "12", 1, "MM/DD/YY", "12/", 3, 0},
           {"ReplacesForeignSeparator", "12-31/99", 1, "MM/DD/YY", "12/31/99", 3, 2},
           {"ReplacesLongerRun", "12 - 31", 1, "MM/DD", "12/31", 3, 2},
           {"LongSeparator", "Sunday", 1, "dddd, MMMM d, yyyy", "Sunday, ", 8, 0},
           {"EmptyText", "", 0, "MM/DD/YY", "", 0, 0},
           {"EmptyFirstCell", "-12", 1, "/MM", "/12", 1, 2},
           // No cell follows the last one: the caret goes to the end, nothing is selected.
           {"LastCellWraps", "12/31/99", 3, "MM/DD/YY", "12/31/99", 8, 0}}) {
    std::string Text = C.Text;
    // -1 marks each output, so the test shows that the function sets both selection values.
    int SelStart = -1, SelLength = -1;
    _AdvanceToNextCell(C.Cell, Text, SelStart, SelLength, C.Format);
    EXPECT_EQ(Text, C.NewText) << C.Name;
    EXPECT_EQ(SelStart, C.SelStart) << C.Name;
    EXPECT_EQ(SelLength, C.SelLength) << C.Name;
  }
}

// Value is written into cell 2 of a/bcd/e, where it replaces bcd, and Written is the text expected
// in its place.
struct SetCellCase {
  const char* Name;
  TCellType Type;
  Word Value;
  const char* Written;
};

class SetCellForm : public ::testing::TestWithParam<SetCellCase> {};

TEST_P(SetCellForm, WritesTheValueInTheFormOfItsType) {
  std::string Text = "a/bcd/e";
  // The trailing year, month and day fill any cells that must be completed; here cell 2 exists, so
  // only bcd is replaced.
  _SetCell(2, GetParam().Type, Text, "MM/DD/YY", GetParam().Value, 1999, 1, 31);
  EXPECT_EQ(Text, std::string("a/") + GetParam().Written + "/e");
}

// Numbers are written unchecked, so 45 is written as a day. Month names cover 1 to 12 and day
// names 1 for Sunday to 7 for Saturday; other values give UKN in short form and Unknown in long.
// YY keeps the last two digits, so 2005 gives 05. YYYY pads to four, so 5 gives 0005. ctUnknown
// empties the cell.
INSTANTIATE_TEST_SUITE_P(
    Types, SetCellForm,
    ::testing::Values(
        SetCellCase{"MonthPlain", ctM, 7, "7"}, SetCellCase{"MonthTwoDigits", ctMM, 7, "07"},
        SetCellCase{"MonthTwoDigitsWide", ctMM, 12, "12"}, SetCellCase{"MonthZero", ctMM, 0, "00"},
        SetCellCase{"DayPlain", ctD, 31, "31"}, SetCellCase{"DayTwoDigits", ctDD, 5, "05"},
        SetCellCase{"NumberUnchecked", ctD, 45, "45"}, SetCellCase{"ShortMonth", ctMMM, 2, "Feb"},
        SetCellCase{"ShortMonthPastDecember", ctMMM, 13, "UKN"},
        SetCellCase{"ShortMonthZero", ctMMM, 0, "UKN"},
        SetCellCase{"LongMonth", ctMMMM, 12, "December"},
        SetCellCase{"LongMonthZero", ctMMMM, 0, "Unknown"},
        SetCellCase{"ShortDayName", ctDDD, 1, "Sun"},
        SetCellCase{"ShortDayNameZero", ctDDD, 0, "UKN"},
        SetCellCase{"ShortDayNamePastSaturday", ctDDD, 8, "UKN"},
        SetCellCase{"LongDayName", ctDDDD, 7, "Saturday"},
        SetCellCase{"LongDayNameZero", ctDDDD, 0, "Unknown"},
        SetCellCase{"LongDayNamePastSaturday", ctDDDD, 200, "Unknown"},
        SetCellCase{"TwoDigitYear", ctYY, 1999, "99"},
        SetCellCase{"TwoDigitYear2000", ctYY, 2000, "00"},
        SetCellCase{"TwoDigitYear2005", ctYY, 2005, "05"},
        SetCellCase{"FourDigitYear", ctYYYY, 1999, "1999"},
        SetCellCase{"FourDigitYearPadded", ctYYYY, 5, "0005"},
        SetCellCase{"UnknownRemovesTheCell", ctUnknown, 12, ""}),
    [](const auto& I) { return std::string(I.param.Name); });

TEST(SetCell, AppendsOrCompletesTheText) {
  struct Case {
    const char* Name;
    const char* Text;
    int Cell;
    TCellType Type;
    const char* Format;
    Word Value;
    const char* Result;
  };
  // The date, which fills any cells that have to be completed, is 31 December 1999.
  for (const Case& C : std::vector<Case>{
           {"FirstCellOfEmptyText", "", 1, ctMM, "MM/DD/YY", 7, "07"},
           {"AppendsWithSeparator", "12", 2, ctDD, "MM/DD/YY", 5, "12/05"},
           {"ReplacesTypedSeparator", "12-", 2, ctDD, "MM/DD/YY", 5, "12/05"},
           {"CompletesUpToTheCell", "", 3, ctYYYY, "MM/DD/YYYY", 2001, "12/31/2001"},
           {"CompletesAfterTypedCells", "07", 3, ctYY, "MM/DD/YY", 5, "07/31/05"},
           {"RewritesLongerCell", "Wednesday, 1", 1, ctDDDD, "dddd, d", 6, "Friday, 1"},
           {"BeyondTheFormatOnlyCompletes", "", 5, ctDD, "MM/DD/YY", 5, "12/31/99"}}) {
    // Writing to a cell past the text first fills the cells before it from 31 December 1999,
    // joined by the format's separators, so cell 3 of empty text with 2001 gives 12/31/2001. A
    // typed dash is replaced by a slash. Cell 5 of a three-cell format only completes the text.
    // Day name 6 replaces Wednesday with Friday.
    std::string Text = C.Text;
    _SetCell(C.Cell, C.Type, Text, C.Format, C.Value, 1999, 12, 31);
    EXPECT_EQ(Text, C.Result) << C.Name;
  }
}

// A text, the format to complete it from, the date that fills the missing cells, and the expected
// text.
struct CopyFormatCase {
  const char* Name;
  const char* Text;
  const char* Format;
  Word Year, Month, Day;
  const char* Result;
};

class CopyFormat : public ::testing::TestWithParam<CopyFormatCase> {};

TEST_P(CopyFormat, AppendsTheMissingCells) {
  const CopyFormatCase& C = GetParam();
  std::string Text = C.Text;
  // Cells already in the text are kept and only the missing ones are appended, so 7/ keeps the
  // typed 7 and gains 31/99, while 1/2/3 already has three cells and is left alone.
  _CopyFormat(Text, C.Format, C.Year, C.Month, C.Day);
  EXPECT_EQ(Text, C.Result);
}

// A day name needs a valid date the framework can hold: 30 February gives UKN, and year 10000
// gives Unknown while the year number is still written. The format's trailing dot in MM/dd. is not
// written. Two hours cells between slashes leave three slashes, and in hh:nn ss only the space
// survives, since the colon does not split a cell.
INSTANTIATE_TEST_SUITE_P(
    Formats, CopyFormat,
    ::testing::Values(
        CopyFormatCase{"LongUs", "", "dddd, MMMM d, yyyy", 1999, 1, 31, "Sunday, January 31, 1999"},
        CopyFormatCase{"ShortUs", "", "MM/DD/YY", 1999, 1, 31, "01/31/99"},
        CopyFormatCase{"Unpadded", "", "M/D/YYYY", 2000, 2, 9, "2/9/2000"},
        CopyFormatCase{"ShortNames", "", "ddd dd-MMM-yy", 2005, 3, 7, "Mon 07-Mar-05"},
        CopyFormatCase{"KeepsTypedCells", "7/", "MM/DD/YY", 1999, 1, 31, "7/31/99"},
        CopyFormatCase{"CompleteTextUnchanged", "1/2/3", "MM/DD/YY", 1999, 1, 31, "1/2/3"},
        CopyFormatCase{"InvalidDateHasNoDayName", "", "ddd MM/dd", 1999, 2, 30, "UKN 02/30"},
        CopyFormatCase{"YearTheFrameworkCannotHold", "", "dddd yyyy", 10000, 1, 1, "Unknown 10000"},
        CopyFormatCase{"TrailingSeparatorOfFormatIsNotWritten", "", "MM/dd.", 1999, 1, 31, "01/31"},
        // A cell that is no date part stays empty, and the cells after it still follow.
        CopyFormatCase{"UnknownCellBetweenParts", "", "MM/hh/dd/yy", 1999, 1, 31, "01//31/99"},
        CopyFormatCase{"LiteralWordBetweenParts", "", "MMMM 'of' yyyy", 1999, 1, 31,
                       "January '' 1999"},
        CopyFormatCase{"UnknownFirstCell", "", "hh MM/dd", 1999, 1, 31, " 01/31"},
        CopyFormatCase{"UnknownLastCell", "", "MM/dd hh", 1999, 1, 31, "01/31 "},
        CopyFormatCase{"TwoUnknownCells", "", "MM/hh/hh/yy", 1999, 1, 31, "01///99"},
        CopyFormatCase{"OnlyUnknownCells", "", "hh:nn ss", 1999, 1, 31, " "}),
    [](const auto& I) { return std::string(I.param.Name); });

// The calendar title and the date edit's format switch: from a text, the month, day and year
// setters and the day names in turn, with no cell excepted.
std::string Rebuild(std::string Text, const std::string& Format, Word Year, Word Month, Word Day) {
  // Except cell 0 spares no cell. Each setter rewrites every cell of its own part, and the day
  // names are reset from the given date rather than read from the text.
  _SetMonthCell(Text, Format, 0, Year, Month, Day);
  _SetDayCell(Text, Format, 0, Year, Month, Day);
  _SetYearCell(Text, Format, 0, Year, Month, Day);
  _ResetDayNameCell(Text, Format, 0, Year, Month, Day);
  return Text;
}

struct RebuildCase {
  const char* Name;
  const char* Text;
  const char* Format;
  Word Year, Month, Day;
  const char* Result;
};

class RebuildText : public ::testing::TestWithParam<RebuildCase> {};

TEST_P(RebuildText, ShowsTheDate) {
  const RebuildCase& C = GetParam();
  EXPECT_EQ(Rebuild(C.Text, C.Format, C.Year, C.Month, C.Day), C.Result);
}

// From empty text the setters build the whole text. A stale text is rewritten in place even when
// the names shrink, Wednesday to Friday and September to May. Month 0 shows as 00. An hours cell
// between two names leaves two spaces. Both 1 January 0001 and 31 December 9999 can be written.
INSTANTIATE_TEST_SUITE_P(
    Formats, RebuildText,
    ::testing::Values(
        RebuildCase{"WorkedExample", "", "dddd, MMMM d, yyyy", 1999, 1, 31,
                    "Sunday, January 31, 1999"},
        RebuildCase{"ShortUs", "", "MM/DD/YY", 1999, 12, 31, "12/31/99"},
        RebuildCase{"LeapDay", "", "M/d/yyyy", 2000, 2, 29, "2/29/2000"},
        RebuildCase{"FirstDay", "", "dd-MMM-yyyy", 1, 1, 1, "01-Jan-0001"},
        RebuildCase{"LastDay", "", "dddd MMMM yyyy", 9999, 12, 31, "Friday December 9999"},
        RebuildCase{"PartsTwice", "", "dddd, MMMM d - MM/dd", 1999, 1, 31,
                    "Sunday, January 31 - 01/31"},
        RebuildCase{"InvalidDate", "", "ddd MM/dd/yyyy", 1999, 2, 30, "UKN 02/30/1999"},
        RebuildCase{"MissingMonth", "", "MM/dd/yy", 1999, 0, 15, "00/15/99"},
        RebuildCase{"RewritesAnotherDate", "Sunday, January 31, 1999", "dddd, MMMM d, yyyy", 2000,
                    2, 29, "Tuesday, February 29, 2000"},
        RebuildCase{"UnknownCellBetweenParts", "", "MM/hh/dd/yy", 1999, 12, 31, "12//31/99"},
        RebuildCase{"RewritesAroundAnUnknownCell", "01//31/99", "MM/hh/dd/yy", 2000, 2, 29,
                    "02//29/00"},
        RebuildCase{"NamesAroundAnUnknownCell", "", "dddd hh MMMM d, yyyy", 1999, 1, 31,
                    "Sunday  January 31, 1999"},
        RebuildCase{"RewritesShorterNames", "Wednesday, September 22, 1999", "dddd, MMMM d, yyyy",
                    2001, 5, 4, "Friday, May 4, 2001"}),
    [](const auto& I) { return std::string(I.param.Name); });

// Each setter rewrites every cell of its own part except the excepted one. Here cell 2 is d, cell
// 4 is MM and cell 6 is yy, so the typed twin of each part keeps its old value. Month 0 or 13 and
// day 0 or 32 leave the text as it was, yet year 0 is written as 0000 and 00.
TEST(SiblingCells, OnlyTheCellsOfThePartButExceptCellChange) {
  using Setter = void (*)(std::string&, const std::string&, int, Word, Word, Word);
  struct Case {
    const char* Name;
    Setter Set;
    int ExceptCell;
    Word Year, Month, Day;
    const char* Result;
  };
  const std::string Format = "MMMM d, yyyy - MM/dd/yy";
  const std::string Before = "January 31, 1999 - 01/31/99";
  for (const Case& C : std::vector<Case>{
           {"AllMonths", _SetMonthCell, 0, 1999, 2, 31, "February 31, 1999 - 02/31/99"},
           {"MonthButTyped", _SetMonthCell, 4, 1999, 2, 31, "February 31, 1999 - 01/31/99"},
           {"MonthZeroRefused", _SetMonthCell, 0, 1999, 0, 31, Before.c_str()},
           {"MonthPastDecemberRefused", _SetMonthCell, 0, 1999, 13, 31, Before.c_str()},
           {"AllDays", _SetDayCell, 0, 1999, 1, 5, "January 5, 1999 - 01/05/99"},
           {"DayButTyped", _SetDayCell, 2, 1999, 1, 5, "January 31, 1999 - 01/05/99"},
           {"DayZeroRefused", _SetDayCell, 0, 1999, 1, 0, Before.c_str()},
           {"DayPast31Refused", _SetDayCell, 0, 1999, 1, 32, Before.c_str()},
           {"AllYears", _SetYearCell, 0, 2005, 1, 31, "January 31, 2005 - 01/31/05"},
           {"YearButTyped", _SetYearCell, 6, 2005, 1, 31, "January 31, 2005 - 01/31/99"},
           {"YearZeroWritten", _SetYearCell, 0, 0, 1, 31, "January 31, 0000 - 01/31/00"}}) {
    std::string Text = Before;
    C.Set(Text, Format, C.ExceptCell, C.Year, C.Month, C.Day);
    EXPECT_EQ(Text, C.Result) << C.Name;
  }
}

// DayOfWeek is 1 for Sunday to 7 for Saturday. Moved is the expected return value, and the New
// fields are the date expected after the call.
struct DayNameCase {
  const char* Name;
  Word DayOfWeek;
  int ExceptCell;
  Word Year, Month, Day;
  bool Moved;
  Word NewYear, NewMonth, NewDay;
  const char* Text;
};

class SetDayNameCell : public ::testing::TestWithParam<DayNameCase> {};

TEST_P(SetDayNameCell, RewritesTheNamesAndMovesWithinTheWeek) {
  const DayNameCase& C = GetParam();
  // The numbers 01/27/1999 in the text never change, whichever date is passed; only the two name
  // cells are rewritten.
  std::string Text = "Wednesday (Wed) 01/27/1999";
  Word Year = C.Year, Month = C.Month, Day = C.Day;
  EXPECT_EQ(
      _SetDayNameCell(Text, "dddd (ddd) MM/dd/yyyy", C.DayOfWeek, C.ExceptCell, Year, Month, Day),
      C.Moved);
  EXPECT_EQ(Year, C.NewYear);
  EXPECT_EQ(Month, C.NewMonth);
  EXPECT_EQ(Day, C.NewDay);
  EXPECT_EQ(Text, C.Text);
}

// The date moves to the chosen day within its Sunday-to-Saturday week. Wednesday 27 January 1999
// goes back to Monday the 25th or Sunday the 24th, or forward to Saturday the 30th. Friday 1
// January 1999 crosses back to 27 December 1998. The same day, 0, or a value past 7 does not move
// the date, and past 7 also changes no text. An invalid date gets the names but stays where it is.
// Excepting cell 1 keeps the long name as typed.
INSTANTIATE_TEST_SUITE_P(
    Weekdays, SetDayNameCell,
    ::testing::Values(
        DayNameCase{"MondayBack", 2, 0, 1999, 1, 27, true, 1999, 1, 25, "Monday (Mon) 01/27/1999"},
        DayNameCase{"SameDayStays", 4, 0, 1999, 1, 27, false, 1999, 1, 27,
                    "Wednesday (Wed) 01/27/1999"},
        DayNameCase{"SundayStartsTheWeek", 1, 0, 1999, 1, 27, true, 1999, 1, 24,
                    "Sunday (Sun) 01/27/1999"},
        DayNameCase{"SaturdayEndsIt", 7, 0, 1999, 1, 27, true, 1999, 1, 30,
                    "Saturday (Sat) 01/27/1999"},
        DayNameCase{"TypedCellKept", 2, 1, 1999, 1, 27, true, 1999, 1, 25,
                    "Wednesday (Mon) 01/27/1999"},
        DayNameCase{"BackOverTheYear", 1, 0, 1999, 1, 1, true, 1998, 12, 27,
                    "Sunday (Sun) 01/27/1999"},
        DayNameCase{"InvalidDateDoesNotMove", 2, 0, 1999, 2, 30, false, 1999, 2, 30,
                    "Monday (Mon) 01/27/1999"},
        DayNameCase{"NoWeekdayDoesNotMove", 0, 0, 1999, 1, 27, false, 1999, 1, 27,
                    "Unknown (UKN) 01/27/1999"},
        DayNameCase{"PastSaturdayIgnored", 8, 0, 1999, 1, 27, false, 1999, 1, 27,
                    "Wednesday (Wed) 01/27/1999"},
        // 1 January 0001 is a Monday and 31 December 9999 a Friday: the ends of their weeks
        // lie outside the calendar, and the date stays rather than decode as 0/0/0.
        DayNameCase{"BeforeTheFirstDay", 1, 0, 1, 1, 1, false, 1, 1, 1, "Sunday (Sun) 01/27/1999"},
        DayNameCase{"AfterTheLastDay", 7, 0, 9999, 12, 31, false, 9999, 12, 31,
                    "Saturday (Sat) 01/27/1999"},
        DayNameCase{"WithinTheLastWeek", 1, 0, 9999, 12, 31, true, 9999, 12, 26,
                    "Sunday (Sun) 01/27/1999"}),
    [](const auto& I) { return std::string(I.param.Name); });

TEST(ResetDayNameCell, FollowsTheDateAndShowsUnknownForAnInvalidOne) {
  struct Case {
    Word Year, Month, Day;
    const char* Text;
  };
  for (const Case& C : std::vector<Case>{{1999, 1, 27, "Wed 01/27/1999"},
                                         {1999, 2, 30, "UKN 01/27/1999"},
                                         {10000, 1, 1, "UKN 01/27/1999"},
                                         {1999, 0, 27, "UKN 01/27/1999"}}) {
    // 27 January 1999 gives Wed. Day 30 of February, year 10000 and month 0 each give UKN.
    // Excepting cell 1, the name cell, leaves the text as typed.
    std::string Text = "Mon 01/27/1999";
    _ResetDayNameCell(Text, "ddd MM/dd/yyyy", 0, C.Year, C.Month, C.Day);
    EXPECT_EQ(Text, C.Text) << C.Year << "-" << C.Month << "-" << C.Day;
  }
  std::string Typed = "Mon 01/27/1999";
  _ResetDayNameCell(Typed, "ddd MM/dd/yyyy", 1, 1999, 1, 27);
  EXPECT_EQ(Typed, "Mon 01/27/1999");
}

class GermanNames : public ::testing::Test {
 protected:
  // Switches to German before each test and back to en_US after it, so the locale does not carry
  // over into other tests.
  void SetUp() override { framework::SetLocale("de_DE"); }
  void TearDown() override { framework::SetLocale("en_US"); }
};

TEST_F(GermanNames, NameCellsReadTheCurrentLocale) {
  // The same format yields German names and then English ones after the switch, so names are
  // looked up in the current locale when they are written. The dot after d is a separator and
  // stays.
  EXPECT_EQ(Rebuild("", "dddd, d. MMMM yyyy", 1999, 1, 31), "Sonntag, 31. Januar 1999");
  EXPECT_EQ(Rebuild("Sonntag, 31. Januar 1999", "dddd, d. MMMM yyyy", 2000, 3, 1),
            "Mittwoch, 1. M\xE4rz 2000");
  framework::SetLocale("en_US");
  EXPECT_EQ(Rebuild("Mittwoch, 1. M\xE4rz 2000", "dddd, d. MMMM yyyy", 2000, 3, 1),
            "Wednesday, 1. March 2000");
}

}  // namespace
}  // namespace tarvex
