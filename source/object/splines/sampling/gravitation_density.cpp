// Resampling a spline into a point array: preparation, position stepping and
// the loops. The common feature combinations have loops of their own that test
// no flags per point.
#include "object/splines/sampling/gravitation_density.h"
#include "object/splines/pool/gravitation_splinehandler.h"

#include <algorithm>
#include <utility>

#include "hostsdk/hs_shader.h"

namespace {

constexpr LLONG kPositionsPerSpline = 100000000;  // positions are 1e-8 of the spline
constexpr LLONG kPositionsPerRangeUnit = kPositionsPerSpline / kEvalRangeWhole;

// Loop selectors: the flags with either bit of a matrix standing for both.
constexpr ULONG kLoopSelectMask = 0x7ff;
constexpr ULONG kPlainMatrixLoop = EVALSPLINE_M1_INLINE | EVALSPLINE_M1_POINTER;
constexpr ULONG kDensityLoop = kPlainMatrixLoop | EVALSPLINE_DENSITY;
constexpr ULONG kDensityHookLoop = kDensityLoop | EVALSPLINE_HOOK1;

constexpr LONG kLocalPoint = 1;

// Points the host's arc-length walk answers per call: enough that the call
// costs little per point, few enough that their parameters stay on the stack.
constexpr LONG kWalkRun = 256;

// Steps n positions from `first` over `total` (either sign) in whole numbers:
// each step moves by total / (n - 1), and an error accumulator that starts at
// the remainder adds the carried units, so the last position is first + total.
class PositionStepper {
 public:
  PositionStepper(LLONG first, LLONG total, LONG n)
      : position_(first),
        direction_(total < 0 ? -1 : 1),
        intervals_(n - 1),
        quotient_((total < 0 ? -total : total) / intervals_),
        remainder_((total < 0 ? -total : total) % intervals_),
        error_(remainder_) {}

  LLONG position() const { return position_; }

  void Advance() {
    position_ += direction_ * quotient_;
    error_ += remainder_;
    if (error_ > intervals_) {
      error_ -= intervals_;
      position_ += direction_;
    }
  }

 private:
  LLONG position_;
  LLONG direction_;
  LLONG intervals_;
  LLONG quotient_;
  LLONG remainder_;
  LLONG error_;
};

// How many whole turns lie below a position, counting the end of a turn as
// part of it: 0 from 0 up to and including 1e8, 1 above it up to 2e8, and so
// on; -1 below 0 down to -1e8.
LLONG TurnsBelow(LLONG position) {
  if (position > 0) return (position - 1) / kPositionsPerSpline;
  return -((-position + kPositionsPerSpline - 1) / kPositionsPerSpline);
}

// A position brought onto the spline: wrapped into 0..1e8 on a closed spline
// (the end of a turn stays 1e8, never 0), clamped on an open one.
LLONG OnSpline(LLONG position, bool closed) {
  if (!closed) return std::clamp<LLONG>(position, 0, kPositionsPerSpline);
  return position - TurnsBelow(position) * kPositionsPerSpline;
}

// Divided rather than multiplied by 1e-8, so every position that is a round
// fraction of the spline gives exactly that parameter.
Real ParameterAt(LLONG position, bool closed) {
  return static_cast<Real>(OnSpline(position, closed)) / static_cast<Real>(kPositionsPerSpline);
}

// The range in range units, ordered; an open spline keeps it within the
// spline, a closed one starts it in the first turn.
std::pair<LLONG, LLONG> OrderedRange(LONG range_start, LONG range_end, bool closed) {
  LLONG start = range_start, end = range_end;
  if (start > end) std::swap(start, end);
  if (!closed) return {std::clamp<LLONG>(start, 0, kEvalRangeWhole), std::clamp<LLONG>(end, 0, kEvalRangeWhole)};
  if (start < 0) {
    const LLONG turns = (-start + kEvalRangeWhole - 1) / kEvalRangeWhole;
    start += turns * kEvalRangeWhole;
    end += turns * kEvalRangeWhole;
  }
  return {start, end};
}

// A solver answer as a position; a NaN from a broken knot table counts as 0.
LLONG DensityPosition(Real x) {
  if (!(x >= 0.0)) return 0;
  if (x > 1.0) return kPositionsPerSpline;
  return static_cast<LLONG>(x * static_cast<Real>(kPositionsPerSpline));
}

LVector KeepPoint(LVector point, Real, void*) { return point; }

const LMatrix kIdentity;

// Everything the loops read, resolved once before the first point.
struct Sampling {
  TSplineObjectHandler& spline;
  const Tevalsplineparms& parms;
  bool closed;
  LLONG first;  // positions of the range
  LLONG total;
  const LMatrix* matrix1;  // null: not chosen
  const LMatrix* matrix2;

