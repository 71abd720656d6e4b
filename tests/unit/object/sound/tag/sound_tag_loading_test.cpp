// Loading sound files into a sound variation tag through its panel: the
// load button into the free slots, a slot's button with the channel dialog,
// emptying and the on/off rule.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>
#include <vector>

#include "hostctl/sound.h"
#include "hostsdk/hs_resource.h"
#include "support/param_name.h"
#include "unit/object/failing_allocations.h"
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
  EXPECT_EQ(Core().sound_data.has_sound, 1);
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
  EXPECT_EQ(Core().sound_data.has_sound, 0);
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
  EXPECT_EQ(Core().sound_data.has_sound, 0);
  EXPECT_TRUE(RecomputeReasons().empty());
  EXPECT_TRUE(Events().empty());
}

// Every way a load can give the tag no sound, through the load button and
// through a slot's button: each shows its own message, and the tag keeps its
// empty slots and claims no sound.
struct RefusedLoadCase {
  const char* name;
  // Makes the file in `dir` and sets up the host; the file's name.
  std::string (*prepare)(const std::filesystem::path& dir);
  LONG message;
};

std::string TextFile(const std::filesystem::path& dir) {
  std::ofstream(dir / "notes.wav") << "these are words, not samples\n";
  return (dir / "notes.wav").string();
}
std::string TruncatedFile(const std::filesystem::path& dir) {
  EXPECT_TRUE(WriteSoundFile(dir / "cut.wav", kWav16, Frames(1, 64)));
  std::filesystem::resize_file(dir / "cut.wav", 30);
  return (dir / "cut.wav").string();
}
std::string Fifo(const std::filesystem::path& dir) {
  EXPECT_EQ(::mkfifo((dir / "pipe.wav").c_str(), 0600), 0);
  return (dir / "pipe.wav").string();
}
// A mono WAV file of `frames` frames whose header names the rate given by
// its four bytes, least significant first.
std::string WavNamingRate(const std::filesystem::path& file, int frames, const char (&rate)[5]) {
  EXPECT_TRUE(WriteSoundFile(file, kWav16, Frames(1, frames)));
  std::fstream f(file, std::ios::in | std::ios::out | std::ios::binary);
  f.seekp(24);
  f.write(rate, 4);
  return file.string();
}
std::string RateZero(const std::filesystem::path& dir) { return WavNamingRate(dir / "rate0.wav", 64, "\0\0\0\0"); }
std::string NineChannels(const std::filesystem::path& dir) {
  hostctl::SoundFailures failures;
  failures.loaded_channels = 9;
  hostctl::SetSoundFailures(failures);
  EXPECT_TRUE(WriteSoundFile(dir / "wide.wav", kWav16, Frames(1, 64)));
  return (dir / "wide.wav").string();
}
// 9 KB of samples at 1 Hz: over 198 million samples at the store's rate.
std::string OneHertz(const std::filesystem::path& dir) {
  SoundFileFormat f = kWav16;
  f.rate = 1;
  EXPECT_TRUE(WriteSoundFile(dir / "slow.wav", f, Frames(1, 4500)));
  return (dir / "slow.wav").string();
}
// A FLAC file of eight channels at 1 MHz whose header claims 180 million
// frames (it holds 4096): 7.9 million samples a channel at the store's rate,
// under its limit all together, but 1.4 billion as the host would decode them.
std::string HighRateFlac(const std::filesystem::path& dir) {
  const std::filesystem::path file = dir / "fast.flac";
  EXPECT_TRUE(WriteSoundFile(file, {SF_FORMAT_FLAC | SF_FORMAT_PCM_16, 48000, 8}, Frames(8, 4096)));
  EXPECT_TRUE(SetFlacHeader(file, 1000000, 180000000));
  return file.string();
}
// 4400 frames at 2^31 - 1 Hz: not one sample at the store's rate.
std::string FastestRate(const std::filesystem::path& dir) {
  return WavNamingRate(dir / "fast.wav", 4400, "\xff\xff\xff\x7f");
}
// The converted samples (8 KB) are more than the host will hand out.
std::string NoMemory(const std::filesystem::path& dir) {
  EXPECT_TRUE(WriteSoundFile(dir / "mono.wav", kWav16, Frames(1, 4000)));
  hostctl::FailAllocationsAbove(4096);
  return (dir / "mono.wav").string();
}

const RefusedLoadCase kRefusedLoads[] = {
    {"TextFile", TextFile, 400110},        {"Truncated", TruncatedFile, 400110},
    {"Fifo", Fifo, 400110},                {"RateZero", RateZero, 400110},
    {"NineChannels", NineChannels, 400100}, {"TooLongAfterConversion", OneHertz, 400120},
    {"NoMemory", NoMemory, 400130},         {"NoSampleAtTheStoresRate", FastestRate, 400140},
    {"TooLongAtItsOwnRate", HighRateFlac, 400120},
};

