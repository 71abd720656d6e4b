// An evaluation that is not whole is no export: a generator that gave up on a
// limit, or memory the host refused during the evaluation (which a generator
// answers by giving less or nothing), makes `eval` say so, exit 1 and keep
// the OBJ file it was to replace; a generator that has nothing to make still
// shows none, and the export goes on.
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include "host_run.h"
#include "hostctl/host.h"
#include "hostctl/scene.h"
#include "hostctl/scene_file.h"
#include "hostctl/scene_fixture.h"
#include "started_module.h"
#include "support/file_bytes.h"

namespace {

constexpr LONG kBranchGenerator = 1029028;
constexpr LONG kBranchinfoTag = 1029380;
constexpr LONG kCopies = 83200;

const char kOldObj[] = "# the export of an earlier run, which must survive\n";

class EvalOutcomeTest : public StartedModuleTest {
 protected:
  HostRun Host(const std::string& args) const { return ::RunHost(dir_.path(), args); }

  // The branch sample with every leaf's copies set to `copies`, saved as
  // `name`; false when it could not be made.
  bool SaveBranchScene(LONG copies, const std::string& name) {
    if (Host("sample branch " + Path("branch.scene")).status != 0) return false;
    std::string error;
    BaseDocument* doc = hostctl::LoadDocument(Filename(String(Path("branch.scene"))), &error);
    if (!doc) return false;
    hostctl::OpenDocument(doc);
    for (BaseObject* op = doc->GetFirstObject(); op;) {
      for (BaseTag* tag = op->GetFirstTag(); tag; tag = tag->GetNext()) {
        if (tag->GetType() == kBranchinfoTag) tag->GetDataInstance()->SetLong(kCopies, copies);
      }
      if (op->GetDown()) {
        op = op->GetDown();
        continue;
      }
      while (op && !op->GetNext()) op = op->GetUp();
      if (op) op = op->GetNext();
    }
    const bool saved = hostctl::SaveDocument(doc, Filename(String(Path(name))), &error);
    hostctl::CloseAllDocuments();
    return saved;
  }

  void WriteOldObj() const { std::ofstream(Path("out.obj"), std::ios::binary) << kOldObj; }
  std::string Obj() const { return ReadFileBytes(Path("out.obj")); }
};

TEST_F(EvalOutcomeTest, ABranchPastTheLargestPointCountNamesTheLimitAndKeepsTheObj) {
  ASSERT_TRUE(SaveBranchScene(100000, "huge.scene"));
  WriteOldObj();
  const HostRun run = Host("eval " + Path("huge.scene") + " --obj " + Path("out.obj"));
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.err.find("gave up: its point count would pass 2147483647"), std::string::npos) << run.err;
  EXPECT_EQ(Obj(), kOldObj);
}

TEST_F(EvalOutcomeTest, AGeneratorWithNothingToMakeIsExportedAsSuccess) {
  {
    hostctl::SceneFixture scene({hostctl::Obj("Bare", kBranchGenerator)}, false);
    ASSERT_TRUE(scene.ok());
    std::string error;
    ASSERT_TRUE(hostctl::SaveDocument(scene.doc(), Filename(String(Path("bare.scene"))), &error)) << error;
  }
  WriteOldObj();
  const HostRun run = Host("eval " + Path("bare.scene") + " --obj " + Path("out.obj"));
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(run.out, std::vector<std::string>{"\"Bare\" 1029028 spline points=0 segments=0"});
  EXPECT_EQ(Obj(), "o Bare\n");
}

// A branch of about a million points under address-space limits from where
// the program starts to where it has room for all of them: each run writes
// the whole export, or names memory, exits 1 and keeps the old file. None
// shows the branch as giving nothing while it exits 0.
TEST_F(EvalOutcomeTest, UnderMemoryLimitsTheExportIsWholeOrRefusedForMemory) {
#ifdef VANTREL_SANITIZED_BUILD
  GTEST_SKIP() << "the sanitizers reserve more address space than any limit stepped through here";
#endif
  ASSERT_TRUE(SaveBranchScene(300, "large.scene"));
  const HostRun whole = Host("eval " + Path("large.scene") + " --obj " + Path("whole.obj"));
  ASSERT_EQ(whole.status, 0) << whole.err;
  const std::string reference = ReadFileBytes(Path("whole.obj"));
  int refused = 0;
  for (std::uint64_t mb = 18; mb <= 118; mb += 10) {
    SCOPED_TRACE(std::to_string(mb) + " MB");
    WriteOldObj();
    const LimitedHostRun run =
        RunHostWithin(dir_.path(), "eval " + Path("large.scene") + " --obj " + Path("out.obj"), mb << 20);
    EXPECT_EQ(run.signal, 0);
    if (run.status == 0) {
      EXPECT_EQ(run.out, whole.out);
      EXPECT_TRUE(Obj() == reference) << "an export other than the whole one";
    } else {
      ++refused;
      EXPECT_EQ(run.status, 1);
      EXPECT_NE(run.err.find("out of memory"), std::string::npos) << run.err;
      EXPECT_EQ(Obj(), kOldObj);
    }
  }
  EXPECT_GT(refused, 0) << "no limit was low enough to refuse the evaluation";
}

// The host's own failing allocations, each of an evaluation in turn: the
// outcome names memory whenever one was refused, and the document then shows
// no more than an evaluation gives, so the program exports nothing of it.
TEST_F(EvalOutcomeTest, EveryRefusedAllocationOfAnEvaluationIsItsOutcome) {
  ASSERT_TRUE(SaveBranchScene(3, "small.scene"));
  std::int64_t met = 0;
  for (std::int64_t n = 1;; ++n) {
    std::string error;
    BaseDocument* doc = hostctl::LoadDocument(Filename(String(Path("small.scene"))), &error);
    ASSERT_NE(doc, nullptr) << error;
    hostctl::OpenDocument(doc);
    const std::int64_t failed = hostctl::GetAllocStats().failed_allocs;
    hostctl::FailAllocationNumber(n);
    doc->ExecutePasses(nullptr, TRUE, TRUE, TRUE, 0);
    hostctl::ClearAllocationFailures();
    const bool refused = hostctl::GetAllocStats().failed_allocs != failed;
    const hostctl::EvaluationOutcome outcome = hostctl::LastEvaluationOutcome();
    hostctl::CloseAllDocuments();
    if (!refused) break;
    ++met;
    EXPECT_TRUE(outcome.memory_refused) << "allocation " << n;
    if (HasFailure()) break;
  }
  EXPECT_GT(met, 0);
}

}  // namespace
