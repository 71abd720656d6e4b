// Rounds of a measurement spread over the processors the process may run on.
// On a virtual machine the processors are not alike: one whose physical core
// or cache another tenant of the host keeps busy runs memory-heavy work half
// as fast again, for seconds at a time, while the machine itself looks idle
// (no steal time, no page faults). A thread that stays on such a processor
// makes every round of a run slow, so the fastest round no longer stands for
// the code. Each round here runs on the next processor in turn, and the
// thread's own placement comes back afterwards.
#pragma once

#include <sched.h>

#include <algorithm>
#include <vector>

class ProcessorRounds {
 public:
  ProcessorRounds() {
    if (sched_getaffinity(0, sizeof(original_), &original_) != 0) return;
    for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu) {
      if (CPU_ISSET(cpu, &original_)) processors_.push_back(cpu);
    }
  }
  ~ProcessorRounds() {
    if (!processors_.empty()) (void)sched_setaffinity(0, sizeof(original_), &original_);
  }
  ProcessorRounds(const ProcessorRounds&) = delete;
  ProcessorRounds& operator=(const ProcessorRounds&) = delete;

  // One round per processor, and never fewer than `at_least`.
  int Count(int at_least) const { return std::max(at_least, static_cast<int>(processors_.size())); }

  // Moves the calling thread to the processor of round `round`; where the
  // placement cannot be read or set, the round runs wherever it is.
  void Enter(int round) const {
    if (processors_.empty()) return;
    cpu_set_t one;
    CPU_ZERO(&one);
    CPU_SET(processors_[static_cast<std::size_t>(round) % processors_.size()], &one);
    (void)sched_setaffinity(0, sizeof(one), &one);
  }

 private:
  cpu_set_t original_{};
  std::vector<int> processors_;
};
