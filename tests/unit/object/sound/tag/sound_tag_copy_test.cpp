// Copying a sound variation tag's sound data: the host's copy of a tag and
// the parts a tag takes from another dropped on its link fields.
#include <gtest/gtest.h>

#include <vector>

#include "hostctl/description.h"
#include "unit/object/sound/tag/sound_tag_record_fixture.h"

namespace {

using sound_test::KnownSamples;
using sound_test::SoundTagRecordTest;

// Runs copies between two live sweep tags: tag_ from the base fixture and other_ on the "Other"
// object; SetUp stops the test if either tag cannot be made.
class SoundTagCopyTest : public SoundTagRecordTest {
 protected:
  void SetUp() override {
    SoundTagRecordTest::SetUp();
    ASSERT_NE(MakeSweepTag(), nullptr);
    other_ = (*scene_)["Other"]->MakeTag(plugin_ids::sound_tag_sweep);
    ASSERT_NE(other_, nullptr);
  }

  // A play-list entry of the given samples as the tag's evaluated sound, the
  // tag its one holder.
  LONG GiveEvaluatedSound(BaseTag* tag, const std::vector<WORD>& samples) {
    // AddRaw leaves the new entry with usage 0, as the dec_usage test in the core tests shows by
    // reaching -1. The inc below raises it to 1, so the given tag is the only holder, and a later
    // count of 2 means exactly one more holder.
    const LONG index = AddRaw(PlayList(), samples);
    sound_mono_soundliste_Play_Scrub_Evaluate_inc_usage(index);
    // Both the marker and the index must be set for the handle to refer to the play-list entry;
    // the copies read the handle from these two fields.
    Core(tag).sound_data.evaluated_sound.list_marker = handle_refers_to_play_list;
    Core(tag).sound_data.evaluated_sound.list_index = index;
    return index;
  }
  // Usage counts of play-list and main-list entries, read to check how many holders each entry has
  // after a copy.
  static LONG PlayUsage(LONG index) { return PlayList()->entry_at(index)->usage; }
  static LONG MainUsage(LONG index) { return MainEntry(index)->usage; }

