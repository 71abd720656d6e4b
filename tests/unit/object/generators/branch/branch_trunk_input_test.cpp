// The trunk input: which child is the trunk, its segments in the trunk
// direction's order with a rail each, and the leaf records for the siblings.
#include <gtest/gtest.h>

#include "unit/object/generators/branch/branch_fixture.h"

namespace {

using branch_test::BranchFixture;

// Fixture: children are added under the generator, and Input processes the settings and builds the
// input with selector 200, returning its result.
class TrunkInputTest : public BranchFixture {
 protected:
  BaseObject* Add(BaseObject* child, bool tagged = false, bool enabled = true) {
    child->InsertUnderLast(op_);
    if (tagged) AddBranchinfo(child);
    // The deform-mode flag serves as each child's enabled switch, so the disabled child is skipped
    // as the trunk.
    child->SetDeformMode(enabled ? TRUE : FALSE);
    return child;
  }
  static BaseObject* Line() { return spline_test::MakeSpline({{0, 0, 0}, {0, 0, 300}}); }
  // Three segments of two points: z from 0 to 30, at x = 0, 10, 20.
  static BaseObject* ThreeSegments() {
    return spline_test::MakeSegmented({{0, 0, 0}, {0, 0, 30}, {10, 0, 0}, {10, 0, 30}, {20, 0, 0}, {20, 0, 30}},
                                      {{2, false}, {2, false}, {2, false}});
  }
  LONG Input() {
    branch().Simpbranch_EXPeriment_process_user_settings(op_);
    // The return value is 0 without a trunk, 1 for the trunk alone and 2 with a tagged leaf, as
    // the tests below assert.
    return branch().create_input_splinelist_CENTERSPLINE_SEGMENTED_VARIANTE_B(op_, 0, 200, record_);
  }
  SimEX_parmrec_I record_;
};

TEST_F(TrunkInputTest, FirstEnabledSplineIsTheTrunk) {
  Add(Line(), false, false);
  Add(BaseObject::Alloc(HOST_OBJECT_NULL));
  BaseObject* a = Add(Line());
  BaseObject* b = Add(Line(), true);
  // The disabled spline and the null object are passed over, so `a` becomes the trunk, and tagged
  // `b` the one leaf, with a 100-sample rail on the trunk.
  EXPECT_EQ(Input(), 2);
  EXPECT_EQ(record_.trunk_object, a);
  EXPECT_EQ(record_.candidate_count, 1);
  ASSERT_EQ(record_.leaf_count, 1);
  EXPECT_EQ(record_.leaves.data[0].leaf_object, b);
  EXPECT_EQ(record_.rails.data[0].count, 100);
}

TEST_F(TrunkInputTest, TrunkAloneHasNoLeafRecords) {
  Add(Line());
  EXPECT_EQ(Input(), 1);
  EXPECT_EQ(record_.candidate_count, 0);
  EXPECT_EQ(record_.leaves.count, 0);
}

TEST_F(TrunkInputTest, NoChildNoTrunk) {
  EXPECT_EQ(Input(), 0);
  EXPECT_EQ(record_.trunk_found, 0);
}

TEST_F(TrunkInputTest, UntaggedSiblingsLeaveTheTrunkAlone) {
  Add(ThreeSegments());
  Add(Line());
  Add(Line());
  EXPECT_EQ(Input(), 1);
  EXPECT_EQ(record_.segment_count, 3);
  // Untagged siblings keep the result at 1, even though the leaf array holds 6 entries.
  EXPECT_EQ(record_.leaves.count, 6);
}

TEST_F(TrunkInputTest, BothDirectionsReversed) {
  Add(ThreeSegments());
  // Direction 3 reverses both the segment order and the points within each segment.
  bc().SetLong(BRANCH_TRUNK_DIRECTION, 3);
  Input();
  ASSERT_EQ(record_.segment_count, 3);
  // The first handle is the old last segment, its points reversed.
  EXPECT_EQ(record_.segment_handles.data[0].InfoEvalSplinePointUTN(0.0, 2), LVector(20, 0, 30));
  // Evaluated at 0, the reversed segments start at z = 30, at x = 20 for the first handle and at x
  // = 0 for the last.
  EXPECT_EQ(record_.segment_handles.data[2].InfoEvalSplinePointUTN(0.0, 2), LVector(0, 0, 30));
}

TEST_F(TrunkInputTest, OtherSelectorsFindNothing) {
  Add(Line());
  branch().Simpbranch_EXPeriment_process_user_settings(op_);
  // Selector 100 finds no trunk, even though a line is present.
  EXPECT_EQ(branch().create_input_splinelist_CENTERSPLINE_SEGMENTED_VARIANTE_B(op_, 0, 100, record_), 0);
}

}  // namespace
