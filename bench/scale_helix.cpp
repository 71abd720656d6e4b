// The helix generator's scene scaled by its turns: n turns over a path of n
// four-point segments. The helix gives each segment a fixed number of points
// (49, shown disabled), so the turns alone would leave the output as it is;
// the segments make it grow with them.
#include "object/framework/plugin_ids.h"
#include "object/generators/helix/Hel_X_ids.h"
#include "scene_scaler.h"

namespace {

BaseDocument* HelixOf(LONG turns) {
  BaseDocument* doc = BaseDocument::Alloc();
  BaseObject* helix = doc ? BaseObject::Alloc(plugin_ids::helix_generator) : nullptr;
  SplineObject* path = helix ? scene_scaler::SegmentedSpline(turns, 4, [](LONG k, LONG s) {
    return LVector(100.0 * s, 0, 100.0 * k);
  }) : nullptr;
  if (!path) {
    BaseObject::Free(helix);
    BaseDocument::Free(doc);
    return nullptr;
  }
  helix->GetDataInstance()->SetReal(helix_end_angle, static_cast<Real>(turns));
  doc->InsertObject(helix, nullptr, nullptr);
  path->InsertUnderLast(helix);
  return doc;
}

void ScaleHelix(benchmark::State& state) { scene_scaler::RunScale(state, {HelixOf}, {50, 100, 200, 400, 800}); }
BENCHMARK(ScaleHelix)->Iterations(5)->Unit(benchmark::kMillisecond);

}  // namespace
