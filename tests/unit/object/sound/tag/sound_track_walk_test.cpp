// A track read at the samples of a sound block by block gives, sample for
// sample and bit for bit, what the host answers for that sample's time:
// keys on sample times and between them, on block edges, made from frames,
// equal neighbours, signed zeros and values that are no numbers, read
// forward, backward and in odd pieces, alone and in turns with tracks keyed
// at the same times and at others that share its line fractions.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "hostctl/scene.h"
#include "hostctl/scene_fixture.h"
#include "object/sound/tag/sound_track_walk.h"
#include "support/case_print.h"
#include "support/param_name.h"

namespace {

using param_print::PrintTo;

using Keys = std::vector<std::pair<BaseTime, Real>>;

constexpr LONG kLength = 3 * 4096 + 1000;  // three whole blocks and a short one
constexpr LONG kFps = 30;

BaseTime AtSample(double j) { return BaseTime(j * sound_seconds_per_sample); }

// A first key and a last one made from a frame-like fraction whose time,
// multiplied back, equals the time of an inner sample while their seconds
// fall a hair beside it: at that sample the host answers the key's own value
// where the line between the keys would give another.
Keys KeysMetByTheirFraction() {
  const auto fraction_at = [](LONG from) {
    for (LONG j = from;; ++j) {
      const double t = sound_sample_seconds(j);
      const double num = t * 3.0;
      if (num / 3.0 != t) return BaseTime(num, 3.0);
    }
  };
  return {{fraction_at(2000), 0.0}, {AtSample(5000), 1.0e6}, {fraction_at(9000), 5.0}};
}

struct WalkCase {
  const char* name;
  Keys keys;
};

const std::vector<WalkCase>& WalkCases() {
  constexpr double inf = std::numeric_limits<double>::infinity();
  constexpr double nan = std::numeric_limits<double>::quiet_NaN();
  static const std::vector<WalkCase> cases = {
      {"NoKeys", {}},
      {"OneKey", {{AtSample(700), 0.75}}},
      {"KeysOnSampleTimesAndBlockEdges",
       {{AtSample(100), 0.2}, {AtSample(4095), 0.9}, {AtSample(4096), 0.1}, {AtSample(4097), 0.6},
        {AtSample(8192), 1.4}, {AtSample(12500), -0.3}}},
      {"KeysBetweenSamples", {{AtSample(10.5), 0.3}, {AtSample(4095.5), 0.8}, {AtSample(9000.25), 0.1}}},
      {"KeysMadeFromFrames",
       {{BaseTime(1, kFps), 0.1}, {BaseTime(4, 25), 0.9}, {BaseTime(7, kFps), 0.4}, {BaseTime(9, kFps), 0.8}}},
      {"KeysMetByTheirFraction", KeysMetByTheirFraction()},
      {"EqualNeighboursHold",
       {{AtSample(0), 0.5}, {AtSample(3000), 0.5}, {AtSample(7000), 0.5}, {AtSample(9000), 1.0}}},
      {"SignedZeros", {{AtSample(50), -0.0}, {AtSample(5000), -0.0}, {AtSample(6000), 0.0}, {AtSample(9000), -0.0}}},
      {"ValuesThatAreNoNumbers",
       {{AtSample(1000), inf}, {AtSample(3000), inf}, {AtSample(5000), nan}, {AtSample(7000), 2.0},
        {AtSample(9000), -inf}}},
      {"ManyKeysInOneBlock",
       {{AtSample(1), 0.0}, {AtSample(2), 1.0}, {AtSample(3), 0.0}, {AtSample(5), 1.0}, {AtSample(8), 0.0},
        {AtSample(13), 1.0}, {AtSample(21), 0.0}}},
  };
  return cases;
}

// The block edges of one way of reading samples 0..kLength-1.
struct Order {
  const char* name;
  std::vector<std::pair<LONG, LONG>> blocks;
};

std::vector<Order> Orders() {
  Order forward{"Forward", {}};
  for (LONG s = 0; s < kLength; s += 4096) forward.blocks.emplace_back(s, std::min(s + 4096, kLength));
  Order backward{"Backward", {forward.blocks.rbegin(), forward.blocks.rend()}};
  Order odd{"OddPieces", {}};
  const LONG sizes[] = {1, 3, 1000, 4096, 2, 777};
  for (LONG s = 0, k = 0; s < kLength; ++k) {
    const LONG e = std::min(s + sizes[k % 6], kLength);
    odd.blocks.emplace_back(s, e);
    s = e;
  }
  Order jumps{"Jumps", {{9000, 9100}, {20, 4000}, {12000, kLength}, {4000, 9000}, {0, 20}, {9100, 12000}}};
  return {forward, backward, odd, jumps};
}

bool SameBits(double x, double y) { return std::bit_cast<std::uint64_t>(x) == std::bit_cast<std::uint64_t>(y); }

// The case's keys with other values at the same times, with its last key
// 1000 samples later, and with its values half a sample later.
Keys OtherValues(const Keys& keys) {
  Keys other;
  for (const auto& [time, value] : keys) other.emplace_back(time, 2.0 * value + 0.125);
  return other;
}
Keys HalfASampleLater(const Keys& keys) {
  Keys later;
  for (const auto& [time, value] : keys) {
    later.emplace_back(BaseTime(time.Get() + 0.5 * sound_seconds_per_sample), value);
  }
  return later;
}
Keys LastKeyLater(Keys keys) {
  if (!keys.empty()) keys.back().first = BaseTime(keys.back().first.Get() + 1000.0 * sound_seconds_per_sample);
  return keys;
}

class TrackWalkTest : public ::testing::TestWithParam<WalkCase> {
 protected:
  void SetUp() override {
    const Keys& keys = GetParam().keys;
    scene_ = std::make_unique<hostctl::SceneFixture>(std::vector<hostctl::ObjectSpec>{
        hostctl::Obj("P").Track(DescLevel(5), keys), hostctl::Obj("Q").Track(DescLevel(5), OtherValues(keys)),
        hostctl::Obj("R").Track(DescLevel(5), LastKeyLater(keys)),
        hostctl::Obj("S").Track(DescLevel(5), HalfASampleLater(keys))});
    ASSERT_TRUE(scene_->ok());
    for (const char* name : {"P", "Q", "R", "S"}) {
      tracks_.push_back((*scene_)[name]->GetFirstCTrack());
      ASSERT_NE(tracks_.back(), nullptr);
    }
  }
  // Reads the tracks in `order`, each block of each track in turn, with the
  // line fractions shared or not, against the host's value of each sample.
  void ExpectTheHostsValues(const Order& order, std::size_t tracks, Hsound_line_fractions* shared) {
    std::vector<Hsound_track_walk> walks;
    for (std::size_t k = 0; k < tracks; ++k) walks.emplace_back(tracks_[k], scene_->doc(), kFps);
    int wrong = 0;
    for (const auto& [start, end] : order.blocks) {
      for (std::size_t k = 0; k < tracks; ++k) {
        std::vector<double> out(static_cast<std::size_t>(end - start), 12345.0);
        double constant = 12345.0;
        const bool one_value = walks[k].values(start, end, out.data(), constant, shared);
        for (LONG j = start; j < end && wrong < 5; ++j) {
          const double got = one_value ? constant : out[static_cast<std::size_t>(j - start)];
          const double want = tracks_[k]->GetValue(scene_->doc(), BaseTime(sound_sample_seconds(j)), kFps);
          if (!SameBits(got, want)) {
            ++wrong;
            ADD_FAILURE() << "track " << k << ", sample " << j << " of block " << start << ".." << end << ": " << got
                          << " instead of " << want << (one_value ? " (as one value)" : "");
          }
        }
      }
    }
  }

