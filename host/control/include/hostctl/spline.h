// Controls of the stand-in host's splines and user curves: failure injection,
// counters of live length data, and the spline-control library.
#pragma once

#include <cstdint>

#include "hostimpl/spline_records.h"
#include "hostsdk/hostsdk.h"

namespace hostctl {

using hostimpl::SplineCall;
// The n-th call of that kind from now fails (1 = the next one); 0 turns it off.
void FailSplineCall(SplineCall call, std::int64_t n);
void ClearSplineFailures();

// SplineLengthData objects alive right now. (Live splines are live nodes of
// HOST_OBJECT_SPLINE, see hostctl/scene.h.)
std::int64_t LiveLengthData();

// The host's spline-control library (LIBRARY_SPLINECONTROL): installed unless
// a test removes it; its record ends before the range functions below API
// version SPLINECONTROL_RANGE_API.
void SetSplineControlLibraryInstalled(bool installed);

// RAII guard for tests: no injected spline failures and the library installed,
// on both ends of its scope.
class SplineGuard {
 public:
  SplineGuard() { Reset(); }
  ~SplineGuard() { Reset(); }
  SplineGuard(const SplineGuard&) = delete;
  SplineGuard& operator=(const SplineGuard&) = delete;

 private:
  static void Reset() {
    ClearSplineFailures();
    SetSplineControlLibraryInstalled(true);
  }
};

}  // namespace hostctl
