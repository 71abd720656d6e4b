// A chaining generator "Chain" in a document, over a child tree a test
// describes with hostctl::Obj; every spline of the tree gets a straight line
// of length 10 unless the test gives it other points. The module is
// registered and the spline pool empty on both ends.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "hostctl/scene.h"
#include "hostctl/scene_fixture.h"
#include "object/generators/chain/Smplconc.h"
#include "object/generators/chain/chain_geometry.h"
#include "object/generators/chain/chain_inputs.h"
#include "unit/object/module/registered_module.h"
#include "unit/object/splines/ops/spline_test_support.h"

namespace chain_test {

using hostctl::Obj;
using hostctl::ObjectSpec;

using spline_test::Near;

inline void ExpectPoints(const std::vector<LVector>& got, const std::vector<LVector>& want, Real tolerance = 1e-6) {
  ASSERT_EQ(got.size(), want.size());
  for (std::size_t k = 0; k < want.size(); ++k) {
    EXPECT_TRUE(Near(got[k], want[k], tolerance))
        << "point " << k << ": (" << got[k].x << ", " << got[k].y << ", " << got[k].z << ") instead of ("
        << want[k].x << ", " << want[k].y << ", " << want[k].z << ")";
  }
}

using spline_test::SegmentPoints;

// The 8 points of a line from a to b at k/7.
inline std::vector<LVector> Line8(const LVector& a, const LVector& b) {
  std::vector<LVector> points;
  for (int k = 0; k < 8; ++k) points.push_back(a + (b - a) * (k / 7.0));
  return points;
}

// Gives a spline of the scene its points (a linear, open spline).
inline void SetPoints(BaseObject* op, const std::vector<LVector>& points) {
  ASSERT_NE(op, nullptr);
  ASSERT_EQ(op->GetType(), HOST_OBJECT_SPLINE);
  auto* spline = static_cast<SplineObject*>(op);
  ASSERT_TRUE(spline->ResizeObject(static_cast<LONG>(points.size()), 0));
  for (std::size_t k = 0; k < points.size(); ++k) spline->GetPointW()[k] = points[k];
}

inline ObjectSpec Chain(std::vector<ObjectSpec> children) {
  return Obj("Chain", plugin_ids::chaining_generator).Children(std::move(children));
}
inline ObjectSpec Spline(const std::string& name) { return Obj(name, HOST_OBJECT_SPLINE); }

class ChainFixture : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(module_.ok()); }
  void TearDown() override {
    SplineObject::Free(result_);
    scene_.reset();
  }

  // Builds the scene: the generator over `children`; the k-th spline of the
  // tree (pre-order) runs from (100k, 0, 0) to (100k + 10, 0, 0).
  void Build(std::vector<ObjectSpec> children) {
    scene_ = std::make_unique<hostctl::SceneFixture>(std::vector<ObjectSpec>{Chain(std::move(children))});
    ASSERT_TRUE(scene_->ok());
    int k = 0;
    GiveLines(op()->GetDown(), k);
  }

  BaseObject* op() const { return (*scene_)["Chain"]; }
  BaseObject* operator[](const std::string& name) const { return (*scene_)[name]; }
  BaseContainer& settings() { return *op()->GetDataInstance(); }
  Simpadd_EXPeriment& chain() { return *static_cast<Simpadd_EXPeriment*>(op()->GetNodeData()); }

  // The generator's output, kept for the test's end.
  SplineObject* Evaluate() {
    SplineObject::Free(result_);
    result_ = chain().GetContour(op(), op()->GetDocument(), 0.0, nullptr);
    return result_;
  }
  // The output with the segments switch and the trim switch set.
  SplineObject* Evaluate(Real start, Real end, Bool segments, Bool trim_each) {
    settings().SetReal(SIMPADD_START, start);
    settings().SetReal(SIMPADD_END, end);
    settings().SetBool(SIMPADD_SEGMENTS, segments);
    settings().SetBool(SIMPADD_TRIM_EACH, trim_each);
    return Evaluate();
  }

  // Each input by the name of the scene object whose spline it holds: its
  // own spline, or "<name> output" for a generator's contour; "other" for a
  // spline of no scene object.
  std::vector<std::string> InputNames(SaEXP_GC_inobjlist& inputs) {
    std::vector<std::string> names;
    for (LONG i = 0; i < inputs.handles.count(); ++i) names.push_back(NameOf(inputs.handles[i].get_spline()));
    return names;
  }

  spline_test::SplinePoolGuard pool_;
  RegisteredModule module_;
  std::unique_ptr<hostctl::SceneFixture> scene_;
  SplineObject* result_ = nullptr;

 private:
  static void GiveLines(BaseObject* first, int& k) {
    for (BaseObject* o = first; o; o = o->GetNext()) {
      if (o->GetType() == HOST_OBJECT_SPLINE) {
        SetPoints(o, {LVector(100.0 * k, 0, 0), LVector(100.0 * k + 10, 0, 0)});
        ++k;
      }
      GiveLines(o->GetDown(), k);
    }
  }

  std::string NameOf(const SplineObject* spline) {
    std::string found = "other";
    Find(op()->GetDocument()->GetFirstObject(), spline, found);
    return found;
  }
  static void Find(BaseObject* first, const SplineObject* spline, std::string& found) {
    for (BaseObject* o = first; o; o = o->GetNext()) {
      if (o == spline) found = o->GetName().str();
      // The generator under test (at the top) is never asked: that would build it.
      const bool nested_generator =
          o->GetUp() && o->GetType() != HOST_OBJECT_SPLINE && (o->GetInfo() & OBJECT_ISSPLINE);
      if (nested_generator && o->GetRealSpline() == spline) {
        found = o->GetName().str() + " output";
      }
      Find(o->GetDown(), spline, found);
    }
  }
};

}  // namespace chain_test
