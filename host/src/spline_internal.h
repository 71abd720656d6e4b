// The host's own view of its splines: failure injection and counters.
#pragma once

#include "hostctl/spline.h"
#include "spline_geometry.h"

struct HostLibrary;

namespace hostimpl {

// TRUE when an injected failure hits this call.
bool SplineCallRefused(hostctl::SplineCall call);
void CountLengthData(int change);

// Segment `segment` of the spline as the geometry functions read it, with
// `pnts` in place of its points when given; false for a segment that does not
// exist. Records that claim more points than the spline has end at its last.
bool ViewSegment(const SplineObject& spline, LONG segment, const LVector* pnts, SegmentView* view);

// FALSE once a test removed the spline-control library.
bool SplineControlLibraryInstalled();

// The spline-control library as this host version offers it: its record and
// the size CheckLib measures offsets against; null when it is removed.
HostLibrary* SplineControlLibraryRecord(LONG* record_size);

}  // namespace hostimpl