  Real Density(Real t) const { return CalcSpline(t, parms.knots, parms.knot_count); }
  LVector UniformPoint(Real t) const { return spline.InfoEvalSplinePointUTN(t, kLocalPoint); }

  // Writes one point per position of the run in order.
  template <typename PointAt>
  void Fill(LLONG run_first, LLONG run_total, PointAt point_at) const {
    PositionStepper step(run_first, run_total, parms.n);
    for (LONG i = 0; i < parms.n; ++i) {
      parms.output[i] = point_at(step.position());
      step.Advance();
    }
  }

  // Writes m * the point at uniform parameter parameter_of(position) for
  // every position of the run. The positions rise within a turn, so the host's
  // walk along the arc-length table answers them without a search each, a
  // run of kWalkRun points per call.
  template <typename ParameterOf>
  void FillByUniformParameter(LLONG run_first, LLONG run_total, const LMatrix m, ParameterOf parameter_of) const {
    SplineLengthWalk walk;
    if (!spline.StartLengthWalk(walk)) {
      Fill(run_first, run_total, [&](LLONG position) { return m * UniformPoint(parameter_of(position)); });
      return;
    }
    Real parameters[kWalkRun];
    PositionStepper step(run_first, run_total, parms.n);
    for (LONG done = 0; done < parms.n; done += kWalkRun) {
      const LONG count = std::min(kWalkRun, parms.n - done);
      for (LONG k = 0; k < count; ++k) {
        parameters[k] = parameter_of(step.position());
        step.Advance();
      }
      LVector* out = parms.output + done;
      walk.PointsAt(parameters, out, count);
      for (LONG k = 0; k < count; ++k) out[k] = m * out[k];
    }
  }

