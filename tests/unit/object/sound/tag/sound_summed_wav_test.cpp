// The tag's save button: the evaluated sound as a WAV file read back with
// libsndfile, the file's own layout, write failures, the suffix rule with its
// question before replacing another file, and the host's save on older hosts.
#include <gtest/gtest.h>
#include <sndfile.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "hostctl/files.h"
#include "hostctl/host.h"
#include "hostsdk/hs_file.h"
#include "hostsdk/hs_resource.h"
#include "object/sound/tag/soundvartag_wav.h"
#include "support/file_bytes.h"
#include "support/param_name.h"
#include "unit/object/failing_allocations.h"
#include "unit/object/sound/tag/sound_tag_fixture.h"

namespace {

constexpr int kSamples = 1000;

std::vector<WORD> RampOfSamples() {
  std::vector<WORD> samples(kSamples);
  for (int j = 0; j < kSamples; ++j) samples[static_cast<std::size_t>(j)] = static_cast<WORD>(j * 65 - 32000);
  return samples;
}

std::uint32_t Le32(const std::string& bytes, std::size_t at) {
  std::uint32_t v = 0;
  for (int i = 3; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(bytes[at + static_cast<std::size_t>(i)]);
  return v;
}

class SummedWavTest : public sound_test::SoundTagTest {
 protected:
  void SetUp() override {
    SoundTagTest::SetUp();
    ASSERT_NE(MakeSweepTag(), nullptr);
  }
  // The tag's handle refers to a play-list entry of known samples, as after
  // a recompute.
  void HoldRamp() {
    Twrap_BaseSound& handle = Core().sound_data.evaluated_sound;
    handle.list_marker = handle_refers_to_play_list;
    handle.list_index = AddRaw(PlayList(), RampOfSamples());
  }
  Bool Save(const std::string& chosen) {
    hostctl::ScriptFileSelections({(dir_.path() / chosen).string()});
    return Core().OnMessage_8_CHANNEL_save_summedsoundbutton(tag_);
  }
  std::filesystem::path File(const char* name) const { return dir_.path() / name; }
  std::vector<std::string> Messages() const {
    std::vector<std::string> texts;
    for (const hostctl::AskedQuestion& q : hostctl::AskedQuestions()) {
      if (q.kind != hostctl::QuestionKind::file_select) texts.push_back(q.text);
    }
    return texts;
  }
  static void WriteText(const std::filesystem::path& file, const char* text) { std::ofstream(file) << text; }

  hostctl::FileGuard files_;
};

TEST_F(SummedWavTest, RampReadsBackAsMonoPcm16At44100) {
  HoldRamp();
  ASSERT_TRUE(Save("take.wav"));
  SF_INFO info{};
  SNDFILE* in = sf_open(File("take.wav").c_str(), SFM_READ, &info);
  ASSERT_NE(in, nullptr) << sf_strerror(nullptr);
  EXPECT_EQ(info.format, SF_FORMAT_WAV | SF_FORMAT_PCM_16);
  EXPECT_EQ(info.channels, 1);
  EXPECT_EQ(info.samplerate, 44100);
  ASSERT_EQ(info.frames, kSamples);
  std::vector<short> read(kSamples);
  EXPECT_EQ(sf_read_short(in, read.data(), kSamples), kSamples);
  sf_close(in);
  const std::vector<WORD> ramp = RampOfSamples();
  EXPECT_TRUE(std::equal(read.begin(), read.end(), ramp.begin()));
  EXPECT_NE(Core().sound_data.evaluated_sound.built_sound, nullptr) << "the save keeps the sound it built";
}

TEST_F(SummedWavTest, FileHoldsItsSizesAndTheEmptyCueAndListChunks) {
  HoldRamp();
  ASSERT_TRUE(Save("take.wav"));
  const std::string bytes = ReadFileBytes(File("take.wav"));
  ASSERT_EQ(bytes.size(), 2U * kSamples + 68U);
  EXPECT_EQ(bytes.substr(0, 4), "RIFF");
  EXPECT_EQ(Le32(bytes, 4), 2060U);
  EXPECT_EQ(bytes.substr(8, 8), "WAVEfmt ");
  EXPECT_EQ(Le32(bytes, 16), 16U);
  EXPECT_EQ(bytes.substr(36, 4), "data");
  EXPECT_EQ(Le32(bytes, 40), 2000U);
  const std::size_t end = 44 + 2 * kSamples;
  EXPECT_EQ(bytes.substr(end, 4), "cue ");
  EXPECT_EQ(Le32(bytes, end + 4), 4U);
  EXPECT_EQ(Le32(bytes, end + 8), 0U);
  EXPECT_EQ(bytes.substr(end + 12, 4), "LIST");
  EXPECT_EQ(Le32(bytes, end + 16), 4U);
  EXPECT_EQ(bytes.substr(end + 20, 4), "adtl");
}

TEST_F(SummedWavTest, AWriteFailureIsReportedAndLeavesNoFile) {
  HoldRamp();
  hostctl::FileFailures failures;
  failures.write_after = 100;
  hostctl::SetFileFailures(failures);
  EXPECT_FALSE(Save("take.wav"));
  EXPECT_FALSE(std::filesystem::exists(File("take.wav")));
  EXPECT_EQ(Messages(), std::vector<std::string>{GeLoadString(400530).str()});
  EXPECT_EQ(hostctl::GetFileStats().open_files, 0);
}

// A save that fails on the way (a full disk, a flush or rename the file
// system refuses) keeps the file it was to replace byte for byte, on both
// sound interfaces, and leaves nothing else behind.
struct FailedSaveCase {
  const char* name;
  LONG api_version;
  hostctl::FileFailures failures;
};

hostctl::FileFailures FullDisk() {
  hostctl::FileFailures f;
  f.write_after = 100;
  return f;
}
hostctl::FileFailures FailingStep(hostctl::ReplaceStep step) {
  hostctl::FileFailures f;
  f.replace = step;
  return f;
}

class FailedSave : public SummedWavTest, public ::testing::WithParamInterface<FailedSaveCase> {};

TEST_P(FailedSave, KeepsTheOldFileByteForByte) {
  hostctl::SetApiVersion(GetParam().api_version);
  HoldRamp();
  static constexpr char kOld[] = "RIFF an older take, kept whole\n\x01\x02";
  const std::string old_bytes(kOld, sizeof kOld - 1);
  {
    std::ofstream out(File("take.wav"), std::ios::binary);
    out << old_bytes;
  }
  hostctl::SetFileFailures(GetParam().failures);
  EXPECT_FALSE(Save("take.wav"));
  hostctl::SetFileFailures(hostctl::FileFailures());
  EXPECT_EQ(ReadFileBytes(File("take.wav")), old_bytes);
  EXPECT_EQ(Messages(), std::vector<std::string>{GeLoadString(400530).str()});
  std::vector<std::string> left;
  for (const auto& entry : std::filesystem::directory_iterator(dir_.path())) {
    left.push_back(entry.path().filename().string());
  }
  EXPECT_EQ(left, std::vector<std::string>{"take.wav"});
  EXPECT_EQ(hostctl::GetFileStats().open_files, 0);
  Tmy_BaseSound::Free(Core().sound_data.evaluated_sound.built_sound);
  hostctl::SetApiVersion(hostctl::kDefaultApiVersion);
}

INSTANTIATE_TEST_SUITE_P(
    Interfaces, FailedSave,
    ::testing::Values(FailedSaveCase{"NewerFullDisk", hostctl::kDefaultApiVersion, FullDisk()},
                      FailedSaveCase{"NewerFlushFails", hostctl::kDefaultApiVersion,
                                     FailingStep(hostctl::ReplaceStep::kFlush)},
                      FailedSaveCase{"NewerRenameFails", hostctl::kDefaultApiVersion,
                                     FailingStep(hostctl::ReplaceStep::kRename)},
                      FailedSaveCase{"OlderFullDisk", 12000, FailingStep(hostctl::ReplaceStep::kWrite)},
                      FailedSaveCase{"OlderFlushFails", 12000, FailingStep(hostctl::ReplaceStep::kFlush)},
                      FailedSaveCase{"OlderRenameFails", 12000, FailingStep(hostctl::ReplaceStep::kRename)}),
    ParamName());

// What stands at the chosen path decides, on both sound interfaces, as for
// every file the host writes: through a symbolic link the file it leads to
// takes the sound and the link stays; a FIFO, a link to nothing or a file no
// one may write is refused and stays as it was.
struct InterfaceCase {
  const char* name;
  LONG api_version;
};
void PrintTo(const InterfaceCase& c, std::ostream* os) { *os << c.name; }

class SaveTarget : public SummedWavTest, public ::testing::WithParamInterface<InterfaceCase> {
 protected:
  void SetUp() override {
    SummedWavTest::SetUp();
    hostctl::SetApiVersion(GetParam().api_version);
    HoldRamp();
  }
  void TearDown() override {
    // What was made on the older interface goes back to it.
    Tmy_BaseSound::Free(Core().sound_data.evaluated_sound.built_sound);
    hostctl::SetApiVersion(hostctl::kDefaultApiVersion);
    SummedWavTest::TearDown();
  }
};

TEST_P(SaveTarget, ThroughALinkTheLinkedFileTakesTheSoundAndTheLinkStays) {
  WriteText(File("kept.wav"), "old");
  std::filesystem::create_symlink("kept.wav", File("take.wav"));
  EXPECT_TRUE(Save("take.wav"));
  EXPECT_TRUE(Messages().empty());
  EXPECT_TRUE(std::filesystem::is_symlink(File("take.wav")));
  EXPECT_EQ(std::filesystem::read_symlink(File("take.wav")), "kept.wav");
  EXPECT_EQ(ReadFileBytes(File("kept.wav")).substr(0, 4), "RIFF");
}

TEST_P(SaveTarget, WhatIsNoFileToReplaceIsRefusedAndStays) {
  ASSERT_EQ(::mkfifo(File("fifo.wav").c_str(), 0666), 0);
  std::filesystem::create_symlink("missing.wav", File("dangling.wav"));
  WriteText(File("read-only.wav"), "old");
  std::filesystem::permissions(File("read-only.wav"), std::filesystem::perms::owner_read);
  for (const char* name : {"fifo.wav", "dangling.wav", "read-only.wav"}) {
    SCOPED_TRACE(name);
    const std::filesystem::file_status before = std::filesystem::symlink_status(File(name));
    hostctl::ResetQuestions();
    EXPECT_FALSE(Save(name));
    EXPECT_EQ(Messages(), std::vector<std::string>{GeLoadString(400530).str()}) << "the user is told why";
    EXPECT_EQ(std::filesystem::symlink_status(File(name)).type(), before.type());
    EXPECT_EQ(std::filesystem::symlink_status(File(name)).permissions(), before.permissions());
  }
  EXPECT_EQ(ReadFileBytes(File("read-only.wav")), "old");
  EXPECT_FALSE(std::filesystem::exists(File("missing.wav")));
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir_.path()), std::filesystem::directory_iterator()),
            3);
  EXPECT_EQ(hostctl::GetFileStats().open_files, 0);
}

