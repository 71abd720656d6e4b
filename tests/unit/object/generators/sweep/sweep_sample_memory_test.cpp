// The sweep sample's document evaluated with every allocation failing in
// turn, for instance and copy output: answered without a crash with all of
// the placements or none, and the host's live blocks and nodes back where
// they started once the document is closed.
#include <gtest/gtest.h>

#include "hostctl/scene.h"
#include "sample_table.h"
#include "support/param_name.h"
#include "unit/object/generators/sweep/sweep_runtime_fixture.h"

namespace {

using namespace sweep_test;

struct OutputCase {
  const char* name;
  LONG kind;
};

class SweepSampleMemoryTest : public SweepRuntimeFixture, public ::testing::WithParamInterface<OutputCase> {
 protected:
  // The sample made and evaluated as the host does; the number of placements
  // in the sweep's output, none when the document could not be made.
  static LONG PlacementsOfSample(LONG kind) {
    BaseDocument* doc = MakeSweepSample();
    if (!doc) return 0;
    hostctl::OpenDocument(doc);
    BaseObject* sweep = doc->GetFirstObject();
    sweep->GetDataInstance()->SetLong(sweep_ids::output_kind, kind);
    doc->ExecutePasses(nullptr, TRUE, TRUE, TRUE, 0);
    const BaseObject* cache = sweep->GetCache();
    LONG placements = 0;
    for (const BaseObject* c = cache ? cache->GetDown() : nullptr; c; c = c->GetNext()) ++placements;
    return placements;
  }
};

TEST_P(SweepSampleMemoryTest, EveryFailingAllocationLeavesNothingBehind) {
  ASSERT_EQ(PlacementsOfSample(GetParam().kind), 10);  // the pool's first block stays for the process
  hostctl::CloseAllDocuments();
  ExpectEveryFailingAllocationGivesAllOrNothing([] { return PlacementsOfSample(GetParam().kind); },
                                                [] { hostctl::CloseAllDocuments(); }, 10, 0);
}

INSTANTIATE_TEST_SUITE_P(Kinds, SweepSampleMemoryTest,
                         ::testing::Values(OutputCase{"Instances", sweep_ids::output_instances},
                                           OutputCase{"Copies", sweep_ids::output_copies}),
                         ParamName());

}  // namespace
