// The channel slots of a sound variation tag: assignment with usage counts,
// emptying, the on/off rule and the shortened path of the slot texts.
#include <gtest/gtest.h>

#include <string>

#include "hostsdk/hs_resource.h"
#include "object/sound/tag/soundvartag_slots.h"
#include "unit/object/sound/store/sound_store_fixture.h"

namespace {

// Gives every resource ID its own value, 7000 plus its position, so no two channel IDs of a slot
// collide; position 34, for example, gets 7034.
SoundVarTag_resids_B SlotIds() {
  SoundVarTag_resids_B ids;
  for (LONG i = 0; i < SoundVarTag_resids_B::count; ++i) ids.id[i] = 7000 + i;
  return ids;
}

class SoundTagSlotsTest : public SoundStoreTest {
 protected:
  // Adds a four-sample raw entry to the main list and returns its index; different seeds keep
  // entries apart.
  LONG NewEntry(WORD seed) { return AddRaw(MainList(), {seed, static_cast<WORD>(seed + 1), 7, 9}); }
  // Yields -99 when the index has no entry, so a missing entry never passes for a real usage
  // count.
  LONG Usage(LONG index) { return MainEntry(index) ? MainEntry(index)->usage : -99; }
  std::string Text(LONG slot) { return bc_.GetString(ids_.channel_text(slot)).str(); }
  bool On(LONG slot) { return bc_.GetBool(ids_.channel_on(slot), FALSE) != FALSE; }
  // Packs the list into the index array with `last` as the position of the final index: {a, b}
  // gives last 1, and an empty list gives -1.
  static Tidxnummern_arr Indices(std::initializer_list<LONG> list) {
    Tidxnummern_arr idx;
    LONG i = 0;
    for (LONG v : list) idx.index[i++] = v;
    idx.last = i - 1;
    return idx;
  }

