// Loaded sounds entering the store channel by channel.
#include <gtest/gtest.h>

#include <vector>

#include "hostctl/host.h"
#include "my_standards/sndpatch/sndpatch_basesound.h"
#include "object/sound/store/sndpatch2_load.h"
#include "support/case_print.h"
#include "support/param_name.h"
#include "unit/object/sound/store/sound_store_fixture.h"

namespace {

using param_print::PrintTo;

using Loader = Tmy_new_single_8_sounds_verwaltung;

constexpr SoundFileFormat kMono16{SF_FORMAT_WAV | SF_FORMAT_PCM_16, 44100, 1};
constexpr SoundFileFormat kStereo16{SF_FORMAT_WAV | SF_FORMAT_PCM_16, 44100, 2};

// Passes each value through Full16 before it is written, so a file made from Full({7, -8, 9}) is
// stored as the words 7, -8, 9, which the tests compare against Words({7, -8, 9}).
std::vector<int> Full(const std::vector<int>& values) {
  std::vector<int> full;
  for (int v : values) full.push_back(Full16(v));
  return full;
}

// Narrows each int to WORD, so the expected values have the same type and 16-bit form as the words
// Samples reads back from a store entry.
std::vector<WORD> Words(const std::vector<int>& values) { return std::vector<WORD>(values.begin(), values.end()); }

class SoundLoadingTest : public SoundStoreTest {
 protected:
  // A sound loaded through the host, freed with the fixture.
  Tmy_NEW_BaseSound* Loaded(const char* name, const SoundFileFormat& f, const std::vector<int>& samples) {
    // Loaded hands out a pointer into loaded_, so the vector must not reallocate while a test
    // runs; the reserve(8) in the constructor keeps those pointers valid for up to eight loads in
    // a test.
    loaded_.push_back(Tmy_NEW_BaseSound{});
    Tmy_NEW_BaseSound& sound = loaded_.back();
    sound.sound = Tmy_BaseSound::Alloc();
    // The && short-circuits, so Load is never called when Alloc returns null; either failure fails
    // the test but still returns the record.
    EXPECT_TRUE(sound.sound && sound.sound->Load(WriteFile(name, f, samples)));
    return &sound;
  }
  void TearDown() override {
    // Frees each loaded sound first, then runs the store fixture's TearDown, which empties the
    // store.
    for (Tmy_NEW_BaseSound& sound : loaded_) Tmy_BaseSound::Free(sound.sound);
    SoundStoreTest::TearDown();
  }
  // last is the position of the highest filled slot, so last + 1 indices are copied. For example,
  // last 1 gives two indices, and the -1 of an untouched output gives an empty vector.
  static std::vector<LONG> Indices(const Tidxnummern_arr& out) {
    return std::vector<LONG>(out.index, out.index + out.last + 1);
  }
  std::vector<Tmy_NEW_BaseSound> loaded_ = std::vector<Tmy_NEW_BaseSound>();

