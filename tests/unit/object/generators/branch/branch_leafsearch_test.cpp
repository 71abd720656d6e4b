// Which tagged children of the generator become leaves.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "support/param_name.h"
#include "unit/object/generators/branch/branch_fixture.h"

namespace {

using branch_test::BranchFixture;

// What a candidate is made of.
enum class Child {
  // Each kind is built by MakeChild below and placed as the last child of the generator; the
  // parameter table pairs one kind with a tag state and the leaf class and point counts expected
  // for it.
  spline,
  empty_spline,
  null_group_second_child,  // a null group whose first child is an empty spline
  null_in_null,             // a null group holding only a null group with a spline
  empty_null_group,
  nested_with_trunk,        // a nested generator without tagged children, its trunk in its result
  nested_without_trunk,     // the same with 81350 off: only its trunk comes back
  nested_without_children,
  nested_switched_off,
  null_group_with_nested,
};

// One row of the classification table: want_leaf_points and want_trunk_points are the point counts
// of the leaf's own spline handle and of its nested_trunk handle after classification, checked
// only when a leaf is expected.
struct LeafCase {
  std::string name;
  Child child;
  int tag;  // -1 none, 0 off, 1 on
  LONG want_class;  // LEAF_UNCLASSIFIED: no leaf
  LONG want_leaf_points;
  LONG want_trunk_points;
};
void PrintTo(const LeafCase& c, std::ostream* os) { *os << c.name; }

// Each case gets a fresh generator from the fixture with no children, so the child under test is
// the generator's only child.
class LeafClassifyTest : public BranchFixture, public ::testing::WithParamInterface<LeafCase> {
 protected:
  // Two points from (10,0,0) to (10,0,30); its start point is what the test checks for every leaf
  // kind, including nested generators whose trunk is this spline.
  static SplineObject* Leaf() { return spline_test::MakeSpline({{10, 0, 0}, {10, 0, 30}}); }
  // Returns the parent rather than the child so calls can nest: Under(Under(Null(), a), b) gives a
  // null holding a, then b.
  static BaseObject* Under(BaseObject* parent, BaseObject* child) {
    child->InsertUnderLast(parent);
    return parent;
  }
  static BaseObject* Null() { return BaseObject::Alloc(HOST_OBJECT_NULL); }
  // A nested generator whose trunk is the leaf spline.
  static BaseObject* Nested(bool with_trunk, bool with_child = true) {
    // BRANCH_WITH_TRUNK is the switch that separates the two nested cases: the table expects 4
    // leaf points with it on and 0 with it off, while nested_trunk holds 4 points either way.
    BaseObject* nested = BaseObject::Alloc(Simpbranch_EXPeriment::plugin_id);
    nested->GetDataInstance()->SetBool(BRANCH_WITH_TRUNK, with_trunk ? TRUE : FALSE);
    return with_child ? Under(nested, Leaf()) : nested;
  }
  BaseObject* MakeChild(Child kind) {
    switch (kind) {
      case Child::spline: return Leaf();
      case Child::empty_spline: return spline_test::MakeSpline({});
      // The empty spline goes in first, so the group's first child has no points and the expected
      // LEAF_GROUP_SPLINE with two points has to come from the second child.
      case Child::null_group_second_child: return Under(Under(Null(), spline_test::MakeSpline({})), Leaf());
      case Child::null_in_null: return Under(Null(), Under(Null(), Leaf()));
      case Child::empty_null_group: return Null();
      case Child::nested_with_trunk: return Nested(true);
      case Child::nested_without_trunk: return Nested(false);
      case Child::nested_without_children: return Nested(true, false);
      case Child::nested_switched_off: {
        BaseObject* nested = Nested(true);
        // The nested generator is switched off although it still gets an active tag; its case
        // expects no leaf.
        nested->SetDeformMode(FALSE);
        return nested;
      }
      case Child::null_group_with_nested: return Under(Null(), Nested(true));
    }
    // Reached only for a value outside the enum; the caller's ASSERT_NE then ends the case.
    return nullptr;
  }
};

// Classifies one child directly with clssfy_leave_obj, without the search over siblings that
// LeafSearchTest runs.
TEST_P(LeafClassifyTest, ActiveTaggedChildrenBecomeLeavesByKind) {
  const LeafCase& c = GetParam();
  BaseObject* child = MakeChild(c.child);
  ASSERT_NE(child, nullptr);
  child->InsertUnderLast(op_);
  // A tag is added only for tag >= 0, and BRANCHINFO_ON is then written for both off and on rather
  // than left at the tag's default.
  if (c.tag >= 0) AddBranchinfo(child)->GetDataInstance()->SetBool(BRANCHINFO_ON, c.tag ? TRUE : FALSE);
  Hobj_and_info leaf;
  // The leaf record names the generator before classification, as Search below also does for the
  // search state.
  leaf.evaluation.generator = op_;
  // LEAF_UNCLASSIFIED doubles as the no-leaf marker, so the return value and the class are checked
  // together: FALSE must leave the class unclassified.
  const bool want_leaf = c.want_class != LEAF_UNCLASSIFIED;
  EXPECT_EQ(branch().clssfy_leave_obj(op_, child, leaf, 0, 375, nullptr), want_leaf ? TRUE : FALSE);
  EXPECT_EQ(leaf.leaf_class, c.want_class);
  // The handles are only inspected for accepted leaves; for refused ones their contents are not
  // part of the expectation.
  if (!want_leaf) return;
  EXPECT_EQ(leaf.leaf_object, child);
  EXPECT_EQ(leaf.leaf_spline.GetPointCount(), c.want_leaf_points);
  EXPECT_EQ(leaf.nested_trunk.GetPointCount(), c.want_trunk_points);
  // Whatever the kind, the leaf's spline starts where the leaf spline does.
  TSplineObjectHandler& start = c.want_trunk_points > 0 ? leaf.nested_trunk : leaf.leaf_spline;
  // GetMg maps the handle's local start point into world space, so the check holds whatever matrix
  // the handle carries.
  EXPECT_TRUE(spline_test::Near(start.GetMg() * start.InfoEvalSplinePointUTN(0.0, 1), LVector(10, 0, 0)));
}

// The last two columns are point counts: GroupWithNested expects the same 4 and 4 as a directly
// tagged nested generator, differing only in its class LEAF_GROUP_NESTED.
INSTANTIATE_TEST_SUITE_P(
    Children, LeafClassifyTest,
    ::testing::Values(LeafCase{"TaggedSpline", Child::spline, 1, LEAF_SPLINE, 2, 0},
                      LeafCase{"TagOff", Child::spline, 0, LEAF_UNCLASSIFIED, 0, 0},
                      LeafCase{"NoTag", Child::spline, -1, LEAF_UNCLASSIFIED, 0, 0},
                      LeafCase{"SplineWithoutPoints", Child::empty_spline, 1, LEAF_UNCLASSIFIED, 0, 0},
                      LeafCase{"GroupTakesItsSecondChild", Child::null_group_second_child, 1, LEAF_GROUP_SPLINE, 2, 0},
                      LeafCase{"NullInNull", Child::null_in_null, 1, LEAF_GROUP_SPLINE, 2, 0},
                      LeafCase{"EmptyGroup", Child::empty_null_group, 1, LEAF_UNCLASSIFIED, 0, 0},
                      LeafCase{"NestedGivesTrunkAndResult", Child::nested_with_trunk, 1, LEAF_NESTED, 4, 4},
                      LeafCase{"NestedWithoutTrunkGivesTrunkOnly", Child::nested_without_trunk, 1, LEAF_NESTED, 0, 4},
                      LeafCase{"NestedWithoutChildren", Child::nested_without_children, 1, LEAF_UNCLASSIFIED, 0, 0},
                      LeafCase{"NestedSwitchedOff", Child::nested_switched_off, 1, LEAF_UNCLASSIFIED, 0, 0},
                      LeafCase{"GroupWithNested", Child::null_group_with_nested, 1, LEAF_GROUP_NESTED, 4, 4},
                      LeafCase{"NestedTagOff", Child::nested_with_trunk, 0, LEAF_UNCLASSIFIED, 0, 0}),
    ParamName());

// A trunk of two segments with the given enabled and tagged siblings.
class LeafSearchTest : public BranchFixture {
 protected:
  // Each call appends a straight spline along z under the generator, so sibling order is call
  // order; only siblings after the trunk become candidates, as the first test below shows.
  BaseObject* AddSpline(bool tagged, bool enabled = true, Real length = 30) {
    BaseObject* s = spline_test::MakeSpline({{0, 0, 0}, {0, 0, length}});
    s->InsertUnderLast(op_);
    if (tagged) AddBranchinfo(s);
    s->SetDeformMode(enabled ? TRUE : FALSE);
    return s;
  }
  LONG Search(BaseObject* trunk, LONG candidates, bool per_segment) {
    // The mode is written before process_user_settings so that the search reads the new
    // per-segment setting.
    bc().SetBool(BRANCH_PER_SEGMENT, per_segment ? TRUE : FALSE);
    branch().Simpbranch_EXPeriment_process_user_settings(op_);
    state_.evaluation.generator = op_;
    state_.segment_count = 2;
    state_.candidate_count = candidates;
    // Two slots per candidate cover one leaf per trunk segment in per-segment mode, since
    // segment_count is 2.
    EXPECT_TRUE(state_.leaves.alloc(candidates * 2));
    Hleafsearch_parmsA start;
    start.trunk_object = trunk;
    // Returns the number of leaves found, which the tests compare with leaf_count and with the
    // entries written to leaves.
    return branch().create_input_splinelist_getleaves(op_, 0, 2, start, state_);
  }
  SimEX_parmrec_I state_;
};

// Per-segment mode repeats a candidate on each of the two trunk segments, so one tagged child
// gives two leaves whose pass_index is the segment, 0 then 1.
TEST_F(LeafSearchTest, PerSegmentEveryTaggedChildLeavesOnEverySegment) {
  AddSpline(true);  // before the trunk: never a candidate
  BaseObject* trunk = AddSpline(false);
  BaseObject* leaf = AddSpline(true);
  // An untagged sibling after the trunk is passed over.
  AddSpline(false);
  ASSERT_EQ(Search(trunk, 2, true), 2);
  EXPECT_EQ(state_.leaf_count, 2);
  for (LONG k = 0; k < 2; ++k) {
    EXPECT_EQ(state_.leaves.data[k].leaf_object, leaf) << k;
    EXPECT_EQ(state_.leaves.data[k].pass_index, k) << k;
    EXPECT_EQ(state_.leaves.data[k].evaluation.generator, op_) << k;
  }
}

// The passes after the first share what a child gave the first: each leaf
// still holds its own child's spline.
TEST_F(LeafSearchTest, PerSegmentLeavesHoldTheirOwnChildsSpline) {
  BaseObject* trunk = AddSpline(false);
  BaseObject* shorter = AddSpline(true, true, 30);
  AddSpline(false);
  BaseObject* longer = AddSpline(true, true, 70);
  // Room for three candidates, six slots, is allocated, more than the four leaves expected.
  ASSERT_EQ(Search(trunk, 3, true), 4);
  for (LONG k = 0; k < 4; ++k) {
    Hobj_and_info& leaf = state_.leaves.data[k];
    // Leaves are stored pass by pass with the first child before the second: k = 0 and 2 are the
    // shorter child on passes 0 and 1, k = 1 and 3 the longer one.
    const bool first_child = k % 2 == 0;
    EXPECT_EQ(leaf.leaf_object, first_child ? shorter : longer) << k;
    ASSERT_EQ(leaf.leaf_spline.GetPointCount(), 2) << k;
    // The second point's z is the child's length, 30 or 70, so a leaf holding the other child's
    // spline fails here.
    EXPECT_EQ(leaf.leaf_spline.GetPointR()[1], LVector(0, 0, first_child ? 30 : 70)) << k;
  }
}

// With per_segment off the trunk is taken as one pass, so each tagged child leaves once and the
// second leaf's pass_index is still 0.
TEST_F(LeafSearchTest, OverTheSummedTrunkEveryTaggedChildLeavesOnce) {
  BaseObject* trunk = AddSpline(false);
  BaseObject* first = AddSpline(true);
  BaseObject* second = AddSpline(true);
  ASSERT_EQ(Search(trunk, 2, false), 2);
  EXPECT_EQ(state_.leaves.data[0].leaf_object, first);
  EXPECT_EQ(state_.leaves.data[1].leaf_object, second);
  EXPECT_EQ(state_.leaves.data[1].pass_index, 0);
}

// The only tagged sibling is disabled with SetDeformMode(FALSE), so the search returns no leaf.
TEST_F(LeafSearchTest, DisabledChildIsNoCandidate) {
  BaseObject* trunk = AddSpline(false);
  AddSpline(true, false);
  EXPECT_EQ(Search(trunk, 1, true), 0);
}

// state_ is left as constructed here, with no leaves allocated and no generator set; with 1
// instead of 2 as third argument the call returns 1 but records no leaf although a tagged sibling
// follows the trunk.
TEST_F(LeafSearchTest, OtherCallsSearchNothing) {
  BaseObject* trunk = AddSpline(false);
  AddSpline(true);
  Hleafsearch_parmsA start;
  start.trunk_object = trunk;
  EXPECT_EQ(branch().create_input_splinelist_getleaves(op_, 0, 1, start, state_), 1);
  EXPECT_EQ(state_.leaf_count, 0);
}

}  // namespace
