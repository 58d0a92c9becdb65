/*
 * Tests how engine errors cross the Dbi call boundary. DbiCall turns a thrown EDBEngineError into
 * the code of its first entry, and Check raises that error again with all its entries. An
 * exception of another type passes through DbiCall to its caller. MapDeclaredType maps SQL
 * declared types to field types and sizes.
 */
#include <gtest/gtest.h>

#include "framework/engine/engine_errors.h"
#include "framework/engine/field_types.h"
#include "framework/engine/last_error.h"
#include "framework/rtl/exceptions.h"

namespace framework::test {
namespace {

TEST(EngineErrors, CheckRaisesTheLastErrorOfItsCodeWithAllItsEntries) {
  EXPECT_NO_THROW(Check(DBIERR_NONE));
  // The call's result is the code of the first entry.
  const DBIResult Result = DbiCall([] {
    throw EDBEngineError({{DBIERR_KEYVALUE, "Key value cannot be set: 'x' in Name", 0},
                          {DBIERR_KEYVALUE, "the driver's word", 19}});
  });
  EXPECT_EQ(Result, 0x2723);
  try {
    // Check raises the error DbiCall caught, with both entries, the native code 19 of the second
    // entry, and the first entry's message.
    Check(Result);
    FAIL() << "Check let a failure through";
  } catch (const EDBEngineError& E) {
    EXPECT_EQ(E.ErrorCode(), 0x2723) << "the first error entry";
    ASSERT_EQ(E.ErrorCount(), 2);
    EXPECT_EQ(E.Errors(1).NativeError, 19);
    EXPECT_EQ(E.Message(), "Key value cannot be set: 'x' in Name");
  }
  try {
    // For a code other than the last error's, the error gets that code's own text.
    DbiError(DBIERR_EOF);
  } catch (const EDBEngineError& E) {
    EXPECT_EQ(E.ErrorCode(), DBIERR_EOF) << "another code than the last error's has its own text";
    EXPECT_EQ(E.Message(), "At end of table");
  }
}

TEST(EngineErrors, OtherErrorsOfACallGoOnToItsCaller) {
  EXPECT_THROW(DbiCall([] { throw EAbort("callback"); }), EAbort);
}

struct TDeclared {
  const char* Declared;
  TFieldType Type;
  int Size;
};

// Each case gives a declared type string with the field type and size expected for it.
class DeclaredTypes : public ::testing::TestWithParam<TDeclared> {};

TEST_P(DeclaredTypes, MapToFieldTypes) {
  const TColumnType Type = MapDeclaredType(GetParam().Declared);
  EXPECT_EQ(Type.Type, GetParam().Type);
  EXPECT_EQ(Type.Size, GetParam().Size);
}

// Case and the space before a length are ignored. CHAR without a length is 1, and VARCHAR without
// one is 255. VARCHAR(256) maps to a memo, and an empty or unknown type maps to ftUnknown.
INSTANTIATE_TEST_SUITE_P(
    Engine, DeclaredTypes,
    ::testing::Values(TDeclared{"INTEGER", ftInteger, 0}, TDeclared{"int", ftInteger, 0},
                      TDeclared{"SMALLINT", ftSmallint, 0}, TDeclared{"BIGINT", ftLargeint, 0},
                      TDeclared{"VARCHAR(30)", ftString, 30}, TDeclared{"varchar (8)", ftString, 8},
                      TDeclared{"CHAR", ftString, 1}, TDeclared{"VARCHAR", ftString, 255},
                      TDeclared{"VARCHAR(256)", ftMemo, 0}, TDeclared{"TEXT", ftMemo, 0},
                      TDeclared{"BOOLEAN", ftBoolean, 0}, TDeclared{"DOUBLE PRECISION", ftFloat, 0},
                      TDeclared{"DATE", ftDate, 0}, TDeclared{"DATETIME", ftDateTime, 0},
                      TDeclared{"TIME", ftTime, 0}, TDeclared{"BLOB", ftBlob, 0},
                      TDeclared{"GRAPHIC", ftGraphic, 0}, TDeclared{"MONEY", ftCurrency, 0},
                      TDeclared{"NUMERIC(10,2)", ftBCD, 0}, TDeclared{"", ftUnknown, 0},
                      TDeclared{"POINT", ftUnknown, 0}));

}  // namespace
}  // namespace framework::test
