// The host table's Alloc and Free, which every module allocation goes through:
// an allocate-and-free pair against the C heap's malloc and free. The ratio
// benchmark times both in the same run, in turns.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <vector>

#include "hostctl/host.h"
#include "interleaved_ratio.h"

namespace {

constexpr LONG kBlockSize = 64;

void TablePair(HostOSTable* os) {
  void* p = os->Alloc(kBlockSize, __LINE__, __FILE__);
  benchmark::DoNotOptimize(p);
  os->Free(p);
}

void HeapPair() {
  void* p = std::malloc(kBlockSize);
  benchmark::DoNotOptimize(p);
  std::free(p);
}

void BM_HeapAllocFree(benchmark::State& state) {
  for (auto _ : state) HeapPair();
}
BENCHMARK(BM_HeapAllocFree);

void BM_HostTableAllocFree(benchmark::State& state) {
  HostOSTable* os = hostctl::OsTable();
  for (auto _ : state) TablePair(os);
}
BENCHMARK(BM_HostTableAllocFree);

// With many blocks already live, as while a module holds a built scene.
void BM_HostTableAllocFreeAmongLive(benchmark::State& state) {
  HostOSTable* os = hostctl::OsTable();
  std::vector<void*> held(static_cast<size_t>(state.range(0)));
  for (void*& p : held) p = os->Alloc(kBlockSize, __LINE__, __FILE__);
  for (auto _ : state) TablePair(os);
  for (void* p : held) os->Free(p);
}
BENCHMARK(BM_HostTableAllocFreeAmongLive)->Arg(100000);

// ratio = time of a table pair / time of a malloc and free pair.
void BM_HostTableOverHeapRatio(benchmark::State& state) {
  HostOSTable* os = hostctl::OsTable();
  ReportInterleavedRatio(state, HeapPair, [os] { TablePair(os); }, "heap_ns", "table_ns");
}
BENCHMARK(BM_HostTableOverHeapRatio);

}  // namespace
