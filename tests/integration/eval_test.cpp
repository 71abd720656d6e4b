// The host program evaluating saved documents with the built module.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <limits>
#include <regex>
#include <string>
#include <vector>

#include "host_run.h"
#include "started_module.h"
#include "hostctl/module_loader.h"
#include "hostctl/registry.h"
#include "hostctl/scene.h"
#include "hostctl/scene_file.h"
#include "hostctl/scene_fixture.h"
#include "support/param_name.h"
#include "support/temp_dir.h"

namespace {

// Adds to StartedModuleTest a way to save documents into its folder `dir_` and to run the host
// program with that folder, so each test builds its scene files and then evaluates them in a
// separate process.
class EvalTest : public StartedModuleTest {
 protected:
  // Saves the document made of `top` under `name`.
  void SaveScene(const std::vector<hostctl::ObjectSpec>& top, const std::string& name) {
    // The fixture lives only inside this method, so the document is saved before it is destroyed.
    // A failed ASSERT here returns only from SaveScene; the calling test records the failure but
    // carries on.
    hostctl::SceneFixture scene(top, false);
    ASSERT_TRUE(scene.ok());
    std::string error;
    ASSERT_TRUE(hostctl::SaveDocument(scene.doc(), Filename(Path(name).c_str()), &error)) << error;
  }

