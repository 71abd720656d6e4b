#include "object/generators/chain/chain_geometry.h"

#include <algorithm>
#include <utility>

#include "hostsdk/hs_object.h"
#include "object/splines/ops/gravitation_callerkeys.h"
#include "object/splines/ops/gravitation_splineedit.h"
#include "object/splines/ops/gravitation_splinefetch.h"

namespace {

constexpr LONG kPointLocal = 1;
constexpr LONG kPointWorld = 2;
constexpr Real kLastIndex = chain_points - 1;
// The last sample of a chained path falls short of the chain's end.
constexpr Real kSampledShare = 0.999;

// One input placed in the chain: its 8 points moved to start where the
// previous placed input ends.
struct Tplaced_input {
  LVector points[chain_points];
  Real length = 0.0;
};

using Tplaced_inputs = NothrowGrowArray<Tplaced_input>;

// The parameter of point k of a trim from s to e: s for k = 0, e for k = 7.
Real trim_parameter(Real s, Real e, LONG k) {
  return s * (kLastIndex - static_cast<Real>(k)) / kLastIndex + e * static_cast<Real>(k) / kLastIndex;
}

LVector world_point(Tchain_build& build, LONG input, Real u) {
  return build.handles[input].InfoEvalSplinePointUTN(u, kPointWorld);
}

// The input whose closed range along the chain first contains w; inputs of
// length 0 are passed over. Past the chain: the end of the last input.
Tchain_spot locate(const Tchain_build& build, Real w) {
  Real before = 0.0;
  Tchain_spot last;
  for (LONG i = 0; i < static_cast<LONG>(build.lengths.Size()); ++i) {
    const Real length = build.lengths[static_cast<std::size_t>(i)];
    if (length == 0.0) continue;
    if (w <= before + length) return {i, (w - before) / length};
    before += length;
    last = {i, 1.0};
  }
  return last;
}

Bool place_inputs(Tchain_build& build, Tplaced_inputs& placed) {
  LVector previous_end;
  for (LONG i = 0; i < build.handles.count(); ++i) {
    const Real length = build.lengths[static_cast<std::size_t>(i)];
    if (length == 0.0) continue;
    Tplaced_input input;
    input.length = length;
    const LVector offset = previous_end - world_point(build, i, 0.0);
    for (LONG j = 0; j < chain_points; ++j) {
      input.points[j] = world_point(build, i, static_cast<Real>(j) / kLastIndex) + offset;
    }
    previous_end = world_point(build, i, 1.0) + offset;
    if (!placed.Append(input)) return FALSE;
  }
  return TRUE;
}

// A new linear spline of `count` points; with `segments` above 0 also that
// many segment records, all open, of `points_per_segment` each. Null when the
// host cannot make it or its records.
SplineObject* new_output(LONG count, LONG segments, LONG points_per_segment) {
  SplineObject* spline = SplineObject::Alloc(count, SPLINETYPE_LINEAR);
  if (!spline || segments == 0) return spline;
  if (!spline->MakeVariableTag(HOST_TAG_SEGMENT, segments) || !spline->GetSegmentW()) {
    SplineObject::Free(spline);
    return nullptr;
  }
  Segment* records = spline->GetSegmentW();
  for (LONG k = 0; k < segments; ++k) records[k] = {points_per_segment, FALSE};
  return spline;
}

// Fills the output's runs of 8 points from `count` point sets trimmed to
// their own s..e; frees the output and answers null when memory runs out.
template <typename Range>
SplineObject* fill_trimmed(SplineObject* output, const Tplaced_inputs& placed, LONG first, LONG count, Range range) {
  if (!output) return nullptr;
  Ttrim_path path;
  for (LONG k = 0; k < count; ++k) {
    const auto [s, e] = range(first + k);
    const Tplaced_input& input = placed[static_cast<std::size_t>(first + k)];
    if (!path.resample(input.points, s, e, output->GetPointW() + k * chain_points)) {
      SplineObject::Free(output);
      return nullptr;
    }
  }
  output->SetDefaultCoeff();
  return output;
}

}  // namespace

void sample_chain(Tchain_build& build, const LMatrix& to_space, LVector* samples, Tchain_spot* spots) {
  const Real step = build.total * kSampledShare / kLastIndex;
  samples[0] = LVector(0, 0, 0);
  LVector offset;
  LONG previous = -1;
  for (LONG i = 1; i < chain_points; ++i) {
    const Tchain_spot spot = locate(build, static_cast<Real>(i) * step);
    if (previous == -1) {
      offset = -(to_space * world_point(build, spot.input, 0.0));
      if (spots) spots[0] = {spot.input, 0.0};
    } else if (spot.input != previous) {
      const LVector joint = world_point(build, previous, 1.0) - world_point(build, spot.input, 0.0);
      offset += to_space.TransformVector(joint);
    }
    samples[i] = to_space * world_point(build, spot.input, spot.u) + offset;
    if (spots) spots[i] = spot;
    previous = spot.input;
  }
}

Bool Tchain_build::measure() {
  total = 0.0;
  if (!lengths.Reserve(static_cast<std::size_t>(handles.count()))) return FALSE;
  for (LONG i = 0; i < handles.count(); ++i) {
    const Real length = handles[i].GetLength();
    lengths.Append(length);
    total += length;
  }
  return TRUE;
}

namespace {

void fill_path(SplineObject& path, const LVector* points) {
  std::copy(points, points + chain_points, path.GetPointW());
  path.SetDefaultCoeff();
}

}  // namespace

