// The host program's command line: --help prints the usage; every command
// line it refuses gets one line on stderr naming what is wrong, with a hint,
// and exit status 2; numbers the path-to-spline dialog's fields do not take
// are refused with their range.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "host_run.h"
#include "support/param_name.h"
#include "support/temp_dir.h"

namespace {

// ExpectRefused looks for this hint followed by a newline, and that newline must be the line's
// only one, so the hint can only stand at the very end of the refusal line.
constexpr char kHint[] = "(see vantrel-host --help)";

// Status 2, nothing on stdout, and one line on stderr that holds `names` and
// ends with the hint.
void ExpectRefused(const HostRun& run, const std::string& names) {
  // A refusal is a usage error: status 2, as for a bare call without arguments, never the status 1
  // of a command that ran and failed.
  EXPECT_EQ(run.status, 2);
  EXPECT_TRUE(run.out.empty());
  // Without this guard an empty stderr would pass the next check: find gives npos, and size() - 1
  // on an empty string wraps to npos as well.
  ASSERT_FALSE(run.err.empty());
  // The first newline sits at size() - 1 only when it is the last character, so both a missing
  // newline and a second line fail; for "a\nb\n" the first newline is at 1, not 3.
  EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << "not one line: " << run.err;
  // `names` is a part the line must contain, not the whole line, so the wording around it may
  // change.
  EXPECT_NE(run.err.find(names), std::string::npos) << run.err;
  EXPECT_NE(run.err.find(std::string(kHint) + "\n"), std::string::npos) << run.err;
  // Catches a refusal that prints the whole usage: the line names the problem and points to --help
  // instead.
  EXPECT_EQ(run.err.find("usage"), std::string::npos) << "the whole usage instead of the problem: " << run.err;
}

// Each test gets a fresh temporary folder to run the host in; a folder that could not be made
// stops the test before any run.
class CommandLineTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(dir_.ok()); }
  // The whole argument list is handed over as one string; the cases below write it in shell
  // quoting, '' for an empty argument and $(printf ...) for a tab.
  HostRun Run(const std::string& args) const { return RunHost(dir_.path(), args); }
  TempDir dir_;
};

TEST_F(CommandLineTest, HelpPrintsTheUsageOnStdout) {
  // The long and the short form must behave alike.
  for (const char* help : {"--help", "-h"}) {
    const HostRun run = Run(help);
    EXPECT_EQ(run.status, 0) << help;
    EXPECT_EQ(run.err, "") << help;
    ASSERT_FALSE(run.out.empty()) << help;
    // Only the first line is pinned, to the list command's form; the remaining lines of the usage
    // may change freely.
    EXPECT_EQ(run.out.front(), "usage: vantrel-host list [--api-version N] [MODULE]") << help;
  }
}

// eval and soundview read frame 0 of a scene unless told otherwise: the
// usage says so, or an animated scene evaluated without --frame looks wrong.
TEST_F(CommandLineTest, HelpNamesTheFrameEvaluatedWithoutFrameOption) {
  const HostRun run = Run("--help");
  ASSERT_EQ(run.status, 0);
  bool named = false;
  // The || keeps `named` true once any line has held the phrase, so the phrase may appear on any
  // line of the usage.
  for (const std::string& line : run.out) named = named || line.find("frame 0 unless --frame N") != std::string::npos;
  EXPECT_TRUE(named);
}

// Unlike a refused command line, no arguments at all gives the whole usage, on stderr, so
// ExpectRefused, which forbids the word usage, does not apply here.
TEST_F(CommandLineTest, NoArgumentsPrintTheUsageOnStderr) {
  const HostRun run = Run("");
  EXPECT_EQ(run.status, 2);
  EXPECT_TRUE(run.out.empty());
  EXPECT_NE(run.err.find("usage: vantrel-host list"), std::string::npos) << run.err;
}

// One command line the host must refuse, and the text its one stderr line must hold.
struct RefusedCase {
  const char* name;
  const char* args;
  const char* names;  // what the line must say
};

// Combines the fixture with a parameter, so each case gets its own temporary folder and the Run
// helper.
class RefusedCommandLineTest : public CommandLineTest, public ::testing::WithParamInterface<RefusedCase> {};

// Each case's `names` is checked as part of the refusal line, with every other rule of
// ExpectRefused.
TEST_P(RefusedCommandLineTest, OneLineNamesWhatIsWrong) { ExpectRefused(Run(GetParam().args), GetParam().names); }

