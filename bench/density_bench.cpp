// Resampling a spline into n points (evenly and by a density law), which the
// mixing and growth generators run on every rebuild: the cost per output point
// must not grow with n. And the rail step, which the sweep runs once per
// placed object.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "object/splines/sampling/gravitation_density.h"
#include "object/splines/sampling/gravitation_rail.h"
#include "hostctl/host.h"
#include "hostsdk/hs_shader.h"
#include "interleaved_ratio.h"
#include "winding_spline.h"

namespace {

constexpr LONG kSplinePoints = 1000;

// What resampling is held against: a plain scalar loop over the same winding
// cubic, its own arc-length table of the same size (16 chords per interval)
// walked forwards, and the cubic of each interval in Bezier form evaluated at
// the same positions and moved by the same matrix.
class PlainResampler {
 public:
  explicit PlainResampler(LONG n) {
    for (LONG i = 0; i < n; ++i) points_.push_back(WindingPoint(i, 0));
    intervals_ = n - 1;
    cumulative_.push_back(0.0);
    for (LONG i = 0; i < intervals_; ++i) {
      const Bezier curve = CurveOf(i);
      LVector previous = curve.At(0.0);
      for (int k = 1; k <= kChords; ++k) {
        const LVector next = curve.At(static_cast<Real>(k) / kChords);
        cumulative_.push_back(cumulative_.back() + (next - previous).GetLength());
        previous = next;
      }
    }
  }

  // out[i] = m * the point at arc-length fraction fraction_of(i), for rising fractions.
  template <typename FractionOf>
  void Fill(const LMatrix& m, LVector* out, LONG n, FractionOf fraction_of) const {
    const Real total = cumulative_.back();
    const Real pieces = static_cast<Real>(cumulative_.size() - 1);
    const std::size_t last = cumulative_.size() - 1;
    std::size_t above = 1;
    LONG kept = -1;
    Bezier curve;
    for (LONG i = 0; i < n; ++i) {
      const Real target = fraction_of(i) * total;
      while (above < last && cumulative_[above] <= target) ++above;
      const Real below = cumulative_[above - 1];
      const Real natural = (static_cast<Real>(above - 1) + (target - below) / (cumulative_[above] - below)) / pieces;
      const Real x = natural * intervals_;
      const LONG interval = std::min(static_cast<LONG>(x), intervals_ - 1);
      if (interval != kept) {
        curve = CurveOf(interval);
        kept = interval;
      }
      out[i] = m * curve.At(x - interval);
    }
  }

 private:
  static constexpr int kChords = 16;
  struct Bezier {
    LVector a, b, c, d;
    LVector At(Real u) const {
      const Real v = 1.0 - u;
      return a * (v * v * v) + b * (3 * v * v * u) + c * (3 * v * u * u) + d * (u * u * u);
    }
  };
  // Half the chord across point i, a third of it as the handle (the ends use their one chord).
  LVector Slope(LONG i) const {
    if (i == 0) return points_[1] - points_[0];
    if (i == intervals_) return points_[i] - points_[i - 1];
    return (points_[i + 1] - points_[i - 1]) * 0.5;
  }
  Bezier CurveOf(LONG i) const {
    return {points_[i], points_[i] + Slope(i) / 3.0, points_[i + 1] - Slope(i + 1) / 3.0, points_[i + 1]};
  }

