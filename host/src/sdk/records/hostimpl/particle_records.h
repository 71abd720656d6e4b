// The particles the host's particle system makes, as the host controls set
// them (hostctl/particle_system.h).
#pragma once

#include <cstdint>
#include <vector>

#include "hostsdk/hs_document.h"
#include "hostsdk/hs_particlesystem.h"

namespace hostimpl {

struct TideParticleSpec {
  LVector position;
  LONG track_flag = 1;  // 0: a dead particle, whose track is not drawn
};

}  // namespace hostimpl
