// Files saved together, as the sound sample's sound and scene: all take their
// names or none does. When a later file cannot take its name (its rename
// refused), or a signal ends the process after an earlier one took its own,
// every old file is back under its name byte for byte with its rights, a
// file that was not there before is not there after, and no temporary is
// left.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cerrno>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "file_replace.h"
#include "hostctl/files.h"
#include "hostctl/files_saved_together.h"
#include "hostctl/scene.h"
#include "hostsdk/hs_document.h"
#include "hostsdk/hs_sound.h"
#include "support/case_print.h"
#include "support/file_bytes.h"
#include "support/param_name.h"
#include "support/temp_dir.h"

namespace files_saved_together_test {

using param_print::PrintTo;

const char kOldSound[] = "RIFF an older sound, kept whole";
const char kOldScene[] = "an older scene, kept whole";
constexpr mode_t kOldSoundMode = 0640;

class FilesSavedTogetherTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(dir_.ok()); }
  std::string Path(const std::string& name) const { return (dir_.path() / name).string(); }
  void WriteOldFiles(bool sound_there) {
    std::ofstream(Path("s.scene"), std::ios::binary) << kOldScene;
    if (sound_there) {
      std::ofstream(Path("s.wav"), std::ios::binary) << kOldSound;
      ASSERT_EQ(::chmod(Path("s.wav").c_str(), kOldSoundMode), 0);
    }
    before_ = dir_.Names();
  }
  // Every old file under its name byte for byte, the sound with its mode, and
  // nothing made or left beside them.
  void ExpectOldFilesKept(bool sound_there) const {
    EXPECT_TRUE(ReadFileBytes(Path("s.scene")) == kOldScene) << "the old scene was not kept";
    if (sound_there) {
      EXPECT_TRUE(ReadFileBytes(Path("s.wav")) == kOldSound) << "the old sound was not kept";
      EXPECT_EQ(ModeOf(Path("s.wav")), kOldSoundMode);
    }
    EXPECT_EQ(dir_.Names(), before_) << "a file was made or a temporary left";
  }
  static mode_t ModeOf(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 ? info.st_mode & 07777 : 0;
  }
  // The sample's pair: a sound, then a scene, each as the host saves it.
  static bool AddPair(hostctl::FilesSavedTogether& files, const std::string& sound_path,
                      const std::string& scene_path, std::string* error) {
    BaseSound_12000* sound = BaseSound_12000::Alloc();
    bool ok = sound && sound->Init(4410, SOUND_FREQ_44100, FALSE, TRUE) && files.AddSound(sound_path, *sound, error);
    BaseSound_12000::Free(sound);
    BaseDocument* doc = ok ? BaseDocument::Alloc() : nullptr;
    ok = doc && files.AddDocument(scene_path, doc, error);
    BaseDocument::Free(doc);
    return ok;
  }

  TempDir dir_;
  std::vector<std::string> before_;  // the folder's names before the save
  hostctl::FileGuard file_guard_;
  hostctl::SceneGuard scene_guard_;
};

// What the file system refuses: exchanging two files in one step (renameat2
// with a flag answers EINVAL, as on some network file systems), and hard
// links as well (EPERM, as on some user-space ones).
enum class Refuses { kNothing, kExchange, kExchangeAndLinks };

struct RenameCase {
  const char* name;
  std::int64_t renames_before_failure;  // -1: every rename succeeds
  bool sound_there;                     // an older sound stands beside the scene
  Refuses refuses = Refuses::kNothing;
};

hostctl::FileFailures FailuresOf(const RenameCase& c) {
  hostctl::FileFailures failures;
  failures.renames_before_failure = c.renames_before_failure;
  failures.rename_flags_unsupported = c.refuses != Refuses::kNothing;
  failures.links_refused = c.refuses == Refuses::kExchangeAndLinks;
  return failures;
}

class FilesSavedTogetherRenameTest : public FilesSavedTogetherTest,
                                     public ::testing::WithParamInterface<RenameCase> {};