  std::vector<LVector> points_;
  LONG intervals_ = 0;
  std::vector<Real> cumulative_;
};

// A rising density law of 99 knots, as the growth generators keep it.
std::vector<Real> RisingKnots() {
  std::vector<Real> knots(99);
  for (int j = 0; j < 99; ++j) knots[j] = std::pow(j / 98.0, 1.5);
  return knots;
}

void Resample(benchmark::State& state, ULONG flags) {
  t_HostOS = hostctl::OsTable();
  const auto n = static_cast<LONG>(state.range(0));
  {
    TSplineObjectHandler handle;
    BindWindingSpline(handle, kSplinePoints);
    std::vector<LVector> out(static_cast<size_t>(n));
    std::vector<Real> knots = RisingKnots();
    LMatrix world = handle.GetMg();
    Tevalsplineparms parms;
    parms.flags = flags;
    parms.matrix1_pointer = &world;
    parms.knots = knots.data();
    parms.knot_count = static_cast<LONG>(knots.size());
    parms.output = out.data();
    parms.n = n;
    for (auto _ : state) {
      benchmark::DoNotOptimize(parms.FillVectorArrayFromSpline(handle));
      benchmark::ClobberMemory();
    }
  }
  TSplineObjectHandlerList::free_pool();
  state.SetItemsProcessed(state.iterations() * n);
  state.counters["per_point"] =
      benchmark::Counter(static_cast<double>(n), benchmark::Counter::kIsIterationInvariantRate |
                                                     benchmark::Counter::kInvert);
}

void BM_ResampleEvenly(benchmark::State& state) { Resample(state, EVALSPLINE_M1_POINTER); }
BENCHMARK(BM_ResampleEvenly)->Arg(1000)->Arg(1000000)->Unit(benchmark::kMicrosecond);

void BM_ResampleByDensity(benchmark::State& state) { Resample(state, EVALSPLINE_M1_POINTER | EVALSPLINE_DENSITY); }
BENCHMARK(BM_ResampleByDensity)->Arg(1000)->Arg(1000000)->Unit(benchmark::kMicrosecond);

// ratio = time per resampled point / time per point of the plain loop, both
// timed in turns in the same run; the counters are nanoseconds per point. The
// plain loop computes its positions as even steps (through the density law
// for the density mode, as resampling does).
void ResampleAgainstPlainLoop(benchmark::State& state, ULONG flags) {
  t_HostOS = hostctl::OsTable();
  const auto n = static_cast<LONG>(state.range(0));
  const bool density = (flags & EVALSPLINE_DENSITY) != 0;
  {
    TSplineObjectHandler handle;
    BindWindingSpline(handle, kSplinePoints);
    const PlainResampler plain(kSplinePoints);
    std::vector<LVector> out(static_cast<size_t>(n));
    std::vector<Real> knots = RisingKnots();
    const auto knot_count = static_cast<LONG>(knots.size());
    LMatrix world = handle.GetMg();
    Tevalsplineparms parms;
    parms.flags = flags;
    parms.matrix1_pointer = &world;
    parms.knots = knots.data();
    parms.knot_count = knot_count;
    parms.output = out.data();
    parms.n = n;
    const Real step = 1.0 / static_cast<Real>(n - 1);
    ReportInterleavedRatio(
        state,
        [&] {
          plain.Fill(world, out.data(), n, [&](LONG i) {
            const Real t = static_cast<Real>(i) * step;
            return density ? CalcSpline(t, knots.data(), knot_count) : t;
          });
          benchmark::ClobberMemory();
        },
        [&] {
          benchmark::DoNotOptimize(parms.FillVectorArrayFromSpline(handle));
          benchmark::ClobberMemory();
        },
        "plain_ns", "resample_ns", std::max<int>(1, (1 << 20) / n));
    for (const char* name : {"plain_ns", "resample_ns"}) state.counters[name] = state.counters[name].value / n;
  }
  TSplineObjectHandlerList::free_pool();
}

void BM_ResampleEvenlyRatio(benchmark::State& state) { ResampleAgainstPlainLoop(state, EVALSPLINE_M1_POINTER); }
BENCHMARK(BM_ResampleEvenlyRatio)->Arg(1000)->Arg(1000000)->Unit(benchmark::kMillisecond);

void BM_ResampleByDensityRatio(benchmark::State& state) {
  ResampleAgainstPlainLoop(state, EVALSPLINE_M1_POINTER | EVALSPLINE_DENSITY);
}
BENCHMARK(BM_ResampleByDensityRatio)->Arg(1000)->Arg(1000000)->Unit(benchmark::kMillisecond);

// One placed frame: the plane method scans the rail table, the same-parameter
// method evaluates the rail once.
void BM_RailStep(benchmark::State& state) {
  const auto mode = static_cast<LONG>(state.range(0));
  {
    TSplineObjectHandler path, rail;
    BindWindingSpline(path, kSplinePoints);
    BindWindingSpline(rail, kSplinePoints, 8);
    Tpath_rail_handler handler;
    handler.neu_call_path_rail_handling0(path, rail, mode);
    // Path points and directions spread over the whole path, taken beforehand
    // so that only the step is measured.
    struct Place {
      Real t;
      LVector point;
      LVector direction;
    };
    std::vector<Place> places(1024);
    Real t = 0;
    for (Place& place : places) {
      t += 0.6180339887498949;
      if (t >= 1) t -= 1;
      place = {t, path.InfoEvalSplinePointUTN(t, 2), {}};
      path.InfoEvalSplineTangentDirectionUTN(t, &place.direction, 0x10);
    }
    Trail_result result;
    size_t i = 0;
    for (auto _ : state) {
      Place& place = places[i++ & 1023];
      benchmark::DoNotOptimize(
          handler.neu_call_path_rail_handling1(path, rail, place.point, place.direction, place.t, mode, result));
      benchmark::ClobberMemory();
    }
  }
  TSplineObjectHandlerList::free_pool();
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_RailStep)->Arg(0)->Arg(RAIL_MODE_SAME_PARAMETER);

}  // namespace
