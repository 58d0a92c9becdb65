/*
 * Implements the engine calls over TEngineCursor. Each call runs its work inside DbiCall and
 * returns the code of any engine error raised there. Live turns a handle into its cursor or raises
 * DBIERR_INVALIDHANDLE. Filters are callbacks held by the cursor. Records are found by the
 * identity read from a record image. Blobs are read in pieces between DbiOpenBlob and DbiFreeBlob,
 * each call finding its blob by cursor, record buffer and field.
 */
#include "framework/engine/dbi.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "framework/engine/last_error.h"
#include "framework/rtl/exceptions.h"

namespace framework {

namespace {

// The handle's cursor, or the invalid-handle error.
TEngineCursor& Live(hDBICur Cursor) {
  // IsLive checks the handle itself, so a cursor already gone is caught as well as null.
  if (!TEngineCursor::IsLive(Cursor)) RaiseEngineError(DBIERR_INVALIDHANDLE);
  return *Cursor;
}

void CheckField(TEngineCursor& Cursor, uint16_t FieldNo) {
  // Field numbers count from 1 up to the layout's field count.
  if (FieldNo < 1 || FieldNo > Cursor.Layout().FieldCount())
    RaiseEngineError(DBIERR_FIELDNOTFOUND,
                     "number " + std::to_string(FieldNo) + " of " + Cursor.Source());
}

DBIResult SetFilterActive(hDBICur Cursor, hDBIFilter Filter, bool Active) {
  return DbiCall([&] {
    // A false answer means the filter is not one of this cursor's.
    if (!Live(Cursor).SetFilterActive(Filter, Active)) RaiseEngineError(DBIERR_INVALIDHANDLE);
  });
}

TDriverBlob& OpenedBlob(hDBICur Cursor, void* RecBuf, uint16_t FieldNo) {
  // A null blob for that buffer and field is reported as an invalid handle.
  TDriverBlob* Blob = Live(Cursor).Blob(RecBuf, FieldNo);
  if (!Blob) RaiseEngineError(DBIERR_INVALIDHANDLE);
  return *Blob;
}

}  // namespace

DBIResult DbiAddFilter(hDBICur Cursor, uintptr_t ClientData, uint16_t Priority, bool,
                       const void* CanExpr, pfGENFilter Callback, hDBIFilter& Filter) {
  return DbiCall([&] {
    // The local name shadows the function Live, hence the qualified call.
    TEngineCursor& Live = framework::Live(Cursor);
    // Filter expressions are refused and a callback is required; CanAbort is not used.
    if (CanExpr || !Callback) RaiseEngineError(DBIERR_NOTSUPPORTED);
    Filter = Live.AddFilter(ClientData, Priority, Callback);
  });
}

DBIResult DbiActivateFilter(hDBICur Cursor, hDBIFilter Filter) {
  return SetFilterActive(Cursor, Filter, true);
}

DBIResult DbiDeactivateFilter(hDBICur Cursor, hDBIFilter Filter) {
  return SetFilterActive(Cursor, Filter, false);
}

DBIResult DbiDropFilter(hDBICur Cursor, hDBIFilter Filter) {
  return DbiCall([&] {
    if (!Live(Cursor).DropFilter(Filter)) RaiseEngineError(DBIERR_INVALIDHANDLE);
  });
}

DBIResult DbiSetToBegin(hDBICur Cursor) {
  return DbiCall([&] { Live(Cursor).Records().SetToBegin(); });
}

DBIResult DbiGetField(hDBICur Cursor, uint16_t FieldNo, const void* RecBuf, void* Dest,
                      bool& Blank) {
  return DbiCall([&] {
    TEngineCursor& Live = framework::Live(Cursor);
    CheckField(Live, FieldNo);
    if (IsBlobType(Live.Layout().Field(FieldNo).Type)) {
      // Blank is set before raising, so the caller still sees a blank value.
      Blank = true;
      RaiseEngineError(DBIERR_NOTSUPPORTED);
    }
    // The value is read at its native size, and at most 256 bytes are copied, the size of Dest. A
    // null Dest gets only Blank.
    std::vector<char> Value(size_t(NativeSize(Live.Layout().Field(FieldNo))));
    Blank = !Live.Layout().GetField(RecBuf, FieldNo, Value.data());
    if (!Blank && Dest) std::memcpy(Dest, Value.data(), std::min<size_t>(Value.size(), 256));
  });
}

DBIResult DbiGetRecordForKey(hDBICur Cursor, bool DirectKey, uint16_t, uint16_t, const void* Key,
                             void* RecBuf) {
  return DbiCall([&] {
    TEngineCursor& Live = framework::Live(Cursor);
    if (DirectKey || !Key) RaiseEngineError(DBIERR_NOTSUPPORTED);
    // The record identity is taken from the image in Key, so a record whose key changed is still
    // found.
    if (!Live.Records().GotoIdentity(Live.Layout().Rowid(Key)))
      RaiseEngineError(DBIERR_RECNOTFOUND);
    if (RecBuf) Live.GetRecord(RecBuf);
  });
}

DBIResult DbiGetRecord(hDBICur Cursor, DBILockType, void* RecBuf, void*) {
  return DbiCall([&] {
    TEngineCursor& Live = framework::Live(Cursor);
    // A null RecBuf on a record returns at once; on a crack, GetRecord still runs so that the call
    // reports it.
    if (RecBuf || !Live.Records().OnRecord()) Live.GetRecord(RecBuf);
  });
}

DBIResult DbiOpenBlob(hDBICur Cursor, void* RecBuf, uint16_t FieldNo, DBIOpenMode Mode) {
  return DbiCall([&] {
    TEngineCursor& Live = framework::Live(Cursor);
    CheckField(Live, FieldNo);
    // Only read-only blobs are supported.
    if (Mode != dbiREADONLY) RaiseEngineError(DBIERR_NOTSUPPORTED);
    Live.OpenBlob(RecBuf, FieldNo);
  });
}

DBIResult DbiGetBlobSize(hDBICur Cursor, void* RecBuf, uint16_t FieldNo, uint32_t& Size) {
  return DbiCall([&] { Size = OpenedBlob(Cursor, RecBuf, FieldNo).Size(); });
}

DBIResult DbiGetBlob(hDBICur Cursor, void* RecBuf, uint16_t FieldNo, uint32_t Offset, uint32_t Len,
                     void* Dest, uint32_t& Read) {
  // Read starts at 0, so a failing call reports nothing read.
  Read = 0;
  DBIResult Result = DBIERR_NONE;
  const DBIResult Failure = DbiCall([&] {
    TDriverBlob& Blob = OpenedBlob(Cursor, RecBuf, FieldNo);
    const uint32_t Size = Blob.Size();
    // Offset 0 in an empty blob is already past the end.
    if (Offset >= Size) RaiseEngineError(DBIERR_INVALIDBLOBOFFSET);
    // Offset is below Size, so the subtraction cannot wrap. Example: Size 100, Offset 60, Len 64
    // reads 40 bytes and gives DBIERR_ENDOFBLOB; Len 40 gives DBIERR_NONE.
    const uint32_t Count = std::min(Len, Size - Offset);
    Blob.Read(Offset, Count, Dest);
    Read = Count;
    if (Count < Len) Result = DBIERR_ENDOFBLOB;
  });
  // An error raised inside wins over the end-of-blob result.
  return Failure != DBIERR_NONE ? Failure : Result;
}

DBIResult DbiFreeBlob(hDBICur Cursor, void* RecBuf, uint16_t FieldNo) {
  return DbiCall([&] { Live(Cursor).FreeBlob(RecBuf, FieldNo); });
}

}  // namespace framework
