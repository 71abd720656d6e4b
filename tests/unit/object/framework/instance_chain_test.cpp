// Instance chains too long to follow, and generators that reach their own
// build through instances: no recursion per link, no build of itself.
#include <gtest/gtest.h>

#include <vector>

#include "hostctl/scene.h"
#include "hostctl/scene_fixture.h"
#include "object/splines/pool/gravitation_instances.h"
#include "support/small_stack.h"
#include "unit/object/framework/grid/grid_fixture.h"

namespace {

// Instances 0..n-1 in one document, each linking to the next; the last links
// to `end` (may be null).
class InstanceChain {
 public:
  InstanceChain(BaseDocument* doc, int n, BaseObject* end) {
    for (int i = 0; i < n; ++i) {
      BaseObject* instance = BaseObject::Alloc(HOST_OBJECT_INSTANCE);
      if (!instance) return;
      doc->InsertObject(instance, nullptr, nullptr);
      links_.push_back(instance);
    }
    for (std::size_t i = 0; i < links_.size(); ++i) {
      BaseObject* next = i + 1 < links_.size() ? links_[i + 1] : end;
      links_[i]->GetDataInstance()->SetLink(INSTANCEOBJECT_LINK, next);
    }
  }
  BaseObject* first() const { return links_.empty() ? nullptr : links_.front(); }
  std::size_t size() const { return links_.size(); }

 private:
  std::vector<BaseObject*> links_;
};

class InstanceChainTest : public ::testing::Test {
 protected:
  hostctl::SceneGuard scene_guard_;
};

TEST_F(InstanceChainTest, ChainLongerThanAnyNestingResolvesToNothing) {
  hostctl::SceneFixture scene({hostctl::Obj("S", HOST_OBJECT_SPLINE)});
  ASSERT_TRUE(scene.ok());
  InstanceChain chain(scene.doc(), 50000, scene["S"]);
  ASSERT_EQ(chain.size(), 50000u);
  BaseObject* real = scene["S"];
  Bool cycle = FALSE, spline = TRUE;
  BaseObject* found = nullptr;
  ASSERT_TRUE(RunOnSmallStack([&] {
    real = eval_instance_object(chain.first(), nullptr);
    cycle = check_instance_zyklisch(chain.first(), nullptr, nullptr);
    spline = check_instanceobject_is_spline(chain.first(), found, nullptr, 1);
  }));
  EXPECT_EQ(real, nullptr);
  EXPECT_TRUE(cycle);
  EXPECT_FALSE(spline);
}

TEST_F(InstanceChainTest, ChainWithinTheLimitIsFollowedToItsEnd) {
  hostctl::SceneFixture scene({hostctl::Obj("S", HOST_OBJECT_SPLINE)});
  ASSERT_TRUE(scene.ok());
  InstanceChain chain(scene.doc(), max_instance_chain - 1, scene["S"]);
  BaseObject* real = nullptr;
  ASSERT_TRUE(RunOnSmallStack([&] { real = eval_instance_object(chain.first(), nullptr); }));
  EXPECT_EQ(real, scene["S"]);
  EXPECT_FALSE(check_instance_zyklisch(chain.first(), nullptr, nullptr));
}

// Two grids, each reading the other through an instance among its inputs:
// each build goes on without the input that leads back into itself. Each grid
// is asked twice in the evaluation: once by the host, once through the other
// grid's instance, whose request into the first grid's own build answers
// nothing. Without that answer the grids would ask each other until the
// host's nesting limit stops them.
class GridRingTest : public grid_test::GridFixture {};

TEST_F(GridRingTest, GridsReadingEachOtherThroughInstancesEvaluate) {
  hostctl::SceneFixture scene({hostctl::Obj("keep")});
  ASSERT_TRUE(scene.ok());
  BaseObject* a = NewGrid();
  BaseObject* b = NewGrid();
  ASSERT_TRUE(a && b);
  scene.doc()->InsertObject(a, nullptr, nullptr);
  scene.doc()->InsertObject(b, nullptr, nullptr);
  AddStraightInputs(a);
  AddStraightInputs(b);
  for (auto [parent, target] : {std::pair{a, b}, std::pair{b, a}}) {
    BaseObject* instance = BaseObject::Alloc(HOST_OBJECT_INSTANCE);
    ASSERT_NE(instance, nullptr);
    instance->GetDataInstance()->SetLink(INSTANCEOBJECT_LINK, target);
    instance->InsertUnderLast(parent);
  }
  scene.doc()->ExecutePasses(nullptr, TRUE, TRUE, TRUE, 0);
  EXPECT_EQ(hostctl::CacheRecordOf(*a).requests, 2);
  EXPECT_EQ(hostctl::CacheRecordOf(*b).requests, 2);
  EXPECT_NE(a->GetCache(), nullptr);
  EXPECT_NE(b->GetCache(), nullptr);
}

}  // namespace
