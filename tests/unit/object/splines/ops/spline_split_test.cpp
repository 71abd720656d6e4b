// Splitting segmented splines into single splines and joining them back;
// decomposing a source object into handles; resampling per segment.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <numbers>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "hostctl/scene.h"
#include "object/splines/ops/gravitation_callerkeys.h"
#include "object/splines/ops/gravitation_splinesplit.h"
#include "unit/object/splines/ops/failure_injection.h"
#include "unit/object/splines/ops/spline_ops_fixture.h"
#include "support/case_print.h"
#include "support/param_name.h"

namespace {

using spline_test::MakeSegmented;
using spline_test::MakeSpline;
using spline_test::PointsOf;
using spline_test::PoolBalance;
using spline_test::SegmentsOf;

// Points 0..n-1 along x. For example, Line(3) is (0,0,0), (1,0,0), (2,0,0).
std::vector<LVector> Line(LONG n) {
  std::vector<LVector> p;
  for (LONG k = 0; k < n; ++k) p.push_back({Real(k), 0, 0});
  return p;
}

// The nodes after the list's first, as (kind, spline).
std::vector<Tmyobjlist*> Nodes(Tmyobjlist& list) {
  // The list head holds no piece. Walking from its next pointer keeps split order, so nodes[k] is
  // the k-th piece.
  std::vector<Tmyobjlist*> nodes;
  for (Tmyobjlist* n = list.next; n; n = n->next) nodes.push_back(n);
  return nodes;
}

// Fixture for the split, join, decomposition, resampling and cutting tests.
class SplineSplitTest : public SplineOpsTest {
 protected:
  // A handle that owns its spline (pool level).
  static TSplineObjectHandler Held(SplineObject* spline) {
    // The spline is bound and then set to pool level, so the handle frees it when it goes; the
    // tests never free a Held spline themselves.
    TSplineObjectHandler h;
    h.set_spline(spline, 0, 0);
    h.set_owner(owner_level_pool, 0, 0);
    return h;
  }
  // Defaults: the own-frame-too matrix mode, all segments, and pieces handed to the pool, so every
  // piece goes with its list.
  static LONG Split(TSplineObjectHandler& source, Tmyobjlist& list, LONG matrixMode = SPLIT_FRAME_OWN_TOO,
                    LONG selectMode = SPLIT_SELECT_ALL, void* matrix = nullptr, void* index = nullptr) {
    return neu_splinelist_from_segments(source, list, matrixMode, selectMode, matrix, index, SPLIT_PIECES_TO_POOL);
  }
};

// A spline without segment records splits into one piece. The piece copies the points,
// interpolation and closed state, has no records itself, is not tied to a document object, and is
// numbered 0 in kind.
TEST_F(SplineSplitTest, APlainSplineGivesOnePiece) {
  SplineObject* source = MakeSpline(Line(10), SPLINETYPE_AKIMA, true);
  TSplineObjectHandler h = Held(source);
  Tmyobjlist list;
  ASSERT_EQ(Split(h, list), 1);
  Tmyobjlist* node = list.next;
  ASSERT_NE(node, nullptr);
  SplineObject* piece = node->handle.get_spline();
  EXPECT_EQ(PointsOf(piece), Line(10));
  EXPECT_EQ(piece->GetInterpolationType(), SPLINETYPE_AKIMA);
  EXPECT_TRUE(piece->IsClosed());
  EXPECT_EQ(piece->GetSegmentCount(), 0);
  EXPECT_EQ(node->kind, 0);
  EXPECT_EQ(node->owner, owner_level_pool);
  EXPECT_EQ(node->objtype, HOST_OBJECT_SPLINE);
  EXPECT_EQ(node->object, nullptr);
  EXPECT_EQ(node->handle.closed_word, TRUE);
}

// Records {3 closed}, {2 open}, {4 closed} over Line(9) give pieces made of points 0-2, 3-4 and
// 5-8. Each piece's closed state and closed_word come from its own record.
TEST_F(SplineSplitTest, EverySegmentBecomesAPieceWithItsOwnClosedFlag) {
  TSplineObjectHandler h = Held(MakeSegmented(Line(9), {{3, TRUE}, {2, FALSE}, {4, TRUE}}));
  Tmyobjlist list;
  ASSERT_EQ(Split(h, list), 3);
  const std::vector<Tmyobjlist*> nodes = Nodes(list);
  ASSERT_EQ(nodes.size(), 3u);
  const std::vector<std::vector<LVector>> expected = {
      {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}}, {{3, 0, 0}, {4, 0, 0}}, {{5, 0, 0}, {6, 0, 0}, {7, 0, 0}, {8, 0, 0}}};
  const Bool closed[] = {TRUE, FALSE, TRUE};
  for (size_t k = 0; k < 3; ++k) {
    EXPECT_EQ(nodes[k]->kind, static_cast<LONG>(k));
    EXPECT_EQ(PointsOf(nodes[k]->handle.get_spline()), expected[k]);
    EXPECT_EQ(nodes[k]->handle.get_spline()->IsClosed(), closed[k]) << "piece " << k;
    EXPECT_EQ(nodes[k]->handle.closed_word, closed[k]);
  }
}

// Selecting the first segment gives Line(3). Index 1 gives points 3..6. Indices -1 and 2 are out
// of range for two segments, and, like a missing index pointer, they give 0 pieces.
TEST_F(SplineSplitTest, SelectionPicksTheFirstOrOneSegment) {
  TSplineObjectHandler h = Held(MakeSegmented(Line(7), {{3, FALSE}, {4, FALSE}}));
  {
    Tmyobjlist list;
    ASSERT_EQ(Split(h, list, SPLIT_FRAME_OWN, SPLIT_SELECT_FIRST), 1);
    EXPECT_EQ(PointsOf(list.next->handle.get_spline()), Line(3));
  }
  {
    LONG index = 1;
    Tmyobjlist list;
    ASSERT_EQ(Split(h, list, SPLIT_FRAME_OWN, SPLIT_SELECT_INDEX, nullptr, &index), 1);
    EXPECT_EQ(PointsOf(list.next->handle.get_spline()),
              (std::vector<LVector>{{3, 0, 0}, {4, 0, 0}, {5, 0, 0}, {6, 0, 0}}));
    for (LONG bad : {-1, 2}) {
      index = bad;
      EXPECT_EQ(Split(h, list, SPLIT_FRAME_OWN, SPLIT_SELECT_INDEX, nullptr, &index), 0);
    }
    EXPECT_EQ(Split(h, list, SPLIT_FRAME_OWN, SPLIT_SELECT_INDEX, nullptr, nullptr), 0);
  }
}

