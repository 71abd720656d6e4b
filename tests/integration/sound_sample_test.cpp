// The sound sample through the host program: each generator follows the
// sound in its tag. In the silence (frame 15) it shows what it shows without
// the tag, in the square wave (frame 45) what it shows with the tag's target
// as its own value, and after the sound (frame 75) again what it shows
// without the tag.
#include <gtest/gtest.h>

#include <sndfile.h>

#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "host_run.h"
#include "hostctl/module_loader.h"
#include "hostctl/scene.h"
#include "hostctl/scene_file.h"
#include "support/case_print.h"
#include "support/param_name.h"
#include "support/temp_dir.h"

namespace sound_sample_test {

using param_print::PrintTo;

struct GeneratorCase {
  const char* name;  // the generator's object name in the sample
  LONG tag;          // its sound tag's type
  // The parameters the generator blends towards the tag's targets; the
  // sample sets the first apart from the generator's own value.
  std::vector<LONG> blended;
};

// The scenes the sample is compared with, each holding only the case's
// generator.
enum class Variant {
  with_tag,        // the sample's generator with its tag
  without_tag,     // the tag removed
  targets_as_own,  // the tag's targets made the generator's own values (unkeyed), the tag removed
};

class SoundSampleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir_.ok());
    const HostRun sample = Run("sample sound " + Path("sound.scene"));
    ASSERT_EQ(sample.status, 0) << sample.err;
    ASSERT_EQ(sample.err, "");
  }

  std::string Path(const std::string& name) const { return (dir_.path() / name).string(); }
  HostRun Run(const std::string& args) const { return RunHost(dir_.path(), args); }

  TempDir dir_;
};

TEST_F(SoundSampleTest, WritesOneSecondOfSilenceThenOneOfA220HzSquareWave) {
  SF_INFO info{};
  SNDFILE* file = sf_open(Path("sound.wav").c_str(), SFM_READ, &info);
  ASSERT_NE(file, nullptr) << "no sound file beside the scene";
  std::vector<short> samples(static_cast<size_t>(info.frames));
  const sf_count_t read = sf_read_short(file, samples.data(), info.frames);
  sf_close(file);
  EXPECT_EQ(info.format, SF_FORMAT_WAV | SF_FORMAT_PCM_16);
  EXPECT_EQ(info.channels, 1);
  EXPECT_EQ(info.samplerate, 44100);
  ASSERT_EQ(read, 88200);
  for (size_t i = 0; i < 44100; ++i) ASSERT_EQ(samples[i], 0) << "sample " << i;
  // High in the first half of each period of 220 Hz, low in the second.
  for (size_t i = 44100; i < samples.size(); ++i) {
    const double periods = 220.0 * static_cast<double>(i - 44100) / 44100.0;
    const short expected = periods - std::floor(periods) < 0.5 ? 16384 : -16384;
    ASSERT_EQ(samples[i], expected) << "sample " << i;
  }
}

TEST_F(SoundSampleTest, RefusesASceneFileNamedLikeItsSound) {
  const HostRun run = Run("sample sound " + Path("other.wav"));
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.err, "vantrel-host: " + Path("other.wav") +
                         " could not be written: it would be written over the sample's own sound file\n");
}

// A scene file that leads to the sample's own sound (x.scene a link to
// x.wav, or the same file by a hard link) is refused by what it is, not by
// its name: the sound stays a sound. One there before stays byte for byte; a
// link to a sound not yet there is refused before the sound is written.
struct OwnSoundCase {
  const char* name;
  bool sound_there;  // x.wav holds an older sound before the run
  bool hard_link;    // x.scene is a hard link to x.wav (else a symbolic one)
};

class SceneFileThatIsItsSoundTest : public ::testing::TestWithParam<OwnSoundCase> {
 protected:
  void SetUp() override { ASSERT_TRUE(dir_.ok()); }
  std::string Path(const std::string& name) const { return (dir_.path() / name).string(); }
  TempDir dir_;
};