INSTANTIATE_TEST_SUITE_P(Interfaces, SaveTarget,
                         ::testing::Values(InterfaceCase{"Newer", hostctl::kDefaultApiVersion},
                                           InterfaceCase{"Older", 12000}),
                         ParamName());

TEST_F(SummedWavTest, AFileThatCannotBeOpenedIsSaidToBeNotWritten) {
  HoldRamp();
  hostctl::FileFailures failures;
  failures.open = true;
  hostctl::SetFileFailures(failures);
  EXPECT_FALSE(Save("take.wav"));
  EXPECT_EQ(Messages(), std::vector<std::string>{GeLoadString(400530).str()});
  EXPECT_EQ(hostctl::GetFileStats().live_files, 0);
}

TEST_F(SummedWavTest, EverySuffixOfTheChosenNameBecomesWav) {
  HoldRamp();
  ASSERT_TRUE(Save("take.mp3.aif"));
  EXPECT_TRUE(std::filesystem::exists(File("take.wav")));
  EXPECT_FALSE(std::filesystem::exists(File("take.mp3.aif")));
  EXPECT_TRUE(Messages().empty());
}

TEST_F(SummedWavTest, AnotherExistingFileIsReplacedOnlyWhenTheUserAgrees) {
  HoldRamp();
  WriteText(File("take.wav"), "keep me");
  hostctl::ScriptQuestionAnswers({false});
  EXPECT_TRUE(Save("take.mp3.aif"));
  EXPECT_EQ(Messages(), std::vector<std::string>{GeLoadString(400540).str()});
  EXPECT_EQ(ReadFileBytes(File("take.wav")), "keep me");

  hostctl::ResetQuestions();
  hostctl::ScriptQuestionAnswers({true});
  EXPECT_TRUE(Save("take.mp3.aif"));
  EXPECT_EQ(ReadFileBytes(File("take.wav")).size(), 2U * kSamples + 68U);
}