  HostRun RunHost(const std::string& args) const { return ::RunHost(dir_.path(), args); }
};

TEST_F(EvalTest, PrintsOneLinePerShownGeneratorWithItsOutput) {
  SaveScene({hostctl::Obj("Grid \"A\"", 1018163).Children({hostctl::Obj("In")}),
             hostctl::Obj("Plain").Children({hostctl::Obj("List", 1028534)}),
             hostctl::Obj("Helper", 1024320)},
            "scene.vsc");
  const HostRun run = RunHost("eval " + Path("scene.vsc") + " --frame 12");
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.err, "");
  // The pattern is split over two adjacent raw literals that the compiler joins, so the third
  // group's alternation spans both. The first group takes a quoted name whose inner quotes and
  // backslashes are escaped, and the second takes the type number.
  const std::regex line(R"(^("(?:[^"\\]|\\.)*") (\d+) (none|null children=\d+|spline points=\d+ segments=\d+|)"
                        R"(polygon points=\d+|object type=\d+)$)");
  std::vector<std::string> shown;
  for (const std::string& l : run.out) {
    std::smatch m;
    ASSERT_TRUE(std::regex_match(l, m, line)) << l;
    // Only name and type are kept, so the expected list does not depend on how much each generator
    // puts out.
    shown.push_back(m[1].str() + " " + m[2].str());
  }
  // Plain objects and the hidden helper are no generators.
  EXPECT_EQ(shown, (std::vector<std::string>{R"("Grid \"A\"" 1018163)", R"("List" 1028534)"}));
}

// No frame lies beyond the document: an emitter asked for the largest frame
// there is gives its particles of the last frame, and the evaluation ends.
TEST_F(EvalTest, TheLargestFrameIsEvaluatedAsTheLastFrameOfTheDocument) {
  {
    // Two births per frame, so the emitter has particles to show at the frames compared below.
    hostctl::SceneFixture scene({hostctl::Obj("Emitter", HOST_OBJECT_EMITTER)}, false);
    ASSERT_TRUE(scene.ok());
    scene["Emitter"]->GetDataInstance()->SetLong(EMITTER_BIRTHS_PER_FRAME, 2);
    std::string error;
    ASSERT_TRUE(hostctl::SaveDocument(scene.doc(), Filename(Path("emitter.vsc").c_str()), &error)) << error;
  }
  // Frame 90 stands for the document's last frame here; the equality below holds only if the host
  // clamps larger frames to it.
  const HostRun last = RunHost("eval " + Path("emitter.vsc") + " --frame 90 --obj " + Path("last.obj"));
  ASSERT_EQ(last.status, 0) << last.err;
  // 2147483647 is the largest value a 32-bit signed int holds, so this is the farthest frame the
  // argument can ask for.
  const HostRun largest = RunHost("eval " + Path("emitter.vsc") + " --frame 2147483647 --obj " + Path("largest.obj"));
  ASSERT_EQ(largest.status, 0) << largest.err;
  EXPECT_EQ(largest.out, last.out);
  // The OBJ files must match as well as the printed lines, so the clamped frame also reaches the
  // export.
  EXPECT_EQ(ReadText(Path("largest.obj")), ReadText(Path("last.obj")));
}

struct BadFileCase {
  const char* name;
  std::string content;  // empty: no file at all
  // A substring that must appear in stderr, not the whole message.
  const char* message;
};

class EvalBadFileTest : public EvalTest, public ::testing::WithParamInterface<BadFileCase> {};

TEST_P(EvalBadFileTest, ReportsTheProblemOnStderrWithAFailingStatus) {
  // An empty `content` writes nothing, so the "Missing" case points at a path that does not exist.
  // An empty but existing file cannot be expressed as a case.
  if (!GetParam().content.empty()) std::ofstream(Path("bad.vsc"), std::ios::binary) << GetParam().content;
  const HostRun run = RunHost("eval " + Path("bad.vsc"));
  EXPECT_EQ(run.status, 1);
  EXPECT_TRUE(run.out.empty());
  // The file name followed by a colon and the case's message must both appear; their order is not
  // checked.
  EXPECT_NE(run.err.find("bad.vsc: "), std::string::npos) << run.err;
  EXPECT_NE(run.err.find(GetParam().message), std::string::npos) << run.err;
}

INSTANTIATE_TEST_SUITE_P(Files, EvalBadFileTest,
                         ::testing::Values(BadFileCase{"Missing", "", "could not be opened"},
                                           BadFileCase{"NoSceneFile", "hello, world", "not a scene file"}),
                         ParamName());

TEST_F(EvalTest, TruncatedFileAndUnregisteredPluginAreReported) {
  SaveScene({hostctl::Obj("Grid", 1018163)}, "scene.vsc");
  const std::string whole = ReadText(Path("scene.vsc"));
  // Dropping the last 3 bytes of a valid save gives a file that starts like a scene but ends
  // early.
  std::ofstream(Path("cut.vsc"), std::ios::binary) << whole.substr(0, whole.size() - 3);
  HostRun run = RunHost("eval " + Path("cut.vsc"));
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.err.find("truncated"), std::string::npos) << run.err;

  // A plug-in that only this process knows.
  ObjectPluginRecord rec;
  rec.alloc = []() -> NodeData* { return new ObjectData; };
  // The plug-in is registered only in this test process. SaveScene can build and save it, but the
  // host, a separate process, meets a type number it does not know.
  ASSERT_TRUE(GeRegisterPlugin(PLUGINTYPE_OBJECT, 1000901, "Foreign", &rec, sizeof rec));
  SaveScene({hostctl::Obj("Foreign", 1000901)}, "foreign.vsc");
  run = RunHost("eval " + Path("foreign.vsc"));
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.err.find("1000901"), std::string::npos) << run.err;
  EXPECT_NE(run.err.find("registered plug-in"), std::string::npos) << run.err;
}

// --- Hostile files and arguments ---

struct SpecialFileCase {
  const char* name;
  bool (*make)(const std::string& path);
  const char* message;
};

class EvalSpecialFileTest : public EvalTest, public ::testing::WithParamInterface<SpecialFileCase> {
 protected:
  void TearDown() override {
    // -1 means no writer end was opened; only the FIFO case sets it.
    if (fifo_writer_ >= 0) close(fifo_writer_);
    EvalTest::TearDown();
  }
  int fifo_writer_ = -1;
};

// Refused at once: a FIFO is not waited on (a writer end is held open here,
// so that a host that opened it as a file would answer wrongly, not hang).
TEST_P(EvalSpecialFileTest, IsRefusedAsNoRegularFile) {
  const std::string path = Path("scene.vsc");
  ASSERT_TRUE(GetParam().make(path));
  struct stat info {};
  // On Linux, opening a FIFO with O_RDWR returns at once instead of waiting for a reader, so the
  // test itself does not block here. Stat failing or a non-FIFO leaves the descriptor at -1.
  if (stat(path.c_str(), &info) == 0 && S_ISFIFO(info.st_mode)) fifo_writer_ = open(path.c_str(), O_RDWR);
  const HostRun run = RunHost("eval " + path);
  EXPECT_EQ(run.status, 1);
  EXPECT_TRUE(run.out.empty());
  // The whole of stderr must be exactly this one line, so no other message may come before or
  // after it.
  EXPECT_EQ(run.err, "vantrel-host: " + path + ": the file is " + GetParam().message + ", not a regular file\n");
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, EvalSpecialFileTest,
    ::testing::Values(
        SpecialFileCase{"Directory", [](const std::string& p) { return std::filesystem::create_directory(p); },
                        "a directory"},
        SpecialFileCase{"Fifo", [](const std::string& p) { return mkfifo(p.c_str(), 0600) == 0; }, "a FIFO"}),
    ParamName());

// A spline "Curve" of two points under a null "Holder", saved at `path`;
// `spoil` changes it before.
void SaveCurveScene(const std::string& path, void (*spoil)(BaseObject* holder, SplineObject* curve)) {
  hostctl::SceneFixture scene({hostctl::Obj("Holder").Children({hostctl::Obj("Curve", HOST_OBJECT_SPLINE)})}, false);
  ASSERT_TRUE(scene.ok());
  auto* curve = static_cast<SplineObject*>(scene["Curve"]);
  // Two points and no segments; only the second point is set below.
  ASSERT_TRUE(curve->ResizeObject(2, 0));
  curve->GetPointW()[1] = LVector(1, 2, 3);
  // The case's change is made after the two-point curve is built and before the save, so it ends
  // up in the file.
  spoil(scene["Holder"], curve);
  std::string error;
  ASSERT_TRUE(hostctl::SaveDocument(scene.doc(), Filename(path.c_str()), &error)) << error;
}

struct NonFiniteSceneCase {
  const char* name;
  void (*spoil)(BaseObject* holder, SplineObject* curve);
  bool loads;           // false: the loader refuses the file; true: only the export refuses it
  const char* message;  // after "vantrel-host: PATH" (the scene file, or the OBJ file when it loads)
};

class EvalNonFiniteTest : public EvalTest, public ::testing::WithParamInterface<NonFiniteSceneCase> {};

// Nothing that is not a finite number reaches an OBJ file: the loader refuses
// it in the file, the export refuses what a finite matrix carries past the
// largest number. The OBJ file of an earlier run stays byte for byte either way.
TEST_P(EvalNonFiniteTest, TheOldObjFileStaysAndTheReasonIsOnStderr) {
  SaveCurveScene(Path("scene.vsc"), GetParam().spoil);
  // A run without --obj shows whether the loader takes the file at all: status 0 when it loads, 1
  // when it refuses.
  EXPECT_EQ(RunHost("eval " + Path("scene.vsc")).status, GetParam().loads ? 0 : 1);
  std::ofstream(Path("out.obj")) << "o Older\nv 1 2 3\n";
  const HostRun run = RunHost("eval " + Path("scene.vsc") + " --obj " + Path("out.obj"));
  EXPECT_EQ(run.status, 1);
  // When the file loads, the refusal comes from the export and names the OBJ path; otherwise it
  // names the scene path.
  EXPECT_EQ(run.err, "vantrel-host: " + Path(GetParam().loads ? "out.obj" : "scene.vsc") + GetParam().message);
  EXPECT_EQ(ReadText(Path("out.obj")), "o Older\nv 1 2 3\n");
}

INSTANTIATE_TEST_SUITE_P(
    Scenes, EvalNonFiniteTest,
    ::testing::Values(
        NonFiniteSceneCase{"NaNPointInTheFile",
                           [](BaseObject*, SplineObject* curve) {
                             // A NaN stored in the file itself, which the loader must refuse.
                             curve->GetPointW()[0].y = std::numeric_limits<Real>::quiet_NaN();
                           },
                           false, ": the file is corrupted: object \"Curve\" has a point that is no finite number\n"},
        NonFiniteSceneCase{"PointOverflowingInWorldSpace",
                           [](BaseObject* holder, SplineObject* curve) {
                             // The curve's points are finite in the file. Scaled by 10 through the
                             // holder's matrix, 1e308 becomes 1e309, which is past the largest
                             // finite double, so only the world-space export sees a non-finite
                             // value.
                             holder->SetMl(MatrixScale(LVector(10, 10, 10)));
                             curve->GetPointW()[1] = LVector(1e308, 0, 0);
                           },
                           true,
                           " could not be written: object \"Curve\" has a point in world space that is no finite "
                           "number\n"}),
    ParamName());

TEST_F(EvalTest, NamesArePrintedEscapedOnOneLine) {
  // The name has a newline, inner quotes, a forged " 1018163 none" tail, a tab, the control byte
  // 0x01 and a backslash. Printed raw, it would pass for a second, made-up output line.
  SaveScene({hostctl::Obj("Grid\n\"Forged\" 1018163 none\t\x01\\", 1018163)}, "scene.vsc");
  const HostRun run = RunHost("eval " + Path("scene.vsc"));
  ASSERT_EQ(run.status, 0) << run.err;
  // A single line shows that the newline in the name did not split the output.
  ASSERT_EQ(run.out.size(), 1U);
  const std::string name = R"("Grid\n\"Forged\" 1018163 none\t\x01\\")";
  // The 9 extra characters are " 1018163 ": one space, seven digits and one space. The comparison
  // therefore checks the escaped name together with the real type that follows it.
  EXPECT_EQ(run.out[0].substr(0, name.size() + 9), name + " 1018163 ") << run.out[0];
}