TEST_P(SceneFileThatIsItsSoundTest, IsRefusedAndTheSoundKept) {
  const OwnSoundCase& c = GetParam();
  const std::string older = "RIFF an older sound, kept whole";
  if (c.sound_there) std::ofstream(Path("x.wav"), std::ios::binary) << older;
  if (c.hard_link) {
    std::filesystem::create_hard_link(Path("x.wav"), Path("x.scene"));
  } else {
    std::filesystem::create_symlink("x.wav", Path("x.scene"));
  }
  const HostRun run = RunHost(dir_.path(), "sample sound " + Path("x.scene"));
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.err, "vantrel-host: " + Path("x.scene") +
                         " could not be written: it would be written over the sample's own sound file\n");
  if (c.sound_there) {
    EXPECT_EQ(ReadText(Path("x.wav")), older);
  } else {
    EXPECT_FALSE(std::filesystem::exists(Path("x.wav"))) << "a run that failed wrote the sound";
  }
}

INSTANTIATE_TEST_SUITE_P(Links, SceneFileThatIsItsSoundTest,
                         ::testing::Values(OwnSoundCase{"SymbolicLinkToTheSoundNotYetThere", false, false},
                                           OwnSoundCase{"SymbolicLinkToTheSound", true, false},
                                           OwnSoundCase{"HardLinkToTheSound", true, true}),
                         ParamName());

// Where the sample's files cannot be written whole, the run fails naming the
// file and why, the scene and the sound there before stay byte for byte, and
// nothing is left beside them: under a file-size limit the sound passes (its
// signal as the system sets it, which would end the program mid-write, or
// ignored by the shell), or one the sound is within and the scene is not;
// and on a full disk, before the sound's temporary is complete or after it,
// when the scene's is written.
enum class FullAt { kNothing, kSound, kScene };

struct FullDiskCase {
  const char* name;
  const char* shell;  // what the shell does before the run: the file-size limit's signal
  std::uintmax_t limit_kib;  // the file-size limit, in the shell's KiB; 0: none
  FullAt full;        // where the disk is full: the folder is a small file system then
  const char* failing;  // the file named
  const char* why;
};

// A file system of its own on `folder`, taken away again when this goes.
class SmallFileSystem {
 public:
  explicit SmallFileSystem(const std::filesystem::path& folder) : folder_(folder) {
    mounted_ = ::mount("tmpfs", folder.c_str(), "tmpfs", 0, "size=1m,mode=0700") == 0;
    error_ = mounted_ ? 0 : errno;
  }
  ~SmallFileSystem() {
    if (mounted_) ::umount2(folder_.c_str(), MNT_DETACH);
  }
  SmallFileSystem(const SmallFileSystem&) = delete;
  SmallFileSystem& operator=(const SmallFileSystem&) = delete;
  bool mounted() const { return mounted_; }
  int error() const { return error_; }

 private:
  std::filesystem::path folder_;
  bool mounted_ = false;
  int error_ = 0;
};

// Takes the room of the file system at `folder` down to `room` bytes with a
// file of its own; false when it cannot.
bool LeaveRoom(const std::filesystem::path& folder, std::uintmax_t room) {
  const std::filesystem::space_info space = std::filesystem::space(folder);
  if (space.available < room) return false;
  std::ofstream filler(folder / "filler", std::ios::binary);
  const std::string block(4096, 'f');
  for (std::uintmax_t left = space.available - room; left > 0;) {
    const std::size_t n = static_cast<std::size_t>(std::min<std::uintmax_t>(left, block.size()));
    filler.write(block.data(), static_cast<std::streamsize>(n));
    left -= n;
  }
  filler.close();
  return static_cast<bool>(filler) && std::filesystem::space(folder).available == room;
}

std::uintmax_t InPages(std::uintmax_t bytes) {
  const std::uintmax_t page = static_cast<std::uintmax_t>(::sysconf(_SC_PAGESIZE));
  return (bytes + page - 1) / page * page;
}