// The source is rotated 90° about z and moved by (10,0,0). Point (1,0,0) therefore turns to
// (0,1,0) and then moves to (10,1,0).
TEST_F(SplineSplitTest, WorldFrameMovesThePointsAndPlacesThePieceAtTheOrigin) {
  SplineObject* source = MakeSpline({{0, 0, 0}, {1, 0, 0}}, SPLINETYPE_BEZIER);
  source->GetTangentW()[0] = {{0, 0, 0}, {1, 0, 0}};
  source->SetMl(MatrixMove({10, 0, 0}) * MatrixRotZ(std::numbers::pi / 2));
  TSplineObjectHandler h = Held(source);
  Tmyobjlist list;
  ASSERT_EQ(Split(h, list, SPLIT_FRAME_WORLD), 1);
  SplineObject* piece = list.next->handle.get_spline();
  EXPECT_NEAR((piece->GetPointR()[1] - LVector(10, 1, 0)).GetLength(), 0.0, 1e-12);
  // The identity matrix keeps the world points from being moved a second time.
  EXPECT_EQ(piece->GetMg(), LMatrix()) << "placed once, by its points";
  // The tangent (1,0,0) turns to (0,1,0) but is not moved by the offset.
  EXPECT_NEAR((piece->GetTangentR()[0].vr - LVector(0, 1, 0)).GetLength(), 0.0, 1e-12) << "tangents turn along";
}

// One own-frame row: the matrix mode passed to the split and the source's placement matrix.
struct OwnFrameCase {
  const char* name;
  LONG matrix_mode;
  LMatrix placement;
};

class SplitOwnFrameTest : public SplineSplitTest, public ::testing::WithParamInterface<OwnFrameCase> {};

// In the source's own frame the points keep their coordinates, so the piece
// shows where the source shows: once placed by the matrix, also when the
// matrix has no inverse (an object scaled to 0 on one axis).
TEST_P(SplitOwnFrameTest, PiecesKeepThePointsAndShowWhereTheSourceShows) {
  const OwnFrameCase& tc = GetParam();
  const std::vector<LVector> points = {{0, 0, 0}, {1, 2, 3}, {4, 5, 6}};
  SplineObject* source = MakeSpline(points);
  source->SetMl(tc.placement);
  TSplineObjectHandler h = Held(source);
  Tmyobjlist list;
  ASSERT_EQ(Split(h, list, tc.matrix_mode), 1);
  SplineObject* piece = list.next->handle.get_spline();
  EXPECT_EQ(PointsOf(piece), points);
  EXPECT_EQ(piece->GetMg(), tc.placement);
  for (size_t k = 0; k < points.size(); ++k) {
    // The piece, placed by its handle's matrix, must land where the source's points land under the
    // placement, even when a zeroed axis leaves the placement without an inverse.
    EXPECT_EQ(list.next->handle.GetMg() * piece->GetPointR()[k], tc.placement * points[k]) << k;
  }
}

// In the Flattened rows one axis is zero, so the placement cannot be inverted. Both own-frame
// modes must still keep the points and copy the matrix.
INSTANTIATE_TEST_SUITE_P(
    Frames, SplitOwnFrameTest,
    ::testing::Values(
        OwnFrameCase{"Moved", SPLIT_FRAME_OWN_TOO, MatrixMove({10, 20, 30})},
        OwnFrameCase{"FlattenedOwnToo", SPLIT_FRAME_OWN_TOO, LMatrix({50, 0, 0}, {1, 0, 0}, {0, 0, 0}, {0, 0, 1})},
        OwnFrameCase{"FlattenedOwn", SPLIT_FRAME_OWN, LMatrix({0, 7, 0}, {2, 0, 0}, {0, 1, 0}, {0, 0, 0})}),
    [](const auto& tc) { return std::string(tc.param.name); });

// The given frame has zero axes and offset (7,7,7), so it cannot be inverted. The split then
// converts with the identity, which takes points through the source matrix alone: (1,2,3) moved by
// (0,5,0) gives (1,7,3). The piece is still placed by the given matrix.
TEST_F(SplineSplitTest, AGivenSingularFrameCountsAsTheIdentity) {
  SplineObject* source = MakeSpline({{0, 0, 0}, {1, 2, 3}});
  source->SetMl(MatrixMove({0, 5, 0}));
  TSplineObjectHandler h = Held(source);
  LMatrix flat({7, 7, 7}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0});
  Tmyobjlist list;
  ASSERT_EQ(Split(h, list, SPLIT_FRAME_GIVEN, SPLIT_SELECT_ALL, &flat), 1);
  SplineObject* piece = list.next->handle.get_spline();
  EXPECT_EQ(piece->GetPointR()[1], LVector(1, 7, 3)) << "M is the source matrix itself";
  EXPECT_EQ(piece->GetMg(), flat);
  // The given-frame mode without a matrix gives no pieces.
  EXPECT_EQ(Split(h, list, SPLIT_FRAME_GIVEN, SPLIT_SELECT_ALL, nullptr), 0);
}

// With a last argument of 0 instead of SPLIT_PIECES_TO_POOL, pieces stay unclaimed and outlive the
// list: the balance is +2, and the test frees them. With the pool option they go with the list,
// and the balance returns to 0.
TEST_F(SplineSplitTest, PiecesLiveOnUnlessHandedToThePool) {
  TSplineObjectHandler h = Held(MakeSegmented(Line(4), {{2, FALSE}, {2, FALSE}}));
  const PoolBalance balance;
  std::vector<SplineObject*> kept;
  {
    Tmyobjlist list;
    ASSERT_EQ(neu_splinelist_from_segments(h, list, SPLIT_FRAME_OWN, SPLIT_SELECT_ALL, nullptr, nullptr, 0), 2);
    for (Tmyobjlist* n : Nodes(list)) {
      EXPECT_EQ(n->handle.find_inlist()->owner_level, owner_level_unclaimed);
      kept.push_back(n->handle.get_spline());
    }
  }
  EXPECT_EQ(balance.SplinesAdded(), 2);
  EXPECT_EQ(balance.EntriesAdded(), 0);
  for (SplineObject* s : kept) SplineObject::Free(s);
  {
    Tmyobjlist list;
    ASSERT_EQ(Split(h, list), 2);
  }
  EXPECT_EQ(balance.SplinesAdded(), 0);
}

// A piece that cannot be made, or listed, fails the whole split: the pieces
// made before it go again, since part of the segments would pass for all.
// The answer says memory ran out, which a spline without runs never does.
TEST_F(SplineSplitTest, APieceThatCannotBeMadeOrListedLeavesNoPiecesAndNoLeaks) {
  // Two refusals, each in the middle of making three pieces. In both, the split must answer
  // SPLIT_NO_MEMORY with an empty list, and the pieces already made must be gone.
  TSplineObjectHandler h = Held(MakeSegmented(Line(6), {{2, FALSE}, {2, FALSE}, {2, FALSE}}));
  const PoolBalance balance;
  {
    Tmyobjlist list;
    // The second spline allocation is the second piece; the first piece was already made.
    hostctl::FailSplineCall(hostctl::SplineCall::kSplineAlloc, 2);
    EXPECT_EQ(Split(h, list), SPLIT_NO_MEMORY);
    EXPECT_EQ(list.next, nullptr);
  }
  {
    Tmyobjlist list;
    hostctl::FailAllocationNumber(2);  // the second piece's list node
    EXPECT_EQ(neu_splinelist_from_segments(h, list, SPLIT_FRAME_OWN, SPLIT_SELECT_ALL, nullptr, nullptr, 0),
              SPLIT_NO_MEMORY);
    EXPECT_EQ(list.next, nullptr);
  }
  EXPECT_EQ(balance.SplinesAdded(), 0) << "the pieces made before the failure went with their handles";
}