struct SameFileCase {
  const char* name;
  // The output path to give for the scene file at `scene`; made in `dir`.
  std::string (*output)(const std::filesystem::path& dir, const std::string& scene);
};

class EvalSameFileTest : public EvalTest, public ::testing::WithParamInterface<SameFileCase> {};

TEST_P(EvalSameFileTest, OutputThatIsTheSceneFileIsRefused) {
  SaveScene({hostctl::Obj("Grid", 1018163)}, "scene.vsc");
  const std::string before = ReadText(Path("scene.vsc"));
  const std::string output = GetParam().output(dir_.path(), Path("scene.vsc"));
  const HostRun run = RunHost("eval " + Path("scene.vsc") + " --obj " + output);
  EXPECT_EQ(run.status, 1);
  EXPECT_TRUE(run.out.empty());
  EXPECT_EQ(run.err, "vantrel-host: " + output + " is the scene file itself; it is not overwritten\n");
  // The scene file must keep its bytes even though the run was refused.
  EXPECT_EQ(ReadText(Path("scene.vsc")), before);
}

INSTANTIATE_TEST_SUITE_P(
    Paths, EvalSameFileTest,
    ::testing::Values(
        SameFileCase{"SamePath", [](const std::filesystem::path&, const std::string& scene) { return scene; }},
        SameFileCase{"OtherSpelling",
                     [](const std::filesystem::path& dir, const std::string&) {
                       // "." adds a path component, so the spelling differs from the scene path
                       // while naming the same file.
                       return (dir / "." / "scene.vsc").string();
                     }},
        SameFileCase{"HardLink",
                     [](const std::filesystem::path& dir, const std::string& scene) {
                       // A hard link is a second name for the same file, so comparing path strings
                       // cannot detect it.
                       std::filesystem::create_hard_link(scene, dir / "linked.obj");
                       return (dir / "linked.obj").string();
                     }},
        SameFileCase{"SymbolicLink",
                     [](const std::filesystem::path& dir, const std::string& scene) {
                       // The link's own name differs, but it resolves to the scene file.
                       std::filesystem::create_symlink(scene, dir / "pointing.obj");
                       return (dir / "pointing.obj").string();
                     }}),
    ParamName());

}  // namespace
