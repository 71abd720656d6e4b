// Replaces the global operator new and delete of the test program with ones
// on malloc that can be made to fail (see failing_new.h).
#include "failing_new.h"

#include <atomic>
#include <malloc.h>

#include <cstdlib>
#include <new>

#include "support/high_mark.h"

namespace failing_new {
namespace {

// Calls left on this thread until the refused one, so a failure set on one thread never falls on
// another; 0 means none is planned.
thread_local std::int64_t t_countdown = 0;
thread_local bool t_stays_exhausted = false;  // the countdown stops at the failing one
// Counts only refusals made by Refused; a request refused for being above the ceiling is not
// counted.
std::atomic<std::int64_t> g_failures{0};
std::atomic<std::int64_t> g_live{0};

// Sums malloc_usable_size of each live block, which can exceed the size asked for; Give subtracts
// the same measure, so the sum returns to where it started once every block is freed.
std::atomic<std::size_t> g_live_bytes{0};
std::atomic<std::size_t> g_peak_bytes{0};

// A ceiling of 0 lets every size through.
std::atomic<std::size_t> g_largest{0};
std::atomic<std::size_t> g_ceiling{0};

// With a countdown of 3, the first two calls answer false and bring it down to 1, and the third is
// refused; the countdown then drops to 0, unless the heap stays exhausted, in which case it stays
// at 1 and every later call is refused.
bool Refused() {
  if (t_countdown <= 0) return false;
  if (t_countdown > 1) {
    --t_countdown;
    return false;
  }
  if (!t_stays_exhausted) t_countdown = 0;
  ++g_failures;
  return true;
}

// The size is recorded before the ceiling is checked, so a refused huge request still shows in
// LargestRequest.
bool AboveCeiling(std::size_t size) {
  RaiseHighMark(g_largest, size);
  const std::size_t ceiling = g_ceiling.load();
  return ceiling > 0 && size > ceiling;
}

void* Take(std::size_t size) {
  // A call refused by the countdown never reaches AboveCeiling, so its size is not recorded.
  if (Refused() || AboveCeiling(size)) return nullptr;
  // A zero-byte request still takes one byte, so that each new answers a distinct, non-null block.
  void* block = std::malloc(size ? size : 1);
  if (!block) return nullptr;
  ++g_live;
  RaiseHighMark(g_peak_bytes, g_live_bytes += malloc_usable_size(block));
  return block;
}

void Give(void* block) {
  // A null delete must change no counter.
  if (!block) return;
  --g_live;
  g_live_bytes -= malloc_usable_size(block);
  std::free(block);
}

// A refused block goes through the new handler, as the runtime's own
// operator new does: a program's handler counts it, and throws.
void* TakeOrThrow(std::size_t size) {
  // With a handler set, each refusal calls it and then asks again; only a throw from the handler,
  // or a later success, leaves the loop.
  for (;;) {
    if (void* block = Take(size)) return block;
    const std::new_handler handler = std::get_new_handler();
    if (!handler) throw std::bad_alloc();
    handler();
  }
}

// Only std::bad_alloc, whether thrown by the handler or by TakeOrThrow, is turned into null.
void* TakeOrNull(std::size_t size) noexcept {
  try {
    return TakeOrThrow(size);
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}

}  // namespace

void FailNumber(std::int64_t n) {
  // A negative n is treated as 0, which turns failures off and ends any exhausted state.
  t_countdown = n > 0 ? n : 0;
  t_stays_exhausted = false;
}
void FailFrom(std::int64_t n) {
  FailNumber(n);
  // FailFrom(0) leaves the heap unexhausted, because the flag is set only while a countdown runs.
  t_stays_exhausted = t_countdown > 0;
}
std::int64_t FailuresSoFar() { return g_failures; }
std::int64_t LiveBlocks() { return g_live; }
std::size_t LargestRequest() { return g_largest; }
std::size_t LiveBytes() { return g_live_bytes; }
std::size_t PeakLiveBytes() { return g_peak_bytes; }
// The peak starts again from what is live now, not from zero.
void ResetPeakLiveBytes() { g_peak_bytes = g_live_bytes.load(); }
void ResetLargestRequest(std::size_t ceiling) {
  g_largest = 0;
  g_ceiling = ceiling;
}

}  // namespace failing_new

// Every form, plain or array, throwing or nothrow, goes through Take and Give, so the counters see
// them all; the sized deletes ignore the size and measure the block themselves.
void* operator new(std::size_t size) { return failing_new::TakeOrThrow(size); }
void* operator new[](std::size_t size) { return failing_new::TakeOrThrow(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return failing_new::TakeOrNull(size); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return failing_new::TakeOrNull(size); }
void operator delete(void* block) noexcept { failing_new::Give(block); }
void operator delete[](void* block) noexcept { failing_new::Give(block); }
void operator delete(void* block, std::size_t) noexcept { failing_new::Give(block); }
void operator delete[](void* block, std::size_t) noexcept { failing_new::Give(block); }
void operator delete(void* block, const std::nothrow_t&) noexcept { failing_new::Give(block); }
void operator delete[](void* block, const std::nothrow_t&) noexcept { failing_new::Give(block); }
