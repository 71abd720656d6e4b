// The child splines of a grid build are cut into their pieces once for all
// passes, each piece measured once, and whatever the build keeps for its
// passes goes with it on every path.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "unit/object/framework/grid/grid_fixture.h"
#include "hostctl/host.h"
#include "hostctl/scene.h"
#include "hostctl/spline.h"
#include "object/framework/grid/gravitation_gridpiececache.h"
#include "support/param_name.h"

namespace {

using grid_test::Children;
using grid_test::GridFixture;
using spline_test::BoundEntries;
using spline_test::PointsOf;

// The points of every spline of a spline-list output, in order.
std::vector<std::vector<LVector>> OutputPoints(BaseObject* list) {
  std::vector<std::vector<LVector>> points;
  for (BaseObject* spline : Children(list)) points.push_back(PointsOf(grid_test::AsSpline(spline)));
  return points;
}

class GridPieceCacheTest : public GridFixture {
 protected:
  void AddInputs(int rows, int segments) {
    for (int i = 0; i < rows; ++i) AddSegmentedChild(op_, i, segments);
  }
  // Rows whose segments alternate between two and three points, so that
  // the piece each row keeps changes size from pass to pass.
  void AddInputsOfVaryingPoints(int rows, int segments) {
    for (int i = 0; i < rows; ++i) {
      std::vector<LVector> points;
      std::vector<Segment> records;
      for (int k = 0; k < segments; ++k) {
        const int count = k % 2 + 2;
        for (int j = 0; j < count; ++j) points.push_back(LVector(100.0 * k + 60.0 * j / (count - 1), 0, 10.0 * i));
        records.push_back({count, FALSE});
      }
      AddSpline(op_, points, records);
    }
  }
  // Module allocations of one whole build (its output freed).
  std::int64_t AllocationsOfABuild() {
    const std::int64_t before = hostctl::GetAllocStats().total_allocs;
    BaseObject* output = Build();
    BaseObject::Free(output);
    return hostctl::GetAllocStats().total_allocs - before;
  }
  void RemoveInputs() {
    for (BaseObject* child = op_->GetDown(); child; child = op_->GetDown()) BaseObject::Free(child);
  }
};

// Cutting every child again in every pass made the allocations of a build
// grow with the square of the segments; cut once, every further segment
// costs the same.
TEST_F(GridPieceCacheTest, AllocationsOfABuildGrowLinearlyWithTheSegments) {
  std::vector<std::int64_t> allocations;
  for (int segments = 2; segments <= 4; ++segments) {
    AddInputs(3, segments);
    BaseObject* warm = Build();  // the pool's first block stays for the process
    BaseObject::Free(warm);
    allocations.push_back(AllocationsOfABuild());
    RemoveInputs();
  }
  EXPECT_GT(allocations[1], allocations[0]);
  EXPECT_EQ(allocations[2] - allocations[1], allocations[1] - allocations[0]);
}

// Each child keeps one piece for the whole build, refilled with the segment
// each pass takes, however many points it has: a further segment adds one
// pass, whose output is its U spline and the single splines cut from it
// (one per sample), and no spline of its own for the children. Cutting the
// pass's segment afresh made one more spline per child and pass, and walked
// the child's segments before it every time.
TEST_F(GridPieceCacheTest, FurtherSegmentsMakeNoPiecesOfTheirOwn) {
  constexpr int kRows = 3;
  constexpr std::int64_t kOutputSplinesPerPass = 1 + 3;
  std::vector<std::int64_t> made;
  for (int segments = 2; segments <= 3; ++segments) {
    AddInputsOfVaryingPoints(kRows, segments);
    BaseObject* warm = Build();  // the pool's first block stays for the process
    BaseObject::Free(warm);
    const std::int64_t before = hostctl::NodesMade(HOST_OBJECT_SPLINE);
    BaseObject* output = Build();
    made.push_back(hostctl::NodesMade(HOST_OBJECT_SPLINE) - before);
    ASSERT_NE(output, nullptr);
    EXPECT_EQ(Children(output).size(), static_cast<size_t>(3 * segments));
    BaseObject::Free(output);
    RemoveInputs();
  }
  EXPECT_EQ(made[1] - made[0], kOutputSplinesPerPass);
}

// A child of one segment holds the build to one pass, so nothing is kept of
// its pieces for passes that never come, and the child is read in place of
// its one piece: a further row of one segment costs the build no allocation
// of its own (its input and column-list nodes come from the lists' first
// blocks of nodes), neither the list node of a cut piece nor the two records
// a kept piece takes.
TEST_F(GridPieceCacheTest, RowsOfOneSegmentKeepNoPiecesForLaterPasses) {
  constexpr std::int64_t kAllocationsPerRow = 0;
  std::vector<std::int64_t> allocations;
  for (int rows = 2; rows <= 3; ++rows) {
    AddInputs(rows, 1);
    BaseObject* warm = Build();  // the pool's first block stays for the process
    BaseObject::Free(warm);
    allocations.push_back(AllocationsOfABuild());
    RemoveInputs();
  }
  EXPECT_EQ(allocations[1] - allocations[0], kAllocationsPerRow);
}

struct MeasureCase {
  std::string name;
  int rows;
  int segments;
};

class PieceMeasureTest : public GridPieceCacheTest, public ::testing::WithParamInterface<MeasureCase> {};

// The samplers measure each piece once: a build measures exactly one arc
// length per piece. The measure after the last
// expected one is refused, and it is still pending after the build.
TEST_P(PieceMeasureTest, EveryPieceIsMeasuredOnceInABuild) {
  const MeasureCase& tc = GetParam();
  AddInputs(tc.rows, tc.segments);
  SplineObject* probe_spline = grid_test::AsSpline(op_->GetDown());
  SplineLengthData* probe = SplineLengthData::Alloc();
  ASSERT_NE(probe, nullptr);
  hostctl::SplineGuard guard;
  hostctl::FailSplineCall(hostctl::SplineCall::kLengthDataInit, tc.rows * tc.segments + 1);
  BaseObject* list = Build();
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(Children(list).size(), static_cast<size_t>(3 * tc.segments));
  EXPECT_FALSE(probe->Init(probe_spline, 0, nullptr));
  BaseObject::Free(list);
  SplineLengthData::Free(probe);
}

INSTANTIATE_TEST_SUITE_P(Inputs, PieceMeasureTest,
                         ::testing::Values(MeasureCase{"OneRowOneSegment", 1, 1},
                                           MeasureCase{"ThreeRowsOneSegment", 3, 1},
                                           MeasureCase{"TwoRowsFourSegments", 2, 4}),
                         ParamName());

// Every module allocation of a whole build failing in turn: the pieces kept
// for the passes go with the build, and a build that met no failure gives the
// output of an undisturbed one.
TEST_F(GridPieceCacheTest, BuildWithoutMemoryLeavesNothingBehind) {
  AddInputs(2, 3);
  BaseObject* reference = Build();
  ASSERT_NE(reference, nullptr);
  const std::vector<std::vector<LVector>> expected = OutputPoints(reference);
  BaseObject::Free(reference);
  const LONG entries = BoundEntries();
  const std::int64_t live = hostctl::LiveNodesTotal();
  bool built = false;
  for (std::int64_t n = 1; !built && n < 2000; ++n) {
    const std::int64_t refused = hostctl::GetAllocStats().refused_allocs;
    BaseObject* output = nullptr;
    {
      hostctl::AllocFailureGuard failures;
      hostctl::FailAllocationNumber(n);
      output = Build();
    }
    built = hostctl::GetAllocStats().refused_allocs == refused;
    if (built) {
      EXPECT_EQ(OutputPoints(output), expected) << n;
    }
    BaseObject::Free(output);
    ASSERT_EQ(BoundEntries(), entries) << n;
    ASSERT_EQ(hostctl::LiveNodesTotal(), live) << n;
  }
  EXPECT_TRUE(built);
}

// A child the cache could not record is fetched in every pass; the walk
// finds the children recorded after it all the same.
TEST_F(GridPieceCacheTest, WalkSkipsAChildWithoutRecord) {
  SplineObject* first = AddSegmentedChild(op_, 0, 2);
  SplineObject* unrecorded = AddSegmentedChild(op_, 1, 2);
  SplineObject* last = AddSegmentedChild(op_, 2, 3);
  TSplineObjectHandler first_handle;
  first_handle.set_spline(first, 0, 0);
  TSplineObjectHandler last_handle;
  last_handle.set_spline(last, 0, 0);
  {
    Hgrid_piece_cache cache;
    ASSERT_NE(cache.add(first, first_handle), nullptr);
    ASSERT_NE(cache.add(last, last_handle), nullptr);
    cache.rewind();
    Hgrid_child_pieces* of_first = cache.take_next(first);
    ASSERT_NE(of_first, nullptr);
    EXPECT_EQ(of_first->segment.count(), 2);
    EXPECT_EQ(of_first->source.get_spline(), first);
    EXPECT_EQ(cache.take_next(unrecorded), nullptr);
    const Hgrid_child_pieces* of_last = cache.take_next(last);
    ASSERT_NE(of_last, nullptr);
    EXPECT_EQ(of_last->segment.count(), 3);
    EXPECT_EQ(cache.take_next(first), nullptr);
    cache.rewind();
    EXPECT_EQ(cache.take_next(first), of_first);
    EXPECT_EQ(first_handle.find_inlist()->reference_count, 2);  // the handle and the record
  }
  EXPECT_EQ(first_handle.find_inlist()->reference_count, 1);
}

}  // namespace
