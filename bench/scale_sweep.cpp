// The sweep generator's scene scaled by the parts it places: a path of n
// two-point segments (ten placements on each, the default) and a box part,
// placed as copies so that the output holds the parts' points.
#include "object/framework/plugin_ids.h"
#include "object/generators/sweep/supsweep_ids.h"
#include "scene_scaler.h"

namespace {

// A box of edge 40 around the origin: eight points, six quads.
PolygonObject* Box() {
  PolygonObject* box = PolygonObject::Alloc(8, 6);
  if (!box || !box->GetPointW() || !box->GetPolygonW()) {
    PolygonObject::Free(box);
    return nullptr;
  }
  LVector* p = box->GetPointW();
  for (LONG i = 0; i < 8; ++i) p[i] = LVector(i & 1 ? 20 : -20, i & 2 ? 20 : -20, i & 4 ? 20 : -20);
  CPolygon* v = box->GetPolygonW();
  v[0] = CPolygon(0, 1, 3, 2);
  v[1] = CPolygon(4, 6, 7, 5);
  v[2] = CPolygon(0, 4, 5, 1);
  v[3] = CPolygon(2, 3, 7, 6);
  v[4] = CPolygon(0, 2, 6, 4);
  v[5] = CPolygon(1, 5, 7, 3);
  return box;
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
  PolygonObject* box = path ? Box() : nullptr;
  if (path) path->InsertUnderLast(sweep);
  if (!box) {
    BaseDocument::Free(doc);
    return nullptr;
  }
  box->InsertUnderLast(sweep);
  return doc;
}

void ScaleSweep(benchmark::State& state) { scene_scaler::RunScale(state, {SweepOf}, {25, 50, 100, 200, 400}); }
BENCHMARK(ScaleSweep)->Iterations(5)->Unit(benchmark::kMillisecond);

}  // namespace
