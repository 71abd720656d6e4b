// The host program evaluating the grid sample with a first row of N points
// (vantrel-host eval --obj), in a process of its own, from a scene file whose
// row record is a hole of N x 24 bytes of zeros (tests/support). For 10
// million points the host's own read of the record and its one copy into the
// spline hold 480 MB at once; the grid works on the row's first 100 000
// points, the project's count maximum, so its evaluation adds little to that
// peak and its time does not follow the row. Against it, the sample's own
// row of four points. cpu_seconds: user and system time of the whole run;
// peak_rss_bytes: its most resident memory.
#include <benchmark/benchmark.h>

#include <string>

#include "host_process_run.h"
#include "module_registered.h"
#include "support/long_row_grid_scene.h"
#include "support/temp_dir.h"

namespace {

void BM_GridEvalLongFirstRow(benchmark::State& state) {
  TempDir dir;
  const std::string scene = dir.ok() ? (dir.path() / "long-row.scene").string() : std::string();
  if (scene.empty() || !ModuleRegistered() ||
      !long_row_grid_scene::WriteLongRowGridScene(scene, static_cast<LONG>(state.range(0)))) {
    state.SkipWithError("the scene could not be written");
    return;
  }
  host_process::Run run;
  for (auto _ : state) {
    run = host_process::RunHost({"eval", scene, "--obj", (dir.path() / "long-row.obj").string()},
                                (dir.path() / "printed.txt").string());
    if (!run.ran || run.exit_status != 0) state.SkipWithError("the host program did not run to its end");
  }
  state.counters["cpu_seconds"] = run.cpu_seconds;
  state.counters["peak_rss_bytes"] = static_cast<double>(run.peak_rss_bytes);
}
BENCHMARK(BM_GridEvalLongFirstRow)->Arg(4)->Arg(10000000)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
