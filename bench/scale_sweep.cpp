// The sweep generator's scene scaled by the parts it places: a path of n
// two-point segments (ten placements on each, the default) and a triangle,
// placed as copies so that the output holds the parts' points.
#include "object/framework/plugin_ids.h"
#include "object/generators/sweep/supsweep_ids.h"
#include "scene_scaler.h"

namespace {

// A triangle part of edge 40.
PolygonObject* Triangle() {
  PolygonObject* triangle = PolygonObject::Alloc(3, 1);
  if (!triangle || !triangle->GetPointW() || !triangle->GetPolygonW()) {
    PolygonObject::Free(triangle);
    return nullptr;
  }
  triangle->GetPointW()[1] = LVector(40, 0, 0);
  triangle->GetPointW()[2] = LVector(0, 40, 0);
  triangle->GetPolygonW()[0] = CPolygon(0, 1, 2);
  return triangle;
}

BaseDocument* SweepOf(LONG segments) {
  BaseDocument* doc = BaseDocument::Alloc();
  BaseObject* sweep = doc ? BaseObject::Alloc(plugin_ids::sweep_generator) : nullptr;
  if (!sweep) {
    BaseDocument::Free(doc);
    return nullptr;
  }
  sweep->GetDataInstance()->SetLong(sweep_ids::output_kind, sweep_ids::output_copies);
  doc->InsertObject(sweep, nullptr, nullptr);
  SplineObject* path = scene_scaler::SegmentedSpline(
      segments, 2, [](LONG k, LONG s) { return LVector(1000.0 * k, 100.0 * s, 0); });
  PolygonObject* part = path ? Triangle() : nullptr;
  if (path) path->InsertUnderLast(sweep);
  if (!part) {
    BaseDocument::Free(doc);
    return nullptr;
  }
  part->InsertUnderLast(sweep);
  return doc;
}

void ScaleSweep(benchmark::State& state) { scene_scaler::RunScale(state, {SweepOf}, {25, 50, 100, 200, 400}); }
BENCHMARK(ScaleSweep)->Iterations(5)->Unit(benchmark::kMillisecond);

}  // namespace
