// Wavefront OBJ export: splines as polylines, polygons with their UVW
// coordinates, world-space points, names, generators standing for their
// caches, and the file written or refused.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <limits>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "file_size_limit.h"
#include "hostctl/host.h"
#include "hostctl/obj_export.h"
#include "hostctl/registry.h"
#include "hostctl/scene.h"
#include "hostctl/scene_fixture.h"
#include "support/file_bytes.h"
#include "support/param_name.h"
#include "support/temp_dir.h"
#include "support/test_generator.h"

namespace {

// Plugin id under which the Touching generator is registered; the later generator-hiding test
// registers the same id again inside its own RegistryGuard.
constexpr LONG kTouchingGenerator = 1000601;

// Writes the hierarchy starting at first and returns the text. WriteObj's result is discarded
// here, so the tests that use this helper compare the written text alone.
std::string Obj(const BaseObject* first) {
  std::ostringstream out;
  hostctl::WriteObj(out, first);
  return out.str();
}

// An open run of three points and a closed one of three, along x at y = 0
// and y = 1.
SplineObject* TwoSegmentSpline() {
  // Alloc gives six points, and ResizeObject keeps those six while making room for the two
  // segments written below. If either step fails, whatever was allocated is freed and null is
  // returned, so callers must check for null.
  SplineObject* spline = SplineObject::Alloc(6, SPLINETYPE_LINEAR);
  if (!spline || !spline->ResizeObject(6, 2)) {
    SplineObject::Free(spline);
    return nullptr;
  }
  LVector* p = spline->GetPointW();
  // i % 3 gives x and i / 3 gives y. For example, i = 4 gives (1, 1, 0), so points 0 to 2 lie at y
  // = 0 and points 3 to 5 at y = 1.
  for (LONG i = 0; i < 6; ++i) p[i] = LVector(i % 3, i / 3, 0);
  // The segment counts, 3 and 3, add up to the six points; the second segment is the closed one.
  spline->GetSegmentW()[0] = Segment{3, FALSE};
  spline->GetSegmentW()[1] = Segment{3, TRUE};
  return spline;
}

// A quad (0 1 2 3) and a triangle (1 4 2) with a UVW entry each.
PolygonObject* QuadAndTriangle() {
  // Five points and two polygons. The UVW tag holds one entry per polygon, in polygon order.
  PolygonObject* mesh = PolygonObject::Alloc(5, 2);
  UVWTag* uvw = UVWTag::Alloc(2);
  // entries stays null when the tag could not be allocated, so a single check below covers both
  // failures.
  auto* entries = uvw ? static_cast<UVWStruct*>(uvw->GetDataAddressW()) : nullptr;
  if (!mesh || !entries) {
    PolygonObject::Free(mesh);
    UVWTag::Free(uvw);
    return nullptr;
  }
  LVector* p = mesh->GetPointW();
  p[0] = LVector(0, 0, 0);
  p[1] = LVector(1, 0, 0);
  p[2] = LVector(1, 1, 0);
  p[3] = LVector(0, 1, 0);
  p[4] = LVector(2, 0.5, 0);
  mesh->GetPolygonW()[0] = CPolygon(0, 1, 2, 3);
  mesh->GetPolygonW()[1] = CPolygon(1, 4, 2);
  entries[0] = UVWStruct{{0, 0, 0}, {0.5, 0, 0}, {0.5, 1, 0}, {0, 1, 0}};
  // The triangle uses corners a, b and c only; its fourth corner {9,9,9} must never appear in the
  // output.
  entries[1] = UVWStruct{{0.5, 0, 0}, {1, 0.5, 0}, {0.5, 1, 0.25}, {9, 9, 9}};
  mesh->InsertTag(uvw);
  return mesh;
}

// root_ is freed after each test, and CloseAllDocuments closes the documents that a SceneFixture
// opened. Tests that build their scene through a fixture leave root_ null.
class ObjExportTest : public ::testing::Test {
 protected:
  void TearDown() override {
    BaseObject::Free(root_);
    hostctl::CloseAllDocuments();
  }
  BaseObject* root_ = nullptr;
};

// OBJ indices start at 1 and count the points in order. The closed segment repeats its first
// index, 4, at the end, while the open one does not.
TEST_F(ObjExportTest, SplineSegmentsArePolylinesAndClosedOnesRepeatTheirFirstIndex) {
  root_ = TwoSegmentSpline();
  ASSERT_NE(root_, nullptr);
  root_->SetName(String("Rail"));
  EXPECT_EQ(Obj(root_),
            "o Rail\n"
            "v 0 0 0\nv 1 0 0\nv 2 0 0\nv 0 1 0\nv 1 1 0\nv 2 1 0\n"
            "l 1 2 3\n"
            "l 4 5 6 4\n");
}

// Each polygon writes its own vt lines just before its f line, so texture indices keep counting
// upward: the quad uses 1 to 4 and the triangle 5 to 7.
TEST_F(ObjExportTest, PolygonsCarryTheirUvwCornersAndTrianglesHaveThreeIndices) {
  root_ = QuadAndTriangle();
  ASSERT_NE(root_, nullptr);
  root_->SetName(String("Mesh"));
  EXPECT_EQ(Obj(root_),
            "o Mesh\n"
            "v 0 0 0\nv 1 0 0\nv 1 1 0\nv 0 1 0\nv 2 0.5 0\n"
            "vt 0 0 0\nvt 0.5 0 0\nvt 0.5 1 0\nvt 0 1 0\n"
            "f 1/1 2/2 3/3 4/4\n"
            "vt 0.5 0 0\nvt 1 0.5 0\nvt 0.5 1 0.25\n"
            "f 2/5 5/6 3/7\n");
}

// Each point is carried by every matrix above it. Spline point (0,0,0) becomes (0,0,0) + (0,0,5) +
// (10,0,0) = (10,0,5).
TEST_F(ObjExportTest, PointsAreInWorldSpaceAndIndicesCountThroughTheFile) {
  // A null moved by (10,0,0) holding a spline moved by (0,0,5), then a mesh.
  root_ = BaseObject::Alloc(HOST_OBJECT_NULL);
  SplineObject* spline = TwoSegmentSpline();
  PolygonObject* mesh = QuadAndTriangle();
  ASSERT_TRUE(root_ && spline && mesh);
  root_->SetName(String("Group"));
  root_->SetMl(MatrixMove({10, 0, 0}));
  spline->SetMl(MatrixMove({0, 0, 5}));
  spline->SetName(String("Rail"));
  spline->InsertUnderLast(root_);
  mesh->InsertUnderLast(root_);
  const std::string text = Obj(root_);
  // The null writes its o line and no points. Everything up to the first spline line is therefore
  // just two group lines and the six moved points.
  EXPECT_EQ(text.substr(0, text.find("l 1")),
            "o Group\n"
            "o Rail\n"
            "v 10 0 5\nv 11 0 5\nv 12 0 5\nv 10 1 5\nv 11 1 5\nv 12 1 5\n");
  // The unnamed mesh is written under its parent's group name.
  EXPECT_NE(text.find("o Group\nv 10 0 0\n"), std::string::npos) << text;  // the unnamed mesh
  // The spline's six points come first, so the mesh's indices are offset by 6: quad (0 1 2 3)
  // becomes 7 to 10. The spline writes no vt lines, so the texture indices start at 1.
  EXPECT_NE(text.find("f 7/1 8/2 9/3 10/4\n"), std::string::npos) << text;
  // Triangle (1 4 2) plus 6 gives 8 11 9. Its texture corners continue from 5.
  EXPECT_NE(text.find("f 8/5 11/6 9/7\n"), std::string::npos) << text;
}

// Every space, tab and newline in a name becomes an underscore. The unnamed null at the top is
// written as "object".
TEST_F(ObjExportTest, NamesLoseTheirWhitespaceAndUnnamedTopObjectsAreCalledObject) {
  root_ = BaseObject::Alloc(HOST_OBJECT_NULL);
  BaseObject* child = BaseObject::Alloc(HOST_OBJECT_NULL);
  ASSERT_TRUE(root_ && child);
  child->SetName(String("two words\tand\nlines"));
  child->InsertUnder(root_);
  EXPECT_EQ(Obj(root_), "o object\no two_words_and_lines\n");
}

// Only three points, all left at zero, and a UVW tag with a single entry.
TEST_F(ObjExportTest, PolygonsOutsideTheObjectAreLeftOutAndMissingUvwEntriesGivePlainFaces) {
  PolygonObject* mesh = PolygonObject::Alloc(3, 4);
  UVWTag* uvw = UVWTag::Alloc(1);
  ASSERT_TRUE(mesh && uvw);
  root_ = mesh;
  mesh->InsertTag(uvw);
  mesh->GetPolygonW()[0] = CPolygon(0, 1, 2);
  // Point index 3 is one past the last point, 2.
  mesh->GetPolygonW()[1] = CPolygon(0, 1, 3);
  // A negative index is refused just like one that is too large.
  mesh->GetPolygonW()[2] = CPolygon(0, -1, 2, 1);
  // Polygon 3 has no UVW entry, because the tag has only one, so it is written as a plain face
  // without texture indices.
  mesh->GetPolygonW()[3] = CPolygon(2, 1, 0);
  EXPECT_EQ(Obj(root_),
            "o object\n"
            "v 0 0 0\nv 0 0 0\nv 0 0 0\n"
            "vt 0 0 0\nvt 0 0 0\nvt 0 0 0\n"
            "f 1/1 2/2 3/3\n"
            "# polygon 1 left out: a point index lies outside the object\n"
            "# polygon 2 left out: a point index lies outside the object\n"
            "f 3 2 1\n");
}

// A generator that builds a named spline and consumes its children.
class Touching : public ObjectData {
 public:
  // Every child is added to the dependence list and then touched, which marks it as consumed so
  // that export leaves it out. The output has point 0 at the origin and point 1 at (0,1,0), moved
  // by +1 in z.
  BaseObject* GetVirtualObjects(BaseObject* op, HierarchyHelp* hh) override {
    op->NewDependenceList();
    for (BaseObject* child = op->GetDown(); child; child = child->GetNext()) op->AddDependence(hh, child);
    op->TouchDependenceList();
    SplineObject* out = SplineObject::Alloc(2, SPLINETYPE_LINEAR);
    if (out) {
      out->GetPointW()[1] = LVector(0, 1, 0);
      out->SetMl(MatrixMove({0, 0, 1}));
    }
    return out;
  }
};

// Allocation function passed to the registry so it can create a Touching instance for each
// generator object.
NodeData* AllocTouching() { return new Touching; }

// A generator is written as its cache, under its own name and matrix. Gen at x = 5 turns (0,0,0)
// and (0,1,0) into (5,0,1) and (5,1,1). Second gen's indices continue at 3 and 4.
TEST_F(ObjExportTest, GeneratorsStandForTheirCacheWhereTheySitAndConsumedInputsAreLeftOut) {
  hostctl::RegistryGuard registry;
  ASSERT_TRUE(RegisterTestGenerator(kTouchingGenerator, "Touching", &AllocTouching));
  hostctl::SceneFixture scene({hostctl::Obj("Gen", kTouchingGenerator)
                                   .Ml(MatrixMove({5, 0, 0}))
                                   .Children({hostctl::Obj("Input", HOST_OBJECT_SPLINE)}),
                               hostctl::Obj("Second gen", kTouchingGenerator)});
  ASSERT_TRUE(scene.ok());
  // Before any pass nothing is consumed and no generator has output.
  EXPECT_EQ(Obj(scene.doc()->GetFirstObject()), "o Input\n");
  scene.doc()->ExecutePasses(nullptr, TRUE, TRUE, TRUE, 0);
  EXPECT_EQ(Obj(scene.doc()->GetFirstObject()),
            "o Gen\nv 5 0 1\nv 5 1 1\nl 1 2\n"
            "o Second_gen\nv 0 0 1\nv 0 1 1\nl 3 4\n");
}

// The names of an OBJ text's groups, in order.
std::vector<std::string> Groups(const std::string& obj) {
  // A line counts as a group when it begins with "o "; rfind with position 0 is a prefix test. The
  // text after "o " is the name.
  std::vector<std::string> names;
  std::istringstream lines(obj);
  for (std::string line; std::getline(lines, line);) {
    if (line.rfind("o ", 0) == 0) names.push_back(line.substr(2));
  }
  return names;
}

// Three splines, each the child of the one before, with their editor modes.
struct VisibilityCase {
  std::string name;
  // Editor modes of A, B and C; D is always left at its default mode.
  LONG a, b, c;
  // Group names expected in file order.
  std::vector<std::string> written;
};

// Failure messages name the case rather than dump its bytes.
void PrintTo(const VisibilityCase& c, std::ostream* os) { *os << c.name; }

// Derives from ObjExportTest so the documents the fixture opens are closed in TearDown.
class ObjVisibilityTest : public ObjExportTest, public ::testing::WithParamInterface<VisibilityCase> {};

// An undefined mode follows the nearest defined mode above it. MODE_OFF hides an object and the
// undefined objects below it, while a MODE_ON object below a hidden one is written again. For
// example, on/off/on writes A, C and D.
TEST_P(ObjVisibilityTest, HiddenObjectsAreLeftOutAndWhatLiesBelowFollowsItsOwnMode) {
  const VisibilityCase& c = GetParam();
  hostctl::SceneFixture scene({hostctl::Obj("A", HOST_OBJECT_SPLINE)
                                   .Editor(c.a)
                                   .Children({hostctl::Obj("B", HOST_OBJECT_SPLINE)
                                                  .Editor(c.b)
                                                  .Children({hostctl::Obj("C", HOST_OBJECT_SPLINE).Editor(c.c)})}),
                               hostctl::Obj("D", HOST_OBJECT_SPLINE)});
  ASSERT_TRUE(scene.ok());
  // D is a sibling of A, so hiding within A's tree never removes D.
  EXPECT_EQ(Groups(Obj(scene.doc()->GetFirstObject())), c.written);
}

INSTANTIATE_TEST_SUITE_P(
    Modes, ObjVisibilityTest,
    ::testing::Values(VisibilityCase{"AllFollowTheTop", MODE_UNDEF, MODE_UNDEF, MODE_UNDEF, {"A", "B", "C", "D"}},
                      VisibilityCase{"AllShown", MODE_ON, MODE_ON, MODE_ON, {"A", "B", "C", "D"}},
                      VisibilityCase{"HiddenTopHidesWhatFollowsIt", MODE_OFF, MODE_UNDEF, MODE_UNDEF, {"D"}},
                      VisibilityCase{"ShownChildOfAHiddenObject", MODE_OFF, MODE_ON, MODE_UNDEF, {"B", "C", "D"}},
                      VisibilityCase{"HiddenMiddle", MODE_UNDEF, MODE_OFF, MODE_UNDEF, {"A", "D"}},
                      VisibilityCase{"ShownBelowAHiddenMiddle", MODE_ON, MODE_OFF, MODE_ON, {"A", "C", "D"}},
                      VisibilityCase{"HiddenLast", MODE_UNDEF, MODE_UNDEF, MODE_OFF, {"A", "B", "D"}}),
    ParamName());

// A generator that builds a spline and hides its children in the editor
// without consuming them, as a generator that shows only its result does.
class Hiding : public ObjectData {
 public:
  // Children are hidden but not touched, so they are not consumed; the export leaves them out
  // because of their editor mode. The output is one point at (0,0,2).
  BaseObject* GetVirtualObjects(BaseObject* op, HierarchyHelp*) override {
    for (BaseObject* child = op->GetDown(); child; child = child->GetNext()) child->SetEditorMode(MODE_OFF);
    SplineObject* out = SplineObject::Alloc(1, SPLINETYPE_LINEAR);
    if (out) out->GetPointW()[0] = LVector(0, 0, 2);
    return out;
  }
};

NodeData* AllocHiding() { return new Hiding; }

constexpr LONG kHidingGenerator = 1000602;

// Fills an object plugin record by hand for a generator. The GetVirtualObjects member pointer goes
// through virtual dispatch, so the subclass's override is the one that runs.
void RegisterGenerator(LONG id, NodeData* (*alloc)()) {
  ObjectPluginRecord rec;
  rec.info = OBJECT_GENERATOR;
  rec.alloc = alloc;
  rec.destructor = &BaseData::Destructor;
  rec.GetVirtualObjects = &ObjectData::GetVirtualObjects;
  ASSERT_TRUE(GeRegisterPlugin(PLUGINTYPE_OBJECT, id, "Generator", &rec, sizeof rec));
}

// After a pass, Hiding has switched off both its inputs, and Below follows Second input into
// hiding. Hiding's single point is written as "p 1", so Shown's indices start at 2. Hidden's
// output is not written.
TEST_F(ObjExportTest, WhatAGeneratorHidesIsLeftOutAndAHiddenGeneratorHidesItsOutput) {
  hostctl::RegistryGuard registry;
  RegisterGenerator(kHidingGenerator, &AllocHiding);
  RegisterGenerator(kTouchingGenerator, &AllocTouching);
  hostctl::SceneFixture scene(
      {hostctl::Obj("Shows only its result", kHidingGenerator)
           .Children({hostctl::Obj("Input", HOST_OBJECT_SPLINE),
                      hostctl::Obj("Second input", HOST_OBJECT_SPLINE).Children({hostctl::Obj("Below")})}),
       hostctl::Obj("Hidden", kTouchingGenerator).Editor(MODE_OFF),
       hostctl::Obj("Shown", kTouchingGenerator).Editor(MODE_ON)});
  ASSERT_TRUE(scene.ok());
  // Before the first pass the children are seen and no generator has output.
  EXPECT_EQ(Groups(Obj(scene.doc()->GetFirstObject())), (std::vector<std::string>{"Input", "Second_input", "Below"}));
  scene.doc()->ExecutePasses(nullptr, TRUE, TRUE, TRUE, 0);
  // The hidden generator's output follows it; the shown one's is written.
  EXPECT_EQ(Obj(scene.doc()->GetFirstObject()),
            "o Shows_only_its_result\nv 0 0 2\np 1\n"
            "o Shown\nv 0 0 1\nv 0 1 1\nl 2 3\n");
}

TEST_F(ObjExportTest, ExportWritesTheDocumentOrSaysWhyItCannot) {
  TempDir dir;
  ASSERT_TRUE(dir.ok());
  hostctl::SceneFixture scene({hostctl::Obj("Only")});
  std::string error;
  const std::string path = (dir.path() / "out.obj").string();
  // On success, the file holds exactly the text that WriteObj produces.
  ASSERT_TRUE(hostctl::ExportObj(scene.doc(), path, &error)) << error;
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  EXPECT_EQ(text.str(), "o Only\n");

  const std::string missing = (dir.path() / "no such folder" / "out.obj").string();
  EXPECT_FALSE(hostctl::ExportObj(scene.doc(), missing, &error));
  // The error has the form "<path> could not be written: <reason>", where the reason is the
  // system's message for the failed open.
  EXPECT_EQ(error, missing + " could not be written: No such file or directory");
  // A path that names a folder fails as well.
  EXPECT_FALSE(hostctl::ExportObj(scene.doc(), dir.path().string(), &error));  // a folder
}

// --- Numbers that are not finite ---

constexpr Real kNaN = std::numeric_limits<Real>::quiet_NaN();

struct NonFiniteCase {
  // Test name used by ParamName.
  const char* name;
  // Builds the tree that will be exported; the caller takes ownership through root_.
  BaseObject* (*make)();  // "Bad" is the object that cannot be written
  // Phrase expected in the middle of the error message.
  const char* what;
};

class ObjNonFiniteTest : public ObjExportTest, public ::testing::WithParamInterface<NonFiniteCase> {};

// The export stops before the object and names it; not one number it wrote
// is NaN or infinite.
TEST_P(ObjNonFiniteTest, ObjectIsRefusedByName) {
  // The tree is kept in root_ so that TearDown frees it.
  root_ = GetParam().make();
  ASSERT_NE(root_, nullptr);
  std::ostringstream out;
  std::string error;
  // The error string is filled only when WriteObj refuses the object.
  EXPECT_FALSE(hostctl::WriteObj(out, root_, &error));
  EXPECT_EQ(error, std::string("object \"Bad\" has ") + GetParam().what + " that is no finite number");
  // Anything written before "Bad" may remain in the stream, but none of it may be a non-finite
  // number.
  for (const char* word : {"nan", "inf"}) EXPECT_EQ(out.str().find(word), std::string::npos) << out.str();
}

INSTANTIATE_TEST_SUITE_P(
    Objects, ObjNonFiniteTest,
    ::testing::Values(
        NonFiniteCase{"NaNPoint",
                      []() -> BaseObject* {
                        SplineObject* spline = TwoSegmentSpline();
                        // The NaN sits in the closed segment, so the open segment is reached
                        // before it.
                        if (spline) spline->GetPointW()[4].z = kNaN;
                        if (spline) spline->SetName(String("Bad"));
                        return spline;
                      },
                      "a point in world space"},
        // Finite points that a finite matrix carries beyond the largest double.
        NonFiniteCase{"PointOverflowingInWorldSpace",
                      []() -> BaseObject* {
                        BaseObject* parent = BaseObject::Alloc(HOST_OBJECT_NULL);
                        SplineObject* spline = TwoSegmentSpline();
                        if (!parent || !spline) {
                          BaseObject::Free(parent);
                          SplineObject::Free(spline);
                          return nullptr;
                        }
                        parent->SetName(String("Fine"));
                        // Scales by 10. Since 1e308 × 10 is larger than the largest double, the
                        // world-space x overflows to infinity even though every number stored is
                        // finite.
                        parent->SetMl(MatrixScale(LVector(10, 10, 10)));
                        spline->GetPointW()[1] = LVector(1e308, 0, 0);
                        spline->SetName(String("Bad"));
                        spline->InsertUnder(parent);
                        return parent;
                      },
                      "a point in world space"},
        NonFiniteCase{"NaNUvw",
                      []() -> BaseObject* {
                        PolygonObject* mesh = QuadAndTriangle();
                        // The UVW tag is reached through the mesh's tag list in order to edit it
                        // after the mesh was built.
                        auto* uvw = mesh ? static_cast<VariableTag*>(mesh->GetTag(HOST_TAG_UVW)) : nullptr;
                        auto* entries = uvw ? static_cast<UVWStruct*>(uvw->GetDataAddressW()) : nullptr;
                        if (!entries) return mesh;
                        // The second corner of the triangle's entry.
                        entries[1].b.y = kNaN;
                        mesh->SetName(String("Bad"));
                        return mesh;
                      },
                      "a UVW coordinate"}),
    ParamName());

// An export that is refused or cannot be finished leaves the file there
// byte for byte, and nothing beside it.
class ObjExportKeepsTheOldFileTest : public ObjExportTest {
 protected:
  // Every test starts with out.obj already holding known text, so it can check afterwards that the
  // file was neither changed nor joined by another file.
  void SetUp() override {
    ASSERT_TRUE(dir_.ok());
    std::ofstream(Path()) << "older export";
  }
  std::string Path() const { return (dir_.path() / "out.obj").string(); }
  void ExpectOldFileAlone() const {
    EXPECT_EQ(ReadFileBytes(Path()), "older export");
    // Exactly one entry in the folder means no leftover file sits beside out.obj.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir_.path()), std::filesystem::directory_iterator()),
              1);
  }
  TempDir dir_;
};