  BaseContainer bc_;
  SoundVarTag_resids_B ids_ = SlotIds();
  SoundVarTag_EvalSoundData settings_;
  // Declared after the container, IDs and settings it binds, because members are built in
  // declaration order.
  SoundVarTag_ChannelSlots slots_{bc_, ids_, settings_};
  Filename file_{"/sounds/drums.wav"};
};

// Slot -1 lets assign pick the slots itself; each channel's text gets its "( n/total )" prefix
// before the path.
TEST_F(SoundTagSlotsTest, StereoFileFillsTheFirstTwoSlotsEachEntryOneUserMore) {
  const LONG left = NewEntry(100), right = NewEntry(200);
  const LONG left_usage = Usage(left), right_usage = Usage(right);
  slots_.assign(2, -1, Indices({left, right}), file_, 0);
  EXPECT_EQ(settings_.slot_index[0], left);
  EXPECT_EQ(settings_.slot_index[1], right);
  EXPECT_TRUE(On(0) && On(1));
  EXPECT_EQ(settings_.slot_on[0], 1);
  EXPECT_EQ(settings_.slot_on[1], 1);
  EXPECT_EQ(Text(0), "( 1/2 )/sounds/drums.wav");
  EXPECT_EQ(Text(1), "( 2/2 )/sounds/drums.wav");
  EXPECT_EQ(Usage(left), left_usage + 1);
  EXPECT_EQ(Usage(right), right_usage + 1);
}

// With slot 5 as the only free slot, channel one lands there and channel two is not placed, so the
// right entry gains no user.
TEST_F(SoundTagSlotsTest, OnlySlotFiveEmptyTakesChannelOneAndDropsChannelTwo) {
  const LONG filler = NewEntry(10), left = NewEntry(100), right = NewEntry(200);
  for (LONG slot = 0; slot < 8; ++slot) {
    if (slot != 5) slots_.assign(1, slot, Indices({filler}), file_, 0);
  }
  const LONG right_usage = Usage(right);
  slots_.assign(2, -1, Indices({left, right}), file_, 0);
  EXPECT_EQ(settings_.slot_index[5], left);
  EXPECT_EQ(Text(5).rfind("( 1/2 )", 0), 0U);
  EXPECT_EQ(Usage(right), right_usage);
}

TEST_F(SoundTagSlotsTest, SameMonoEntryTwiceFillsTwoSlotsWithTwoUsers) {
  const LONG mono = NewEntry(300);
  const LONG usage = Usage(mono);
  slots_.assign(1, -1, Indices({mono}), file_, 0);
  slots_.assign(1, -1, Indices({mono}), file_, 0);
  EXPECT_EQ(settings_.slot_index[0], mono);
  EXPECT_EQ(settings_.slot_index[1], mono);
  EXPECT_EQ(Usage(mono), usage + 2);
}

// The keep-texts flag, used when reading, fills the slot but leaves the text already in the
// container.
TEST_F(SoundTagSlotsTest, ReadingKeepsTheSlotText) {
  const LONG mono = NewEntry(300);
  bc_.SetString(ids_.channel_text(4), String("kept"));
  slots_.assign(1, 4, Indices({mono}), file_, slot_assign_keep_texts);
  EXPECT_EQ(settings_.slot_index[4], mono);
  EXPECT_EQ(Text(4), "kept");
}

// Any ID of a filled slot empties it; clearing the slot again or using an unknown ID returns false
// and releases nothing more.
TEST_F(SoundTagSlotsTest, EmptyingAFilledSlotByAnyOfItsIdsReleasesItsEntry) {
  const LONG mono = NewEntry(300);
  slots_.assign(1, -1, Indices({mono}), file_, 0);
  const LONG usage = Usage(mono);
  EXPECT_TRUE(slots_.clear_by_resid(ids_.channel_gain(0)));
  EXPECT_EQ(settings_.slot_index[0], -1);
  EXPECT_FALSE(On(0));
  EXPECT_EQ(settings_.slot_on[0], 0);
  EXPECT_EQ(Text(0), std::string(GeLoadString(400400).str()));
  EXPECT_EQ(Usage(mono), usage - 1);
  EXPECT_FALSE(slots_.clear_by_resid(ids_.channel_load_button(0)));
  EXPECT_EQ(Usage(mono), usage - 1);
  EXPECT_FALSE(slots_.clear_by_resid(99));
}

// clear_all releases one use per filled slot, so two slots on one entry lower its usage by 2.
TEST_F(SoundTagSlotsTest, ClearAllEmptiesEverySlot) {
  const LONG mono = NewEntry(300);
  EXPECT_FALSE(slots_.any_filled());
  slots_.assign(1, 3, Indices({mono}), file_, 0);
  slots_.assign(1, 6, Indices({mono}), file_, 0);
  const LONG usage = Usage(mono);
  EXPECT_TRUE(slots_.any_filled());
  slots_.clear_all();
  EXPECT_FALSE(slots_.any_filled());
  EXPECT_EQ(Usage(mono), usage - 2);
}

// apply_switch takes the container's switch only for a filled slot; an empty slot is forced off in
// both the container and slot_on.
TEST_F(SoundTagSlotsTest, AnEmptySlotSwitchedOnReadsOffAgain) {
  bc_.SetBool(ids_.channel_on(2), TRUE);
  slots_.apply_switch(ids_.channel_on(2));
  EXPECT_FALSE(On(2));
  EXPECT_EQ(settings_.slot_on[2], 0);

  const LONG mono = NewEntry(300);
  slots_.assign(1, 2, Indices({mono}), file_, 0);
  bc_.SetBool(ids_.channel_on(2), FALSE);
  slots_.apply_switch(ids_.channel_on(2));
  EXPECT_EQ(settings_.slot_on[2], 0);
  bc_.SetBool(ids_.channel_on(2), TRUE);
  slots_.apply_switch(ids_.channel_on(2));
  EXPECT_EQ(settings_.slot_on[2], 1);
}

struct CropCase {
  const char* name;
  std::string path;
  // For an empty expected value, the test builds the 48-character form from the path itself.
  std::string expected;  // empty: exactly 48 characters, head, end of directory, tail, name
};

std::string Repeat(char c, std::size_t n) { return std::string(n, c); }

class CropFilenameTable : public ::testing::TestWithParam<CropCase> {};

// Computed form: the 3 head characters, the end of the directory, the 1 tail character, then the
// name; the directory keeps 48 - 4 - name length characters, for example 39 for "x.wav".
TEST_P(CropFilenameTable, ShortensToTheSlotTextLength) {
  const CropCase& c = GetParam();
  const std::string got = CropFilename(Filename(c.path.c_str()), 48, "[..", "]", 0).str();
  if (!c.expected.empty()) {
    EXPECT_EQ(got, c.expected);
    return;
  }
  const std::string name = c.path.substr(c.path.rfind('/') + 1);
  const std::string dir = c.path.substr(0, c.path.rfind('/'));
  ASSERT_EQ(got.size(), 48U);
  EXPECT_EQ(got, "[.." + dir.substr(dir.size() - (48 - 4 - name.size())) + "]" + name);
}

// 1+20+1+25 = 47 characters fit unchanged, and 48 are shortened; a 44-character name fills the
// head, tail and name exactly, and a 45-character name would overflow that, so it stands alone.
INSTANTIATE_TEST_SUITE_P(
    Paths, CropFilenameTable,
    ::testing::Values(CropCase{"Path47Unchanged", "/" + Repeat('d', 20) + "/" + Repeat('n', 25),
                               "/" + Repeat('d', 20) + "/" + Repeat('n', 25)},
                      CropCase{"Name44HeadTailName", "/dir/" + Repeat('n', 44), "[..]" + Repeat('n', 44)},
                      CropCase{"Name45Alone", "/dir/" + Repeat('n', 45), Repeat('n', 45)},
                      CropCase{"Path48Shortened", "/" + Repeat('d', 21) + "/" + Repeat('n', 25), ""},
                      CropCase{"LongDirectoryShortened", "/" + Repeat('a', 30) + "/" + Repeat('b', 30) + "/x.wav", ""}),
    [](const ::testing::TestParamInfo<CropCase>& param_info) { return std::string(param_info.param.name); });

}  // namespace
