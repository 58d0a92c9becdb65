#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "framework/engine/database.h"
#include "framework/engine/held_blobs.h"
#include "framework/engine/keyset_cursor.h"
#include "framework/engine/query_cursor.h"
#include "framework/engine/record_layout.h"
#include "framework/engine/record_writer.h"

namespace framework {

// A record filter's callback: 1 accepts the record in RecBuf, 0 rejects it. The buffer lives
// only during the call.
using pfGENFilter = int16_t (*)(uintptr_t ClientData, void* RecBuf, int32_t PhyRecNum);

// A filter added to a cursor.
struct TCursorFilter {
  uintptr_t ClientData;
  uint16_t Priority;
  pfGENFilter Callback;
  bool Active;
};

// A cursor as the engine calls see it: a keyset cursor over one table in the order of one index
// (or of the record identity), or the rows of a query; the layout of its record buffers, the blob
// values held for them, its record filters and the blobs opened for its buffers. Its address is
// the handle the engine calls take; a handle of a cursor that is gone is known as such.
class TEngineCursor {
 public:
  // IndexName empty: the table's primary order. Raises the engine's error for a table it cannot
  // serve, an index that does not exist.
  TEngineCursor(TEngineDatabase& Database, const std::string& Table,
                const std::string& IndexName = "");
  // Over the rows of Query, opened here unless it is open; its records cannot be written.
  TEngineCursor(TEngineDatabase& Database, std::unique_ptr<TQueryCursor> Query);
  // Over the rows of a live Query, records of Table: their identity is the table's, and they are
  // written as the table's records are. Raises DBIERR_NOTSUPPORTED for a field that is no column
  // of the table.
  TEngineCursor(TEngineDatabase& Database, std::unique_ptr<TQueryCursor> Query,
                const std::string& Table);
  ~TEngineCursor();
  TEngineCursor(const TEngineCursor&) = delete;
  TEngineCursor& operator=(const TEngineCursor&) = delete;

  static bool IsLive(const TEngineCursor* Cursor);

  TEngineDatabase& Database() { return FDatabase; }
  // The table; empty over a query that is not live.
  const std::string& Table() const { return FTable; }
  // Where the records come from, as errors name it: "table 'Customer'", "query '...'".
  const std::string& Source() const { return FSource; }
  const TRecordLayout& Layout() const { return FLayout; }
  TRecordCursor& Records() { return *FRecords; }
  // The cursor in index order; DBIERR_NOTSUPPORTED over a query.
  TKeysetCursor& Keyset();
  // Walks the table in the order of another index (empty: the primary order), from before the
  // first record; the range goes, the filters stay. Raises for an index that does not exist.
  void SwitchToIndex(const std::string& IndexName);
  // The index in use, null for the primary order and a query.
  const TIndexSchema* Index() const { return FIndex; }
  // Records a table cursor reads at a time, as many as a dataset shows; a query fetches a row at
  // a time. Kept across index switches.
  void SetBatchSize(int Size);
  // An SQL condition every record must meet (see TRecordCursor::SetCondition); kept across index
  // switches.
  void SetCondition(std::string Where, std::vector<TStoredValue> Binds);

  // The filter of the cursor's owner, called after the added filters for each record they accept.
  using TRecordFilter = std::function<bool(const void* RecBuf)>;
  void SetRecordFilter(TRecordFilter Filter);

  TCursorFilter* AddFilter(uintptr_t ClientData, uint16_t Priority, pfGENFilter Callback);
  // False for a filter this cursor does not hold.
  bool SetFilterActive(const TCursorFilter* Filter, bool Active);
  bool DropFilter(const TCursorFilter* Filter);

  // Moves to the record after (Forward) or before the record in RecBuf, from that record's place
  // in the order, whether or not it is still there; false on the crack.
  bool StepFrom(const void* RecBuf, bool Forward);
  // The values in RecBuf of the order's first Count columns (all by default), as stored.
  TKey KeyOf(const void* RecBuf, size_t Count = SIZE_MAX);

  // The record the cursor stands on, into RecBuf; DBIERR_BOF or DBIERR_EOF on a crack.
  void GetRecord(void* RecBuf) const;

  // Blob values set in buffers of this cursor, until they are written.
  THeldBlobs& HeldBlobs() { return FHeld; }
  // Writes of buffers of this cursor, their held blob values included; DBIERR_NOTSUPPORTED over a
  // query that is not live.
  TRecordWriter& Writer();

  // The blob a field of the record in RecBuf refers to, opened for reading; open until freed. A
  // memo reads in the code page, whole; any other stored blob in pieces, never loaded whole.
  TDriverBlob& OpenBlob(const void* RecBuf, int FieldNo);
  // Null when it was not opened.
  TDriverBlob* Blob(const void* RecBuf, int FieldNo);
  void FreeBlob(const void* RecBuf, int FieldNo);

 private:
  void Register();
  void FiltersChanged();
  bool Accepts(const TStoredRow& Row, int64_t Identity);
  std::unique_ptr<TDriverBlob> BlobOf(const void* RecBuf, int FieldNo);
  TStoredValue StoredKeyValue(const void* RecBuf, int FieldNo);
  std::string QueryBlob(int64_t Ordinal, int FieldNo) const;
  [[noreturn]] void MissingBlob(int64_t Identity, int FieldNo) const;

  TEngineDatabase& FDatabase;
  std::string FTable;
  std::string FSource;
  const TIndexSchema* FIndex = nullptr;
  TRecordLayout FLayout;
  THeldBlobs FHeld;
  std::unique_ptr<TRecordWriter> FWriter;
  std::unique_ptr<TRecordCursor> FRecords;
  TKeysetCursor* FKeyset = nullptr;
  TQueryCursor* FQuery = nullptr;
  std::vector<std::unique_ptr<TCursorFilter>> FFilters;
  TRecordFilter FRecordFilter;
  int FBatchSize = 32;
  struct {
    std::string Where;
    std::vector<TStoredValue> Binds;
  } FCondition;
  std::vector<char> FFilterBuffer;
  std::map<std::pair<const void*, int>, std::unique_ptr<TDriverBlob>> FBlobs;
};

}  // namespace framework
