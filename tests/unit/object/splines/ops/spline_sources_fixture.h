// A document holding one object of every kind of spline source, for the
// fetch and instance tests:
//
//   S  spline at (1,0,0), points (0,0,0) (0,7,0)
//   G  spline generator at (0,2,0), contour (0,0,0) (0,0,9)
//   I  instance of S at (0,0,3);  J  instance of I at (0,4,0)
//   X, Y  instances of each other;  K  instance of G
//   N  null at (5,0,0) with the spline C at (0,0,2) under it
//   P  polygon object;  E  instance with an empty link
#pragma once

#include <memory>

#include "hostctl/registry.h"
#include "hostctl/scene_fixture.h"
#include "unit/object/splines/ops/spline_ops_fixture.h"

inline constexpr LONG kTestSplineGenerator = 1000501;

class TwoPointContour : public ObjectData {
 public:
  SplineObject* GetContour(BaseObject*, BaseDocument*, Real, BaseThread*) override {
    SplineObject* contour = SplineObject::Alloc(2, SPLINETYPE_LINEAR);
    if (contour) contour->GetPointW()[1] = LVector(0, 0, 9);
    return contour;
  }
};

inline NodeData* AllocTwoPointContour() { return new TwoPointContour; }

// Registers a spline generator whose contour is TwoPointContour's.
inline Bool RegisterTestSplineGenerator(LONG id) {
  ObjectPluginRecord rec;
  rec.info = OBJECT_GENERATOR | OBJECT_ISSPLINE;
  rec.alloc = &AllocTwoPointContour;
  rec.destructor = &BaseData::Destructor;
  rec.GetContour = &ObjectData::GetContour;
  return GeRegisterPlugin(PLUGINTYPE_OBJECT, id, "Test spline generator", &rec, sizeof rec);
}

class SplineSourcesTest : public SplineOpsTest {
 protected:
  void SetUp() override {
    SplineOpsTest::SetUp();
    ASSERT_TRUE(RegisterTestSplineGenerator(kTestSplineGenerator));
    using hostctl::Obj;
    scene_ = std::make_unique<hostctl::SceneFixture>(std::vector<hostctl::ObjectSpec>{
        Obj("I", HOST_OBJECT_INSTANCE).Ml(MatrixMove({0, 0, 3})), Obj("J", HOST_OBJECT_INSTANCE).Ml(MatrixMove({0, 4, 0})),
        Obj("X", HOST_OBJECT_INSTANCE), Obj("Y", HOST_OBJECT_INSTANCE), Obj("K", HOST_OBJECT_INSTANCE),
        Obj("N").Ml(MatrixMove({5, 0, 0})), Obj("P", HOST_OBJECT_POLYGON), Obj("E", HOST_OBJECT_INSTANCE)});
    BaseDocument* doc = scene_->doc();
    SplineObject* s = spline_test::MakeSpline({{0, 0, 0}, {0, 7, 0}});
    s->SetName("S");
    s->SetMl(MatrixMove({1, 0, 0}));
    doc->InsertObject(s, nullptr, nullptr);
    BaseObject* g = BaseObject::Alloc(kTestSplineGenerator);
    g->SetName("G");
    g->SetMl(MatrixMove({0, 2, 0}));
    doc->InsertObject(g, nullptr, nullptr);
    (void)g->GetRealSpline();  // the generator makes its contour once and keeps it
    SplineObject* c = spline_test::MakeSpline({{0, 0, 0}, {3, 0, 0}});
    c->SetName("C");
    c->SetMl(MatrixMove({0, 0, 2}));
    doc->InsertObject(c, Named("N"), nullptr);
    Link("I", "S");
    Link("J", "I");
    Link("X", "Y");
    Link("Y", "X");
    Link("K", "G");
  }

  BaseObject* Named(const char* name) const { return scene_->doc()->SearchObject(name); }
  void Link(const char* from, const char* to) {
    Named(from)->GetDataInstance()->SetLink(INSTANCEOBJECT_LINK, Named(to));
  }

  hostctl::RegistryGuard registry_;
  std::unique_ptr<hostctl::SceneFixture> scene_;
};