// Cases span the list, eval, sample, p2s, info and soundview commands; a number that parses but
// does not fit is named with its range (100000000000 is above 2147483647), while trailing text as
// in 12b makes it no number at all.
INSTANTIATE_TEST_SUITE_P(
    Commands, RefusedCommandLineTest,
    ::testing::Values(
        RefusedCase{"UnknownCommand", "frobnicate", "unknown command \"frobnicate\""},
        RefusedCase{"UnknownLeadingOption", "--verbose", "unknown option \"--verbose\""},
        RefusedCase{"HelpWithAnArgument", "--help list", "unexpected argument \"list\""},
        // A name with a control character stays on one line.
        RefusedCase{"CommandWithATab", "\"$(printf 'x\\ty')\"", "unknown command \"x\\ty\""},
        RefusedCase{"ListUnknownOption", "list --quiet", "unknown option \"--quiet\""},
        RefusedCase{"ListVersionWithoutValue", "list --api-version", "--api-version needs a number"},
        RefusedCase{"ListVersionNotANumber", "list --api-version new", "--api-version takes a whole number, not \"new\""},
        RefusedCase{"ListTwoModules", "list a.so b.so", "unexpected argument \"b.so\""},
        RefusedCase{"EvalWithoutFile", "eval", "eval needs a scene FILE"},
        RefusedCase{"EvalFrameWithoutFile", "eval --frame 1", "eval needs a scene FILE"},
        RefusedCase{"EvalFrameWithoutValue", "eval x.vsc --frame", "--frame needs a number"},
        RefusedCase{"EvalFrameNotANumber", "eval x.vsc --frame abc", "--frame takes a whole number, not \"abc\""},
        // A whole number beyond the frames a document can have is named with the range.
        RefusedCase{"EvalFrameBeyondALong", "eval x.vsc --frame 100000000000",
                    "--frame \"100000000000\" is outside -2147483648..2147483647"},
        RefusedCase{"EvalFrameBelowALong", "eval x.vsc --frame -99999999999999999999999",
                    "--frame \"-99999999999999999999999\" is outside -2147483648..2147483647"},
        RefusedCase{"EvalFrameWithText", "eval x.vsc --frame 12b", "--frame takes a whole number, not \"12b\""},
        RefusedCase{"EvalTwoFiles", "eval x.vsc y.vsc", "unexpected argument \"y.vsc\""},
        RefusedCase{"EvalObjWithoutFile", "eval x.scene --obj", "--obj needs a file name"},
        RefusedCase{"EvalObjTwice", "eval x.scene --obj a.obj --obj b.obj", "--obj is given twice"},
        RefusedCase{"EvalObjAnOption", "eval x.scene --obj --frame", "--obj needs a file name"},
        RefusedCase{"EvalUnknownOption", "eval x.scene --fast", "unknown option \"--fast\""},
        // An empty argument is a file name left empty, never an option.
        RefusedCase{"EvalEmptyFileName", "eval ''", "the file name is empty"},
        RefusedCase{"EvalObjEmptyFileName", "eval x.scene --obj ''", "the file name after --obj is empty"},
        RefusedCase{"ListEmptyModuleName", "list ''", "the file name is empty"},
        RefusedCase{"SampleEmptyFileName", "sample grid ''", "the file name is empty"},
        RefusedCase{"SampleEmptyName", "sample '' x.scene", "no sample is named \"\""},
        RefusedCase{"P2sEmptyFileName", "p2s '' b.scene --source W", "the file name is empty"},
        RefusedCase{"InfoEmptyPngName", "info --png ''", "the file name after --png is empty"},
        RefusedCase{"SoundViewEmptySoundName", "soundview a.scene Sweep '' --png o.png", "the file name is empty"},
        RefusedCase{"SampleAlone", "sample", "sample needs a NAME and a FILE"},
        RefusedCase{"SampleWithoutFile", "sample grid", "sample needs a FILE"},
        RefusedCase{"UnknownSample", "sample cube x.scene", "no sample is named \"cube\""},
        RefusedCase{"SampleTwoFiles", "sample grid x.scene y.scene", "unexpected argument \"y.scene\""},
        RefusedCase{"SampleUnknownOption", "sample --all", "unknown option \"--all\""},
        RefusedCase{"SampleListWithAName", "sample --list grid", "unexpected argument \"grid\""},
        RefusedCase{"FramesWithoutName", "sample --frames", "--frames needs a sample NAME"},
        RefusedCase{"FramesOfUnknownSample", "sample --frames cube", "no sample is named \"cube\""},
        RefusedCase{"P2sWithoutSource", "p2s a.scene b.scene", "p2s needs --source NAME"},
        RefusedCase{"P2sWithoutOut", "p2s a.scene --source Walker", "p2s needs a scene FILE and an OUT file"},
        RefusedCase{"P2sSourceWithoutName", "p2s a.scene b.scene --source", "--source needs an object NAME"},
        RefusedCase{"P2sModeNotANumber", "p2s a.scene b.scene --source W --mode fast",
                    "--mode takes a whole number, not \"fast\""},
        RefusedCase{"P2sUnknownOption", "p2s a.scene b.scene --source W --fast", "unknown option \"--fast\""},
        RefusedCase{"InfoWithoutOutput", "info", "info needs --png OUT"},
        RefusedCase{"InfoPngWithoutFile", "info --png", "--png needs a file name"},
        RefusedCase{"InfoOptionAsFile", "info --png --obj", "--png needs a file name"},
        RefusedCase{"InfoTwoFiles", "info --png a.png b.png", "unexpected argument \"b.png\""},
        RefusedCase{"InfoUnknownOption", "info --svg a.svg", "unknown option \"--svg\""},
        RefusedCase{"SoundViewWithoutPng", "soundview a.scene Sweep s.wav", "soundview needs --png OUT"},
        RefusedCase{"SoundViewTooFewFiles", "soundview a.scene Sweep --png o.png",
                    "soundview needs a SCENE, a GENERATOR and a SOUND"},
        RefusedCase{"SoundViewScaleZero", "soundview a.scene Sweep s.wav --png o.png --scale 0",
                    "--scale 0 is below 1"},
        RefusedCase{"SoundViewFrameNotANumber", "soundview a.scene Sweep s.wav --png o.png --frame x",
                    "--frame takes a whole number, not \"x\""},
        RefusedCase{"SoundViewUnknownOption", "soundview a.scene Sweep s.wav --png o.png --fast",
                    "unknown option \"--fast\""}),
    ParamName());