// A record claiming 1000 points over a five-point spline yields 0 pieces and an empty list, not
// SPLIT_NO_MEMORY. An unbound handle also yields 0.
TEST_F(SplineSplitTest, RecordsClaimingTooManyPointsSplitIntoNothing) {
  SplineObject* source = MakeSegmented(Line(5), {{2, FALSE}, {3, FALSE}});
  source->GetSegmentW()[1].cnt = 1000;
  TSplineObjectHandler h = Held(source);
  Tmyobjlist list;
  EXPECT_EQ(Split(h, list), 0);
  EXPECT_EQ(list.next, nullptr);
  TSplineObjectHandler unbound;
  EXPECT_EQ(Split(unbound, list), 0);
}

// The list holds spline a, then a null node, then spline b. The null node is skipped. Joining
// gives 3 + 4 = 7 points, with b's first point at index 3.
TEST_F(SplineSplitTest, JoinTakesEachSplineAsOneSegment) {
  SplineObject* a = MakeSpline(Line(3), SPLINETYPE_CUBIC, true);
  a->SetMl(MatrixMove({0, 0, 4}));
  TSplineObjectHandler ha = Held(a);
  TSplineObjectHandler hb = Held(MakeSpline({{9, 9, 9}, {8, 8, 8}, {7, 7, 7}, {6, 6, 6}}));
  Tmyobjlist list;
  list.neu_append(0, 0, ha, HOST_OBJECT_SPLINE, 0);
  list.append(0, 0, nullptr, HOST_OBJECT_NULL, 0);
  list.neu_append(1, 0, hb, HOST_OBJECT_SPLINE, 0);
  TSplineObjectHandler result;
  ASSERT_EQ(neu_segmentedspline_from_splinelist(result, list, 0), 1);
  SplineObject* joined = result.get_spline();
  EXPECT_EQ(joined->GetPointCount(), 7);
  EXPECT_EQ(joined->GetPointR()[3], LVector(9, 9, 9));
  // Each record takes its closed flag from its own spline: a is closed, b is open.
  EXPECT_EQ(SegmentsOf(joined), (std::vector<Segment>{{3, TRUE}, {4, FALSE}}));
  // The matrix, interpolation and closed state all come from the first spline, a.
  EXPECT_EQ(joined->GetMg().off, LVector(0, 0, 4));
  EXPECT_EQ(joined->GetInterpolationType(), SPLINETYPE_CUBIC);
  EXPECT_TRUE(joined->IsClosed());
  // The joined spline comes back unclaimed. Setting pool level lets it be freed when the handle is
  // rebound or goes.
  EXPECT_EQ(result.find_inlist()->owner_level, owner_level_unclaimed);
  result.set_owner(owner_level_pool, 0, 0);

  // A list holding one spline joins into a spline without segment records.
  Tmyobjlist single;
  single.neu_append(0, 0, hb, HOST_OBJECT_SPLINE, 0);
  ASSERT_EQ(neu_segmentedspline_from_splinelist(result, single, 0), 1);
  EXPECT_EQ(result.get_spline()->GetSegmentCount(), 0);
  result.set_owner(owner_level_pool, 0, 0);
}

// Without a key, a segmented list entry joins as one run of 5 points, with no records.
TEST_F(SplineSplitTest, TheSplitFirstKeyKeepsEverySegment) {
  TSplineObjectHandler h = Held(MakeSegmented(Line(5), {{2, TRUE}, {3, FALSE}}));
  Tmyobjlist list;
  list.neu_append(0, 0, h, HOST_OBJECT_SPLINE, 0);
  TSplineObjectHandler result;
  ASSERT_EQ(neu_segmentedspline_from_splinelist(result, list, 0), 1);
  EXPECT_EQ(result.get_spline()->GetSegmentCount(), 0);
  EXPECT_EQ(result.get_spline()->GetPointCount(), 5);
  result.set_owner(owner_level_pool, 0, 0);
  // The balance is taken after the first join. A zero after the second join means the earlier
  // result was freed on rebinding, and so were the temporary pieces of the pre-split.
  const PoolBalance balance;
  // join_key_split_first splits each list spline before joining, so the source's {2 closed}, {3
  // open} records survive.
  ASSERT_EQ(neu_segmentedspline_from_splinelist(result, list, join_key_split_first), 1);
  EXPECT_EQ(SegmentsOf(result.get_spline()), (std::vector<Segment>{{2, TRUE}, {3, FALSE}}));
  EXPECT_EQ(balance.SplinesAdded(), 0) << "the old result went, the pre-split pieces too";
  result.set_owner(owner_level_pool, 0, 0);
}

// Three joins that make nothing, each returning 0: a list with no spline, a refused resize, and a
// refused allocation. The result keeps its earlier spline through all three.
TEST_F(SplineSplitTest, AJoinThatMakesNothingLeavesTheResultAsItWas) {
  TSplineObjectHandler result = Held(MakeSpline(Line(2)));
  SplineObject* before = result.get_spline();
  TSplineObjectHandler h = Held(MakeSpline(Line(3)));
  const PoolBalance balance;
  Tmyobjlist empty;
  empty.append(0, 0, nullptr, HOST_OBJECT_NULL, 0);
  EXPECT_EQ(neu_segmentedspline_from_splinelist(result, empty, 0), 0);
  Tmyobjlist list;
  list.neu_append(0, 0, h, HOST_OBJECT_SPLINE, 0);
  hostctl::FailSplineCall(hostctl::SplineCall::kResizeObject, 1);
  EXPECT_EQ(neu_segmentedspline_from_splinelist(result, list, 0), 0);
  hostctl::FailSplineCall(hostctl::SplineCall::kSplineAlloc, 1);
  EXPECT_EQ(neu_segmentedspline_from_splinelist(result, list, 0), 0);
  EXPECT_EQ(result.get_spline(), before);
  EXPECT_EQ(balance.SplinesAdded(), 0);
}

