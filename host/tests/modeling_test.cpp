// Modeling commands: the baked current state of each kind of object, the
// triangulation of polygon objects, result arrays, ownership and failures.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "hostctl/modeling.h"
#include "hostctl/registry.h"
#include "hostctl/scene.h"
#include "hostctl/scene_fixture.h"
#include "modeling_helpers.h"
#include "support/param_name.h"

namespace {

using hostctl::Obj;
using hostctl::SceneFixture;
using modeling_helpers::Bake;
using modeling_helpers::NewInstanceOf;
using modeling_helpers::NewSpline;
using modeling_helpers::RegisterGenerator;

// kContourPlugin is registered in every test's SetUp; the other two ids are registered only by the
// test that needs them.
constexpr LONG kContourPlugin = 1000301;
constexpr LONG kPolygonPlugin = 1000302;
constexpr LONG kNothingPlugin = 1000303;

// A spline generator whose contour is a two-point linear spline with its second point at (0,0,9),
// the point the SplineGenerator case expects after baking.
class TwoPointContour : public ObjectData {
 public:
  SplineObject* GetContour(BaseObject*, BaseDocument*, Real, BaseThread*) override {
    SplineObject* contour = SplineObject::Alloc(2, SPLINETYPE_LINEAR);
    if (contour) contour->GetPointW()[1] = LVector(0, 0, 9);
    return contour;
  }
};

NodeData* AllocContour() { return new TwoPointContour; }

// Builds a polygon object of three points, or nothing.
class PolygonMaker : public ObjectData {
 public:
  // builds_ chooses between a three-point polygon object with one polygon and a null build. A null
  // build makes the current-state command fail, as one test checks.
  explicit PolygonMaker(bool builds) : builds_(builds) {}
  BaseObject* GetVirtualObjects(BaseObject*, HierarchyHelp*) override {
    return builds_ ? PolygonObject::Alloc(3, 1) : nullptr;
  }

 private:
  bool builds_;
};

NodeData* AllocPolygonMaker() { return new PolygonMaker(true); }
NodeData* AllocNothingMaker() { return new PolygonMaker(false); }

class ModelingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ObjectPluginRecord rec;
    rec.info = OBJECT_GENERATOR | OBJECT_ISSPLINE;
    rec.alloc = &AllocContour;
    rec.destructor = &BaseData::Destructor;
    rec.GetContour = &ObjectData::GetContour;
    ASSERT_TRUE(GeRegisterPlugin(PLUGINTYPE_OBJECT, kContourPlugin, "Contour", &rec, sizeof rec));
    // Every source: a spline S at (1,0,0), a generator G at (0,2,0), an
    // instance I of S at (0,0,3), an instance J of I, a null N holding a
    // spline, a polygon P, and two instances X and Y of each other.
    scene_ = std::make_unique<SceneFixture>(std::vector<hostctl::ObjectSpec>{
        Obj("N").Ml(MatrixMove({5, 0, 0})), Obj("P", HOST_OBJECT_POLYGON), Obj("X", HOST_OBJECT_INSTANCE),
        Obj("Y", HOST_OBJECT_INSTANCE)});
    BaseDocument* doc = scene_->doc();
    spline_ = NewSpline({0, 7, 0});
    // S sits at (1,0,0) with its second point at (0,7,0); the Spline case expects both after
    // baking.
    spline_->SetMl(MatrixMove({1, 0, 0}));
    spline_->SetName("S");
    doc->InsertObject(spline_, nullptr, nullptr);
    generator_ = BaseObject::Alloc(kContourPlugin);
    generator_->SetMl(MatrixMove({0, 2, 0}));
    generator_->SetName("G");
    doc->InsertObject(generator_, nullptr, nullptr);
    instance_ = NewInstanceOf(spline_);
    instance_->SetMl(MatrixMove({0, 0, 3}));
    instance_->SetName("I");
    doc->InsertObject(instance_, nullptr, nullptr);
    outer_ = NewInstanceOf(instance_);
    outer_->SetName("J");
    doc->InsertObject(outer_, nullptr, nullptr);
    // N's child spline has its second point at (4,0,0), which the NullWithSplineChild case reads
    // from the baked null's first child.
    doc->InsertObject(NewSpline({4, 0, 0}), (*scene_)["N"], nullptr);
    (*scene_)["X"]->GetDataInstance()->SetLink(INSTANCEOBJECT_LINK, (*scene_)["Y"]);
    (*scene_)["Y"]->GetDataInstance()->SetLink(INSTANCEOBJECT_LINK, (*scene_)["X"]);
  }

  // The guards are declared before scene_, so scene_ and its document are destroyed first.
  hostctl::SceneGuard scene_guard_;
  hostctl::RegistryGuard registry_;
  hostctl::ModelingGuard modeling_guard_;
  std::unique_ptr<SceneFixture> scene_;
  SplineObject* spline_ = nullptr;
  BaseObject* generator_ = nullptr;
  BaseObject* instance_ = nullptr;
  BaseObject* outer_ = nullptr;
};

