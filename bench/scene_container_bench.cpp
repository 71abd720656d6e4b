// Reading a scene file whose one object holds a container of N entries: each
// entry is found through the container's index, so the load grows linearly
// with N (a search through the entries read so far made it quadratic), and
// IDs a file chose to crowd one place of a fixed hash load as quickly as
// sequential ones. A track's keys load as quickly stored in falling time as
// in rising time.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <vector>

#include "support/container_scene.h"
#include "support/track_scene.h"

namespace {

void LoadEach(benchmark::State& state, const std::vector<std::uint8_t>& bytes) {
  if (bytes.empty()) {
    state.SkipWithError("the scene could not be written");
    return;
  }
  for (auto _ : state) {
    std::string error;
    BaseDocument* doc = container_scene::ReadScene(bytes, &error);
    if (!doc) state.SkipWithError("the scene could not be read");
    BaseDocument::Free(doc);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(bytes.size()));
}

void BM_LoadContainerEntries(benchmark::State& state) {
  const auto count = static_cast<LONG>(state.range(0));
  LoadEach(state, container_scene::SceneWithEntries(count));
  state.SetComplexityN(count);
}
BENCHMARK(BM_LoadContainerEntries)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(50000)
    ->Arg(200000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

// N reals under sequential IDs against N under IDs crowded for a fixed hash.
void BM_LoadContainerSequentialIds(benchmark::State& state) {
  LoadEach(state, container_scene::SceneWithIds(container_scene::SequentialIds(static_cast<std::size_t>(state.range(0)))));
}
void BM_LoadContainerCrowdedIds(benchmark::State& state) {
  LoadEach(state,
           container_scene::SceneWithIds(container_scene::IdsOnNeighbouringSlots(static_cast<std::size_t>(state.range(0)))));
}
BENCHMARK(BM_LoadContainerSequentialIds)->Arg(100000)->Arg(200000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadContainerCrowdedIds)->Arg(100000)->Arg(200000)->Unit(benchmark::kMillisecond);

// A track of N keys stored in rising against falling time.
void BM_LoadTrackRisingKeys(benchmark::State& state) {
  LoadEach(state, track_scene::SceneWithKeys(track_scene::FrameKeys(static_cast<LONG>(state.range(0)), false)));
}
void BM_LoadTrackFallingKeys(benchmark::State& state) {
  LoadEach(state, track_scene::SceneWithKeys(track_scene::FrameKeys(static_cast<LONG>(state.range(0)), true)));
}
// Any other order costs the logarithm of the keys per key.
void BM_LoadTrackShuffledKeys(benchmark::State& state) {
  const track_scene::Keys keys = track_scene::FrameKeys(static_cast<LONG>(state.range(0)), false);
  LoadEach(state, track_scene::SceneWithKeys(track_scene::Shuffled(keys)));
}
BENCHMARK(BM_LoadTrackRisingKeys)->Arg(200000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadTrackFallingKeys)->Arg(200000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadTrackShuffledKeys)->Arg(200000)->Unit(benchmark::kMillisecond);

}  // namespace
