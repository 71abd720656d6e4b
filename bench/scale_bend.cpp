// The bend generator's scene scaled by its benders: n bender tags spread
// evenly from 0 to 1000 along X, each bending a little. The bent line has a
// fixed number of points, so the output stays as it is while the benders grow.
#include "object/framework/plugin_ids.h"
#include "object/generators/bend/bendtst.h"
#include "scene_scaler.h"

namespace {

BaseDocument* BendOf(LONG benders) {
  BaseDocument* doc = BaseDocument::Alloc();
  BaseObject* bend = doc ? BaseObject::Alloc(plugin_ids::bend_generator) : nullptr;
  if (!bend) {
    BaseDocument::Free(doc);
    return nullptr;
  }
  bend->GetDataInstance()->SetReal(BEND_RANGE_START, 0.0);
  bend->GetDataInstance()->SetReal(BEND_RANGE_END, 1000.0);
  doc->InsertObject(bend, nullptr, nullptr);
  BaseTag* pred = nullptr;
  for (LONG k = 0; k < benders; ++k) {
    BaseTag* tag = bend->MakeTag(plugin_ids::bender_tag, pred);
    BaseContainer* bc = tag ? tag->GetDataInstance() : nullptr;
    if (!bc) {
      BaseDocument::Free(doc);
      return nullptr;
    }
    const Real u = (k + 0.5) / static_cast<Real>(benders);
    bc->SetReal(BENDER_RELATIVE_POSITION, u);
    bc->SetReal(BENDER_ABSOLUTE_POSITION, 1000.0 * u);
    bc->SetReal(BENDER_RADIUS_BEFORE, 50);
    bc->SetReal(BENDER_ANGLE_BEFORE, 0.01);
    bc->SetReal(BENDER_RADIUS_AFTER, 50);
    bc->SetReal(BENDER_ANGLE_AFTER, 0.01);
    bc->SetBool(BENDER_ON, TRUE);
    pred = tag;
  }
  return doc;
}

void ScaleBend(benchmark::State& state) { scene_scaler::RunScale(state, {BendOf}, {16, 32, 64, 128, 256}); }
BENCHMARK(ScaleBend)->Iterations(5)->Unit(benchmark::kMillisecond);

}  // namespace