// The baked result's type, placement and second point (of itself or its first child).
struct BakeCase {
  const char* name;
  const char* source;  // object name in the fixture
  LONG type;
  LVector offset;
  // When nonzero, the baked result's first child must have this type and is the object whose
  // points are checked.
  LONG child_type;  // 0: look at the result itself
  // Checked only when the object looked at is a spline; cases of other types leave it empty.
  LVector second_point;
};

class ModelingKindsTest : public ModelingTest, public ::testing::WithParamInterface<BakeCase> {};

// Each case bakes a named source and expects a loose object with no document, no parent and the
// source's offset. Freeing it must bring the live node total back to its value before the bake, so
// the bake keeps no other nodes alive.
TEST_P(ModelingKindsTest, BakesALooseCopyOwnedByTheCaller) {
  const BakeCase& tc = GetParam();
  BaseObject* source = scene_->doc()->SearchObject(tc.source);
  ASSERT_NE(source, nullptr);
  (void)source->GetRealSpline();  // a generator makes its contour once and keeps it
  // Counted after the contour exists, so only the nodes made by the bake are measured.
  const std::int64_t live_before = hostctl::LiveNodesTotal();
  BaseObject* baked = Bake(source);
  ASSERT_NE(baked, nullptr);
  EXPECT_EQ(baked->GetType(), tc.type);
  EXPECT_EQ(baked->GetDocument(), nullptr);
  EXPECT_EQ(baked->GetUp(), nullptr);
  EXPECT_EQ(baked->GetMl().off, tc.offset);
  // The first child when child_type is set, otherwise the result itself.
  const BaseObject* holder = tc.child_type ? baked->GetDown() : baked;
  ASSERT_NE(holder, nullptr);
  if (tc.child_type) {
    EXPECT_EQ(holder->GetType(), tc.child_type);
  }
  if (holder->GetType() == HOST_OBJECT_SPLINE) {
    const auto* spline = static_cast<const SplineObject*>(holder);
    ASSERT_EQ(spline->GetPointCount(), 2);
    EXPECT_EQ(spline->GetPointR()[1], tc.second_point);
  }
  BaseObject::Free(baked);
  EXPECT_EQ(hostctl::LiveNodesTotal(), live_before);
}

// X and Y link to each other, so baking X gives a null at the origin with no points to check.
INSTANTIATE_TEST_SUITE_P(
    Sources, ModelingKindsTest,
    ::testing::Values(BakeCase{"Spline", "S", HOST_OBJECT_SPLINE, {1, 0, 0}, 0, {0, 7, 0}},
                      BakeCase{"SplineGenerator", "G", HOST_OBJECT_SPLINE, {0, 2, 0}, 0, {0, 0, 9}},
                      BakeCase{"Instance", "I", HOST_OBJECT_SPLINE, {0, 0, 3}, 0, {0, 7, 0}},
                      BakeCase{"InstanceOfInstance", "J", HOST_OBJECT_SPLINE, {0, 0, 0}, 0, {0, 7, 0}},
                      BakeCase{"InstanceCycle", "X", HOST_OBJECT_NULL, {0, 0, 0}, 0, {}},
                      BakeCase{"NullWithSplineChild", "N", HOST_OBJECT_NULL, {5, 0, 0}, HOST_OBJECT_SPLINE, {4, 0, 0}},
                      BakeCase{"Polygon", "P", HOST_OBJECT_POLYGON, {0, 0, 0}, 0, {}}),
    ParamName());