// The path-to-spline options on the paths sample, whose document runs from
// frame 0 to 60: the recording mode is one of the dialog's three choices,
// the frames lie within the document's, the sample count within 1..10000.
class P2sRangeTest : public ::testing::TestWithParam<RefusedCase> {
 protected:
  // The paths sample is written once for the whole suite by the host's own sample command, and
  // every p2s run below reads it.
  static void SetUpTestSuite() {
    dir_ = std::make_unique<TempDir>();
    ASSERT_TRUE(dir_->ok());
    const HostRun sample = RunHost(dir_->path(), "sample paths " + Scene());
    ASSERT_EQ(sample.status, 0) << sample.err;
  }
  // Releases the suite's folder after the last test has run.
  static void TearDownTestSuite() { dir_.reset(); }
  // The sample scene the sample command wrote in SetUpTestSuite.
  static std::string Scene() { return (dir_->path() / "paths.scene").string(); }
  // Where p2s writes; the refused cases check that this file never appears.
  static std::string Out() { return (dir_->path() / "recorded.scene").string(); }
  static HostRun RunP2s(const std::string& options) {
    // Removing the output first keeps a file from an earlier run, such as the accepted case's,
    // from passing or failing the next check; removing a missing file is no error.
    std::filesystem::remove(Out());
    // The options under test follow a fixed source object and input, so only the numbers vary
    // between cases.
    return RunHost(dir_->path(), "p2s " + Scene() + " " + Out() + " --source Walker " + options);
  }

  // Static, so one folder and one sample serve every test in the suite.
  static std::unique_ptr<TempDir> dir_;
};

std::unique_ptr<TempDir> P2sRangeTest::dir_;

TEST_F(P2sRangeTest, NumbersAtTheEndsOfTheirRangesAreTaken) {
  // Every number sits exactly at an end of its range: mode 3 of 1..3, frames 0 and 60 of the
  // document's 0..60, 1 sample of 1..10000.
  const HostRun run = RunP2s("--mode 3 --first 0 --last 60 --samples 1");
  EXPECT_EQ(run.status, 0) << run.err;
  // Checks that p2s really wrote its output, not just that it ended with status 0.
  EXPECT_TRUE(std::filesystem::exists(Out()));
}

TEST_P(P2sRangeTest, ANumberOutsideItsFieldsRangeIsRefusedAndNothingWritten) {
  ExpectRefused(RunP2s(GetParam().args), GetParam().names);
  // A refused number must stop p2s before it writes anything.
  EXPECT_FALSE(std::filesystem::exists(Out()));
}

// Each value lies one step outside its range, or on the other side of it: modes 0 and 9 around
// 1..3, frame -1 before 0, 61 after 60, samples 0 and 10001 around 1..10000.
INSTANTIATE_TEST_SUITE_P(Fields, P2sRangeTest,
                         ::testing::Values(RefusedCase{"ModeAboveTheChoices", "--mode 9", "--mode 9 is not one of 1, 2, 3"},
                                           RefusedCase{"ModeZero", "--mode 0", "--mode 0 is not one of 1, 2, 3"},
                                           RefusedCase{"FirstBeforeTheDocument", "--first -1",
                                                       "--first -1 is outside 0..60"},
                                           RefusedCase{"LastAfterTheDocument", "--last 61", "--last 61 is outside 0..60"},
                                           RefusedCase{"NoSamples", "--samples 0", "--samples 0 is outside 1..10000"},
                                           RefusedCase{"TooManySamples", "--samples 10001",
                                                       "--samples 10001 is outside 1..10000"}),
                         ParamName());

}  // namespace
