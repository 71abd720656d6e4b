// The chaining generator's geometry: from the handles of its inputs, the
// output spline of each variant. Every output segment has 8 points; fractions
// along a spline are uniform (arc-length) parameters, which the handles clamp
// to 0..1.
//
// An input is only ever moved so that it starts where the previous one ends,
// never turned, scaled or reversed; only its first segment is used.
#pragma once

#include "hostsdk/hs_matrix.h"
#include "hostsdk/hs_spline.h"
#include "my_standards/core/susi0_growarray.h"
#include "object/splines/pool/gravitation_splinehandler.h"
#include "object/generators/chain/chain_inputs.h"

inline constexpr LONG chain_points = 8;

// What every variant works from.
struct Tchain_build {
  Tchain_handles& handles;
  LMatrix generator_mg;            // where the generator lies
  NothrowGrowArray<Real> lengths;  // one per handle
  Real total = 0.0;
  Real start = 0.0;
  Real end = 1.0;

  explicit Tchain_build(Tchain_handles& h) : handles(h) {}
  // Lengths of every input and their sum; FALSE when memory runs out.
  Bool measure();
};

// Where a chain position lies: on which input and at which fraction of it.
struct Tchain_spot {
  LONG input = -1;
  Real u = 0.0;
};

// Samples 1..7 of the chain at i x 0.999 L / 7, mapped by `to_space`: the
// first sampled input moved to the origin, each further one to where the
// previous sampled input ends; an input no sample falls on plays no part.
// Sample 0 is the origin. `spots` (optional) gets where each sample lies,
// sample 0 the first sampled input at 0.
void sample_chain(Tchain_build& build, const LMatrix& to_space, LVector* samples, Tchain_spot* spots);

// The 8 points at uniform parameters s(7-k)/7 + e k/7 of the linear spline
// through `points`, in that spline's space; s and e as given, also outside
// 0..1 or with s above e. FALSE when memory runs out.
Bool trim_by_resampling(const LVector* points, Real s, Real e, LVector* out);

// The linear spline trim_by_resampling goes through, kept for the next trim:
// the trims of one evaluation refill one path, so the host makes one spline
// for all of them. The path goes with the object.
class Ttrim_path {
 public:
  Ttrim_path() = default;
  Ttrim_path(const Ttrim_path&) = delete;
  Ttrim_path& operator=(const Ttrim_path&) = delete;

  // As trim_by_resampling.
  Bool resample(const LVector* points, Real s, Real e, LVector* out);

 private:
  // The path through `points`, made on the first call; null when the host
  // cannot make it.
  TSplineObjectHandler* path_through(const LVector* points);

  TSplineObjectHandler handle_;
};

// One chained path through the inputs in the generator's space, trimmed to
// start..end. Null when memory runs out.
SplineObject* chain_path(Tchain_build& build);
// The same in world space, one segment per run of points that come from the
// same input. Null when memory runs out.
SplineObject* chain_path_by_input(Tchain_build& build);
// One trimmed segment per input of non-zero length, chained. Null when memory
// runs out.
SplineObject* chain_segments_trimmed_each(Tchain_build& build);
// The segments of the inputs that start..end of the whole chain reaches. An
// empty linear spline when the range lies before the chain; null when memory
// runs out.
SplineObject* chain_segments_in_range(Tchain_build& build);