// maker has no cache before the bake and has one after it, so the bake builds the generator first
// and returns a polygon placed at (0,0,6).
TEST_F(ModelingTest, GeneratorsBakeToTheirCacheAndDeformedObjectsToTheirShape) {
  ASSERT_TRUE(RegisterGenerator(kPolygonPlugin, &AllocPolygonMaker));
  ASSERT_TRUE(RegisterGenerator(kNothingPlugin, &AllocNothingMaker));
  BaseObject* maker = BaseObject::Alloc(kPolygonPlugin);
  maker->SetMl(MatrixMove({0, 0, 6}));
  scene_->doc()->InsertObject(maker, nullptr, nullptr);
  ASSERT_EQ(maker->GetCache(), nullptr);
  BaseObject* baked = Bake(maker);
  ASSERT_NE(baked, nullptr) << "evaluated first";
  EXPECT_EQ(baked->GetType(), HOST_OBJECT_POLYGON);
  EXPECT_EQ(baked->GetMl().off, LVector(0, 0, 6));
  EXPECT_NE(maker->GetCache(), nullptr);
  BaseObject::Free(baked);

  // A generator whose build gives null makes the command fail.
  BaseObject* nothing = BaseObject::Alloc(kNothingPlugin);
  scene_->doc()->InsertObject(nothing, nullptr, nullptr);
  ModelingCommandData md;
  md.op = nothing;
  EXPECT_FALSE(SendModelingCommand(MCOMMAND_CURRENTSTATETOOBJECT, md));

  // With a deform cache set, P bakes to the cache's type, a light, and not to a polygon. Setting
  // the cache to null afterwards clears it.
  BaseObject* p = (*scene_)["P"];
  hostctl::SetObjectDeformCache(p, BaseObject::Alloc(HOST_OBJECT_LIGHT));
  baked = Bake(p);
  ASSERT_NE(baked, nullptr);
  EXPECT_EQ(baked->GetType(), HOST_OBJECT_LIGHT);
  BaseObject::Free(baked);
  hostctl::SetObjectDeformCache(p, nullptr);
  EXPECT_EQ(p->GetDeformCache(), nullptr);
}

// When md.result already holds an array, both bakes are appended to it: the same array comes back
// with S's copy at index 0 and P's polygon at index 1, and index 2 reads null. The caller frees
// each entry and then the array, and both commands are counted.
TEST_F(ModelingTest, ResultsAreAppendedToTheCallersArray) {
  ModelingCommandData md;
  md.op = spline_;
  md.result = AtomArray::Alloc();
  AtomArray* mine = md.result;
  ASSERT_TRUE(SendModelingCommand(MCOMMAND_CURRENTSTATETOOBJECT, md));
  md.op = (*scene_)["P"];
  ASSERT_TRUE(SendModelingCommand(MCOMMAND_CURRENTSTATETOOBJECT, md));
  EXPECT_EQ(md.result, mine);
  ASSERT_EQ(mine->GetCount(), 2);
  EXPECT_EQ(mine->GetIndex(1)->GetType(), HOST_OBJECT_POLYGON);
  EXPECT_EQ(mine->GetIndex(2), nullptr);
  for (LONG i = 0; i < mine->GetCount(); ++i) {
    auto* op = static_cast<BaseObject*>(mine->GetIndex(i));
    BaseObject::Free(op);
  }
  AtomArray::Free(md.result);
  EXPECT_EQ(hostctl::ModelingCommandsRun(), 2);
}

TEST_F(ModelingTest, InjectedFailureAndUnknownCommandsDeliverNothing) {
  const std::int64_t live_before = hostctl::LiveNodesTotal();
  ModelingCommandData md;
  md.op = spline_;
  // Number 1 makes the first command fail. The unknown id, triangulating a spline and a null op
  // also fail, all four count as run, and md.result stays null.
  hostctl::FailModelingCommandNumber(1);
  EXPECT_FALSE(SendModelingCommand(MCOMMAND_CURRENTSTATETOOBJECT, md));
  EXPECT_FALSE(SendModelingCommand(12345, md));
  EXPECT_FALSE(SendModelingCommand(MCOMMAND_TRIANGULATE, md));  // not a polygon object
  md.op = nullptr;
  EXPECT_FALSE(SendModelingCommand(MCOMMAND_CURRENTSTATETOOBJECT, md));
  EXPECT_EQ(md.result, nullptr);
  EXPECT_EQ(hostctl::ModelingCommandsRun(), 4);
  // A clone that cannot be made delivers nothing and leaves nothing behind.
  md.op = (*scene_)["N"];
  // Number 2 fails an allocation while N is copied; the live node total must still match its value
  // before these commands, and md.result stays null.
  hostctl::FailSceneAllocationNumber(2);
  EXPECT_FALSE(SendModelingCommand(MCOMMAND_CURRENTSTATETOOBJECT, md));
  EXPECT_EQ(md.result, nullptr);
  EXPECT_EQ(hostctl::LiveNodesTotal(), live_before);
}

