#include "framework/engine/record_writer.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "framework/engine/engine_errors.h"
#include "framework/engine/field_types.h"
#include "framework/engine/fingerprint.h"
#include "framework/engine/sql_text.h"
#include "framework/rtl/code_page.h"
#include "framework/rtl/exceptions.h"

namespace framework {

namespace {

// Runs Body in a transaction that holds the write lock from its start, rolled back on any
// failure. The rollback's own failure must not hide the cause.
template <class F>
void InWriteTransaction(TDriverConnection& Connection, F Body) {
  Connection.Begin(true);
  try {
    Body();
    Connection.Commit();
  } catch (...) {
    try {
      Connection.Rollback();
    } catch (const EDBEngineError&) {
    }
    throw;
  }
}

std::vector<int> AllFields(const TRecordLayout& Layout) {
  std::vector<int> Fields;
  for (int FieldNo = 1; FieldNo <= Layout.FieldCount(); ++FieldNo) Fields.push_back(FieldNo);
  return Fields;
}

TBlobRef BlobRefOf(const TRecordLayout& Layout, const void* RecBuf, int FieldNo) {
  TBlobRef Ref{0, 0, 0};
  Layout.GetField(RecBuf, FieldNo, &Ref);
  return Ref;
}

// Read in pieces: a picture is never loaded whole for it.
uint64_t FingerprintOf(TDriverBlob& Blob) {
  constexpr uint32_t Piece = 1 << 16;
  TFingerprint Print;
  std::string Bytes;
  for (uint32_t Offset = 0; Offset < Blob.Size(); Offset += Piece) {
    Bytes.resize(std::min(Piece, Blob.Size() - Offset));
    Blob.Read(Offset, uint32_t(Bytes.size()), Bytes.data());
    Print.Add(Bytes);
  }
  return Print.Value();
}

}  // namespace

TRecordWriter::TRecordWriter(TEngineDatabase& Database, std::string Table,
                             const TRecordLayout& Layout, const THeldBlobs& Held)
    : FDatabase(Database),
      FTable(std::move(Table)),
      FLayout(Layout),
      FHeld(Held),
      FRowid(RowidName(Layout.FieldNames())) {}

int64_t TRecordWriter::Insert(void* RecBuf) {
  const std::vector<int> Fields = AllFields(FLayout);
  std::string Columns, Values;
  for (const int FieldNo : Fields) {
    Columns += (Columns.empty() ? "" : ", ") + QuoteIdentifier(FLayout.Field(FieldNo).Name);
    Values += (Values.empty() ? "" : ", ") + ValueSql(RecBuf, FieldNo);
  }
  const std::string Sql =
      Fields.empty()
          ? "INSERT INTO " + QuoteIdentifier(FTable) + " DEFAULT VALUES"
          : "INSERT INTO " + QuoteIdentifier(FTable) + " (" + Columns + ") VALUES (" + Values + ")";
  TDriverConnection& Connection = FDatabase.Connection();
  std::string Stored(size_t(FLayout.RecordSize()), '\0');
  InWriteTransaction(Connection, [&] {
    const auto Statement = Connection.Prepare(Sql);
    BindFields(*Statement, RecBuf, Fields);
    Statement->Step();
    ReadStored(Connection.LastInsertRowid(), Stored.data());
  });
  std::copy(Stored.begin(), Stored.end(), static_cast<char*>(RecBuf));
  return FLayout.Rowid(RecBuf);
}

void TRecordWriter::Modify(const void* Original, const void* Changed) {
  std::vector<int> Fields;
  for (const int FieldNo : AllFields(FLayout))
    if (!FLayout.SameField(Original, Changed, FieldNo)) Fields.push_back(FieldNo);
  if (Fields.empty()) return;
  std::string Assignments;
  for (const int FieldNo : Fields)
    Assignments += (Assignments.empty() ? "" : ", ") +
                   QuoteIdentifier(FLayout.Field(FieldNo).Name) + " = " +
                   ValueSql(Changed, FieldNo);
  TDriverConnection& Connection = FDatabase.Connection();
  InWriteTransaction(Connection, [&] {
    CheckUnchanged(Original);
    const auto Statement = Connection.Prepare("UPDATE " + QuoteIdentifier(FTable) + " SET " +
                                              Assignments + " WHERE " + FRowid + " = ?");
    BindFields(*Statement, Changed, Fields);
    Statement->BindInteger(int(Fields.size() + 1), FLayout.Rowid(Original));
    Statement->Step();
  });
}

void TRecordWriter::Delete(const void* Original) {
  TDriverConnection& Connection = FDatabase.Connection();
  InWriteTransaction(Connection, [&] {
    CheckUnchanged(Original);
    const auto Statement =
        Connection.Prepare("DELETE FROM " + QuoteIdentifier(FTable) + " WHERE " + FRowid + " = ?");
    Statement->BindInteger(1, FLayout.Rowid(Original));
    Statement->Step();
  });
}

// The stored record is read into a buffer as a cursor reads it and compared there, under the
// write lock: the values the caller read are matched however they are stored (a character the
// code page lacks, a date's text, a column's collation), so no record is refused for good.
void TRecordWriter::CheckUnchanged(const void* Original) {
  const int64_t Rowid = FLayout.Rowid(Original);
  std::string Stored(size_t(FLayout.RecordSize()), '\0');
  if (!ReadStored(Rowid, Stored.data())) RecordChanged(Rowid, " (deleted)");
  for (const int FieldNo : AllFields(FLayout))
    if (!SameStored(Original, Stored.data(), FieldNo))
      RecordChanged(Rowid, " (field '" + FLayout.Field(FieldNo).Name + "')");
}

// A blob's slot refers to where its bytes are, which is no value to compare: the stored record
// holds it or not and, when the original holds a fingerprint, the bytes it was taken from.
bool TRecordWriter::SameStored(const void* Original, const void* Stored, int FieldNo) {
  if (!IsBlobType(FLayout.Field(FieldNo).Type)) return FLayout.SameField(Original, Stored, FieldNo);
  if (FLayout.IsNull(Original, FieldNo) != FLayout.IsNull(Stored, FieldNo)) return false;
  const uint64_t Noted = BlobRefOf(FLayout, Original, FieldNo).Fingerprint;
  return Noted == 0 || Noted == StoredFingerprint(FLayout.Rowid(Original), FieldNo);
}

// Taken for every stored blob before the buffer changes: a failure leaves it as it was.
void TRecordWriter::FingerprintBlobs(void* RecBuf) {
  const int64_t Rowid = FLayout.Rowid(RecBuf);
  std::vector<std::pair<int, TBlobRef>> Noted;
  for (const int FieldNo : AllFields(FLayout)) {
    if (!IsBlobType(FLayout.Field(FieldNo).Type) || FLayout.IsNull(RecBuf, FieldNo)) continue;
    TBlobRef Ref = BlobRefOf(FLayout, RecBuf, FieldNo);
    if (Ref.Held || Ref.Rowid != Rowid) continue;
    Ref.Fingerprint = StoredFingerprint(Rowid, FieldNo);
    Noted.emplace_back(FieldNo, Ref);
  }
  for (const auto& [FieldNo, Ref] : Noted) FLayout.SetField(RecBuf, FieldNo, &Ref);
}

// Text and blob values are read through the driver's blob; anything else a column of no declared
// type holds (a number) is a few bytes, read at once. 0 for a null.
uint64_t TRecordWriter::StoredFingerprint(int64_t Rowid, int FieldNo) {
  const std::string& Name = FLayout.Field(FieldNo).Name;
  const std::string Column = QuoteIdentifier(Name);
  const auto Value = FDatabase.Connection().Prepare(
      "SELECT typeof(" + Column + "), CASE WHEN typeof(" + Column +
      ") IN ('integer', 'real') THEN CAST(" + Column + " AS BLOB) END FROM " +
      QuoteIdentifier(FTable) + " WHERE " + FRowid + " = ?");
  Value->BindInteger(1, Rowid);
  if (!Value->Step()) RecordChanged(Rowid, " (deleted)");
  const std::string Kind = Value->ColumnBytes(0);
  if (Kind == "null") return 0;
  if (Kind == "text" || Kind == "blob")
    return FingerprintOf(*FDatabase.Connection().OpenBlob(FTable, Name, Rowid));
  TFingerprint Print;
  Print.Add(Value->ColumnBytes(1));
  return Print.Value();
}

bool TRecordWriter::ReadStored(int64_t Rowid, void* RecBuf) {
  std::string Columns;
  for (const int FieldNo : AllFields(FLayout)) {
    const std::string Column = QuoteIdentifier(FLayout.Field(FieldNo).Name);
    Columns += (IsBlobType(FLayout.Field(FieldNo).Type) ? PresenceOf(Column) : Column) + ", ";
  }
  const auto Statement =
      FDatabase.Connection().Prepare("SELECT " + Columns + FRowid + " FROM " +
                                     QuoteIdentifier(FTable) + " WHERE " + FRowid + " = ?");
  Statement->BindInteger(1, Rowid);
  if (!Statement->Step()) return false;
  FLayout.LoadRow(*Statement, 0, RecBuf, FTable);
  return true;
}

std::string TRecordWriter::ValueSql(const void* RecBuf, int FieldNo) const {
  const TFieldDesc& Field = FLayout.Field(FieldNo);
  if (!IsBlobType(Field.Type) || FLayout.IsNull(RecBuf, FieldNo) ||
      BlobRefOf(FLayout, RecBuf, FieldNo).Held)
    return "?";
  return "(SELECT " + QuoteIdentifier(Field.Name) + " FROM " + QuoteIdentifier(FTable) + " WHERE " +
         FRowid + " = ?)";
}

// A held memo is text in the code page; other held blobs are bytes as they stand.
void TRecordWriter::BindValue(TDriverStatement& Statement, int Index, const void* RecBuf,
                              int FieldNo) const {
  const TFieldDesc& Field = FLayout.Field(FieldNo);
  if (!IsBlobType(Field.Type)) return FLayout.BindField(Statement, Index, RecBuf, FieldNo);
  if (FLayout.IsNull(RecBuf, FieldNo)) return Statement.BindNull(Index);
  const TBlobRef Ref = BlobRefOf(FLayout, RecBuf, FieldNo);
  if (!Ref.Held) return Statement.BindInteger(Index, Ref.Rowid);
  const std::string& Bytes = FHeld.Bytes(Ref.Held);
  if (Field.Type == ftMemo) return Statement.BindText(Index, AnsiToUtf8(Bytes));
  Statement.BindBlob(Index, Bytes);
}

void TRecordWriter::BindFields(TDriverStatement& Statement, const void* RecBuf,
                               const std::vector<int>& Fields) const {
  for (size_t I = 0; I < Fields.size(); ++I) BindValue(Statement, int(I + 1), RecBuf, Fields[I]);
}

void TRecordWriter::RecordChanged(int64_t Rowid, const std::string& How) const {
  RaiseEngineError(DBIERR_RECORDCHANGED,
                   "record " + std::to_string(Rowid) + " in table '" + FTable + "'" + How);
}

}  // namespace framework