class SoundSampleOnAFullDisk : public ::testing::TestWithParam<FullDiskCase> {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir_.ok());
    ASSERT_TRUE(logs_.ok());
  }
  // The sizes of the sample's sound and scene as a run with room writes them.
  void WholeSizes(std::uintmax_t* sound, std::uintmax_t* scene) const {
    const HostRun whole = RunHost(logs_.path(), "sample sound " + (logs_.path() / "whole.scene").string());
    ASSERT_EQ(whole.status, 0) << whole.err;
    *sound = std::filesystem::file_size(logs_.path() / "whole.wav");
    *scene = std::filesystem::file_size(logs_.path() / "whole.scene");
  }
  TempDir dir_;
  TempDir logs_;
};

TEST_P(SoundSampleOnAFullDisk, KeepsTheSceneAndTheSoundThereByteForByte) {
  const FullDiskCase& c = GetParam();
  const std::filesystem::path& folder = dir_.path();
  std::uintmax_t sound_size = 0;
  std::uintmax_t scene_size = 0;
  ASSERT_NO_FATAL_FAILURE(WholeSizes(&sound_size, &scene_size));
  std::optional<SmallFileSystem> disk;
  if (c.full != FullAt::kNothing) {
    disk.emplace(folder);
    if (!disk->mounted()) {
      GTEST_SKIP() << "no file system can be mounted here (" << std::strerror(disk->error())
                   << "): could not check the sample on a full disk";
    }
  }
  const std::string old_sound = "RIFF an older sound, kept whole";
  const std::string old_scene = "an older scene, kept whole";
  std::ofstream(folder / "sound.wav", std::ios::binary) << old_sound;
  std::ofstream(folder / "sound.scene", std::ios::binary) << old_scene;
  if (c.full == FullAt::kSound) {
    ASSERT_TRUE(LeaveRoom(folder, InPages(sound_size) - InPages(1)));
  } else if (c.full == FullAt::kScene) {
    ASSERT_GT(scene_size, 0U);
    ASSERT_TRUE(LeaveRoom(folder, InPages(sound_size)));
  }
  std::string limit;
  if (c.limit_kib != 0) {
    // A limit the sound is within and the scene is not: a sound that took its
    // name before the scene was written would be caught by it.
    if (std::string(c.failing) == "sound.scene") {
      ASSERT_LT(sound_size, c.limit_kib * 1024) << "the sound does not pass the limit";
      ASSERT_GT(scene_size, c.limit_kib * 1024) << "the scene is within the limit";
    }
    limit = "ulimit -f " + std::to_string(c.limit_kib) + "; ";
  }
  const std::vector<std::string> before = dir_.Names();
  const std::string cmd = std::string(c.shell) + limit + "exec " + std::string(VANTREL_HOST_PROGRAM) +
                          " sample sound " + (folder / "sound.scene").string() + " >/dev/null 2>" +
                          (logs_.path() / "stderr.txt").string();
  const int raw = std::system(cmd.c_str());
  ASSERT_TRUE(WIFEXITED(raw)) << "ended by signal " << (WIFSIGNALED(raw) ? WTERMSIG(raw) : 0);
  EXPECT_EQ(WEXITSTATUS(raw), 1);
  EXPECT_EQ(ReadText(logs_.path() / "stderr.txt"),
            "vantrel-host: " + (folder / c.failing).string() + " could not be written: " + c.why + "\n");
  EXPECT_EQ(ReadText(folder / "sound.wav"), old_sound);
  EXPECT_EQ(ReadText(folder / "sound.scene"), old_scene);
  EXPECT_EQ(dir_.Names(), before) << "a temporary was left";
}

INSTANTIATE_TEST_SUITE_P(
    Limits, SoundSampleOnAFullDisk,
    ::testing::Values(
        FullDiskCase{"FileSizeLimit", "", 64, FullAt::kNothing, "sound.wav", "File too large"},
        FullDiskCase{"FileSizeLimitItsSignalIgnored", "trap '' XFSZ; ", 64, FullAt::kNothing, "sound.wav",
                     "File too large"},
        FullDiskCase{"FileSizeLimitBetweenTheSoundAndTheScene", "", 512, FullAt::kNothing, "sound.scene",
                     "File too large"},
        FullDiskCase{"FullBeforeTheSound", "", 0, FullAt::kSound, "sound.wav", "No space left on device"},
        FullDiskCase{"FullBeforeTheScene", "", 0, FullAt::kScene, "sound.scene", "No space left on device"}),
    ParamName());