// Random segmented splines: split, then join, gives back what went in.
TEST_F(SplineSplitTest, SplitThenJoinGivesBackTheSource) {
  // Twenty rounds, each with 2-5 random segments of 1-6 points and random closed flags, under a
  // random move and turn. Split then join must give back the records, the points to 1e-9, and the
  // world place.
  std::mt19937 rng(20240607);
  std::uniform_int_distribution<LONG> segments_of(2, 5), points_of(1, 6), flag_of(0, 1);
  std::uniform_real_distribution<Real> coordinate(-50, 50);
  for (int round = 0; round < 20; ++round) {
    std::vector<Segment> records;
    LONG total = 0;
    for (LONG s = segments_of(rng); s > 0; --s) {
      records.push_back({points_of(rng), flag_of(rng)});
      total += records.back().cnt;
    }
    std::vector<LVector> points;
    for (LONG k = 0; k < total; ++k) points.push_back({coordinate(rng), coordinate(rng), coordinate(rng)});
    SplineObject* source = MakeSegmented(points, records);
    source->SetMl(MatrixMove({coordinate(rng), 0, 1}) * MatrixRotY(coordinate(rng)));
    const PoolBalance balance;
    {
      TSplineObjectHandler h = Held(source);
      Tmyobjlist list;
      ASSERT_EQ(Split(h, list), static_cast<LONG>(records.size()));
      TSplineObjectHandler result;
      ASSERT_EQ(neu_segmentedspline_from_splinelist(result, list, 0), 1);
      result.set_owner(owner_level_pool, 0, 0);
      SplineObject* joined = result.get_spline();
      EXPECT_EQ(SegmentsOf(joined), records) << "round " << round;
      ASSERT_EQ(joined->GetPointCount(), total);
      for (LONG k = 0; k < total; ++k) {
        EXPECT_NEAR((joined->GetPointR()[k] - points[k]).GetLength(), 0.0, 1e-9);
      }
      const LMatrix mg = source->GetMg();
      // Compares the world image of the first point rather than the two matrices.
      EXPECT_NEAR((joined->GetMg() * points[0] - mg * points[0]).GetLength(), 0.0, 1e-9);
    }
    // Only the source is gone, freed with h; the pieces and the joined result went with their list
    // and handle.
    EXPECT_EQ(balance.SplinesAdded(), -1) << "only the source went, with its handle";
    EXPECT_EQ(balance.EntriesAdded(), 0);
  }
}

// The copied source has runs {3 open} and {4 closed}, moved by (0,6,0).
TEST_F(SplineSplitTest, DecompositionHandsOutPoolOwnedPiecesOfACopy) {
  SplineObject* source = MakeSegmented(Line(7), {{3, FALSE}, {4, TRUE}});
  source->SetMl(MatrixMove({0, 6, 0}));
  const PoolBalance balance;
  {
    TmplTsimpleListHdler<TSplineObjectHandler> list;
    // The grid key and a null source each give 0. Only the branch key decomposes.
    EXPECT_EQ(decompose_segmented(list, source, caller_key_grid_pieces_first, 3, 0), 0);
    EXPECT_EQ(decompose_segmented(list, nullptr, caller_key_branch_decompose, 3, 0), 0);
    ASSERT_EQ(decompose_segmented(list, source, caller_key_branch_decompose, 3, 0), 2);
    ASSERT_NE(list.first, nullptr);
    TSplineObjectHandler& second = list.first->next->value;
    EXPECT_EQ(PointsOf(second.get_spline()), (std::vector<LVector>{{3, 0, 0}, {4, 0, 0}, {5, 0, 0}, {6, 0, 0}}));
    EXPECT_EQ(second.GetMg().off, LVector(0, 6, 0));
    EXPECT_EQ(second.find_inlist()->owner_level, owner_level_pool);
    EXPECT_EQ(second.find_inlist()->reference_count, 1);
    // Inside the scope the balance is +2: the working copy is already gone, and the two pool-owned
    // pieces are held.
    EXPECT_EQ(balance.SplinesAdded(), 2) << "the copy is gone, the two pieces are held";
  }
  EXPECT_EQ(balance.SplinesAdded(), 0);
  EXPECT_EQ(balance.EntriesAdded(), 0);
  // The source keeps both its records. It was never in a handle, so the test frees it.
  EXPECT_EQ(SegmentsOf(source).size(), 2u);
  SplineObject::Free(source);
}

// Each allocation of a kind the decomposition makes (the copy's node, the
// pieces' nodes, their handles and list nodes) failing in turn: it answers
// all its pieces, or SPLIT_NO_MEMORY with the list as it was; never a part of
// the pieces, nor 0 as for a spline of no runs; and leaves nothing behind.
struct DecompositionFailureCase {
  // Names the case in failure messages.
  std::string name;
  // Which kind of allocation failure_test::Arm makes fail.
  failure_test::Failing kind;
  // Reads the running count of refused allocations of that kind. A change across a run shows the
  // run met its armed failure.
  std::int64_t (*refused_so_far)();
};

// Failure messages name the case rather than dump its bytes.
void PrintTo(const DecompositionFailureCase& c, std::ostream* os) { *os << c.name; }

class DecompositionWithoutMemoryTest : public SplineSplitTest,
                                       public ::testing::WithParamInterface<DecompositionFailureCase> {};

// The loop arms the failure at allocation 1, 2, 3 and so on, until a run completes without it
// firing. Each run's list starts with `earlier`, so one listed handle means the list is as it was,
// and four means `earlier` plus all three pieces.
TEST_P(DecompositionWithoutMemoryTest, GivesEveryPieceOrSaysMemoryRanOut) {
  SplineObject* source = MakeSegmented(Line(7), {{3, FALSE}, {2, TRUE}, {2, FALSE}});
  TSplineObjectHandler earlier = Held(MakeSpline(Line(2)));
  const PoolBalance balance;
  const std::int64_t nodes = hostctl::LiveNodesTotal();
  bool failed = true;
  // Declared outside the loop, so the checks after it can read how far it went.
  std::int64_t n = 1;
  for (; failed && n < 100; ++n) {
    SCOPED_TRACE(n);
    TmplTsimpleListHdler<TSplineObjectHandler> list;
    ASSERT_TRUE(list.append(earlier));
    const std::int64_t refused = GetParam().refused_so_far();
    failure_test::Arm(GetParam().kind, n);
    const LONG answer = decompose_segmented(list, source, caller_key_branch_decompose, 0, 0);
    failure_test::Disarm();
    failed = GetParam().refused_so_far() != refused;
    LONG listed = 0;
    for (auto* node = list.first; node; node = node->next) ++listed;
    // A copy the host refused is made another way: the pieces can still be whole.
    const bool whole = answer == 3 && listed == 4;
    EXPECT_TRUE(whole || (failed && answer == SPLIT_NO_MEMORY && listed == 1))
        << "answer " << answer << ", " << listed << " handles listed";
  }
  // A false here means the loop ended on a clean run rather than at the cap of 100.
  EXPECT_FALSE(failed) << "no run of the decomposition met no failure";
  // n is incremented after each run, so n > 2 means at least the first run, at allocation 1, met
  // its failure.
  EXPECT_GT(n, 2) << "no run met a failure";
  EXPECT_EQ(balance.SplinesAdded(), 0);
  EXPECT_EQ(balance.EntriesAdded(), 0);
  EXPECT_EQ(hostctl::LiveNodesTotal(), nodes);
  SplineObject::Free(source);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, DecompositionWithoutMemoryTest,
    ::testing::Values(DecompositionFailureCase{"HostTable", failure_test::Failing::kTable,
                                               [] { return hostctl::GetAllocStats().failed_allocs; }},
                      DecompositionFailureCase{"SceneGraph", failure_test::Failing::kScene,
                                               hostctl::SceneAllocationsRefused}),
    ParamName());

