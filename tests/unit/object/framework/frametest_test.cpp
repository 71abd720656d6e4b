#include <gtest/gtest.h>

#include "hostctl/host.h"
#include "object/framework/gravitation_frametest.h"
#include "object/splines/pool/gravitation_splinehandler.h"
#include "unit/object/module/module_state_guard.h"

namespace {

// The frame self-test works on unbound handles only: whatever the mode, no
// pool block, no allocation and no spline come of it.
TEST(FrameSelfTest, LeavesNoTrace) {
  ModuleStateGuard guard;
  t_HostOS = hostctl::OsTable();
  const TSplineObjectHandlerList* pool = firstTSplineObjectHandlerList;
  const auto before = hostctl::GetAllocStats();
  const LONG modes[] = {FRAMETEST_X_QUARTER, FRAMETEST_X_THREE_QUARTERS, FRAMETEST_Y_QUARTER,
                        FRAMETEST_Y_THREE_QUARTERS, FRAMETEST_Z_QUARTER, FRAMETEST_Z_THREE_QUARTERS, 601620, 0};
  for (LONG mode : modes) {
    for (LONG position : {0, 5000, 10000, -3}) test(mode, position);
  }
  EXPECT_EQ(firstTSplineObjectHandlerList, pool);
  EXPECT_EQ(hostctl::GetAllocStats().total_allocs, before.total_allocs);
}

}  // namespace
