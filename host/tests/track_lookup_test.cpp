// A track read in the orders its users read it: a sound played forward, a
// scrub backward, jumps, and keys added between reads.
#include <gtest/gtest.h>

#include <cmath>

#include <memory>
#include <utility>
#include <vector>

#include "hostctl/scene.h"
#include "hostctl/scene_fixture.h"
#include "support/param_name.h"

namespace {

using hostctl::Obj;
using hostctl::SceneFixture;

// A zigzag over whole seconds 0..6: 0, 8, 0, 8, ... Between keys the value
// rises or falls 8 a second, so quarter seconds give exact values.
Real Zigzag(Real t) {
  const Real whole = std::floor(t);
  const Real rising = static_cast<LONG>(whole) % 2 == 0 ? t - whole : 1.0 - (t - whole);
  return 8.0 * rising;
}

struct TrackWalk {
  const char* name;
  std::vector<Real> seconds;
};

class TrackLookupTest : public ::testing::TestWithParam<TrackWalk> {
 protected:
  void SetUp() override {
    std::vector<std::pair<BaseTime, Real>> keys;
    for (LONG s = 0; s <= 6; ++s) keys.emplace_back(BaseTime(s, 1), Zigzag(s));
    scene_ = std::make_unique<SceneFixture>(std::vector<hostctl::ObjectSpec>{Obj("P").Track(DescLevel(5), keys)});
    track_ = (*scene_)["P"]->GetFirstCTrack();
  }
  hostctl::SceneGuard guard_;
  std::unique_ptr<SceneFixture> scene_;
  CTrack* track_ = nullptr;
};

TEST_P(TrackLookupTest, EveryReadAnswersItsOwnInterval) {
  ASSERT_NE(track_, nullptr);
  for (Real t : GetParam().seconds) {
    EXPECT_EQ(track_->GetValue(scene_->doc(), BaseTime(t), 25), Zigzag(t)) << "at " << t;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Orders, TrackLookupTest,
    ::testing::Values(TrackWalk{"forward", {0.25, 0.5, 1.0, 1.25, 2.75, 3.0, 3.5, 4.25, 5.75}},
                      TrackWalk{"backward", {5.75, 5.25, 4.5, 3.25, 2.5, 2.25, 1.75, 0.5, 0.25}},
                      TrackWalk{"jumping", {3.25, 0.75, 5.5, 1.5, 4.25, 0.25, 5.75, 2.5}},
                      TrackWalk{"same_then_next", {2.25, 2.5, 2.75, 3.25, 3.5, 2.25}},
                      TrackWalk{"ends_between", {5.5, 0.0, 5.75, 6.0, 0.25, 1.0}}),
    ParamName());

TEST_F(TrackLookupTest, KeysAddedBetweenReadsMoveTheIntervals) {
  ASSERT_NE(track_, nullptr);
  EXPECT_EQ(track_->GetValue(scene_->doc(), BaseTime(2.5), 25), 4.0);
  // A key before the last read's interval shifts every later key's index.
  track_->SetKey(BaseTime(0.5), 16.0);
  EXPECT_EQ(track_->GetValue(scene_->doc(), BaseTime(2.5), 25), 4.0);
  EXPECT_EQ(track_->GetValue(scene_->doc(), BaseTime(0.75), 25), 12.0);
  EXPECT_EQ(track_->GetValue(scene_->doc(), BaseTime(0.25), 25), 8.0);
  // A key inside the interval just read splits it.
  track_->SetKey(BaseTime(0.375), 0.0);
  EXPECT_EQ(track_->GetValue(scene_->doc(), BaseTime(0.25), 25), 0.0);
}

TEST_F(TrackLookupTest, ACopiedTrackAnswersLikeItsOriginal) {
  ASSERT_NE(track_, nullptr);
  EXPECT_EQ(track_->GetValue(scene_->doc(), BaseTime(4.5), 25), 4.0);
  BaseObject* copy = (*scene_)["P"]->GetClone(COPYFLAGS_0, nullptr);
  ASSERT_NE(copy, nullptr);
  const CTrack* copied = copy->GetFirstCTrack();
  ASSERT_NE(copied, nullptr);
  for (Real t : {0.25, 4.75, 1.5, 6.5, -1.0}) {
    EXPECT_EQ(copied->GetValue(scene_->doc(), BaseTime(t), 25), track_->GetValue(scene_->doc(), BaseTime(t), 25));
  }
  BaseObject::Free(copy);
}

}  // namespace
