// Runs a piece of work with every allocation failing in turn and checks that
// each run leaves no pool entry, host node or host block behind.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>

#include "hostctl/host.h"
#include "hostctl/scene.h"
#include "unit/object/splines/ops/spline_test_support.h"

// Runs `work` with the first, second, ... allocation failing until a run
// meets no failure; after each run and `release` the pool entries, host
// nodes and host blocks are what they were before the first run. `work`
// answers whether its result is right for a run that met no failure.
template <class Work, class Release>
void ExpectEveryFailingAllocationLeavesNothing(Work work, Release release, std::int64_t most_allocations = 500) {
  const LONG entries = spline_test::BoundEntries();
  const std::int64_t nodes = hostctl::LiveNodesTotal();
  const std::int64_t blocks = hostctl::GetAllocStats().live_blocks;
  bool whole = false;
  for (std::int64_t n = 1; !whole && n < most_allocations; ++n) {
    const std::int64_t refused = hostctl::GetAllocStats().refused_allocs;
    bool right = false;
    {
      hostctl::AllocFailureGuard failures;
      hostctl::FailAllocationNumber(n);
      right = work();
    }
    whole = hostctl::GetAllocStats().refused_allocs == refused;
    EXPECT_TRUE(right || !whole) << n;
    release();
    ASSERT_EQ(spline_test::BoundEntries(), entries) << n;
    ASSERT_EQ(hostctl::LiveNodesTotal(), nodes) << n;
    ASSERT_EQ(hostctl::GetAllocStats().live_blocks, blocks) << n;
  }
  EXPECT_TRUE(whole);
}