  void GeneralLoop() const;
  void PlainMatrixLoop() const;
  void DensityLoop() const;
  void DensityHookLoop() const;
};

const LMatrix* ChosenMatrix(ULONG flags, ULONG inline_bit, ULONG pointer_bit, const LMatrix& inline_matrix,
                            const LMatrix* pointer) {
  if (flags & pointer_bit) return pointer ? pointer : &kIdentity;
  if (flags & inline_bit) return &inline_matrix;
  return nullptr;
}

void Sampling::GeneralLoop() const {
  const ULONG flags = parms.flags;
  Fill(first, total, [&](LLONG position) {
    Real t = ParameterAt(position, closed);
    if (flags & EVALSPLINE_DENSITY) t = Density(t);
    if ((flags & EVALSPLINE_REMAP) && parms.remap) t = parms.remap(t, 0, 0, parms.remap_user);
    LVector p = (flags & EVALSPLINE_NATURAL) ? spline.InfoEvalSplinePoint_noUTN_sollweg(t, kLocalPoint)
                                             : UniformPoint(t);
    if ((flags & EVALSPLINE_HOOK1) && parms.hook1) p = parms.hook1(p, t, parms.hook1_user);
    if (matrix1) p = *matrix1 * p;
    if ((flags & EVALSPLINE_HOOK2) && parms.hook2) p = parms.hook2(p, t, parms.hook2_user);
    if (matrix2) p = *matrix2 * p;
    if ((flags & EVALSPLINE_HOOK3) && parms.hook3) p = parms.hook3(p, t, parms.hook3_user);
    return p;
  });
}

void Sampling::PlainMatrixLoop() const {
  FillByUniformParameter(first, total, *matrix1, [&](LLONG position) { return ParameterAt(position, closed); });
}

// The range is honoured on the spline: its ends are carried back through the
// density law, and the points step evenly between them in the law's domain.
// On a closed spline the run keeps the whole turns between the two ends, so a
// range across the seam runs forwards through it.
void Sampling::DensityLoop() const {
  const LLONG range_first = first, range_last = first + total;
  const LLONG turns = TurnsBelow(range_last) - TurnsBelow(range_first);
  Real x_start = 0.0, x_end = 0.0;
  solve_equ_density(parms.knots, parms.knot_count, 0.0, 1.0, ParameterAt(range_first, closed), x_start);
  solve_equ_density(parms.knots, parms.knot_count, 0.0, 1.0, ParameterAt(range_last, closed), x_end);
  const LLONG run_first = DensityPosition(x_start);
  LLONG run_last = DensityPosition(x_end);
  if (closed) run_last += turns * kPositionsPerSpline;
  FillByUniformParameter(run_first, run_last - run_first, *matrix1,
                         [&](LLONG position) { return Density(ParameterAt(position, closed)); });
}

// Hook 1 receives the natural parameter of each point here.
void Sampling::DensityHookLoop() const {
  const LMatrix m = *matrix1;
  const EvalHookFunc hook = parms.hook1 ? parms.hook1 : &KeepPoint;
  Fill(first, total, [&](LLONG position) {
    const Real t = Density(ParameterAt(position, closed));
    return m * hook(UniformPoint(t), spline.wrap_UniformToNatural(t), parms.hook1_user);
  });
}

}  // namespace

LONG Tevalsplineparms::FillVectorArrayFromSpline(TSplineObjectHandler& spline) {
  const auto fail = [this](LONG code) { return status = code; };
  if (!spline.get_spline()) return fail(EVALSPLINE_NO_SPLINE);
  (void)spline.GetLength();  // builds the length cache when it is not ready
  const TSplineObjectHandlerEntry* entry = spline.find_inlist();
  if (!entry || !entry->length_ready) return fail(EVALSPLINE_NO_LENGTH);
  if (n < ((flags & EVALSPLINE_AT_LEAST_3) ? 3 : 2)) return fail(EVALSPLINE_TOO_FEW);

  const bool closed = spline.IsClosed();
  const auto [range_first, range_last] = OrderedRange(range_start, range_end, closed);
  const Sampling sampling{spline,
                          *this,
                          closed,
                          range_first * kPositionsPerRangeUnit,
                          (range_last - range_first) * kPositionsPerRangeUnit,
                          ChosenMatrix(flags, EVALSPLINE_M1_INLINE, EVALSPLINE_M1_POINTER, matrix1, matrix1_pointer),
                          ChosenMatrix(flags, EVALSPLINE_M2_INLINE, EVALSPLINE_M2_POINTER, matrix2, matrix2_pointer)};

  ULONG select = flags;
  if (select & kPlainMatrixLoop) select |= kPlainMatrixLoop;
  if (select & (EVALSPLINE_M2_INLINE | EVALSPLINE_M2_POINTER)) select |= EVALSPLINE_M2_INLINE | EVALSPLINE_M2_POINTER;
  switch (select & kLoopSelectMask) {
    case kPlainMatrixLoop:
      sampling.PlainMatrixLoop();
      break;
    case kDensityLoop:
      sampling.DensityLoop();
      break;
    case kDensityHookLoop:
      sampling.DensityHookLoop();
      break;
    default:
      sampling.GeneralLoop();
      break;
  }
  return EVALSPLINE_OK;
}
