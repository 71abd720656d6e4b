// The host program's path-to-spline command (vantrel-host p2s, frames 0 to
// 90, 91 samples) recording a null's 7 000 children, in a scene of 20 helix
// generators with their sound tags, with and without 8 000 cheap host tags
// beside them. The rows record the same source, so what the host tags add is
// what loading, walking and saving them costs: every sample sends each tag
// the document's times, and a plug-in tag makes the host walk them all.
//
// The figure is the instruction count of the host program in the two rows,
// one over the other, each row run alone (N = 0 and 8000):
//   valgrind --tool=callgrind --trace-children=yes build/default/bin/vantrel_bench
//   --benchmark_filter=PathToSplineBesideHostTags/host_tags:N/
// and the count in the callgrind output of the vantrel-host process.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <vector>

#include "host_process_run.h"
#include "hostctl/scene_file.h"
#include "module_registered.h"
#include "object/framework/plugin_ids.h"
#include "support/temp_dir.h"

namespace p2s_host_tags {

constexpr LONG kFps = 30;
constexpr LONG kSamples = 91;  // frames 0 to 90
constexpr LONG kElements = 7000;
constexpr LONG kSoundTags = 20;
constexpr char kSourceName[] = "Source";

BaseObject* NamedNull(const char* name) {
  BaseObject* op = BaseObject::Alloc(HOST_OBJECT_NULL);
  if (op) op->SetName(String(name));
  return op;
}

// kSoundTags helix generators, each with a sound tag, and beside each a null
// with an equal share of the host tags.
bool AddTaggedObjects(BaseDocument* doc, LONG host_tags) {
  for (LONG k = 0; k < kSoundTags; ++k) {
    BaseObject* helix = BaseObject::Alloc(plugin_ids::helix_generator);
    BaseTag* sound = helix ? BaseTag::Alloc(plugin_ids::sound_tag_helix) : nullptr;
    if (!sound) {
      BaseObject::Free(helix);
      return false;
    }
    helix->InsertTag(sound);
    doc->InsertObject(helix, nullptr, nullptr);
    BaseObject* holder = NamedNull("Tags");
    if (!holder) return false;
    doc->InsertObject(holder, nullptr, nullptr);
    for (LONG t = k; t < host_tags; t += kSoundTags) {
      BaseTag* phong = BaseTag::Alloc(HOST_TAG_PHONG);
      if (!phong) return false;
      holder->InsertTag(phong);
    }
  }
  return true;
}

// The source: a null with kElements children side by side.
bool AddSource(BaseDocument* doc) {
  BaseObject* source = NamedNull(kSourceName);
  if (!source) return false;
  doc->InsertObject(source, nullptr, nullptr);
  for (LONG k = 0; k < kElements; ++k) {
    BaseObject* child = NamedNull("Element");
    if (!child) return false;
    child->SetMl(MatrixMove(LVector(10.0 * k, 0, 0)));
    child->InsertUnderLast(source);
  }
  return true;
}

// Writes the scene to `file`; false when it cannot.
bool WriteTaggedScene(LONG host_tags, const std::filesystem::path& file) {
  BaseDocument* doc = BaseDocument::Alloc();
  if (!doc) return false;
  doc->SetFps(kFps);
  doc->SetMaxTime(BaseTime(kSamples - 1, kFps));
  std::string error;
  const bool written = AddTaggedObjects(doc, host_tags) && AddSource(doc) &&
                       hostctl::SaveDocument(doc, Filename(String(file.string())), &error);
  BaseDocument::Free(doc);
  return written;
}

void PathToSplineBesideHostTags(benchmark::State& state) {
  const auto host_tags = static_cast<LONG>(state.range(0));
  TempDir dir;
  const std::filesystem::path scene = dir.path() / "tagged.scene";
  if (!ModuleRegistered() || !dir.ok() || !WriteTaggedScene(host_tags, scene)) {
    state.SkipWithError("the scene could not be written");
    return;
  }
  const std::vector<std::string> command = {"p2s", scene.string(), (dir.path() / "recorded.scene").string(),
                                            "--source", kSourceName, "--first", "0", "--last",
                                            std::to_string(kSamples - 1), "--samples", std::to_string(kSamples)};
  double cpu_seconds = 0;
  for (auto _ : state) {
    const host_process::Run run = host_process::RunHost(command, (dir.path() / "out.txt").string());
    if (!run.ran || run.exit_status != 0) {
      state.SkipWithError("the command did not run");
      return;
    }
    cpu_seconds += run.cpu_seconds;
  }
  state.counters["cpu_ms"] = cpu_seconds / static_cast<double>(state.iterations()) * 1e3;
}
BENCHMARK(PathToSplineBesideHostTags)
    ->ArgName("host_tags")
    ->Arg(0)
    ->Arg(8000)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace p2s_host_tags
