// OBJ export by the size of what it writes: a chain of N instances, each
// linking the one before and the first a small spline (every link writes the
// spline once), and one spline of N two-point segments. Both grow linearly
// with N: each instance finds the end of its chain through the answers of the
// links before it, and a spline's segments are walked in one pass.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <ostream>
#include <streambuf>

#include "hostctl/obj_export.h"
#include "hostsdk/hostsdk.h"

namespace {

// Counts what is written and keeps none of it.
class CountingBuffer : public std::streambuf {
 public:
  std::int64_t count = 0;

 protected:
  std::streamsize xsputn(const char*, std::streamsize n) override {
    count += n;
    return n;
  }
  int_type overflow(int_type c) override {
    ++count;
    return traits_type::not_eof(c);
  }
};

// The objects of one benchmark under a null root.
class ExportScene {
 public:
  ExportScene() : root_(BaseObject::Alloc(HOST_OBJECT_NULL)) {}
  ~ExportScene() { BaseObject::Free(root_); }
  ExportScene(const ExportScene&) = delete;
  ExportScene& operator=(const ExportScene&) = delete;

  // A spline of `segments` open segments of two points each.
  bool AddSpline(LONG segments) {
    SplineObject* spline = SplineObject::Alloc(2 * segments, SPLINETYPE_LINEAR);
    if (!spline || !spline->ResizeObject(2 * segments, segments)) {
      SplineObject::Free(spline);
      return false;
    }
    for (LONG k = 0; k < 2 * segments; ++k) spline->GetPointW()[k] = LVector(k % 2, k / 2, 0);
    for (LONG k = 0; k < segments; ++k) spline->GetSegmentW()[k] = Segment{2, FALSE};
    spline->InsertUnderLast(root_);
    last_ = spline;
    return true;
  }
  // `links` instances after the last object, each linking the one before.
  bool AddChain(LONG links) {
    for (LONG k = 0; k < links; ++k) {
      BaseObject* instance = BaseObject::Alloc(HOST_OBJECT_INSTANCE);
      if (!instance) return false;
      instance->GetDataInstance()->SetLink(INSTANCEOBJECT_LINK, last_);
      instance->InsertUnderLast(root_);
      last_ = instance;
    }
    return true;
  }
  bool ok() const { return root_ != nullptr; }

  // Bytes the export writes.
  std::int64_t Export() const {
    CountingBuffer buffer;
    std::ostream out(&buffer);
    return hostctl::WriteObj(out, root_) ? buffer.count : -1;
  }

 private:
  BaseObject* root_ = nullptr;
  BaseObject* last_ = nullptr;
};

void RunExport(benchmark::State& state, const ExportScene& scene, LONG n) {
  std::int64_t bytes = 0;
  for (auto _ : state) {
    bytes = scene.Export();
    if (bytes < 0) state.SkipWithError("the export failed");
  }
  state.SetComplexityN(n);
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * bytes);
}

void BM_ExportInstanceChain(benchmark::State& state) {
  const auto links = static_cast<LONG>(state.range(0));
  ExportScene scene;
  if (!scene.ok() || !scene.AddSpline(1) || !scene.AddChain(links)) {
    state.SkipWithError("the chain could not be made");
    return;
  }
  RunExport(state, scene, links);
}
BENCHMARK(BM_ExportInstanceChain)
    ->Arg(1000)
    ->Arg(8000)
    ->Arg(50000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

void BM_ExportSplineSegments(benchmark::State& state) {
  const auto segments = static_cast<LONG>(state.range(0));
  ExportScene scene;
  if (!scene.ok() || !scene.AddSpline(segments)) {
    state.SkipWithError("the spline could not be made");
    return;
  }
  RunExport(state, scene, segments);
}
BENCHMARK(BM_ExportSplineSegments)
    ->Arg(1000)
    ->Arg(20000)
    ->Arg(200000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

}  // namespace
