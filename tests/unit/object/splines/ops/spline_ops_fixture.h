// The fixture of the spline operation tests: the host table bound (so
// allocation failures can be injected), no documents, no modeling-command
// failures, and an empty spline pool, on both ends of every test.
#pragma once

#include <gtest/gtest.h>

#include "hostctl/modeling.h"
#include "unit/object/module/module_state_guard.h"
#include "unit/object/splines/ops/spline_test_support.h"

class SplineOpsTest : public ::testing::Test {
 protected:
  void SetUp() override { t_HostOS = hostctl::OsTable(); }

  ModuleStateGuard state_;
  hostctl::SceneGuard scene_guard_;
  hostctl::ModelingGuard modeling_guard_;
  spline_test::SplinePoolGuard pool_guard_;
};
