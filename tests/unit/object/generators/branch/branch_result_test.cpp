// The result an evaluation writes straight into one spline against the list
// form: every copy a spline of its own, folded below a root behind the coarse
// trunk and gathered into one spline. Both must give the same points (to the
// rounding of the host's matrix products) and the same segments.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <ostream>
#include <string>
#include <vector>

#include "object/generators/branch/branch_assembly.h"
#include "object/splines/ops/gravitation_callerkeys.h"
#include "object/splines/ops/gravitation_splineassembly.h"
#include "support/param_name.h"
#include "unit/object/generators/branch/branch_fixture.h"

namespace {

using branch_test::BranchFixture;

constexpr LONG selector_live = 200;
constexpr LONG fold_for_evaluation = 100;
constexpr LONG erase_top_level = 19413692;

struct ResultCase {
  std::string name;
  bool with_trunk;
  bool per_segment;
  bool moved;           // the generator turned and moved in the world
  int leaf_segments;    // of the leaf spline
  LONG copies;
  bool nested;          // the leaf is a nested generator
};
void PrintTo(const ResultCase& c, std::ostream* os) { *os << c.name; }

class BranchResultTest : public BranchFixture, public ::testing::WithParamInterface<ResultCase> {
 protected:
  void SetUp() override {
    BranchFixture::SetUp();
    const ResultCase& c = GetParam();
    bc().SetBool(BRANCH_WITH_TRUNK, c.with_trunk ? TRUE : FALSE);
    bc().SetBool(BRANCH_PER_SEGMENT, c.per_segment ? TRUE : FALSE);
    if (c.moved) op_->SetMl(LMatrix(LVector(40, -7, 12), LVector(0, 1, 0), LVector(-1, 0, 0), LVector(0, 0, 1)));
    spline_test::MakeSegmented({{0, 0, 0}, {0, 0, 300}, {100, 0, 0}, {130, 20, 250}}, {{2, false}, {2, false}})
        ->InsertUnderLast(op_);
    BaseObject* leaf = Leaf(c.leaf_segments);
    if (c.nested) {
      BaseObject* nested = BaseObject::Alloc(Simpbranch_EXPeriment::plugin_id);
      ASSERT_NE(nested, nullptr);
      spline_test::MakeSpline({{0, 0, 0}, {0, 60, 10}})->InsertUnderLast(nested);
      ASSERT_NE(AddBranchinfo(leaf), nullptr);
      leaf->InsertUnderLast(nested);
      leaf = nested;
    }
    BaseTag* tag = AddBranchinfo(leaf);
    ASSERT_NE(tag, nullptr);
    tag->GetDataInstance()->SetLong(BRANCHINFO_COPIES, c.copies);
    tag->GetDataInstance()->SetReal(BRANCHINFO_RADIUS_A, 15.0);
    tag->GetDataInstance()->SetReal(BRANCHINFO_POSITION, 0.4);
    leaf->InsertUnderLast(op_);
  }
  // A leaf spline of `segments` bowed segments; without any, one bowed run
  // without segment records.
  static BaseObject* Leaf(int segments) {
    if (segments == 0) return spline_test::MakeSpline({{0, 0, 0}, {12, 3, 1}, {30, 0, 4}});
    std::vector<LVector> points;
    std::vector<Segment> parts;
    for (int s = 0; s < segments; ++s) {
      points.push_back(LVector(0, 5.0 * s, 0));
      points.push_back(LVector(12, 5.0 * s + 3, 1));
      points.push_back(LVector(30, 5.0 * s, 4));
      parts.push_back(Segment{3, FALSE});
    }
    return spline_test::MakeSegmented(points, parts);
  }
  // The record of one evaluation up to its placed leaves, as the evaluation
  // prepares it.
  void Prepare(SimEX_parmrec_I& record) {
    branch().Simpbranch_EXPeriment_process_user_settings(op_);
    record.evaluation = {op_, nullptr, 0.0, nullptr, 0, &call_, {}};
    ASSERT_EQ(branch().create_input_splinelist_CENTERSPLINE_SEGMENTED_VARIANTE_B(op_, 0, selector_live, record), 2);
    for (LONG i = 0; i < record.leaf_count; ++i) {
      Hobj_and_info& leaf = record.leaves.data[i];
      ASSERT_TRUE(Simpbranch_EXPeriment::call_get_Hbranchtag_parms(leaf.leaf_object, leaf.tag, 0, 0));
      tag_daten_auswerten(leaf, 0, 0);
    }
    for (LONG i = 0; i < record.leaf_count; ++i) {
      Hcompute_posmat_parms r;
      r.leaf_index = i;
      r.percent = record.leaves.data[i].tag.position;
      r.segment_hint = GetParam().per_segment ? record.leaves.data[i].pass_index : -1;
      branch().compute_cspline_posmat(op_, GetParam().per_segment ? place_on_segment : place_over_trunk, r, record);
      branch().compute_cspline_adjust_pntdatamat(op_, 100, r, record);
    }
  }
  // The list form: the copies folded below a root behind the coarse trunk and
  // gathered into one spline.
  SplineObject* ListFormResult(SimEX_parmrec_I& record) {
    const LMatrix to_generator = inverse_or_identity(op_->GetMg());
    Hbg0_rec* head = nullptr;
    EXPECT_EQ(branch().build_geometrie_0(op_, 0, record, head), 0);
    BaseObject* root = head ? branch().versuchA(fold_for_evaluation, record, head) : nullptr;
    BaseObject* trunk = branch().with_trunk ? branch().get_center_spline_bzw_create_it(1, 1, 1, record, 0) : nullptr;
    if (trunk) trunk->SetMg(to_generator);
    if (root && trunk) root->InsertUnderLast(trunk);
    if (root) root->SetMg(to_generator * record.trunk.GetMg());
    Hstruct_helpcreate_A_b parms;
    parms.splinetype = SPLINETYPE_LINEAR;
    SplineObject* result =
        create_segmented_spline_from_list_b(trunk ? trunk : root, 0, caller_key_gather_first, parms);
    erase_bg0_rec_ret_spline(head, erase_top_level);
    erase_botmp(root, 0);
    erase_botmp(trunk, 0);
    return result;
  }

