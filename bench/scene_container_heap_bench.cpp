// The scene loader's memory: the most heap reading a document holds at once,
// and what the loaded document keeps, per byte of its file, for a file whose
// one object holds a container of N entries.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstddef>
#include <string>

#include "support/container_scene.h"
#include "support/sparse_file.h"
#include "support/temp_dir.h"
#include "counting_heap.h"

namespace {

// peak_per_file_byte: the load's heap peak beyond the file's bytes, which the
// reading stream holds before the load starts (counting them adds 1);
// kept_per_file_byte: what the loaded document holds.
void BM_LoadContainerPeakHeap(benchmark::State& state) {
  const auto count = static_cast<LONG>(state.range(0));
  const std::vector<std::uint8_t> bytes = container_scene::SceneWithEntries(count);
  if (bytes.empty()) {
    state.SkipWithError("the scene could not be written");
    return;
  }
  std::size_t peak = 0, kept = 0;
  for (auto _ : state) {
    HyperFile* hf = hostctl::NewReadingHyperFile(bytes);
    const std::size_t before = counting_heap::LiveBytes();
    counting_heap::ResetPeak();
    std::string error;
    BaseDocument* doc = hf ? hostctl::ReadDocument(hf, &error) : nullptr;
    if (!doc) state.SkipWithError("the scene could not be read");
    peak = std::max(peak, counting_heap::PeakBytes() - before);
    kept = std::max(kept, counting_heap::LiveBytes() - before);
    BaseDocument::Free(doc);
    HyperFile::Free(hf);
  }
  const auto file = static_cast<double>(bytes.size());
  state.counters["file_bytes"] = file;
  state.counters["peak_per_file_byte"] = static_cast<double>(peak) / file;
  state.counters["kept_per_file_byte"] = static_cast<double>(kept) / file;
}
BENCHMARK(BM_LoadContainerPeakHeap)->Arg(1000)->Arg(50000)->Arg(200000)->Iterations(2)->Unit(benchmark::kMillisecond);

// A sparse scene file of N gigabytes whose document settings claim the
// largest entry count: the bytes there could hold a hundred million entries
// per gigabyte, but the load makes room for a fixed block at most before the
// zeros are refused. peak_bytes: the most heap the load held at once.
void BM_LoadSparseSceneClaimPeakHeap(benchmark::State& state) {
  const std::vector<std::uint8_t> bytes = container_scene::SceneWithPlaybackClaim(MAXLONGl);
  TempDir dir;
  const std::string path = dir.ok() ? (dir.path() / "sparse.scene").string() : std::string();
  if (bytes.empty() || path.empty() ||
      !WriteSparseFile(path, bytes, static_cast<std::uint64_t>(state.range(0)) << 30)) {
    state.SkipWithError("the sparse scene could not be written");
    return;
  }
  std::size_t peak = 0;
  for (auto _ : state) {
    const std::size_t before = counting_heap::LiveBytes();
    counting_heap::ResetPeak();
    std::string error;
    BaseDocument* doc = hostctl::LoadDocument(Filename(path.c_str()), &error);
    if (doc) state.SkipWithError("the sparse scene was read");
    peak = std::max(peak, counting_heap::PeakBytes() - before);
    BaseDocument::Free(doc);
  }
  state.counters["peak_bytes"] = static_cast<double>(peak);
}
BENCHMARK(BM_LoadSparseSceneClaimPeakHeap)->Arg(1)->Arg(4)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
