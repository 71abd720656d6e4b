// A sweep object with children built in a few lines, and its runtime record
// prepared the way an evaluation prepares it: parameters read, record made,
// inputs found.
#pragma once

#include <cstdint>
#include <vector>

#include "hostsdk/hs_inexclude.h"
#include "object/generators/sweep/supsweep_ids.h"
#include "object/generators/sweep/supsweep_runtime.h"
#include "unit/object/failing_allocations.h"
#include "unit/object/generators/sweep/sweep_fixture.h"
#include "unit/object/splines/ops/spline_test_support.h"

namespace sweep_test {

class SweepRuntimeFixture : public SweepObjectFixture {
 protected:
  using Truntime = SuperSweep_EXPeriment::Truntime_daten;

  // The record goes before the children whose splines it holds.
  void TearDown() override {
    if (op_) sweep().release_runtime_daten();
    SweepObjectFixture::TearDown();
  }

  // A new object of that type under parent (the sweep when null), last.
  BaseObject* Add(LONG type = HOST_OBJECT_NULL, BaseObject* parent = nullptr) {
    BaseObject* object = BaseObject::Alloc(type);
    if (object) object->InsertUnderLast(parent ? parent : op_);
    return object;
  }
  // A straight spline along x, one segment of that length per entry, each
  // segment starting 1000 further along y; last under the sweep.
  SplineObject* AddPath(const std::vector<Real>& lengths) {
    std::vector<LVector> points;
    std::vector<Segment> segments;
    for (size_t k = 0; k < lengths.size(); ++k) {
      const Real y = 1000.0 * static_cast<Real>(k);
      points.push_back(LVector(0, y, 0));
      points.push_back(LVector(lengths[k], y, 0));
      segments.push_back(Segment{2, FALSE});
    }
    SplineObject* path = lengths.size() == 1 ? spline_test::MakeSpline(points)
                                             : spline_test::MakeSegmented(points, segments);
    if (path) path->InsertUnderLast(op_);
    return path;
  }
  // A selection object naming `named`, last under parent (the sweep when null).
  BaseObject* AddSelection(const std::vector<BaseObject*>& named, BaseObject* parent = nullptr) {
    BaseObject* selection = Add(HOST_OBJECT_SELECTION, parent);
    if (!selection) return nullptr;
    InExcludeData names;
    for (BaseObject* object : named) names.InsertObject(object, 0);
    selection->GetDataInstance()->SetData(SELECTIONOBJECT_LIST, GeData(names));
    return selection;
  }

  // Reads the parameters, makes a fresh record and finds the inputs; answers
  // what the input search answered.
  Bool Prepare() {
    sweep().SuperSweep_EXPeriment_process_user_settings(op_);
    sweep().create_ptr_A_Truntime_daten();
    if (!sweep().runtime_daten) return FALSE;
    LONG code = 0;
    return sweep().SuperSweep_EXPeriment_check_input_and_settings(op_, nullptr, code);
  }
  LONG Step(LONG step) { return sweep().SuperSweep_EXPeriment_init_Truntime_datenrec(step, 0, nullptr); }
  Truntime& rt() { return *sweep().runtime_daten; }

  // The part objects of the table's filled entries and their shared entries.
  std::vector<BaseObject*> Parts() {
    std::vector<BaseObject*> parts;
    for (LONG i = 0; i < rt().part_table->filled; ++i) parts.push_back(rt().part_table->entries[i].part);
    return parts;
  }
  std::vector<LONG> SharedEntries() {
    std::vector<LONG> shared;
    for (LONG i = 0; i < rt().part_table->filled; ++i) shared.push_back(rt().part_table->entries[i].shared_entry);
    return shared;
  }

  template <class Work, class Release>
  void ExpectEveryFailingAllocationLeavesNothing(Work work, Release release) {
    ::ExpectEveryFailingAllocationLeavesNothing(work, release);
  }

  hostctl::SplineGuard splines_;
};

}  // namespace sweep_test