  hostctl::SceneGuard guard_;
  std::unique_ptr<hostctl::SceneFixture> scene_;
  std::vector<CTrack*> tracks_;
};

TEST_P(TrackWalkTest, GivesTheHostsValueAtEverySample) {
  for (const Order& order : Orders()) {
    SCOPED_TRACE(order.name);
    ExpectTheHostsValues(order, 1, nullptr);
  }
}

// The first two tracks keyed at the same times, then all four.
TEST_P(TrackWalkTest, TracksSharingLineFractionsEachGiveTheirOwnValues) {
  for (const Order& order : Orders()) {
    for (std::size_t tracks : {std::size_t{2}, tracks_.size()}) {
      SCOPED_TRACE(std::string(order.name) + " with " + std::to_string(tracks) + " tracks");
      auto shared = std::make_unique<Hsound_line_fractions>();
      ExpectTheHostsValues(order, tracks, shared.get());
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Tracks, TrackWalkTest, ::testing::ValuesIn(WalkCases()), ParamName());

// A walk over a track without keys, or without a track, reads 0 everywhere.
TEST(TrackWalkCases, NoTrackReadsAsZero) {
  Hsound_track_walk walk(nullptr, nullptr, kFps);
  double out[16] = {};
  double constant = 7.0;
  EXPECT_TRUE(walk.values(3, 19, out, constant));
  EXPECT_TRUE(SameBits(constant, 0.0));
}

}  // namespace