// Two segments: (0,0,0) to (6,0,0), and (0,1,0) to (0,1,3), with the source moved by (100,0,0).
// Four evenly spread points per segment fall at x = 0, 2, 4, 6, and move to 100, 102, 104, 106.
TEST_F(SplineSplitTest, ResamplingPlacesPointsAlongEachSegmentInTheWorld) {
  SplineObject* source = MakeSegmented({{0, 0, 0}, {6, 0, 0}, {0, 1, 0}, {0, 1, 3}}, {{2, FALSE}, {2, FALSE}});
  source->SetMl(MatrixMove({100, 0, 0}));
  TSplineObjectHandler h = Held(source);
  const PoolBalance balance;
  SplineObject* result = nullptr;
  ASSERT_EQ(resample_segmented_spline(0, h, 4, SPLINETYPE_BSPLINE, result, nullptr), 1);
  ASSERT_NE(result, nullptr);
  EXPECT_EQ(SegmentsOf(result), (std::vector<Segment>{{4, FALSE}, {4, FALSE}}));
  EXPECT_EQ(result->GetInterpolationType(), SPLINETYPE_BSPLINE);
  const LVector* p = result->GetPointR();
  EXPECT_NEAR((p[0] - LVector(100, 0, 0)).GetLength(), 0, 1e-9);
  EXPECT_NEAR((p[1] - LVector(102, 0, 0)).GetLength(), 0, 1e-9);
  EXPECT_NEAR((p[3] - LVector(106, 0, 0)).GetLength(), 0, 1e-9);
  EXPECT_NEAR((p[4] - LVector(100, 1, 0)).GetLength(), 0, 1e-9);
  EXPECT_NEAR((p[7] - LVector(100, 1, 3)).GetLength(), 0, 1e-9);
  // The resampled points are already in the world, so the result is placed by the identity.
  EXPECT_EQ(result->GetMg(), LMatrix());
  SplineObject::Free(result);

  // With one point per segment, each segment keeps only its start point.
  ASSERT_EQ(resample_segmented_spline(0, h, 1, SPLINETYPE_LINEAR, result, nullptr), 1);
  EXPECT_EQ(PointsOf(result), (std::vector<LVector>{{100, 0, 0}, {100, 1, 0}}));
  SplineObject::Free(result);
  EXPECT_EQ(balance.SplinesAdded(), 0) << "the pieces went with the temporary list";
}

// One piece is refilled with every segment in turn: resampling makes that
// piece and its result, however many segments the source has, and reads
// each segment as its own piece would.
TEST_F(SplineSplitTest, ResamplingMakesOnePieceForAllSegments) {
  // Segment s runs from (0,s,0) to (s+1,s,0). Three points per segment put the middle one at x =
  // (s+1)/2 and the last at x = s+1.
  for (const LONG segments : {2, 5}) {
    std::vector<LVector> points;
    std::vector<Segment> records;
    for (LONG s = 0; s < segments; ++s) {
      points.push_back({0, Real(s), 0});
      points.push_back({Real(s + 1), Real(s), 0});
      records.push_back({2, FALSE});
    }
    TSplineObjectHandler h = Held(MakeSegmented(points, records));
    const PoolBalance balance;
    const std::int64_t before = hostctl::NodesMade(HOST_OBJECT_SPLINE);
    SplineObject* result = nullptr;
    ASSERT_EQ(resample_segmented_spline(0, h, 3, SPLINETYPE_LINEAR, result, nullptr), 1);
    // Exactly two splines are made, the shared piece and the result, for both 2 and 5 segments.
    EXPECT_EQ(hostctl::NodesMade(HOST_OBJECT_SPLINE) - before, 2) << segments;
    ASSERT_EQ(SegmentsOf(result).size(), static_cast<size_t>(segments));
    const LVector* p = result->GetPointR();
    for (LONG s = 0; s < segments; ++s) {
      EXPECT_NEAR((p[3 * s + 1] - LVector(Real(s + 1) / 2, Real(s), 0)).GetLength(), 0, 1e-9) << s;
      EXPECT_NEAR((p[3 * s + 2] - LVector(Real(s + 1), Real(s), 0)).GetLength(), 0, 1e-9) << s;
    }
    SplineObject::Free(result);
    EXPECT_EQ(balance.SplinesAdded(), 0) << "the piece went with the resampling";
  }
}

// Five calls that each return 0 and leave result null. A spline without records is refused, as are
// a first argument of 1 and a point count of 0. The last two refuse the result's allocation, which
// comes second after the piece's, and then a resize.
TEST_F(SplineSplitTest, ResamplingThatCannotBeDoneTouchesNothing) {
  TSplineObjectHandler plain = Held(MakeSpline(Line(4)));
  TSplineObjectHandler segmented = Held(MakeSegmented(Line(4), {{2, FALSE}, {2, FALSE}}));
  const PoolBalance balance;
  SplineObject* result = nullptr;
  EXPECT_EQ(resample_segmented_spline(0, plain, 4, SPLINETYPE_LINEAR, result, nullptr), 0);
  EXPECT_EQ(resample_segmented_spline(1, segmented, 4, SPLINETYPE_LINEAR, result, nullptr), 0);
  EXPECT_EQ(resample_segmented_spline(0, segmented, 0, SPLINETYPE_LINEAR, result, nullptr), 0);
  hostctl::FailSplineCall(hostctl::SplineCall::kSplineAlloc, 2);  // the result, after the piece
  EXPECT_EQ(resample_segmented_spline(0, segmented, 4, SPLINETYPE_LINEAR, result, nullptr), 0);
  hostctl::FailSplineCall(hostctl::SplineCall::kResizeObject, 1);
  EXPECT_EQ(resample_segmented_spline(0, segmented, 4, SPLINETYPE_LINEAR, result, nullptr), 0);
  EXPECT_EQ(result, nullptr);
  EXPECT_EQ(balance.SplinesAdded(), 0);
  EXPECT_EQ(balance.EntriesAdded(), 0);
}

// Compares raw bytes, so -0.0 differs from 0.0. The tests use it where a piece must match exactly,
// not just numerically.
template <typename T>
bool SameBits(const T* a, const T* b, LONG count) {
  return std::memcmp(a, b, sizeof(T) * static_cast<size_t>(count)) == 0;
}

