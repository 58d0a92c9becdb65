#pragma once

#include <cstdint>
#include <string>

namespace framework {

// The framework's field types, as the engine maps a column's declared type to them.
enum TFieldType : uint8_t {
  ftUnknown,
  ftString,
  ftSmallint,
  ftInteger,
  ftWord,
  ftBoolean,
  ftFloat,
  ftCurrency,
  ftBCD,
  ftDate,
  ftTime,
  ftDateTime,
  ftBytes,
  ftVarBytes,
  ftAutoInc,
  ftBlob,
  ftMemo,
  ftGraphic,
  ftLargeint
};

// The longest string field; a longer declared text is a memo.
constexpr int MaxStringSize = 255;

// A column's type as the engine serves it: Size is the string length of a string field, else 0.
struct TColumnType {
  TFieldType Type;
  int Size;
};

// Blob, memo and graphic fields: their values are read through blob handles, never as a whole.
bool IsBlobType(TFieldType Type);

// Maps a declared type ("VARCHAR(30)", "INTEGER", "DATE", "BLOB", ...) to the field type the
// engine serves it as. An empty declaration, or one the engine does not know, is ftUnknown.
TColumnType MapDeclaredType(const std::string& Declared);

}  // namespace framework
