#pragma once

#include <cstdint>

#include "framework/engine/engine_cursor.h"
#include "framework/engine/engine_errors.h"

namespace framework {

// The engine calls: a cursor's handle is its address, a filter's handle the filter's. A null
// handle, or one of a cursor or filter that is gone, gives DBIERR_INVALIDHANDLE. A failing call
// returns its code; Check raises it with the error behind it.
using hDBICur = TEngineCursor*;
using hDBIFilter = TCursorFilter*;

enum DBILockType : uint8_t { dbiNOLOCK, dbiREADLOCK, dbiWRITELOCK };
enum DBIOpenMode : uint8_t { dbiREADWRITE, dbiREADONLY };

// Adds a filter, inactive; Priority orders the filters' calls (lowest first). CanExpr must be
// null: the engine filters by callback only.
DBIResult DbiAddFilter(hDBICur Cursor, uintptr_t ClientData, uint16_t Priority, bool CanAbort,
                       const void* CanExpr, pfGENFilter Callback, hDBIFilter& Filter);
DBIResult DbiActivateFilter(hDBICur Cursor, hDBIFilter Filter);
DBIResult DbiDeactivateFilter(hDBICur Cursor, hDBIFilter Filter);
DBIResult DbiDropFilter(hDBICur Cursor, hDBIFilter Filter);

// The crack before the first record.
DBIResult DbiSetToBegin(hDBICur Cursor);
// One field of the record in RecBuf, in native format, into Dest (which holds 256 bytes); Blank
// tells a null field. A blob field copies nothing, sets Blank and gives DBIERR_NOTSUPPORTED.
DBIResult DbiGetField(hDBICur Cursor, uint16_t FieldNo, const void* RecBuf, void* Dest,
                      bool& Blank);
// Puts the cursor on the record whose image Key is (with DirectKey False, Fields and Len 0): the
// same record, by its identity, even when its key changed; its current image into RecBuf when
// that is not null. DBIERR_RECNOTFOUND when it is gone, out of the range or filtered out.
DBIResult DbiGetRecordForKey(hDBICur Cursor, bool DirectKey, uint16_t Fields, uint16_t Len,
                             const void* Key, void* RecBuf);
// The record the cursor stands on, as it moved onto it; DBIERR_BOF or DBIERR_EOF on a crack.
DBIResult DbiGetRecord(hDBICur Cursor, DBILockType Lock, void* RecBuf, void* RecProps);

// A blob field of the record in RecBuf, opened for reading (a null field as an empty blob).
DBIResult DbiOpenBlob(hDBICur Cursor, void* RecBuf, uint16_t FieldNo, DBIOpenMode Mode);
DBIResult DbiGetBlobSize(hDBICur Cursor, void* RecBuf, uint16_t FieldNo, uint32_t& Size);
// Reads up to Len bytes at Offset: DBIERR_NONE when Len bytes were read, DBIERR_ENDOFBLOB when
// fewer were (the last piece), DBIERR_INVALIDBLOBOFFSET at or past the end (an empty blob too).
DBIResult DbiGetBlob(hDBICur Cursor, void* RecBuf, uint16_t FieldNo, uint32_t Offset, uint32_t Len,
                     void* Dest, uint32_t& Read);
DBIResult DbiFreeBlob(hDBICur Cursor, void* RecBuf, uint16_t FieldNo);

}  // namespace framework