struct RefusedLoadParam {
  RefusedLoadCase cause;
  bool slot_button;
};

class TooLongFile : public SoundTagLoadingTest, public ::testing::WithParamInterface<bool> {};

INSTANTIATE_TEST_SUITE_P(Buttons, TooLongFile, ::testing::Bool(), [](const ::testing::TestParamInfo<bool>& button) {
  return std::string(button.param ? "SlotButton" : "LoadButton");
});

class RefusedLoad : public SoundTagLoadingTest, public ::testing::WithParamInterface<RefusedLoadParam> {
 protected:
  void TearDown() override {
    hostctl::ClearAllocationFailures();
    hostctl::SetSoundFailures(hostctl::SoundFailures());
    SoundTagLoadingTest::TearDown();
  }
};

TEST_P(RefusedLoad, ShowsItsOwnMessageAndLeavesTheTagWithoutSound) {
  Choose(Filename(String(GetParam().cause.prepare(dir_.path()))));
  hostctl::ResetPeakLiveBytes();
  const std::int64_t live_before = hostctl::GetAllocStats().live_bytes;
  hostctl::PressButton(tag_, GetParam().slot_button ? ChannelLoad(0) : load_button);
  hostctl::ClearAllocationFailures();
  hostctl::SetSoundFailures(hostctl::SoundFailures());
  ASSERT_EQ(hostctl::AskedQuestions().size(), 2U);
  EXPECT_EQ(hostctl::AskedQuestions()[1].kind, hostctl::QuestionKind::message);
  EXPECT_EQ(hostctl::AskedQuestions()[1].text, GeLoadString(GetParam().cause.message).str());
  EXPECT_FALSE(Core().OnMessage_8_CHANNEL_clearbutton_check_entries_exist(0));
  EXPECT_EQ(Core().sound_data.has_sound, 0);
  // A slot's button recomputes whatever it did; the load button only after a load.
  if (!GetParam().slot_button) {
    EXPECT_TRUE(RecomputeReasons().empty());
  }
  EXPECT_TRUE(Events().empty());
  // No refusal claims memory for the samples a file only says it has.
  EXPECT_LT(hostctl::GetAllocStats().peak_live_bytes - live_before, 1 << 20);
}

// A file too long for the store is refused by its header, before the host
// is asked to load it (which would hold every sample it claims): with the
// host's load failing, the message still names the length.
TEST_P(TooLongFile, IsRefusedBeforeItIsLoaded) {
  Choose(Filename(String(OneHertz(dir_.path()))));
  hostctl::SoundFailures failures;
  failures.load = true;
  hostctl::SetSoundFailures(failures);
  hostctl::PressButton(tag_, GetParam() ? ChannelLoad(0) : load_button);
  hostctl::SetSoundFailures(hostctl::SoundFailures());
  ASSERT_EQ(hostctl::AskedQuestions().size(), 2U);
  EXPECT_EQ(hostctl::AskedQuestions()[1].text, GeLoadString(400120).str());
  EXPECT_EQ(Core().sound_data.has_sound, 0);
}

// Another program gives the chosen file's name to another one once the host
// has read the chosen file's header: the tag loads the file whose header was
// checked, never one the check did not see (here one far too long for the
// store at its rate).
class SwappedFile : public SoundTagLoadingTest, public ::testing::WithParamInterface<bool> {};

INSTANTIATE_TEST_SUITE_P(Buttons, SwappedFile, ::testing::Bool(), [](const ::testing::TestParamInfo<bool>& button) {
  return std::string(button.param ? "SlotButton" : "LoadButton");
});

TEST_P(SwappedFile, TheTagLoadsTheFileWhoseHeaderWasChecked) {
  const Filename chosen = SoundFile("chosen.wav", 1);
  const std::filesystem::path other = OneHertz(dir_.path());
  bool swapped = false;
  hostctl::SetSoundHeaderObserver([&] {
    if (!swapped) std::filesystem::rename(other, chosen.GetString().str());
    swapped = true;
  });
  Choose(chosen);
  hostctl::PressButton(tag_, GetParam() ? ChannelLoad(0) : load_button);
  hostctl::SetSoundHeaderObserver(nullptr);
  ASSERT_TRUE(swapped);
  ASSERT_EQ(hostctl::AskedQuestions().size(), 1U) << hostctl::AskedQuestions().back().text;
  const LONG index = Settings().slot_index[0];
  ASSERT_NE(index, -1);
  EXPECT_EQ(Samples(MainEntry(index)), std::vector<WORD>(64, 100));
  EXPECT_EQ(Core().sound_data.has_sound, 1);
}

