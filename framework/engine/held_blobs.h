#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "framework/engine/record_layout.h"

namespace framework {

// Blob values a cursor holds in memory for record buffers until they are written: a buffer's blob
// slot refers to one by number, so that buffers stay fixed bytes that may be copied whole. Bytes
// are in the code page for a memo, as they stand for any other blob.
class THeldBlobs {
 public:
  // Makes the field of RecBuf refer to Bytes, held from now on.
  void Hold(const TRecordLayout& Layout, void* RecBuf, int FieldNo, std::string Bytes);
  // Raises EDBEngineError DBIERR_INVALIDHANDLE for a number no longer held.
  const std::string& Bytes(int64_t Held) const;
  // Every value held so far is let go: buffers referring to one can no longer be read or written.
  void Clear() { FValues.clear(); }

 private:
  std::map<int64_t, std::string> FValues;
  int64_t FLast = 0;
};

}  // namespace framework
