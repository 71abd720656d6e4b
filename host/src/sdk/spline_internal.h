// The host's own view of its splines: failure injection and counters.
#pragma once

#include <functional>

#include "hostimpl/spline_records.h"
#include "spline_geometry.h"

struct HostLibrary;
class HyperFile;
class SplineData;

namespace hostimpl {

inline constexpr int kSplineCallKinds = 4;

// What the host controls set and read of the splines.
struct SplineState {
  std::int64_t countdown[kSplineCallKinds] = {};  // > 0: the call that brings it to 0 fails
  std::int64_t live_length_data = 0;
  bool library_installed = true;
};
SplineState& SplineStateNow();

// TRUE when an injected failure hits this call.
bool SplineCallRefused(hostimpl::SplineCall call);
void CountLengthData(int change);

// Segment `segment` of the spline as the geometry functions read it, with
// `pnts` in place of its points when given; false for a segment that does not
// exist. Records that claim more points than the spline has end at its last.
bool ViewSegment(const SplineObject& spline, LONG segment, const LVector* pnts, SegmentView* view);
// Calls visit with each segment's number and view, as ViewSegment gives
// them, in order: the walk costs time linear in the segments, where viewing
// each by its number would count the points before it again.
void ForEachSegment(const SplineObject& spline, const LVector* pnts,
                    const std::function<void(LONG, const SegmentView&)>& visit);

// FALSE once a test removed the spline-control library.
bool SplineControlLibraryInstalled();

// The spline-control library as this host version offers it: its record and
// the size CheckLib measures offsets against; null when it is removed.
HostLibrary* SplineControlLibraryRecord(LONG* record_size);

// A user curve in a scene file: REAL x 6 its range, LONG its knot type,
// LONG knot count, then per knot VECTOR position, LONG interpolation and LONG
// insertion flags. Reading refuses values that are no finite numbers, knots
// that are not in rising x, and unknown interpolation types.
bool WriteSplineData(const SplineData& curve, HyperFile& hf);
bool ReadSplineData(HyperFile& hf, SplineData* curve);

}  // namespace hostimpl
