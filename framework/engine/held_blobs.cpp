/*
 * Keeps blob bytes in a map by number and writes only that number into a record buffer's blob
 * slot.
 */
#include "framework/engine/held_blobs.h"

#include <utility>

#include "framework/engine/engine_errors.h"

namespace framework {

void THeldBlobs::Hold(const TRecordLayout& Layout, void* RecBuf, int FieldNo, std::string Bytes) {
  // Numbers only grow, so a number is never given twice, even after Clear.
  const TBlobRef Ref{0, ++FLast, 0};
  Layout.SetField(RecBuf, FieldNo, &Ref);
  FValues.emplace(Ref.Held, std::move(Bytes));
}

const std::string& THeldBlobs::Bytes(int64_t Held) const {
  const auto Found = FValues.find(Held);
  if (Found == FValues.end())
    RaiseEngineError(DBIERR_INVALIDHANDLE, "blob value " + std::to_string(Held) + " is not held");
  return Found->second;
}

}  // namespace framework
