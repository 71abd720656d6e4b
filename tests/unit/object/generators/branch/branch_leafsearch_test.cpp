// Which tagged children of the generator become leaves.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "support/param_name.h"
#include "unit/object/generators/branch/branch_fixture.h"

namespace {

using branch_test::BranchFixture;

enum class Child { spline, empty_spline, null_group, nested_generator };

struct LeafCase {
  std::string name;
  Child child;
  int tag;  // -1 none, 0 off, 1 on
  bool want_leaf;
};
void PrintTo(const LeafCase& c, std::ostream* os) { *os << c.name; }

class LeafClassifyTest : public BranchFixture, public ::testing::WithParamInterface<LeafCase> {
 protected:
  BaseObject* MakeChild(Child kind) {
    switch (kind) {
      case Child::spline: return spline_test::MakeSpline({{10, 0, 0}, {10, 0, 30}});
      case Child::empty_spline: return spline_test::MakeSpline({});
      case Child::null_group: return BaseObject::Alloc(HOST_OBJECT_NULL);
      case Child::nested_generator: return BaseObject::Alloc(Simpbranch_EXPeriment::plugin_id);
    }
    return nullptr;
  }
};

TEST_P(LeafClassifyTest, OnlyActiveTaggedSplinesBecomeLeaves) {
  const LeafCase& c = GetParam();
  BaseObject* child = MakeChild(c.child);
  ASSERT_NE(child, nullptr);
  child->InsertUnderLast(op_);
  if (c.tag >= 0) AddBranchinfo(child)->GetDataInstance()->SetBool(BRANCHINFO_ON, c.tag ? TRUE : FALSE);
  Hobj_and_info leaf;
  EXPECT_EQ(branch().clssfy_leave_obj(op_, child, leaf, 0, 375, nullptr), c.want_leaf ? TRUE : FALSE);
  if (!c.want_leaf) {
    EXPECT_EQ(leaf.leaf_class, LEAF_UNCLASSIFIED);
    return;
  }
  EXPECT_EQ(leaf.leaf_class, LEAF_SPLINE);
  EXPECT_EQ(leaf.leaf_object, child);
  EXPECT_EQ(leaf.leaf_spline.GetPointCount(), 2);
  EXPECT_EQ(leaf.leaf_spline.InfoEvalSplinePointUTN(0.0, 1), LVector(10, 0, 0));
}

INSTANTIATE_TEST_SUITE_P(Children, LeafClassifyTest,
                         ::testing::Values(LeafCase{"TaggedSpline", Child::spline, 1, true},
                                           LeafCase{"TagOff", Child::spline, 0, false},
                                           LeafCase{"NoTag", Child::spline, -1, false},
                                           LeafCase{"SplineWithoutPoints", Child::empty_spline, 1, false},
                                           LeafCase{"NullGroupNotYet", Child::null_group, 1, false},
                                           LeafCase{"NestedGeneratorNotYet", Child::nested_generator, 1, false}),
                         ParamName());

// A trunk of two segments with the given enabled and tagged siblings.
class LeafSearchTest : public BranchFixture {
 protected:
  BaseObject* AddSpline(bool tagged, bool enabled = true) {
    BaseObject* s = spline_test::MakeSpline({{0, 0, 0}, {0, 0, 30}});
    s->InsertUnderLast(op_);
    if (tagged) AddBranchinfo(s);
    s->SetDeformMode(enabled ? TRUE : FALSE);
    return s;
  }
  LONG Search(BaseObject* trunk, LONG candidates, bool per_segment) {
    bc().SetBool(BRANCH_PER_SEGMENT, per_segment ? TRUE : FALSE);
    branch().Simpbranch_EXPeriment_process_user_settings(op_);
    state_.evaluation.generator = op_;
    state_.segment_count = 2;
    EXPECT_TRUE(state_.leaves.alloc(candidates * 2));
    Hleafsearch_parmsA start;
    start.trunk_object = trunk;
    return branch().create_input_splinelist_getleaves(op_, 0, 2, start, state_);
  }
  SimEX_parmrec_I state_;
};

TEST_F(LeafSearchTest, PerSegmentEveryTaggedChildLeavesOnEverySegment) {
  AddSpline(true);  // before the trunk: never a candidate
  BaseObject* trunk = AddSpline(false);
  BaseObject* leaf = AddSpline(true);
  AddSpline(false);
  ASSERT_EQ(Search(trunk, 2, true), 2);
  EXPECT_EQ(state_.leaf_count, 2);
  for (LONG k = 0; k < 2; ++k) {
    EXPECT_EQ(state_.leaves.data[k].leaf_object, leaf) << k;
    EXPECT_EQ(state_.leaves.data[k].pass_index, k) << k;
    EXPECT_EQ(state_.leaves.data[k].evaluation.generator, op_) << k;
  }
}

TEST_F(LeafSearchTest, OverTheSummedTrunkEveryTaggedChildLeavesOnce) {
  BaseObject* trunk = AddSpline(false);
  BaseObject* first = AddSpline(true);
  BaseObject* second = AddSpline(true);
  ASSERT_EQ(Search(trunk, 2, false), 2);
  EXPECT_EQ(state_.leaves.data[0].leaf_object, first);
  EXPECT_EQ(state_.leaves.data[1].leaf_object, second);
  EXPECT_EQ(state_.leaves.data[1].pass_index, 0);
}

TEST_F(LeafSearchTest, DisabledChildIsNoCandidate) {
  BaseObject* trunk = AddSpline(false);
  AddSpline(true, false);
  EXPECT_EQ(Search(trunk, 1, true), 0);
}

TEST_F(LeafSearchTest, OtherCallsSearchNothing) {
  BaseObject* trunk = AddSpline(false);
  AddSpline(true);
  Hleafsearch_parmsA start;
  start.trunk_object = trunk;
  EXPECT_EQ(branch().create_input_splinelist_getleaves(op_, 0, 1, start, state_), 1);
  EXPECT_EQ(state_.leaf_count, 0);
}

}  // namespace
