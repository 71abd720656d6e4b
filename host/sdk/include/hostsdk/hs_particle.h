// The host's emitter: an object whose cache holds one child per live particle.
//
// The stand-in's emitter is deterministic. From the document's first frame on
// it gives birth to EMITTER_BIRTHS_PER_FRAME particles at every frame; each
// lives EMITTER_LIFETIME frames and moves with EMITTER_VELOCITY (units per
// second) from the emitter's origin, the k-th of a frame's births set off by
// k * EMITTER_SPACING along the x axis. A particle's unique IP number is
// 1 + its birth index over the whole run, so it stays the same while it lives.
// The cache is rebuilt in the caches step of every execution pass: a null
// root with one null child per live particle, each placed at the particle's
// position in the emitter's space, in the order of birth.
#pragma once

#include "hostsdk/hs_object.h"

enum : LONG { HOST_OBJECT_EMITTER = 5109 };

// Parameters of the emitter.
enum : LONG {
  EMITTER_BIRTHS_PER_FRAME = 1000,  // LONG, 0 or more
  EMITTER_LIFETIME = 1001,          // LONG frames, 1 or more
  EMITTER_VELOCITY = 1002,          // LVector
  EMITTER_SPACING = 1003,           // Real
};

// The stand-in never lets more particles live at one time.
inline constexpr LONG kMaxLiveParticles = 1000000;

class ParticleObject : public BaseObject {
 public:
  // The particles alive at the time of the emitter's document; 0 when the
  // emitter is in no document.
  LONG GetParticleCount() const;

 protected:
  using BaseObject::BaseObject;

 private:
  friend struct HostNodeAccess;
};
