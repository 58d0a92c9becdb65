/*
 * Tests TranslateFilter, which turns a filter text into an SQL WHERE clause plus values to bind,
 * by running its output against an SQLite People table and comparing the Ids it selects. The
 * translator learns each field's column name, type and collation from PeopleColumn. The cases
 * cover equality and trailing-'*' prefix matches under each collation, typed literals for numbers,
 * dates, date-times and booleans, precedence of NOT, AND and OR, error messages with their
 * positions, index use by prefix matches, and a nesting limit.
 */
#include "framework/db/filter_text.h"

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "framework/rtl/exceptions.h"
#include "framework/rtl/string_functions.h"
#include "tests/framework/engine/engine_fixture.h"

namespace framework::test {
namespace {

struct TNamedColumn {
  std::string FieldName;
  TFilterColumn Column;
};

// The collations match the table's own: NOCASE for Name, RTRIM for Pad and BINARY elsewhere. "Ship
// Date" holds a blank, so filters must bracket it, and Photo is a blob, which cannot be compared.
const std::vector<TNamedColumn> PeopleFields = {
    {"Name", {"Name", ftString, "NOCASE"}},   {"Code", {"Code", ftString, "BINARY"}},
    {"Pad", {"Pad", ftString, "RTRIM"}},      {"Qty", {"Qty", ftInteger, "BINARY"}},
    {"Price", {"Price", ftFloat, "BINARY"}},  {"Ship Date", {"Ship Date", ftDate, "BINARY"}},
    {"Seen", {"Seen", ftDateTime, "BINARY"}}, {"Flag", {"Flag", ftBoolean, "BINARY"}},
    {"Photo", {"Photo", ftBlob, "BINARY"}},
};

// Matching is case-insensitive, so "[ship date]" finds Ship Date. A nullptr for an unknown name is
// reported by the translator as "Field ... not found".
const TFilterColumn* PeopleColumn(const std::string& FieldName) {
  for (const TNamedColumn& Field : PeopleFields)
    if (SameText(Field.FieldName, FieldName)) return &Field.Column;
  return nullptr;
}

// Texts are UTF-8 here, as SQLite stores them; the filter texts below are in the code page.
constexpr const char* PeopleSql = R"(
  CREATE TABLE People (Id INTEGER PRIMARY KEY, Name VARCHAR(30) COLLATE NOCASE, Code VARCHAR(10),
    Pad VARCHAR(10) COLLATE RTRIM, Qty INTEGER, Price FLOAT, "Ship Date" DATE, Seen DATETIME,
    Flag BOOLEAN, Photo BLOB);
  INSERT INTO People VALUES
    (1, 'Apple',   'Ap',  'Ap',   5,    1.5,  '1999-12-31', '1999-12-31 13:45:00', 1,    NULL),
    (2, 'apricot', 'ap',  'Ap  ', 10,   2.25, '2000-01-01', '2000-01-01 00:00:00', 0,    NULL),
    (3, 'Banana',  'Apé', 'Ap x', -3,   100,  '1999-01-15', '1999-12-31 00:00:00', 1,    NULL),
    (4, 'Élan',    'É',   'Apx',  0,    0.5,  NULL,         NULL,                  NULL, NULL),
    (5, 'élite',   'Éa',  'Ap' || char(9) || 'x',
                                  NULL, NULL, '2001-02-03', '2001-02-03 08:00:00', 0,    NULL),
    (6, 'O''Brien', 'A*', NULL,   7,    7,    NULL,         NULL,                  1,    NULL),
    (7, NULL,      'A*x', 'B',    NULL, NULL, NULL,         NULL,                  NULL, NULL),
    (8, '',        'a',   '',     NULL, NULL, NULL,         NULL,                  NULL, NULL))";

class FilterTextTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // Every FilterTextTest starts from a fresh people.db built from PeopleSql.
    Connection = Create("people.db", PeopleSql);
  }

  // The Ids of the rows of Source that the filter selects.
  std::vector<int64_t> Select(const std::string& Filter, const std::string& Source = "People") {
    // The Where text is spliced after WHERE, and the values it refers to are bound separately.
    // Source lets a test put a subquery in place of the table.
    const TFilterSql Sql = TranslateFilter(Filter, PeopleColumn);
    auto Statement =
        Connection->Prepare("SELECT Id FROM " + Source + " WHERE " + Sql.Where + " ORDER BY Id");
    // SQLite numbers its parameters from 1, so Binds[0] goes to parameter 1.
    for (size_t I = 0; I < Sql.Binds.size(); ++I) BindValue(*Statement, int(I) + 1, Sql.Binds[I]);
    std::vector<int64_t> Ids;
    while (Statement->Step()) Ids.push_back(Statement->ColumnInteger(0));
    return Ids;
  }

  std::unique_ptr<TDriverConnection> Connection;
};

