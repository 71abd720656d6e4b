// The stand-in's emitter: particle counts and the cache of live particles.
#include <algorithm>

#include "scene_counters.h"
#include "scene_internal.h"

namespace {

// What an emitter's parameters say, read once per question. Frames are
// counted in 64 bits: a document's frames may span more than a LONG holds.
struct EmitterPlan {
  LONG births = 0;    // per frame
  LONG lifetime = 1;  // frames
  LVector velocity;
  Real spacing = 0.0;
  LLONG first_frame = 0;  // the document's first frame
  LLONG frame = 0;        // the document's current frame
  Real fps = 30.0;

  // Frames of births that still have live particles: the oldest is first.
  LLONG OldestLiveFrame() const { return std::max(first_frame, frame - lifetime + 1); }
  LONG LiveCount() const {
    return frame < first_frame ? 0 : static_cast<LONG>(births * (frame - OldestLiveFrame() + 1));
  }
};

EmitterPlan PlanOf(const BaseObject& emitter, const BaseDocument& doc) {
  const BaseContainer* bc = emitter.GetDataInstance();
  EmitterPlan plan;
  plan.fps = doc.GetFps();
  plan.first_frame = hostimpl::DocumentFrame(doc, doc.GetMinTime());
  plan.frame = hostimpl::DocumentFrame(doc, doc.GetTime());
  plan.lifetime = std::max<LONG>(1, bc->GetLong(EMITTER_LIFETIME, 1));
  plan.births = std::clamp<LONG>(bc->GetLong(EMITTER_BIRTHS_PER_FRAME, 0), 0, kMaxLiveParticles / plan.lifetime);
  plan.velocity = bc->GetVector(EMITTER_VELOCITY);
  plan.spacing = bc->GetReal(EMITTER_SPACING);
  return plan;
}

// Particles are numbered by birth from the document's first frame on, from
// 1; past MAXLONGl the numbers start again at 1, which keeps those alive at
// one time distinct (far fewer live at once).
LONG ParticleIP(const EmitterPlan& plan, LLONG birth_frame, LONG k) {
  return static_cast<LONG>(((birth_frame - plan.first_frame) * plan.births + k) % MAXLONGl + 1);
}

BaseObject* NewParticle(const EmitterPlan& plan, LLONG birth_frame, LONG k) {
  BaseObject* particle = BaseObject::Alloc(HOST_OBJECT_NULL);
  if (!particle) return nullptr;
  const Real age = static_cast<Real>(plan.frame - birth_frame) / plan.fps;
  LMatrix ml;
  ml.off = plan.velocity * age + LVector(plan.spacing * k, 0.0, 0.0);
  particle->SetMl(ml);
  HostNodeAccess::UniqueIP(*particle) = ParticleIP(plan, birth_frame, k);
  return particle;
}

// The cache root with one child per live particle; null when nothing can be made.
BaseObject* BuildParticles(const EmitterPlan& plan) {
  BaseObject* root = BaseObject::Alloc(HOST_OBJECT_NULL);
  if (!root || plan.LiveCount() == 0) return root;
  for (LLONG b = plan.OldestLiveFrame(); b <= plan.frame; ++b) {
    for (LONG k = 0; k < plan.births; ++k) {
      BaseObject* particle = NewParticle(plan, b, k);
      if (particle) particle->InsertUnderLast(root);
    }
  }
  return root;
}

void Emit(BaseObject& emitter, const BaseDocument& doc) {
  GeListHead& cache = HostNodeAccess::Cache(emitter);
  cache.FlushAll();
  BaseObject* root = BuildParticles(PlanOf(emitter, doc));
  if (root) cache.InsertFirst(root);
  emitter.SetDirty(DIRTYFLAGS_CACHE);
}

}  // namespace

LONG ParticleObject::GetParticleCount() const {
  const BaseDocument* doc = GetDocument();
  return doc ? PlanOf(*this, *doc).LiveCount() : 0;
}

void EmitParticles(BaseDocument& doc) {
  // With no emitter alive anywhere the walk finds none.
  if (LiveNodesOfType(HOST_OBJECT_EMITTER) <= 0) return;
  ForEachObject(doc, [&doc](BaseObject& op) {
    if (op.GetType() == HOST_OBJECT_EMITTER) Emit(op, doc);
  });
}
