// Every sample scene loaded, evaluated at each of its frames and exported as
// OBJ, with each host allocation of that run failing in turn: the host never
// dies, the host's live blocks and nodes are back where they started once the
// document is closed (or, for what the module keeps of a load, once the host
// has loaded again), and the run gives the same OBJ text or refuses cleanly:
// the load or the export reports the failure, or a generator answers with its
// failure value, no output of its own (the host then shows what it would have
// consumed, as for any generator that gives nothing). Any other OBJ text is
// still well formed; such runs, where a generator gave part of its output, are
// listed in the test's output.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "host_run.h"
#include "obj_reader.h"
#include "hostctl/host.h"
#include "hostctl/obj_export.h"
#include "hostctl/scene_file.h"
#include "started_module.h"

namespace {

// What one load, evaluation and export of a frame gave.
struct FrameRun {
  bool refused = false;  // the load or the export reported a failure
  std::string obj;       // the OBJ text when it was not refused
};

// The points of each named object of an OBJ text.
std::map<std::string, long> PointsByObject(const std::string& obj) {
  std::map<std::string, long> points;
  std::istringstream lines(obj);
  std::string current;
  for (std::string line; std::getline(lines, line);) {
    if (line.rfind("o ", 0) == 0) current = line.substr(2);
    if (line.rfind("v ", 0) == 0) ++points[current];
  }
  return points;
}

// The objects of the reference that a run shows with some of their points
// but not all: generators that gave part of their output.
std::vector<std::string> PartialObjects(const std::string& obj, const std::string& reference) {
  const std::map<std::string, long> expected = PointsByObject(reference);
  std::vector<std::string> partial;
  for (const auto& [name, points] : PointsByObject(obj)) {
    const auto it = expected.find(name);
    if (it != expected.end() && points != 0 && points != it->second) partial.push_back(name);
  }
  return partial;
}

// Where the blocks made after the serial number and still alive were asked for.
std::string LeftBehind(std::int64_t serial) {
  std::string where;
  for (const hostctl::LiveBlock& block : hostctl::LiveBlocksSince(serial)) {
    where += "\n  " + std::string(block.file ? block.file : "?") + ":" + std::to_string(block.line);
  }
  return where;
}

class SampleFailureWalkTest : public StartedModuleTest {
 protected:
  HostRun Host(const std::string& args) const { return ::RunHost(dir_.path(), args); }

  std::vector<LONG> Frames(const std::string& name) const {
    const HostRun run = Host("sample --frames " + name);
    EXPECT_EQ(run.status, 0) << run.err;
    std::vector<LONG> frames;
    std::istringstream in(run.out.empty() ? "" : run.out[0]);
    for (LONG f; in >> f;) frames.push_back(f);
    return frames;
  }

  // The scene file loaded, evaluated at `frame` as the host program does and
  // exported; the document is closed again.
  FrameRun RunFrame(const Filename& scene, LONG frame) const {
    FrameRun run;
    std::string error;
    BaseDocument* doc = hostctl::LoadDocument(scene, &error);
    if (!doc) {
      run.refused = true;
      return run;
    }
    hostctl::OpenDocument(doc);
    hostctl::SetActiveDocument(doc);
    doc->SetTime(BaseTime(frame, doc->GetFps()));
    doc->ExecutePasses(nullptr, TRUE, TRUE, TRUE, 0);
    const std::string obj = Path("walk.obj");
    run.refused = !hostctl::ExportObj(doc, obj, &error);
    if (!run.refused) run.obj = ReadText(obj);
    hostctl::CloseAllDocuments();
    return run;
  }

  // Fails each allocation of the frame's run in turn, from the first, until
  // a run meets no failure; the number of failure points.
  std::int64_t WalkFrame(const Filename& scene, LONG frame) {
    const FrameRun reference = RunFrame(scene, frame);
    EXPECT_FALSE(reference.refused);
    const hostctl::AllocStats start = hostctl::GetAllocStats();
    const std::int64_t nodes = hostctl::LiveNodesTotal();
    for (std::int64_t n = 1;; ++n) {
      const std::int64_t failed = hostctl::GetAllocStats().failed_allocs;
      hostctl::FailAllocationNumber(n);
      const FrameRun run = RunFrame(scene, frame);
      hostctl::ClearAllocationFailures();
      if (hostctl::GetAllocStats().failed_allocs == failed) return n - 1;
      SCOPED_TRACE("allocation " + std::to_string(n) + " failing");
      if (!run.refused && run.obj != reference.obj) {
        EXPECT_EQ(ParseObj(run.obj).problems, std::vector<std::string>{});
        for (const std::string& name : PartialObjects(run.obj, reference.obj)) {
          partial_.push_back(where_ + ": " + name + " with allocation " + std::to_string(n) + " failing");
        }
      }
      // What the module keeps of a load until the host loads again (the sound
      // records it lends between the tags of one file) goes with the next load.
      if (hostctl::GetAllocStats().live_blocks != start.live_blocks) RunFrame(scene, frame);
      EXPECT_EQ(hostctl::GetAllocStats().live_blocks, start.live_blocks) << LeftBehind(start.total_allocs);
      EXPECT_EQ(hostctl::LiveNodesTotal(), nodes);
      if (HasFailure()) return n;
    }
  }

  std::string where_;  // the sample and frame walked
  std::vector<std::string> partial_;
};

TEST_F(SampleFailureWalkTest, EveryFailingAllocationIsAnsweredWithoutAbortOrLeak) {
  std::int64_t points = 0;
  const std::vector<std::string> names = ListedSampleNames(dir_.path());
  ASSERT_FALSE(names.empty());
  for (const std::string& name : names) {
    SCOPED_TRACE(name);
    const std::string scene = Path(name + ".scene");
    const HostRun made = Host("sample " + name + " " + scene);
    ASSERT_EQ(made.status, 0) << made.err;
    for (LONG frame : Frames(name)) {
      SCOPED_TRACE("frame " + std::to_string(frame));
      where_ = name + " frame " + std::to_string(frame);
      points += WalkFrame(Filename(String(scene.c_str())), frame);
      if (HasFailure()) return;
    }
  }
  RecordProperty("failure_points", static_cast<int>(points));
  EXPECT_GT(points, 0);
  std::printf("%lld failure points; %zu gave part of a generator's output\n", static_cast<long long>(points),
              partial_.size());
  for (const std::string& run : partial_) std::printf("  partial output: %s\n", run.c_str());
}

}  // namespace
