// Tracks read from scene files: the keys are placed as the track places keys
// set one after the other, whatever order the file stores them in.
#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "hostctl/hyperfile.h"
#include "hostctl/scene.h"
#include "hostctl/scene_file.h"
#include "support/container_scene.h"
#include "support/param_name.h"
#include "support/track_scene.h"

namespace {

using track_scene::Keys;

struct StoredKeysCase {
  std::string name;
  Keys keys;  // in the order the file stores them
};
void PrintTo(const StoredKeysCase& c, std::ostream* os) { *os << c.name; }

// A key as the track answers it, every field.
struct KeySeen {
  Real num, den, value;
  bool operator==(const KeySeen&) const = default;
};
void PrintTo(const KeySeen& k, std::ostream* os) { *os << k.num << "/" << k.den << " -> " << k.value; }

std::vector<KeySeen> KeysOf(const CTrack& track) {
  std::vector<KeySeen> seen;
  for (LONG k = 0; k < track.GetKeyCount(); ++k) {
    BaseTime time;
    Real value = 0;
    track.GetKey(k, &time, &value);
    seen.push_back({time.GetNumerator(), time.GetDenominator(), value});
  }
  return seen;
}

// What a track holds after SetKey of every key in turn.
std::vector<KeySeen> KeysSetInTurn(const Keys& keys) {
  BaseObject* op = BaseObject::Alloc(HOST_OBJECT_NULL);
  CTrack* track = op ? CTrack::Alloc(op, DescID(DescLevel(track_scene::kTrackedId))) : nullptr;
  std::vector<KeySeen> seen;
  if (track) {
    op->InsertTrackLast(track);
    for (const auto& [time, value] : keys) track->SetKey(time, value);
    seen = KeysOf(*track);
  }
  BaseObject::Free(op);
  return seen;
}

class StoredKeyOrderTest : public ::testing::TestWithParam<StoredKeysCase> {
 protected:
  hostctl::SceneGuard scene_;
};

TEST_P(StoredKeyOrderTest, TheTrackHoldsWhatSettingTheKeysInTurnGives) {
  const Keys& keys = GetParam().keys;
  const std::vector<std::uint8_t> bytes = track_scene::SceneWithKeys(keys);
  ASSERT_FALSE(bytes.empty());
  std::string error;
  BaseDocument* doc = container_scene::ReadScene(bytes, &error);
  ASSERT_NE(doc, nullptr) << error;
  const CTrack* track = doc->GetFirstObject()->GetFirstCTrack();
  ASSERT_NE(track, nullptr);
  const std::vector<KeySeen> expected = KeysSetInTurn(keys);
  ASSERT_FALSE(expected.empty());
  EXPECT_EQ(KeysOf(*track), expected);
  BaseDocument::Free(doc);
}

// Times equal as fractions whose quotients differ by a rounding, and the
// other way round: the track tells keys apart by the fraction and orders
// them by the quotient.
const BaseTime kThird(1, 3), kThirdAgain(2, 6);
const BaseTime kQuotientOnly(9.8, 0.9), kQuotientOnlyAgain(29.400000000000002, 2.7);
const BaseTime kFractionOnly(8.4, 4.9), kFractionOnlyAgain(25.200000000000003, 14.700000000000001);

// Many keys over a few times in every spelling above, in no order: equal
// times meet placed keys of every kind again and again.
Keys ManyRepeats() {
  const std::vector<BaseTime> times{kThird,        kThirdAgain,        kQuotientOnly, kQuotientOnlyAgain,
                                    kFractionOnly, kFractionOnlyAgain, BaseTime(0.0), BaseTime(-0.0),
                                    BaseTime(1.0), BaseTime(2.0, 2.0), BaseTime(-5.0)};
  std::mt19937 random(5656);
  Keys keys;
  for (int k = 0; k < 2000; ++k) keys.emplace_back(times[random() % times.size()], k);
  return keys;
}

INSTANTIATE_TEST_SUITE_P(
    Orders, StoredKeyOrderTest,
    ::testing::Values(
        StoredKeysCase{"Rising", track_scene::FrameKeys(300, false)},
        StoredKeysCase{"Falling", track_scene::FrameKeys(300, true)},
        StoredKeysCase{"Shuffled", track_scene::Shuffled(track_scene::FrameKeys(300, false))},
        StoredKeysCase{"RisingThenOneEarlier",
                       {{BaseTime(1.0), 1}, {BaseTime(2.0), 2}, {BaseTime(3.0), 3}, {BaseTime(0.5), 4}}},
        StoredKeysCase{"EqualTimesSpelledApart",
                       {{BaseTime(2.0), 1}, {kThird, 2}, {BaseTime(1.0), 3}, {kThirdAgain, 4}, {kThird, 5}}},
        StoredKeysCase{"EqualQuotientsOfUnequalFractions",
                       {{BaseTime(20.0), 1}, {kQuotientOnly, 2}, {kQuotientOnlyAgain, 3}, {kQuotientOnly, 4},
                        {BaseTime(0.0), 5}, {kQuotientOnlyAgain, 6}}},
        StoredKeysCase{"EqualFractionsOfUnequalQuotients",
                       {{BaseTime(9.0), 1}, {kFractionOnlyAgain, 2}, {kFractionOnly, 3}, {BaseTime(1.0), 4},
                        {kFractionOnly, 5}, {kFractionOnlyAgain, 6}}},
        StoredKeysCase{"ManyRepeatsOfFewTimes", ManyRepeats()},
        StoredKeysCase{"NegativeAndSignedZeroTimes",
                       {{BaseTime(0.0), 1}, {BaseTime(-0.0), 2}, {BaseTime(-3.0), 3}, {BaseTime(0.0, -1.0), 4}}}),
    ParamName());

}  // namespace
