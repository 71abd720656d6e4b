// The growth object's scene scaled by its input's points: one child of n
// eight-point segments, grown halfway (every segment gives a grown run of
// seven points).
#include "object/framework/plugin_ids.h"
#include "object/generators/growmorph/grmosplt_ids.h"
#include "scene_scaler.h"

namespace {

constexpr LONG kPointsPerSegment = 8;

BaseDocument* GrowthOf(LONG points) {
  BaseDocument* doc = BaseDocument::Alloc();
  BaseObject* growth = doc ? BaseObject::Alloc(plugin_ids::growth_object) : nullptr;
  SplineObject* child = growth ? scene_scaler::SegmentedSpline(points / kPointsPerSegment, kPointsPerSegment,
                                                               [](LONG k, LONG s) {
                                                                 return LVector(10.0 * k, std::sin(0.3 * k), s);
                                                               })
                               : nullptr;
  if (!child) {
    BaseObject::Free(growth);
    BaseDocument::Free(doc);
    return nullptr;
  }
  BaseContainer* bc = growth->GetDataInstance();
  bc->SetBool(gromo_ids::sequence_on, FALSE);
  bc->SetReal(gromo_ids::growth_end, 0.5);
  doc->InsertObject(growth, nullptr, nullptr);
  child->InsertUnderLast(growth);
  return doc;
}

void ScaleGrowth(benchmark::State& state) {
  scene_scaler::RunScale(state, {GrowthOf}, {2000, 4000, 8000, 16000, 32000});
}
BENCHMARK(ScaleGrowth)->Iterations(5)->Unit(benchmark::kMillisecond);

}  // namespace
