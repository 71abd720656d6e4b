// Point queries by arc length through the host: the uniform parameter mapped
// onto the natural one by the segment's length data, then the point there.
// Generators run one per sample, so a long spline must cost about what a short
// one does; the ratio benchmark times both in the same run, in turns.
#include <benchmark/benchmark.h>

#include <cmath>

#include "hostsdk/hs_spline.h"
#include "interleaved_ratio.h"

namespace {

constexpr LONG kShortSpline = 10;
constexpr LONG kLongSpline = 100000;

// A winding cubic spline of n points with its arc-length table.
class MeasuredSpline {
 public:
  explicit MeasuredSpline(LONG n) : spline_(SplineObject::Alloc(n, SPLINETYPE_CUBIC)), length_(SplineLengthData::Alloc()) {
    LVector* p = spline_->GetPointW();
    for (LONG i = 0; i < n; ++i) p[i] = LVector(i, 10 * std::sin(i * 0.7), 5 * std::cos(i * 0.3));
    length_->Init(spline_);
  }
  ~MeasuredSpline() {
    SplineLengthData::Free(length_);
    SplineObject::Free(spline_);
  }
  MeasuredSpline(const MeasuredSpline&) = delete;
  MeasuredSpline& operator=(const MeasuredSpline&) = delete;

  LVector PointAt(Real u) const { return spline_->GetSplinePoint(length_->UniformToNatural(u)); }

 private:
  SplineObject* spline_;
  SplineLengthData* length_;
};

// Steps of the golden ratio spread the queries over the whole spline.
Real NextFraction(Real u) {
  u += 0.6180339887498949;
  return u >= 1 ? u - 1 : u;
}

void BM_HostPointByLength(benchmark::State& state) {
  const MeasuredSpline spline(static_cast<LONG>(state.range(0)));
  Real u = 0;
  for (auto _ : state) {
    u = NextFraction(u);
    benchmark::DoNotOptimize(spline.PointAt(u));
  }
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_HostPointByLength)->Arg(kShortSpline)->Arg(1000)->Arg(kLongSpline);

// ratio = time of a query on the long spline / time of one on the short one.
void BM_HostPointByLengthRatio(benchmark::State& state) {
  const MeasuredSpline short_spline(kShortSpline);
  const MeasuredSpline long_spline(kLongSpline);
  Real u_short = 0, u_long = 0;
  ReportInterleavedRatio(
      state,
      [&] {
        u_short = NextFraction(u_short);
        benchmark::DoNotOptimize(short_spline.PointAt(u_short));
      },
      [&] {
        u_long = NextFraction(u_long);
        benchmark::DoNotOptimize(long_spline.PointAt(u_long));
      },
      "short_ns", "long_ns");
}
BENCHMARK(BM_HostPointByLengthRatio);

}  // namespace