TSplineObjectHandler* Ttrim_path::path_through(const LVector* points) {
  if (SplineObject* path = handle_.get_spline()) {
    fill_path(*path, points);
    handle_.MeasureAgain();
    return &handle_;
  }
  SplineObject* path = SplineObject::Alloc(chain_points, SPLINETYPE_LINEAR);
  if (!path) return nullptr;
  fill_path(*path, points);
  // From here the pool frees the path with its handle.
  if (!neu_do_check_and_get_realspline_plus_matrix(path, handle_, nullptr, FETCH_MODE_HANDOVER,
                                                   ehelp_cg_real_spline)) {
    SplineObject::Free(path);
    return nullptr;
  }
  return &handle_;
}

Bool Ttrim_path::resample(const LVector* points, Real s, Real e, LVector* out) {
  TSplineObjectHandler* path = path_through(points);
  if (!path) return FALSE;
  for (LONG k = 0; k < chain_points; ++k) out[k] = path->InfoEvalSplinePointUTN(trim_parameter(s, e, k), kPointLocal);
  return TRUE;
}

Bool trim_by_resampling(const LVector* points, Real s, Real e, LVector* out) {
  return Ttrim_path().resample(points, s, e, out);
}

SplineObject* chain_path(Tchain_build& build) {
  LVector samples[chain_points];
  sample_chain(build, !build.generator_mg, samples, nullptr);
  SplineObject* output = new_output(chain_points, 0, 0);
  if (!output) return nullptr;
  if (!trim_by_resampling(samples, build.start, build.end, output->GetPointW())) {
    SplineObject::Free(output);
    return nullptr;
  }
  output->SetDefaultCoeff();
  return output;
}

SplineObject* chain_path_by_input(Tchain_build& build) {
  LVector samples[chain_points];
  Tchain_spot spots[chain_points];
  sample_chain(build, LMatrix(), samples, spots);
  // Sample i lies at the chain fraction i x 0.999 / 7.
  Real fractions[chain_points];
  for (LONG i = 0; i < chain_points; ++i) fractions[i] = static_cast<Real>(i) * kSampledShare / kLastIndex;
  LVector points[chain_points];
  if (!trim_by_resampling(samples, build.start, build.end, points)) return nullptr;
  // Each result point takes the input of the first sample interval that holds its parameter.
  LONG inputs[chain_points];
  LONG runs = 0;
  for (LONG k = 0; k < chain_points; ++k) {
    const Real t = trim_parameter(build.start, build.end, k);
    inputs[k] = k == 0 ? spots[0].input : inputs[k - 1];
    for (LONG j = 0; j + 1 < chain_points; ++j) {
      if (fractions[j] <= t && t <= fractions[j + 1]) {
        inputs[k] = spots[j].input;
        break;
      }
    }
    if (k == 0 || inputs[k] != inputs[k - 1]) ++runs;
  }
  SplineObject* output = new_output(chain_points, runs, 0);
  if (!output) return nullptr;
  Segment* records = output->GetSegmentW();
  LONG run = -1;
  for (LONG k = 0; k < chain_points; ++k) {
    output->GetPointW()[k] = points[k];
    if (k == 0 || inputs[k] != inputs[k - 1]) ++run;
    ++records[run].cnt;
  }
  output->SetDefaultCoeff();
  return output;
}

SplineObject* chain_segments_trimmed_each(Tchain_build& build) {
  Tplaced_inputs placed;
  if (!place_inputs(build, placed)) return nullptr;
  const auto q = static_cast<LONG>(placed.Size());
  return fill_trimmed(new_output(q * chain_points, q, chain_points), placed, 0, q,
                      [&build](LONG) { return std::pair{build.start, build.end}; });
}

SplineObject* chain_segments_in_range(Tchain_build& build) {
  Tplaced_inputs placed;
  if (!place_inputs(build, placed)) return nullptr;
  const auto q = static_cast<LONG>(placed.Size());
  Real a = build.total * build.start;
  Real b = build.total * build.end;
  const bool reverse = a >= b;
  if (reverse) std::swap(a, b);
  // The first input whose range holds a: the earlier one at a joint.
  LONG first = -1;
  Real first_u = 0.0;
  Real before = 0.0;
  for (LONG k = 0; k < q && first < 0; ++k) {
    const Real length = placed[static_cast<std::size_t>(k)].length;
    if (before <= a && a <= before + length) {
      first = k;
      first_u = (a - before) / length;
    }
    before += length;
  }
  // The last input whose range holds b, searched from the end: the later one at a joint.
  LONG last = -1;
  Real last_u = 1.0;
  Real after = build.total;
  for (LONG k = q - 1; k >= 0 && last < 0; --k) {
    const Real length = placed[static_cast<std::size_t>(k)].length;
    after -= length;
    if (after <= b && b <= after + length) {
      last = k;
      last_u = (b - after) / length;
    }
  }
  if (first < 0) first = 0;
  // A range that lies wholly before or after the chain selects nothing.
  if (last < first) return new_output(0, 0, 0);
  const LONG used = last - first + 1;
  SplineObject* output = fill_trimmed(new_output(used * chain_points, used, chain_points), placed, first, used,
                                      [&](LONG k) {
                                        return std::pair{k == first ? first_u : 0.0, k == last ? last_u : 1.0};
                                      });
  if (output && reverse) {
    reverse_spline_gebastel(output, 0, caller_key_chain_reverse, REVERSE_MODE);
    output->SetDefaultCoeff();
  }
  return output;
}
