// The tween generator's scene scaled by its children: n polygon strips of n
// quads each (the more inputs, the larger each), blended halfway through the
// sequence. Only the inputs next to the blend position give points, so the
// output grows with n and the inputs together with n squared: a tween whose
// work followed every input's points would show an exponent near 2.
#include "object/framework/plugin_ids.h"
#include "object/generators/tween/objtween_ids.h"
#include "scene_scaler.h"

namespace {

// A strip of `quads` quads along x at height y.
PolygonObject* Strip(LONG quads, Real y) {
  PolygonObject* strip = PolygonObject::Alloc(2 * (quads + 1), quads);
  if (!strip || !strip->GetPointW() || !strip->GetPolygonW()) {
    PolygonObject::Free(strip);
    return nullptr;
  }
  LVector* p = strip->GetPointW();
  for (LONG i = 0; i <= quads; ++i) {
    p[2 * i] = LVector(10.0 * i, y, 0);
    p[2 * i + 1] = LVector(10.0 * i, y, 10);
  }
  CPolygon* v = strip->GetPolygonW();
  for (LONG i = 0; i < quads; ++i) v[i] = CPolygon(2 * i, 2 * i + 2, 2 * i + 3, 2 * i + 1);
  return strip;
}

BaseDocument* TweenOf(LONG children) {
  BaseDocument* doc = BaseDocument::Alloc();
  BaseObject* tween = doc ? BaseObject::Alloc(plugin_ids::tween_generator) : nullptr;
  if (!tween) {
    BaseDocument::Free(doc);
    return nullptr;
  }
  tween->GetDataInstance()->SetReal(tween_ids::blend_value, 0.5);
  doc->InsertObject(tween, nullptr, nullptr);
  for (LONG k = 0; k < children; ++k) {
    PolygonObject* strip = Strip(children, 5.0 * k);
    if (!strip) {
      BaseDocument::Free(doc);
      return nullptr;
    }
    strip->InsertUnderLast(tween);
  }
  return doc;
}

void ScaleTween(benchmark::State& state) { scene_scaler::RunScale(state, {TweenOf}, {64, 128, 256, 512, 1024}); }
BENCHMARK(ScaleTween)->Iterations(5)->Unit(benchmark::kMillisecond);

}  // namespace
