/*
 * Replaces the global operator new and delete so that each heap block taken through them is
 * charged its usable size to a running total (Live) and a high-water mark (Peak), both relaxed
 * atomics. LiveBytes and PeakBytes read them, and ResetPeakBytes lowers the mark to the current
 * total.
 */
#include "allocation_count.h"

#include <malloc.h>

#include <atomic>
#include <cstdlib>
#include <new>

namespace bench {

namespace {

std::atomic<size_t> Live{0}, Peak{0};

void* Take(size_t Size) {
  // A zero-size request takes one byte, so every new still returns a distinct block.
  void* Block = std::malloc(Size ? Size : 1);
  if (!Block) throw std::bad_alloc();
  // fetch_add returns the old total, so the size is added again to get the new one.
  const size_t Now = Live.fetch_add(malloc_usable_size(Block), std::memory_order_relaxed) +
                     malloc_usable_size(Block);
  size_t Most = Peak.load(std::memory_order_relaxed);
  // A failed exchange reloads Most; the loop ends once Peak is at least Now.
  while (Now > Most && !Peak.compare_exchange_weak(Most, Now, std::memory_order_relaxed)) {
  }
  return Block;
}

void Give(void* Block) {
  if (!Block) return;
  Live.fetch_sub(malloc_usable_size(Block), std::memory_order_relaxed);
  std::free(Block);
}

}  // namespace

size_t LiveBytes() {
  return Live.load(std::memory_order_relaxed);
}

size_t PeakBytes() {
  return Peak.load(std::memory_order_relaxed);
}

void ResetPeakBytes() {
  Peak.store(Live.load(std::memory_order_relaxed), std::memory_order_relaxed);
}

}  // namespace bench

void* operator new(size_t Size) {
  return bench::Take(Size);
}

void* operator new[](size_t Size) {
  return bench::Take(Size);
}

void operator delete(void* Block) noexcept {
  bench::Give(Block);
}

void operator delete[](void* Block) noexcept {
  bench::Give(Block);
}

// The passed size is ignored, because the block was charged its usable size.
void operator delete(void* Block, size_t) noexcept {
  bench::Give(Block);
}

void operator delete[](void* Block, size_t) noexcept {
  bench::Give(Block);
}
