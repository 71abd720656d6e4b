// The glue sample: a polygon object "Host" of two quads whose first quad is
// selected, its position keyed from (0, 0, 0) at frame 0 to (200, 50, 0) at
// frame 30, and a glue object "Glue" above the selected quad, linked to the
// selection and captured at frame 0, carrying a small triangle "Marker".
// Evaluated at frame 30, the marker has moved with the host.
#include "sample_table.h"
#include "object/framework/plugin_ids.h"

namespace glue_sample {

// The module's glue object and the parameters the sample sets.
constexpr LONG kGlueObject = plugin_ids::glue_object;
constexpr LONG kGlueLink = 30100;
constexpr LONG kGlueOn = 30300;

constexpr LONG kEndFrame = 30;

// Two quads side by side in the xz plane; the first is the one selected.
PolygonObject* MakeHost() {
  PolygonObject* host = PolygonObject::Alloc(6, 2);
  if (!host) return nullptr;
  LVector* p = host->GetPointW();
  p[0] = LVector(-100, 0, -50);
  p[1] = LVector(0, 0, -50);
  p[2] = LVector(0, 0, 50);
  p[3] = LVector(-100, 0, 50);
  p[4] = LVector(100, 0, -50);
  p[5] = LVector(100, 0, 50);
  CPolygon* v = host->GetPolygonW();
  v[0] = CPolygon(0, 1, 2, 3);
  v[1] = CPolygon(1, 4, 5, 2);
  host->SetName(String("Host"));
  return host;
}

PolygonObject* MakeMarker() {
  PolygonObject* marker = PolygonObject::Alloc(3, 1);
  if (!marker) return nullptr;
  LVector* p = marker->GetPointW();
  p[0] = LVector(-10, 0, 0);
  p[1] = LVector(10, 0, 0);
  p[2] = LVector(0, 20, 0);
  marker->GetPolygonW()[0] = CPolygon(0, 1, 2);
  marker->SetName(String("Marker"));
  return marker;
}

// Keys one position axis from 0 at frame 0 to `end` at kEndFrame.
bool KeyPosition(BaseObject* op, LONG axis, Real end, LONG fps) {
  CTrack* track = CTrack::Alloc(op, DescID(DescLevel(axis, DA_REAL, 0)));
  if (!track) return false;
  track->SetKey(BaseTime(0, fps), 0.0);
  track->SetKey(BaseTime(kEndFrame, fps), end);
  op->InsertTrackLast(track);
  return true;
}

// Links the glue object to the selection and switches gluing on, the way the
// host reports the user's change: the object captures its place then.
void GlueTo(BaseObject* glue, SelectionTag* selection) {
  glue->GetDataInstance()->SetLink(kGlueLink, selection);
  glue->GetDataInstance()->SetBool(kGlueOn, TRUE);
  const DescID changed(kGlueOn);
  DescriptionCheckUpdate update;
  update.doc = glue->GetDocument();
  update.node = glue;
  update.descid = &changed;
  glue->Message(MSG_DESCRIPTION_CHECKUPDATE, &update);
}

bool Fill(BaseDocument* doc) {
  PolygonObject* host = MakeHost();
  if (!host) return false;
  doc->InsertObject(host, nullptr, nullptr);
  auto* selection = static_cast<SelectionTag*>(host->MakeTag(HOST_TAG_POLYGON_SELECTION));
  if (!selection || !selection->GetBaseSelect()->Select(0)) return false;
  const LONG fps = doc->GetFps();
  if (!KeyPosition(host, BASEOBJECT_REL_POSITION_X, 200, fps) ||
      !KeyPosition(host, BASEOBJECT_REL_POSITION_Y, 50, fps)) {
    return false;
  }
  BaseObject* glue = BaseObject::Alloc(kGlueObject);
  PolygonObject* marker = glue ? MakeMarker() : nullptr;
  if (!marker) {
    BaseObject::Free(glue);
    return false;
  }
  glue->SetName(String("Glue"));
  glue->SetMl(LMatrix(LVector(-50, 40, 0), LVector(1, 0, 0), LVector(0, 1, 0), LVector(0, 0, 1)));
  doc->InsertObject(glue, nullptr, host);
  marker->InsertUnder(glue);
  GlueTo(glue, selection);
  return true;
}

}  // namespace glue_sample

BaseDocument* MakeGlueSample() {
  using namespace glue_sample;
  BaseDocument* doc = BaseDocument::Alloc();
  if (doc && !Fill(doc)) BaseDocument::Free(doc);
  return doc;
}