TEST_F(SummedWavTest, TheChosenFileItselfIsReplacedWithoutAQuestion) {
  HoldRamp();
  WriteText(File("take.wav"), "old");
  EXPECT_TRUE(Save("take.wav"));
  EXPECT_TRUE(Messages().empty());
  EXPECT_EQ(ReadFileBytes(File("take.wav")).size(), 2U * kSamples + 68U);
}

TEST_F(SummedWavTest, WithoutAnEvaluatedSoundNothingIsAsked) {
  EXPECT_FALSE(Save("take.wav"));
  EXPECT_TRUE(hostctl::AskedQuestions().empty());
}

TEST_F(SummedWavTest, CancellingTheSelectorWritesNothing) {
  HoldRamp();
  hostctl::ScriptFileSelections({std::nullopt});
  EXPECT_TRUE(Core().OnMessage_8_CHANNEL_save_summedsoundbutton(tag_));
  ASSERT_EQ(hostctl::AskedQuestions().size(), 1U);
  EXPECT_EQ(hostctl::AskedQuestions()[0].text, GeLoadString(400520).str());
  EXPECT_EQ(hostctl::AskedQuestions()[0].start_name, GeLoadString(400500).str());
  EXPECT_TRUE(std::filesystem::is_empty(dir_.path()));
}