TEST_F(ObjExportKeepsTheOldFileTest, WhenAnObjectIsRefused) {
  hostctl::SceneFixture scene({hostctl::Obj("Bad", HOST_OBJECT_SPLINE)});
  auto* spline = static_cast<SplineObject*>(scene["Bad"]);
  // One point and no segments, enough to reach the NaN check.
  ASSERT_TRUE(spline->ResizeObject(1, 0));
  spline->GetPointW()[0].x = kNaN;
  std::string error;
  EXPECT_FALSE(hostctl::ExportObj(scene.doc(), Path(), &error));
  // The refusal reason from WriteObj appears after the path prefix.
  EXPECT_EQ(error, Path() + " could not be written: object \"Bad\" has a point in world space that is no finite number");
  ExpectOldFileAlone();
}

// A name the host has no memory to copy would be written as another: the
// export fails naming memory, however the step that lost it answered.
TEST_F(ObjExportKeepsTheOldFileTest, WhenTheHostRefusesMemory) {
  // The long name is what makes the first allocation matter: copying it is the step that the guard
  // makes fail.
  hostctl::SceneFixture scene({hostctl::Obj("Long name " + std::string(200, 'x'))});
  std::string error;
  bool exported = true;
  {
    // The guard's scope limits the injected failure to the export alone.
    hostctl::AllocFailureGuard guard;
    hostctl::FailAllocationNumber(1);
    exported = hostctl::ExportObj(scene.doc(), Path(), &error);
  }
  EXPECT_FALSE(exported);
  EXPECT_EQ(error, Path() + " could not be written: out of memory");
  ExpectOldFileAlone();
}