// A scene file that cannot be renamed over once both files are written,
// when the sound has taken its name already, as a user's system may refuse
// it: marked append-only (EPERM), or the mount point of another file bound
// over it (EBUSY). The run fails naming the scene, and the old sound is put
// back byte for byte with no temporary left.
enum class Refusal { kAppendOnly, kMountPoint };

struct RefusedRenameCase {
  const char* name;
  Refusal refusal;
  const char* why;
};

// Keeps `scene` from being renamed over while it lives; `bound` is the file
// mounted over it (kMountPoint).
class RenameRefused {
 public:
  RenameRefused(Refusal refusal, const std::filesystem::path& scene, const std::filesystem::path& bound)
      : refusal_(refusal), scene_(scene) {
    if (refusal == Refusal::kAppendOnly) {
      held_ = std::system(("chattr +a '" + scene.string() + "' 2>/dev/null").c_str()) == 0;
      why_not_ = "chattr +a failed";
    } else {
      held_ = ::mount(bound.c_str(), scene.c_str(), nullptr, MS_BIND, nullptr) == 0;
      why_not_ = std::strerror(errno);
    }
  }
  ~RenameRefused() {
    if (!held_) return;
    if (refusal_ == Refusal::kAppendOnly) {
      (void)std::system(("chattr -a '" + scene_.string() + "'").c_str());
    } else {
      ::umount2(scene_.c_str(), MNT_DETACH);
    }
  }
  RenameRefused(const RenameRefused&) = delete;
  RenameRefused& operator=(const RenameRefused&) = delete;
  bool held() const { return held_; }
  const std::string& why_not() const { return why_not_; }

 private:
  Refusal refusal_;
  std::filesystem::path scene_;
  bool held_ = false;
  std::string why_not_;
};

class SoundSampleWhoseSceneRefusesItsRename : public ::testing::TestWithParam<RefusedRenameCase> {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir_.ok());
    ASSERT_TRUE(logs_.ok());
  }
  TempDir dir_;
  TempDir logs_;
};

TEST_P(SoundSampleWhoseSceneRefusesItsRename, PutsTheOldSoundBack) {
  const RefusedRenameCase& c = GetParam();
  const std::filesystem::path& folder = dir_.path();
  const std::string old_sound = "RIFF an older sound, kept whole";
  const std::string old_scene = "an older scene, kept whole";
  std::ofstream(folder / "sound.wav", std::ios::binary) << old_sound;
  std::ofstream(folder / "sound.scene", std::ios::binary) << old_scene;
  std::ofstream(logs_.path() / "bound.scene", std::ios::binary) << old_scene;
  const RenameRefused refused(c.refusal, folder / "sound.scene", logs_.path() / "bound.scene");
  if (!refused.held()) GTEST_SKIP() << "the scene's rename cannot be refused here: " << refused.why_not();
  const std::vector<std::string> before = dir_.Names();
  const HostRun run = RunHost(logs_.path(), "sample sound " + (folder / "sound.scene").string());
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.err, "vantrel-host: " + (folder / "sound.scene").string() + " could not be written: " + c.why + "\n");
  EXPECT_EQ(ReadText(folder / "sound.wav"), old_sound);
  EXPECT_EQ(ReadText(folder / "sound.scene"), old_scene);
  EXPECT_EQ(dir_.Names(), before) << "a temporary was left";
}

INSTANTIATE_TEST_SUITE_P(Refusals, SoundSampleWhoseSceneRefusesItsRename,
                         ::testing::Values(RefusedRenameCase{"AppendOnly", Refusal::kAppendOnly,
                                                             "Operation not permitted"},
                                           RefusedRenameCase{"MountPoint", Refusal::kMountPoint,
                                                             "Device or resource busy"}),
                         ParamName());

