// One thing timed alone, in a steady state of its own: a call that makes and
// frees many host objects runs faster or slower with the heap that the work
// before it left (its free lists, its trimmed top), so a size timed after a
// larger one, or in turns with it, inherits that heap. Here the heap is first
// trimmed and the call run a few times, so the batches that count meet the
// heap it leaves itself. The C library would otherwise give the top of the
// heap back to the system whenever a call frees what it made, and the next
// call would fault every page in again (a call that makes a hundred thousand
// host objects then spends most of its time in the kernel, by as much as the
// machine's load allows): so the library keeps its heap while the call is
// timed. Other processes on a shared machine only ever slow a batch down (a
// busy sibling core can halve the speed of a whole batch), so the fastest
// batch, in the thread's processor time, stands for the call.
#pragma once

#include <malloc.h>

#include <algorithm>
#include <climits>

#include "interleaved_ratio.h"

// Nanoseconds per call: the fastest of `rounds` batches of `batch` calls,
// after `warmups` calls.
template <typename Call>
double SettledNanosecondsPerCall(Call& call, int batch, int rounds, int warmups) {
  // The C library's own threshold for giving the heap's top back.
  constexpr int kLibraryTrimThreshold = 128 * 1024;
  malloc_trim(0);
  mallopt(M_TRIM_THRESHOLD, INT_MAX);
  for (int k = 0; k < warmups; ++k) call();
  double fastest = NanosecondsPerCall(call, batch);
  for (int r = 1; r < rounds; ++r) fastest = std::min(fastest, NanosecondsPerCall(call, batch));
  mallopt(M_TRIM_THRESHOLD, kLibraryTrimThreshold);
  malloc_trim(0);
  return fastest;
}
