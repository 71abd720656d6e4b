// The tag's evaluated sound: its switched-on slots weighed, summed, filtered
// and normalised into one entry of the play/scrub/evaluate list, with the
// usage counts of the entries the tag's handle moves between.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "hostctl/description.h"
#include "hostctl/host.h"
#include "hostctl/sound.h"
#include "hostsdk/hs_track.h"
#include "object/sound/tag/sound_track_walk.h"
#include "object/sound/tag/soundvartag_summing.h"
#include "support/case_print.h"
#include "unit/object/failing_allocations.h"
#include "support/param_name.h"
#include "unit/object/sound/tag/sound_tag_fixture.h"

namespace {

using param_print::PrintTo;
using sound_test::ChannelGain;
using sound_test::ChannelOn;

constexpr LONG kFiltered = 222;
constexpr WORD kFullScale = 32766;  // trunc(32767 * 0.99999)

std::vector<WORD> Ramp(int n, int from, int to) {
  std::vector<WORD> samples(static_cast<std::size_t>(n));
  for (int j = 0; j < n; ++j) {
    samples[static_cast<std::size_t>(j)] = static_cast<WORD>(from + (to - from) * j / (n - 1));
  }
  return samples;
}

std::vector<WORD> Tone(int n, int period, int amplitude) {
  std::vector<WORD> samples(static_cast<std::size_t>(n));
  for (int j = 0; j < n; ++j) {
    samples[static_cast<std::size_t>(j)] = static_cast<WORD>(j % period < period / 2 ? amplitude : -amplitude);
  }
  return samples;
}

// Summed step sizes of r[from..to): large for the fast tone, small without it.
long Steps(const std::vector<WORD>& r, std::size_t from, std::size_t to) {
  long steps = 0;
  for (std::size_t j = from; j + 1 < to; ++j) steps += std::abs(r[j + 1] - r[j]);
  return steps;
}

class SummingTest : public sound_test::SoundTagTest {
 protected:
  void SetUp() override {
    SoundTagTest::SetUp();
    ASSERT_NE(MakeSweepTag(), nullptr);
    Core().eval_settings.master_gain = 1.0;
  }

