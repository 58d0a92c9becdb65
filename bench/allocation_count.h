#pragma once

#include <cstddef>

// The bytes held through operator new across the whole benchmark program, counted by the
// allocator's usable size of each block, so that a measured structure is charged what it really
// takes from the heap (slack of a grown vector included, a short string kept inside its object
// not).
namespace bench {

size_t LiveBytes();
// The most LiveBytes has been since the last ResetPeakBytes.
size_t PeakBytes();
void ResetPeakBytes();

}  // namespace bench
