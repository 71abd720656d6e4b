// One thing timed alone, in a steady state of its own: a call that makes and
// frees many host objects runs faster or slower with the heap that the work
// before it left (its free lists, its trimmed top), so a size timed after a
// larger one, or in turns with it, inherits that heap. Here the heap is first
// trimmed and the call run a few times, so the batches that count meet the
// heap it leaves itself; their median (in the thread's processor time) stands
// for the call.
#pragma once

#include <malloc.h>

#include <algorithm>
#include <vector>

#include "interleaved_ratio.h"

// Nanoseconds per call: the median of `rounds` batches of `batch` calls,
// after `warmups` calls.
template <typename Call>
double SettledNanosecondsPerCall(Call& call, int batch, int rounds, int warmups) {
  malloc_trim(0);
  for (int k = 0; k < warmups; ++k) call();
  std::vector<double> times;
  for (int r = 0; r < rounds; ++r) times.push_back(NanosecondsPerCall(call, batch));
  std::nth_element(times.begin(), times.begin() + rounds / 2, times.end());
  return times[static_cast<std::size_t>(rounds / 2)];
}
