/*
 * Maps the declared SQL type of a column to a field type and size by matching its upper-cased
 * first word against a fixed table; string and byte types take their size from the number in
 * parentheses. IsBlobType names the types that are kept as blobs.
 */
#include "framework/engine/field_types.h"

#include <cstdlib>
#include <string_view>

#include "framework/rtl/string_functions.h"

namespace framework {

namespace {

struct TTypeName {
  std::string_view Name;
  TFieldType Type;
};

// Whole words, so that "INT" is not read out of "POINT": the first word of the declaration.
constexpr TTypeName TypeNames[] = {
    {"SMALLINT", ftSmallint}, {"INT2", ftSmallint},     {"WORD", ftWord},
    {"INTEGER", ftInteger},   {"INT", ftInteger},       {"MEDIUMINT", ftInteger},
    {"BIGINT", ftLargeint},   {"INT8", ftLargeint},     {"BOOLEAN", ftBoolean},
    {"BOOL", ftBoolean},      {"REAL", ftFloat},        {"FLOAT", ftFloat},
    {"DOUBLE", ftFloat},      {"CURRENCY", ftCurrency}, {"MONEY", ftCurrency},
    {"NUMERIC", ftBCD},       {"DECIMAL", ftBCD},       {"DATE", ftDate},
    {"TIME", ftTime},         {"DATETIME", ftDateTime}, {"TIMESTAMP", ftDateTime},
    {"BLOB", ftBlob},         {"BINARY", ftBytes},      {"VARBINARY", ftVarBytes},
    {"GRAPHIC", ftGraphic},   {"IMAGE", ftGraphic},     {"MEMO", ftMemo},
    {"TEXT", ftMemo},         {"CLOB", ftMemo},         {"CHAR", ftString},
    {"CHARACTER", ftString},  {"VARCHAR", ftString},    {"NCHAR", ftString},
    {"NVARCHAR", ftString},   {"AUTOINC", ftAutoInc},
};

// The number in parentheses after the type name, 0 for none.
int DeclaredLength(const std::string& Declared) {
  const size_t Open = Declared.find('(');
  if (Open == std::string::npos) return 0;
  // atoi stops at the first non-digit: "VARCHAR(40)" gives 40 and "CHAR()" gives 0.
  return std::atoi(Declared.c_str() + Open + 1);
}

}  // namespace

bool IsBlobType(TFieldType Type) {
  return Type == ftBlob || Type == ftMemo || Type == ftGraphic;
}

TColumnType MapDeclaredType(const std::string& Declared) {
  const std::string Upper = UpperCase(Declared);
  // The word ends at the first space or parenthesis: "DOUBLE PRECISION" gives "DOUBLE", and a
  // match needs that word exactly.
  const size_t End = Upper.find_first_of(" (");
  const std::string_view Word = std::string_view(Upper).substr(0, End);
  for (const TTypeName& Name : TypeNames) {
    if (Name.Name != Word) continue;
    // Only string and byte types use a declared length; every other type's size is 0.
    if (Name.Type != ftString && Name.Type != ftBytes && Name.Type != ftVarBytes)
      return {Name.Type, 0};
    const int Length = DeclaredLength(Upper);
    // Byte types take at least 1, so a bare "BINARY" gives size 1.
    if (Name.Type != ftString) return {Name.Type, Length > 0 ? Length : 1};
    // A string without a length gets 1 for CHAR or CHARACTER and MaxStringSize for the rest.
    if (Length < 1) return {ftString, Word == "CHAR" || Word == "CHARACTER" ? 1 : MaxStringSize};
    // A string longer than MaxStringSize becomes a memo.
    return Length <= MaxStringSize ? TColumnType{ftString, Length} : TColumnType{ftMemo, 0};
  }
  // An empty or unknown word gives ftUnknown.
  return {ftUnknown, 0};
}

}  // namespace framework
