// The glue object's scene scaled by the points it follows: a strip of quads
// with every quad selected and 2 n points, a glue object linked to the
// selection and switched on (capturing its place, as the host's glue sample
// does). The glue object has no output of its own: its evaluation rebuilds
// its place from the selected points in every pass, so they are the points
// counted. It follows at most the project's count maximum of points.
#include "object/framework/plugin_ids.h"
#include "object/glue/glooer.h"
#include "scene_scaler.h"

namespace {

// A strip of n - 1 quads, 2 n points, every quad selected.
PolygonObject* SelectedStrip(LONG n) {
  PolygonObject* strip = PolygonObject::Alloc(2 * n, n - 1);
  if (!strip || !strip->GetPointW() || !strip->GetPolygonW()) {
    PolygonObject::Free(strip);
    return nullptr;
  }
  LVector* p = strip->GetPointW();
  for (LONG i = 0; i < n; ++i) {
    p[2 * i] = LVector(10.0 * i, 0, 0);
    p[2 * i + 1] = LVector(10.0 * i, std::sin(0.1 * i), 10);
  }
  CPolygon* v = strip->GetPolygonW();
  for (LONG i = 0; i + 1 < n; ++i) v[i] = CPolygon(2 * i, 2 * i + 2, 2 * i + 3, 2 * i + 1);
  return strip;
}

// Links the glue object to the selection and switches it on the way the
// host reports the user's change: it captures its place then.
void GlueTo(BaseObject* glue, BaseTag* selection) {
  glue->GetDataInstance()->SetLink(glue_param_link, selection);
  glue->GetDataInstance()->SetBool(glue_param_on, TRUE);
  const DescID changed(glue_param_on);
  DescriptionCheckUpdate update;
  update.doc = glue->GetDocument();
  update.node = glue;
  update.descid = &changed;
  glue->Message(MSG_DESCRIPTION_CHECKUPDATE, &update);
}

BaseDocument* GlueOf(LONG points) {
  BaseDocument* doc = BaseDocument::Alloc();
  PolygonObject* strip = doc ? SelectedStrip(points / 2) : nullptr;
  BaseObject* glue = strip ? BaseObject::Alloc(plugin_ids::glue_object) : nullptr;
  if (!glue) {
    PolygonObject::Free(strip);
    BaseDocument::Free(doc);
    return nullptr;
  }
  doc->InsertObject(strip, nullptr, nullptr);
  doc->InsertObject(glue, nullptr, strip);
  auto* selection = static_cast<SelectionTag*>(strip->MakeTag(HOST_TAG_POLYGON_SELECTION));
  bool selected = selection != nullptr;
  for (LONG quad = 0; selected && quad < strip->GetPolygonCount(); ++quad) {
    selected = selection->GetBaseSelect()->Select(quad);
  }
  if (!selected) {
    BaseDocument::Free(doc);
    return nullptr;
  }
  GlueTo(glue, selection);
  return doc;
}

// The points of the strip the glue object follows.
std::int64_t FollowedPoints(BaseDocument* doc) { return scene_scaler::PointsIn(doc->GetFirstObject()); }

void ScaleGlue(benchmark::State& state) {
  scene_scaler::RunScale(state, {GlueOf, scene_scaler::ExecutePasses, FollowedPoints},
                         {6000, 12000, 24000, 48000, 96000});
}
BENCHMARK(ScaleGlue)->Iterations(5)->Unit(benchmark::kMillisecond);

}  // namespace
