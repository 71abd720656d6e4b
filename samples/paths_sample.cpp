// The path-to-spline sample, frames 0 to 60: an emitter "Emitter" that gives
// birth to two particles per frame rising along +Y, and a null "Walker" that
// moves along +X from 0 to 300 carrying two children "Left" and "Right" 50
// units to either side, beside a spline "Route" that shows the walker's way.
// `scripts/run` records both with `vantrel-host p2s`.
#include "sample_table.h"

namespace paths_sample {

constexpr LONG kFps = 30;
constexpr LONG kLastFrame = 60;

BaseObject* Named(LONG type, const char* name) {
  BaseObject* op = BaseObject::Alloc(type);
  if (op) op->SetName(String(name));
  return op;
}

BaseObject* MakeEmitter() {
  BaseObject* emitter = Named(HOST_OBJECT_EMITTER, "Emitter");
  if (!emitter) return nullptr;
  BaseContainer* bc = emitter->GetDataInstance();
  bc->SetLong(EMITTER_BIRTHS_PER_FRAME, 2);
  bc->SetLong(EMITTER_LIFETIME, 20);
  bc->SetVector(EMITTER_VELOCITY, LVector(0.0, 150.0, 0.0));
  bc->SetReal(EMITTER_SPACING, 20.0);
  LMatrix m;
  m.off = LVector(0.0, 0.0, -200.0);
  emitter->SetMl(m);
  return emitter;
}

BaseObject* Child(const char* name, Real z) {
  BaseObject* op = Named(HOST_OBJECT_NULL, name);
  if (!op) return nullptr;
  LMatrix m;
  m.off = LVector(0.0, 0.0, z);
  op->SetMl(m);
  return op;
}

// The walker with its x position keyed from 0 at frame 0 to 300 at the last frame.
BaseObject* MakeWalker() {
  BaseObject* walker = Named(HOST_OBJECT_NULL, "Walker");
  CTrack* track = walker ? CTrack::Alloc(walker, DescID(DescLevel(BASEOBJECT_REL_POSITION_X, DA_REAL, 0))) : nullptr;
  BaseObject* left = Child("Left", -50.0);
  BaseObject* right = Child("Right", 50.0);
  if (!walker || !track || !left || !right) {
    CTrack::Free(track);
    BaseObject::Free(left);
    BaseObject::Free(right);
    BaseObject::Free(walker);
    return nullptr;
  }
  track->SetKey(BaseTime(0, kFps), 0.0);
  track->SetKey(BaseTime(kLastFrame, kFps), 300.0);
  walker->InsertTrackLast(track);
  right->InsertUnder(walker);
  left->InsertUnder(walker);
  return walker;
}

SplineObject* MakeRoute() {
  SplineObject* route = SplineObject::Alloc(2, SPLINETYPE_LINEAR);
  if (!route) return nullptr;
  route->GetPointW()[1] = LVector(300.0, 0.0, 0.0);
  route->SetName(String("Route"));
  return route;
}

}  // namespace paths_sample

BaseDocument* MakePathsSample() {
  using namespace paths_sample;
  BaseDocument* doc = BaseDocument::Alloc();
  BaseObject* emitter = MakeEmitter();
  BaseObject* walker = MakeWalker();
  SplineObject* route = MakeRoute();
  if (!doc || !emitter || !walker || !route) {
    BaseObject::Free(emitter);
    BaseObject::Free(walker);
    SplineObject::Free(route);
    BaseDocument::Free(doc);
    return nullptr;
  }
  doc->SetFps(kFps);
  doc->SetMaxTime(BaseTime(kLastFrame, kFps));
  doc->SetLoopMaxTime(BaseTime(kLastFrame, kFps));
  doc->InsertObject(emitter, nullptr, nullptr);
  doc->InsertObject(walker, nullptr, nullptr);
  doc->InsertObject(route, nullptr, nullptr);
  return doc;
}
