// Scenes of growing size, one generator family at a time, built and evaluated
// through the host as the host program does it: the module registered, a
// document made and opened as the active one, its passes executed. Each size
// gets a fresh document and a fresh spline pool, the sizes run ascending (the
// heap a large case leaves behind cannot slow a smaller one), and every
// document is evaluated twice: first (the caches built) and again (nothing
// changed in between).
//
// Counters, over the sizes n (medians of the benchmark's iterations):
//   exponent_first, exponent_repeated: the slope of log time over log n, a
//     least-squares fit through every size (1: linear in n, 2: quadratic);
//   points_exponent: the same fit of the output points over n;
//   points: the output points of the largest size;
//   ns_per_point, repeated_ns_per_point: thread time of one evaluation of the
//     largest size over its output points;
//   bytes_per_point: the most heap (host and module together) the first
//     evaluation of the largest size held at once beyond its scene, over its
//     output points; kept_bytes_per_point: what it still held afterwards.
#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "counting_heap.h"
#include "hostctl/scene.h"
#include "interleaved_ratio.h"
#include "module_registered.h"
#include "object/splines/pool/gravitation_splinehandler.h"

namespace scene_scaler {

// The points an object holds (its point records), with its cache's and its
// children's, all the way down.
inline std::int64_t PointsIn(const BaseObject* op) {
  if (!op) return 0;
  const auto* tag = static_cast<const VariableTag*>(op->GetTag(HOST_TAG_POINT));
  std::int64_t points = (tag ? tag->GetDataCount() : 0) + PointsIn(op->GetCache());
  for (const BaseObject* child = op->GetDown(); child; child = child->GetNext()) points += PointsIn(child);
  return points;
}

// The points of every generator's output that the last pass showed.
inline std::int64_t ShownOutputPoints(BaseDocument* doc) {
  std::int64_t points = 0;
  for (BaseObject* op : hostctl::ShownGenerators(doc)) points += PointsIn(op->GetCache());
  return points;
}

inline bool ExecutePasses(BaseDocument* doc) { return doc->ExecutePasses(nullptr, TRUE, TRUE, TRUE, 0); }

// A linear spline of `segments` open segments of `points` points each, the
// k-th point of segment s at point_of(k, s); one segment record per segment
// when there are several, none for one (a plain spline). Null when the host
// has none.
template <class PointOf>
SplineObject* SegmentedSpline(LONG segments, LONG points, PointOf point_of) {
  const LONG records = segments > 1 ? segments : 0;
  SplineObject* spline = SplineObject::Alloc(segments * points, SPLINETYPE_LINEAR);
  if (!spline || (records && !spline->ResizeObject(segments * points, records))) {
    SplineObject::Free(spline);
    return nullptr;
  }
  LVector* p = spline->GetPointW();
  for (LONG s = 0; s < segments; ++s) {
    if (records) spline->GetSegmentW()[s] = Segment{points, FALSE};
    for (LONG k = 0; k < points; ++k) p[s * points + k] = point_of(k, s);
  }
  return spline;
}

// What a family's scaler needs of it.
struct Family {
  // A new document of size n in no list, owned by the caller; null when some
  // node cannot be made.
  BaseDocument* (*make)(LONG n);
  // One evaluation of the open, active document; false when it failed.
  bool (*evaluate)(BaseDocument* doc) = ExecutePasses;
  // The output points of the evaluated document.
  std::int64_t (*output_points)(BaseDocument* doc) = ShownOutputPoints;
};

// One size, measured once.
struct Sample {
  double first_ns = 0;
  double repeated_ns = 0;
  double points = 0;
  double peak_bytes = 0;
  double kept_bytes = 0;
};

// The two evaluations out of line, so that a profile (callgrind's inclusive
// costs) tells them apart.
[[gnu::noinline]] inline bool EvaluateFirst(const Family& family, BaseDocument* doc) { return family.evaluate(doc); }
[[gnu::noinline]] inline bool EvaluateAgain(const Family& family, BaseDocument* doc) { return family.evaluate(doc); }

// The size n of `family` in a fresh state; false when the scene could not be
// made or evaluated.
inline bool MeasureSize(const Family& family, LONG n, Sample& sample) {
  BaseDocument* doc = family.make(n);
  if (!doc) return false;
  hostctl::OpenDocument(doc);
  hostctl::SetActiveDocument(doc);
  const std::size_t heap_before = counting_heap::LiveBytes();
  counting_heap::ResetPeak();
  double start = ThreadCpuNanoseconds();
  bool ok = EvaluateFirst(family, doc);
  sample.first_ns = ThreadCpuNanoseconds() - start;
  sample.peak_bytes = static_cast<double>(counting_heap::PeakBytes() - heap_before);
  sample.kept_bytes = static_cast<double>(counting_heap::LiveBytes()) - static_cast<double>(heap_before);
  start = ThreadCpuNanoseconds();
  ok = EvaluateAgain(family, doc) && ok;
  sample.repeated_ns = ThreadCpuNanoseconds() - start;
  sample.points = static_cast<double>(family.output_points(doc));
  hostctl::CloseAllDocuments();
  TSplineObjectHandlerList::free_pool();
  return ok;
}

inline double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const size_t mid = values.size() / 2;
  return values.size() % 2 ? values[mid] : (values[mid - 1] + values[mid]) / 2;
}

