// A grid generator object, out of any document, with child splines put under
// it by the test; an empty spline pool on both ends. Both distribution modes
// are set to even spacing, so sample positions are the same from every
// sampler: 0, 1/2, 1 for three samples.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "object/framework/gravitation.h"
#include "unit/object/module/registered_module.h"
#include "unit/object/splines/ops/spline_test_support.h"
#include "object/framework/grid/gravitation_gridwork.h"

namespace grid_test {

inline std::string NameOf(const BaseList2D* node) { return node ? node->GetName().str() : "<none>"; }

inline std::vector<BaseObject*> Children(BaseObject* parent) {
  std::vector<BaseObject*> children;
  for (BaseObject* child = parent ? parent->GetDown() : nullptr; child; child = child->GetNext()) {
    children.push_back(child);
  }
  return children;
}

inline std::vector<std::string> ChildNames(BaseObject* parent) {
  std::vector<std::string> names;
  for (BaseObject* child : Children(parent)) names.push_back(NameOf(child));
  return names;
}

inline LMatrix Moved(const LVector& offset) {
  LMatrix m;
  m.off = offset;
  return m;
}

using spline_test::SegmentPoints;

inline SplineObject* AsSpline(BaseObject* op) {
  return op && op->GetType() == HOST_OBJECT_SPLINE ? static_cast<SplineObject*>(op) : nullptr;
}

class GridFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(module_.ok());
    op_ = NewGrid();
    ASSERT_NE(op_, nullptr);
  }
  void TearDown() override { BaseObject::Free(op_); }

 public:
  // A grid generator with even spacing in both directions.
  static BaseObject* NewGrid() {
    BaseObject* grid = BaseObject::Alloc(Gravitation_::grid_plugin_id);
    if (!grid) return nullptr;
    grid->GetDataInstance()->SetLong(609070, 1);
    grid->GetDataInstance()->SetLong(809070, 1);
    return grid;
  }
  static Gravitation_& NodeOf(BaseObject* op) { return *static_cast<Gravitation_*>(op->GetNodeData()); }
  Gravitation_& grid() { return NodeOf(op_); }
  static void Set(BaseObject* op, LONG id, LONG value) { op->GetDataInstance()->SetLong(id, value); }
  void Set(LONG id, LONG value) { Set(op_, id, value); }

  // A spline under parent, after its other children; segment records when given.
  static SplineObject* AddSpline(BaseObject* parent, const std::vector<LVector>& points,
                                 const std::vector<Segment>& segments = {}) {
    SplineObject* spline =
        segments.empty() ? spline_test::MakeSpline(points) : spline_test::MakeSegmented(points, segments);
    if (spline) spline->InsertUnderLast(parent);
    return spline;
  }
  // The points and segment records of `segments` runs of two points each:
  // run k of row i runs from (100k, 0, 10i) to (100k + 60, 0, 10i).
  struct RunsOfTwo {
    std::vector<LVector> points;
    std::vector<Segment> records;
  };
  static RunsOfTwo RunsOfTwoPoints(int i, int segments) {
    RunsOfTwo runs;
    for (int k = 0; k < segments; ++k) {
      runs.points.push_back(LVector(100.0 * k, 0, 10.0 * i));
      runs.points.push_back(LVector(100.0 * k + 60, 0, 10.0 * i));
      runs.records.push_back({2, FALSE});
    }
    return runs;
  }
  // Child i of `segments` such runs (segment records only for more than one).
  static SplineObject* AddSegmentedChild(BaseObject* parent, int i, int segments) {
    const RunsOfTwo runs = RunsOfTwoPoints(i, segments);
    return AddSpline(parent, runs.points, segments > 1 ? runs.records : std::vector<Segment>{});
  }
  // Straight splines from x = 0 to 300 at z = 0, 100, 200, ...
  static void AddStraightInputs(BaseObject* parent, int count = 3) {
    for (int i = 0; i < count; ++i) AddSpline(parent, {LVector(0, 0, 100.0 * i), LVector(300, 0, 100.0 * i)});
  }

 protected:
  // The whole build of the grid object.
  BaseObject* Build() { return grid().Obvious_GetVirtualObjects_A_II(op_, nullptr); }

  // A work record as the builders start it, from the generator's settings.
  void StartWork(Hrun_evaluateparms& work) {
    grid().process_user_settings(op_);
    grid().grid_fill_work_common(op_, work);
  }
  // One run of the evaluation core on the record.
  BaseObject* RunCore(Hrun_evaluateparms& work) {
    return grid().Obvious_GetVirtualObjects_A_II_handle_U_V_UV_list_or_segmented(op_, nullptr, 0, nullptr, 48, work);
  }
  static void Release(Hrun_evaluateparms& work) {
    work.erase_splines();
    work.erase_work_memory();
  }

  spline_test::SplinePoolGuard pool_;
  RegisteredModule module_;
  BaseObject* op_ = nullptr;
};

}  // namespace grid_test
