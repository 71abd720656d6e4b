// The host controls of the splines' failure injection, counters and
// spline-control library.
#include "hostctl/spline.h"

#include "spline_internal.h"

namespace hostctl {

void FailSplineCall(SplineCall call, std::int64_t n) { hostimpl::SplineStateNow().countdown[static_cast<int>(call)] = n > 0 ? n : 0; }

void ClearSplineFailures() {
  for (std::int64_t& n : hostimpl::SplineStateNow().countdown) n = 0;
}

std::int64_t LiveLengthData() { return hostimpl::SplineStateNow().live_length_data; }

void SetSplineControlLibraryInstalled(bool installed) { hostimpl::SplineStateNow().library_installed = installed; }

}  // namespace hostctl
