/*
 * Turns field descriptions into the fixed byte layout of a record buffer, and reads and writes
 * buffers through it. The constructor checks each field and places it after the 8-byte rowid and
 * every earlier field's flag byte and native slot. The accessors address a field by that offset.
 * LoadRow fills a buffer from a stored row, while BindField, StoredField and BindNative pass a
 * slot's value to a statement or a stored value through the native-value conversions. Every failed
 * conversion goes through one helper that raises with the field's name.
 */
#include "framework/engine/record_layout.h"

#include <cstring>
#include <utility>

#include "framework/engine/engine_errors.h"
#include "framework/engine/native_values.h"
#include "framework/rtl/exceptions.h"
#include "framework/rtl/string_functions.h"

namespace framework {

namespace {

// Where names the record in a stored row, or is empty.
[[noreturn]] void FieldError(DBIResult Code, const std::string& Field, const std::string& Where) {
  // The message is the quoted field name followed by Where, such as 'Price' of record 7 in table
  // 'Customer'.
  RaiseEngineError(Code, "'" + Field + "'" + Where);
}

void CheckResult(DBIResult Code, const std::string& Field, const std::string& Where = "") {
  if (Code != DBIERR_NONE) FieldError(Code, Field, Where);
}

// A string is 1 to MaxStringSize characters; a byte string's length fits its 16-bit prefix.
void CheckDesc(const TFieldDesc& Field) {
  const bool Sized = Field.Type == ftString || Field.Type == ftBytes || Field.Type == ftVarBytes;
  const int Largest = Field.Type == ftString ? MaxStringSize : UINT16_MAX;
  // ftUnknown is always refused; ftString sizes must lie in 1..MaxStringSize and byte sizes in
  // 1..65535, so an ftVarBytes of size 70000 fails.
  if (Field.Type == ftUnknown || (Sized && (Field.Size < 1 || Field.Size > Largest)))
    FieldError(
        DBIERR_NOTSUPPORTED, Field.Name,
        " of type " + std::to_string(Field.Type) + " and size " + std::to_string(Field.Size));
}

// A column of no known type may hold anything: it is served as a memo.
std::vector<TFieldDesc> FieldsOf(const TTableSchema& Schema) {
  std::vector<TFieldDesc> Fields;
  for (const TColumnDef& Column : Schema.Columns) {
    // Name, Size and NotNull are taken over unchanged; only the type is replaced.
    const TFieldType Type = Column.Type.Type == ftUnknown ? ftMemo : Column.Type.Type;
    Fields.push_back({Column.Name, Type, Column.Type.Size, Column.NotNull});
  }
  return Fields;
}

}  // namespace

int NativeSize(const TFieldDesc& Field) {
  switch (Field.Type) {
    // One byte more for the terminating zero: a string of size 10 takes 11.
    case ftString: return Field.Size + 1;
    case ftSmallint:
    case ftWord:
    case ftBoolean: return 2;
    case ftInteger:
    case ftAutoInc: return 4;
    case ftLargeint:
    case ftFloat:
    case ftCurrency:
    case ftBCD:
    case ftDate:
    case ftTime:
    case ftDateTime: return 8;
    case ftBlob:
    case ftMemo:
    case ftGraphic: return int(sizeof(TBlobRef));
    case ftBytes: return Field.Size;
    // A 2-byte length precedes the Size bytes.
    case ftVarBytes: return int(sizeof(uint16_t)) + Field.Size;
    case ftUnknown: return 0;
  }
  return 0;
}

TRecordLayout::TRecordLayout(std::vector<TFieldDesc> Fields) : FFields(std::move(Fields)) {
  for (const TFieldDesc& Field : FFields) {
    CheckDesc(Field);
    FOffsets.push_back(FRecordSize);
    // Each field adds a flag byte and its slot to the running size, which starts past the rowid:
    // an ftInteger then an ftString of size 10 sit at offsets 8 and 13, and the record is 25
    // bytes.
    FRecordSize += 1 + NativeSize(Field);
  }
}

TRecordLayout::TRecordLayout(const TTableSchema& Schema) : TRecordLayout(FieldsOf(Schema)) {}

int TRecordLayout::FieldNoOf(const std::string& Name) const {
  for (size_t I = 0; I < FFields.size(); ++I)
    if (CompareText(FFields[I].Name, Name) == 0) return int(I + 1);
  return 0;
}

std::vector<std::string> TRecordLayout::FieldNames() const {
  std::vector<std::string> Names;
  for (const TFieldDesc& Field : FFields) Names.push_back(Field.Name);
  return Names;
}

void TRecordLayout::Clear(void* RecBuf) const {
  // Zero bytes make every flag 0 (null) and the rowid 0.
  std::memset(RecBuf, 0, size_t(FRecordSize));
}

int64_t TRecordLayout::Rowid(const void* RecBuf) const {
  int64_t Result;
  std::memcpy(&Result, RecBuf, sizeof Result);
  return Result;
}

void TRecordLayout::SetRowid(void* RecBuf, int64_t Rowid) const {
  std::memcpy(RecBuf, &Rowid, sizeof Rowid);
}

// A field's flag is 1 when it holds a value, so that a zeroed buffer is all null.
bool TRecordLayout::IsNull(const void* RecBuf, int FieldNo) const {
  // at() raises std::out_of_range for a FieldNo outside 1..FieldCount.
  return static_cast<const char*>(RecBuf)[FOffsets.at(size_t(FieldNo - 1))] == 0;
}

bool TRecordLayout::GetField(const void* RecBuf, int FieldNo, void* Dest) const {
  if (IsNull(RecBuf, FieldNo)) return false;
  const char* Flag = static_cast<const char*>(RecBuf) + FOffsets[size_t(FieldNo - 1)];
  std::memcpy(Dest, Flag + 1, size_t(NativeSize(Field(FieldNo))));
  return true;
}

// A null field's slot is zeroed, so that equal records are equal bytes.
void TRecordLayout::SetField(void* RecBuf, int FieldNo, const void* Native) const {
  const TFieldDesc& Desc = Field(FieldNo);
  char* Flag = static_cast<char*>(RecBuf) + FOffsets[size_t(FieldNo - 1)];
  if (Native) {
    // A failed copy raises before the flag is written.
    CheckResult(CopyNativeValue(Desc, Native, Flag + 1), Desc.Name);
  } else {
    std::memset(Flag + 1, 0, size_t(NativeSize(Desc)));
  }
  *Flag = Native != nullptr;
}

// Slots are kept canonical (a null's zeroed, a string's tail zeroed), so equal values are equal
// bytes.
bool TRecordLayout::SameField(const void* A, const void* B, int FieldNo) const {
  const int Offset = FOffsets.at(size_t(FieldNo - 1));
  return std::memcmp(static_cast<const char*>(A) + Offset, static_cast<const char*>(B) + Offset,
                     size_t(1 + NativeSize(Field(FieldNo)))) == 0;
}

// The row is read whole before the buffer changes: a value the record cannot hold leaves the
// buffer as it was.
void TRecordLayout::LoadRow(const TColumnReader& Row, int First, int64_t Identity, void* RecBuf,
                            const std::string& Source) const {
  std::string Loaded(size_t(FRecordSize), '\0');
  SetRowid(Loaded.data(), Identity);
  for (size_t I = 0; I < FFields.size(); ++I) {
    const int Column = First + int(I);
    char* Flag = Loaded.data() + FOffsets[I];
    // A null column leaves its flag and slot zero from the scratch buffer.
    if (Row.ColumnKind(Column) == vkNull) continue;
    *Flag = 1;
    // Columns are read at First + I: with First 0, field 1 comes from column 0.
    CheckResult(ReadStoredValue(Row, Column, FFields[I], Identity, Flag + 1), FFields[I].Name,
                " of record " + std::to_string(Identity) + " in " + Source);
  }
  std::memcpy(RecBuf, Loaded.data(), Loaded.size());
}

void TRecordLayout::LoadRow(const TColumnReader& Row, int First, void* RecBuf,
                            const std::string& Table) const {
  // The identity column follows the fields: three fields from column 0 put it in column 3.
  LoadRow(Row, First, Row.ColumnInteger(First + FieldCount()), RecBuf, "table '" + Table + "'");
}

void TRecordLayout::BindField(TDriverStatement& Statement, int Index, const void* RecBuf,
                              int FieldNo) const {
  const char* Flag = static_cast<const char*>(RecBuf) + FOffsets.at(size_t(FieldNo - 1));
  // A null flag passes no native value, which BindNative binds as null.
  BindNative(Statement, Index, FieldNo, *Flag ? Flag + 1 : nullptr);
}

TStoredValue TRecordLayout::StoredField(const void* RecBuf, int FieldNo) const {
  const char* Flag = static_cast<const char*>(RecBuf) + FOffsets.at(size_t(FieldNo - 1));
  TStoredValue Value;
  // A failed conversion raises naming the field; a null field passes no native value.
  CheckResult(StoredValueOf(Field(FieldNo), *Flag ? Flag + 1 : nullptr, Value),
              Field(FieldNo).Name);
  return Value;
}

void TRecordLayout::BindNative(TDriverStatement& Statement, int Index, int FieldNo,
                               const void* Native) const {
  const TFieldDesc& Desc = Field(FieldNo);
  CheckResult(BindStoredValue(Statement, Index, Desc, Native), Desc.Name);
}

}  // namespace framework