  // Fills slot k with a main-list entry of `samples`, switched on with `gain`.
  LONG Slot(LONG k, const std::vector<WORD>& samples, Real gain = 1.0) {
    const LONG index = AddRaw(MainList(), samples);
    SoundVarTag_EvalSoundData& s = Core().eval_settings;
    s.slot_index[k] = index;
    s.slot_on[k] = 1;
    s.slot_gain[k] = gain;
    return index;
  }
  // A linear track of the tag's parameter id through (seconds, value) keys.
  void Track(LONG id, std::initializer_list<std::pair<Real, Real>> keys) {
    std::vector<std::pair<BaseTime, Real>> timed;
    for (const auto& [t, v] : keys) timed.emplace_back(BaseTime(t), v);
    ASSERT_NE(TimedTrack(id, timed), nullptr);
  }
  CTrack* TimedTrack(LONG id, const std::vector<std::pair<BaseTime, Real>>& keys) {
    CTrack* track = CTrack::Alloc(tag_, DescID(DescLevel(id, 19, Core().ids_b.plugin_id())));
    if (!track) return nullptr;
    for (const auto& [t, v] : keys) track->SetKey(t, v);
    tag_->InsertTrackLast(track);
    return track;
  }
  LONG Recompute(LONG mode = 0) { return Core().OnMessage_8_CHANNEL_update_sound_mit_soundfilter_G(tag_, mode, 0); }
  LONG Handle() { return Core().sound_data.evaluated_sound.list_index; }
  const Tmy_new_single_sound_info* Entry(LONG index) { return PlayList()->entry_at(index); }
  std::vector<WORD> Result() { return Samples(Entry(Handle())); }
  WORD Max() {
    const std::vector<WORD> r = Result();
    return r.empty() ? WORD{0} : *std::max_element(r.begin(), r.end());
  }
  WORD Min() {
    const std::vector<WORD> r = Result();
    return r.empty() ? WORD{0} : *std::min_element(r.begin(), r.end());
  }
};

TEST_F(SummingTest, SilenceGivesZerosWithoutRunningTheFilter) {
  SoundVarTag_EvalSoundData settings;
  settings.slot_index[0] = AddRaw(MainList(), std::vector<WORD>(5000, 0));
  settings.slot_on[0] = 1;
  const Hsumming_tracks no_tracks;
  SoundVarTag_SummedSound silence(settings, no_tracks);
  ASSERT_TRUE(silence.compute(true));
  EXPECT_EQ(silence.filter_chunks(), 0);
  std::vector<WORD> out(5000, 99);
  silence.write_samples(out.data());
  EXPECT_EQ(std::count(out.begin(), out.end(), WORD{0}), 5000);

  settings.slot_index[1] = AddRaw(MainList(), Tone(5000, 50, 1000));
  settings.slot_on[1] = 1;
  SoundVarTag_SummedSound tone(settings, no_tracks);
  ASSERT_TRUE(tone.compute(true));
  EXPECT_GT(tone.filter_chunks(), 0);

  Slot(0, std::vector<WORD>(5000, 0));
  EXPECT_EQ(Recompute(kFiltered), 100);
  EXPECT_EQ(Result(), std::vector<WORD>(5000, 0));
}

struct GainCase {
  const char* name;
  Real gain;
  WORD first;  // the weighed slot's impulse after normalisation
};

class SlotGain : public SummingTest, public ::testing::WithParamInterface<GainCase> {};

// Slot 0 holds an impulse at sample 0, slot 1 one of equal height at sample 1
// with gain 1: the first sample shows slot 0's weight against slot 1's.
TEST_P(SlotGain, WeighsTheSlotBeforeNormalising) {
  Slot(0, {1000, 0, 0}, GetParam().gain);
  Slot(1, {0, 1000, 0});
  ASSERT_EQ(Recompute(), 100);
  const std::vector<WORD> r = Result();
  ASSERT_EQ(r.size(), 3U);
  EXPECT_EQ(r[0], GetParam().first);
  EXPECT_EQ(r[1], kFullScale);
}

INSTANTIATE_TEST_SUITE_P(Gains, SlotGain,
                         ::testing::Values(GainCase{"AboveOneCountsAsOne", 1.7, kFullScale},
                                           GainCase{"One", 1.0, kFullScale}, GainCase{"HalfHalves", 0.5, 0},
                                           GainCase{"NegativeRemovesTheSlot", -0.2, -kFullScale},
                                           GainCase{"Zero", 0.0, -kFullScale}),
                         ParamName());

TEST_F(SummingTest, AnimatedGainIsReadAtEverySample) {
  Slot(0, std::vector<WORD>(441, 1000), 0.3);
  Track(ChannelGain(0), {{0.0, 0.0}, {440.0 / 44100.0, 1.0}});
  ASSERT_EQ(Recompute(), 100);
  const std::vector<WORD> r = Result();
  ASSERT_EQ(r.size(), 441U);
  EXPECT_EQ(r.front(), -kFullScale);
  EXPECT_EQ(r.back(), kFullScale);
  EXPECT_NEAR(r[220], 0, 2);
  EXPECT_TRUE(std::is_sorted(r.begin(), r.end()));
  EXPECT_EQ(std::adjacent_find(r.begin(), r.end()), r.end()) << "a step between two samples";
}

// The sum made the slow way: every gain track and the master track asked
// for every sample, the weighed samples added in slot order, the sum
// stretched between its extremes.
struct SlotBySample {
  std::vector<WORD> samples;
  Real gain = 1.0;
  CTrack* track = nullptr;
};

std::vector<WORD> SumBySample(const std::vector<SlotBySample>& slots, CTrack* master, BaseDocument* doc, LONG fps) {
  std::size_t n = 0;
  for (const SlotBySample& s : slots) n = std::max(n, s.samples.size());
  auto value_at = [&](CTrack* track, std::size_t j) {
    return track->GetValue(doc, BaseTime(sound_sample_seconds(static_cast<LLONG>(j))), fps);
  };
  std::vector<float> mix(n);
  float lo = 10.0F;
  float hi = -10.0F;
  for (std::size_t j = 0; j < n; ++j) {
    float sum = 0.0F;
    for (const SlotBySample& s : slots) {
      if (j >= s.samples.size()) continue;
      const auto gain = static_cast<float>(s.track ? value_at(s.track, j) : s.gain);
      const float weight = gain >= 0.0F ? std::min(gain, 1.0F) : 0.0F;
      sum = sum + static_cast<float>(s.samples[j]) * weight;
    }
    mix[j] = sum;
    lo = std::min(lo, sum);
    hi = std::max(hi, sum);
  }
  const float range = hi - lo;
  std::vector<WORD> out(n);
  for (std::size_t j = 0; j < n; ++j) {
    const double m = std::isfinite(value_at(master, j)) ? std::clamp(value_at(master, j), 0.0, 1.0) : 0.0;
    const double v = 32767.0 * (((static_cast<double>(mix[j]) - lo) / range * 2.0 - 1.0) * 0.99999 * m);
    out[j] = static_cast<WORD>(static_cast<int>(std::clamp(v, -32767.0, 32767.0)));
  }
  return out;
}

// Keys on block edges, on samples and between them, made from frames, with
// stretches that hold one value, gains beyond 0..1 and a master gain that
// changes inside a block: the sum is the one the host's value at every
// sample gives.
TEST_F(SummingTest, AnimatedGainsGiveTheSumOfTheTracksValueAtEverySample) {
  auto at = [](double j) { return BaseTime(j * sound_seconds_per_sample); };
  std::vector<SlotBySample> slots(3);
  slots[0].samples = Tone(13000, 90, 3000);
  slots[1].samples = Ramp(9000, -2500, 2000);
  slots[2].samples = Tone(13000, 14, 900);
  slots[2].gain = 0.7;
  for (std::size_t k = 0; k < slots.size(); ++k) Slot(static_cast<LONG>(k), slots[k].samples, slots[k].gain);
  BaseDocument* doc = tag_->GetDocument();
  const LONG fps = doc ? doc->GetFps() : 1;
  slots[0].track = TimedTrack(ChannelGain(0), {{at(0), 0.1}, {at(4095), 0.9}, {at(4096), 0.3}, {at(4096.5), 1.5},
                                                {at(8191), -0.2}, {at(8192), 0.6}, {at(12000), 0.6}, {at(12999), 0.2}});
  slots[1].track = TimedTrack(ChannelGain(1), {{BaseTime(1, 30), 0.25}, {BaseTime(4, 30), 0.25},
                                                {BaseTime(5, 30), 0.95}, {BaseTime(9, 30), 0.05}});
  CTrack* master = TimedTrack(Core().ids_b.master_gain(), {{at(0), 1.0}, {at(6000), 0.4}, {at(6000.5), 2.0},
                                                            {at(10000), 0.8}});
  ASSERT_NE(slots[0].track, nullptr);
  ASSERT_NE(slots[1].track, nullptr);
  ASSERT_NE(master, nullptr);
  ASSERT_EQ(Recompute(), 100);
  const std::vector<WORD> expected = SumBySample(slots, master, doc, fps);
  const std::vector<WORD> r = Result();
  ASSERT_EQ(r.size(), expected.size());
  std::size_t differing = 0;
  for (std::size_t j = 0; j < r.size(); ++j) {
    if (r[j] != expected[j] && ++differing <= 5) {
      ADD_FAILURE() << "sample " << j << ": " << r[j] << " instead of " << expected[j];
    }
  }
  EXPECT_EQ(differing, 0U);
}

TEST_F(SummingTest, SlotsOfUnequalLengthGiveTheLongerTheShorterAddingNothingAfterItsEnd) {
  Slot(0, Ramp(100, -1000, 1000));
  Slot(3, std::vector<WORD>(300, 0));
  ASSERT_EQ(Recompute(), 100);
  const std::vector<WORD> r = Result();
  ASSERT_EQ(r.size(), 300U);
  EXPECT_EQ(r[0], -kFullScale);
  EXPECT_EQ(r[99], kFullScale);
  EXPECT_EQ(std::count(r.begin() + 100, r.end(), WORD{0}), 200);
}

struct MasterCase {
  const char* name;
  Real setting;
  std::optional<Real> track;
  WORD extreme;
};

class MasterGain : public SummingTest, public ::testing::WithParamInterface<MasterCase> {};

TEST_P(MasterGain, ScalesTheNormalisedSumWithinTheSampleRange) {
  Core().eval_settings.master_gain = GetParam().setting;
  if (GetParam().track) Track(Core().ids_b.master_gain(), {{0.0, *GetParam().track}});
  Slot(0, Ramp(1001, -1000, 1000));
  ASSERT_EQ(Recompute(), 100);
  EXPECT_EQ(Max(), GetParam().extreme);
  EXPECT_EQ(Min(), -GetParam().extreme);
}

INSTANTIATE_TEST_SUITE_P(Masters, MasterGain,
                         ::testing::Values(MasterCase{"HalfWithoutTrack", 0.5, std::nullopt, 16383},
                                           MasterCase{"TrackAtTwoCountsAsOne", 0.5, 2.0, kFullScale},
                                           MasterCase{"TrackBelowZeroSilences", 0.5, -0.5, 0},
                                           MasterCase{"OneAndAHalfWithoutTrackDoesNotWrap", 1.5, std::nullopt,
                                                      kFullScale}),
                         ParamName());

// The mix's extremes start at 10 and -10: a constant 5 leaves them equal,
// and the share pass, starting at the sample range, does so for any constant.
TEST_F(SummingTest, AConstantSumOtherThanZeroGivesSilence) {
  Slot(0, std::vector<WORD>(64, 5));
  ASSERT_EQ(Recompute(), 100);
  EXPECT_EQ(Result(), std::vector<WORD>(64, 0));
  ASSERT_EQ(Recompute(kFiltered), 100);
  EXPECT_EQ(Result(), std::vector<WORD>(64, 0));
}

TEST_F(SummingTest, ShareZeroKeepsTheSumAndAFullShareTakesTheFilteredSignal) {
  std::vector<WORD> mixed = Tone(8192, 400, 1000);
  const std::vector<WORD> fast = Tone(8192, 4, 1000);
  for (std::size_t j = 0; j < mixed.size(); ++j) mixed[j] = static_cast<WORD>(mixed[j] / 2 + fast[j] / 2);
  Slot(0, mixed);
  ASSERT_EQ(Recompute(), 100);
  const std::vector<WORD> plain = Result();
  Core().eval_settings.filter.filtered_share = 0.0;
  ASSERT_EQ(Recompute(kFiltered), 100);
  EXPECT_EQ(Result(), plain);
  Core().eval_settings.filter.filtered_share = 1000.0;
  ASSERT_EQ(Recompute(kFiltered), 100);
  const std::vector<WORD> low = Result();
  ASSERT_EQ(low.size(), plain.size());
  // The low band keeps the slow tone: neighbouring samples differ little.
  EXPECT_LT(Steps(low, 2048, 6144) * 4, Steps(plain, 2048, 6144));
}

// A tone that turns from slow to fast at 0.6 s, under a band keyed to turn
// from a low pass to a high band at the same time of the sound, filtered
// whole: the result holds the slow tone up to the change and the fast one
// after it, and the change lies where the sound's changes, within one chunk
// (a quarter of the transform length). A band read along a time that runs
// faster than the sound meets the slow tone with the high band.
class BandFollowingTheSound : public SummingTest {
 protected:
  static constexpr int kSamples = 52920;  // 1.2 s
  static constexpr int kChange = 26460;   // 0.6 s
  static constexpr int kBlock = 64;       // samples judged together
  static constexpr int kLength = 4096;    // the filter's transform length
  static constexpr int kChunk = kLength / 4;  // samples a filter chunk moves on