// With each allocation of the host's table failing in turn while the load
// button loads a stereo file: both channels in their slots and the tag's
// evaluated sound made, or no sound at all and the message that memory ran
// out; never a message that blames the file, nor one channel of two. The one
// silent way is the host's own: a selector that has no memory for the chosen
// name answers as if cancelled.
TEST_F(SoundTagLoadingTest, EveryFailingAllocationLoadsTheWholeSoundOrSaysMemoryRanOut) {
  const Filename file = SoundFile("stereo.wav", 2);
  svt_request_log = nullptr;
  const auto fresh_tag = [this] {
    scene_.reset();
    ResetStore();
    MakeSweepTag();
  };
  fresh_tag();
  const std::string no_memory = GeLoadString(400130).str();
  ExpectEveryFailingAllocationGivesAllOrNothing(
      [&]() -> std::string {
        Choose(file);
        hostctl::PressButton(tag_, load_button);
        std::string said;
        for (std::size_t q = 1; q < hostctl::AskedQuestions().size(); ++q) said += hostctl::AskedQuestions()[q].text;
        const bool selector_asked = !hostctl::AskedQuestions().empty() &&
                                    hostctl::AskedQuestions()[0].kind == hostctl::QuestionKind::file_select;
        if (said.empty() && selector_asked && Settings().slot_index[0] == -1) said = no_memory;
        LONG filled = 0;
        for (LONG slot = 0; slot < 8; ++slot) filled += Settings().slot_index[slot] != -1 ? 1 : 0;
        const bool evaluated = Core().sound_data.evaluated_sound.list_marker == handle_refers_to_play_list;
        return said + "|" + std::to_string(filled) + " slots|sound " + std::to_string(Core().sound_data.has_sound) +
               "|evaluated " + std::to_string(evaluated);
      },
      [&] {
        fresh_tag();
        hostctl::ResetQuestions();
      },
      std::string("|2 slots|sound 1|evaluated 1"), no_memory + "|0 slots|sound 0|evaluated 0");
}

std::vector<RefusedLoadParam> RefusedLoadParams() {
  std::vector<RefusedLoadParam> params;
  for (bool slot_button : {false, true}) {
    for (const RefusedLoadCase& c : kRefusedLoads) params.push_back({c, slot_button});
  }
  return params;
}

INSTANTIATE_TEST_SUITE_P(Causes, RefusedLoad, ::testing::ValuesIn(RefusedLoadParams()),
                         [](const ::testing::TestParamInfo<RefusedLoadParam>& param_info) {
                           return std::string(param_info.param.slot_button ? "SlotButton" : "LoadButton") +
                                  param_info.param.cause.name;
                         });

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
  EXPECT_EQ(Core().sound_data.has_sound, 0);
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

// The two forms of the slot assignment: a loaded file takes the lowest empty
// slot and writes its text; a scene file being read names the slot and keeps
// the text it read.
struct AssignFormCase {
  const char* name;
  bool reading;
  LONG slot_filled;
  bool text_written;
};
void PrintTo(const AssignFormCase& c, std::ostream* os) { *os << c.name; }

class SoundTagAssignFormTest : public SoundTagLoadingTest, public ::testing::WithParamInterface<AssignFormCase> {};

TEST_P(SoundTagAssignFormTest, FillsItsSlotAndWritesOrKeepsTheText) {
  const AssignFormCase& c = GetParam();
  Fill(0);
  const std::string text_before = Bc().GetString(ChannelText(c.slot_filled)).str();
  Tidxnummern_arr idx;
  idx.index[0] = AddRaw(MainList(), {7, 9, 9});
  if (c.reading) {
    Core().OnRead_T00_LOAD_SOUNDFIL_update_ao_manager(tag_, 1, c.slot_filled, idx, Filename("/y.wav"));
  } else {
    Core().OnMessage_T00_LOAD_SOUNDFIL_update_ao_manager(tag_, 1, idx, Filename("/y.wav"));
  }
  EXPECT_EQ(Settings().slot_index[c.slot_filled], idx.index[0]);
  EXPECT_EQ(Usage(idx.index[0]), 1);
  EXPECT_TRUE(Bc().GetBool(ChannelOn(c.slot_filled), FALSE));
  if (c.text_written) {
    EXPECT_TRUE(TextStartsWith(c.slot_filled, "( 1/1 )"));
  } else {
    EXPECT_EQ(Bc().GetString(ChannelText(c.slot_filled)).str(), text_before);
  }
}

INSTANTIATE_TEST_SUITE_P(Forms, SoundTagAssignFormTest,
                         ::testing::Values(AssignFormCase{"LoadedFileTakesTheLowestEmptySlot", false, 1, true},
                                           AssignFormCase{"ReadFileTakesTheSlotItNames", true, 3, false}),
                         ParamName());

}  // namespace
