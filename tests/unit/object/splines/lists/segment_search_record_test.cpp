// The record of a segment search: its segment numbering, the smallest index
// asked for before segments are made, and its chain of results.
#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>
#include <type_traits>
#include <vector>

#include "hostctl/host.h"
#include "hostctl/scene.h"
#include "object/splines/lists/gravitation_segsearch.h"
#include "support/param_name.h"
#include "unit/object/splines/ops/spline_ops_fixture.h"

namespace {

// The record owns its result chain; a copy would free it twice.
static_assert(!std::is_copy_constructible_v<TGetSegSpliHdl_info> && !std::is_copy_assignable_v<TGetSegSpliHdl_info>);

// One step of a search: a spline walked, or an index asked for.
struct Step {
  bool walk;
  LONG value;
};
constexpr Step Walk{true, 0};
constexpr Step Ask(LONG value) { return {false, value}; }

struct NumberingCase {
  std::string name;
  std::vector<Step> steps;
  Bool want_walked;
  LONG want_segnum;
  LONG want_min;
  LONG want_current;  // get_curr_createsegnum
};
void PrintTo(const NumberingCase& c, std::ostream* os) { *os << c.name; }

class SegmentSearchNumberingTest : public ::testing::TestWithParam<NumberingCase> {};

TEST_P(SegmentSearchNumberingTest, StepsSetNumberAndMinimum) {
  const NumberingCase& c = GetParam();
  TGetSegSpliHdl_info info;
  for (const Step& step : c.steps) {
    if (step.walk) {
      info.lauf_durch(0);
    } else {
      info.put_forsrch_minmax(step.value, 0);
    }
  }
  EXPECT_EQ(info.walked, c.want_walked);
  EXPECT_EQ(info.createsegnum, c.want_segnum);
  EXPECT_EQ(info.forsrch_min, c.want_min);
  EXPECT_EQ(info.get_curr_createsegnum(0), c.want_current);
}

INSTANTIATE_TEST_SUITE_P(
    Steps, SegmentSearchNumberingTest,
    ::testing::Values(NumberingCase{"Fresh", {}, FALSE, -1, -1, 0},
                      NumberingCase{"FirstWalkGivesOne", {Walk}, TRUE, 1, -1, 1},
                      NumberingCase{"EveryWalkAddsOne", {Walk, Walk, Walk}, TRUE, 3, -1, 3},
                      NumberingCase{"SmallestAskedIsKept", {Ask(7), Ask(3), Ask(5)}, FALSE, -1, 3, 0},
                      NumberingCase{"AskedAfterAWalkIsIgnored", {Ask(7), Walk, Ask(2)}, TRUE, 1, 7, 1}),
    ParamName());

struct ResultCase {
  std::string name;
  int objects;
};
void PrintTo(const ResultCase& c, std::ostream* os) { *os << c.name; }

// The record's memory comes from the host, which counts it.
class SegmentSearchResultsTest : public SplineOpsTest, public ::testing::WithParamInterface<ResultCase> {};

// The records go with the search record; the objects stay with their owner
// (the leak listener finds a record left behind).
TEST_P(SegmentSearchResultsTest, ResultsAreKeptInOrderAndTheObjectsOutliveTheRecord) {
  const std::int64_t nulls = hostctl::LiveNodes(HOST_OBJECT_NULL);
  std::vector<BaseObject*> objects;
  for (int k = 0; k < GetParam().objects; ++k) objects.push_back(BaseObject::Alloc(HOST_OBJECT_NULL));
  {
    TGetSegSpliHdl_info info;
    for (std::size_t k = 0; k < objects.size(); ++k) {
      EXPECT_EQ(info.put_baseobject_result(objects[k], 0), static_cast<LONG>(k + 1));
    }
    info.clear_result_list(0);
    EXPECT_EQ(info.result_count, static_cast<LONG>(objects.size()));
    std::vector<BaseObject*> found;
    for (const Tmy_BaseObject_list_rec* r = info.results; r; r = r->next) found.push_back(r->object);
    EXPECT_EQ(found, objects);
  }
  EXPECT_EQ(hostctl::LiveNodes(HOST_OBJECT_NULL), nulls + static_cast<std::int64_t>(objects.size()));
  for (BaseObject* object : objects) BaseObject::Free(object);
}

INSTANTIATE_TEST_SUITE_P(Results, SegmentSearchResultsTest,
                         ::testing::Values(ResultCase{"None", 0}, ResultCase{"One", 1}, ResultCase{"Three", 3}),
                         ParamName());

using SegmentSearchRecordTest = SplineOpsTest;

TEST_F(SegmentSearchRecordTest, ARefusedResultRecordLeavesTheResultsAsTheyWere) {
  TGetSegSpliHdl_info info;
  ASSERT_EQ(info.put_baseobject_result(nullptr, 0), 1);
  {
    hostctl::AllocFailureGuard failures;
    hostctl::FailAllocationNumber(1);
    EXPECT_EQ(info.put_baseobject_result(nullptr, 0), -1);
  }
  EXPECT_EQ(info.result_count, 1);
  ASSERT_NE(info.results, nullptr);
  EXPECT_EQ(info.results->next, nullptr);
  EXPECT_EQ(info.put_baseobject_result(nullptr, 0), 2);
}

}  // namespace
