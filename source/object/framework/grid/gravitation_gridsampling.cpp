// Sample positions for the grid generator. The per-point sampler reads the
// parameters of the control points and of the points between them from the
// spline's line objects; the even samplers space the positions evenly and may
// map them through the generator's density table.
//
// Every list the per-point sampler hands back is either complete or plain
// even spacing: whatever keeps it from reading the line objects (no segment,
// no memory, a line object the host does not make or that lacks points)
// leaves even positions, never uninitialised ones.
#include "object/framework/grid/gravitation_gridsampling.h"

#include <algorithm>

#include "object/splines/ops/gravitation_splinetransform.h"
#include "my_standards/core/susi0_alloc.h"
#include "hostsdk/hs_shader.h"

namespace {

// The density tables hold 99 knots rising from 0 to 1.
constexpr LONG density_table_knots = 99;

// Counts below 3 have the same answer in every sampler: nothing, [0] or
// [0, 1]. True when count was one of them (a negative count writes nothing).
bool write_special_counts(double* out, LONG count) {
  if (count >= 1) out[0] = 0.0;
  if (count == 2) out[1] = 1.0;
  return count <= 2;
}

// Even positions from 0; periodic ones stop one step short of 1.0. The
// positions accumulate by repeated addition of the step.
void write_even_positions(double* out, LONG count, bool periodic) {
  if (write_special_counts(out, count)) return;
  const double step = 1.0 / static_cast<double>(periodic ? count : count - 1);
  double t = 0.0;
  for (LONG i = 0; i < count; ++i) {
    out[i] = t;
    t += step;
  }
}

// The answer of the per-point sampler when it cannot read the spline.
void write_fallback(double* out, LONG count) { write_even_positions(out, count, false); }

// Segments of the spline: a closed one returns from its last point to its
// first. Never negative.
LONG segments_of(const SplineObject& spline, bool closed) {
  const LONG points = spline.GetPointCount();
  return std::max<LONG>(closed ? points : points - 1, 0);
}

// A line object of the spline with `intermediate_points` points per segment,
// and the positions of its points. Frees the line object when it goes.
class LinePositions {
 public:
  LinePositions(SplineObject* spline, LONG mode, LONG intermediate_points) {
    Hcreate_LineObjectA_parms parms;
    parms.mode = mode;
    parms.intermediate_points = intermediate_points;
    line_ = create_LineObjectA(spline, parms);
    const auto* tag = line_ ? static_cast<const VariableTag*>(line_->GetTag(HOST_TAG_LINE_POSITION)) : nullptr;
    if (tag) {
      records_ = static_cast<const LinePosition*>(tag->GetDataAddressR());
      size_ = tag->GetDataCount();
    }
  }
  ~LinePositions() { LineObject::Free(line_); }
  LinePositions(const LinePositions&) = delete;
  LinePositions& operator=(const LinePositions&) = delete;

  // Copies the positions of line points first .. first + n - 1 to out; false
  // (nothing written) when the line object does not hold them all.
  bool copy(LLONG first, LONG n, double* out) const {
    if (!records_ || first < 0 || n < 0 || first + n > size_) return false;
    for (LONG m = 0; m < n; ++m) out[m] = records_[first + m].position;
    return true;
  }

