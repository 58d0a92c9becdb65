#pragma once

#include <cstdint>
#include <string_view>

namespace framework {

// A 64-bit fingerprint of a run of bytes given in pieces: the same bytes, however split, give
// the same value. It is keyed (SipHash-2-4) with a key drawn once per process, so that no content
// can be made to match another's fingerprint on purpose; by chance two differ in one of 2^64.
class TFingerprint {
 public:
  TFingerprint();
  void Add(std::string_view Bytes);
  // Never 0, which stands for no fingerprint taken.
  uint64_t Value() const;

 private:
  void Mix(uint64_t Word);

  uint64_t FState[4];
  uint64_t FPending = 0;
  uint64_t FLength = 0;
};

}  // namespace framework
