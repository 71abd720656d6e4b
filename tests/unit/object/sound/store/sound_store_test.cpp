// Entries, indices, holders and the built sound of the store.
#include <gtest/gtest.h>

#include <vector>

#include "my_standards/sndpatch/sndpatch_playsnd.h"
#include "object/sound/store/sndpatch2_handle.h"
#include "object/sound/analysis/soundvartag_evalsounddata.h"
#include "unit/object/sound/store/sound_store_fixture.h"

namespace {

// A sound of n samples that no other n of this test equals.
std::vector<WORD> Distinct(LONG n, LONG seed) {
  std::vector<WORD> samples(static_cast<std::size_t>(n));
  // Sample i is seed * 7 + i. For example, seed 2 with n = 3 gives 14, 15, 16.
  for (LONG i = 0; i < n; ++i) samples[static_cast<std::size_t>(i)] = static_cast<WORD>(seed * 7 + i);
  return samples;
}

// Uses the same 16-bit mono layout as AddRaw, so its result compares directly with an entry's
// stored checksum.
Tchecksum16_type KeyOf(const std::vector<WORD>& samples) {
  Tchecksum16_type cs;
  Tchecksum16_calc::go_compsoundchecksum(samples.data(), cs, static_cast<LONG>(samples.size()),
                                         CHECKSUM_LAYOUT_16BIT_MONO, 0);
  return cs;
}

TEST_F(SoundStoreTest, FirstEntryOpensBlockZeroAndTheSixtyFifthASecondBlock) {
  Tmy_new_single_sound_liste* list = MainList();
  EXPECT_EQ(AddRaw(list, Distinct(3, 0)), 0);
  // Indices 1 to 63 fill the rest of the first block, which holds 64 entries.
  for (LONG k = 1; k < 64; ++k) ASSERT_EQ(AddRaw(list, Distinct(3, k)), k);
  EXPECT_EQ(list->next, nullptr);
  // Entry 64 does not fit the first block, so a second block is chained on. Its base is 64, and
  // the entry sits in its slot 0.
  EXPECT_EQ(AddRaw(list, Distinct(3, 64)), 64);
  ASSERT_NE(list->next, nullptr);
  EXPECT_EQ(list->base, 0);
  EXPECT_EQ(list->next->base, 64);
  EXPECT_EQ(list->next->entries[0], MainEntry(64));
  EXPECT_EQ(Samples(MainEntry(64)), Distinct(3, 64));
}

TEST_F(SoundStoreTest, HoldersMoveTheCountAndAnEntryBackAtZeroKeepsItsSamples) {
  const LONG index = AddRaw(MainList(), Distinct(5, 1));
  EXPECT_EQ(MainEntry(index)->usage, 0);
  // inc_usage answers with the count held before the increment: 0 on the first call and 1 on the
  // second.
  EXPECT_EQ(sound_mono_soundliste_inc_usage(index), 0);
  EXPECT_EQ(sound_mono_soundliste_inc_usage(index), 1);
  EXPECT_EQ(MainEntry(index)->usage, 2);
  sound_mono_soundliste_dec_usage(index);
  // dec_usage also answers with the prior count. The first call takes 2 to 1 unchecked; this one
  // takes 1 to 0 and answers 1.
  EXPECT_EQ(sound_mono_soundliste_dec_usage(index), 1);
  EXPECT_EQ(MainEntry(index)->usage, 0);
  // Dropping back to zero holders does not free the samples; the entry keeps them.
  EXPECT_EQ(Samples(MainEntry(index)), Distinct(5, 1));
  EXPECT_EQ(sound_mono_soundliste_inc_usage(99), -2);  // no such entry: nothing changes
}

TEST_F(SoundStoreTest, SearchSharesOnlyEqualSamplesBehindAnEqualKey) {
  Tmy_new_single_sound_liste* list = MainList();
  std::vector<WORD> a(17, 0);
  std::vector<WORD> b(17, 0);
  // a is 1, zeros, 2 and b is 2, zeros, 1: equal keys over different samples.
  a.front() = b.back() = 1;
  a.back() = b.front() = 2;
  ASSERT_EQ(KeyOf(a), KeyOf(b));
  const LONG index = AddRaw(list, a);
  LONG found = -1;
  // 34 is the byte length of 17 words. With an equal key but different bytes, the search reports
  // no match.
  EXPECT_EQ(list->check_checksum_inlist(KeyOf(b), reinterpret_cast<const char*>(b.data()), 34, &found), 0);
  EXPECT_EQ(list->check_checksum_inlist(KeyOf(a), reinterpret_cast<const char*>(a.data()), 34, &found), 1);
  EXPECT_EQ(found, index);
  // The same words, one fewer: not the same sound.
  EXPECT_EQ(list->check_checksum_inlist(KeyOf(a), reinterpret_cast<const char*>(a.data()), 32, &found), 0);
}

TEST_F(SoundStoreTest, CleanedUpEntryIsNotMatchedAndItsPositionIsUsedAgain) {
  Tmy_new_single_sound_liste* list = PlayList();
  const std::vector<WORD> sound = Distinct(9, 2);
  const LONG index = AddRaw(list, sound);
  sound_mono_soundliste_Play_Scrub_Evaluate_dec_usage(index);  // 0 -> -1: free
  // Cleanup empties only entries marked free, which this one now is.
  globale_listen_aufraeumen();
  const Tmy_new_single_sound_info* entry = list->entry_at(index);
  ASSERT_NE(entry, nullptr);
  EXPECT_EQ(entry->sound, nullptr);
  EXPECT_EQ(entry->checksum, KeyOf(sound));  // emptied entries keep their key
  LONG found = -1;
  // 18 bytes are the nine words of the sound. An emptied entry keeps its key but has no samples,
  // so the search skips it.
  EXPECT_EQ(list->check_checksum_inlist(KeyOf(sound), reinterpret_cast<const char*>(sound.data()), 18, &found), 0);
  // A new add reuses the emptied position instead of growing the list, and resets its usage to 0.
  EXPECT_EQ(AddRaw(list, sound), index);
  EXPECT_EQ(Samples(list->entry_at(index)), sound);
  EXPECT_EQ(list->entry_at(index)->usage, 0);
}

TEST_F(SoundStoreTest, FreeEntryIsNotSharedBeforeItIsEmptied) {
  Tmy_new_single_sound_liste* list = MainList();
  const std::vector<WORD> sound = Distinct(4, 3);
  const LONG index = AddRaw(list, sound);
  sound_mono_soundliste_dec_usage(index);
  LONG found = -1;
  // At -1 the entry is free but still holds its samples; the search must not hand it out again
  // before cleanup empties it.
  EXPECT_EQ(list->check_checksum_inlist(KeyOf(sound), reinterpret_cast<const char*>(sound.data()), 8, &found), 0);
}

TEST_F(SoundStoreTest, RawAddRefusesOtherModesAndLeavesNothingWhenMemoryFails) {
  Tmy_new_single_sound_liste* list = MainList();
  const std::vector<WORD> sound = Distinct(4, 4);
  LONG index = -7;
  // Mode 2 is refused: the call answers 0 and leaves the caller's index at its -7 sentinel.
  EXPECT_EQ(list->new_sound_from_existing_sound_RAW(reinterpret_cast<const char*>(sound.data()), 4, 2, KeyOf(sound),
                                                    &index),
            0);
  EXPECT_EQ(index, -7);
  // Fails each of the first three allocations in turn. Whatever the call answers, any entry it
  // leaves in the list must hold the complete sound.
  for (std::int64_t n = 1; n <= 3; ++n) {
    hostctl::FailAllocationNumber(n);
    const LONG answer = list->new_sound_from_existing_sound_RAW(reinterpret_cast<const char*>(sound.data()), 4, 1,
                                                                KeyOf(sound), &index);
    hostctl::ClearAllocationFailures();
    for (const Tmy_new_single_sound_info* entry : Entries(list)) EXPECT_EQ(Samples(entry), sound) << "failure " << n;
    // Only when the add reports success is index written, and then it must name the entry with the
    // new samples.
    if (answer == 1) {
      EXPECT_EQ(Samples(list->entry_at(index)), sound);
    }
  }
}

TEST_F(SoundStoreTest, ModuleEndLeavesBothListsWithoutBlocks) {
  AddRaw(MainList(), Distinct(2, 5));
  AddRaw(PlayList(), Distinct(2, 6));
  // Module end frees both the main and the play lists, leaving each record null.
  glob_Tmy_new_single_sound_liste_first_entfernen();
  EXPECT_EQ(Tmy_new_single_sound_liste_first_record, nullptr);
  EXPECT_EQ(Tmy_new_single_sound_liste_first_Play_Scrub_Evaluate_record, nullptr);
}

// --- The handle ---

class SoundHandleTest : public SoundStoreTest, public ::testing::WithParamInterface<LONG> {
 protected:
  void SetUp() override {
    SoundStoreTest::SetUp();
    // Each test runs once per host generation; the version is set before the test body builds any
    // sound.
    hostctl::SetApiVersion(GetParam());
  }
  // A handle on a new play-list entry holding `samples`.
  void Refer(Twrap_BaseSound& handle, const std::vector<WORD>& samples) {
    // AddRaw leaves the new entry at usage 0, so the handle does not count as a holder here.
    handle.list_index = AddRaw(PlayList(), samples);
    handle.list_marker = handle_refers_to_play_list;
  }
};

TEST_P(SoundHandleTest, BuiltSoundHoldsTheEntrysSamplesAtStoreRate) {
  const std::vector<WORD> samples{5, -6, 7, 32767, -32768};
  Twrap_BaseSound handle;
  Refer(handle, samples);
  Tmy_BaseSound* built = nullptr;
  ASSERT_EQ(handle.einen_Tmy_BaseSound_basteln(0, built), 1);
  ASSERT_NE(built, nullptr);
  handle.built_sound = built;
  LONG freqcode = -1;
  LONG count = 0;
  LONG channels = 0;
  handle.twbs_GetSoundInfo_12(nullptr, nullptr, &freqcode, &count, nullptr, &channels);
  EXPECT_EQ(freqcode, 2);
  EXPECT_EQ(count, 5);
  EXPECT_EQ(channels, 1);
  for (LONG i = 0; i < 5; ++i) {
    SData frame;
    ASSERT_TRUE(built->GetSample(i, &frame));
    // frame.l is compared with the WORD values, so -6 and -32768 are checked in their 16-bit form.
    EXPECT_EQ(frame.l, samples[static_cast<std::size_t>(i)]);
  }
  Tchecksum16_type key;
  EXPECT_EQ(handle.twbs_comp_checksum_a(built, &key), 8);
  EXPECT_EQ(key, KeyOf(samples));
  // Computing the key also stores it on the handle, equal to the key the store used for these
  // samples.
  EXPECT_EQ(handle.checksum, KeyOf(samples));
}

TEST_P(SoundHandleTest, HostRefusingTheSoundBuildsNothing) {
  Twrap_BaseSound handle;
  Refer(handle, {1, 2, 3});
  hostctl::SetSoundFailures({.init = true});
  Tmy_BaseSound* built = nullptr;
  // When the host refuses to initialise the sound, the build answers 0 and leaves the output
  // pointer null.
  EXPECT_EQ(handle.einen_Tmy_BaseSound_basteln(0, built), 0);
  EXPECT_EQ(built, nullptr);
}

TEST_P(SoundHandleTest, HandleOnNoEntryBuildsNothingAndLeavesOut) {
  Twrap_BaseSound handle;
  // The sentinel is only compared, never dereferenced; it shows whether the build writes to its
  // output.
  Tmy_BaseSound* untouched = reinterpret_cast<Tmy_BaseSound*>(&handle);
  EXPECT_EQ(handle.einen_Tmy_BaseSound_basteln(0, untouched), 0);
  EXPECT_EQ(untouched, reinterpret_cast<Tmy_BaseSound*>(&handle));
  Twrap_BaseSound other;
  EXPECT_EQ(handle.twbs_CopyTo_new8er_Play_Scrub_Evaluate_daten(&other), 0);
  // A default handle refers to no entry, so the copy answers 0 and the target keeps its -1 marker.
  EXPECT_EQ(other.list_marker, -1);
}

TEST_P(SoundHandleTest, CopiedReferenceCountsAsAHolderAndDropsTheOthersSounds) {
  Twrap_BaseSound handle;
  Refer(handle, {4, 4, 4});
  Twrap_BaseSound other;
  ASSERT_EQ(other.twbs_Load_new8er_temp(WriteFile("a.wav", {SF_FORMAT_WAV | SF_FORMAT_PCM_16, 44100, 1},
                                                  {Full16(1), Full16(2)})),
            88);
  ASSERT_NE(other.file_sound, nullptr);
  // The copy makes other refer to the same play-list entry and releases the sound other had loaded
  // from its file.
  EXPECT_EQ(handle.twbs_CopyTo_new8er_Play_Scrub_Evaluate_daten(&other), 1);
  EXPECT_EQ(other.list_marker, handle_refers_to_play_list);
  EXPECT_EQ(other.list_index, handle.list_index);
  EXPECT_EQ(other.file_sound, nullptr);
  // The entry went from 0 to 1 because other is now counted as a holder; the source handle from
  // Refer is not.
  EXPECT_EQ(PlayList()->entry_at(handle.list_index)->usage, 1);
}

TEST_P(SoundHandleTest, PlayerOpensOnTheBuiltSoundOnly) {
  Twrap_BaseSound handle;
  Refer(handle, {1, 2, 3, 4});
  Tmy_GePlaySnd* player = Tmy_GePlaySnd::Alloc();
  ASSERT_NE(player, nullptr);
  // With no built sound yet, opening fails even though the handle refers to an entry.
  EXPECT_EQ(Tmy_GePlaySnd_Open(*player, handle, 0), 0);
  ASSERT_EQ(handle.einen_Tmy_BaseSound_basteln(0, handle.built_sound), 1);
  EXPECT_NE(Tmy_GePlaySnd_Open(*player, handle, 0), 0);
  Tmy_GePlaySnd::Free(player);
}

TEST_P(SoundHandleTest, FileTheHostCannotLoadGivesNoFileSound) {
  Twrap_BaseSound handle;
  EXPECT_EQ(handle.twbs_Load_new8er_temp(Path("missing.wav")), 0);
  EXPECT_EQ(handle.file_sound, nullptr);
}

INSTANTIATE_TEST_SUITE_P(Generations, SoundHandleTest, ::testing::Values(12999, 13000),
                         [](const ::testing::TestParamInfo<LONG>& version) {
                           // 12999 is named Older and 13000 Newer, matching the version boundary
                           // the two generations are split on.
                           return version.param < 13000 ? std::string("Older") : std::string("Newer");
                         });


TEST_F(SoundStoreTest, SlotsOfTheSettingsCountThemselvesAsHolders) {
  const LONG index = AddRaw(MainList(), Distinct(2, 9));
  SoundVarTag_EvalSoundData settings;
  settings.slot_index[3] = index;
  settings.monochan_idnum_copied(3);
  // Two copies raise the entry's usage from 0 to 2, and the erase brings it back to 1.
  settings.monochan_idnum_copied(3);
  settings.monochan_idnum_erase(3);
  EXPECT_EQ(MainEntry(index)->usage, 1);
  settings.monochan_idnum_copied(2);  // an empty slot holds nothing
  settings.monochan_idnum_copied(8);  // no such slot
  EXPECT_EQ(MainEntry(index)->usage, 1);
}

}  // namespace
