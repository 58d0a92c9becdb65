#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <utility>

#include "framework/engine/driver.h"

namespace framework {

// A blob whose bytes are already in memory: a value held for a record not yet written, a query's
// row, a memo converted to the code page, or an empty one.
class TMemoryBlob : public TDriverBlob {
 public:
  explicit TMemoryBlob(std::string Bytes = {}) : FBytes(std::move(Bytes)) {}

  uint32_t Size() const override { return uint32_t(FBytes.size()); }
  void Read(uint32_t Offset, uint32_t Count, void* Dest) override {
    std::memcpy(Dest, FBytes.data() + Offset, Count);
  }

 private:
  std::string FBytes;
};

}  // namespace framework