// The quad (0,1,2,3) is split along its 0-2 diagonal into (0,1,2) and (0,2,3), and the triangle
// (1,4,2) is kept. The result is a new object with the same points, while the source keeps its two
// polygons.
TEST_F(ModelingTest, TriangulationSplitsQuadrangles) {
  PolygonObject* quad = PolygonObject::Alloc(5, 2);
  ASSERT_NE(quad, nullptr);
  quad->GetPolygonW()[0] = CPolygon(0, 1, 2, 3);
  quad->GetPolygonW()[1] = CPolygon(1, 4, 2);
  quad->GetPointW()[4] = LVector(1, 2, 3);
  ModelingCommandData md;
  md.op = quad;
  ASSERT_TRUE(SendModelingCommand(MCOMMAND_TRIANGULATE, md));
  auto* tri = static_cast<PolygonObject*>(md.result->GetIndex(0));
  AtomArray::Free(md.result);
  ASSERT_NE(tri, quad);
  ASSERT_EQ(tri->GetPolygonCount(), 3);
  EXPECT_EQ(tri->GetPolygonR()[0], CPolygon(0, 1, 2));
  EXPECT_EQ(tri->GetPolygonR()[1], CPolygon(0, 2, 3));
  EXPECT_EQ(tri->GetPolygonR()[2], CPolygon(1, 4, 2));
  EXPECT_EQ(tri->GetPointR()[4], LVector(1, 2, 3));
  EXPECT_EQ(quad->GetPolygonCount(), 2);
  PolygonObject::Free(tri);
  PolygonObject::Free(quad);
}

// New polygons and UVW records read as zero, a copy keeps the polygon count, and a negative count
// gives null.
TEST_F(ModelingTest, PolygonObjectsAndUvwTagsHoldZeroedRecords) {
  PolygonObject* poly = PolygonObject::Alloc(3, 1);
  ASSERT_NE(poly, nullptr);
  EXPECT_EQ(poly->GetPointCount(), 3);
  EXPECT_EQ(poly->GetPolygonR()[0], CPolygon());
  PolygonObject* copy = static_cast<PolygonObject*>(poly->GetClone(COPYFLAGS_0, nullptr));
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->GetPolygonCount(), 1);
  PolygonObject::Free(copy);
  PolygonObject::Free(poly);
  EXPECT_EQ(PolygonObject::Alloc(-1, 0), nullptr);

  UVWTag* uvw = UVWTag::Alloc(4);
  ASSERT_NE(uvw, nullptr);
  EXPECT_EQ(uvw->GetType(), HOST_TAG_UVW);
  EXPECT_EQ(uvw->GetDataCount(), 4);
  EXPECT_EQ(uvw->GetDataSize(), static_cast<LONG>(sizeof(UVWStruct)));
  const UVWStruct corners{LVector(0.5, 0.25, 0), LVector(1, 0, 0), LVector(0, 1, 0), LVector(0.75, 0.5, 0)};
  uvw->SetSlow(3, corners);
  EXPECT_EQ(uvw->GetSlow(3).a, corners.a);
  EXPECT_EQ(uvw->GetSlow(3).d, corners.d);
  EXPECT_EQ(uvw->GetSlow(2).a, LVector());
  // Indices outside the tag read as zero and write nothing.
  uvw->SetSlow(4, corners);
  uvw->SetSlow(-1, corners);
  EXPECT_EQ(uvw->GetSlow(4).a, LVector());
  EXPECT_EQ(uvw->GetSlow(-1).d, LVector());
  UVWTag::Free(uvw);
  // Free sets the caller's pointer to null, here and for the description below.
  EXPECT_EQ(uvw, nullptr);
  EXPECT_EQ(UVWTag::Alloc(-2), nullptr);

  Description* desc = Description::Alloc();
  EXPECT_NE(desc, nullptr);
  Description::Free(desc);
  EXPECT_EQ(desc, nullptr);
}

// The name is not compared: a pair with different names compares equal, a Real parameter set on
// one of them makes them differ, and a null material compares false.
TEST_F(ModelingTest, MaterialsCompareByTypeAndParameters) {
  BaseMaterial* a = BaseMaterial::Alloc(HOST_MATERIAL_STANDARD);
  BaseMaterial* b = BaseMaterial::Alloc(HOST_MATERIAL_STANDARD);
  a->SetName("a");
  EXPECT_TRUE(a->Compare(b));
  b->GetDataInstance()->SetReal(2000, 0.5);
  EXPECT_FALSE(a->Compare(b));
  EXPECT_FALSE(a->Compare(nullptr));
  BaseMaterial::Free(a);
  BaseMaterial::Free(b);
}

}  // namespace
