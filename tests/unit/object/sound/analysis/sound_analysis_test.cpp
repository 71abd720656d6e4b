// The envelope of an entry's samples and the value read from it, with the
// samples put straight into a play-list entry.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <thread>
#include <numbers>
#include <string>
#include <vector>

#include "hostsdk/hs_document.h"
#include "object/sound/tag/grav_tween.h"
#include "object/generators/sweep/soundvartag_part.h"
#include "object/sound/analysis/soundvartag_evalsounddata.h"
#include "object/sound/analysis/supsweep_analysis.h"
#include "support/case_print.h"
#include "support/param_name.h"
#include "unit/object/sound/store/sound_store_fixture.h"

namespace {

using param_print::PrintTo;

// n samples of a 441 Hz sine whose amplitude (of full scale) `amplitude(i)` gives.
template <class Amplitude>
std::vector<WORD> Sine(LONG n, Amplitude amplitude) {
  // At 44100 samples a second a 441 Hz period spans 100 samples, so every envelope block of 441
  // samples reaches the sine's peaks.
  std::vector<WORD> samples(static_cast<std::size_t>(n));
  for (LONG i = 0; i < n; ++i) {
    const double v = amplitude(i) * 32767.0 * std::sin(2.0 * std::numbers::pi * 441.0 * i / 44100.0);
    samples[static_cast<std::size_t>(i)] = static_cast<WORD>(std::lround(v));
  }
  return samples;
}

class SoundAnalysisTest : public SoundStoreTest {
 protected:
  void SetUp() override {
    SoundStoreTest::SetUp();
    settings_.level_0_value = 0.0;
    // With the levels at 0 and 1, a value read back equals the envelope entry itself.
    settings_.level_1_value = 1.0;
  }
  // The analysis of a new play-list entry holding `samples`.
  Tmy_new_single_sound_info& Entry(const std::vector<WORD>& samples) {
    // AddRaw gives the new entry's play-list index, and entry_at turns that index into the entry.
    return *PlayList()->entry_at(AddRaw(PlayList(), samples));
  }
  void Compute(const std::vector<WORD>& samples) { holder_.sbar_compute_B(Entry(samples), settings_, 0); }
  std::vector<float> Envelope() const {
    const Sound_bearbeitet_arrayA& r = holder_.record;
    return std::vector<float>(r.envelope, r.envelope + r.envelope_length);
  }
  // One second of silence with one loud sample inside envelope block `block`.
  static std::vector<WORD> LoudSampleIn(std::size_t block) {
    std::vector<WORD> samples(44100, 0);
    // The loud sample is 100 samples into its block; for block 50 that is sample 22150.
    samples[block * 441 + 100] = 16000;
    return samples;
  }
  // The envelope a second analysis of entry 0 gets with other smoothing.
  static std::vector<float> EnvelopeSmoothed(double look_back, double look_ahead) {
    Sound_bearbeitet_arrayA_compute_struct other;
    SoundVarTag_EvalSoundData settings;
    settings.smoothing_look_back = look_back;
    settings.smoothing_look_ahead = look_ahead;
    // A fresh holder reanalyses entry 0, the first entry the test added. Its levels are left at
    // their defaults, which does not matter for the envelope: the level test below shows that
    // level changes leave the stored envelope as it is.
    other.sbar_compute_B(*PlayList()->entry_at(0), settings, 0);
    return std::vector<float>(other.record.envelope, other.record.envelope + other.record.envelope_length);
  }
  double At(double u, int* valid = nullptr) const {
    // Valid is optional; callers that pass null only want the value.
    int ok = -1;
    const double v = holder_.sbar_evaluate(u, 0.0, ok, 0);
    if (valid) *valid = ok;
    return v;
  }