 public:
  // Reserving eight slots up front is what keeps the pointers from Loaded stable; a test loading a
  // ninth sound would make the vector reallocate and move the earlier records.
  SoundLoadingTest() { loaded_.reserve(8); }
};

TEST_F(SoundLoadingTest, MonoFileLoadedTwiceSharesItsEntry) {
  Tidxnummern_arr out;
  Tmy_NEW_BaseSound* first = Loaded("a.wav", kMono16, Full({7, -8, 9}));
  // The loader answers with the number of channels it stored, here 1 for a mono file, and writes
  // their indices into out.
  EXPECT_EQ(Loader::handle_load_new_sound_A(first, load_all_channels_reason, &out), 1);
  EXPECT_EQ(first->result_marker, loaded_as_new_entry);
  EXPECT_EQ(Indices(out), (std::vector<LONG>{0}));
  EXPECT_EQ(Samples(MainEntry(0)), Words({7, -8, 9}));
  EXPECT_EQ(MainEntry(0)->usage, 0);  // holders count themselves, not the loader
  // The file name differs but the samples are the same, so the loader is expected to match the
  // existing entry rather than add one.
  Tmy_NEW_BaseSound* second = Loaded("b.wav", kMono16, Full({7, -8, 9}));
  Tidxnummern_arr again;
  EXPECT_EQ(Loader::handle_load_new_sound_A(second, load_all_channels_reason, &again), 1);
  EXPECT_EQ(second->result_marker, loaded_as_existing_entry);
  EXPECT_EQ(Indices(again), (std::vector<LONG>{0}));
  // The second load added nothing: the main list still holds a single entry.
  EXPECT_EQ(Entries(MainList()).size(), 1U);
}

TEST_F(SoundLoadingTest, StereoFileOfEqualChannelsGivesOneIndexTwice) {
  Tidxnummern_arr out;
  // The samples are interleaved frames: {1, 1} and {2, 2} make both channels {1, 2}. The two equal
  // channels therefore map to one entry, and index 0 is reported once per channel.
  EXPECT_EQ(Loader::handle_load_new_sound_A(Loaded("s.wav", kStereo16, Full({1, 1, 2, 2})), load_all_channels_reason,
                                            &out),
            2);
  EXPECT_EQ(Indices(out), (std::vector<LONG>{0, 0}));
  Tidxnummern_arr other;
  // Here the left channel {1, 2} matches entry 0, while the right channel {3, 4} is new and
  // becomes entry 1. This gives the indices {0, 1}.
  EXPECT_EQ(Loader::handle_load_new_sound_A(Loaded("t.wav", kStereo16, Full({1, 3, 2, 4})), load_all_channels_reason,
                                            &other),
            2);
  EXPECT_EQ(Indices(other), (std::vector<LONG>{0, 1}));
  EXPECT_EQ(Samples(MainEntry(1)), Words({3, 4}));
}

// Sounds whose keys are equal but whose samples are not: each gets its own
// entry.
struct DifferentCase {
  const char* name;
  SoundFileFormat first_format;
  std::vector<int> first;
  SoundFileFormat second_format;
  std::vector<int> second;
};

class DifferentSoundsTest : public SoundLoadingTest, public ::testing::WithParamInterface<DifferentCase> {};

TEST_P(DifferentSoundsTest, EqualKeysDoNotMakeEqualSounds) {
  const DifferentCase& c = GetParam();
  Tidxnummern_arr a;
  Tidxnummern_arr b;
  // The first sound goes in first and gets index 0; the second is expected to get its own index 1,
  // even though the keys are equal.
  Loader::handle_load_new_sound_A(Loaded("a.wav", c.first_format, c.first), load_all_channels_reason, &a);
  Tmy_NEW_BaseSound* second = Loaded("b.wav", c.second_format, c.second);
  Loader::handle_load_new_sound_A(second, load_all_channels_reason, &b);
  EXPECT_EQ(second->result_marker, loaded_as_new_entry);
  EXPECT_EQ(Indices(a), (std::vector<LONG>{0}));
  ASSERT_EQ(Indices(b), (std::vector<LONG>{1}));
  // Both entries carry the same key, which shows that the sound was stored separately because its
  // samples differ, not because its key does.
  EXPECT_EQ(MainEntry(0)->checksum, MainEntry(1)->checksum);
}

// Makes 17 samples that are zero except at the two ends. Swapping the end values gives the same
// key over different samples, as the store test's KeyOf comparison asserts for the same pattern.
std::vector<int> EndsAndZeros(int first, int last) {
  std::vector<int> samples(17, 0);
  samples.front() = Full16(first);
  samples.back() = Full16(last);
  return samples;
}

// Both cases collide on the key: one swaps the ends of a 17-sample sound, and the other loads the
// same words at 22050 Hz instead of 44100 Hz, which must still count as a different sound.
INSTANTIATE_TEST_SUITE_P(Collisions, DifferentSoundsTest,
                         ::testing::Values(DifferentCase{"SwappedEnds", kMono16, EndsAndZeros(1, 2), kMono16,
                                                         EndsAndZeros(2, 1)},
                                           DifferentCase{"SameWordsHalfTheRate", kMono16, Full({1, 2, 3}),
                                                         {SF_FORMAT_WAV | SF_FORMAT_PCM_16, 22050, 1},
                                                         Full({1, 2, 3})}),
                         ParamName());

TEST_F(SoundLoadingTest, ThirtyTwoBitChannelsAreKeyedOnWhatTheyBecome) {
  // Only the low 16 bits differ; both convert to 5, 6.
  const SoundFileFormat f{SF_FORMAT_WAV | SF_FORMAT_PCM_32, 44100, 1};
  Tidxnummern_arr a;
  Tidxnummern_arr b;
  // 5 << 16 is 327680; the second file adds 77 and 1, which stay below 1 << 16.
  Loader::handle_load_new_sound_A(Loaded("a.wav", f, {5 << 16, 6 << 16}), load_all_channels_reason, &a);
  Tmy_NEW_BaseSound* second = Loaded("b.wav", f, {(5 << 16) + 77, (6 << 16) + 1});
  Loader::handle_load_new_sound_A(second, load_all_channels_reason, &b);
  // Because the key is taken after conversion to 16 bits, the second load finds the first entry
  // and shares its index.
  EXPECT_EQ(second->result_marker, loaded_as_existing_entry);
  EXPECT_EQ(Indices(b), Indices(a));
  EXPECT_EQ(Samples(MainEntry(0)), Words({5, 6}));
}

TEST_F(SoundLoadingTest, OneChannelByItsNumber) {
  Tmy_NEW_BaseSound* sound = Loaded("s.wav", kStereo16, Full({1, 3, 2, 4}));
  Tidxnummern_arr out;
  // Channel numbers start at 1, so channel 2 of the interleaved {1, 3, 2, 4} is the right channel
  // {3, 4}. It is stored alone and answered with a count of 1.
  EXPECT_EQ(Loader::handle_load_new_sound_A_singlevariante_probierenwir(sound, 0, &out, 2), 1);
  EXPECT_EQ(Indices(out), (std::vector<LONG>{0}));
  EXPECT_EQ(Samples(MainEntry(0)), Words({3, 4}));
  Tidxnummern_arr untouched;
  // Channel 3 does not exist in a stereo sound, so the refusal code comes back and nothing is
  // written to the output.
  EXPECT_EQ(Loader::handle_load_new_sound_A_singlevariante_probierenwir(sound, 0, &untouched, 3),
            load_single_channel_count_refused);
  EXPECT_EQ(untouched.last, -1);
}

TEST_F(SoundLoadingTest, NineChannelsStoreNothing) {
  Tmy_NEW_BaseSound* sound = Loaded("m.wav", kMono16, Full({1, 2}));
  GeSndInfo_13016 nine;
  nine.channels = 9;
  nine.bits = 16;
  nine.rate = 44100.0;
  nine.samples = 0;
  // Overrides what the host reports for the loaded sound, so the loader sees nine channels even
  // though the file is mono.
  hostctl::SetReportedSoundInfo(sound->sound->sound_13016, nine);
  Tidxnummern_arr out;
  EXPECT_EQ(Loader::handle_load_new_sound_A(sound, load_all_channels_reason, &out), 0);
  EXPECT_EQ(Loader::handle_load_new_sound_A_singlevariante_probierenwir(sound, 0, &out, 1),
            load_single_channel_count_refused);
  EXPECT_EQ(out.last, -1);
  // Reads the raw record instead of calling MainList(), so the check does not itself go through
  // first_block_made; an empty result means no list was started.
  EXPECT_TRUE(Entries(Tmy_new_single_sound_liste_first_record).empty());
}

TEST_F(SoundLoadingTest, WrongReasonsAreAnsweredBeforeAnythingIsStored) {
  Tmy_NEW_BaseSound* sound = Loaded("m.wav", kMono16, Full({1, 2}));
  Tidxnummern_arr out;
  // Each loader accepts only its own reason constant. The next value up is rejected with
  // load_wrong_reason before any entry or output index is written.
  EXPECT_EQ(Loader::handle_load_new_sound_A(sound, load_all_channels_reason + 1, &out), load_wrong_reason);
  EXPECT_EQ(Loader::handle_load_new_sound_B(sound, load_rebuilt_sound_reason + 1, &out), load_wrong_reason);
  EXPECT_EQ(out.last, -1);
  EXPECT_TRUE(Entries(Tmy_new_single_sound_liste_first_record).empty());
}

TEST_F(SoundLoadingTest, SoundRebuiltFromSceneDataIsStoredOnce) {
  Tmy_NEW_BaseSound rebuilt;
  rebuilt.sound = Tmy_BaseSound::Alloc();
  ASSERT_TRUE(rebuilt.sound->Init(3, 2, 0, 1));
  // Frame i holds 10 * i in both channels, giving 0, 10, 20.
  for (LONG i = 0; i < 3; ++i) rebuilt.sound->SetSample(i, SData{static_cast<WORD>(10 * i), static_cast<WORD>(10 * i)});
  Tidxnummern_arr out;
  EXPECT_EQ(Loader::handle_load_new_sound_B(&rebuilt, load_rebuilt_sound_reason, &out), 1);
  EXPECT_EQ(rebuilt.result_marker, loaded_as_new_entry);
  EXPECT_EQ(Samples(MainEntry(out.index[0])), Words({0, 10, 20}));
  // Storing the same rebuilt sound again finds the entry made by the first call instead of adding
  // a second one.
  EXPECT_EQ(Loader::handle_load_new_sound_B(&rebuilt, load_rebuilt_sound_reason, &out), 1);
  EXPECT_EQ(rebuilt.result_marker, loaded_as_existing_entry);
  // This record is not in loaded_, so the test frees its sound itself.
  Tmy_BaseSound::Free(rebuilt.sound);
}

struct HugeCase {
  const char* name;
  LONG frames;
  Real rate;
};

class HugeSoundTest : public SoundLoadingTest, public ::testing::WithParamInterface<HugeCase> {};

TEST_P(HugeSoundTest, ChannelOfTwoToTheThirtySamplesIsRefusedUnallocated) {
  Tmy_NEW_BaseSound* sound = Loaded("m.wav", kMono16, Full({1, 2}));
  // The main list is created before the allocation snapshot, so making it does not count as an
  // allocation of the load under test.
  MainList();
  GeSndInfo_13016 huge;
  huge.channels = 1;
  huge.bits = 16;
  huge.rate = GetParam().rate;
  huge.samples = GetParam().frames;
  hostctl::SetReportedSoundInfo(sound->sound->sound_13016, huge);
  // Comparing both the total and the refused counts shows that the size was rejected before any
  // allocation was tried, rather than by the allocator failing.
  const hostctl::AllocStats before = hostctl::GetAllocStats();
  Tidxnummern_arr out;
  EXPECT_EQ(Loader::handle_load_new_sound_A(sound, load_all_channels_reason, &out), 0);
  EXPECT_EQ(hostctl::GetAllocStats().total_allocs, before.total_allocs);
  EXPECT_EQ(hostctl::GetAllocStats().refused_allocs, before.refused_allocs);
  EXPECT_TRUE(Entries(MainList()).empty());
}

// Read at 44100 Hz, the quarter-rate case of 2^28 frames spans 2^30 samples and the half-rate case
// spans 2^31 + 8. The first two cases report at least 2^30 frames directly.
INSTANTIATE_TEST_SUITE_P(Sizes, HugeSoundTest,
                         ::testing::Values(HugeCase{"LongestReportable", 0x7FFFFFFF, 44100.0},
                                           HugeCase{"ExactlyTheLimit", 1 << 30, 44100.0},
                                           HugeCase{"QuarterRate", 1 << 28, 11025.0},
                                           // Twice its bytes wrap a 32-bit size to 18.
                                           HugeCase{"HalfRateWrappingThirtyTwoBits", (1 << 30) + 4, 22050.0}),
                         ParamName());

// Each allocation of a load failing in turn, until a run meets no failure
// and stores both channels: every entry stored is whole.
TEST_F(SoundLoadingTest, FailingAllocationsLeaveNoHalfEntry) {
  Tmy_NEW_BaseSound* sound = Loaded("s.wav", kStereo16, Full({1, 3, 2, 4}));
  bool met_failure = true;
  // n counts which allocation is made to fail; it starts at the first allocation of the load.
  std::int64_t n = 1;
  for (; met_failure && n < 100; ++n) {
    // Each run starts from an empty store, so entries left by an earlier failed run cannot be
    // counted.
    ResetStore();
    const std::int64_t refused = hostctl::GetAllocStats().refused_allocs;
    hostctl::FailAllocationNumber(n);
    Tidxnummern_arr out;
    const LONG stored = Loader::handle_load_new_sound_A(sound, load_all_channels_reason, &out);
    hostctl::ClearAllocationFailures();
    // If the refused count did not rise, the load made fewer than n allocations, so this run
    // completed without meeting the failure.
    met_failure = hostctl::GetAllocStats().refused_allocs != refused;
    if (!met_failure) {
      EXPECT_EQ(stored, 2) << "the run that met no failure";
    }
    // Every entry in the list must have been reported in out; a failure may lose a channel, but it
    // must not leave an entry that was stored and not reported.
    EXPECT_EQ(static_cast<std::size_t>(stored), Entries(Tmy_new_single_sound_liste_first_record).size())
        << "failure " << n;
    for (LONG k = 0; k < stored; ++k) {
      const Tmy_new_single_sound_info* entry = MainEntry(out.index[k]);
      ASSERT_NE(entry, nullptr);
      const std::vector<WORD> samples = Samples(entry);
      // Each stored entry holds one complete channel, either the left {1, 2} or the right {3, 4},
      // never part of one.
      EXPECT_TRUE(samples == Words({1, 2}) || samples == Words({3, 4})) << "failure " << n;
    }
  }
  // The loop must have ended on a clean run rather than on the limit of 99 tries.
  EXPECT_FALSE(met_failure) << "no run met no failure";
  // n is incremented after the clean run, so n > 2 means the first run, with n = 1, did meet a
  // failure. For example, a clean run at n = 5 exits with n = 6.
  EXPECT_GT(n, 2) << "no run met a failure";
}

TEST_F(SoundLoadingTest, OlderGenerationSoundsLoadAtTheirCodesRate) {
  // The API version is set before Loaded, because api_mode, which is asserted next, is taken when
  // the sound is allocated and loaded.
  hostctl::SetApiVersion(12999);
  Tidxnummern_arr out;
  Tmy_NEW_BaseSound* sound = Loaded("o.wav", {SF_FORMAT_WAV | SF_FORMAT_PCM_16, 22050, 2}, Full({1, 5, 2, 6}));
  ASSERT_EQ(sound->sound->api_mode, 1);
  EXPECT_EQ(Loader::handle_load_new_sound_A(sound, load_all_channels_reason, &out), 2);
  // At the older generation, a 22050 Hz channel is stored with each word twice. The right channel
  // {5, 6} becomes {5, 5, 6, 6}.
  EXPECT_EQ(Samples(MainEntry(out.index[1])), Words({5, 5, 6, 6}));
}

}  // namespace
