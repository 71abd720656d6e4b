/*
 * Replaces the C library's malloc family with wrappers that forward to the `__libc_` entry points
 * and keep a running count of the usable bytes in use. Each new block adds its
 * `malloc_usable_size` to `g_live`, and the new total is passed to `RaiseHighMark` with `g_peak`.
 * `free` and `realloc` subtract the old block's usable size.
 */
#include "counting_heap.h"

#include <malloc.h>

#include <atomic>
#include <cerrno>

#include "support/high_mark.h"

// The C library's own entry points, which the wrappers below forward to.
extern "C" {
void* __libc_malloc(std::size_t size);
void* __libc_calloc(std::size_t count, std::size_t size);
void* __libc_realloc(void* block, std::size_t size);
void __libc_free(void* block);
void* __libc_memalign(std::size_t alignment, std::size_t size);
}

namespace {

std::atomic<std::size_t> g_live{0};
std::atomic<std::size_t> g_peak{0};

// Counts usable size rather than requested size, so `Uncount` subtracts exactly what was added; a
// null block counts nothing.
void* Counted(void* block) {
  if (!block) return block;
  const std::size_t size = malloc_usable_size(block);
  RaiseHighMark(g_peak, g_live.fetch_add(size, std::memory_order_relaxed) + size);
  return block;
}

void Uncount(void* block) {
  if (block) g_live.fetch_sub(malloc_usable_size(block), std::memory_order_relaxed);
}

bool IsPowerOfTwo(std::size_t n) { return n && !(n & (n - 1)); }

}  // namespace

namespace counting_heap {

std::size_t LiveBytes() { return g_live.load(std::memory_order_relaxed); }
std::size_t PeakBytes() { return g_peak.load(std::memory_order_relaxed); }
// The new peak starts from the current live bytes, not zero.
void ResetPeak() { g_peak.store(LiveBytes(), std::memory_order_relaxed); }

}  // namespace counting_heap

extern "C" {

void* malloc(std::size_t size) noexcept { return Counted(__libc_malloc(size)); }
void* calloc(std::size_t count, std::size_t size) noexcept { return Counted(__libc_calloc(count, size)); }
void free(void* block) noexcept {
  Uncount(block);
  __libc_free(block);
}
void* realloc(void* block, std::size_t size) noexcept {
  // The old size is read before the call, because the block may be moved or freed by it.
  const std::size_t old = block ? malloc_usable_size(block) : 0;
  void* moved = __libc_realloc(block, size);
  // A failed resize keeps the old block; a resize to nothing frees it.
  if (moved || size == 0) g_live.fetch_sub(old, std::memory_order_relaxed);
  return Counted(moved);
}
void* memalign(std::size_t alignment, std::size_t size) noexcept {
  return Counted(__libc_memalign(alignment, size));
}
void* aligned_alloc(std::size_t alignment, std::size_t size) noexcept {
  return Counted(__libc_memalign(alignment, size));
}
int posix_memalign(void** out, std::size_t alignment, std::size_t size) noexcept {
  // For example, an alignment of 4 on a 64-bit target gives EINVAL (4 % 8 != 0), and `*out` is
  // left untouched.
  if (!IsPowerOfTwo(alignment) || alignment % sizeof(void*) != 0) return EINVAL;
  void* block = Counted(__libc_memalign(alignment, size));
  if (!block) return ENOMEM;
  *out = block;
  return 0;
}
void* valloc(std::size_t size) noexcept { return Counted(__libc_memalign(4096, size)); }

}  // extern "C"