// --- One piece for every run ---

// A Bezier source of three runs of different point counts, one closed, turned
// and moved: each load must read bit for bit as the split's own piece.
struct PieceOrderCase {
  // Names the order for the generated test.
  std::string name;
  // The run indices to load, in order.
  std::vector<LONG> loads;
};

// The source has three runs of 3, 5 and 2 points, the middle one closed. It is Bezier with default
// tangents, except the one at point 4 inside the second run. It is turned with x onto y and moved
// by (5,-3,2), and split_ keeps the reference pieces.
class SegmentPieceTest : public SplineSplitTest, public ::testing::WithParamInterface<PieceOrderCase> {
 protected:
  void SetUp() override {
    SplineSplitTest::SetUp();
    const std::vector<LVector> points{{0, 1, 2}, {3, 5, 2}, {6, -1, 4},  {9, 2, 0},  {12, 7, 1},
                                      {15, 0, 3}, {18, 4, 4}, {21, 1, 0}, {30, 9, 9}, {40, 2, 5}};
    SplineObject* source = MakeSegmented(points, {{3, FALSE}, {5, TRUE}, {2, FALSE}});
    ASSERT_NE(source, nullptr);
    source->GetDataInstance()->SetLong(SPLINEOBJECT_TYPE, SPLINETYPE_BEZIER);
    ASSERT_TRUE(source->SetDefaultCoeff());
    source->GetTangentW()[4].vr = LVector(1, 2, 3);
    LMatrix m;
    m.off = LVector(5, -3, 2);
    m.v1 = LVector(0, 1, 0);
    m.v2 = LVector(-1, 0, 0);
    source->SetMl(m);
    source_ = Held(source);
    ASSERT_EQ(Split(source_, split_), 3);
  }
  // The k-th piece from the reference split.
  SplineObject* SplitPiece(LONG k) { return Nodes(split_)[static_cast<size_t>(k)]->handle.get_spline(); }

  TSplineObjectHandler source_;
  Tmyobjlist split_;
};

TEST_P(SegmentPieceTest, EachLoadReadsAsTheSplitsPiece) {
  Tsegment_piece piece(source_);
  ASSERT_EQ(piece.count(), 3);
  // The rows load runs in rising, falling, repeated and back-and-forth orders, so each load must
  // hold only what was loaded last.
  for (const LONG k : GetParam().loads) {
    SCOPED_TRACE(k);
    TSplineObjectHandler* loaded = piece.load(k);
    ASSERT_NE(loaded, nullptr);
    SplineObject* got = loaded->get_spline();
    SplineObject* want = SplitPiece(k);
    const LONG count = want->GetPointCount();
    ASSERT_EQ(got->GetPointCount(), count);
    EXPECT_TRUE(SameBits(got->GetPointR(), want->GetPointR(), count));
    EXPECT_TRUE(SameBits(got->GetTangentR(), want->GetTangentR(), count));
    EXPECT_EQ(got->GetSegmentCount(), 0);
    EXPECT_EQ(got->IsClosed(), want->IsClosed());
    EXPECT_EQ(loaded->closed_word, Nodes(split_)[static_cast<size_t>(k)]->handle.closed_word);
    EXPECT_EQ(got->GetInterpolationType(), SPLINETYPE_BEZIER);
    const LMatrix got_mg = loaded->GetMg();
    const LMatrix want_mg = want->GetMg();
    EXPECT_TRUE(SameBits(&got_mg, &want_mg, 1));
    // Measured for this run, not the one loaded before.
    TSplineObjectHandler want_handle(Nodes(split_)[static_cast<size_t>(k)]->handle);
    EXPECT_EQ(loaded->GetLength(), want_handle.GetLength());
    const LVector got_point = loaded->InfoEvalSplinePointUTN(0.4, 2);
    const LVector want_point = want_handle.InfoEvalSplinePointUTN(0.4, 2);
    EXPECT_TRUE(SameBits(&got_point, &want_point, 1));
  }
}

INSTANTIATE_TEST_SUITE_P(Orders, SegmentPieceTest,
                         ::testing::Values(PieceOrderCase{"Rising", {0, 1, 2}},
                                           PieceOrderCase{"Falling", {2, 1, 0}},
                                           PieceOrderCase{"Repeated", {1, 1, 0, 0, 2}},
                                           PieceOrderCase{"BackAndForth", {0, 2, 0, 1}}),
                         ParamName());

// Loading runs 0, 1, 2 and 1 again makes only one spline node in all.
TEST_F(SplineSplitTest, OnePieceSplineServesEveryRunAndGoesWithThePiece) {
  SplineObject* source = MakeSegmented(Line(9), {{2, FALSE}, {3, FALSE}, {4, FALSE}});
  ASSERT_NE(source, nullptr);
  TSplineObjectHandler h = Held(source);
  const PoolBalance balance;
  const std::int64_t made = hostctl::NodesMade(HOST_OBJECT_SPLINE);
  {
    Tsegment_piece piece(h);
    for (LONG k : {0, 1, 2, 1}) ASSERT_NE(piece.load(k), nullptr) << k;
    // There are only three runs, so 3 and -1 load nothing.
    EXPECT_EQ(piece.load(3), nullptr);
    EXPECT_EQ(piece.load(-1), nullptr);
    EXPECT_EQ(hostctl::NodesMade(HOST_OBJECT_SPLINE) - made, 1);
  }
  // The piece's spline went with the piece.
  EXPECT_EQ(balance.SplinesAdded(), 0);
  EXPECT_EQ(balance.EntriesAdded(), 0);
}

// A piece built without a source has no runs. So do records that claim 3 + 3 = 6 points over a
// four-point spline.
TEST_F(SplineSplitTest, APieceWithoutSourceOrWithBrokenRecordsHasNoRuns) {
  Tsegment_piece empty;
  EXPECT_EQ(empty.count(), 0);
  EXPECT_EQ(empty.load(0), nullptr);
  SplineObject* source = MakeSegmented(Line(4), {{3, FALSE}, {3, FALSE}});
  ASSERT_NE(source, nullptr);
  TSplineObjectHandler h = Held(source);
  Tsegment_piece piece(h);
  EXPECT_EQ(piece.count(), 0);
  EXPECT_EQ(piece.load(0), nullptr);
}

// The host refusing to make or size the spline: no run, nothing kept, and the
// next load tries again.
struct PieceRefusalCase {
  std::string name;
  hostctl::SplineCall call;
};

class SegmentPieceRefusalTest : public SplineSplitTest, public ::testing::WithParamInterface<PieceRefusalCase> {};

