#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "framework/engine/driver.h"
#include "framework/engine/field_types.h"
#include "framework/engine/schema.h"
#include "framework/engine/stored_value.h"

namespace framework {

// One field of a record as the engine serves it. FieldNo counts from 1.
struct TFieldDesc {
  std::string Name;
  TFieldType Type;
  // The characters of a string field, else 0.
  int Size;
  bool NotNull;
};

// The reference a blob field's slot holds, never the blob's bytes: the record whose stored blob it
// is (its identity; a query's row by its ordinal), or a value held in memory until it is written
// (Held, from 1; 0 for none), which comes first. Fingerprint is that of the stored bytes when an
// edit started from the record (0 when none was taken), for the write to find them unchanged.
struct TBlobRef {
  int64_t Rowid;
  int64_t Held;
  uint64_t Fingerprint;
};

// The bytes of a field's value in the engine's native format, the one format that record buffers,
// engine calls and query parameters share:
//   ftString                 Size characters of Windows-1252 text and a terminating 0
//   ftSmallint               int16_t           ftWord                  uint16_t
//   ftInteger, ftAutoInc     int32_t           ftLargeint              int64_t
//   ftBoolean                uint16_t, 0 or 1
//   ftFloat, ftCurrency, ftBCD                 double
//   ftDate, ftTime, ftDateTime                 TDateTime (a double: days since 30 December 1899)
//   ftBlob, ftMemo, ftGraphic                  TBlobRef
//   ftBytes                  Size bytes
//   ftVarBytes               uint16_t length, then Size bytes (trailing zero bytes are kept)
int NativeSize(const TFieldDesc& Field);

// The fixed layout of a record buffer: the record identity (rowid) first, then, for every field in
// order, a null flag and a slot of the field's native size. A buffer is plain bytes: it may be
// copied as a whole.
class TRecordLayout {
 public:
  TRecordLayout() = default;
  explicit TRecordLayout(std::vector<TFieldDesc> Fields);
  // The table's columns, in their order.
  explicit TRecordLayout(const TTableSchema& Schema);

  int FieldCount() const { return int(FFields.size()); }
  const TFieldDesc& Field(int FieldNo) const { return FFields.at(size_t(FieldNo - 1)); }
  // 0 for a name no field has; names compare ignoring letter case.
  int FieldNoOf(const std::string& Name) const;
  std::vector<std::string> FieldNames() const;
  int RecordSize() const { return FRecordSize; }

  // Every field null, no record identity.
  void Clear(void* RecBuf) const;
  int64_t Rowid(const void* RecBuf) const;
  void SetRowid(void* RecBuf, int64_t Rowid) const;
  bool IsNull(const void* RecBuf, int FieldNo) const;
  // The field's native value; Dest must hold NativeSize bytes. False (nothing copied) for null.
  bool GetField(const void* RecBuf, int FieldNo, void* Dest) const;
  // Sets the field from a native value, or to null when Native is null. A string of more than
  // the field's size characters raises EDBEngineError DBIERR_FIELDTOOLONG naming the field: it
  // is never cut.
  void SetField(void* RecBuf, int FieldNo, const void* Native) const;
  // Both buffers hold the same value in the field, or both null.
  bool SameField(const void* A, const void* B, int FieldNo) const;

  // Loads a stored row whose columns from First on hold the fields in order, as the record of that
  // Identity. Texts are converted to the code page (a character it lacks reads as '?'), dates read
  // from ISO-8601 text. A stored value the field cannot hold (a longer text, a date that does not
  // parse) raises EDBEngineError naming the field, the record and Source ("table 'Customer'").
  // Blob fields get a reference to the record's blob.
  void LoadRow(const TColumnReader& Row, int First, int64_t Identity, void* RecBuf,
               const std::string& Source) const;
  // Loads a row of a table whose record identity follows the fields.
  void LoadRow(const TColumnReader& Row, int First, void* RecBuf, const std::string& Table) const;
  // Binds a field's value as it is stored (UTF-8 text, ISO-8601 dates, null as null) to
  // parameter Index. Blob fields cannot be bound here.
  void BindField(TDriverStatement& Statement, int Index, const void* RecBuf, int FieldNo) const;
  // The field's value as it is stored (UTF-8 text, ISO-8601 dates, null as null).
  TStoredValue StoredField(const void* RecBuf, int FieldNo) const;
  // Binds a native value as a field of this layout would store it; null when Native is null.
  void BindNative(TDriverStatement& Statement, int Index, int FieldNo, const void* Native) const;

 private:
  std::vector<TFieldDesc> FFields;
  // Where each field's null flag sits; its slot follows the flag.
  std::vector<int> FOffsets;
  int FRecordSize = int(sizeof(int64_t));
};

}  // namespace framework
