// Controls of the stand-in host's custom data (user curves, include/exclude
// lists, ...): how many are alive, wherever they are held.
#pragma once

#include <cstdint>

namespace hostctl {

// Custom data objects alive right now: those in containers and loose ones.
std::int64_t LiveCustomData();

}  // namespace hostctl
