// The samples the branch copies are made of: read once for the leaves of one
// candidate that read alike, never taken over by a leaf that reads otherwise.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "object/generators/branch/branch_leafsamples.h"
#include "support/param_name.h"
#include "unit/object/splines/ops/spline_test_support.h"

namespace {

// Two segments, so that every run goes through the one reused piece.
SplineObject* TwoRunLeaf(Real end_x) {
  return spline_test::MakeSegmented({{0, 0, 0}, {0, 30, 0}, {5, 0, 0}, {end_x, 0, 0}}, {{2, false}, {2, false}});
}

// Binds the spline to the leaf's handle, pool-owned.
void Bind(Hobj_and_info& leaf, SplineObject* spline, LONG candidate) {
  leaf.leaf_spline.set_spline(spline, 0, 0);
  leaf.leaf_spline.set_owner(owner_level_pool, 0, 0);
  leaf.leaf_segment_count = leaf.leaf_spline.GetSegmentCount(0);
  leaf.candidate = candidate;
}

// The samples a sampler of its own reads for the leaf alone.
std::vector<LVector> SamplesAlone(Hobj_and_info* leaves, LONG index) {
  Tleaf_sampler sampler;
  EXPECT_TRUE(sampler.reserve(4));
  const Tleaf_samples* s = sampler.samples_of(leaves, index, 4);
  return s ? std::vector<LVector>(s->points.data, s->points.data + s->points.count) : std::vector<LVector>{};
}

enum class Second { same_spline, equal_clone, point_moved, placed_elsewhere, other_candidate };

struct SharingCase {
  std::string name;
  Second second;
  bool shared;  // the second leaf takes the first one's samples
};
void PrintTo(const SharingCase& c, std::ostream* os) { *os << c.name; }

class LeafSamplesTest : public ::testing::TestWithParam<SharingCase> {
 protected:
  spline_test::SplinePoolGuard pool_;
};

TEST_P(LeafSamplesTest, SecondLeafGetsItsOwnPoints) {
  const SharingCase& c = GetParam();
  T_auto_bDelete_array<Hobj_and_info> leaves;
  ASSERT_TRUE(leaves.alloc(2));
  SplineObject* first = TwoRunLeaf(60);
  ASSERT_NE(first, nullptr);
  Bind(leaves.data[0], first, 0);
  if (c.second == Second::same_spline) {
    leaves.data[1].leaf_spline = leaves.data[0].leaf_spline;
    leaves.data[1].leaf_segment_count = leaves.data[0].leaf_segment_count;
    leaves.data[1].candidate = 0;
  } else {
    SplineObject* second = TwoRunLeaf(c.second == Second::point_moved ? 90 : 60);
    ASSERT_NE(second, nullptr);
    if (c.second == Second::placed_elsewhere) second->SetMg(LMatrix(LVector(0, 0, 7), {1, 0, 0}, {0, 1, 0}, {0, 0, 1}));
    Bind(leaves.data[1], second, c.second == Second::other_candidate ? 1 : 0);
  }
  const std::vector<LVector> expected = SamplesAlone(leaves.data, 1);
  ASSERT_EQ(expected.size(), 8u);

  Tleaf_sampler sampler;
  ASSERT_TRUE(sampler.reserve(2));
  ASSERT_NE(sampler.samples_of(leaves.data, 0, 4), nullptr);
  const Tleaf_samples* s = sampler.samples_of(leaves.data, 1, 4);
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(std::vector<LVector>(s->points.data, s->points.data + s->points.count), expected);
  EXPECT_EQ(s->runs, 2);
  EXPECT_EQ(s->leaf, c.shared ? 0 : 1);
}

INSTANTIATE_TEST_SUITE_P(
    Leaves, LeafSamplesTest,
    ::testing::Values(SharingCase{"SameSpline", Second::same_spline, true},
                      SharingCase{"EqualClone", Second::equal_clone, true},
                      SharingCase{"PointMoved", Second::point_moved, false},
                      SharingCase{"PlacedElsewhere", Second::placed_elsewhere, false},
                      SharingCase{"OtherCandidate", Second::other_candidate, false}),
    ParamName());

}  // namespace
