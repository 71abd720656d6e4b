// Point queries by arc length through the host: the uniform parameter mapped
// onto the natural one by the segment's length data, then the point there.
// Generators run one per sample, so a long spline must cost about what a short
// one does; the ratio benchmark times both in the same run, interleaved, in
// processor time, so machine load falls on both alike.
#include <benchmark/benchmark.h>

#include <cmath>

#include "hostsdk/hs_spline.h"
#include "thread_cpu_time.h"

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

// Nanoseconds per query of `batch` queries from fraction u (advanced).
double TimedBatch(const MeasuredSpline& spline, Real& u, int batch) {
  const double start = ThreadCpuNanoseconds();
  for (int k = 0; k < batch; ++k) {
    u = NextFraction(u);
    benchmark::DoNotOptimize(spline.PointAt(u));
  }
  return (ThreadCpuNanoseconds() - start) / batch;
}

// ratio = time of a query on the long spline / time of one on the short one.
void BM_HostPointByLengthRatio(benchmark::State& state) {
  constexpr int kBatch = 1024;
  const MeasuredSpline short_spline(kShortSpline);
  const MeasuredSpline long_spline(kLongSpline);
  Real u_short = 0, u_long = 0;
  double short_ns = 0, long_ns = 0;
  for (auto _ : state) {
    short_ns += TimedBatch(short_spline, u_short, kBatch);
    long_ns += TimedBatch(long_spline, u_long, kBatch);
  }
  const auto rounds = static_cast<double>(state.iterations());
  state.counters["short_ns"] = short_ns / rounds;
  state.counters["long_ns"] = long_ns / rounds;
  state.counters["ratio"] = long_ns / short_ns;
}
BENCHMARK(BM_HostPointByLengthRatio);

}  // namespace