TEST_F(SoundSampleTest, IsEvaluatedAtFramesInAndBeforeTheSound) {
  const HostRun frames = Run("sample --frames sound");
  ASSERT_EQ(frames.status, 0) << frames.err;
  EXPECT_EQ(frames.out, std::vector<std::string>{"15 45"});
}

class SoundGeneratorTest : public SoundSampleTest, public ::testing::WithParamInterface<GeneratorCase> {
 protected:
  void SetUp() override {
    SoundSampleTest::SetUp();
    if (HasFatalFailure()) return;
    WriteVariants();
  }

  static std::string SceneName(Variant v) {
    switch (v) {
      case Variant::with_tag: return "with-tag.scene";
      case Variant::without_tag: return "without-tag.scene";
      case Variant::targets_as_own: return "targets-as-own.scene";
    }
    return "";
  }

  // The case's generator alone, as the variant wants it, saved beside the
  // sample; made with the module loaded in this process.
  void WriteVariants() {
    hostctl::ModuleLoader loader;
    ASSERT_TRUE(loader.Load(VANTREL_MODULE_PATH) && loader.Start()) << loader.error();
    for (Variant v : {Variant::with_tag, Variant::without_tag, Variant::targets_as_own}) {
      std::string error;
      BaseDocument* doc = hostctl::LoadDocument(Filename(Path("sound.scene").c_str()), &error);
      ASSERT_NE(doc, nullptr) << error;
      const bool made = MakeVariant(doc, v);
      EXPECT_TRUE(made) << "the sample holds no " << GetParam().name << " with its sound tag";
      EXPECT_TRUE(made && hostctl::SaveDocument(doc, Filename(Path(SceneName(v)).c_str()), &error)) << error;
      BaseDocument::Free(doc);
    }
    loader.Unload();
  }

  // A key on the parameter would put the generator's own value back.
  static void RemoveTrack(BaseObject* op, LONG id) {
    for (CTrack* track = op->GetFirstCTrack(); track; track = track->GetNext()) {
      if (track->GetDescriptionID()[0].id != id) continue;
      track->Remove();
      CTrack::Free(track);
      return;
    }
  }

  bool MakeVariant(BaseDocument* doc, Variant v) const {
    const GeneratorCase& c = GetParam();
    BaseObject* generator = nullptr;
    for (BaseObject* op = doc->GetFirstObject(); op;) {
      BaseObject* next = op->GetNext();
      if (op->GetName().str() == c.name) {
        generator = op;
      } else {
        op->Remove();
        BaseObject::Free(op);
      }
      op = next;
    }
    BaseTag* tag = generator ? generator->GetTag(c.tag) : nullptr;
    if (!tag) return false;
    if (v == Variant::with_tag) return true;
    if (v == Variant::targets_as_own) {
      for (LONG id : c.blended) {
        const GeData* target = tag->GetDataInstance()->GetDataPointer(id);
        if (!target) return false;
        generator->GetDataInstance()->SetData(id, *target);
        RemoveTrack(generator, id);
      }
    }
    tag->Remove();
    BaseTag::Free(tag);
    return true;
  }

  // The OBJ text of the variant's scene evaluated at the frame.
  std::string Evaluated(Variant v, int frame) const {
    const std::string obj = Path(SceneName(v) + "-" + std::to_string(frame) + ".obj");
    const HostRun eval = Run("eval " + Path(SceneName(v)) + " --frame " + std::to_string(frame) + " --obj " + obj);
    EXPECT_EQ(eval.status, 0) << eval.err;
    EXPECT_EQ(eval.err, "");
    return ReadText(obj);
  }
};

TEST_P(SoundGeneratorTest, KeepsItsOwnValuesInTheSilenceAndAfterTheSound) {
  EXPECT_EQ(Evaluated(Variant::with_tag, 15), Evaluated(Variant::without_tag, 15));
  EXPECT_EQ(Evaluated(Variant::with_tag, 75), Evaluated(Variant::without_tag, 75));
}

