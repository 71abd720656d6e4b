// The test program's own operator new, which tests can make fail, to show that
// host functions answer null instead of letting std::bad_alloc escape.
#pragma once

#include <cstddef>
#include <cstdint>

namespace failing_new {

// The n-th operator new on this thread from now fails (1 = the next one): the
// throwing forms throw std::bad_alloc, the nothrow forms answer null. 0 turns
// it off. As with the runtime's own operator new, a refusal first calls the
// new handler a test set (std::set_new_handler), which must throw.
void FailNumber(std::int64_t n);
// As FailNumber, but the heap then stays exhausted: the n-th operator new on
// this thread from now and every one after it fail, until FailNumber(0).
void FailFrom(std::int64_t n);
// The failures FailNumber made happen since the program started, on every
// thread: read before and after some work, a difference says it met one.
std::int64_t FailuresSoFar();
// Blocks from operator new not yet deleted, on every thread.
std::int64_t LiveBlocks();
// The largest size asked of operator new since the last reset, on every
// thread; requests above `ceiling` fail (0: no ceiling), so that a test can
// see a huge request without the memory being taken.
std::size_t LargestRequest();
void ResetLargestRequest(std::size_t ceiling);
// Bytes of the blocks from operator new not yet deleted, on every thread (as
// the C library counts a block's size), and their highest mark since the last
// reset, so that a test bounds what a piece of work holds at once.
std::size_t LiveBytes();
std::size_t PeakLiveBytes();
void ResetPeakLiveBytes();

// What `work` gave with the n-th operator new from its start failing: its
// answer (a value-initialised one when an exception left it), whether an
// exception left it, and whether it met the failure at all.
template <class Answer>
struct FailingRun {
  Answer answer{};
  bool threw = false;
  bool met_failure = false;
};

// RAII guard: no injected failure on both ends of its scope.
class Guard {
 public:
  Guard() { Reset(); }
  ~Guard() { Reset(); }
  Guard(const Guard&) = delete;
  Guard& operator=(const Guard&) = delete;

 private:
  static void Reset() {
    FailNumber(0);
    ResetLargestRequest(0);
  }
};

template <class Work>
auto RunFailing(std::int64_t n, Work work) {
  FailingRun<decltype(work())> run;
  const std::int64_t failures = FailuresSoFar();
  {
    Guard guard;
    FailNumber(n);
    try {
      run.answer = work();
    } catch (...) {
      run.threw = true;
    }
  }
  run.met_failure = FailuresSoFar() != failures;
  return run;
}

}  // namespace failing_new
