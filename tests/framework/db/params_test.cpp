/*
 * Checks TParams in two ways. ParseSQL turns each named parameter outside quoted text into a `?`
 * place, making one parameter per name, matched regardless of case, while Occurrences repeats that
 * parameter for every use. Values set in the engine's native layouts are read back through typed
 * accessors. Assign fills another list with copies, replacing what it held.
 */
#include "framework/db/params.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "framework/rtl/date_time.h"
#include "framework/rtl/exceptions.h"

namespace framework::test {
namespace {

TEST(ParamsTest, NamedParametersBecomePlacesInTheirOrderOutsideQuotes) {
  struct TCase {
    std::string Sql, Parsed;
    std::vector<std::string> Names, Occurrences;
  };
  // In the second case `:x` and `:X` make one parameter named "x" after its first use, with two
  // occurrences. The fourth case shows that a doubled colon, or one inside quotes, makes no
  // parameter.
  const TCase Cases[] = {
      {"SELECT * FROM T WHERE A = :A AND B > :Low",
       "SELECT * FROM T WHERE A = ? AND B > ?",
       {"A", "Low"},
       {"A", "Low"}},
      {"WHERE A = :x OR B = :X", "WHERE A = ? OR B = ?", {"x"}, {"x", "x"}},
      {"WHERE A = ':no' AND B = \":no\" AND C = :yes",
       "WHERE A = ':no' AND B = \":no\" AND C = ?",
       {"yes"},
       {"yes"}},
      {"SELECT CAST(A AS TEXT)::x, '::'", "SELECT CAST(A AS TEXT)::x, '::'", {}, {}},
      {"WHERE Name = :Caf\xE9", "WHERE Name = ?", {"Caf\xE9"}, {"Caf\xE9"}},
  };
  for (const TCase& Case : Cases) {
    SCOPED_TRACE(Case.Sql);
    TParams Params;
    EXPECT_EQ(Params.ParseSQL(Case.Sql, true), Case.Parsed);
    std::vector<std::string> Names, Occurrences;
    for (int I = 0; I < Params.Count(); ++I) Names.push_back(Params.Items(I)->Name());
    for (const TParam* Param : Params.Occurrences()) Occurrences.push_back(Param->Name());
    EXPECT_EQ(Names, Case.Names);
    EXPECT_EQ(Occurrences, Case.Occurrences);
  }
  TParams Params;
  // Given false, ParseSQL raises on the first named parameter and the list stays empty, as the
  // ParamByName call then confirms by raising.
  EXPECT_THROW(Params.ParseSQL("WHERE A = :A", false), EDatabaseError) << "none made";
  EXPECT_THROW(Params.ParamByName("A"), EDatabaseError);
}

// Values come in the engine's native formats and are held as a field of the type stores them.
TEST(ParamsTest, NativeValuesAreHeldAsTheirFieldStoresThem) {
  TParams Params;
  TParam* Param = Params.CreateParam(ftString, "Name", ptInput);
  Param->SetData("Caf\xE9");
  EXPECT_EQ(Param->Value(), TStoredValue::OfText("Caf\xC3\xA9"));
  EXPECT_EQ(Param->AsString(), "Caf\xE9");
  // Changing the data type makes the next SetData read the pointer as that type's layout: a
  // TDateTime for ftDate, stored as text; an int16_t for ftSmallint; a 16-bit word for ftBoolean.
  Param->SetDataType(ftDate);
  const TDateTime Day = EncodeDate(1999, 12, 31);
  Param->SetData(&Day);
  EXPECT_EQ(Param->Value(), TStoredValue::OfText("1999-12-31"));
  EXPECT_EQ(Param->AsDateTime(), Day);
  Param->SetDataType(ftSmallint);
  const int16_t Small = -7;
  Param->SetData(&Small);
  EXPECT_EQ(Param->AsInteger(), -7);
  Param->SetDataType(ftBoolean);
  const uint16_t Yes = 1;
  Param->SetData(&Yes);
  EXPECT_TRUE(Param->AsBoolean());
  Param->SetData(nullptr);
  EXPECT_TRUE(Param->IsNull());
  // SetAsFloat also switches the type from ftBoolean to ftFloat, so AsString formats the value as
  // a float.
  Param->SetAsFloat(2.5);
  EXPECT_EQ(Param->DataType(), ftFloat);
  EXPECT_EQ(Param->AsString(), "2.5");

  TParams Copy;
  Copy.CreateParam(ftInteger, "Old", ptInput);
  // Assign drops "Old" and copies the one parameter. ParamByName("name") finds it regardless of
  // case.
  Copy.Assign(Params);
  ASSERT_EQ(Copy.Count(), 1);
  EXPECT_EQ(Copy.ParamByName("name")->AsFloat(), 2.5);
  Param->Clear();
  EXPECT_FALSE(Copy.Items(0)->IsNull()) << "a copy, not the same parameter";
}

}  // namespace
}  // namespace framework::test
