// Runs a piece of work with every allocation failing in turn and checks that
// each run gives all of its result or none, and leaves no pool entry, host
// node or host block behind.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "hostctl/host.h"
#include "hostctl/scene.h"
#include "unit/object/splines/ops/failure_injection.h"
#include "unit/object/splines/ops/spline_test_support.h"

namespace failing_allocations_detail {

// Allocations of `kind` refused so far: the table's (with the memory of the
// SDK's value types) or the scene graph's (nodes, clones, alias translators,
// variable-tag records).
inline std::int64_t RefusedSoFar(failure_test::Failing kind) {
  return kind == failure_test::Failing::kScene ? hostctl::SceneAllocationsRefused()
                                               : hostctl::GetAllocStats().refused_allocs;
}

}  // namespace failing_allocations_detail

// Runs `work` with the first, second, ... allocation of `kind` (the table's
// or the scene graph's) failing until a run meets no failure; after each run
// and `release` the pool entries, host nodes and host blocks are what they
// were before the first run. `work`
// answers what its run gave, in a form that tells a whole result from a part
// of it (a count of points or placements, a description): a run that met no
// failure must give `whole`, and one that met a failure `whole` or `none`,
// since a generator that loses an allocation gives all of its output or
// nothing.
template <class Work, class Release, class Result>
void ExpectEveryFailingAllocationGivesAllOrNothing(Work work, Release release, const Result& whole,
                                                   const Result& none,
                                                   failure_test::Failing kind = failure_test::Failing::kTable,
                                                   std::int64_t most_allocations = 500) {
  namespace detail = failing_allocations_detail;
  const LONG entries = spline_test::BoundEntries();
  const std::int64_t nodes = hostctl::LiveNodesTotal();
  const std::int64_t blocks = hostctl::GetAllocStats().live_blocks;
  bool met_no_failure = false;
  std::int64_t n = 1;
  for (; !met_no_failure && n < most_allocations; ++n) {
    SCOPED_TRACE("allocation " + std::to_string(n) + " failing");
    const std::int64_t refused = detail::RefusedSoFar(kind);
    failure_test::Arm(kind, n);
    const Result result = work();
    failure_test::Disarm();
    met_no_failure = detail::RefusedSoFar(kind) == refused;
    if (met_no_failure) {
      EXPECT_EQ(result, whole) << "the run that met no failure";
    } else {
      EXPECT_TRUE(result == whole || result == none)
          << ::testing::PrintToString(result) << " is neither the whole result "
          << ::testing::PrintToString(whole) << " nor none " << ::testing::PrintToString(none);
    }
    release();
    ASSERT_EQ(spline_test::BoundEntries(), entries);
    ASSERT_EQ(hostctl::LiveNodesTotal(), nodes);
    ASSERT_EQ(hostctl::GetAllocStats().live_blocks, blocks);
  }
  EXPECT_TRUE(met_no_failure) << "no run of " << most_allocations << " met no failure";
  EXPECT_GT(n, 2) << "the work met no failure at all";
}

// The walk above for work that answers only whether its result is right (a
// run that met no failure must answer true): for work whose result has no
// parts.
template <class Work, class Release>
void ExpectEveryFailingAllocationLeavesNothing(Work work, Release release, std::int64_t most_allocations = 500) {
  ExpectEveryFailingAllocationGivesAllOrNothing([&work] { return static_cast<bool>(work()); }, release, true,
                                                false, failure_test::Failing::kTable, most_allocations);
}
