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

}  // namespace