struct SelectCase {
  const char* Name;
  const char* Filter;
  std::vector<int64_t> Ids;
  // Google Test prints the filter text, not the raw struct, when a case fails.
  friend void PrintTo(const SelectCase& Case, std::ostream* Os) { *Os << Case.Filter; }
};

class FilterSelects : public FilterTextTest, public ::testing::WithParamInterface<SelectCase> {};

TEST_P(FilterSelects, TheRowsExpected) {
  EXPECT_EQ(Select(GetParam().Filter), GetParam().Ids) << GetParam().Filter;
}

// Each case's Name becomes the test's name. In NegatedPrefixLeavesNullOut, Name <> 'ap*' drops
// rows 1 and 2, which start with ap under NOCASE, and row 7, whose Name is NULL. In AndBeforeOr,
// Flag = 1 gives 1, 3 and 6, and Qty = 10 AND Flag = 0 adds 2. In ExponentAgainstInteger, 1e1
// equals Qty 10 in row 2 and 1E2 equals Price 100 in row 3.
INSTANTIATE_TEST_SUITE_P(
    Cases, FilterSelects,
    ::testing::Values(
        SelectCase{"TextUnderNocase", "Name = 'APPLE'", {1}},
        SelectCase{"PrefixUnderNocase", "name = 'AP*'", {1, 2}},
        // NOCASE folds A to Z only: 'élite' does not start with 'É'.
        SelectCase{"PrefixAbove127UnderNocase", "Name = '\xC9*'", {4}},
        SelectCase{"PrefixUnderBinary", "Code = 'Ap*'", {1, 3}},
        SelectCase{"PrefixAbove127UnderBinary", "Code = '\xC9*'", {4, 5}},
        SelectCase{"NegatedPrefixLeavesNullOut", "Name <> 'ap*'", {3, 4, 5, 6, 8}},
        SelectCase{"BarePrefixMatchesEveryText", "Name = '*'", {1, 2, 3, 4, 5, 6, 8}},
        SelectCase{"TextUnderRtrim", "Pad = 'Ap'", {1, 2}},
        // 'Ap' followed by a tab sorts between 'Ap ' and 'Ap \xFF' but does not start with 'Ap '.
        SelectCase{"PrefixEndingInBlankUnderRtrim", "Pad = 'Ap *'", {1, 2, 3}},
        SelectCase{"StarInsideIsPlain", "Code = 'A*x'", {7}},
        SelectCase{"StarAfterOtherOperatorsIsPlain", "Code <= 'A*'", {6}},
        SelectCase{"QuoteInsideQuotes", "Name = 'O''Brien'", {6}},
        SelectCase{"EmptyTextLeavesNullOut", "Name = ''", {8}},
        SelectCase{"NegatedEmptyTextLeavesNullOut", "NOT Name = ''", {1, 2, 3, 4, 5, 6}},
        SelectCase{"Integers", "Qty > 4", {1, 2, 6}},
        SelectCase{"NegativeInteger", "Qty >= -3 AND Qty < 1", {3, 4}},
        SelectCase{"QuotedNumberConverts", "Qty = '10'", {2}},
        SelectCase{"Reals", "Price < 1.6", {1, 4}},
        SelectCase{"ExponentAgainstInteger", "Qty = 1e1 OR Price = 1E2", {2, 3}},
        SelectCase{"Date", "[Ship Date] = '1999-12-31'", {1}},
        SelectCase{"DatesInOrder", "[ship date] < '2000-01-01'", {1, 3}},
        SelectCase{"DateTimeAtMidnightWrittenAsDate", "Seen = '1999-12-31'", {3}},
        SelectCase{"DateTimeWithT", "Seen = '1999-12-31T13:45:00'", {1}},
        SelectCase{"DateTimesInOrder", "Seen > '1999-12-31 12:00:00'", {1, 2, 5}},
        SelectCase{"BooleanWords", "Flag = 'true'", {1, 3, 6}},
        SelectCase{"BooleanDigits", "Flag = 0", {2, 5}},
        SelectCase{"AndBeforeOr", "Flag = 1 OR Qty = 10 AND Flag = 0", {1, 2, 3, 6}},
        SelectCase{"NotBeforeAnd", "NOT Qty = 5 AND Flag = 1", {3, 6}},
        SelectCase{
            "NestedParentheses", "NOT (Name = 'ap*' OR Qty < 0) AND (Flag = 1 OR Qty = 0)", {4, 6}},
        SelectCase{"KeywordsIgnoreCase", "qty = 5 or NAME = 'banana' aNd flag = 1", {1, 3}}),
    [](const auto& Info) { return std::string(Info.param.Name); });

