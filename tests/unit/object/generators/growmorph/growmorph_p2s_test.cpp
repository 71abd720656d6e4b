// The growth object's service for the path-to-spline command: the point
// count, the growth track and its keys along the recorded path.
#include <gtest/gtest.h>

#include <vector>

#include "hostctl/host.h"
#include "hostsdk/hs_track.h"
#include "my_standards/scene/susi0_doctime.h"
#include "support/case_print.h"
#include "support/param_name.h"
#include "unit/object/generators/growmorph/growmorph_fixture.h"

namespace {

using param_print::PrintTo;
using growmorph_test::GrowMorphFixture;
using growmorph_test::Points;

// A recorded run of 8 samples, 0.1 s apart, whose spline was recorded from
// sample `first` to sample `last`.
class PathToSplineTest : public GrowMorphFixture {
 protected:
  // Fills times_ with 0.0, 0.1, … 0.7, so sample index k stands for k × 0.1 s and the first and
  // last sample indices given to Record select times from this table.
  void SetUp() override {
    GrowMorphFixture::SetUp();
    for (int i = 0; i < 8; ++i) times_.push_back(0.1 * i);
  }
  void TearDown() override { SplineObject::Free(path_); }

  // rec_.sample_times points into times_, so times_ must not grow after Record or the record would
  // point at a freed buffer; first and last are indices into times_, not into the spline's points.
  void Record(const Points& points, LONG first, LONG last) {
    path_ = spline_test::MakeSpline(points);
    ASSERT_NE(path_, nullptr);
    rec_.sample_count = static_cast<LONG>(times_.size());
    rec_.spline = path_;
    rec_.sample_times = times_.data();
    rec_.first_sample = first;
    rec_.last_sample = last;
  }
  // Step 3 creates the growth track (see WithoutATrackNothingIsKeyed), step 4 writes its keys and
  // step 2 stores the point count; every accepted call answers 88.
  LONG Step(LONG step) {
    rec_.step = step;
    return gen().call_from_p2s_dia(op_, 1, 0, &rec_);
  }
  // Returns null while no growth track exists, which Keys and several tests rely on.
  CTrack* GrowthTrack() { return get_CTrack(op_, gromo_ids::growth_end, DA_REAL, op_->GetType(), nullptr); }
  // The keys of the growth track as (time, value).
  std::vector<std::pair<Real, Real>> Keys() {
    std::vector<std::pair<Real, Real>> keys;
    CTrack* track = GrowthTrack();
    // The null check in the loop condition makes Keys return an empty list when there is no track
    // at all.
    for (LONG k = 0; track && k < track->GetKeyCount(); ++k) {
      BaseTime time;
      Real value = 0;
      track->GetKey(k, &time, &value);
      keys.emplace_back(time.Get(), value);
    }
    return keys;
  }

