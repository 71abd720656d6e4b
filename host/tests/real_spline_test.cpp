// The spline an object stands for: a spline itself, or the contour of an
// object plug-in registered as a spline, owned by that object.
#include <gtest/gtest.h>

#include "hostctl/registry.h"
#include "hostctl/scene.h"

namespace {

constexpr LONG kContourPlugin = 1000201;
constexpr LONG kPlainPlugin = 1000202;
constexpr LONG kSilentSplinePlugin = 1000203;

int g_contours_made = 0;

class ContourMaker : public ObjectData {
 public:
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
  }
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
  EXPECT_EQ(contour->GetUp(), nullptr);
  EXPECT_EQ(hostctl::LiveNodes(HOST_OBJECT_SPLINE), 1);
  BaseObject::Free(op);
}

TEST_F(RealSplineTest, OtherObjectsAnswerNull) {
  for (LONG type : {kPlainPlugin, kSilentSplinePlugin, LONG{HOST_OBJECT_NULL}, LONG{HOST_OBJECT_POLYGON}}) {
    BaseObject* op = BaseObject::Alloc(type);
    ASSERT_NE(op, nullptr);
    EXPECT_EQ(op->GetRealSpline(), nullptr) << type;
    BaseObject::Free(op);
  }
  EXPECT_EQ(g_contours_made, 0);
}

}  // namespace
