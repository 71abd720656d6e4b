// One thing timed alone, in a steady state of its own: a call that makes and
// frees many host objects runs faster or slower with the heap that the work
// before it left (its free lists, its trimmed top), so a size timed after a
// larger one, or in turns with it, inherits that heap. Here the heap is first
// trimmed and the call run a few times, so the batches that count meet the
// heap it leaves itself. Other processes on a shared machine only ever slow a
// batch down (a busy sibling core can halve the speed of a whole batch), so
// the fastest batch, in the thread's processor time, stands for the call.
#pragma once

#include <malloc.h>

#include <algorithm>

#include "interleaved_ratio.h"

// Nanoseconds per call: the fastest of `rounds` batches of `batch` calls,
// after `warmups` calls.
template <typename Call>
double SettledNanosecondsPerCall(Call& call, int batch, int rounds, int warmups) {
  malloc_trim(0);
  for (int k = 0; k < warmups; ++k) call();
  double fastest = NanosecondsPerCall(call, batch);
  for (int r = 1; r < rounds; ++r) fastest = std::min(fastest, NanosecondsPerCall(call, batch));
  return fastest;
}
