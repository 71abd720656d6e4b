// The spline an object stands for: a spline itself, or the contour of an
// object plug-in registered as a spline, owned by that object.
#include <gtest/gtest.h>

#include <ostream>

#include "hostctl/registry.h"
#include "hostctl/scene.h"
#include "support/param_name.h"

namespace {

// IDs for the plug-ins that SetUp registers. kPlainPlugin lacks OBJECT_ISSPLINE, and
// kSilentSplinePlugin has that flag but no GetContour, so neither should yield a contour.
constexpr LONG kContourPlugin = 1000201;
constexpr LONG kPlainPlugin = 1000202;
constexpr LONG kSilentSplinePlugin = 1000203;
constexpr LONG kDepthContourPlugin = 1000204;     // its contour reaches as deep as its parameter
constexpr LONG kDepthGeneratorPlugin = 1000205;  // the same, and builds its cache itself
// Parameter ID that DepthContour reads and the follow test sets.
constexpr LONG kDepth = 1000;

// Counts every ContourMaker::GetContour call. SetUp resets it, so one test can require exactly one
// call over two GetRealSpline queries (the contour is kept) and another can require none at all.
int g_contours_made = 0;

class ContourMaker : public ObjectData {
 public:
  // Ignores its arguments and returns a new two-point linear spline whose second point is (0, 0,
  // 9), the value the keep test reads back, or null when the allocation fails.
  SplineObject* GetContour(BaseObject* op, BaseDocument* doc, Real lod, BaseThread* bt) override {
    (void)op;
    (void)doc;
    (void)lod;
    (void)bt;
    ++g_contours_made;
    SplineObject* contour = SplineObject::Alloc(2, SPLINETYPE_LINEAR);
    if (contour) contour->GetPointW()[1] = LVector(0, 0, 9);
    return contour;
  }
};

NodeData* AllocContourMaker() { return new ContourMaker; }

// A contour that follows the object's parameter kDepth; as a generator its
// cache is an empty null.
class DepthContour : public ObjectData {
 public:
  // The second point's z is the object's kDepth value, defaulting to 1.0. Setting 9 and then 5
  // therefore gives depths 9 and 5, which lets the follow test tell an old contour from a new one.
  SplineObject* GetContour(BaseObject* op, BaseDocument*, Real, BaseThread*) override {
    SplineObject* contour = SplineObject::Alloc(2, SPLINETYPE_LINEAR);
    if (contour) contour->GetPointW()[1] = LVector(0, 0, op->GetDataInstance()->GetReal(kDepth, 1.0));
    return contour;
  }
  // Reached only when RegisterDepthContour wires it in, that is for kDepthGeneratorPlugin.
  BaseObject* GetVirtualObjects(BaseObject*, HierarchyHelp*) override { return BaseObject::Alloc(HOST_OBJECT_NULL); }
};

NodeData* AllocDepthContour() { return new DepthContour; }

// GetContour is always set and GetVirtualObjects only on request, so the two follow cases differ
// in nothing else.
Bool RegisterDepthContour(LONG id, bool with_virtual_objects) {
  ObjectPluginRecord rec;
  rec.info = OBJECT_GENERATOR | OBJECT_ISSPLINE;
  rec.alloc = &AllocDepthContour;
  rec.destructor = &BaseData::Destructor;
  rec.GetContour = &ObjectData::GetContour;
  if (with_virtual_objects) rec.GetVirtualObjects = &ObjectData::GetVirtualObjects;
  return GeRegisterPlugin(PLUGINTYPE_OBJECT, id, "Depth contour", &rec, sizeof rec);
}

// Every plug-in made here shares AllocContourMaker, so their different answers come only from info
// and from whether GetContour is in the record.
Bool Register(LONG id, LONG info, bool with_contour) {
  ObjectPluginRecord rec;
  rec.info = info;
  rec.alloc = &AllocContourMaker;
  rec.destructor = &BaseData::Destructor;
  if (with_contour) rec.GetContour = &ObjectData::GetContour;
  return GeRegisterPlugin(PLUGINTYPE_OBJECT, id, "Contour", &rec, sizeof rec);
}

class RealSplineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    g_contours_made = 0;
    ASSERT_TRUE(Register(kContourPlugin, OBJECT_GENERATOR | OBJECT_ISSPLINE, true));
    ASSERT_TRUE(Register(kPlainPlugin, OBJECT_GENERATOR, true));
    ASSERT_TRUE(Register(kSilentSplinePlugin, OBJECT_GENERATOR | OBJECT_ISSPLINE, false));
    ASSERT_TRUE(RegisterDepthContour(kDepthContourPlugin, false));
    ASSERT_TRUE(RegisterDepthContour(kDepthGeneratorPlugin, true));
  }
  // A contour an object keeps must be freed with that object, so no spline node may outlive a
  // test.
  void TearDown() override { EXPECT_EQ(hostctl::LiveNodes(HOST_OBJECT_SPLINE), 0); }

  hostctl::SceneGuard scene_guard_;
  hostctl::RegistryGuard registry_;
};

