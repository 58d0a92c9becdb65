/*
 * Moves field values between the engine's native record bytes and what SQLite stores: a fetched
 * column into a slot, a native value into a TStoredValue to bind, a native value into another
 * buffer. The public calls dispatch on the field type to one helper per kind, which validates
 * before writing anything. Get and Put go through memcpy, so slots need no alignment.
 */
#include "framework/engine/native_values.h"

#include <charconv>
#include <cmath>
#include <cstring>
#include <string>
#include <string_view>
#include <utility>

#include "framework/engine/iso_dates.h"
#include "framework/rtl/code_page.h"

namespace framework {

namespace {

template <class T>
T Get(const void* Native) {
  T Value;
  std::memcpy(&Value, Native, sizeof Value);
  return Value;
}

template <class T>
void Put(void* Slot, T Value) {
  std::memcpy(Slot, &Value, sizeof Value);
}

// The characters of a native string, more than the field's size when it is too long.
size_t StringLength(const TFieldDesc& Field, const void* Native) {
  // Bounded at Size + 1: a string with no terminator within the field gives Size + 1, which
  // callers take as too long; Size 3 and abcd give 4.
  return strnlen(static_cast<const char*>(Native), size_t(Field.Size) + 1);
}

struct TIntegerRange {
  int64_t Min, Max;
};

// The integer kinds and Boolean.
TIntegerRange RangeOf(TFieldType Type) {
  switch (Type) {
    case ftSmallint: return {INT16_MIN, INT16_MAX};
    case ftWord: return {0, UINT16_MAX};
    case ftBoolean: return {0, 1};
    case ftInteger:
    case ftAutoInc: return {INT32_MIN, INT32_MAX};
    default: return {INT64_MIN, INT64_MAX};
  }
}

void PutInteger(TFieldType Type, int64_t Value, void* Slot) {
  // ReadInteger checks RangeOf first, so these narrowing casts keep the value.
  switch (Type) {
    case ftSmallint: return Put(Slot, int16_t(Value));
    case ftWord:
    case ftBoolean: return Put(Slot, uint16_t(Value));
    case ftInteger:
    case ftAutoInc: return Put(Slot, int32_t(Value));
    default: return Put(Slot, Value);
  }
}

int64_t GetInteger(TFieldType Type, const void* Native) {
  switch (Type) {
    case ftSmallint: return Get<int16_t>(Native);
    case ftWord: return Get<uint16_t>(Native);
    case ftBoolean: return Get<uint16_t>(Native) != 0;
    case ftInteger:
    case ftAutoInc: return Get<int32_t>(Native);
    default: return Get<int64_t>(Native);
  }
}

// A stored number: an integer, or a real when Integral is false.
struct TNumber {
  bool Integral;
  int64_t Integer;
  double Real;
};

bool ParseNumber(std::string_view Text, TNumber& Number) {
  const char* End = Text.data() + Text.size();
  Number = {true, 0, 0};
  // from_chars skips no spaces and takes no plus sign, and the whole text must be consumed: 42 is
  // an integer, 4.0 and 1e3 are reals. An integer too large for 64 bits fails here and is retried
  // as a real.
  const auto Integer = std::from_chars(Text.data(), End, Number.Integer);
  if (Integer.ec == std::errc() && Integer.ptr == End) return true;
  Number.Integral = false;
  const auto Real = std::from_chars(Text.data(), End, Number.Real);
  // A text of nan would parse, so it is refused here; inf passes.
  return Real.ec == std::errc() && Real.ptr == End && !std::isnan(Number.Real);
}

bool ReadNumber(const TColumnReader& Row, int Column, TNumber& Number) {
  switch (Row.ColumnKind(Column)) {
    case vkInteger: Number = {true, Row.ColumnInteger(Column), 0}; return true;
    case vkReal: Number = {false, 0, Row.ColumnReal(Column)}; return true;
    case vkText: return ParseNumber(Row.ColumnBytes(Column), Number);
    default: return false;
  }
}

DBIResult ReadInteger(const TColumnReader& Row, int Column, TFieldType Type, void* Slot) {
  TNumber Number;
  if (!ReadNumber(Row, Column, Number)) return DBIERR_INVALIDVALUE;
  if (!Number.Integral) {
    // 2^63 is the first real past the largest integer; a fraction would be lost.
    if (!(Number.Real == std::trunc(Number.Real) && Number.Real >= -0x1p63 && Number.Real < 0x1p63))
      return DBIERR_INVALIDVALUE;
    // 3.0 becomes 3, while 3.5 and 1e20 were refused above; a NaN fails every comparison there and
    // is refused too.
    Number.Integer = int64_t(Number.Real);
  }
  const TIntegerRange Range = RangeOf(Type);
  // 70000 is refused for ftSmallint but taken by ftInteger.
  if (Number.Integer < Range.Min || Number.Integer > Range.Max) return DBIERR_INVALIDVALUE;
  PutInteger(Type, Number.Integer, Slot);
  return DBIERR_NONE;
}

DBIResult ReadReal(const TColumnReader& Row, int Column, void* Slot) {
  TNumber Number;
  if (!ReadNumber(Row, Column, Number)) return DBIERR_INVALIDVALUE;
  Put(Slot, Number.Integral ? double(Number.Integer) : Number.Real);
  return DBIERR_NONE;
}

DBIResult ReadDate(const TColumnReader& Row, int Column, TFieldType Type, void* Slot) {
  TDateTime Value;
  // Dates are read from text only; an integer or real column is refused.
  if (Row.ColumnKind(Column) != vkText || !ParseIsoDate(Type, Row.ColumnBytes(Column), Value))
    return DBIERR_INVALIDVALUE;
  Put(Slot, Value);
  return DBIERR_NONE;
}

DBIResult ReadString(const TColumnReader& Row, int Column, const TFieldDesc& Field, void* Slot) {
  // Length is measured after conversion to the code page, so a text longer in UTF-8 bytes may
  // still fit.
  const std::string Text = Utf8ToAnsi(Row.ColumnBytes(Column));
  if (Text.size() > size_t(Field.Size)) return DBIERR_FIELDTOOLONG;
  // A stored NUL character would end the string early.
  if (Text.find('\0') != std::string::npos) return DBIERR_INVALIDVALUE;
  // No terminator is written: the slot is expected zeroed already, and its zeros end the string.
  std::memcpy(Slot, Text.data(), Text.size());
  return DBIERR_NONE;
}

DBIResult ReadBytes(const TColumnReader& Row, int Column, const TFieldDesc& Field, void* Slot) {
  const TValueKind Kind = Row.ColumnKind(Column);
  if (Kind != vkBlob && Kind != vkText) return DBIERR_INVALIDVALUE;
  const std::string Bytes = Row.ColumnBytes(Column);
  if (Bytes.size() > size_t(Field.Size)) return DBIERR_FIELDTOOLONG;
  char* Data = static_cast<char*>(Slot);
  // A variable byte string starts with its 16-bit length; a fixed one leaves the rest of its
  // zeroed slot.
  if (Field.Type == ftVarBytes) {
    Put(Data, uint16_t(Bytes.size()));
    Data += sizeof(uint16_t);
  }
  std::memcpy(Data, Bytes.data(), Bytes.size());
  return DBIERR_NONE;
}

DBIResult StoredString(const TFieldDesc& Field, const void* Native, TStoredValue& Value) {
  const size_t Length = StringLength(Field, Native);
  if (Length > size_t(Field.Size)) return DBIERR_FIELDTOOLONG;
  Value = TStoredValue::OfText(AnsiToUtf8({static_cast<const char*>(Native), Length}));
  return DBIERR_NONE;
}

DBIResult StoredBytes(const TFieldDesc& Field, const void* Native, TStoredValue& Value) {
  const char* Data = static_cast<const char*>(Native);
  // A fixed byte field stores all Size bytes; a variable one as many as its prefix gives.
  size_t Length = size_t(Field.Size);
  if (Field.Type == ftVarBytes) {
    if (Get<uint16_t>(Native) > Length) return DBIERR_FIELDTOOLONG;
    Length = Get<uint16_t>(Native);
    Data += sizeof(uint16_t);
  }
  Value = {vkBlob, 0, 0, std::string(Data, Length)};
  return DBIERR_NONE;
}

DBIResult StoredDate(TFieldType Type, const void* Native, TStoredValue& Value) {
  std::string Text;
  if (!FormatIsoDate(Type, Get<TDateTime>(Native), Text)) return DBIERR_INVALIDVALUE;
  Value = TStoredValue::OfText(std::move(Text));
  return DBIERR_NONE;
}

// SQLite would store a NaN as null.
DBIResult StoredReal(const void* Native, TStoredValue& Value) {
  const double Real = Get<double>(Native);
  if (std::isnan(Real)) return DBIERR_INVALIDVALUE;
  Value = TStoredValue::OfReal(Real);
  return DBIERR_NONE;
}

}  // namespace

DBIResult CopyNativeValue(const TFieldDesc& Field, const void* Native, void* Slot) {
  // By default the whole native size is copied; a string stops before its terminator, variable
  // bytes after their length.
  size_t Length = size_t(NativeSize(Field));
  if (Field.Type == ftString) {
    Length = StringLength(Field, Native);
    if (Length > size_t(Field.Size)) return DBIERR_FIELDTOOLONG;
  } else if (Field.Type == ftVarBytes) {
    if (Get<uint16_t>(Native) > Field.Size) return DBIERR_FIELDTOOLONG;
    Length = sizeof(uint16_t) + Get<uint16_t>(Native);
  } else if (Field.Type == ftBoolean) {
    // A Boolean is normalised to 0 or 1 rather than copied.
    Put(Slot, uint16_t(Get<uint16_t>(Native) != 0));
    return DBIERR_NONE;
  }
  // Zeroing first pads what Length leaves out: ab in a string field of Size 10 copies two bytes,
  // and the rest, terminator included, stays zero.
  std::memset(Slot, 0, size_t(NativeSize(Field)));
  std::memcpy(Slot, Native, Length);
  return DBIERR_NONE;
}

DBIResult ReadStoredValue(const TColumnReader& Row, int Column, const TFieldDesc& Field,
                          int64_t Rowid, void* Slot) {
  switch (Field.Type) {
    case ftString: return ReadString(Row, Column, Field, Slot);
    case ftBytes:
    case ftVarBytes: return ReadBytes(Row, Column, Field, Slot);
    case ftDate:
    case ftTime:
    case ftDateTime: return ReadDate(Row, Column, Field.Type, Slot);
    case ftFloat:
    case ftCurrency:
    case ftBCD: return ReadReal(Row, Column, Slot);
    case ftBlob:
    case ftMemo:
    // Blob fields read nothing from the column; the slot gets a reference by Rowid with the other
    // two members 0.
    case ftGraphic: Put(Slot, TBlobRef{Rowid, 0, 0}); return DBIERR_NONE;
    default: return ReadInteger(Row, Column, Field.Type, Slot);
  }
}

DBIResult StoredValueOf(const TFieldDesc& Field, const void* Native, TStoredValue& Value) {
  // Checked before null, so even a null blob field is refused.
  if (IsBlobType(Field.Type)) return DBIERR_NOTSUPPORTED;
  if (!Native) {
    Value = TStoredValue::Null();
    return DBIERR_NONE;
  }
  switch (Field.Type) {
    case ftString: return StoredString(Field, Native, Value);
    case ftBytes:
    case ftVarBytes: return StoredBytes(Field, Native, Value);
    case ftDate:
    case ftTime:
    case ftDateTime: return StoredDate(Field.Type, Native, Value);
    case ftFloat:
    case ftCurrency:
    case ftBCD: return StoredReal(Native, Value);
    default: Value = TStoredValue::Of(GetInteger(Field.Type, Native)); return DBIERR_NONE;
  }
}

DBIResult BindStoredValue(TDriverStatement& Statement, int Index, const TFieldDesc& Field,
                          const void* Native) {
  TStoredValue Value;
  const DBIResult Result = StoredValueOf(Field, Native, Value);
  // Nothing is bound on failure, so the parameter keeps what it held.
  if (Result == DBIERR_NONE) BindValue(Statement, Index, Value);
  return Result;
}

}  // namespace framework