  SimEX_callrec call_;
};

TEST_P(BranchResultTest, WrittenResultIsTheGatheredFold) {
  SplineObject* written = branch().GetContour(op_, nullptr, 0.0, nullptr);
  ASSERT_NE(written, nullptr);
  SimEX_parmrec_I record;
  Prepare(record);
  SplineObject* gathered = ListFormResult(record);
  ASSERT_NE(gathered, nullptr);
  EXPECT_GT(written->GetPointCount(), 8);
  EXPECT_EQ(spline_test::SegmentsOf(written), spline_test::SegmentsOf(gathered));
  const std::vector<LVector> got = spline_test::PointsOf(written);
  const std::vector<LVector> want = spline_test::PointsOf(gathered);
  ASSERT_EQ(got.size(), want.size());
  // The list form reaches the copies through the host's global matrices,
  // whose product the host forms from the top down, and the written result
  // multiplies the same frames from the copy up: the two agree to a few
  // units in the last place, not to the bit.
  // Rounding is relative to the size of the whole point (a small coordinate
  // may come of a difference of large ones).
  const auto close = [](const LVector& a, const LVector& b) {
    const Real size = std::max({std::abs(a.x), std::abs(a.y), std::abs(a.z), 1.0});
    const Real limit = 4 * std::numeric_limits<Real>::epsilon() * size;
    return std::abs(a.x - b.x) <= limit && std::abs(a.y - b.y) <= limit && std::abs(a.z - b.z) <= limit;
  };
  for (std::size_t k = 0; k < got.size(); ++k) {
    EXPECT_TRUE(close(got[k], want[k])) << k << ": " << got[k].x << " " << got[k].y << " " << got[k].z
                                        << " against " << want[k].x << " " << want[k].y << " " << want[k].z;
  }
  SplineObject::Free(written);
  SplineObject::Free(gathered);
}

INSTANTIATE_TEST_SUITE_P(
    Scenes, BranchResultTest,
    ::testing::Values(ResultCase{"ThreeCopiesOfAStraightLeaf", true, true, false, 0, 3, false},
                      ResultCase{"MovedGeneratorAndSegmentedLeaf", true, true, true, 2, 2, false},
                      ResultCase{"WithoutTheTrunk", false, true, true, 1, 4, false},
                      ResultCase{"OverTheSummedTrunk", true, false, true, 3, 5, false},
                      ResultCase{"NestedLeaf", true, true, true, 1, 2, true},
                      ResultCase{"NestedLeafWithoutTheTrunk", false, true, false, 2, 3, true}),
    ParamName());

}  // namespace
