// The chaining generator's scene scaled by its inputs: n three-point splines
// in a null under the generator, as in the host's chaining sample, the whole
// chain kept as one segment per input.
#include "object/framework/plugin_ids.h"
#include "object/generators/chain/Smplconc.h"
#include "scene_scaler.h"

namespace {

// Input k: three points, each a bend of its own, placed apart from the others.
SplineObject* Input(LONG k) {
  const Real z = 150.0 * k;
  const LVector points[] = {LVector(0, 0, z), LVector(100, 40, z), LVector(200, 0, z + 50)};
  return scene_scaler::SegmentedSpline(1, 3, [&points](LONG i, LONG) { return points[i]; });
}

BaseDocument* ChainOf(LONG inputs) {
  BaseDocument* doc = BaseDocument::Alloc();
  BaseObject* chain = doc ? BaseObject::Alloc(plugin_ids::chaining_generator) : nullptr;
  BaseObject* holder = chain ? BaseObject::Alloc(HOST_OBJECT_NULL) : nullptr;
  if (!holder) {
    BaseObject::Free(chain);
    BaseDocument::Free(doc);
    return nullptr;
  }
  BaseContainer* bc = chain->GetDataInstance();
  bc->SetBool(SIMPADD_SEGMENTS, TRUE);
  bc->SetBool(SIMPADD_TRIM_EACH, FALSE);
  bc->SetReal(SIMPADD_START, 0.0);
  bc->SetReal(SIMPADD_END, 1.0);
  doc->InsertObject(chain, nullptr, nullptr);
  holder->InsertUnder(chain);
  for (LONG k = 0; k < inputs; ++k) {
    SplineObject* spline = Input(k);
    if (!spline) {
      BaseDocument::Free(doc);
      return nullptr;
    }
    spline->InsertUnderLast(holder);
  }
  return doc;
}

void ScaleChaining(benchmark::State& state) {
  scene_scaler::RunScale(state, {ChainOf}, {500, 1000, 2000, 4000, 8000});
}
BENCHMARK(ScaleChaining)->Iterations(5)->Unit(benchmark::kMillisecond);

}  // namespace
