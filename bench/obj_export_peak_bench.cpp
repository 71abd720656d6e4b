// The most memory the host program holds while it exports a scene whose OBJ
// file is hundreds of times the scene (vantrel-host eval --obj), in a process
// of its own: the instance levels of support/instance_levels_scene.h. The
// export is written as it is made, so its peak stays that of the program and
// the scene, whatever the size of the file.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "host_process_run.h"
#include "support/instance_levels_scene.h"
#include "support/temp_dir.h"

namespace {

void BM_ObjExportPeakOfInstanceLevels(benchmark::State& state) {
  TempDir dir;
  const std::filesystem::path scene = dir.path() / "levels.scene";
  const std::filesystem::path obj = dir.path() / "levels.obj";
  if (!dir.ok() || !instance_levels_scene::WriteLevelScene(static_cast<int>(state.range(0)), scene)) {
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
