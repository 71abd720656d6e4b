// Failure injection, counters and the spline-control library of the host's
// splines and user curves, kept with them; the host controls set and read them.
#include "spline_internal.h"

namespace hostimpl {

SplineState& SplineStateNow() {
  static SplineState state;
  return state;
}

bool SplineCallRefused(hostimpl::SplineCall call) {
  std::int64_t& n = SplineStateNow().countdown[static_cast<int>(call)];
  return n > 0 && --n == 0;
}

void CountLengthData(int change) { SplineStateNow().live_length_data += change; }

bool SplineControlLibraryInstalled() { return SplineStateNow().library_installed; }

}  // namespace hostimpl