  SoundVarTag_EvalSoundData settings_;
  Sound_bearbeitet_arrayA_compute_struct holder_;
};

TEST_F(SoundAnalysisTest, HalfScaleSineGivesAHundredEntriesOfOneHalf) {
  Compute(Sine(44100, [](LONG) { return 0.5; }));
  const std::vector<float> envelope = Envelope();
  // 44100 samples make 100 whole blocks of 441, each block 441 / 44100 = 0.01 s long, which is the
  // step.
  ASSERT_EQ(envelope.size(), 100U);
  for (std::size_t k = 0; k < envelope.size(); ++k) EXPECT_NEAR(envelope[k], 0.5, 0.005) << "entry " << k;
  EXPECT_EQ(holder_.marker, 1318);
  EXPECT_DOUBLE_EQ(holder_.record.step, 0.01);
}

TEST_F(SoundAnalysisTest, AmplitudeStepShowsInTheEntriesOnEitherSide) {
  Compute(Sine(44100, [](LONG i) { return i < 22050 ? 0.25 : 0.75; }));
  const std::vector<float> envelope = Envelope();
  ASSERT_EQ(envelope.size(), 100U);
  for (std::size_t k = 0; k < 50; ++k) EXPECT_NEAR(envelope[k], 0.25, 0.0075) << "entry " << k;
  // The step falls at sample 22050 = 50 × 441, the start of entry 50; its means reach back into
  // the quiet half, so entry 50 is not checked.
  for (std::size_t k = 51; k < 100; ++k) EXPECT_NEAR(envelope[k], 0.75, 0.0075) << "entry " << k;
}

TEST_F(SoundAnalysisTest, SilenceAnswersTheLevelZeroValue) {
  settings_.level_0_value = 0.3;
  settings_.level_1_value = 0.8;
  Compute(std::vector<WORD>(44100, 0));
  int valid = 0;
  // Silence gives an envelope of 0, which reads as level_0_value.
  EXPECT_DOUBLE_EQ(At(0.5, &valid), 0.3);
  EXPECT_EQ(valid, 1);
}

TEST_F(SoundAnalysisTest, TimesOutsideTheSoundAnswerPlusOrMinusAHundred) {
  Compute(Sine(44100, [](LONG) { return 0.5; }));
  int valid = 1;
  EXPECT_EQ(At(-0.001, &valid), -100.0);
  EXPECT_EQ(valid, 0);
  // A one-second sound ends at u = 1.0, so 1.0 already lies past it and gets +100 instead of a
  // value.
  EXPECT_EQ(At(1.0, &valid), 100.0);
  EXPECT_EQ(valid, 0);
}

// A time that is no number (a time offset read as one) reaches no entry
// index: no value.
TEST_F(SoundAnalysisTest, TimeThatIsNoNumberAnswersNoValue) {
  Compute(Sine(44100, [](LONG) { return 0.5; }));
  int valid = 1;
  EXPECT_EQ(At(std::nan(""), &valid), 0.0);
  EXPECT_EQ(valid, 0);
}

TEST_F(SoundAnalysisTest, LastPartOfAnUnevenSoundReadsTheLastEntry) {
  // 44102 samples are 100 whole blocks plus 2 samples, which is about 1.0000454 s of sound.
  Compute(Sine(44100 + 2, [](LONG) { return 0.5; }));
  for (double u : {0.995, 0.99999}) {
    int valid = 0;
    EXPECT_GE(At(u, &valid), 0.0) << u;
    EXPECT_EQ(valid, 1) << u;
  }
  // The last block is cut short, yet it still holds the sine.
  EXPECT_NEAR(At(0.995), 0.5, 0.01);
  // Past the last whole hundredth but still inside the sound.
  int valid = 0;
  // u = 1.00002 lies in the 2-sample tail, which has no entry of its own; it reads entry 99, as
  // 0.995 does.
  EXPECT_EQ(At(1.00002, &valid), At(0.995));
  EXPECT_EQ(valid, 1);
}

// The envelope computed step by step from its definition: s_j the mean of
// the four samples before j (4 <= j < n - 4), rescaled from its own range
// to the samples' range; each entry the largest magnitude in its block of
// 441 samples.
std::vector<double> DirectEnvelope(const std::vector<WORD>& samples, std::size_t entries) {
  const auto n = static_cast<long>(samples.size());
  std::vector<double> s;
  // The mean for position j uses samples j-4..j-1, and the last four positions, from n-4 on, get
  // none.
  for (long j = 4; j < n - 4; ++j) {
    s.push_back((samples[j - 4] + samples[j - 3] + samples[j - 2] + samples[j - 1]) / 4.0 / 32767.0);
  }
  const auto [a, b] = std::minmax_element(s.begin(), s.end());
  const auto [lo, hi] = std::minmax_element(samples.begin(), samples.end());
  std::vector<double> envelope(entries, 0.0);
  for (std::size_t i = 0; i < s.size(); ++i) {
    // Both ends of the range of means map onto the samples' own minimum and maximum, each divided
    // by 32767.
    const double t = (s[i] - *a) / (*b - *a);
    const double v = (1 - t) * *lo / 32767.0 + t * *hi / 32767.0;
    // Mean i belongs to position j = i + 4, so it goes to block j / 441; for example i = 441 gives
    // j = 445, which is block 1.
    const std::size_t k = (i + 4) / 441;
    // Positions past the last whole block fall outside the envelope and are dropped.
    if (k < entries) envelope[k] = std::max(envelope[k], std::fabs(v));
  }
  return envelope;
}

struct EnvelopeCase {
  std::string name;
  LONG n;
};

class EnvelopeBlockTest : public SoundAnalysisTest, public ::testing::WithParamInterface<EnvelopeCase> {};

// Noise whose loudness and offset change from block to block, so that every
// block boundary and the rescale show.
TEST_P(EnvelopeBlockTest, EntriesAreTheLargestRescaledMeansOfTheirBlocks) {
  std::vector<WORD> samples(static_cast<std::size_t>(GetParam().n));
  std::uint32_t seed = 7;
  for (std::size_t j = 0; j < samples.size(); ++j) {
    // A linear congruential step keeps the noise the same on every run, so the test is repeatable.
    seed = seed * 69069U + 1U;
    const double noise = static_cast<double>(seed >> 16U) / 65536.0 - 0.5;
    // j / 441 is an integer division, so the loudness is constant within a block and changes only
    // at block boundaries.
    const double loudness = 0.1 + 0.8 * std::fabs(std::sin(static_cast<double>(j / 441) * 1.3));
    // The slow sine adds an offset that drifts across blocks. The magnitude stays within 30000 ×
    // 0.9 × 0.5 + 2000 = 15500, which fits the samples.
    samples[j] = static_cast<WORD>(std::lround(30000.0 * loudness * noise + 2000.0 * std::sin(j * 0.001)));
  }
  Compute(samples);
  const std::vector<float> envelope = Envelope();
  // The entry count is n / 441 rounded down, so a short tail block gets no entry.
  ASSERT_EQ(envelope.size(), static_cast<std::size_t>(GetParam().n / 441));
  const std::vector<double> expected = DirectEnvelope(samples, envelope.size());
  for (std::size_t k = 0; k < envelope.size(); ++k) EXPECT_NEAR(envelope[k], expected[k], 1e-5) << "entry " << k;
}

INSTANTIATE_TEST_SUITE_P(Lengths, EnvelopeBlockTest,
                         ::testing::Values(EnvelopeCase{"WholeBlocks", 441 * 9 + 4},
                                           EnvelopeCase{"LastBlockCutShortBySamplesAtTheEnd", 441 * 9 + 1},
                                           EnvelopeCase{"OneSecondAndTwoSamples", 44100 + 2},
                                           EnvelopeCase{"OneBlockShortOfOneSample", 441 + 3}),
                         ParamName());

TEST_F(SoundAnalysisTest, SoundShorterThanOneBlockHasNoValue) {
  // Five samples make no whole block and hence no entry, so there is nothing to read.
  Compute({1000, 2000, 3000, 4000, 5000});
  int valid = 1;
  EXPECT_EQ(At(0.00001, &valid), 0.0);
  EXPECT_EQ(valid, 0);
}

TEST_F(SoundAnalysisTest, ImpulseSmoothedATenthEachWayBecomesATriangle) {
  // One envelope entry stands out.
  settings_.smoothing_look_back = 0.1;
  settings_.smoothing_look_ahead = 0.1;
  Compute(LoudSampleIn(50));
  const std::vector<float> envelope = Envelope();
  const auto peak = static_cast<std::size_t>(std::max_element(envelope.begin(), envelope.end()) - envelope.begin());
  for (std::size_t d = 1; d <= 5; ++d) {
    EXPECT_LT(envelope[peak + d], envelope[peak + d - 1]) << d;
    EXPECT_NEAR(envelope[peak + d], envelope[peak - d], 1e-6) << d;
  }
  // Entries 6 and 20 past the peak both hold the silent level the triangle falls back to.
  EXPECT_FLOAT_EQ(envelope[peak + 6], envelope[peak + 20]);  // flat beyond the triangle
}

TEST_F(SoundAnalysisTest, NegativeSmoothingActsAsNone) {
  settings_.smoothing_look_back = -1.0;
  settings_.smoothing_look_ahead = -1.0;
  Compute(LoudSampleIn(50));
  EXPECT_EQ(Envelope(), EnvelopeSmoothed(0.0, 0.0));
}

TEST_F(SoundAnalysisTest, SmoothingBeyondTenSecondsActsAsTen) {
  settings_.smoothing_look_back = 1000.0;
  settings_.smoothing_look_ahead = 0.02;
  Compute(LoudSampleIn(30));
  // Only the look-back is held to 10 s; a look-ahead already within range stays at 0.02.
  EXPECT_EQ(Envelope(), EnvelopeSmoothed(10.0, 0.02));
}

TEST_F(SoundAnalysisTest, LevelChangeAnswersAnewWithoutRecomputingAndOffsetChangeRecomputes) {
  Tmy_new_single_sound_info& entry = Entry(Sine(44100, [](LONG) { return 0.5; }));
  // Compute answers 1 when it builds the record anew and 0 when it keeps the one it has.
  ASSERT_EQ(holder_.sbar_compute_B(entry, settings_, 0), 1);
  settings_.level_0_value = 1.0;
  settings_.level_1_value = 0.0;
  EXPECT_EQ(holder_.sbar_compute_B(entry, settings_, 0), 0);
  // The value is level_0 + (level_1 - level_0) × envelope: 1 + (0 - 1) × 0.5 = 0.5.
  EXPECT_NEAR(At(0.5), 0.5, 0.01);
  settings_.level_1_value = 2.0;
  EXPECT_EQ(holder_.sbar_compute_B(entry, settings_, 0), 0);
  // With level_1 = 2 this gives 1 + (2 - 1) × 0.5 = 1.5, still read from the same envelope.
  EXPECT_NEAR(At(0.5), 1.5, 0.02);
  settings_.time_offset = 0.25;
  LONG reason = 0;
  EXPECT_EQ(holder_.record.sbar_check_need_recompute(entry, settings_, &reason), 1);
  EXPECT_EQ(reason, recompute_offset_changed);
  EXPECT_EQ(holder_.sbar_compute_B(entry, settings_, 0), 1);
}

TEST_F(SoundAnalysisTest, AnotherEntrysSamplesAreAnalysedAnew) {
  ASSERT_EQ(holder_.sbar_compute_B(Entry(Sine(44100, [](LONG) { return 0.5; })), settings_, 0), 1);
  Tmy_new_single_sound_info& other = Entry(Sine(44100, [](LONG) { return 0.25; }));
  LONG reason = 0;
  EXPECT_EQ(holder_.record.sbar_check_need_recompute(other, settings_, &reason), 1);
  // Only the entry changed, and the reason reports that the sound differs.
  EXPECT_EQ(reason, recompute_sound_changed);
  EXPECT_EQ(holder_.sbar_compute_B(other, settings_, 0), 1);
  EXPECT_NEAR(At(0.5), 0.25, 0.005);
}

struct BoundCase {
  const char* name;
  double raw;
  double first;
  double second;
  double expected;
};

class BoundedValueTest : public ::testing::TestWithParam<BoundCase> {};

TEST_P(BoundedValueTest, RawValueMapsIntoZeroToOne) {
  // Raw is mapped from the smaller to the larger bound onto 0..1, then clamped. The sentinels -100
  // and +100 land at 0 and 1, and with equal bounds a value at or below them gives 0 and one above
  // gives 1.
  EXPECT_DOUBLE_EQ(bound_sound_value(GetParam().raw, GetParam().first, GetParam().second), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Bounds, BoundedValueTest,
                         ::testing::Values(BoundCase{"Middle", 0.45, 0.9, 0.0, 0.5},
                                           BoundCase{"AtUpper", 0.9, 0.9, 0.0, 1.0},
                                           BoundCase{"AboveUpper", 0.95, 0.9, 0.0, 1.0},
                                           BoundCase{"SwappedMiddle", 0.45, 0.0, 0.9, 0.5},
                                           BoundCase{"BeforeTheSound", -100.0, 0.9, 0.0, 0.0},
                                           BoundCase{"AfterTheSound", 100.0, 0.9, 0.0, 1.0},
                                           BoundCase{"EqualBoundsBelow", 0.5, 0.5, 0.5, 0.0},
                                           BoundCase{"EqualBoundsAbove", 0.6, 0.5, 0.5, 1.0}),
                         ParamName());


TEST_F(SoundAnalysisTest, RequestMakesTheEntrysRecordOnceAndFreesItWithTheEntry) {
  const LONG index = AddRaw(PlayList(), Sine(44100, [](LONG) { return 0.5; }));
  int valid = 0;
  LONG status = -1;
  EXPECT_NEAR(sound_value_of_play_list_entry(index, settings_, 0.5, valid, &status), 0.5, 0.005);
  EXPECT_EQ(valid, 1);
  // The first request builds the entry's analysis; the second finds it already there.
  EXPECT_EQ(status, sound_request_new_record);
  ASSERT_NE(PlayList()->entry_at(index)->analysis, nullptr);
  EXPECT_EQ(PlayList()->entry_at(index)->analysis->marker, 1318);
  sound_value_of_play_list_entry(index, settings_, 0.5, valid, &status);
  EXPECT_EQ(status, sound_request_existing_record);
  sound_value_of_play_list_entry(index + 1, settings_, 0.5, valid, &status);
  EXPECT_EQ(status, sound_request_no_entry);
  EXPECT_EQ(valid, 0);
  // Only after the usage count drops does the cleanup free the entry's analysis.
  sound_mono_soundliste_Play_Scrub_Evaluate_dec_usage(index);
  globale_listen_aufraeumen();
  EXPECT_EQ(PlayList()->entry_at(index)->analysis, nullptr);
}

TEST_F(SoundAnalysisTest, TwoSmoothingsAndTheCleanupShareOneEntrySafely) {
  const LONG index = AddRaw(PlayList(), Sine(4410, [](LONG i) { return i < 2205 ? 0.25 : 0.75; }));
  // The usage is raised before the threads start, the counterpart of the dec_usage the request
  // test needs before cleanup frees the analysis.
  sound_mono_soundliste_Play_Scrub_Evaluate_inc_usage(index);
  std::atomic<int> out_of_range{0};
  auto ask = [&](double smoothing) {
    SoundVarTag_EvalSoundData settings;
    settings.level_1_value = 1.0;
    settings.smoothing_look_back = smoothing;
    for (int k = 0; k < 300; ++k) {
      int valid = 0;
      // 4410 samples last 0.1 s, so the times 0..0.099 all lie inside the sound.
      const double v = sound_value_of_play_list_entry(index, settings, 0.001 * (k % 100), valid, nullptr);
      if (valid && (v < 0.0 || v > 1.0)) ++out_of_range;
    }
  };
  std::thread a(ask, 0.0);
  std::thread b(ask, 0.05);
  std::thread cleanup([] {
    for (int k = 0; k < 1000; ++k) globale_listen_aufraeumen();
  });
  a.join();
  b.join();
  cleanup.join();
  EXPECT_EQ(out_of_range.load(), 0);
}


// A tag whose evaluated sound is a play-list entry, asked as a generator asks.
class TagSoundValueTest : public SoundAnalysisTest {
 protected:
  void SetUp() override {
    SoundAnalysisTest::SetUp();
    tag_.eval_settings.level_0_value = 0.0;
    tag_.eval_settings.level_1_value = 1.0;
    doc_ = BaseDocument::Alloc();
    op_ = BaseObject::Alloc(HOST_OBJECT_NULL);
    doc_->InsertObject(op_, nullptr, nullptr);
    // The document starts at 2 s, so a tag time t reads the sound at t - 2 minus the time offset.
    doc_->SetMinTime(BaseTime(2.0));
  }
  void TearDown() override {
    BaseDocument::Free(doc_);
    SoundAnalysisTest::TearDown();
  }
  void Hold(const std::vector<WORD>& samples) {
    tag_.sound_data.evaluated_sound.list_index = AddRaw(PlayList(), samples);
    tag_.sound_data.evaluated_sound.list_marker = handle_refers_to_play_list;
    tag_.sound_data.has_sound = 1;
  }

  SoundVarTag_Part tag_;
  BaseDocument* doc_ = nullptr;
  BaseObject* op_ = nullptr;
};

TEST_F(TagSoundValueTest, TagWithoutSoundCannotCompute) {
  EXPECT_FALSE(tag_.objcall_checkcancompute(op_, 0, 0));
  int ok = 1;
  // Without a sound the value is 0 and not valid.
  EXPECT_EQ(tag_.objcall_get_soundlambda(op_, 2.5, ok, 0, 1), 0.0);
  EXPECT_EQ(ok, 0);
}

TEST_F(TagSoundValueTest, ValueIsReadAtTheTimeSinceDocumentStartAndOffset) {
  Hold(Sine(44100, [](LONG i) { return i < 22050 ? 0.25 : 0.75; }));
  tag_.eval_settings.time_offset = 0.5;
  EXPECT_TRUE(tag_.objcall_checkcancompute(op_, 0, 0));
  EXPECT_FALSE(tag_.objcall_checkcancompute(op_, 0, 1));
  int ok = 0;
  // 2.75 s is 0.25 s into the sound: the quiet half.
  EXPECT_NEAR(tag_.objcall_get_soundlambda(op_, 2.75, ok, 0, 1), 0.25, 0.01);
  EXPECT_EQ(ok, 1);
  EXPECT_NEAR(tag_.objcall_get_soundlambda(op_, 3.25, ok, 0, 1), 0.75, 0.01);
  // The bounded form maps 0..0.9 onto 0..1.
  EXPECT_NEAR(tag_.objcall_get_soundlambda(op_, 3.25, ok, 0, 0), 0.75 / 0.9, 0.012);
  EXPECT_NEAR(tag_.__objcall_get_soundlambda(op_, 3.25, ok, 0, 0), 0.75 / 0.9, 0.012);
  // 2.25 - 2.0 - 0.5 = -0.25 s, which lies before the sound: -100 raw, 0 in the bounded form.
  EXPECT_EQ(tag_.objcall_get_soundlambda(op_, 2.25, ok, 0, 1), -100.0);  // before the sound
  EXPECT_EQ(ok, 0);
  EXPECT_EQ(tag_.objcall_get_soundlambda(op_, 2.25, ok, 0, 0), 0.0);
  // Mode 2 answers 0 and not valid.
  EXPECT_EQ(tag_.objcall_get_soundlambda(op_, 3.75, ok, 2, 1), 0.0);  // no such mode
  EXPECT_EQ(ok, 0);
}

TEST_F(TagSoundValueTest, HandleOnNoEntryAnswersNothing) {
  tag_.sound_data.has_sound = 1;
  int ok = 1;
  // The entry index was never set, so the request finds no play-list entry and records that in the
  // handle's status.
  EXPECT_EQ(tag_.objcall_get_soundlambda(op_, 2.5, ok, 0, 1), 0.0);
  EXPECT_EQ(ok, 0);
  EXPECT_EQ(tag_.sound_data.evaluated_sound.status, sound_request_no_entry);
}

}  // namespace
