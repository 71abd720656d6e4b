// The C heap, counted: the executable that links counting_heap.cpp wraps the C
// library's malloc family and keeps the bytes in use and their highest mark,
// so a benchmark reads what a piece of work holds at its peak, host and module
// together. Only for a benchmark executable of its own: the counting slows
// every allocation of the process.
#pragma once

#include <cstddef>

namespace counting_heap {

// Usable bytes of the blocks in use now.
std::size_t LiveBytes();
// The most bytes in use at once since the last ResetPeak.
std::size_t PeakBytes();
// Starts a new peak from the bytes in use now.
void ResetPeak();

}  // namespace counting_heap