// With each allocation failing in turn, from building the sound to be saved
// through the file choice to the written file: the whole file, or no file
// and a message that says why (memory ran out, or the file could not be
// written); never a button that does nothing. The one silent way is the
// host's own: a selector that has no memory for the chosen name answers as
// if cancelled, after it was asked.
TEST_F(SummedWavTest, EveryFailingAllocationSavesTheWholeFileOrSaysWhyNot) {
  HoldRamp();
  // A name the host made only in part would be relative: the file would land
  // in the working folder.
  const auto entries = [] {
    const auto here = std::filesystem::directory_iterator(std::filesystem::current_path());
    return std::distance(begin(here), end(here));
  };
  const auto working_folder_entries = entries();
  const std::string whole = "file of " + std::to_string(2 * kSamples + 68) + " bytes";
  const std::vector<std::string> refusals = {GeLoadString(400550).str(), GeLoadString(400530).str()};
  ExpectEveryFailingAllocationGivesAllOrNothing(
      [&]() -> std::string {
        hostctl::ResetQuestions();
        Save("take.wav");
        if (std::filesystem::exists(File("take.wav"))) {
          return "file of " + std::to_string(std::filesystem::file_size(File("take.wav"))) + " bytes";
        }
        const std::vector<std::string> messages = Messages();
        const bool selector_asked = !hostctl::AskedQuestions().empty() &&
                                    hostctl::AskedQuestions()[0].kind == hostctl::QuestionKind::file_select;
        if (messages.size() == 1 && std::count(refusals.begin(), refusals.end(), messages[0]) == 1) return "refused";
        if (messages.empty() && selector_asked) return "refused";
        return messages.empty() ? "nothing saved, nothing said" : "nothing saved: " + messages[0];
      },
      [&] {
        std::filesystem::remove(File("take.wav"));
        Tmy_BaseSound::Free(Core().sound_data.evaluated_sound.built_sound);
        hostctl::ResetQuestions();
      },
      whole, std::string("refused"));
  EXPECT_TRUE(std::filesystem::is_empty(dir_.path())) << "no file but the chosen one was written";
  EXPECT_EQ(entries(), working_folder_entries) << "a file was written into the working folder";
}

// The sound to be saved cannot be built for want of memory: the user is told
// so before a file is asked for.
TEST_F(SummedWavTest, NoMemoryForTheSoundIsSaidBeforeAFileIsAskedFor) {
  HoldRamp();
  hostctl::FailAllocationNumber(1);
  EXPECT_FALSE(Save("take.wav"));
  hostctl::ClearAllocationFailures();
  ASSERT_EQ(hostctl::AskedQuestions().size(), 1U);
  EXPECT_EQ(hostctl::AskedQuestions()[0].kind, hostctl::QuestionKind::message);
  EXPECT_EQ(hostctl::AskedQuestions()[0].text, GeLoadString(400550).str());
  EXPECT_FALSE(std::filesystem::exists(File("take.wav")));
}