TEST_P(FilesSavedTogetherRenameTest, PutsAllInPlaceOrLeavesEveryOldFile) {
  const RenameCase& c = GetParam();
  ASSERT_NO_FATAL_FAILURE(WriteOldFiles(c.sound_there));
  std::string error;
  hostctl::FilesSavedTogether files;
  ASSERT_TRUE(AddPair(files, Path("s.wav"), Path("s.scene"), &error)) << error;
  hostctl::SetFileFailures(FailuresOf(c));
  const bool written = files.PutAllInPlace(&error);
  hostctl::FileGuard::Reset();

  if (c.renames_before_failure < 0) {
    ASSERT_TRUE(written) << error;
    EXPECT_EQ(ReadFileBytes(Path("s.wav")).substr(0, 4), "RIFF");
    EXPECT_NE(ReadFileBytes(Path("s.wav")), kOldSound);
    EXPECT_NE(ReadFileBytes(Path("s.scene")), kOldScene);
    if (c.sound_there) {
      EXPECT_EQ(ModeOf(Path("s.wav")), kOldSoundMode);
    }
    EXPECT_EQ(dir_.Names(), (std::vector<std::string>{"s.scene", "s.wav"})) << "a temporary was left";
    return;
  }
  EXPECT_FALSE(written);
  const std::string failing = c.renames_before_failure == 0 ? "s.wav" : "s.scene";
  EXPECT_EQ(error, Path(failing) + " could not be written: " + std::strerror(EIO));
  ExpectOldFilesKept(c.sound_there);
}

INSTANTIATE_TEST_SUITE_P(Renames, FilesSavedTogetherRenameTest,
                         ::testing::Values(RenameCase{"EveryRenameSucceeds", -1, true},
                                           RenameCase{"EveryRenameSucceedsWhereNoSoundWas", -1, false},
                                           RenameCase{"TheFirstRenameFails", 0, true},
                                           RenameCase{"TheSecondRenameFails", 1, true},
                                           RenameCase{"TheSecondRenameFailsWhereNoSoundWas", 1, false},
                                           RenameCase{"EveryRenameSucceedsWithoutExchange", -1, true,
                                                      Refuses::kExchange},
                                           RenameCase{"EveryRenameSucceedsWithoutExchangeWhereNoSoundWas", -1,
                                                      false, Refuses::kExchange},
                                           RenameCase{"EveryRenameSucceedsWithoutExchangeOrLinks", -1, true,
                                                      Refuses::kExchangeAndLinks},
                                           RenameCase{"TheSecondRenameFailsWithoutExchange", 1, true,
                                                      Refuses::kExchange},
                                           RenameCase{"TheSecondRenameFailsWithoutExchangeWhereNoSoundWas", 1,
                                                      false, Refuses::kExchange}),
                         ParamName());

// A signal that ends the process once the sound took its name, before the
// scene took its own: the handler puts the old sound back, or removes the
// sound where there was none.
class FilesSavedTogetherSignalTest : public FilesSavedTogetherTest, public ::testing::WithParamInterface<RenameCase> {};

TEST_P(FilesSavedTogetherSignalTest, PutsTheOldFileBackWhenTheProcessIsEndedBetweenTwoNames) {
  const RenameCase& c = GetParam();
  ASSERT_NO_FATAL_FAILURE(WriteOldFiles(c.sound_there));
  EXPECT_EXIT(
      {
        std::signal(SIGTERM, SIG_DFL);
        hostctl::SetFileFailures(FailuresOf(c));
        host_files::ReplaceFailure failure;
        host_files::PreparedFile sound;
        host_files::PreparedFile scene;
        const std::string bytes = "RIFF a newer sound";
        const auto* data = reinterpret_cast<const std::uint8_t*>(bytes.data());
        if (!host_files::PrepareReplacement(Path("s.wav"), {data, bytes.size()}, &sound, failure) ||
            !host_files::PrepareReplacement(Path("s.scene"), {data, bytes.size()}, &scene, failure)) {
          std::_Exit(3);
        }
        if (!host_files::PutInPlaceRevocably(sound, failure)) std::_Exit(4);
        std::raise(SIGTERM);
        std::_Exit(5);
      },
      ::testing::KilledBySignal(SIGTERM), "");
  ExpectOldFilesKept(c.sound_there);
}

INSTANTIATE_TEST_SUITE_P(Signals, FilesSavedTogetherSignalTest,
                         ::testing::Values(RenameCase{"OldSound", -1, true}, RenameCase{"NoSoundBefore", -1, false},
                                           RenameCase{"OldSoundWithoutExchange", -1, true, Refuses::kExchange},
                                           RenameCase{"NoSoundBeforeWithoutExchange", -1, false,
                                                      Refuses::kExchange}),
                         ParamName());

}  // namespace files_saved_together_test
