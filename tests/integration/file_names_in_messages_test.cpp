// Every line of the host program that names a file names it so that it
// cannot be mistaken: a scene that does not load is named among the
// command's files, and a name with a control byte is printed in double
// quotes with escapes, on the one line it belongs to (a plain name is printed
// as it is, as the other tests of the messages show).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "host_run.h"
#include "support/param_name.h"
#include "support/temp_dir.h"

namespace {

// A name part with a newline and a terminal escape sequence, and how the
// lines show it.
const std::string kOdd = "a\nb\x1b[31m";
const std::string kOddShown = "a\\nb\\x1b[31m";

struct NamedFileCase {
  const char* name;
  // {} is the test's folder (samples grid, paths and sound made there),
  // {odd} the odd name part; an argument holding it is in single quotes.
  const char* args;
  // The whole of stderr: {} the folder, {shown} the odd part as shown.
  const char* err;
};

class FileNamesInMessagesTest : public ::testing::TestWithParam<NamedFileCase> {
 protected:
  static void SetUpTestSuite() {
    dir_ = std::make_unique<TempDir>();
    ASSERT_TRUE(dir_->ok());
    ASSERT_EQ(MakeSampleScenes(dir_->path(), {"grid", "paths", "sound"}), "");
    const std::string whole = ReadText(Path("paths.scene"));
    std::ofstream(Path("cut.scene"), std::ios::binary) << whole.substr(0, whole.size() - 3);
    // An odd name that leads to the grid scene.
    std::filesystem::create_symlink(Path("grid.scene"), Path(kOdd + ".obj"));
    // A name with a right-to-left override (U+202E), after which a terminal
    // would show the rest of the line reversed, leading to the sound scene.
    std::filesystem::create_symlink(Path("sound.scene"), Path("sound\xe2\x80\xae.scene"));
  }
  static void TearDownTestSuite() { dir_.reset(); }
  static std::string Path(const std::string& name) { return (dir_->path() / name).string(); }
  static std::string Filled(const std::string& text, const std::string& odd_as) {
    return ReplacedAll(ReplacedAll(ReplacedAll(text, "{}", dir_->path().string()), "{odd}", kOdd), "{shown}", odd_as);
  }

  static std::unique_ptr<TempDir> dir_;
};

std::unique_ptr<TempDir> FileNamesInMessagesTest::dir_;

TEST_P(FileNamesInMessagesTest, TheLineNamesTheFileUnmistakably) {
  const HostRun run = RunHost(dir_->path(), Filled(GetParam().args, kOdd));
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.err, Filled(GetParam().err, kOddShown));
}

INSTANTIATE_TEST_SUITE_P(
    Lines, FileNamesInMessagesTest,
    ::testing::Values(
        // p2s takes two files: the one that did not load is named.
        NamedFileCase{"P2sSceneMissing", "p2s {}/none.scene {}/out.scene --source Walker",
                      "vantrel-host: {}/none.scene: the file could not be opened: No such file or directory\n"},
        NamedFileCase{"P2sSceneTruncated", "p2s {}/cut.scene {}/out.scene --source Walker",
                      "vantrel-host: {}/cut.scene: the file is truncated\n"},
        NamedFileCase{"EvalSceneNotOpened", "eval '{}/{odd}.scene'",
                      "vantrel-host: \"{}/{shown}.scene\": the file could not be opened: No such file or directory\n"},
        NamedFileCase{"P2sSceneNotOpened", "p2s '{}/{odd}.scene' {}/out.scene --source Walker",
                      "vantrel-host: \"{}/{shown}.scene\": the file could not be opened: No such file or directory\n"},
        NamedFileCase{"SoundViewSceneNotOpened", "soundview '{}/{odd}.scene' Sweep {}/sound.wav --png {}/x.png",
                      "vantrel-host: \"{}/{shown}.scene\": the file could not be opened: No such file or directory\n"},
        NamedFileCase{"SoundViewSoundNotOpened", "soundview {}/sound.scene Sweep '{}/{odd}.wav' --png {}/x.png",
                      "vantrel-host: \"{}/{shown}.wav\" could not be opened: No such file or directory\n"},
        NamedFileCase{"EvalObjNotWritten", "eval {}/grid.scene --obj '{}/missing/{odd}.obj'",
                      "vantrel-host: \"{}/missing/{shown}.obj\" could not be written: No such file or directory\n"},
        NamedFileCase{"P2sOutNotWritten", "p2s {}/paths.scene '{}/missing/{odd}.scene' --source Walker",
                      "vantrel-host: \"{}/missing/{shown}.scene\" could not be written: No such file or directory\n"},
        NamedFileCase{"InfoPngNotWritten", "info --png '{}/missing/{odd}.png'",
                      "vantrel-host: \"{}/missing/{shown}.png\" could not be written: No such file or directory\n"},
        NamedFileCase{"SoundViewPngNotWritten", "soundview {}/sound.scene Sweep {}/sound.wav --png '{}/missing/{odd}.png'",
                      "vantrel-host: \"{}/missing/{shown}.png\" could not be written: No such file or directory\n"},
        NamedFileCase{"SampleSceneNotWritten", "sample grid '{}/missing/{odd}.scene'",
                      "vantrel-host: \"{}/missing/{shown}.scene\" could not be written: No such file or directory\n"},
        NamedFileCase{"SampleSoundNotWritten", "sample sound '{}/missing/{odd}.scene'",
                      "vantrel-host: \"{}/missing/{shown}.wav\" could not be written: No such file or directory\n"},
        NamedFileCase{"SampleSceneOverItsSound", "sample sound '{}/{odd}.wav'",
                      "vantrel-host: \"{}/{shown}.wav\" could not be written: it would be written over the sample's "
                      "own sound file\n"},
        NamedFileCase{"EvalObjThatIsTheScene", "eval {}/grid.scene --obj '{}/{odd}.obj'",
                      "vantrel-host: \"{}/{shown}.obj\" is the scene file itself; it is not overwritten\n"},
        // What is not in a scene is named with the scene it was looked for in.
        NamedFileCase{"P2sSourceNotInTheScene", "p2s {}/paths.scene {}/out.scene --source Nope",
                      "vantrel-host: {}/paths.scene: no object is named \"Nope\"\n"},
        NamedFileCase{"SoundViewObjectNotInTheScene", "soundview {}/sound.scene Nope {}/sound.wav --png {}/x.png",
                      "vantrel-host: {}/sound.scene: no object is named \"Nope\"\n"},
        NamedFileCase{"SoundViewObjectWithoutSoundTag", "soundview {}/grid.scene Grid {}/sound.wav --png {}/x.png",
                      "vantrel-host: {}/grid.scene: \"Grid\" takes no sound tag\n"},
        NamedFileCase{"SoundViewObjectNotInAReversingScene",
                      "soundview '{}/sound\xe2\x80\xae.scene' Nope {}/sound.wav --png {}/x.png",
                      "vantrel-host: \"{}/sound\\xe2\\x80\\xae.scene\": no object is named \"Nope\"\n"},
        NamedFileCase{"ListModuleNotLoaded", "list '{}/{odd}.so'",
                      "vantrel-host: cannot load module \"{}/{shown}.so\": it could not be opened: No such file "
                      "or directory\n"}),
    ParamName());

}  // namespace
