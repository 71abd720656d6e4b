/*
 * Checks that CalcSpline answers 0 while t_HostOS is unbound, and once bound returns whatever the
 * table's Shader CalcSpline returns for the same arguments.
 */
#include <gtest/gtest.h>

#include "unit/object/module/module_state_guard.h"

namespace {

TEST(CalcSplineGlueTest, ReachesTheHostThroughTheBoundTable) {
  ModuleStateGuard guard;
  const Real knots[] = {0, 0.2, 0.9, 1};
  EXPECT_EQ(CalcSpline(0.5, knots, 4), 0);  // no table bound yet
  t_HostOS = hostctl::OsTable();
  for (Real x : {0.0, 0.1, 1.0 / 3, 0.77, 1.0}) {
    EXPECT_EQ(CalcSpline(x, knots, 4), hostctl::OsTable()->Shader->CalcSpline(x, knots, 4)) << x;
  }
  EXPECT_DOUBLE_EQ(CalcSpline(2.0 / 3, knots, 4), 0.9);
}

}  // namespace