TEST_F(SummedWavTest, TheSaveButtonRecomputesFirst) {
  const LONG index = AddRaw(MainList(), RampOfSamples());
  Core().eval_settings.slot_index[2] = index;
  Bc().SetBool(sound_test::ChannelOn(2), TRUE);
  Bc().SetReal(sound_test::ChannelGain(2), 1.0);
  Core().SoundVarTag_process_user_settings(tag_, svt_settings_read, nullptr);
  hostctl::ScriptFileSelections({File("take.wav").string()});
  EXPECT_TRUE(hostctl::PressButton(tag_, Core().ids_b.save_wav_button()));
  EXPECT_EQ(RecomputeReasons(), std::vector<LONG>{123444});
  EXPECT_EQ(ReadFileBytes(File("take.wav")).size(), 2U * kSamples + 68U);
}

TEST_F(SummedWavTest, OlderHostsSaveThroughTheHost) {
  hostctl::SetApiVersion(12000);
  HoldRamp();
  ASSERT_TRUE(Save("take.wav"));
  SF_INFO info{};
  SNDFILE* in = sf_open(File("take.wav").c_str(), SFM_READ, &info);
  ASSERT_NE(in, nullptr);
  EXPECT_EQ(info.frames, kSamples);
  sf_close(in);

  hostctl::ResetQuestions();
  EXPECT_FALSE(Save("missing/take.wav"));
  EXPECT_EQ(Messages(), std::vector<std::string>{GeLoadString(400530).str()});
  // A host keeps its version for the module's life: what was made on the
  // older one goes back to it before the tag's newer player does.
  Tmy_BaseSound::Free(Core().sound_data.evaluated_sound.built_sound);
  hostctl::SetApiVersion(hostctl::kDefaultApiVersion);
}

TEST_F(SummedWavTest, MoreSamplesThanTheSizeFieldsHoldAreRefused) {
  HoldRamp();
  Tmy_BaseSound* built = nullptr;
  ASSERT_EQ(Core().sound_data.evaluated_sound.einen_Tmy_BaseSound_basteln(0, built), 1);
  BaseFile* file = BaseFile::Alloc();
  ASSERT_NE(file, nullptr);
  ASSERT_TRUE(file->Open(Filename(String(File("big.wav").string().c_str())), BASEFILE_OPEN_WRITE, 2, BYTEORDER_INTEL));
  // Writes stop after the header, so that a missing check costs no gigabytes.
  hostctl::FileFailures failures;
  failures.write_after = 44;
  hostctl::SetFileFailures(failures);
  const std::int64_t before = hostctl::GetFileStats().bytes_written;
  EXPECT_FALSE(svt_write_wav(*file, *built, wav_samples_maximum + 1));
  EXPECT_FALSE(svt_write_wav(*file, *built, -1));
  EXPECT_EQ(hostctl::GetFileStats().bytes_written, before);
  BaseFile::Free(file);
  Tmy_BaseSound::Free(built);
}

// A sound the file cannot describe is refused before a file is opened: the
// file there keeps its bytes, where a file opened and closed empty would
// take its place.
TEST_F(SummedWavTest, ASoundTheFileCannotHoldLeavesTheOldFileAsItWas) {
  HoldRamp();
  Tmy_BaseSound* built = nullptr;
  ASSERT_EQ(Core().sound_data.evaluated_sound.einen_Tmy_BaseSound_basteln(0, built), 1);
  WriteText(File("take.wav"), "an older take");
  hostctl::FileFailures failures;
  failures.write_after = 44;  // a missing check then costs no gigabytes
  hostctl::SetFileFailures(failures);
  EXPECT_EQ(svt_save_wav(Filename(String(File("take.wav").string().c_str())), *built, wav_samples_maximum + 1),
            svt_wav_not_written);
  EXPECT_EQ(ReadFileBytes(File("take.wav")), "an older take");
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir_.path()), std::filesystem::directory_iterator()),
            1);
  EXPECT_EQ(hostctl::GetFileStats().live_files, 0);
  Tmy_BaseSound::Free(built);
}

}  // namespace