 private:
  LineObject* line_ = nullptr;
  const LinePosition* records_ = nullptr;
  LONG size_ = 0;
};

// Where the walk over the segments stands.
struct SegmentWalk {
  const LONG* counts;
  LONG segments;
  double* out;
  LONG count;
  LONG segment = 0;
  LONG written = 0;
};

// Writes k + 1 positions for every segment from walk.segment on whose count
// is k: the segment's first control point and its k intermediate points.
// In a line object with k points per segment, segment i starts at line point
// i * (k + 1). False when the line object lacks points or the output would
// overflow.
bool copy_segments(const LinePositions& line, LONG k, SegmentWalk& walk) {
  for (; walk.segment < walk.segments && walk.counts[walk.segment] == k; ++walk.segment) {
    if (static_cast<LLONG>(walk.written) + k + 1 > walk.count) return false;
    const LLONG first = static_cast<LLONG>(walk.segment) * (static_cast<LLONG>(k) + 1);
    if (!line.copy(first, k + 1, walk.out + walk.written)) return false;
    walk.written += k + 1;
  }
  return true;
}

// Both halves of the per-point sampler: at most two line objects, one with
// the larger count of intermediate points for the leading segments, one with
// the smaller count for the rest, then 1.0 in the one entry left. False when
// the list cannot be completed that way.
bool fill_from_line_objects(SplineObject* spline, LONG segments, const LONG* counts, double* out, LONG count,
                            LONG smallest, LONG largest) {
  if (!spline || !counts || segments < 1 || smallest < 0 || largest < smallest || largest == MAXLONGl) {
    return false;
  }
  SegmentWalk walk{counts, segments, out, count};
  if (smallest == largest) {
    const LinePositions line(spline, LINE_OBJECT_MODE_A, largest);
    if (!copy_segments(line, largest, walk)) return false;
  } else {
    {
      const LinePositions line(spline, LINE_OBJECT_MODE_B, largest);
      if (!copy_segments(line, largest, walk)) return false;
    }
    const LinePositions line(spline, LINE_OBJECT_MODE_A, smallest);
    if (!copy_segments(line, smallest, walk)) return false;
  }
  if (walk.segment != segments || walk.written + 1 != count) return false;
  out[walk.written] = 1.0;
  return true;
}

void fill_from_line_objects_or_even(SplineObject* spline, bool closed, const LONG* counts, double* out, LONG count,
                                    LONG smallest, LONG largest) {
  if (!out || count < 0) return;
  const LONG segments = spline ? segments_of(*spline, closed) : 0;
  if (!fill_from_line_objects(spline, segments, counts, out, count, smallest, largest)) write_fallback(out, count);
}

// Fewer positions than control points: those of the first count - 1 control
// points, then 1.0. The output keeps its even positions when the line object
// cannot be read.
void fill_first_control_points(SplineObject* spline, double* out, LONG count) {
  const LinePositions line(spline, LINE_OBJECT_MODE_A, 0);
  if (!line.copy(0, count - 1, out)) return;
  out[count - 1] = 1.0;
}

// Periodic spacing leaves out the position 1.0 that would repeat 0.0: only a
// closed spline has that repeat. An open spline (or none: a row shared by
// every input) is covered end to end; where the inputs are closed the core
// drops the repeated row itself.
bool spaced_periodically(const Hfill_argarr_parms& request, const Hrun_evaluateparms& work) {
  return work.v_closed_copy && request.spline && request.spline->IsClosed();
}

// The even samplers; table is the density table spacing 30 maps through.
void fill_even(double* out, const Hfill_argarr_parms& request, const Hrun_evaluateparms& work, const double* table) {
  if (!out) return;
  write_even_positions(out, request.count, spaced_periodically(request, work));
  // A table that is not there leaves the plain even positions.
  if (request.count <= 2 || request.spacing != grid_spacing_density || !table) return;
  for (LONG i = 0; i < request.count; ++i) out[i] = CalcSpline(out[i], table, density_table_knots);
}

}  // namespace

void fill_argarr_0x10(double* out, Hfill_argarr_parms& request, Hrun_evaluateparms&, LONG) {
  const LONG count = request.count;
  if (!out || write_special_counts(out, count)) return;
  write_fallback(out, count);  // what stays when the line objects cannot be read
  SplineObject* spline = request.spline;
  if (!spline) return;
  const LONG points = spline->GetPointCount();
  const bool closed = spline->IsClosed() != FALSE;
  const LONG segments = segments_of(*spline, closed);
  if (segments < 1) return;
  const LONG extra = closed ? count - 1 - points : count - points;
  if (extra < 0) {
    fill_first_control_points(spline, out, count);
    return;
  }
  // The extra samples go out one at a time in segment order, so the leading
  // segments take the larger counts.
  if (segments > MAXLONGl / static_cast<LONG>(sizeof(LONG))) return;
  auto* counts = static_cast<LONG*>(HostOS_punkt_Ge_pfeil_Alloc(segments * static_cast<LONG>(sizeof(LONG)), __LINE__,
                                                                __FILE__, ALLOC_KIND_DIRECT));
  if (!counts) return;
  LONG smallest = MAXLONGl;
  LONG largest = 0;
  for (LONG i = 0; i < segments; ++i) {
    counts[i] = extra / segments + (i < extra % segments ? 1 : 0);
    smallest = std::min(smallest, counts[i]);
    largest = std::max(largest, counts[i]);
  }
  if (closed) {
    help_fill_argarr_filla(spline, counts, out, count, smallest, largest, 0);
  } else {
    help_fill_argarr_fillb(spline, counts, out, count, smallest, largest, 0);
  }
  HostOS_punkt_Ge_pfeil_Free(counts);
}

void fill_argarr_0x20(double* out, Hfill_argarr_parms& request, Hrun_evaluateparms& work, LONG) {
  fill_even(out, request, work, work.u_table_ref);
}

void fill_argarr_0x30(double* out, Hfill_argarr_parms& request, Hrun_evaluateparms& work, LONG) {
  fill_even(out, request, work, work.v_table_ref);
}

void help_fill_argarr_filla(SplineObject* spline, const LONG* counts, double* out, LONG count, LONG smallest,
                            LONG largest, LONG) {
  fill_from_line_objects_or_even(spline, true, counts, out, count, smallest, largest);
}

void help_fill_argarr_fillb(SplineObject* spline, const LONG* counts, double* out, LONG count, LONG smallest,
                            LONG largest, LONG) {
  fill_from_line_objects_or_even(spline, false, counts, out, count, smallest, largest);
}