  BaseTag* other_ = nullptr;
};

// The clone copies slot indices 0 and 4, and each main entry goes from 1 holder (Fill) to 2. The
// evaluated sound is shared rather than copied, so play usage also goes 1 to 2. The scrub state,
// status and filter chunk size are reset, while the offset and band centre carry over.
TEST_F(SoundTagCopyTest, TheHostsCopyCountsEachEntryOnceMoreAndSharesTheEvaluatedSound) {
  const LONG first = AddRaw(MainList(), KnownSamples());
  const LONG second = AddRaw(MainList(), {7, 8});
  Fill(tag_, 0, first, true);
  Fill(tag_, 4, second, false);
  const LONG evaluated = GiveEvaluatedSound(tag_, {1, 2, 3});
  // A value other than the reset value 0x7FFFFFFF, so the expected result below shows a reset and
  // not a copy.
  Core().scrub_state = 0x110010;
  Core().eval_settings.filter.band_centre = 321.0;
  // 77 differs from the default chunk size, so the copy's default value proves the field was
  // reset.
  Core().eval_settings.filter.chunk_size = 77;
  Core().eval_settings.time_offset = 1.5;

  BaseTag* copy = tag_->GetClone(COPYFLAGS_0, nullptr);
  ASSERT_NE(copy, nullptr);
  SoundVarTag_EvalSoundPart& copied = Core(copy);
  EXPECT_EQ(copied.eval_settings.slot_index[0], first);
  EXPECT_EQ(copied.eval_settings.slot_index[4], second);
  EXPECT_EQ(MainUsage(first), 2);
  EXPECT_EQ(MainUsage(second), 2);
  EXPECT_EQ(copied.sound_data.evaluated_sound.list_marker, handle_refers_to_play_list);
  EXPECT_EQ(copied.sound_data.evaluated_sound.list_index, evaluated);
  EXPECT_EQ(PlayUsage(evaluated), 2);
  EXPECT_EQ(copied.scrub_state, 0x7FFFFFFF);
  EXPECT_EQ(copied.sound_data.evaluated_sound.status, -1);
  EXPECT_EQ(copied.sound_data.has_sound, 1);
  // Slot 4 was filled switched off, and the copy keeps it off.
  EXPECT_EQ(copied.eval_settings.slot_on[4], 0);
  EXPECT_EQ(copied.eval_settings.time_offset, 1.5);
  EXPECT_EQ(copied.eval_settings.filter.band_centre, 321.0);
  EXPECT_EQ(copied.eval_settings.filter.chunk_size, SoundVarTag_EvalSoundData_FilterSettings{}.chunk_size);
  BaseTag::Free(copy);
}

// The destination's earlier sounds are given back: its slots' entries and
// the evaluated sound its handle referred to.
TEST_F(SoundTagCopyTest, ACopyOverAnotherSoundGivesTheOldReferencesBack) {
  const LONG source_entry = AddRaw(MainList(), KnownSamples());
  const LONG old_entry = AddRaw(MainList(), {9, 9});
  Fill(tag_, 0, source_entry, true);
  Fill(other_, 1, old_entry, true);
  const LONG evaluated = GiveEvaluatedSound(tag_, {1, 2, 3});
  const LONG old_evaluated = GiveEvaluatedSound(other_, {4, 5, 6});
  Core(other_).scrub_state = 0x110010;

  // Flags -1 set every bit, so every part is copied. The old slot entry drops 1 to 0 and slot 1 is
  // emptied to -1. The old evaluated sound drops 1 to 0. The source's entry and evaluated sound
  // each rise 1 to 2.
  Core(other_).copy_SoundData_from(&Core(), 0, -1);
  EXPECT_EQ(MainUsage(old_entry), 0);
  EXPECT_EQ(Core(other_).eval_settings.slot_index[1], -1);
  EXPECT_EQ(MainUsage(source_entry), 2);
  EXPECT_EQ(PlayUsage(old_evaluated), 0);
  EXPECT_EQ(PlayUsage(evaluated), 2);
  EXPECT_EQ(Core(other_).sound_data.evaluated_sound.list_index, evaluated);
  EXPECT_EQ(Core(other_).scrub_state, 0x7FFFFFFF);
}

TEST_F(SoundTagCopyTest, ACopyOfTheEvaluatedSoundItAlreadySharesKeepsOneHolder) {
  const LONG evaluated = GiveEvaluatedSound(tag_, {1, 2, 3});
  // Shares the evaluated handle with other_ directly, which raises usage 1 to 2 before the copy
  // runs.
  Core().sound_data.evaluated_sound.twbs_CopyTo_new8er_Play_Scrub_Evaluate_daten(
      &Core(other_).sound_data.evaluated_sound);
  ASSERT_EQ(PlayUsage(evaluated), 2);
  // The destination already holds this evaluated sound, so the copy must not count it again; usage
  // stays at 2.
  Core(other_).do_copy_SoundData_from(&Core(), 0, 256);
  EXPECT_EQ(PlayUsage(evaluated), 2);
}

// tag_ has no filled slot here, so copying its slots (flag 1) still returns 1. It leaves other_'s
// slot 3, its usage of 1 and its offset alone. The scrub state is still reset.
TEST_F(SoundTagCopyTest, ASourceWithoutSoundChangesNoSlotAndNoSetting) {
  const LONG entry = AddRaw(MainList(), KnownSamples());
  Fill(other_, 3, entry, true);
  Core(other_).eval_settings.time_offset = 2.0;
  Core(other_).scrub_state = 0x110010;
  EXPECT_EQ(Core(other_).do_copy_SoundData_from(&Core(), 0, 1), 1);
  EXPECT_EQ(Core(other_).eval_settings.slot_index[3], entry);
  EXPECT_EQ(MainUsage(entry), 1);
  EXPECT_EQ(Core(other_).eval_settings.time_offset, 2.0);
  EXPECT_EQ(Core(other_).scrub_state, 0x7FFFFFFF);
}

TEST_F(SoundTagCopyTest, FlagsChooseTheParts) {
  const LONG entry = AddRaw(MainList(), KnownSamples());
  Fill(tag_, 0, entry, true);
  Core().eval_settings.filter.band_centre = 321.0;
  Core(other_).sound_data.evaluated_sound.status = 5;
  // Flag 0 copies nothing and returns 0.
  EXPECT_EQ(Core(other_).copy_SoundData_from(&Core(), 0, 0), 0);
  EXPECT_EQ(Core(other_).eval_settings.slot_index[0], -1);
  // Flag 2 takes only the filter settings: the slot stays empty and the status stays 5.
  Core(other_).copy_SoundData_from(&Core(), 0, 2);
  EXPECT_EQ(Core(other_).eval_settings.filter.band_centre, 321.0);
  EXPECT_EQ(Core(other_).eval_settings.slot_index[0], -1);
  EXPECT_EQ(Core(other_).sound_data.evaluated_sound.status, 5);
  // Flag 4 resets the evaluated status to -1 and still takes no slot.
  Core(other_).copy_SoundData_from(&Core(), 0, 4);
  EXPECT_EQ(Core(other_).sound_data.evaluated_sound.status, -1);
  EXPECT_EQ(Core(other_).eval_settings.slot_index[0], -1);
  // Only flag 1 takes the slots.
  Core(other_).copy_SoundData_from(&Core(), 0, 1);
  EXPECT_EQ(Core(other_).eval_settings.slot_index[0], entry);
  // Flags 8 and 16 alone make do_copy return 0.
  EXPECT_EQ(Core(other_).do_copy_SoundData_from(&Core(), 0, 8), 0);
  EXPECT_EQ(Core(other_).do_copy_SoundData_from(&Core(), 0, 16), 0);
}

// Every filter field comes over from the dropped tag except the chunk size. That goes to the
// default rather than the source's 512 or the target's 77. The band and switch are also written
// back into the tag's container.
TEST_F(SoundTagCopyTest, DroppingATagOnTheFilterLinkCopiesTheBandAndResetsTheChunkSize) {
  SoundVarTag_EvalSoundData_FilterSettings& from = Core(other_).eval_settings.filter;
  from.band_centre = 300.0;
  from.band_width_below = 20.0;
  from.band_width_above = 30.0;
  from.filtered_share = 250.0;
  from.filter_on = 1;
  from.chunk_size = 512;
  Core().eval_settings.filter.chunk_size = 77;
  const SoundVarTag_variant* v = sound_tag_variant(plugin_ids::sound_tag_sweep);
  ASSERT_TRUE(hostctl::UserSetParameter(tag_, v->ids_a.copy_filter_link(), GeData(BaseLink(other_))));
  const SoundVarTag_EvalSoundData_FilterSettings& to = Core().eval_settings.filter;
  EXPECT_EQ(to.band_centre, 300.0);
  EXPECT_EQ(to.band_width_below, 20.0);
  EXPECT_EQ(to.band_width_above, 30.0);
  EXPECT_EQ(to.filtered_share, 250.0);
  EXPECT_EQ(to.filter_on, 1);
  EXPECT_EQ(to.chunk_size, SoundVarTag_EvalSoundData_FilterSettings{}.chunk_size);
  EXPECT_EQ(Bc().GetReal(v->ids_c.band_centre(), 0.0), 300.0);
  EXPECT_TRUE(Bc().GetBool(v->ids_c.filter_on(), FALSE));
}

// Slot 2 takes other_'s entry, so its usage goes 1 to 2. The tag is marked as having sound,
// channel 2 is switched on in the container, and the link is cleared afterwards.
TEST_F(SoundTagCopyTest, DroppingATagOnTheSoundsLinkTakesItsSlotsEachWithOneHolderMore) {
  const LONG entry = AddRaw(MainList(), KnownSamples());
  Fill(other_, 2, entry, true);
  const SoundVarTag_variant* v = sound_tag_variant(plugin_ids::sound_tag_sweep);
  ASSERT_TRUE(hostctl::UserSetParameter(tag_, v->ids_a.copy_sounds_link(), GeData(BaseLink(other_))));
  EXPECT_EQ(Core().eval_settings.slot_index[2], entry);
  EXPECT_EQ(MainUsage(entry), 2);
  EXPECT_EQ(Core().sound_data.has_sound, 1);
  EXPECT_TRUE(Bc().GetBool(sound_test::ChannelOn(2), FALSE));
  EXPECT_EQ(Bc().GetType(v->ids_a.copy_sounds_link()), DA_NIL);
}

}  // namespace
