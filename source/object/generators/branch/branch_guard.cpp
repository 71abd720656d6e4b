/*
 * Guards an evaluation with the generator's running flag and a per-thread count; the destructor
 * undoes only what an entering constructor set.
 */
#include "object/generators/branch/branch_guard.h"

namespace {

thread_local LONG running_evaluations = 0;

}  // namespace

BranchEvaluationScope::BranchEvaluationScope(bool& running) {
  if (running || running_evaluations > branch_nesting_limit) return;
  running = true;
  running_ = &running;
  ++running_evaluations;
}

BranchEvaluationScope::~BranchEvaluationScope() {
  if (!running_) return;
  *running_ = false;
  --running_evaluations;
}
