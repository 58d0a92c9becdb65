/*
 * Serves one cursor over either a table, walked by a keyset cursor in one index's order, or an
 * opened query, behind the single record-cursor interface FRecords; FKeyset or FQuery points at
 * that same object to tell the two kinds apart. Each constructor ends in Register, which sizes the
 * scratch buffer used by the filters and enters the cursor's address in a process-wide set, so
 * IsLive can tell the handle of a destroyed cursor. FiltersChanged folds the added filters and the
 * owner's record filter into one predicate handed to FRecords, or null when none is active. Blob
 * values come from values held for buffers, from a query's kept rows, or from the table through
 * the connection, and OpenBlob keeps each one keyed by buffer address and field number until it is
 * freed.
 */
#include "framework/engine/engine_cursor.h"

#include <algorithm>
#include <set>

#include "framework/engine/engine_errors.h"
#include "framework/engine/memory_blob.h"
#include "framework/engine/sql_text.h"
#include "framework/rtl/code_page.h"
#include "framework/rtl/exceptions.h"

namespace framework {

namespace {

// A function-local static exists before the first cursor registers, whatever the order of static
// initialization; it holds addresses only and owns no cursor.
std::set<const TEngineCursor*>& LiveCursors() {
  static std::set<const TEngineCursor*> Cursors;
  return Cursors;
}

// Field numbers run from 1 to FieldCount inclusive; the names collected are handed to the keyset
// cursor as its blob columns.
std::vector<std::string> BlobFieldNames(const TRecordLayout& Layout) {
  std::vector<std::string> Names;
  for (int FieldNo = 1; FieldNo <= Layout.FieldCount(); ++FieldNo)
    if (IsBlobType(Layout.Field(FieldNo).Type)) Names.push_back(Layout.Field(FieldNo).Name);
  return Names;
}

// A null index, the primary order, yields no key columns at all.
std::vector<TKeyColumn> KeyColumns(const TIndexSchema* Index) {
  std::vector<TKeyColumn> Keys;
  if (Index)
    for (const TIndexColumnSchema& Column : Index->Columns)
      Keys.push_back({Column.Column, Column.Collation, Column.Descending});
  return Keys;
}

// The primary order is the rowid's; a key that is the rowid itself gives it its column.
const TIndexSchema* FindIndex(const TTableSchema& Schema, const std::string& Name,
                              const std::string& Path) {
  // Null comes back both for a table without a primary index and for one whose primary index is
  // not the rowid.
  if (Name.empty()) {
    const TIndexSchema* Primary = Schema.PrimaryIndex();
    return Primary && Primary->Rowid ? Primary : nullptr;
  }
  if (const TIndexSchema* Index = Schema.FindIndex(Name)) return Index;
  // RaiseEngineError never returns, so no value is needed after it; the message names the index,
  // the table and the database path.
  RaiseEngineError(DBIERR_INDEXNOTFOUND,
                   "'" + Name + "' of table '" + Schema.Name + "' in '" + Path + "'");
}

}  // namespace

TEngineCursor::TEngineCursor(TEngineDatabase& Database, const std::string& Table,
                             const std::string& IndexName)
    : FDatabase(Database),
      FTable(Table),
      FSource("table '" + Table + "'"),
      FLayout(Database.CursorSchema(Table)) {
  // The writer is made in the body, after FLayout has been filled from the table's schema, and it
  // shares FHeld with the cursor, so blob values set in this cursor's buffers reach the writes.
  FWriter = std::make_unique<TRecordWriter>(Database, Table, FLayout, FHeld);
  SwitchToIndex(IndexName);
  // Registering last means a constructor that raises earlier, on an unknown index say, leaves no
  // address of a dead object in the live set.
  Register();
}

// A new keyset takes the order; the filters stay with the cursor.
void TEngineCursor::SwitchToIndex(const std::string& IndexName) {
  // FQuery is set only by the query constructors, so this rejects every query cursor.
  if (FQuery) RaiseEngineError(DBIERR_NOTSUPPORTED, FSource + " has no index order");
  const TTableSchema& Schema = FDatabase.CursorSchema(FTable);
  const TIndexSchema* Index = FindIndex(Schema, IndexName, FDatabase.Path());
  // The new keyset is fully built before any member changes, so a raise here leaves the cursor on
  // its old order.
  auto Keyset = std::make_unique<TKeysetCursor>(FDatabase.Connection(), Schema.Name,
                                                FLayout.FieldNames(), KeyColumns(Index),
                                                Index && Index->Unique, BlobFieldNames(FLayout));
  // The batch size and condition come from the cursor's own copies, which is how they survive a
  // switch.
  Keyset->SetBatchSize(FBatchSize);
  Keyset->SetCondition(FCondition.Where, FCondition.Binds);
  FIndex = Index;
  FKeyset = Keyset.get();
  // Assigning FRecords destroys the previous keyset; FKeyset was repointed just before, so it
  // never refers to the freed one.
  FRecords = std::move(Keyset);
  // The filter predicate must be given to the new keyset as well; it was installed only on the old
  // one.
  FiltersChanged();
}

TEngineCursor::TEngineCursor(TEngineDatabase& Database, std::unique_ptr<TQueryCursor> Query)
    : FDatabase(Database), FSource("query '" + Query->Sql() + "'") {
  // The query is opened first because the layout is taken from its result fields.
  if (!Query->Active()) Query->Open();
  FLayout = TRecordLayout(Query->Fields());
  FQuery = Query.get();
  FRecords = std::move(Query);
  Register();
}

TEngineCursor::TEngineCursor(TEngineDatabase& Database, std::unique_ptr<TQueryCursor> Query,
                             const std::string& Table)
    : TEngineCursor(Database, std::move(Query)) {
  const TTableSchema& Schema = Database.CursorSchema(Table);
  for (const std::string& Name : FLayout.FieldNames())
    if (!Schema.FindColumn(Name))
      RaiseEngineError(DBIERR_NOTSUPPORTED, FSource + " cannot be live: field '" + Name +
                                                "' is no column of table '" + Table + "'");
  // FTable is set only after every field passed the check; from then on BlobOf reads blobs through
  // the table instead of the query's kept rows.
  FTable = Table;
  FWriter = std::make_unique<TRecordWriter>(Database, Table, FLayout, FHeld);
}

void TEngineCursor::Register() {
  // One record wide: Accepts loads each row it tests into this buffer.
  FFilterBuffer.resize(size_t(FLayout.RecordSize()));
  LiveCursors().insert(this);
}

TEngineCursor::~TEngineCursor() {
  LiveCursors().erase(this);
}

bool TEngineCursor::IsLive(const TEngineCursor* Cursor) {
  // Null is never live, and a new cursor placed at a freed cursor's address counts as live again.
  return Cursor && LiveCursors().count(Cursor) != 0;
}

TKeysetCursor& TEngineCursor::Keyset() {
  if (!FKeyset) RaiseEngineError(DBIERR_NOTSUPPORTED, FSource + " has no index order");
  return *FKeyset;
}

void TEngineCursor::SetBatchSize(int Size) {
  FBatchSize = Size;
  // Kept even without a keyset so that SwitchToIndex can hand it on.
  if (FKeyset) FKeyset->SetBatchSize(Size);
}

void TEngineCursor::SetCondition(std::string Where, std::vector<TStoredValue> Binds) {
  FCondition = {std::move(Where), std::move(Binds)};
  // Applies to either kind of record cursor; FCondition keeps the values for a later index switch.
  FRecords->SetCondition(FCondition.Where, FCondition.Binds);
}

TRecordWriter& TEngineCursor::Writer() {
  if (!FWriter)
    RaiseEngineError(DBIERR_NOTSUPPORTED, "the records of " + FSource + " are read only");
  return *FWriter;
}

// Filters are called in the order of their priority, and of their adding within one priority.
TCursorFilter* TEngineCursor::AddFilter(uintptr_t ClientData, uint16_t Priority,
                                        pfGENFilter Callback) {
  // A new filter starts inactive and FiltersChanged is not called, so it takes no effect until
  // SetFilterActive turns it on.
  auto Filter =
      std::make_unique<TCursorFilter>(TCursorFilter{ClientData, Priority, Callback, false});
  TCursorFilter* Added = Filter.get();
  // upper_bound places the filter after every filter of equal priority: adding priorities 2, 1, 2
  // keeps the order 1, then the first 2, then the second 2.
  const auto Place = std::upper_bound(
      FFilters.begin(), FFilters.end(), Priority,
      [](uint16_t P, const std::unique_ptr<TCursorFilter>& F) { return P < F->Priority; });
  FFilters.insert(Place, std::move(Filter));
  return Added;
}

bool TEngineCursor::SetFilterActive(const TCursorFilter* Filter, bool Active) {
  for (const auto& Held : FFilters) {
    // Filters are matched by address, so only a pointer returned by this cursor's AddFilter is
    // found.
    if (Held.get() != Filter) continue;
    Held->Active = Active;
    FiltersChanged();
    return true;
  }
  return false;
}

bool TEngineCursor::DropFilter(const TCursorFilter* Filter) {
  const auto Found = std::find_if(FFilters.begin(), FFilters.end(),
                                  [&](const auto& Held) { return Held.get() == Filter; });
  if (Found == FFilters.end()) return false;
  // Erasing frees the filter, and the pointer AddFilter returned dangles from then on.
  FFilters.erase(Found);
  FiltersChanged();
  return true;
}

void TEngineCursor::SetRecordFilter(TRecordFilter Filter) {
  FRecordFilter = std::move(Filter);
  FiltersChanged();
}

// Without an active filter the keyset cursor counts and moves in SQL alone.
void TEngineCursor::FiltersChanged() {
  // A set owner filter makes the predicate needed even when no added filter is active.
  const bool AnyActive =
      FRecordFilter || std::any_of(FFilters.begin(), FFilters.end(),
                                   [](const auto& Filter) { return Filter->Active; });
  FRecords->SetFilter(AnyActive
                          ? TRecordCursor::TFilter([this](const TStoredRow& Row, int64_t Identity) {
                              return Accepts(Row, Identity);
                            })
                          : nullptr);
}

bool TEngineCursor::Accepts(const TStoredRow& Row, int64_t Identity) {
  // Every call overwrites the one shared buffer, which is why callbacks may use it only during
  // their call.
  void* Buffer = FFilterBuffer.data();
  FLayout.LoadRow(Row, 0, Identity, Buffer, FSource);
  // The callback's record number is the identity narrowed to int32_t.
  const auto Number = int32_t(Identity);
  for (const auto& Filter : FFilters)
    if (Filter->Active && Filter->Callback(Filter->ClientData, Buffer, Number) == 0) return false;
  return !FRecordFilter || FRecordFilter(Buffer);
}

// A query's rows are kept: its place is its row.
bool TEngineCursor::StepFrom(const void* RecBuf, bool Forward) {
  // The place comes from the buffer's own rowid, so stepping works even when that record has since
  // been deleted.
  const int64_t Identity = FLayout.Rowid(RecBuf);
  if (FKeyset) {
    const TKey* Known = FKeyset->PlaceOf(Identity);
    // The key the keyset remembers for this identity is preferred over the buffer's values, which
    // may have been edited; the buffer is keyed only for a row the keyset does not know.
    return FKeyset->StepFrom(Known ? *Known : KeyOf(RecBuf), Identity, Forward);
  }
  // A query cursor must first find the row among its own rows, then moves one row from there.
  if (!FRecords->GotoIdentity(Identity))
    RaiseEngineError(DBIERR_RECNOTFOUND, "record " + std::to_string(Identity) + " of " + FSource);
  return Forward ? FRecords->Next() : FRecords->Prior();
}

TKey TEngineCursor::KeyOf(const void* RecBuf, size_t Count) {
  TKey Key;
  // Count caps the columns: over a three-column index Count 2 keys the first two and the default
  // SIZE_MAX all three; without an index the key is empty.
  if (FIndex)
    for (size_t I = 0; I < std::min(Count, FIndex->Columns.size()); ++I)
      Key.push_back(StoredKeyValue(RecBuf, FLayout.FieldNoOf(FIndex->Columns[I].Column)));
  return Key;
}

// An index over a memo or blob column keys its whole value, which the record refers to.
TStoredValue TEngineCursor::StoredKeyValue(const void* RecBuf, int FieldNo) {
  const TFieldType Type = FLayout.Field(FieldNo).Type;
  // Other fields, and null blobs, take their stored form straight from the buffer.
  if (!IsBlobType(Type) || FLayout.IsNull(RecBuf, FieldNo))
    return FLayout.StoredField(RecBuf, FieldNo);
  const auto Blob = BlobOf(RecBuf, FieldNo);
  // The whole blob is read into memory; an empty blob skips Read entirely.
  std::string Bytes(Blob->Size(), '\0');
  if (!Bytes.empty()) Blob->Read(0, uint32_t(Bytes.size()), Bytes.data());
  // A memo's bytes are in the code page and are keyed as UTF-8 text; any other blob keeps its raw
  // bytes.
  if (Type == ftMemo) return TStoredValue::OfText(AnsiToUtf8(Bytes));
  return {vkBlob, 0, 0, std::move(Bytes)};
}

void TEngineCursor::GetRecord(void* RecBuf) const {
  if (!FRecords->OnRecord()) {
    // Off a record, DBIERR_BOF when the cursor stands before the first one, DBIERR_EOF otherwise.
    const DBIResult Crack = FRecords->AtBegin() ? DBIERR_BOF : DBIERR_EOF;
    RaiseEngineError(Crack, FSource);
  }
  FLayout.LoadRow(FRecords->Row(), 0, FRecords->Identity(), RecBuf, FSource);
}

TDriverBlob& TEngineCursor::OpenBlob(const void* RecBuf, int FieldNo) {
  const TFieldDesc& Field = FLayout.Field(FieldNo);
  if (!IsBlobType(Field.Type))
    RaiseEngineError(DBIERR_NOTSUPPORTED, "field '" + Field.Name + "' holds no blob");
  // BlobOf runs before the map slot is made, so a failed open leaves no empty entry in FBlobs.
  auto Blob = BlobOf(RecBuf, FieldNo);
  auto& Slot = FBlobs[{RecBuf, FieldNo}];
  // Opening the same buffer and field again replaces the earlier blob and frees it, so references
  // to the old one no longer hold.
  Slot = std::move(Blob);
  return *Slot;
}

// A null blob field reads as an empty blob. A memo's text is converted as a whole: its size in
// the code page is known only then. A query's row holds its blobs.
std::unique_ptr<TDriverBlob> TEngineCursor::BlobOf(const void* RecBuf, int FieldNo) {
  const TFieldDesc& Field = FLayout.Field(FieldNo);
  TBlobRef Ref{0, 0, 0};
  // GetField fills Ref from the buffer; the checks below run in order of precedence.
  FLayout.GetField(RecBuf, FieldNo, &Ref);
  // A value set in the buffer and not yet written wins over anything stored.
  if (Ref.Held) return std::make_unique<TMemoryBlob>(FHeld.Bytes(Ref.Held));
  // Rowid 0 marks a null field.
  if (Ref.Rowid == 0) return std::make_unique<TMemoryBlob>();
  // Only a query that is not live reads its own rows; Ref.Rowid is then the row's ordinal in the
  // query.
  if (FQuery && FTable.empty()) return std::make_unique<TMemoryBlob>(QueryBlob(Ref.Rowid, FieldNo));
  // A non-memo blob is opened through the connection and read in pieces.
  if (Field.Type != ftMemo) return FDatabase.Connection().OpenBlob(FTable, Field.Name, Ref.Rowid);
  // A memo is read whole as text through SQL and converted to the code page, so its size is final
  // before reading starts.
  const auto Text = FDatabase.Connection().Prepare(
      "SELECT CAST(" + QuoteIdentifier(Field.Name) + " AS TEXT) FROM " + QuoteIdentifier(FTable) +
      " WHERE " + RowidName(FLayout.FieldNames()) + " = ?");
  Text->BindInteger(1, Ref.Rowid);
  // No row with that rowid raises DBIERR_RECNOTFOUND.
  if (!Text->Step()) MissingBlob(Ref.Rowid, FieldNo);
  return std::make_unique<TMemoryBlob>(Utf8ToAnsi(Text->ColumnBytes(0)));
}

// A uni-directional query no longer holds the rows it moved past.
std::string TEngineCursor::QueryBlob(int64_t Ordinal, int FieldNo) const {
  // KeptRow gives null for a row the query no longer keeps.
  const TStoredRow* Row = FQuery->KeptRow(Ordinal);
  if (!Row) MissingBlob(Ordinal, FieldNo);
  // Row columns count from 0, field numbers from 1.
  std::string Bytes = Row->ColumnBytes(FieldNo - 1);
  return FLayout.Field(FieldNo).Type == ftMemo ? Utf8ToAnsi(Bytes) : Bytes;
}

void TEngineCursor::MissingBlob(int64_t Identity, int FieldNo) const {
  // Declared [[noreturn]], which lets callers go on as though the blob was found.
  RaiseEngineError(DBIERR_RECNOTFOUND, "blob '" + FLayout.Field(FieldNo).Name + "' of record " +
                                           std::to_string(Identity) + " in " + FSource);
}

TDriverBlob* TEngineCursor::Blob(const void* RecBuf, int FieldNo) {
  const auto Found = FBlobs.find({RecBuf, FieldNo});
  // Returns a pointer owned by FBlobs, valid until FreeBlob or a reopen of the same buffer and
  // field.
  return Found == FBlobs.end() ? nullptr : Found->second.get();
}

void TEngineCursor::FreeBlob(const void* RecBuf, int FieldNo) {
  // Erasing frees the blob; erasing a key that is not there does nothing.
  FBlobs.erase({RecBuf, FieldNo});
}

}  // namespace framework
