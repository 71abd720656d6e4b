// Processor time of the calling thread, for benchmarks that time two things
// against each other in one run: on a shared machine the wall clock also
// counts the time other processes hold the processor.
#pragma once

#include <time.h>

inline double ThreadCpuNanoseconds() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) * 1e9 + static_cast<double>(now.tv_nsec);
}
