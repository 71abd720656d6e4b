// Failure injection, counters and the spline-control library of the host's
// splines and user curves.
#include "spline_internal.h"

namespace {

constexpr int kCallKinds = 4;

struct SplineState {
  std::int64_t countdown[kCallKinds] = {};  // > 0: the call that brings it to 0 fails
  std::int64_t live_length_data = 0;
  bool library_installed = true;
};

SplineState& State() {
  static SplineState state;
  return state;
}

}  // namespace

namespace hostimpl {

bool SplineCallRefused(hostctl::SplineCall call) {
  std::int64_t& n = State().countdown[static_cast<int>(call)];
  return n > 0 && --n == 0;
}

void CountLengthData(int change) { State().live_length_data += change; }

bool SplineControlLibraryInstalled() { return State().library_installed; }

}  // namespace hostimpl

namespace hostctl {

void FailSplineCall(SplineCall call, std::int64_t n) { State().countdown[static_cast<int>(call)] = n > 0 ? n : 0; }

void ClearSplineFailures() {
  for (std::int64_t& n : State().countdown) n = 0;
}

std::int64_t LiveLengthData() { return State().live_length_data; }

void SetSplineControlLibraryInstalled(bool installed) { State().library_installed = installed; }

}  // namespace hostctl