// The armed call refuses the load of run 1. Once the failure is cleared, loading run 1 again gives
// its three points, 2 to 4.
TEST_P(SegmentPieceRefusalTest, ARefusedLoadHoldsNoRunAndKeepsNothing) {
  SplineObject* source = MakeSegmented(Line(5), {{2, FALSE}, {3, FALSE}});
  ASSERT_NE(source, nullptr);
  TSplineObjectHandler h = Held(source);
  const PoolBalance balance;
  {
    Tsegment_piece piece(h);
    // A fresh piece makes its spline on its first load; a later load of
    // another point count resizes it.
    if (GetParam().call == hostctl::SplineCall::kResizeObject) {
      ASSERT_NE(piece.load(0), nullptr);
    }
    hostctl::FailSplineCall(GetParam().call, 1);
    EXPECT_EQ(piece.load(1), nullptr);
    hostctl::ClearSplineFailures();
    TSplineObjectHandler* again = piece.load(1);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(spline_test::PointsOf(again->get_spline()), (std::vector<LVector>{{2, 0, 0}, {3, 0, 0}, {4, 0, 0}}));
  }
  EXPECT_EQ(balance.SplinesAdded(), 0);
  EXPECT_EQ(balance.EntriesAdded(), 0);
}

INSTANTIATE_TEST_SUITE_P(Calls, SegmentPieceRefusalTest,
                         ::testing::Values(PieceRefusalCase{"SplineAlloc", hostctl::SplineCall::kSplineAlloc},
                                           PieceRefusalCase{"ResizeObject", hostctl::SplineCall::kResizeObject}),
                         ParamName());

// A source may stand for its one piece only where the piece would read
// exactly as the source: bit for bit the same points, matrix, closed state
// and curve.
struct OwnPieceCase {
  // Names the row for the generated test.
  std::string name;
  // The interpolation type the source is set to.
  SPLINETYPE type;
  std::vector<Segment> records;  // none: a spline without segment records
  // Applied after the default tangents are set; each function alters the source in one place.
  void (*alter)(SplineObject*);
  // What source_reads_as_its_piece must answer for this row.
  bool reads_as_piece;
};
using param_print::PrintTo;

void Unaltered(SplineObject*) {}
// -0.0 equals 0.0 numerically but not bit for bit.
void NegativeZeroPoint(SplineObject* s) { s->GetPointW()[1].y = -0.0; }
void InfinitePoint(SplineObject* s) { s->GetPointW()[2].x = std::numeric_limits<Real>::infinity(); }
void NegativeZeroInMatrix(SplineObject* s) {
  LMatrix m;
  m.off.x = -0.0;
  s->SetMl(m);
}
void NegativeZeroTangent(SplineObject* s) { s->GetTangentW()[1].vl.x = -0.0; }
// Removes the tangent tag from the source.
void NoTangents(SplineObject* s) { s->KillTag(HOST_TAG_TANGENT); }

class OwnPieceTest : public SplineSplitTest, public ::testing::WithParamInterface<OwnPieceCase> {};

// Wherever the source is said to stand for its piece, the split's single piece must match it bit
// for bit: points, matrix, closed state, and curve points at t = 0, 0.3, 0.5, 0.8 and 1.
TEST_P(OwnPieceTest, SourceStandsForItsPieceOnlyWhereThePieceReadsTheSame) {
  const OwnPieceCase& tc = GetParam();
  const std::vector<LVector> points{{0, 1, 2}, {3, 5, 2}, {6, -1, 4}, {9, 2, 0}};
  SplineObject* source = tc.records.empty() ? MakeSpline(points, tc.type) : MakeSegmented(points, tc.records);
  ASSERT_NE(source, nullptr);
  source->GetDataInstance()->SetLong(SPLINEOBJECT_TYPE, tc.type);
  ASSERT_TRUE(source->SetDefaultCoeff());
  tc.alter(source);
  TSplineObjectHandler h = Held(source);
  const bool stands = source_reads_as_its_piece(h);
  EXPECT_EQ(stands, tc.reads_as_piece);
  if (!stands) return;
  Tmyobjlist list;
  ASSERT_EQ(Split(h, list), 1);
  SplineObject* piece = list.next->handle.get_spline();
  const LONG count = source->GetPointCount();
  ASSERT_EQ(piece->GetPointCount(), count);
  EXPECT_TRUE(SameBits(piece->GetPointR(), source->GetPointR(), count));
  const LMatrix piece_mg = piece->GetMg();
  const LMatrix source_mg = h.GetMg();
  EXPECT_TRUE(SameBits(&piece_mg, &source_mg, 1));
  EXPECT_EQ(piece->IsClosed(), source->IsClosed());
  for (const Real t : {0.0, 0.3, 0.5, 0.8, 1.0}) {
    const LVector on_piece = piece->GetSplinePoint(t, 0);
    const LVector on_source = source->GetSplinePoint(t, 0);
    EXPECT_TRUE(SameBits(&on_piece, &on_source, 1)) << t;
  }
}

// Matching rows: a plain source, and one open record over all four points. Refused rows: a record
// over fewer points, a closed record on an open spline, two records, -0.0 in a point or matrix, an
// infinite point, a Bezier -0.0 tangent, and missing tangents. A cubic -0.0 tangent is expected to
// match.
INSTANTIATE_TEST_SUITE_P(
    Sources, OwnPieceTest,
    ::testing::Values(OwnPieceCase{"PlainCubic", SPLINETYPE_CUBIC, {}, Unaltered, true},
                      OwnPieceCase{"OneRecordOverAllPoints", SPLINETYPE_CUBIC, {{4, FALSE}}, Unaltered, true},
                      OwnPieceCase{"OneRecordOverFewerPoints", SPLINETYPE_CUBIC, {{3, FALSE}}, Unaltered, false},
                      OwnPieceCase{"ClosedRecordOfAnOpenSpline", SPLINETYPE_CUBIC, {{4, TRUE}}, Unaltered, false},
                      OwnPieceCase{"TwoRecords", SPLINETYPE_CUBIC, {{2, FALSE}, {2, FALSE}}, Unaltered, false},
                      OwnPieceCase{"NegativeZeroPoint", SPLINETYPE_CUBIC, {}, NegativeZeroPoint, false},
                      OwnPieceCase{"InfinitePoint", SPLINETYPE_LINEAR, {}, InfinitePoint, false},
                      OwnPieceCase{"NegativeZeroInTheMatrix", SPLINETYPE_CUBIC, {}, NegativeZeroInMatrix, false},
                      OwnPieceCase{"BezierNegativeZeroTangent", SPLINETYPE_BEZIER, {}, NegativeZeroTangent, false},
                      OwnPieceCase{"CubicNegativeZeroTangent", SPLINETYPE_CUBIC, {}, NegativeZeroTangent, true},
                      OwnPieceCase{"WithoutTangents", SPLINETYPE_CUBIC, {}, NoTangents, false}),
    ParamName());

// --- The first points of a spline ---