TEST_P(SoundGeneratorTest, TakesTheTagsTargetInTheSquareWave) {
  const std::string own = Evaluated(Variant::without_tag, 45);
  const std::string target = Evaluated(Variant::targets_as_own, 45);
  ASSERT_NE(own, target) << "the targets do not change the output";
  EXPECT_EQ(Evaluated(Variant::with_tag, 45), target);
}

INSTANTIATE_TEST_SUITE_P(Generators, SoundGeneratorTest,
                         ::testing::Values(GeneratorCase{"Sweep", 1028513,
                                                         {306200, 306100, 306250, 306150, 306300, 306350,
                                                          300130, 305400, 321000, 321010, 322000, 322010, 305450,
                                                          311220, 311320, 310200, 310210, 323100, 323010, 310300,
                                                          310310, 324000, 324010, 310400, 310410, 310500, 310700}},
                                           GeneratorCase{"Tween", 1028517, {10200}},
                                           GeneratorCase{"Helix", 1028682,
                                                         {703010, 701030, 701040, 701050, 701060, 701080, 702011,
                                                          703020, 704011, 702511}},
                                           GeneratorCase{"Mix", 1028515, {50030, 50110}},
                                           GeneratorCase{"Grow", 1029142, {600120, 600110, 505220}}),
                         ParamName());

// A scene file that cannot be written fails the run before the sound beside
// it is written: a sound there stays byte for byte, none is made, and no
// temporary is left.
struct UnwritableSceneCase {
  const char* name;
  std::string scene;  // the FILE argument, in the test's folder
  void (*make)(const std::filesystem::path& scene);
  std::string sound;  // the sound's name beside it
};

const std::string kLongBase(250, 'x');  // with ".wav" the folder takes it, with ".scene" not

class UnwritableSceneTest : public ::testing::TestWithParam<UnwritableSceneCase> {
 protected:
  void SetUp() override { ASSERT_TRUE(dir_.ok()); }
  std::vector<std::string> Names(const std::filesystem::path& folder) const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
      names.push_back(std::filesystem::relative(entry.path(), folder).string());
    }
    std::sort(names.begin(), names.end());
    return names;
  }
  TempDir dir_;
};

TEST_P(UnwritableSceneTest, LeavesTheSoundAsItWas) {
  const UnwritableSceneCase& c = GetParam();
  const std::filesystem::path work = dir_.path() / "work";
  std::filesystem::create_directory(work);
  const std::string older = "RIFF an older sound, kept whole";
  std::ofstream(work / c.sound, std::ios::binary) << older;
  c.make(work / c.scene);
  const std::vector<std::string> before = Names(work);
  const HostRun run = RunHost(dir_.path(), "sample sound '" + (work / c.scene).string() + "'");
  EXPECT_EQ(run.status, 1) << run.err;
  EXPECT_NE(run.err.find(" could not be written: "), std::string::npos) << run.err;
  EXPECT_EQ(ReadText(work / c.sound), older);
  EXPECT_EQ(Names(work), before) << "a file was made or left";
}

INSTANTIATE_TEST_SUITE_P(
    Scenes, UnwritableSceneTest,
    ::testing::Values(
        UnwritableSceneCase{"ReadOnly", "s.scene",
                            [](const std::filesystem::path& p) {
                              std::ofstream(p) << "old scene";
                              std::filesystem::permissions(p, std::filesystem::perms::owner_read);
                            },
                            "s.wav"},
        UnwritableSceneCase{"Folder", "s.scene",
                            [](const std::filesystem::path& p) { std::filesystem::create_directory(p); }, "s.wav"},
        UnwritableSceneCase{"Fifo", "s.scene", [](const std::filesystem::path& p) { ::mkfifo(p.c_str(), 0666); },
                            "s.wav"},
        UnwritableSceneCase{"NameTooLongForTheFolder", kLongBase + ".scene", [](const std::filesystem::path&) {},
                            kLongBase + ".wav"},
        UnwritableSceneCase{"FolderNamedWithASlash", "dd/",
                            [](const std::filesystem::path& p) { std::filesystem::create_directory(p); }, "s.wav"}),
    ParamName());

}  // namespace sound_sample_test
