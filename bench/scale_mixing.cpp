// The mixing generator's scene scaled by its inputs' segments: two children
// of n five-point segments each (a zigzag and an arch), mixed halfway.
#include "object/framework/plugin_ids.h"
#include "object/generators/mix/splimix_ids.h"
#include "scene_scaler.h"

namespace {

BaseDocument* MixOf(LONG segments) {
  BaseDocument* doc = BaseDocument::Alloc();
  BaseObject* mix = doc ? BaseObject::Alloc(plugin_ids::mixing_generator) : nullptr;
  SplineObject* zigzag = mix ? scene_scaler::SegmentedSpline(segments, 5, [](LONG k, LONG s) {
    return LVector(75.0 * k, k % 2 ? 40.0 : 0.0, 100.0 * s);
  }) : nullptr;
  SplineObject* arch = zigzag ? scene_scaler::SegmentedSpline(segments, 5, [](LONG k, LONG s) {
    return LVector(75.0 * k, 100.0 + 30.0 * k * (4 - k), 100.0 * s);
  }) : nullptr;
  if (!arch) {
    SplineObject::Free(zigzag);
    BaseObject::Free(mix);
    BaseDocument::Free(doc);
    return nullptr;
  }
  mix->GetDataInstance()->SetReal(mix_value, 0.5);
  doc->InsertObject(mix, nullptr, nullptr);
  zigzag->InsertUnderLast(mix);
  arch->InsertUnderLast(mix);
  return doc;
}

void ScaleMixing(benchmark::State& state) { scene_scaler::RunScale(state, {MixOf}, {250, 500, 1000, 2000, 4000}); }
BENCHMARK(ScaleMixing)->Iterations(5)->Unit(benchmark::kMillisecond);

}  // namespace
