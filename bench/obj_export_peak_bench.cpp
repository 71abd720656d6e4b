// The most memory the host program holds while it exports a scene whose OBJ
// file is hundreds of times the scene (vantrel-host eval --obj), in a process
// of its own: LEVELS levels, each a null object holding two instances of the
// level below, over a small spline, every level but the top hidden. The top
// writes the spline 2^LEVELS times (20 levels: about a quarter of a
// gigabyte). The export is written as it is made, so its peak stays that of
// the program and the scene, whatever the size of the file.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "host_process_run.h"
#include "hostctl/scene.h"
#include "hostctl/scene_file.h"
#include "hostsdk/hostsdk.h"
#include "support/temp_dir.h"

namespace {

constexpr LONG kSplinePoints = 8;

// The spline every instance ends at.
BaseObject* MakeSpline() {
  SplineObject* spline = SplineObject::Alloc(kSplinePoints, SPLINETYPE_LINEAR);
  if (!spline) return nullptr;
  LVector* points = spline->GetPointW();
  for (LONG i = 0; i < kSplinePoints; ++i) points[i] = LVector(1.25 * i, 0.5 * i * i, -0.75 * i);
  spline->SetName(String("Leaf"));
  return spline;
}

// A null object named `name` holding two instances of `below`, apart along X.
BaseObject* MakeLevel(const std::string& name, const BaseObject* below, Real apart) {
  BaseObject* level = BaseObject::Alloc(HOST_OBJECT_NULL);
  if (!level) return nullptr;
  level->SetName(String(name));
  for (int k = 0; k < 2; ++k) {
    BaseObject* instance = BaseObject::Alloc(HOST_OBJECT_INSTANCE);
    if (!instance) {
      BaseObject::Free(level);
      return nullptr;
    }
    instance->GetDataInstance()->SetLink(INSTANCEOBJECT_LINK, below);
    LMatrix ml;
    ml.off = LVector(k * apart, 0, 0);
    instance->SetMl(ml);
    instance->InsertUnderLast(level);
  }
  return level;
}

// Writes the scene of `levels` levels to `file`; false when it cannot.
bool WriteLevelScene(int levels, const std::filesystem::path& file) {
  BaseDocument* doc = BaseDocument::Alloc();
  BaseObject* below = doc ? MakeSpline() : nullptr;
  bool made = below != nullptr;
  if (made) doc->InsertObject(below, nullptr, nullptr);
  for (int level = 1; made && level <= levels; ++level) {
    below->SetEditorMode(MODE_OFF);
    BaseObject* next = MakeLevel("Level" + std::to_string(level), below, 10.0 * level);
    made = next != nullptr;
    if (made) doc->InsertObject(next, nullptr, nullptr);
    below = next;
  }
  std::string error;
  made = made && hostctl::SaveDocument(doc, Filename(String(file.string())), &error);
  BaseDocument::Free(doc);
  return made;
}

void BM_ObjExportPeakOfInstanceLevels(benchmark::State& state) {
  TempDir dir;
  const std::filesystem::path scene = dir.path() / "levels.scene";
  const std::filesystem::path obj = dir.path() / "levels.obj";
  if (!dir.ok() || !WriteLevelScene(static_cast<int>(state.range(0)), scene)) {
    state.SkipWithError("the scene could not be written");
    return;
  }
  long long peak = 0;
  for (auto _ : state) {
    const host_process::Run run =
        host_process::RunHost({"eval", scene.string(), "--obj", obj.string()}, (dir.path() / "out.txt").string());
    if (!run.ran || run.exit_status != 0) state.SkipWithError("the export did not run");
    peak = run.peak_rss_bytes;
  }
  state.counters["scene_bytes"] = static_cast<double>(std::filesystem::file_size(scene));
  std::error_code ec;
  state.counters["obj_bytes"] = static_cast<double>(std::filesystem::file_size(obj, ec));
  state.counters["peak_rss_bytes"] = static_cast<double>(peak);
}
BENCHMARK(BM_ObjExportPeakOfInstanceLevels)->Arg(16)->Arg(20)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