// A moved Bezier source of ten points with tangents of their own: its first
// `count` points as a spline, the runs they fall in kept as records, the last
// one cut short.
struct LeadingPointsCase {
  // Names the row for the generated test.
  std::string name;
  std::vector<Segment> records;  // of the source; none: no segment records
  bool closed;
  // How many leading points to cut.
  LONG count;
  std::vector<Segment> kept;  // the cut's records
};

class LeadingPointsTest : public SplineSplitTest, public ::testing::WithParamInterface<LeadingPointsCase> {
 protected:
  static SplineObject* Source(const LeadingPointsCase& tc) {
    std::vector<LVector> points;
    // Point k is (3k, 1 + k mod 3, -2k), so points 0..2 are (0,1,0), (3,2,-2), (6,3,-4).
    for (LONG k = 0; k < 10; ++k) points.push_back({3.0 * k, 1.0 + k % 3, -2.0 * k});
    SplineObject* source = tc.records.empty() ? MakeSpline(points) : MakeSegmented(points, tc.records);
    if (!source) return nullptr;
    source->GetDataInstance()->SetLong(SPLINEOBJECT_TYPE, SPLINETYPE_BEZIER);
    source->GetDataInstance()->SetBool(SPLINEOBJECT_CLOSED, tc.closed);
    // Each point gets its own tangent pair, so a mismatch shows which point was copied wrongly.
    for (LONG k = 0; k < 10; ++k) source->GetTangentW()[k] = Tangent{{-1.0 - k, 0.5, 0}, {1.0 + k, -0.5, 0}};
    LMatrix m;
    m.off = LVector(7, -3, 11);
    source->SetMl(m);
    return source;
  }
};

// bind_leading_points must copy the first `count` points and tangents exactly, together with the
// interpolation, closed state and matrix. The cut belongs to no document.
TEST_P(LeadingPointsTest, TheCutHoldsTheFirstPointsInTheRunsTheyFallIn) {
  const LeadingPointsCase& tc = GetParam();
  TSplineObjectHandler source = Held(Source(tc));
  ASSERT_TRUE(source.IsBound());
  const PoolBalance balance;
  {
    TSplineObjectHandler cut;
    ASSERT_EQ(bind_leading_points(source, tc.count, cut), 1);
    SplineObject* spline = cut.get_spline();
    SplineObject* from = source.get_spline();
    ASSERT_EQ(spline->GetPointCount(), tc.count);
    EXPECT_TRUE(SameBits(spline->GetPointR(), from->GetPointR(), tc.count));
    EXPECT_TRUE(SameBits(spline->GetTangentR(), from->GetTangentR(), tc.count));
    EXPECT_EQ(SegmentsOf(spline), tc.kept);
    EXPECT_EQ(spline->IsClosed(), from->IsClosed());
    EXPECT_EQ(spline->GetInterpolationType(), SPLINETYPE_BEZIER);
    const LMatrix cut_mg = cut.GetMg();
    const LMatrix source_mg = source.GetMg();
    EXPECT_TRUE(SameBits(&cut_mg, &source_mg, 1));
    EXPECT_EQ(spline->GetDocument(), nullptr);
    // The cut is held by its handle, so the pool holds one spline more.
    EXPECT_EQ(balance.SplinesAdded(), 1);
  }
  EXPECT_EQ(balance.SplinesAdded(), 0) << "the cut goes with its last handle";
  EXPECT_EQ(source.GetPointCount(), 10) << "the source stays as it was";
}

// With records 3, 4, 3, a cut of 5 keeps the first run whole and 2 points of the closed second
// run. A cut of 7 ends exactly at the second run's end and drops the third. {10 closed} cut to 6
// gives {6 closed}. Records covering only 5 of 10 points stay unchanged under a cut of 8.
INSTANTIATE_TEST_SUITE_P(
    Sources, LeadingPointsTest,
    ::testing::Values(
        LeadingPointsCase{"OneRunWithoutRecords", {}, true, 4, {}},
        LeadingPointsCase{"OneRecord", {{10, TRUE}}, false, 6, {{6, TRUE}}},
        LeadingPointsCase{"CutInsideTheSecondRun", {{3, FALSE}, {4, TRUE}, {3, FALSE}}, false, 5, {{3, FALSE}, {2, TRUE}}},
        LeadingPointsCase{"CutAtTheEndOfARun", {{3, FALSE}, {4, TRUE}, {3, FALSE}}, false, 7, {{3, FALSE}, {4, TRUE}}},
        LeadingPointsCase{"RecordsOverFewerPoints", {{2, TRUE}, {3, FALSE}}, false, 8, {{2, TRUE}, {3, FALSE}}}),
    ParamName());

// Nothing to cut leaves the result as it was: the answer is 0, never the
// answer that says memory ran out.
TEST_F(SplineSplitTest, NothingToCutLeavesTheResultAsItWas) {
  TSplineObjectHandler source = Held(MakeSegmented(Line(5), {{2, FALSE}, {3, FALSE}}));
  TSplineObjectHandler broken = Held(MakeSegmented(Line(5), {{2, FALSE}, {3, FALSE}}));
  broken.get_spline()->GetSegmentW()[1].cnt = 1000;
  TSplineObjectHandler unbound;
  TSplineObjectHandler result = Held(MakeSpline(Line(2)));
  SplineObject* before = result.get_spline();
  const PoolBalance balance;
  // Cutting 5 of 5 points leaves nothing to cut. So do 9 (more than there are) and 0, a record
  // claiming 1000 points, and an unbound source.
  EXPECT_EQ(bind_leading_points(source, 5, result), 0);
  EXPECT_EQ(bind_leading_points(source, 9, result), 0);
  EXPECT_EQ(bind_leading_points(source, 0, result), 0);
  EXPECT_EQ(bind_leading_points(broken, 3, result), 0);
  EXPECT_EQ(bind_leading_points(unbound, 3, result), 0);
  EXPECT_EQ(result.get_spline(), before);
  EXPECT_EQ(balance.SplinesAdded(), 0);
}

// A cut the host cannot make or size says so, and leaves nothing behind.
TEST_F(SplineSplitTest, ACutWithoutMemoryLeavesNothing) {
  // A spline allocation and a resize each fail once. Each time the cut answers SPLIT_NO_MEMORY,
  // leaves its result unbound, and keeps nothing in the pool.
  TSplineObjectHandler source = Held(MakeSegmented(Line(6), {{2, FALSE}, {4, FALSE}}));
  const PoolBalance balance;
  for (const hostctl::SplineCall call : {hostctl::SplineCall::kSplineAlloc, hostctl::SplineCall::kResizeObject}) {
    TSplineObjectHandler result;
    hostctl::FailSplineCall(call, 1);
    EXPECT_EQ(bind_leading_points(source, 3, result), SPLIT_NO_MEMORY);
    hostctl::ClearSplineFailures();
    EXPECT_FALSE(result.IsBound());
  }
  EXPECT_EQ(balance.SplinesAdded(), 0);
  EXPECT_EQ(balance.EntriesAdded(), 0);
}

}  // namespace