// A query's column, or an expression over a column, has no collation of its own.
TEST_F(FilterTextTest, ACollationLostByTheSourceStillHolds) {
  // substr drops the column's NOCASE collation. 'apple' still finds 'Apple' only because the
  // translator applies the collation it gets from PeopleColumn.
  const std::string Source = "(SELECT Id, substr(Name, 1) AS Name FROM People)";
  EXPECT_EQ(Select("Name = 'apple'", Source), (std::vector<int64_t>{1}));
  EXPECT_EQ(Select("Name = 'AP*'", Source), (std::vector<int64_t>{1, 2}));
}

// An index over the column finds a prefix's rows without a pass over the table.
TEST_F(FilterTextTest, APrefixMatchSearchesAnIndexUnderEachCollation) {
  // One index per column, each built under that column's own collation.
  Run(*Connection,
      "CREATE INDEX ByName ON People (Name); CREATE INDEX ByCode ON People (Code);"
      "CREATE INDEX ByPad ON People (Pad)");
  // One prefix filter for each collation: NOCASE, BINARY and RTRIM.
  for (const char* Filter : {"Name = 'ap*'", "Code = '\xC9*'", "Pad = 'Ap *'"}) {
    const TFilterSql Sql = TranslateFilter(Filter, PeopleColumn);
    auto Plan = Connection->Prepare("EXPLAIN QUERY PLAN SELECT Id FROM People WHERE " + Sql.Where);
    ASSERT_TRUE(Plan->Step());
    // Column 3 of a query plan row is its detail text. rfind from position 0 tests whether that
    // text starts with SEARCH rather than SCAN.
    EXPECT_EQ(Plan->ColumnBytes(3).rfind("SEARCH", 0), 0u)
        << Filter << ": " << Plan->ColumnBytes(3);
  }
}

// An empty or all-blank filter gives an empty Where and nothing to bind.
TEST(FilterTextErrors, BlanksAloneMakeNoCondition) {
  for (const char* Text : {"", " \t\r\n"}) {
    const TFilterSql Sql = TranslateFilter(Text, PeopleColumn);
    EXPECT_EQ(Sql.Where, "");
    EXPECT_TRUE(Sql.Binds.empty());
  }
}

// Returns the message of the EDatabaseError raised, or a marker text when the translation
// succeeds.
std::string ErrorOf(const std::string& Filter) {
  try {
    TranslateFilter(Filter, PeopleColumn);
  } catch (const EDatabaseError& Error) {
    return Error.Message();
  }
  return "<nothing raised>";
}

