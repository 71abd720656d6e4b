// Reading a scene file whose one object holds a container of N entries: each
// entry is found through the container's index, so the load grows linearly
// with N (a search through the entries read so far made it quadratic).
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <vector>

#include "support/container_scene.h"

namespace {

void BM_LoadContainerEntries(benchmark::State& state) {
  const auto count = static_cast<LONG>(state.range(0));
  const std::vector<std::uint8_t> bytes = container_scene::SceneWithEntries(count);
  if (bytes.empty()) {
    state.SkipWithError("the scene could not be written");
    return;
  }
  for (auto _ : state) {
    HyperFile* hf = hostctl::NewReadingHyperFile(bytes);
    std::string error;
    BaseDocument* doc = hf ? hostctl::ReadDocument(hf, &error) : nullptr;
    if (!doc) state.SkipWithError("the scene could not be read");
    BaseDocument::Free(doc);
    HyperFile::Free(hf);
  }
  state.SetComplexityN(count);
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(bytes.size()));
}
BENCHMARK(BM_LoadContainerEntries)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(50000)
    ->Arg(200000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

}  // namespace
