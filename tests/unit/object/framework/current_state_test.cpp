// Copying the current state of a spline or polygon object into a held object.
#include <gtest/gtest.h>

#include "object/framework/gravitation_currentstate.h"
#include "unit/object/splines/ops/spline_sources_fixture.h"

namespace {

// The id under which the polygon test registers ThreePointPolygon and allocates its generator.
constexpr LONG kPolygonGenerator = 1000511;

class ThreePointPolygon : public ObjectData {
 public:
  // Each call hands back a new object with three points and one polygon, which the host then keeps
  // as the generator's cache.
  BaseObject* GetVirtualObjects(BaseObject*, HierarchyHelp*) override { return PolygonObject::Alloc(3, 1); }
};

NodeData* AllocThreePointPolygon() { return new ThreePointPolygon; }

class CurrentStateTest : public SplineSourcesTest {};

TEST_F(CurrentStateTest, SplineStateIsCopiedAtTheSourcesPlace) {
  auto* c = static_cast<SplineObject*>(Named("C"));
  SplineObject* target = SplineObject::Alloc(0, SPLINETYPE_LINEAR);
  const std::int64_t splines = spline_test::LiveSplines();
  // With the fourth argument 1 the copy is skipped. With 0 the two points arrive, placed at the
  // source's global offset, and the target gets interpolation 0 while the source keeps its own.
  CurrentStateToObject_Spline(c, scene_->doc(), target, 1, 0, 0, 0);
  EXPECT_EQ(target->GetPointCount(), 0) << "copy skipped";
  CurrentStateToObject_Spline(c, scene_->doc(), target, 0, 0, 0, 0);
  ASSERT_EQ(target->GetPointCount(), 2);
  EXPECT_EQ(target->GetPointR()[1], LVector(3, 0, 0));
  EXPECT_EQ(target->GetMg().off, LVector(5, 0, 2));
  EXPECT_EQ(target->GetDataInstance()->GetLong(SPLINEOBJECT_INTERPOLATION), 0);
  EXPECT_EQ(c->GetDataInstance()->GetLong(SPLINEOBJECT_INTERPOLATION), SPLINEOBJECT_INTERPOLATION_NATURAL);
  EXPECT_EQ(spline_test::LiveSplines(), splines) << "clone and baked state are gone";
  CurrentStateToObject_Spline(nullptr, scene_->doc(), target, 0, 0, 0, 0);
  // The next modeling command is refused; the call must still leave no spline behind.
  hostctl::FailModelingCommandNumber(1);
  CurrentStateToObject_Spline(c, scene_->doc(), target, 0, 0, CURRENTSTATE_KEEP_INTERMEDIATE, 0);
  EXPECT_EQ(spline_test::LiveSplines(), splines);
  SplineObject::Free(target);
}

TEST_F(CurrentStateTest, PolygonStateComesFromTheDeformedCopyTheCacheOrTheObject) {
  BaseObject* p = Named("P");
  p->SetMl(MatrixMove({0, 0, 8}));
  PolygonObject* target = PolygonObject::Alloc(0, 0);
  // With neither a cache nor a deformed copy, the target gets no points but still takes the
  // source's position.
  CurrentStateToObject_Polygon(p, scene_->doc(), target);
  EXPECT_EQ(target->GetPointCount(), 0);
  EXPECT_EQ(target->GetMg().off, LVector(0, 0, 8));

  ObjectPluginRecord rec;
  rec.info = OBJECT_GENERATOR;
  rec.alloc = &AllocThreePointPolygon;
  rec.GetVirtualObjects = &ObjectData::GetVirtualObjects;
  ASSERT_TRUE(GeRegisterPlugin(PLUGINTYPE_OBJECT, kPolygonGenerator, "Polygon generator", &rec, sizeof rec));
  BaseObject* generator = BaseObject::Alloc(kPolygonGenerator);
  scene_->doc()->InsertObject(generator, nullptr, nullptr);
  generator->SetMl(MatrixMove({0, 1, 0}));
  // Evaluating the generator builds its cache, which supplies the three points.
  hostctl::EvaluateGenerator(generator);
  ASSERT_NE(generator->GetCache(), nullptr);
  CurrentStateToObject_Polygon(generator, scene_->doc(), target);
  EXPECT_EQ(target->GetPointCount(), 3);
  EXPECT_EQ(target->GetMg().off, LVector(0, 1, 0));

  // A deformed copy wins over the object: the five points come from it, while the position stays
  // the source's.
  hostctl::SetObjectDeformCache(p, PolygonObject::Alloc(5, 1));
  CurrentStateToObject_Polygon(p, scene_->doc(), target);
  EXPECT_EQ(target->GetPointCount(), 5);
  EXPECT_EQ(target->GetMg().off, LVector(0, 0, 8));
  EXPECT_EQ(hostctl::LiveNodes(HOST_OBJECT_POLYGON), 4) << "source, its deformed copy, the cache, target";
  CurrentStateToObject_Polygon(nullptr, scene_->doc(), target);
  PolygonObject::Free(target);
}

TEST_F(CurrentStateTest, EveryBakedObjectGoesUnderTheTarget) {
  BaseObject* target = BaseObject::Alloc(HOST_OBJECT_NULL);
  // The baked result goes under the target as a null with a spline below it.
  CurrentStateToObject_Polygon2(Named("N"), scene_->doc(), target);
  ASSERT_NE(target->GetDown(), nullptr);
  EXPECT_EQ(target->GetDown()->GetType(), HOST_OBJECT_NULL);
  EXPECT_EQ(target->GetDown()->GetDown()->GetType(), HOST_OBJECT_SPLINE);
  const std::int64_t nulls = hostctl::LiveNodes(HOST_OBJECT_NULL);
  // A null target and a refused modeling command must each leave no extra null object behind.
  CurrentStateToObject_Polygon2(Named("N"), scene_->doc(), nullptr);
  hostctl::FailModelingCommandNumber(1);
  CurrentStateToObject_Polygon2(Named("N"), scene_->doc(), target);
  EXPECT_EQ(hostctl::LiveNodes(HOST_OBJECT_NULL), nulls) << "nothing left behind";
  BaseObject::Free(target);
}

}  // namespace