TEST_F(ObjExportKeepsTheOldFileTest, WhenTheDiskIsFull) {
  hostctl::SceneFixture scene({hostctl::Obj("Long name " + std::string(200, 'x'))});
  std::string error;
  bool exported = true;
  {
    // The group line alone holds more than 200 characters, so writing it exceeds the limit set
    // here.
    FileSizeLimit limit(100);
    ASSERT_TRUE(limit.ok());
    exported = hostctl::ExportObj(scene.doc(), Path(), &error);
  }
  EXPECT_FALSE(exported);
  // The reason text is the system's message for a write past the file size limit.
  EXPECT_EQ(error, Path() + " could not be written: File too large");
  ExpectOldFileAlone();
}

}  // namespace

namespace {

// An instance writes what it links to, children included, at its own place,
// under its own name or else the linked object's; a chain is followed, a loop
// or an empty link writes nothing.
class ObjInstanceTest : public ObjExportTest {
 protected:
  // root is an unnamed null, so it is written as "object". It holds Mesh, and Mesh holds a spline
  // named Child.
  void SetUp() override {
    root_ = BaseObject::Alloc(HOST_OBJECT_NULL);
    ASSERT_NE(root_, nullptr);
    mesh_ = QuadAndTriangle();
    ASSERT_NE(mesh_, nullptr);
    mesh_->SetName(String("Mesh"));
    mesh_->InsertUnderLast(root_);
    BaseObject* child = TwoSegmentSpline();
    ASSERT_NE(child, nullptr);
    child->SetName(String("Child"));
    child->InsertUnderLast(mesh_);
  }
  // Makes an instance of target, moved 10 along x and inserted last under root_. An empty name
  // lets the instance take the linked object's name, and a null target leaves the link empty.
  // Returns null if allocation fails.
  BaseObject* Instance(BaseObject* target, const char* name = "") {
    BaseObject* instance = BaseObject::Alloc(HOST_OBJECT_INSTANCE);
    if (!instance) return nullptr;
    instance->GetDataInstance()->SetLink(INSTANCEOBJECT_LINK, target);
    instance->SetName(String(name));
    LMatrix ml;
    ml.off = LVector(10, 0, 0);
    instance->SetMl(ml);
    instance->InsertUnderLast(root_);
    return instance;
  }
  // The search resumes one character after each match, so overlapping matches are counted too.
  static int Count(const std::string& text, const std::string& what) {
    int n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
  }
  BaseObject* mesh_ = nullptr;
};

// Root holds Mesh, an unnamed instance of it, another unnamed instance, and Second, which links
// that second instance. That gives three "o Mesh" groups, and four writes of two faces each make
// 8. The 10 unit move places point (2, 0.5, 0) at (12, 0.5, 0).
TEST_F(ObjInstanceTest, AnInstanceWritesItsTargetWithChildrenAtItsPlace) {
  ASSERT_NE(Instance(mesh_), nullptr);
  ASSERT_NE(Instance(Instance(mesh_), "Second"), nullptr);
  const std::string obj = Obj(root_);
  EXPECT_EQ(Count(obj, "o Mesh\n"), 3);  // the mesh and the two unnamed instances
  EXPECT_EQ(Count(obj, "o Second\n"), 1);
  EXPECT_EQ(Count(obj, "f "), 8);
  EXPECT_NE(obj.find("v 12 0.5 0\n"), std::string::npos);
}

// Hiding the original is how one shows only its instances: the linked object
// is written where an instance is seen, and only there.
TEST_F(ObjInstanceTest, AShownInstanceWritesItsHiddenTargetAndAHiddenOneNothing) {
  // Only the mesh itself is hidden here; its child gets its own MODE_OFF below.
  mesh_->SetEditorMode(MODE_OFF);
  ASSERT_NE(Instance(mesh_, "Shown"), nullptr);
  BaseObject* hidden = Instance(mesh_, "Hidden");
  ASSERT_NE(hidden, nullptr);
  hidden->SetEditorMode(MODE_OFF);
  // The child's own MODE_OFF holds even when an instance writes it, so Shown writes only the
  // mesh's two faces.
  root_->GetDown()->GetDown()->SetEditorMode(MODE_OFF);  // the mesh's child, hidden in place
  const std::string obj = Obj(root_);
  EXPECT_EQ(Groups(obj), (std::vector<std::string>{"object", "Shown"}));
  EXPECT_EQ(Count(obj, "f "), 2);
}

TEST_F(ObjInstanceTest, EveryLinkOfALongChainWritesTheGeometryOnce) {
  BaseObject* link = mesh_;
  // Each instance links the one before it, making a chain 2000 deep. Each one is unnamed and so is
  // written as "Mesh" together with its Child.
  for (int k = 0; k < 2000; ++k) link = Instance(link);
  ASSERT_NE(link, nullptr);
  const std::string obj = Obj(root_);
  EXPECT_EQ(Count(obj, "o Mesh\n"), 2001);
  EXPECT_EQ(Count(obj, "o Child\n"), 2001);
}

TEST_F(ObjInstanceTest, LoopsAndEmptyLinksWriteNothing) {
  BaseObject* a = Instance(nullptr, "A");
  BaseObject* b = Instance(a, "B");
  ASSERT_NE(b, nullptr);
  // Closes the loop, so that A links B and B links A.
  a->GetDataInstance()->SetLink(INSTANCEOBJECT_LINK, b);
  ASSERT_NE(Instance(nullptr, "Empty"), nullptr);
  const std::string obj = Obj(root_);
  EXPECT_EQ(Count(obj, "o A\n") + Count(obj, "o B\n") + Count(obj, "o Empty\n"), 0);
  // Only the original mesh's two faces are written.
  EXPECT_EQ(Count(obj, "f "), 2);
}

}  // namespace