// The least-squares slope of log y over log x.
inline double LogLogSlope(const std::vector<double>& x, const std::vector<double>& y) {
  const double count = static_cast<double>(x.size());
  double sx = 0, sy = 0, sxx = 0, sxy = 0;
  for (size_t i = 0; i < x.size(); ++i) {
    const double lx = std::log(x[i]), ly = std::log(std::max(y[i], 1.0));
    sx += lx;
    sy += ly;
    sxx += lx * lx;
    sxy += lx * ly;
  }
  return (count * sxy - sx * sy) / (count * sxx - sx * sx);
}

// Every benchmark iteration measures each size once, ascending; the counters
// (see the top of this file) come from the medians per size.
inline void RunScale(benchmark::State& state, const Family& family, const std::vector<LONG>& sizes) {
  if (!ModuleRegistered()) {
    state.SkipWithError("the module's plug-ins did not register");
    return;
  }
  std::vector<std::vector<Sample>> samples(sizes.size());
  for (auto _ : state) {
    size_t k = 0;
    for (LONG n : sizes) {
      Sample sample;
      if (!MeasureSize(family, n, sample)) {
        state.SkipWithError("a scene could not be made or evaluated");
        return;
      }
      samples[k++].push_back(sample);
    }
  }
  std::vector<double> n_values(sizes.begin(), sizes.end());
  std::vector<double> first, repeated, points;
  for (const std::vector<Sample>& runs : samples) {
    auto median_of = [&runs](double Sample::*field) {
      std::vector<double> values;
      for (const Sample& run : runs) values.push_back(run.*field);
      return Median(values);
    };
    first.push_back(median_of(&Sample::first_ns));
    repeated.push_back(median_of(&Sample::repeated_ns));
    points.push_back(median_of(&Sample::points));
  }
  const std::vector<Sample>& largest = samples.back();
  std::vector<double> peak, kept;
  for (const Sample& run : largest) {
    peak.push_back(run.peak_bytes);
    kept.push_back(run.kept_bytes);
  }
  const double largest_points = std::max(points.back(), 1.0);
  state.counters["exponent_first"] = LogLogSlope(n_values, first);
  state.counters["exponent_repeated"] = LogLogSlope(n_values, repeated);
  state.counters["points_exponent"] = LogLogSlope(n_values, points);
  state.counters["points"] = points.back();
  state.counters["ns_per_point"] = first.back() / largest_points;
  state.counters["repeated_ns_per_point"] = repeated.back() / largest_points;
  state.counters["bytes_per_point"] = Median(peak) / largest_points;
  state.counters["kept_bytes_per_point"] = Median(kept) / largest_points;
}

}  // namespace scene_scaler
