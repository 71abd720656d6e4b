// How branch evaluations may nest. A generator asked for its output while it
// is being evaluated (an instance, or a nested generator, that leads back to
// it) yields nothing to that request, and evaluations stop nesting at a fixed
// depth, so that neither a loop in the scene nor a very deep one runs the
// stack out.
#pragma once

#include "hostsdk/hs_types.h"

// Evaluations that may run inside a top-level one on the same thread.
inline constexpr LONG branch_nesting_limit = 64;

// Entered for the lifetime of one evaluation when the generator is not being
// evaluated already and the nesting limit is not reached.
class BranchEvaluationScope {
 public:
  explicit BranchEvaluationScope(bool& running);
  ~BranchEvaluationScope();
  BranchEvaluationScope(const BranchEvaluationScope&) = delete;
  BranchEvaluationScope& operator=(const BranchEvaluationScope&) = delete;

  bool entered() const { return running_ != nullptr; }

 private:
  bool* running_ = nullptr;
};
