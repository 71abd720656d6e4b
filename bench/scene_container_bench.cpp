// Reading a scene file whose one object holds a container of N entries: each
// entry is found through the container's index, so the load grows linearly
// with N (a search through the entries read so far made it quadratic).
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <vector>

#include "hostctl/hyperfile.h"
#include "hostctl/scene_file.h"
#include "hostsdk/hostsdk.h"

namespace {

// The bytes of a document with one null object holding `count` entries.
std::vector<std::uint8_t> SceneWithEntries(LONG count) {
  BaseDocument* doc = BaseDocument::Alloc();
  BaseObject* op = BaseObject::Alloc(HOST_OBJECT_NULL);
  std::vector<std::uint8_t> bytes;
  if (doc && op) {
    BaseContainer* bc = op->GetDataInstance();
    for (LONG k = 0; k < count; ++k) bc->SetReal(100000 + k, 0.5 * k);
    doc->InsertObject(op, nullptr, nullptr);
    op = nullptr;
    HyperFile* hf = hostctl::NewWritingHyperFile();
    if (hf && hostctl::WriteDocument(doc, hf, nullptr)) bytes = hostctl::HyperFileBytes(hf);
    HyperFile::Free(hf);
  }
  BaseObject::Free(op);
  BaseDocument::Free(doc);
  return bytes;
}

void BM_LoadContainerEntries(benchmark::State& state) {
  const auto count = static_cast<LONG>(state.range(0));
  const std::vector<std::uint8_t> bytes = SceneWithEntries(count);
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