// Positions count characters from 1. "Name" is 4 characters long, so position 5 is just past its
// end. In "Name = 'abc", position 8 is the quote that opens the unterminated string. In "NOT NOT",
// position 5 is the second NOT.
TEST(FilterTextErrors, NameWhatAndWhere) {
  struct TCase {
    const char* Filter;
    const char* Message;
  };
  for (const TCase& Case : {
           TCase{"Name", "Filter error at position 5: operator expected"},
           TCase{"Name =", "Filter error at position 7: quoted text or number expected"},
           TCase{"Name == 'a'", "Filter error at position 7: quoted text or number expected"},
           TCase{"Name != 'a'", "Filter error at position 6: unexpected character '!'"},
           TCase{"Name = 'abc", "Filter error at position 8: unterminated string"},
           TCase{"(Name = 'a'", "Filter error at position 12: ')' expected"},
           TCase{"Name = 'a' Qty = 1", "Filter error at position 12: AND or OR expected"},
           TCase{"Name = 'a')", "Filter error at position 11: AND or OR expected"},
           TCase{"Name = 'a' AND", "Filter error at position 15: field name expected"},
           TCase{"Qty = 1 AND ()", "Filter error at position 14: field name expected"},
           TCase{"NOT NOT Name = 'a'", "Filter error at position 5: field name expected"},
           TCase{"[] = 1", "Filter error at position 1: field name expected"},
           TCase{"[Ship Date = 'x'", "Filter error at position 1: unterminated field name"},
           TCase{"Nome = 'a'", "Filter error at position 1: Field 'Nome' not found"},
           TCase{"Qt\xE9 = 1", "Filter error at position 1: Field 'Qt\xE9' not found"},
           TCase{"Qty = 1 OR [Ship Dat] = '1999-12-31'",
                 "Filter error at position 12: Field 'Ship Dat' not found"},
           TCase{"Photo = 'x'", "Filter error at position 1: Field 'Photo' cannot be compared"},
           TCase{"Qty = 'ten'",
                 "Filter error at position 7: Field 'Qty' takes a number, not 'ten'"},
           TCase{"Flag = 2",
                 "Filter error at position 8: Field 'Flag' takes True, False, 0 or 1, not 2"},
           TCase{"[Ship Date] >= '31/12/1999'",
                 "Filter error at position 16: Field 'Ship Date' takes a date as 'YYYY-MM-DD', "
                 "not '31/12/1999'"},
           TCase{"[Ship Date] = '1999-12-31 13:45:00'",
                 "Filter error at position 15: Field 'Ship Date' takes a date as 'YYYY-MM-DD', "
                 "not '1999-12-31 13:45:00'"},
           TCase{"Seen = 19991231",
                 "Filter error at position 8: Field 'Seen' takes a date and time as "
                 "'YYYY-MM-DD HH:MM:SS', not 19991231"},
       })
    EXPECT_EQ(ErrorOf(Case.Filter), Case.Message) << Case.Filter;
}

// Each level nests as deeply in the SQL as a level can: SQLite's parser holds the whole chain.
TEST_F(FilterTextTest, NestingBeyondTenLevelsIsRefusedBeforeSqliteRefusesIt) {
  // The base filter selects rows 1 and 2.
  std::string Ten = "Name = 'ap*'";
  // Each pass wraps the previous filter in one more "NOT (...)", so the loop ends with ten levels
  // of parentheses.
  for (int I = 0; I < 10; ++I) Ten = "Qty = 5 OR Qty = 10 AND NOT (" + Ten + ")";
  EXPECT_EQ(Select(Ten), (std::vector<int64_t>{1, 2}));
  // One more level makes eleven. The last '(' in the text is the innermost, which is the eleventh
  // one read from the left; adding 1 to its 0-based offset gives the 1-based position.
  const std::string Eleven = "Qty = 5 OR NOT (" + Ten + ")";
  EXPECT_EQ(ErrorOf(Eleven), "Filter error at position " + std::to_string(Eleven.rfind('(') + 1) +
                                 ": parentheses nested too deeply");
  // A million opening parentheses fail at position 11, the eleventh one, so the translator stops
  // there without reading the rest.
  EXPECT_EQ(ErrorOf(std::string(1000000, '(')),
            "Filter error at position 11: parentheses nested too deeply");
}

}  // namespace
}  // namespace framework::test
