// The test program's own operator new, which tests can make fail, to show that
// host functions answer null instead of letting std::bad_alloc escape.
#pragma once

#include <cstdint>

namespace failing_new {

// The n-th operator new on this thread from now fails (1 = the next one): the
// throwing forms throw std::bad_alloc, the nothrow forms answer null. 0 turns
// it off.
void FailNumber(std::int64_t n);
// Blocks from operator new not yet deleted, on every thread.
std::int64_t LiveBlocks();

// RAII guard: no injected failure on both ends of its scope.
class Guard {
 public:
  Guard() { FailNumber(0); }
  ~Guard() { FailNumber(0); }
  Guard(const Guard&) = delete;
  Guard& operator=(const Guard&) = delete;
};

}  // namespace failing_new