  // The slow tone (period 400) up to the change, the fast one (period 4)
  // after it.
  static std::vector<WORD> SlowThenFast() {
    std::vector<WORD> samples = Tone(kSamples, 400, 1000);
    const std::vector<WORD> fast = Tone(kSamples, 4, 1000);
    std::copy(fast.begin() + kChange, fast.end(), samples.begin() + kChange);
    return samples;
  }
  struct Block {
    double level;  // mean magnitude
    bool fast;     // neighbouring samples differ by about the level
  };
  static Block Judge(const std::vector<WORD>& r, int from) {
    double level = 0.0;
    double steps = 0.0;
    for (int j = from; j < from + kBlock; ++j) {
      level += std::abs(static_cast<double>(r[static_cast<std::size_t>(j)]));
      steps += std::abs(static_cast<double>(r[static_cast<std::size_t>(j) + 1]) - r[static_cast<std::size_t>(j)]);
    }
    return {level / kBlock, steps > 0.5 * level};
  }
};

TEST_F(BandFollowingTheSound, FilteredChangeLiesAtTheSoundsChangeWithinOneChunk) {
  Slot(0, SlowThenFast());
  Core().eval_settings.filter.chunk_size = kLength;
  Core().eval_settings.filter.filtered_share = 1000.0;
  const double change = kChange * sound_seconds_per_sample;
  const double after = (kChange + 1) * sound_seconds_per_sample;
  Track(Core().ids_c.band_centre(), {{0.0, 44.0}, {change, 44.0}, {after, 500.0}});
  Track(Core().ids_c.band_below(), {{0.0, 44.0}, {change, 44.0}, {after, 100.0}});
  Track(Core().ids_c.band_above(), {{0.0, 0.0}, {change, 0.0}, {after, 1000.0}});
  ASSERT_EQ(Recompute(kFiltered), 100);
  const std::vector<WORD> r = Result();
  ASSERT_EQ(r.size(), static_cast<std::size_t>(kSamples));
  // The first fast block, past the samples the first window's weighting
  // shapes.
  constexpr int kShaped = 2 * kChunk;
  int first_fast = -1;
  for (int from = kShaped; from + kBlock < kSamples && first_fast < 0; from += kBlock) {
    if (Judge(r, from).fast) first_fast = from;
  }
  ASSERT_GE(first_fast, 0) << "the fast tone never passes";
  EXPECT_NEAR(first_fast, kChange, kChunk);
  // Both tones come through loud, each on its side of the change.
  double loudest = 0.0;
  for (int from = kShaped; from + kBlock < kSamples; from += kBlock) loudest = std::max(loudest, Judge(r, from).level);
  int wrong = 0;
  for (int from = kShaped; from + kBlock < kSamples; from += kBlock) {
    if (std::abs(from - kChange) <= 2 * kChunk) continue;
    const Block b = Judge(r, from);
    const bool expected_fast = from > kChange;
    if ((b.fast != expected_fast || b.level < 0.2 * loudest) && ++wrong <= 5) {
      ADD_FAILURE() << "samples from " << from << ": " << (b.fast ? "fast" : "slow") << " at level " << b.level
                    << " of " << loudest;
    }
  }
  EXPECT_EQ(wrong, 0);
}

// Chunk r of the filter (Q samples apart, a quarter of its transform
// length) reads each band value at its start r*Q/44100 s, its middle
// r*Q/44100 + Q/88200 s and its end (r+1)*Q/44100 s, and hands the filter
// their mean. The centre is keyed linearly along the time, so it reads the
// times themselves; the widths read the time past a hinge, one between the
// chunk's first two times, one between its last two: from the three values
// the filter is handed, the three read times of the chunk come back apart.
class BandReadTimes : public SummingTest, public ::testing::WithParamInterface<LONG> {
 protected:
  static constexpr LONG kLength = 4096;
  static constexpr LONG kQuarter = kLength / 4;

