#include "framework/engine/record_writer.h"

#include <string>
#include <utility>
#include <vector>

#include "framework/engine/engine_errors.h"
#include "framework/engine/field_types.h"
#include "framework/engine/sql_text.h"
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

// The fields that pass through a record: all but blobs.
std::vector<int> StoredFields(const TRecordLayout& Layout) {
  std::vector<int> Fields;
  for (int FieldNo = 1; FieldNo <= Layout.FieldCount(); ++FieldNo)
    if (!IsBlobType(Layout.Field(FieldNo).Type)) Fields.push_back(FieldNo);
  return Fields;
}

std::string ColumnList(const TRecordLayout& Layout, const std::vector<int>& Fields,
                       const char* Suffix) {
  std::string List;
  for (const int FieldNo : Fields)
    List += (List.empty() ? "" : ", ") + QuoteIdentifier(Layout.Field(FieldNo).Name) + Suffix;
  return List;
}

void BindFields(TDriverStatement& Statement, const TRecordLayout& Layout, const void* RecBuf,
                const std::vector<int>& Fields) {
  for (size_t I = 0; I < Fields.size(); ++I)
    Layout.BindField(Statement, int(I + 1), RecBuf, Fields[I]);
}

}  // namespace

TRecordWriter::TRecordWriter(TEngineDatabase& Database, std::string Table,
                             const TRecordLayout& Layout)
    : FDatabase(Database), FTable(std::move(Table)), FLayout(Layout) {
  std::vector<std::string> Names;
  for (int FieldNo = 1; FieldNo <= FLayout.FieldCount(); ++FieldNo)
    Names.push_back(FLayout.Field(FieldNo).Name);
  FRowid = RowidName(Names);
}

int64_t TRecordWriter::Insert(void* RecBuf) {
  const std::vector<int> Fields = StoredFields(FLayout);
  std::string Places;
  for (size_t I = 0; I < Fields.size(); ++I) Places += I ? ", ?" : "?";
  const std::string Sql = Fields.empty()
                              ? "INSERT INTO " + QuoteIdentifier(FTable) + " DEFAULT VALUES"
                              : "INSERT INTO " + QuoteIdentifier(FTable) + " (" +
                                    ColumnList(FLayout, Fields, "") + ") VALUES (" + Places + ")";
  TDriverConnection& Connection = FDatabase.Connection();
  int64_t Rowid = 0;
  InWriteTransaction(Connection, [&] {
    const auto Statement = Connection.Prepare(Sql);
    BindFields(*Statement, FLayout, RecBuf, Fields);
    Statement->Step();
    Rowid = Connection.LastInsertRowid();
  });
  FLayout.SetRowid(RecBuf, Rowid);
  return Rowid;
}

void TRecordWriter::Modify(const void* Original, const void* Changed) {
  std::vector<int> Fields;
  for (const int FieldNo : StoredFields(FLayout))
    if (!FLayout.SameField(Original, Changed, FieldNo)) Fields.push_back(FieldNo);
  if (Fields.empty()) return;
  TDriverConnection& Connection = FDatabase.Connection();
  InWriteTransaction(Connection, [&] {
    CheckUnchanged(Original);
    const auto Statement =
        Connection.Prepare("UPDATE " + QuoteIdentifier(FTable) + " SET " +
                           ColumnList(FLayout, Fields, " = ?") + " WHERE " + FRowid + " = ?");
    BindFields(*Statement, FLayout, Changed, Fields);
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
// code page lacks, a date's text, a column's collation), so no record is refused for good. Blobs
// are not read.
void TRecordWriter::CheckUnchanged(const void* Original) {
  const int64_t Rowid = FLayout.Rowid(Original);
  std::string Columns;
  for (int FieldNo = 1; FieldNo <= FLayout.FieldCount(); ++FieldNo) {
    const TFieldDesc& Field = FLayout.Field(FieldNo);
    Columns += (IsBlobType(Field.Type) ? "NULL" : QuoteIdentifier(Field.Name)) + ", ";
  }
  const auto Statement =
      FDatabase.Connection().Prepare("SELECT " + Columns + FRowid + " FROM " +
                                     QuoteIdentifier(FTable) + " WHERE " + FRowid + " = ?");
  Statement->BindInteger(1, Rowid);
  if (!Statement->Step()) RecordChanged(Rowid, " (deleted)");
  std::string Stored(size_t(FLayout.RecordSize()), '\0');
  FLayout.LoadRow(*Statement, 0, Stored.data(), FTable);
  for (const int FieldNo : StoredFields(FLayout))
    if (!FLayout.SameField(Original, Stored.data(), FieldNo))
      RecordChanged(Rowid, " (field '" + FLayout.Field(FieldNo).Name + "')");
}

void TRecordWriter::RecordChanged(int64_t Rowid, const std::string& How) const {
  RaiseEngineError(DBIERR_RECORDCHANGED,
                   "record " + std::to_string(Rowid) + " in table '" + FTable + "'" + How);
}

}  // namespace framework
