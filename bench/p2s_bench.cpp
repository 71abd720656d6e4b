// The path-to-spline run: samples of a source with E = 100, 1000 and 5000
// elements (the children of an ordinary object, or the particles of an
// emitter), timed in turns in one run after one untimed round. The counter
// "exponent" is the slope of log time over log E from 100 to 5000: 1 when a
// sample costs time linear in its elements. The argument is the sample count.
#include <benchmark/benchmark.h>

#include <array>
#include <cmath>
#include <memory>
#include <string>

#include "hostctl/host.h"
#include "hostctl/scene.h"
#include "interleaved_ratio.h"
#include "module_registered.h"
#include "object/pathrecorder/p2s_run.h"

namespace {

constexpr std::array<LONG, 3> kElementCounts = {100, 1000, 5000};

// An open, active document with the source of one run: an emitter whose
// particles reach E by the last sample, or a null with E children.
class RecordingScene {
 public:
  RecordingScene(bool emitter, LONG elements, LONG samples) : samples_(samples) {
    doc_ = BaseDocument::Alloc();
    source_ = doc_ ? BaseObject::Alloc(emitter ? LONG{HOST_OBJECT_EMITTER} : LONG{HOST_OBJECT_NULL}) : nullptr;
    if (!source_) return;
    hostctl::OpenDocument(doc_);
    hostctl::SetActiveDocument(doc_);
    doc_->SetMaxTime(BaseTime(samples, 30));
    doc_->InsertObject(source_, nullptr, nullptr);
    if (emitter) {
      source_->GetDataInstance()->SetLong(EMITTER_BIRTHS_PER_FRAME, (elements + samples - 1) / samples);
      source_->GetDataInstance()->SetLong(EMITTER_LIFETIME, samples + 1);
    }
    for (LONG i = 0; !emitter && i < elements; ++i) {
      BaseObject* child = BaseObject::Alloc(HOST_OBJECT_NULL);
      if (!child) return;
      child->InsertUnderLast(source_);
    }
    ok_ = true;
  }
  ~RecordingScene() { hostctl::CloseAllDocuments(); }
  RecordingScene(const RecordingScene&) = delete;
  RecordingScene& operator=(const RecordingScene&) = delete;

  bool ok() const { return ok_; }
  // One run from the first to the last frame; the splines it built are freed.
  // Adds the thread time of the sampling step alone to `sampling_ns`.
  bool Run(double& sampling_ns) {
    T_P2S_parms p;
    p.doc = doc_;
    p.source = source_;
    p.mode = p2s_mode_elements_only;
    p.start_frame = 0;
    p.end_frame = samples_ - 1;
    p.sample_count = samples_;
    Tobjpos_tab* tab = nullptr;
    bool made = p2s_begin_run(p, tab, 14025) == 1;
    const double start = ThreadCpuNanoseconds();
    made = made && p2s_sample_run(p, tab);
    sampling_ns += ThreadCpuNanoseconds() - start;
    made = made && p2s_after_run(p, tab) && p2s_build_splines(p, tab) == 0;
    p2s_end_run(p, tab);
    BaseObject* built = doc_->GetFirstObject();
    if (built != source_) BaseObject::Free(built);
    return made;
  }

 private:
  LONG samples_;
  BaseDocument* doc_ = nullptr;
  BaseObject* source_ = nullptr;
  bool ok_ = false;
};

void BM_PathRecording(benchmark::State& state, bool emitter) {
  const LONG samples = static_cast<LONG>(state.range(0));
  if (!ModuleRegistered()) {
    state.SkipWithError("the module's plug-ins did not register");
    return;
  }
  // One untimed round first: the first runs of a process also pay for warming
  // the module and for the heap's first touch, which would favour whichever
  // size comes later.
  for (LONG elements : kElementCounts) {
    RecordingScene scene(emitter, elements, samples);
    double unused = 0;
    if (!scene.ok() || !scene.Run(unused)) {
      state.SkipWithError("the run could not be made");
      return;
    }
  }
  std::array<double, kElementCounts.size()> nanoseconds{};
  std::array<double, kElementCounts.size()> sampling{};
  std::array<double, kElementCounts.size()> allocations{};
  for (auto _ : state) {
    for (size_t k = 0; k < kElementCounts.size(); ++k) {
      RecordingScene scene(emitter, kElementCounts[k], samples);
      const std::int64_t allocs_before = hostctl::GetAllocStats().total_allocs;
      const double start = ThreadCpuNanoseconds();
      if (!scene.ok() || !scene.Run(sampling[k])) {
        state.SkipWithError("the run could not be made");
        return;
      }
      nanoseconds[k] += ThreadCpuNanoseconds() - start;
      allocations[k] += static_cast<double>(hostctl::GetAllocStats().total_allocs - allocs_before);
    }
  }
  const auto rounds = static_cast<double>(state.iterations());
  for (size_t k = 0; k < kElementCounts.size(); ++k) {
    state.counters["ms_E" + std::to_string(kElementCounts[k])] = nanoseconds[k] / rounds / 1e6;
    // The module's host-table allocations per element: the same at every E
    // when the run's work grows linearly with E.
    state.counters["allocs_per_element_E" + std::to_string(kElementCounts[k])] =
        allocations[k] / rounds / static_cast<double>(kElementCounts[k]);
  }
  const double span = std::log(static_cast<double>(kElementCounts.back()) / kElementCounts.front());
  state.counters["exponent"] = std::log(nanoseconds.back() / nanoseconds.front()) / span;
  // The sampling step alone: without the building, where the host's spline
  // allocations take most of the time.
  state.counters["sampling_exponent"] = std::log(sampling.back() / sampling.front()) / span;
}

void BM_PathRecordingObjects(benchmark::State& state) { BM_PathRecording(state, false); }
void BM_PathRecordingEmitter(benchmark::State& state) { BM_PathRecording(state, true); }
BENCHMARK(BM_PathRecordingObjects)->ArgName("samples")->Arg(20)->Arg(500)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_PathRecordingEmitter)->ArgName("samples")->Arg(20)->Arg(500)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