  // Keys of a value 0 up to `hinge` seconds, then rising as the time.
  static std::vector<std::pair<BaseTime, Real>> Hinge(double hinge) {
    return {{BaseTime(0.0), 0.0}, {BaseTime(hinge), 0.0}, {BaseTime(10.0), 10.0 - hinge}};
  }
  static void Keep(void* bands, LONG chunk, const Tsound_filter_settings_A& band) {
    auto& kept = *static_cast<std::vector<Tsound_filter_settings_A>*>(bands);
    if (chunk == static_cast<LONG>(kept.size())) kept.push_back(band);
  }
};

TEST_P(BandReadTimes, AChunkReadsItsBandAtItsStartMiddleAndEnd) {
  const LONG r = GetParam();
  const double start = static_cast<double>(r * kQuarter) / 44100.0;
  const double middle = start + kQuarter / 88200.0;
  const double end = static_cast<double>((r + 1) * kQuarter) / 44100.0;
  const double first_hinge = (start + middle) / 2;
  const double second_hinge = (middle + end) / 2;
  SoundVarTag_EvalSoundData settings;
  settings.slot_index[0] = AddRaw(MainList(), Tone(12 * kQuarter, 50, 1000));
  settings.slot_on[0] = 1;
  settings.filter.chunk_size = kLength;
  Hsumming_tracks tracks;
  tracks.band_centre = TimedTrack(Core().ids_c.band_centre(), {{BaseTime(0.0), 0.0}, {BaseTime(10.0), 10.0}});
  tracks.band_below = TimedTrack(Core().ids_c.band_below(), Hinge(first_hinge));
  tracks.band_above = TimedTrack(Core().ids_c.band_above(), Hinge(second_hinge));
  ASSERT_TRUE(tracks.band_centre && tracks.band_below && tracks.band_above);
  SoundVarTag_SummedSound sum(settings, tracks);
  std::vector<Tsound_filter_settings_A> bands;
  sum.follow_bands(&BandReadTimes::Keep, &bands);
  ASSERT_TRUE(sum.compute(true));
  ASSERT_EQ(static_cast<LONG>(bands.size()), sum.filter_chunks());
  ASSERT_GT(bands.size(), static_cast<std::size_t>(r));
  const double scale = settings.filter.scale;
  // Each value is the mean of the three reads: the above width sees only the
  // end past its hinge, the below width the middle and the end past its own.
  const double read_end = 3 * bands[r].upper_width * scale + second_hinge;
  const double read_middle = 3 * bands[r].lower_width * scale + 2 * first_hinge - read_end;
  const double read_start = 3 * bands[r].centre * scale - read_middle - read_end;
  EXPECT_NEAR(read_start, start, 1e-9);
  EXPECT_NEAR(read_middle, middle, 1e-9);
  EXPECT_NEAR(read_end, end, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(Chunks, BandReadTimes, ::testing::Values(0, 1, 4, 7),
                         [](const ::testing::TestParamInfo<LONG>& chunk) {
                           return "Chunk" + std::to_string(chunk.param);
                         });

TEST_F(SummingTest, RecomputingUnchangedKeepsTheEntryAndItsUsage) {
  Slot(0, Ramp(500, -300, 700));
  ASSERT_EQ(Recompute(), 100);
  const LONG first = Handle();
  const LONG usage = Entry(first)->usage;
  ASSERT_EQ(Recompute(), 100);
  EXPECT_EQ(Handle(), first);
  EXPECT_EQ(Entry(first)->usage, usage);
  EXPECT_EQ(Entries(PlayList()).size(), 1U);
}

TEST_F(SummingTest, TagsWithEqualSumsShareOneEntry) {
  Slot(0, Ramp(500, -300, 700));
  ASSERT_EQ(Recompute(), 100);
  BaseTag* second = (*scene_)["Other"]->MakeTag(plugin_ids::sound_tag_sweep);
  ASSERT_NE(second, nullptr);
  SoundVarTag_EvalSoundPart& other = Core(second);
  other.eval_settings = Core().eval_settings;
  ASSERT_EQ(other.OnMessage_8_CHANNEL_update_sound_mit_soundfilter_G(second, 0, 0), 100);
  EXPECT_EQ(other.sound_data.evaluated_sound.list_index, Handle());
  EXPECT_EQ(Entry(Handle())->usage, 1);  // two holders
}

TEST_F(SummingTest, ANewSumMovesTheHandleAndThePreviousEntryLosesTheTag) {
  Slot(0, Ramp(500, -300, 700));
  ASSERT_EQ(Recompute(), 100);
  const LONG first = Handle();
  Core().eval_settings.slot_gain[0] = -1.0;
  Slot(1, Ramp(500, 700, -300));
  ASSERT_EQ(Recompute(), 100);
  EXPECT_NE(Handle(), first);
  EXPECT_EQ(Entry(first)->usage, -1);
  EXPECT_EQ(Entry(Handle())->usage, 0);
}

TEST_F(SummingTest, SwitchingTheLastSlotOffLeavesTheTagWithoutSound) {
  Slot(0, Ramp(500, -300, 700));
  ASSERT_EQ(Recompute(), 100);
  const LONG first = Handle();
  Tmy_BaseSound* built = nullptr;
  ASSERT_EQ(Core().sound_data.evaluated_sound.einen_Tmy_BaseSound_basteln(0, built), 1);
  Core().sound_data.evaluated_sound.built_sound = built;
  Core().eval_settings.slot_on[0] = 0;
  EXPECT_EQ(Recompute(), -1);
  EXPECT_EQ(Core().sound_data.evaluated_sound.list_marker, -1);
  EXPECT_EQ(Handle(), -1);
  EXPECT_EQ(Core().sound_data.evaluated_sound.built_sound, nullptr);
  EXPECT_EQ(Core().evaluated_sound_made, 0);
  EXPECT_EQ(Entry(first)->usage, -1);
}

// A slot switched on over an entry without samples takes part with length 0:
// a sum of no samples has no host sound.
TEST_F(SummingTest, SwitchedOnSlotsWithoutSamplesGiveNoSound) {
  Core().eval_settings.slot_on[4] = 1;
  EXPECT_EQ(Recompute(kFiltered), -1);
  EXPECT_EQ(Core().sound_data.evaluated_sound.list_marker, -1);
  EXPECT_EQ(Core().evaluated_sound_made, 0);
}

TEST_F(SummingTest, AnOlderHostGivesTheSameSum) {
  Slot(0, Ramp(700, -900, 400));
  Slot(1, Tone(500, 60, 300), 0.7);
  ASSERT_EQ(Recompute(kFiltered), 100);
  const LONG newer = Handle();
  const std::vector<WORD> expected = Result();
  Core().eval_settings.slot_on[0] = Core().eval_settings.slot_on[1] = 0;
  Recompute();
  hostctl::SetApiVersion(12000);
  Core().eval_settings.slot_on[0] = Core().eval_settings.slot_on[1] = 1;
  EXPECT_EQ(Recompute(kFiltered), 100);
  hostctl::SetApiVersion(hostctl::kDefaultApiVersion);
  EXPECT_EQ(Handle(), newer);
  EXPECT_EQ(Result(), expected);
}

// The sum is written straight into the memory its entry keeps: a host that
// refuses to make sounds changes nothing about it.
TEST_F(SummingTest, TheSumIsMadeWithoutASoundOfTheHost) {
  Slot(0, Ramp(500, -300, 700), 0.25);
  Slot(1, Ramp(500, 700, -300));
  ASSERT_EQ(Recompute(), 100);
  const std::vector<WORD> expected = Result();
  Core().eval_settings.slot_on[1] = 0;
  ASSERT_EQ(Recompute(), 100);
  hostctl::SoundFailures failures;
  failures.init = true;
  hostctl::SetSoundFailures(failures);
  Core().eval_settings.slot_on[1] = 1;
  EXPECT_EQ(Recompute(), 100);
  hostctl::SetSoundFailures(hostctl::SoundFailures());
  EXPECT_EQ(Result(), expected);
  EXPECT_EQ(Core().evaluated_sound_made, 1);
}

// A recompute whose sum is already in the list (the document's times
// changed, say) finds it without writing the sum out a second time.
TEST_F(SummingTest, AnUnchangedSumIsFoundWithoutASecondCopy) {
  constexpr int kSamples = 200000;
  Slot(0, Ramp(kSamples, -3000, 7000), 0.5);
  Slot(1, Tone(kSamples, 90, 2000));
  ASSERT_EQ(Recompute(), 100);
  const LONG first = Handle();
  const LONG usage = Entry(first)->usage;
  hostctl::ResetPeakLiveBytes();
  const std::int64_t before = hostctl::GetAllocStats().live_bytes;
  ASSERT_EQ(Recompute(), 100);
  EXPECT_EQ(Handle(), first);
  EXPECT_EQ(Entry(first)->usage, usage);
  EXPECT_LT(hostctl::GetAllocStats().peak_live_bytes - before, kSamples);
}

TEST_F(SummingTest, AValueRequestRightAfterAGainEditFindsTheNewSum) {
  Slot(0, Ramp(44100, -1000, 1000));
  Bc().SetBool(ChannelOn(0), TRUE);
  Core().sound_data.has_sound = 1;
  hostctl::UserSetParameter(tag_, ChannelGain(0), GeData(0.8));
  ASSERT_EQ(Core().evaluated_sound_made, 1);
  const Tmy_new_single_sound_info* entry = Entry(Handle());
  ASSERT_NE(entry, nullptr);
  EXPECT_EQ(Core().sound_data.evaluated_sound.checksum, entry->checksum);
  int ok = 0;
  const double value = Core().objcall_get_soundlambda((*scene_)["G"], 0.5, ok, 0, 1);
  EXPECT_EQ(ok, 1);
  EXPECT_GE(value, 0.0);
}

TEST_F(SummingTest, AnEmptiedEntryWithTheSameSamplesIsNotTakenBack) {
  Slot(0, Ramp(500, -300, 700));
  ASSERT_EQ(Recompute(), 100);
  const LONG first = Handle();
  Core().eval_settings.slot_on[0] = 0;
  Recompute();
  globale_listen_aufraeumen();
  ASSERT_EQ(Entry(first)->sound, nullptr);
  Core().eval_settings.slot_on[0] = 1;
  ASSERT_EQ(Recompute(), 100);
  ASSERT_NE(Entry(Handle())->sound, nullptr);
  EXPECT_EQ(Result().size(), 500U);
}

// The impostor agrees with the sum over the whole first piece the compare
// looks at and differs only after it.
TEST_F(SummingTest, AnEntryWhoseChecksumCollidesButWhoseSamplesDifferIsNotShared) {
  constexpr int kSamples = 9000;
  Slot(0, Ramp(kSamples, -300, 700));
  const Hsumming_tracks no_tracks;
  SoundVarTag_SummedSound expected(Core().eval_settings, no_tracks);
  ASSERT_TRUE(expected.compute(false));
  std::vector<WORD> samples(kSamples);
  expected.write_samples(samples.data());
  Tchecksum16_type cs;
  Tchecksum16_calc::go_compsoundchecksum(samples.data(), cs, kSamples, CHECKSUM_LAYOUT_16BIT_MONO, 0);
  std::vector<WORD> other = samples;
  other[kSamples - 1] = static_cast<WORD>(other[kSamples - 1] - 1);
  LONG impostor = -1;
  ASSERT_TRUE(PlayList()->new_sound_from_existing_sound_RAW(reinterpret_cast<const char*>(other.data()), kSamples, 1,
                                                            cs, &impostor));
  ASSERT_EQ(Recompute(), 100);
  EXPECT_NE(Handle(), impostor);
  EXPECT_EQ(Result(), samples);
  EXPECT_EQ(Entry(impostor)->usage, 0);
}

TEST_F(SummingTest, UpdateSoundReadsTheContainerFirstWhenAsked) {
  Slot(0, Ramp(1001, -1000, 1000));
  Bc().SetBool(ChannelOn(0), TRUE);
  Bc().SetReal(ChannelGain(0), 1.0);
  Bc().SetReal(Core().ids_b.master_gain(), 0.5);
  ASSERT_EQ(Core().OnMessage_8_CHANNEL_update_sound(tag_, 0, 0, 0), 100);
  EXPECT_EQ(Max(), kFullScale);
  ASSERT_EQ(Core().OnMessage_8_CHANNEL_update_sound(tag_, 0, 0, 1), 100);
  EXPECT_EQ(Max(), 16383);
  Core().eval_settings.master_gain = 1.0;
  BaseBitmap* untouched = nullptr;
  EXPECT_EQ(Core().OnMessage_8_CHANNEL_update_sound_testwith_Bitmap(tag_, 0, 0, untouched), 0);
  EXPECT_EQ(untouched, nullptr);
  EXPECT_EQ(Max(), kFullScale);
}

}  // namespace

namespace {

TEST_F(SummingTest, ALoadedFileBecomesTheEvaluatedSoundThatGivesTheValue) {
  std::vector<int> frames(88200, 0);
  for (std::size_t j = 44100; j < frames.size(); ++j) frames[j] = (j / 50) % 2 ? 1 << 29 : -(1 << 29);
  const Filename file = WriteFile("quiet_then_tone.wav", {SF_FORMAT_WAV | SF_FORMAT_PCM_16, 44100, 1}, frames);
  hostctl::ScriptFileSelections({file.GetString().str()});
  ASSERT_TRUE(hostctl::PressButton(tag_, Core().ids_a.load_button()));
  ASSERT_EQ(Core().evaluated_sound_made, 1);
  EXPECT_EQ(Result().size(), 88200U);
  Core().eval_settings.level_1_value = 1.0;  // the envelope's output range 0..1
  int ok_quiet = 0, ok_tone = 0;
  const double quiet = Core().objcall_get_soundlambda((*scene_)["G"], 0.5, ok_quiet, 0, 1);
  const double tone = Core().objcall_get_soundlambda((*scene_)["G"], 1.5, ok_tone, 0, 1);
  EXPECT_EQ(ok_quiet, 1);
  EXPECT_EQ(ok_tone, 1);
  EXPECT_LT(quiet, tone);
}

}  // namespace

namespace {

// A recompute that meets a failing allocation answers -1 and keeps the
// tag's sound; one that meets none moves it to the new sum.
TEST_F(SummingTest, EveryFailingAllocationKeepsTheTagWhole) {
  Slot(0, Tone(9000, 300, 800));
  Slot(1, Ramp(9000, -500, 500));
  ASSERT_EQ(Recompute(kFiltered), 100);
  const LONG kept = Handle();
  auto work = [&] {
    Core().eval_settings.slot_gain[1] = 0.25;
    const LONG answer = Recompute(kFiltered);
    if (answer != 100) {
      EXPECT_EQ(Handle(), kept);
    }
    return answer == 100 && Handle() != kept && Result().size() == 9000U;
  };
  auto release = [&] {
    Core().eval_settings.slot_gain[1] = 1.0;
    EXPECT_EQ(Recompute(kFiltered), 100);
    EXPECT_EQ(Handle(), kept);
    globale_listen_aufraeumen();
  };
  // One whole round first: the second sum's entry then stays for reuse.
  ASSERT_TRUE(work());
  release();
  ExpectEveryFailingAllocationLeavesNothing(work, release);
}

}  // namespace
