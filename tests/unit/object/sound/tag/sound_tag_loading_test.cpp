// Loading sound files into a sound variation tag through its panel: the
// load button into the free slots, a slot's button with the channel dialog,
// emptying and the on/off rule.
#include <gtest/gtest.h>

#include <string>

#include "hostctl/sound.h"
#include "hostsdk/hs_resource.h"
#include "unit/object/sound/tag/sound_tag_fixture.h"

namespace {

using sound_test::ChannelLoad;
using sound_test::ChannelOn;
using sound_test::ChannelText;

constexpr LONG load_button = 401100;  // the sweep tag's load button
const SoundFileFormat kWav16{SF_FORMAT_WAV | SF_FORMAT_PCM_16, 44100, 1};

// Channel c of every frame holds the 16-bit value 100 * c.
std::vector<int> Frames(int channels, int count) {
  std::vector<int> samples;
  for (int i = 0; i < count; ++i) {
    for (int c = 1; c <= channels; ++c) samples.push_back((100 * c) << 16);
  }
  return samples;
}

class SoundTagLoadingTest : public sound_test::SoundTagTest {
 protected:
  void SetUp() override {
    SoundTagTest::SetUp();
    ASSERT_NE(MakeSweepTag(), nullptr);
  }
  Filename SoundFile(const char* name, int channels) {
    SoundFileFormat f = kWav16;
    f.channels = channels;
    return WriteFile(name, f, Frames(channels, 64));
  }
  void Choose(const Filename& file) { hostctl::ScriptFileSelections({file.GetString().str()}); }
  SoundVarTag_EvalSoundData& Settings() { return Core().eval_settings; }
  LONG Usage(LONG index) { return MainEntry(index) ? MainEntry(index)->usage : -99; }
  bool TextStartsWith(LONG slot, const std::string& head) {
    return Bc().GetString(ChannelText(slot)).str().rfind(head, 0) == 0;
  }
  // Fills `slot` with a new entry, as reading a scene file does.
  void Fill(LONG slot) {
    Tidxnummern_arr idx;
    idx.index[0] = AddRaw(MainList(), {static_cast<WORD>(slot), 9, 9});
    Core().OnMessage_T00_LOAD_SOUNDFIL_update_ao_manager_8channel_entries(tag_, 1, slot, idx, Filename("/x.wav"), 0);
  }
};

TEST_F(SoundTagLoadingTest, AStereoFileFillsTheFirstTwoSlots) {
  Choose(SoundFile("stereo.wav", 2));
  EXPECT_TRUE(hostctl::PressButton(tag_, load_button));
  ASSERT_EQ(hostctl::AskedQuestions().size(), 1U);
  const hostctl::AskedQuestion& select = hostctl::AskedQuestions()[0];
  EXPECT_EQ(select.kind, hostctl::QuestionKind::file_select);
  EXPECT_EQ(select.flags, 0);
  EXPECT_EQ(select.text, GeLoadString(400620).str());
  EXPECT_EQ(select.start_name, GeLoadString(400600).str());
  for (LONG slot : {0, 1}) {
    EXPECT_NE(Settings().slot_index[slot], -1);
    EXPECT_TRUE(Bc().GetBool(ChannelOn(slot), FALSE));
    EXPECT_EQ(Usage(Settings().slot_index[slot]), 1);
  }
  EXPECT_TRUE(TextStartsWith(0, "( 1/2 )"));
  EXPECT_TRUE(TextStartsWith(1, "( 2/2 )"));
  EXPECT_EQ(Settings().slot_index[2], -1);
  EXPECT_EQ(Core().has_sound, 1);
  EXPECT_EQ(Events(), std::vector<LONG>{svt_SOUNDVARTAG_NEWSOUND});
  EXPECT_EQ(RecomputeReasons().size(), 1U);
}

TEST_F(SoundTagLoadingTest, WithOnlySlotFiveEmptyTheSecondChannelIsDropped) {
  for (LONG slot = 0; slot < 8; ++slot) {
    if (slot != 5) Fill(slot);
  }
  Choose(SoundFile("stereo.wav", 2));
  hostctl::PressButton(tag_, load_button);
  const LONG left = Settings().slot_index[5];
  ASSERT_NE(left, -1);
  EXPECT_TRUE(TextStartsWith(5, "( 1/2 )"));
  EXPECT_EQ(Usage(left), 1);
  EXPECT_EQ(Usage(left + 1), 0);  // the right channel's entry keeps no user
}

TEST_F(SoundTagLoadingTest, TheSameMonoFileTwiceSharesOneEntry) {
  const Filename mono = SoundFile("mono.wav", 1);
  hostctl::ScriptFileSelections({mono.GetString().str(), mono.GetString().str()});
  hostctl::PressButton(tag_, load_button);
  hostctl::PressButton(tag_, load_button);
  EXPECT_EQ(Settings().slot_index[0], Settings().slot_index[1]);
  EXPECT_EQ(Usage(Settings().slot_index[0]), 2);
}

TEST_F(SoundTagLoadingTest, ACancelledSelectorLoadsNothing) {
  hostctl::PressButton(tag_, load_button);
  EXPECT_EQ(Settings().slot_index[0], -1);
  EXPECT_EQ(Core().has_sound, 0);
  EXPECT_TRUE(RecomputeReasons().empty());
}

// A file of more channels than a tag has slots is refused like one that
// does not load: the tag keeps its slots and does not claim a sound.
TEST_F(SoundTagLoadingTest, AFileOfNineChannelsIsRefusedWithAMessage) {
  hostctl::SoundFailures failures;
  failures.loaded_channels = 9;
  hostctl::SetSoundFailures(failures);
  Choose(SoundFile("wide.wav", 2));
  hostctl::PressButton(tag_, load_button);
  hostctl::SetSoundFailures(hostctl::SoundFailures());
  ASSERT_EQ(hostctl::AskedQuestions().size(), 2U);
  EXPECT_EQ(hostctl::AskedQuestions()[1].kind, hostctl::QuestionKind::message);
  EXPECT_EQ(hostctl::AskedQuestions()[1].text, GeLoadString(400100).str());
  EXPECT_FALSE(Core().OnMessage_8_CHANNEL_clearbutton_check_entries_exist(0));
  EXPECT_EQ(Core().has_sound, 0);
  EXPECT_TRUE(RecomputeReasons().empty());
  EXPECT_TRUE(Events().empty());
}

TEST_F(SoundTagLoadingTest, ASlotButtonLoadsTheChosenChannelIntoTheLowestEmptySlot) {
  Fill(2);
  Choose(SoundFile("three.wav", 3));
  hostctl::ScriptModal({{hostctl::ModalStepKind::command, 500101}});
  hostctl::PressButton(tag_, ChannelLoad(3));
  EXPECT_EQ(hostctl::LoadedDialogResources(), std::vector<LONG>{500003});
  ASSERT_EQ(hostctl::DialogOpenings().size(), 1U);
  const hostctl::DialogOpening& opened = hostctl::DialogOpenings()[0];
  EXPECT_EQ(opened.sub_id, 0xCAFE);
  EXPECT_TRUE((opened == hostctl::DialogOpening{DLG_TYPE_MODAL, 0, -1, -1, 0, 0, 0xCAFE}))
      << "type " << opened.type << ", plug-in " << opened.plugin_id << ", at " << opened.x << "/" << opened.y
      << ", size " << opened.w << "/" << opened.h;
  const LONG index = Settings().slot_index[0];
  ASSERT_NE(index, -1);
  EXPECT_EQ(Samples(MainEntry(index)).front(), 200);  // channel 2
  EXPECT_EQ(Settings().slot_index[3], -1);
  EXPECT_TRUE(TextStartsWith(0, "( 1/1 )"));
  EXPECT_EQ(Events(), std::vector<LONG>{svt_SOUNDVARTAG_NEWSOUND});
  EXPECT_EQ(RecomputeReasons(), (std::vector<LONG>{0, 444}));
}

TEST_F(SoundTagLoadingTest, ADialogCommandThatIsNoChannelLoadsNothing) {
  Choose(SoundFile("three.wav", 3));
  hostctl::ScriptModal({{hostctl::ModalStepKind::command, 500200}});
  hostctl::PressButton(tag_, ChannelLoad(0));
  EXPECT_FALSE(Core().OnMessage_8_CHANNEL_clearbutton_check_entries_exist(0));
  EXPECT_EQ(Core().has_sound, 0);
  EXPECT_TRUE(Events().empty());
}

TEST_F(SoundTagLoadingTest, ASlotButtonOnAFilledSlotEmptiesItAndAsksForNoFile) {
  Fill(4);
  const LONG index = Settings().slot_index[4];
  hostctl::PressButton(tag_, ChannelLoad(4));
  EXPECT_EQ(Settings().slot_index[4], -1);
  EXPECT_EQ(Usage(index), 0);
  EXPECT_EQ(Bc().GetString(ChannelText(4)).str(), GeLoadString(400400).str());
  EXPECT_TRUE(hostctl::AskedQuestions().empty());
  EXPECT_EQ(RecomputeReasons(), std::vector<LONG>{444});
}

TEST_F(SoundTagLoadingTest, AnEmptySlotSwitchedOnReadsOffAgain) {
  hostctl::UserSetParameter(tag_, ChannelOn(6), GeData(static_cast<LONG>(TRUE)));
  EXPECT_FALSE(Bc().GetBool(ChannelOn(6), TRUE));
  EXPECT_EQ(Settings().slot_on[6], 0);
}

}  // namespace