TEST_F(RealSplineTest, SplineAnswersItself) {
  SplineObject* spline = SplineObject::Alloc(3, SPLINETYPE_CUBIC);
  BaseObject* as_object = spline;
  EXPECT_EQ(as_object->GetRealSpline(), spline);
  SplineObject::Free(spline);
}

TEST_F(RealSplineTest, SplinePluginAnswersItsContourAndKeepsIt) {
  BaseObject* op = BaseObject::Alloc(kContourPlugin);
  ASSERT_NE(op, nullptr);
  SplineObject* contour = op->GetRealSpline();
  ASSERT_NE(contour, nullptr);
  EXPECT_EQ(contour->GetPointR()[1], LVector(0, 0, 9));
  EXPECT_EQ(op->GetRealSpline(), contour);
  EXPECT_EQ(g_contours_made, 1);
  // The kept contour hangs under no parent, and it is the only spline node alive.
  EXPECT_EQ(contour->GetUp(), nullptr);
  EXPECT_EQ(hostctl::LiveNodes(HOST_OBJECT_SPLINE), 1);
  BaseObject::Free(op);
}

TEST_F(RealSplineTest, OtherObjectsAnswerNull) {
  // The braces give every element the type LONG, so the initializer list has one element type.
  for (LONG type : {kPlainPlugin, kSilentSplinePlugin, LONG{HOST_OBJECT_NULL}, LONG{HOST_OBJECT_POLYGON}}) {
    BaseObject* op = BaseObject::Alloc(type);
    ASSERT_NE(op, nullptr);
    EXPECT_EQ(op->GetRealSpline(), nullptr) << type;
    BaseObject::Free(op);
  }
  EXPECT_EQ(g_contours_made, 0);
}

struct FollowCase {
  const char* name;
  LONG type;
};
// Lets gtest print the case name in test output.
void PrintTo(const FollowCase& c, std::ostream* os) { *os << c.name; }

class RealSplineFollowTest : public RealSplineTest, public ::testing::WithParamInterface<FollowCase> {};

// Gives -1 for a null contour, so a missing contour fails the comparison instead of being
// dereferenced.
Real Depth(const SplineObject* contour) { return contour ? contour->GetPointR()[1].z : -1; }

// The contour is the one of the latest evaluation that gave the object a new
// output; the one handed out before is freed with it.
TEST_P(RealSplineFollowTest, ContourFollowsTheEvaluation) {
  // The totals bracket the test. After the second evaluation the count must equal the one after
  // the first, so the replaced contour was freed; after the document is freed, the count must be
  // back at the start.
  const std::int64_t live_at_start = hostctl::LiveNodesTotal();
  BaseDocument* doc = BaseDocument::Alloc();
  ASSERT_NE(doc, nullptr);
  BaseObject* op = BaseObject::Alloc(GetParam().type);
  ASSERT_NE(op, nullptr);
  doc->InsertObject(op, nullptr, nullptr);
  op->GetDataInstance()->SetReal(kDepth, 9);
  ASSERT_TRUE(doc->ExecutePasses(nullptr, FALSE, FALSE, TRUE, 0));
  EXPECT_EQ(Depth(op->GetRealSpline()), 9);
  const std::int64_t live_with_contour = hostctl::LiveNodesTotal();

  op->GetDataInstance()->SetReal(kDepth, 5);
  ASSERT_TRUE(doc->ExecutePasses(nullptr, FALSE, FALSE, TRUE, 0));
  SplineObject* contour = op->GetRealSpline();
  EXPECT_EQ(Depth(contour), 5);
  // Asking again hands out the same contour, not a new one.
  EXPECT_EQ(op->GetRealSpline(), contour);
  EXPECT_EQ(hostctl::LiveNodesTotal(), live_with_contour);

  BaseDocument::Free(doc);
  EXPECT_EQ(hostctl::LiveNodesTotal(), live_at_start);
}

INSTANTIATE_TEST_SUITE_P(Plugins, RealSplineFollowTest,
                         ::testing::Values(FollowCase{"ContourOnly", kDepthContourPlugin},
                                           FollowCase{"WithVirtualObjects", kDepthGeneratorPlugin}),
                         ParamName());

}  // namespace
