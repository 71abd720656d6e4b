// Every sample scene loaded, evaluated at each of its frames and exported as
// OBJ, with each host allocation of that run failing in turn (with a stride
// for the one large sample), once for the table's and the value types'
// allocations and once for the scene graph's (nodes, clones, translators):
// the host never dies, the host's live blocks and nodes are back where they started once the
// document is closed (or, for what the module keeps of a load, once the host
// has loaded again), and the run gives the same OBJ text or refuses cleanly:
// the load or the export reports the failure, or a generator answers with its
// failure value, no output of its own (the host then shows what it would have
// consumed, as for any generator that gives nothing). Any other OBJ text is
// still well formed, and no object in it has part of its points: a generator
// that lost an allocation gives all of its output or none.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <map>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "host_run.h"
#include "obj_reader.h"
#include "hostctl/host.h"
#include "hostctl/obj_export.h"
#include "hostctl/scene_file.h"
#include "started_module.h"
#include "support/param_name.h"

namespace {

// A run that holds more memory than this at its peak is walked with a stride
// (every third allocation failing): the sound sample, whose runs read its
// sound and cost many times all other samples' together. Its two frames fail
// two thirds of its allocations between them.
constexpr std::int64_t kLargeRunBytes = 256 * 1024;
constexpr std::int64_t kLargeRunStride = 3;

// Under the sanitizers a run costs about ten times what it costs in the plain
// build, which walks every allocation: there the walk fails every fourth one,
// each sample and frame from another start.
#ifdef VANTREL_SANITIZED_BUILD
constexpr std::int64_t kBuildStride = 4;
#else
constexpr std::int64_t kBuildStride = 1;
#endif

// A kind of host allocation the walk fails: how to fail the n-th one from
// now, how to stop, how many were refused so far, and where the last refused
// one was asked for when the host knows it.
struct RefusedAllocations {
  std::string name;
  void (*fail_number)(std::int64_t n);
  void (*clear)();
  std::int64_t (*refused_so_far)();
  std::string (*last_asked_at)();
};

// Failure messages name the kind rather than dump its bytes.
void PrintTo(const RefusedAllocations& kind, std::ostream* os) { *os << kind.name; }

// The table's and the value types' allocations: the host knows a table
// allocation's "file:line", or the kind of value for a value's storage.
const RefusedAllocations kTableAllocations{
    "HostTable", hostctl::FailAllocationNumber, hostctl::ClearAllocationFailures,
    [] { return hostctl::GetAllocStats().failed_allocs; },
    [] { return ", asked for at " + std::string(hostctl::GetAllocStats().last_failure); }};
// Nodes, clones, alias translators and variable-tag records.
const RefusedAllocations kSceneGraphAllocations{"SceneGraph", hostctl::FailSceneAllocationNumber,
                                                hostctl::ClearSceneFailures, hostctl::SceneAllocationsRefused,
                                                [] { return std::string(); }};

// What one load, evaluation and export of a frame gave.
struct FrameRun {
  bool refused = false;  // the load or the export reported a failure
  std::string obj;       // the OBJ text when it was not refused
};

// The point counts of the objects of an OBJ text, by name, in ascending order.
std::map<std::string, std::vector<long>> PointsByName(const std::string& obj) {
  std::map<std::string, std::vector<long>> points;
  std::istringstream lines(obj);
  std::vector<long>* current = nullptr;
  for (std::string line; std::getline(lines, line);) {
    if (line.rfind("o ", 0) == 0) {
      current = &points[line.substr(2)];
      current->push_back(0);
    }
    if (line.rfind("v ", 0) == 0 && current) ++current->back();
  }
  for (auto& [name, counts] : points) std::sort(counts.begin(), counts.end());
  return points;
}

// The objects of the reference that a run shows otherwise than whole or not
// at all: generators that gave part of their output. An object shown once, as
// large as one of the reference's objects of its name, is an input the host
// shows in place of the copies a generator that gave nothing would have made.
std::vector<std::string> PartialObjects(const std::string& obj, const std::string& reference) {
  const std::map<std::string, std::vector<long>> expected = PointsByName(reference);
  std::vector<std::string> partial;
  for (const auto& [name, counts] : PointsByName(obj)) {
    const auto it = expected.find(name);
    if (it == expected.end() || counts == it->second) continue;
    const bool nothing = std::all_of(counts.begin(), counts.end(), [](long points) { return points == 0; });
    const bool input_shown = counts.size() == 1 && std::count(it->second.begin(), it->second.end(), counts[0]) > 0;
    if (!nothing && !input_shown) partial.push_back(name);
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

class SampleFailureWalkTest : public StartedModuleTest, public ::testing::WithParamInterface<RefusedAllocations> {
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
  // a run meets no failure; the number of runs with a failure. A run that
  // holds much memory (a sound read in) costs many times a small one: its
  // allocations are failed with a stride, each frame (the `walk_index`-th
  // walked) from another start, so that its frames fail different
  // allocations of its load.
  std::int64_t WalkFrame(const Filename& scene, LONG frame, std::int64_t walk_index) {
    hostctl::ResetPeakLiveBytes();
    const std::int64_t held = hostctl::GetAllocStats().live_bytes;
    const FrameRun reference = RunFrame(scene, frame);
    EXPECT_FALSE(reference.refused);
    const bool large = hostctl::GetAllocStats().peak_live_bytes - held > kLargeRunBytes;
    const std::int64_t stride = (large ? kLargeRunStride : 1) * kBuildStride;
    const hostctl::AllocStats start = hostctl::GetAllocStats();
    const std::int64_t nodes = hostctl::LiveNodesTotal();
    std::int64_t runs = 0;
    const RefusedAllocations& kind = GetParam();
    for (std::int64_t n = 1 + walk_index % stride;; n += stride) {
      const std::int64_t failed = kind.refused_so_far();
      kind.fail_number(n);
      const FrameRun run = RunFrame(scene, frame);
      kind.clear();
      if (kind.refused_so_far() == failed) return runs;
      ++runs;
      SCOPED_TRACE("allocation " + std::to_string(n) + " failing" + kind.last_asked_at());
      if (!run.refused && run.obj != reference.obj) {
        EXPECT_EQ(ParseObj(run.obj).problems, std::vector<std::string>{});
        EXPECT_EQ(PartialObjects(run.obj, reference.obj), std::vector<std::string>{})
            << "objects with part of their points";
      }
      // What the module keeps of a load until the host loads again (the sound
      // records it lends between the tags of one file) goes with the next load.
      if (hostctl::GetAllocStats().live_blocks != start.live_blocks) RunFrame(scene, frame);
      EXPECT_EQ(hostctl::GetAllocStats().live_blocks, start.live_blocks) << LeftBehind(start.total_allocs);
      EXPECT_EQ(hostctl::LiveNodesTotal(), nodes);
      if (HasFailure()) return runs;
    }
  }
};

TEST_P(SampleFailureWalkTest, EveryFailingAllocationIsAnsweredWithoutAbortOrLeak) {
  std::int64_t runs = 0;
  std::int64_t walked = 0;  // frames walked so far
  const std::vector<std::string> names = ListedSampleNames(dir_.path());
  ASSERT_FALSE(names.empty());
  for (const std::string& name : names) {
    SCOPED_TRACE(name);
    const std::string scene = Path(name + ".scene");
    const HostRun made = Host("sample " + name + " " + scene);
    ASSERT_EQ(made.status, 0) << made.err;
    const std::vector<LONG> frames = Frames(name);
    for (std::size_t k = 0; k < frames.size(); ++k) {
      SCOPED_TRACE("frame " + std::to_string(frames[k]));
      runs += WalkFrame(Filename(String(scene.c_str())), frames[k], walked++);
      if (HasFailure()) return;
    }
  }
  RecordProperty("failing_runs", static_cast<int>(runs));
  EXPECT_GT(runs, 0);
  std::printf("%lld runs with a failing allocation\n", static_cast<long long>(runs));
}

INSTANTIATE_TEST_SUITE_P(Allocations, SampleFailureWalkTest,
                         ::testing::Values(kTableAllocations, kSceneGraphAllocations), ParamName());

}  // namespace
