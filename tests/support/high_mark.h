// A high-water mark that threads raise at the same time, without allocating:
// the replaced allocators of the test and benchmark programs keep their
// largest request and their peak of bytes in use with it.
#pragma once

#include <atomic>
#include <cstddef>

// Raises `mark` to `value` unless it already stands at least as high.
inline void RaiseHighMark(std::atomic<std::size_t>& mark, std::size_t value) {
  std::size_t seen = mark.load(std::memory_order_relaxed);
  while (value > seen && !mark.compare_exchange_weak(seen, value, std::memory_order_relaxed)) {
  }
}