  std::vector<Real> times_;
  SplineObject* path_ = nullptr;
  T_P2S_gromo_parms rec_;
};

// The path's cumulative lengths are 0, 10, 20, 30 of 30, giving values 0, 1/3, 2/3 and 1; samples
// 2 to 5 give them the times 0.2 to 0.5, so key k sits at times_[k + 2].
TEST_F(PathToSplineTest, KeysTheGrowthAlongThePathFromItsFirstToItsLastSample) {
  Record({LVector(0, 0, 0), LVector(10, 0, 0), LVector(20, 0, 0), LVector(30, 0, 0)}, 2, 5);
  EXPECT_EQ(Step(3), 88);
  EXPECT_EQ(Step(4), 88);
  const std::vector<std::pair<Real, Real>> keys = Keys();
  ASSERT_EQ(keys.size(), 4u);
  const Real want[] = {0.0, 1.0 / 3, 2.0 / 3, 1.0};
  for (size_t k = 0; k < keys.size(); ++k) {
    EXPECT_DOUBLE_EQ(keys[k].first, times_[k + 2]) << k;
    EXPECT_NEAR(keys[k].second, want[k], 1e-12) << k;
  }
}

// Segment lengths 30 and 10 make the middle point 30 / 40 = 0.75 of the way, where an even share
// per sample would give 0.5.
TEST_F(PathToSplineTest, KeysFollowThePathLengthNotTheSampleCount) {
  Record({LVector(0, 0, 0), LVector(30, 0, 0), LVector(40, 0, 0)}, 0, 2);
  Step(3);
  Step(4);
  const std::vector<std::pair<Real, Real>> keys = Keys();
  ASSERT_EQ(keys.size(), 3u);
  EXPECT_NEAR(keys[1].second, 0.75, 1e-12);
}

struct NoKeysCase {
  const char* name;
  Points points;
  bool fail_allocation;
};

class NoKeysTest : public PathToSplineTest, public ::testing::WithParamInterface<NoKeysCase> {};

TEST_P(NoKeysTest, SetsNoKeyAtAll) {
  const NoKeysCase& tc = GetParam();
  // One sample per point: a path of n points is recorded from sample 2 to sample 1 + n.
  Record(tc.points, 2, 2 + static_cast<LONG>(tc.points.size()) - 1);
  Step(3);
  ASSERT_NE(GrowthTrack(), nullptr);
  // Step 3 has already made the track, so only allocations during step 4 fail here; the step still
  // answers 88, but keys nothing.
  if (tc.fail_allocation) hostctl::FailAllocationNumber(1);
  EXPECT_EQ(Step(4), 88);
  // Cleared before Keys so that reading the track is not hit by the failure.
  hostctl::ClearAllocationFailures();
  EXPECT_TRUE(Keys().empty());
}

INSTANTIATE_TEST_SUITE_P(Paths, NoKeysTest,
                         ::testing::Values(NoKeysCase{"SinglePoint", {LVector(5, 5, 5)}, false},
                                           NoKeysCase{"StandingStill", {LVector(5, 5, 5), LVector(5, 5, 5)}, false},
                                           NoKeysCase{"NoMemoryForTheLengths",
                                                      {LVector(0, 0, 0), LVector(10, 0, 0)}, true}),
                         ParamName());

// Step 4 alone does not create a track, so without a prior step 3 the object stays without any
// track.
TEST_F(PathToSplineTest, WithoutATrackNothingIsKeyed) {
  Record({LVector(0, 0, 0), LVector(10, 0, 0)}, 0, 1);
  EXPECT_EQ(Step(4), 88);
  EXPECT_EQ(op_->GetFirstCTrack(), nullptr);
}

// Two unrelated tracks with ids 500100 and 600500 are set first; after two step-3 calls, exactly
// one growth track must stand between them in the object's track list.
TEST_F(PathToSplineTest, TheTrackIsMadeOnceAndSortedAmongTheOthers) {
  CTrack* earlier = CTrack::Alloc(op_, DescLevel(500100, DA_LONG, 0));
  CTrack* later = CTrack::Alloc(op_, DescLevel(600500, DA_LONG, 0));
  ASSERT_TRUE(earlier && later);
  op_->InsertTrackLast(earlier);
  op_->InsertTrackLast(later);
  Record({LVector(0, 0, 0), LVector(10, 0, 0)}, 0, 1);
  Step(3);
  Step(3);
  CTrack* growth = GrowthTrack();
  ASSERT_NE(growth, nullptr);
  EXPECT_EQ(op_->GetFirstCTrack(), earlier);
  EXPECT_EQ(earlier->GetNext(), growth);
  EXPECT_EQ(growth->GetNext(), later);
  EXPECT_EQ(later->GetNext(), nullptr);
}

// A three-point path stores 3 as the point count and resets recorder_word from 9 to 0.
TEST_F(PathToSplineTest, StepTwoStoresThePathsPointCount) {
  Record({LVector(0, 0, 0), LVector(1, 0, 0), LVector(2, 0, 0)}, 0, 2);
  bc().SetLong(gromo_ids::recorder_word, 9);
  EXPECT_EQ(Step(2), 88);
  EXPECT_EQ(bc().GetLong(gromo_ids::point_count), 3);
  EXPECT_EQ(bc().GetLong(gromo_ids::recorder_word), 0);
}

// Step 0 with no record answers 119 and step 1 with no record answers 88; with sub_step 0, steps 2
// and 3 change nothing, so the point count keeps its default 7 and no track appears.
TEST_F(PathToSplineTest, AnswersTheProbeAndRefusesWhatItCannotUse) {
  Record({LVector(0, 0, 0), LVector(1, 0, 0), LVector(2, 0, 0)}, 0, 2);
  EXPECT_EQ(gen().call_from_p2s_dia(op_, 0, 0, nullptr), 119);
  EXPECT_EQ(gen().call_from_p2s_dia(op_, 1, 0, nullptr), 88);
  rec_.sub_step = 0;
  EXPECT_EQ(Step(2), 88);
  EXPECT_EQ(Step(3), 88);
  EXPECT_EQ(bc().GetLong(gromo_ids::point_count), 7);
  EXPECT_EQ(GrowthTrack(), nullptr);
}

}  // namespace
