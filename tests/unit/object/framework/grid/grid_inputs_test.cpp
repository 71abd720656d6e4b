// The inputs of a grid pass and its grid: which children contribute which
// segment, nested grid generators taken apart, the sample parameters and
// points, the output-matrix step and the release of the work record.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "unit/object/framework/grid/grid_fixture.h"
#include "hostctl/host.h"
#include "hostctl/modeling.h"
#include "hostctl/scene.h"
#include "hostctl/scene_fixture.h"
#include "hostctl/spline.h"
#include "object/framework/grid/gravitation_gridstorage.h"
#include "my_standards/core/susi0_limits.h"
#include "support/case_print.h"
#include "support/param_name.h"

namespace {

using grid_test::Children;
using grid_test::GridFixture;
using grid_test::Moved;
using spline_test::BoundEntries;
using spline_test::LiveSplines;
using spline_test::PointsOf;

// A pass record pointed at by the generator while the test collects inputs.
class GridInputsTest : public GridFixture {
 protected:
  Bool Collect(Hgrid_record& record) {
    grid().current_pass = &pass_;
    const Bool whole = grid().OGVO_A_II_input_splinelist_A_version2(op_, nullptr, 0, &record);
    grid().current_pass = nullptr;
    return whole;
  }
  // The first point of every input, in list order.
  static std::vector<LVector> FirstPoints(const Hgrid_record& record) {
    std::vector<LVector> firsts;
    for (Hgrid_handle_node* node = record.inputs; node; node = node->next) {
      firsts.push_back(node->handle->GetPointR()[0]);
    }
    return firsts;
  }
  static std::vector<LVector> Row(const Hgrid_record& record, LONG row, LONG samples) {
    return {record.points + row * samples, record.points + (row + 1) * samples};
  }

  TgeneralParmRec pass_;
};

struct PassCountCase {
  const char* name;
  std::vector<int> segments;
  LONG pass_count;
};

class PassCountTest : public GridInputsTest, public ::testing::WithParamInterface<PassCountCase> {};

TEST_P(PassCountTest, FirstPassLowersThePassCountToTheFewestSegments) {
  const PassCountCase& tc = GetParam();
  for (size_t i = 0; i < tc.segments.size(); ++i) AddSegmentedChild(op_, static_cast<int>(i), tc.segments[i]);
  Hrun_evaluateparms work;
  ASSERT_TRUE(Collect(work.grid));
  EXPECT_EQ(pass_.pass_count, tc.pass_count);
  EXPECT_EQ(work.grid.input_count, static_cast<LONG>(tc.segments.size()));
  // Every input is the segment 0 of its child: one run of its own.
  EXPECT_EQ(work.grid.min_segments, 1);
  for (Hgrid_handle_node* node = work.grid.inputs; node; node = node->next) {
    EXPECT_EQ(node->handle->GetPointR()[0].x, 0.0);
  }
  work.erase_work_memory();
}

INSTANTIATE_TEST_SUITE_P(Children, PassCountTest,
                         ::testing::Values(PassCountCase{"OneTwoThree", {1, 2, 3}, 1},
                                           PassCountCase{"ThreeThreeThree", {3, 3, 3}, 3},
                                           PassCountCase{"ThreeTwo", {3, 2}, 2}),
                         ParamName());

TEST_F(GridInputsTest, LaterPassTakesTheSegmentOfItsIndexAndLeavesThePassCount) {
  for (int i = 0; i < 3; ++i) AddSegmentedChild(op_, i, 3);
  pass_.later_pass = 1;
  pass_.pass_index = 2;
  pass_.pass_count = 3;
  Hrun_evaluateparms work;
  ASSERT_TRUE(Collect(work.grid));
  EXPECT_EQ(pass_.pass_count, 3);
  EXPECT_EQ(FirstPoints(work.grid), (std::vector<LVector>{LVector(200, 0, 0), LVector(200, 0, 10), LVector(200, 0, 20)}));
  work.erase_work_memory();
}

TEST_F(GridInputsTest, ChildWithTooFewSegmentsForThePassIsLeftOut) {
  AddSegmentedChild(op_, 0, 3);
  AddSegmentedChild(op_, 1, 1);
  pass_.later_pass = 1;
  pass_.pass_index = 1;
  Hrun_evaluateparms work;
  ASSERT_TRUE(Collect(work.grid));
  EXPECT_EQ(FirstPoints(work.grid), std::vector<LVector>{LVector(100, 0, 0)});
  work.erase_work_memory();
}

TEST_F(GridInputsTest, AllOfThreeSegmentsGiveThreePassesEachOfItsSegment) {
  for (int i = 0; i < 3; ++i) AddSegmentedChild(op_, i, 3);
  BaseObject* list = Build();
  ASSERT_NE(list, nullptr);
  const std::vector<BaseObject*> splines = Children(list);
  ASSERT_EQ(splines.size(), 9u);
  for (int k = 0; k < 3; ++k) {
    for (int j = 0; j < 3; ++j) {
      BaseObject* u = splines[k * 3 + j];
      EXPECT_EQ(grid_test::NameOf(u), "Sg_00" + std::to_string(k) + "_U_0" + std::to_string(j));
      const double x = 100.0 * k + 30.0 * j;
      EXPECT_EQ(PointsOf(grid_test::AsSpline(u)),
                (std::vector<LVector>{LVector(x, 0, 0), LVector(x, 0, 10), LVector(x, 0, 20)}))
          << k << " " << j;
    }
  }
  BaseObject::Free(list);
}

TEST_F(GridInputsTest, DisabledChildrenAndGrandchildrenAreNoInputs) {
  SplineObject* a = AddSpline(op_, {LVector(1, 0, 0), LVector(2, 0, 0)});
  SplineObject* off = AddSpline(op_, {LVector(3, 0, 0), LVector(4, 0, 0)});
  off->SetDeformMode(FALSE);
  SplineObject* c = AddSpline(op_, {LVector(5, 0, 0), LVector(6, 0, 0)});
  AddSpline(a, {LVector(7, 0, 0), LVector(8, 0, 0)});
  Hrun_evaluateparms work;
  ASSERT_TRUE(Collect(work.grid));
  EXPECT_EQ(FirstPoints(work.grid), (std::vector<LVector>{LVector(1, 0, 0), LVector(5, 0, 0)}));
  // Only the contributing children become dependences.
  EXPECT_EQ(hostctl::DependenceList(*op_), (std::vector<BaseObject*>{a, c}));
  work.erase_work_memory();
}

// The inputs of many children stand in one block, in child order: their
// release leaves one hole that the splines made after them fit in.
TEST_F(GridInputsTest, InputsOfManyChildrenAreOneBlock) {
  AddStraightInputs(op_, 40);
  Hrun_evaluateparms work;
  ASSERT_TRUE(Collect(work.grid));
  ASSERT_EQ(work.grid.input_count, 40);
  LONG row = 0;
  for (Hgrid_handle_node* node = work.grid.inputs; node; node = node->next, ++row) {
    EXPECT_EQ(node, work.grid.inputs + row);
    EXPECT_EQ(node->handle->GetPointR()[0], LVector(0, 0, 100.0 * row));
  }
  work.erase_work_memory();
}

TEST_F(GridInputsTest, ChildWithoutPointsIsNoInput) {
  AddSpline(op_, {});
  Hrun_evaluateparms work;
  ASSERT_TRUE(Collect(work.grid));
  EXPECT_EQ(work.grid.input_count, 0);
  EXPECT_EQ(work.grid.min_segments, INT_MAX);
  EXPECT_EQ(grid().Obvious_GetVirtualObjects_A_II_comp_gridarray_newversion2(op_, nullptr, 0, 0, &work.grid, work), 0);
  work.erase_work_memory();
}

struct NestedCase {
  const char* name;
  LONG output_type;
  LONG uv_mode;
  LONG inputs;
};

// A nested grid generator at (0, 50, 0) over three straight splines.
class NestedGridTest : public GridInputsTest, public ::testing::WithParamInterface<NestedCase> {
 protected:
  void SetUp() override {
    GridInputsTest::SetUp();
    nested_ = NewGrid();
    ASSERT_NE(nested_, nullptr);
    nested_->SetMl(Moved(LVector(0, 50, 0)));
    AddStraightInputs(nested_);
    nested_->InsertUnderLast(op_);
  }
  BaseObject* nested_ = nullptr;
};

TEST_P(NestedGridTest, SplineListOutputIsTakenWholeAndPlacedByTheNestedGenerator) {
  const NestedCase& tc = GetParam();
  Set(nested_, 600200, tc.output_type);
  Set(nested_, 800300, tc.uv_mode);
  const LONG entries = BoundEntries();
  const std::int64_t live = hostctl::LiveNodesTotal();
  {
    Hrun_evaluateparms work;
    StartWork(work);
    const LONG built =
        grid().Obvious_GetVirtualObjects_A_II_comp_gridarray_newversion2(op_, nullptr, 0, 0, &work.grid, work);
    ASSERT_EQ(work.grid.input_count, tc.inputs);
    EXPECT_EQ(built, tc.inputs > 0 ? 1 : 0);
    if (tc.inputs == 6) {
      // U_00 to U_02 (sample j of every straight input), then V_00 to V_02
      // (the straight inputs again), in world space.
      EXPECT_EQ(Row(work.grid, 0, 3), (std::vector<LVector>{LVector(0, 50, 0), LVector(0, 50, 100), LVector(0, 50, 200)}));
      EXPECT_EQ(Row(work.grid, 2, 3),
                (std::vector<LVector>{LVector(300, 50, 0), LVector(300, 50, 100), LVector(300, 50, 200)}));
      EXPECT_EQ(Row(work.grid, 4, 3),
                (std::vector<LVector>{LVector(0, 50, 100), LVector(150, 50, 100), LVector(300, 50, 100)}));
    }
    // A nested grid stays a generator of its own: no dependence hides it.
    EXPECT_TRUE(hostctl::DependenceList(*op_).empty());
    Release(work);
  }
  // The nested output and its splines went with the release, each once.
  EXPECT_EQ(BoundEntries(), entries);
  EXPECT_EQ(hostctl::LiveNodesTotal(), live);
}

INSTANTIATE_TEST_SUITE_P(Outputs, NestedGridTest,
                         ::testing::Values(NestedCase{"SplineListU", 0, 1, 3}, NestedCase{"SplineListUV", 0, 3, 6},
                                           NestedCase{"Polygons", 2, 3, 0}, NestedCase{"Segmented", 3, 3, 0},
                                           NestedCase{"UnknownUVMode", 0, 7, 0}),
                         ParamName());

TEST_F(NestedGridTest, WholeBuildLeavesPoolAndObjectsAsItFoundThem) {
  Set(nested_, 800300, 3);
  AddSegmentedChild(op_, 0, 2);
  // Warm the pool up: its first block stays for the process.
  BaseObject* warm = Build();
  BaseObject::Free(warm);
  const LONG entries = BoundEntries();
  const std::int64_t live = hostctl::LiveNodesTotal();
  const std::int64_t splines = LiveSplines();
  BaseObject* out = Build();
  ASSERT_NE(out, nullptr);
  // Two passes (the plain child has two segments), each with the six nested
  // splines and the plain child's segment: seven inputs, three U splines.
  EXPECT_EQ(Children(out).size(), 6u);
  BaseObject::Free(out);
  EXPECT_EQ(BoundEntries(), entries);
  EXPECT_EQ(hostctl::LiveNodesTotal(), live);
  EXPECT_EQ(LiveSplines(), splines);
}

struct SamplingCase {
  const char* name;
  LONG u_distribution;
  Bool v_closed;
  LONG fill_mode;
  LONG samples;
};

class GridSamplingTest : public GridInputsTest, public ::testing::WithParamInterface<SamplingCase> {};

TEST_P(GridSamplingTest, EveryInputGetsSamplesParametersAndWorldPoints) {
  const SamplingCase& tc = GetParam();
  Set(609070, tc.u_distribution);
  Set(800600, tc.v_closed);
  AddStraightInputs(op_, 2);
  SplineObject* moved = AddSpline(op_, {LVector(0, 0, 0), LVector(30, 0, 0)});
  moved->SetMl(Moved(LVector(0, 7, 0)));
  Hrun_evaluateparms work;
  StartWork(work);
  const std::int64_t length_data = hostctl::LiveLengthData();
  ASSERT_EQ(grid().Obvious_GetVirtualObjects_A_II_comp_gridarray_newversion2(op_, nullptr, 0, 0, &work.grid, work), 1);
  // Each input's measure goes once its row is sampled: a grid of many rows
  // never holds the arc-length data of them all.
  EXPECT_EQ(hostctl::LiveLengthData(), length_data);
  const Hgrid_record& g = work.grid;
  EXPECT_EQ(work.fill_mode, tc.fill_mode);
  EXPECT_EQ(g.samples_real, tc.samples);
  EXPECT_EQ(g.point_rows, 3);
  EXPECT_EQ(g.grid_rows, 3);
  EXPECT_EQ(g.grid_cols, 1);
  // With V closed the last sample of an open input repeats its end: the
  // core deletes that row.
  const LONG shown = tc.v_closed ? tc.samples - 1 : tc.samples;
  for (LONG i = 0; i < 3; ++i) {
    EXPECT_EQ(g.params[i * tc.samples], 0.0) << i;
    EXPECT_EQ(g.params[i * tc.samples + shown - 1], 1.0) << i;
    if (tc.v_closed) {
      EXPECT_EQ(g.params[i * tc.samples + shown], 1.0) << i;
    }
    for (LONG j = 1; j < shown; ++j) {
      EXPECT_GT(g.params[i * tc.samples + j], g.params[i * tc.samples + j - 1]) << i << " " << j;
      // Straight inputs: the point lies at its parameter along the input.
      EXPECT_NEAR(g.points[i * tc.samples + j].x, (i < 2 ? 300 : 30) * g.params[i * tc.samples + j], 1e-9);
    }
  }
  EXPECT_EQ(g.points[2 * tc.samples].y, 7.0) << "world space";
  // The column list holds segment 0 of every input.
  LONG columns = 0;
  for (Hgrid_column_node* node = g.column_head; node; node = node->next, ++columns) {
    EXPECT_EQ(node->handle->get_spline(), g.segment_grid[columns]->get_spline());
  }
  EXPECT_EQ(columns, 3);
  EXPECT_EQ(g.segment_grid[3], nullptr) << "the last cell stays empty";
  work.erase_work_memory();
}

INSTANTIATE_TEST_SUITE_P(Modes, GridSamplingTest,
                         ::testing::Values(SamplingCase{"SharedEvenRow", 1, FALSE, grid_fill_shared, 3},
                                           SamplingCase{"OpenInputsEndToEndWhenVClosed", 1, TRUE,
                                                        grid_fill_shared, 4},
                                           SamplingCase{"RowPerOpenInputWhenVClosed", 0, TRUE,
                                                        grid_fill_per_input, 4},
                                           SamplingCase{"RowPerInput", 0, FALSE, grid_fill_per_input, 3}),
                         ParamName());

struct SegmentGridCase {
  const char* name;
  std::vector<int> segments;  // of every input
  LONG columns;               // the fewest among them
};

class SegmentGridTest : public GridInputsTest, public ::testing::WithParamInterface<SegmentGridCase> {
 protected:
  // Input i of `segments` runs of two points (RunsOfTwoPoints): the test's
  // own spline, listed by a handle of the record.
  void ListInput(Hgrid_record& record, int i, int segments) {
    const RunsOfTwo runs = RunsOfTwoPoints(i, segments);
    SplineObject* spline = spline_test::MakeSegmented(runs.points, runs.records);
    ASSERT_NE(spline, nullptr);
    splines_.push_back(spline);
    TSplineObjectHandler handle;
    handle.set_spline(spline, 0, 0);
    ASSERT_TRUE(grid_append_handle_node(record.inputs, tail_, handle));
    ++record.input_count;
  }
  // The pool's first block and index stay for the process: made before the
  // test counts the host's blocks.
  void SetUp() override {
    GridInputsTest::SetUp();
    SplineObject* warm = spline_test::MakeSpline({LVector()});
    ASSERT_NE(warm, nullptr);
    TSplineObjectHandler handle;
    handle.set_spline(warm, 0, 0);
    handle.delete_spline();
    SplineObject::Free(warm);
  }
  void TearDown() override {
    for (SplineObject* spline : splines_) SplineObject::Free(spline);
    GridInputsTest::TearDown();
  }

  std::vector<SplineObject*> splines_;
  Hgrid_handle_node* tail_ = nullptr;
};

// Cell k of row i is segment k of input i: the input's own handle where the
// input is its one segment, else a piece the grid holds. The column list
// refers to column 0, and the release gives every piece and reference back.
TEST_P(SegmentGridTest, CellsAreTheSegmentsOfTheirInputs) {
  const SegmentGridCase& tc = GetParam();
  const LONG entries = BoundEntries();
  const std::int64_t splines = LiveSplines();
  const std::int64_t blocks = hostctl::GetAllocStats().live_blocks;
  Hrun_evaluateparms work;
  Hgrid_record& g = work.grid;
  for (size_t i = 0; i < tc.segments.size(); ++i) ListInput(g, static_cast<int>(i), tc.segments[i]);
  g.min_segments = tc.columns;
  g.segment_grid = new_grid_array<TSplineObjectHandler*>(g.input_count, tc.columns, 1);
  ASSERT_NE(g.segment_grid, nullptr);
  ASSERT_TRUE(grid().OGVO_A_II_input_splinelist_B(op_, nullptr, 0, &g));
  ASSERT_TRUE(grid().OGVO_A_II_input_splinelist_C(op_, nullptr, 0, &g));
  LONG row = 0;
  for (Hgrid_handle_node* input = g.inputs; input; input = input->next, ++row) {
    for (LONG k = 0; k < tc.columns; ++k) {
      TSplineObjectHandler* cell = g.segment_grid[row * tc.columns + k];
      ASSERT_NE(cell, nullptr) << row << " " << k;
      EXPECT_EQ(cell == input->handle, tc.segments[static_cast<size_t>(row)] == 1) << row << " " << k;
      EXPECT_EQ(PointsOf(cell->get_spline()),
                (std::vector<LVector>{LVector(100.0 * k, 0, 10.0 * row), LVector(100.0 * k + 60, 0, 10.0 * row)}))
          << row << " " << k;
    }
  }
  EXPECT_EQ(g.segment_grid[g.input_count * tc.columns], nullptr) << "the last cell stays empty";
  row = 0;
  for (Hgrid_column_node* node = g.column_head; node; node = node->next, ++row) {
    EXPECT_EQ(node->handle, g.segment_grid[row * tc.columns]) << row;
  }
  EXPECT_EQ(row, g.input_count);
  work.erase_work_memory();
  EXPECT_EQ(BoundEntries(), entries);
  EXPECT_EQ(LiveSplines(), splines + static_cast<std::int64_t>(splines_.size())) << "every piece went";
  EXPECT_EQ(hostctl::GetAllocStats().live_blocks, blocks);
}

INSTANTIATE_TEST_SUITE_P(Inputs, SegmentGridTest,
                         ::testing::Values(SegmentGridCase{"OwnSegments", {1, 1}, 1},
                                           SegmentGridCase{"OwnSegmentAndPiece", {1, 3}, 1},
                                           SegmentGridCase{"PiecesOfEveryInput", {3, 2}, 2}),
                         ParamName());

// An object scaled to 0 on y, moved 50 along x: its matrix has no inverse.
LMatrix Flattened() { return LMatrix({50, 0, 0}, {1, 0, 0}, {0, 0, 0}, {0, 0, 1}); }

struct FlatPlacementCase {
  const char* name;
  bool flatten_generator;  // else the first child
};

class FlatPlacementTest : public GridInputsTest, public ::testing::WithParamInterface<FlatPlacementCase> {};

// Every sample is its input's point in the world, placed once by the input's
// matrix, also when that matrix is singular.
TEST_P(FlatPlacementTest, SamplesStandWhereTheInputsShow) {
  AddStraightInputs(op_);
  if (GetParam().flatten_generator) {
    op_->SetMl(Flattened());
  } else {
    op_->GetDown()->SetMl(Flattened());
  }
  Hrun_evaluateparms work;
  StartWork(work);
  ASSERT_EQ(grid().Obvious_GetVirtualObjects_A_II_comp_gridarray_newversion2(op_, nullptr, 0, 0, &work.grid, work), 1);
  LONG row = 0;
  for (BaseObject* input = op_->GetDown(); input; input = input->GetNext(), ++row) {
    for (LONG j = 0; j < 3; ++j) {
      const LVector local(150.0 * j, 0, 100.0 * row);
      EXPECT_NEAR((work.grid.points[row * 3 + j] - input->GetMg() * local).GetLength(), 0.0, 1e-9) << row << " " << j;
    }
  }
  Release(work);
}

INSTANTIATE_TEST_SUITE_P(Placements, FlatPlacementTest,
                         ::testing::Values(FlatPlacementCase{"FlattenedChild", false},
                                           FlatPlacementCase{"FlattenedGenerator", true}),
                         ParamName());

struct OutputMatrixCase {
  const char* name;
  LONG mode;
  LONG tag;
  bool target_moves;
  bool children_move;
  bool sibling_moves;
};

class OutputMatrixTest : public GridInputsTest, public ::testing::WithParamInterface<OutputMatrixCase> {};

TEST_P(OutputMatrixTest, MovesTheSplinesItsModeChooses) {
  const OutputMatrixCase& tc = GetParam();
  BaseObject* holder = BaseObject::Alloc(HOST_OBJECT_NULL);
  SplineObject* target = AddSpline(holder, {LVector(1, 0, 0)});
  SplineObject* sibling = AddSpline(holder, {LVector(2, 0, 0)});
  SplineObject* child = AddSpline(target, {LVector(3, 0, 0)});
  Hrun_evaluateparms work;
  work.output_matrix = Moved(LVector(10, 0, 0));
  work.output_matrix_mode = tc.mode;
  grid().Obvious_GetVirtualObjects_A_II_handle_outputmatrix(target, 0, 0, tc.tag, work);
  EXPECT_EQ(target->GetPointR()[0].x, tc.target_moves ? 11 : 1);
  EXPECT_EQ(child->GetPointR()[0].x, tc.children_move ? 13 : 3);
  EXPECT_EQ(sibling->GetPointR()[0].x, tc.sibling_moves ? 12 : 2);
  BaseObject::Free(holder);
}

TEST_F(GridInputsTest, OutputMatrixWithNothingToMoveChangesNothing) {
  SplineObject* lone = spline_test::MakeSpline({LVector(1, 0, 0)});
  Hrun_evaluateparms work;
  work.output_matrix = Moved(LVector(10, 0, 0));
  work.output_matrix_mode = output_matrix_children;
  grid().Obvious_GetVirtualObjects_A_II_handle_outputmatrix(lone, 0, 0, output_matrix_tag_u_segments, work);
  work.output_matrix_mode = output_matrix_self;
  grid().Obvious_GetVirtualObjects_A_II_handle_outputmatrix(nullptr, 0, 0, output_matrix_tag_u_spline, work);
  EXPECT_EQ(lone->GetPointR()[0].x, 1);
  SplineObject::Free(lone);
}

INSTANTIATE_TEST_SUITE_P(
    ModesAndTags, OutputMatrixTest,
    ::testing::Values(OutputMatrixCase{"Children", output_matrix_children, output_matrix_tag_u_segments, false, true, false},
                      OutputMatrixCase{"Siblings", output_matrix_siblings, output_matrix_tag_u_spline, true, false, true},
                      OutputMatrixCase{"Self", output_matrix_self, output_matrix_tag_combined, true, false, false},
                      OutputMatrixCase{"SelfVSpline", output_matrix_self, output_matrix_tag_v_spline, true, false, false},
                      OutputMatrixCase{"ChildrenVSegments", output_matrix_children, output_matrix_tag_v_segments,
                                       false, true, false},
                      OutputMatrixCase{"ChildrenUVSegments", output_matrix_children, output_matrix_tag_uv_segments,
                                       false, true, false},
                      OutputMatrixCase{"UnknownMode", 9, output_matrix_tag_u_spline, false, false, false},
                      OutputMatrixCase{"UnknownTag", output_matrix_self, 123724, false, false, false}),
    ParamName());

TEST_F(GridInputsTest, EraseSplinesFreesOnlyErasableReferences) {
  Hrun_evaluateparms work;
  SplineObject* kept = spline_test::MakeSpline({LVector()});
  SplineObject* erased = spline_test::MakeSpline({LVector()});
  work.spliref[0] = {kept, 1, spliref_key_u_spline, 0};
  work.spliref[1] = {erased, 1, spliref_key_v_spline, 1};
  // A reference with any other key selects nothing.
  work.spliref[5] = {kept, 1, 4711, 1};
  const std::int64_t splines = LiveSplines();
  EXPECT_EQ(work.erase_splines(), 1);
  EXPECT_EQ(LiveSplines(), splines - 1);
  EXPECT_EQ(work.spliref[0].spline, kept);
  EXPECT_EQ(work.spliref[1].spline, nullptr);
  EXPECT_EQ(work.erase_splines(), 0) << "nothing is freed twice";
  EXPECT_EQ(work.do_era_help(0), 0);
  EXPECT_EQ(work.do_era_help(9), 0);
  SplineObject::Free(kept);
}

TEST_F(GridInputsTest, ReleaseLeavesBorrowedPointsAndGivesEveryReferenceBack) {
  AddStraightInputs(op_);
  const LONG entries = BoundEntries();
  Hrun_evaluateparms work;
  StartWork(work);
  ASSERT_EQ(grid().Obvious_GetVirtualObjects_A_II_comp_gridarray_newversion2(op_, nullptr, 0, 0, &work.grid, work), 1);
  work.work_b = new (std::nothrow, __LINE__, __FILE__) LVector[4]();
  LVector* points = work.grid.points;
  work.points_borrowed = TRUE;
  work.erase_work_memory();
  EXPECT_EQ(work.grid.points, points);
  EXPECT_EQ(points[1], LVector(150, 0, 0));
  EXPECT_EQ(work.grid.params, nullptr);
  EXPECT_EQ(work.grid.param_temp, nullptr);
  EXPECT_EQ(work.work_b, nullptr);
  EXPECT_EQ(work.grid.inputs, nullptr);
  EXPECT_EQ(work.grid.column_head, nullptr);
  EXPECT_EQ(work.grid.segment_grid, nullptr);
  EXPECT_EQ(BoundEntries(), entries);
  work.erase_work_memory();  // a second release finds nothing
  delete[] points;
}

// Every allocation of the grid step failing in turn leaves nothing behind once
// the record is released; the step builds the whole grid only when nothing failed.
TEST_F(GridInputsTest, GridStepWithoutMemoryLeavesNothingBehind) {
  AddStraightInputs(op_);
  AddSegmentedChild(op_, 3, 2);
  {
    Hrun_evaluateparms warm;  // the pool's first block stays for the process
    StartWork(warm);
    grid().Obvious_GetVirtualObjects_A_II_comp_gridarray_newversion2(op_, nullptr, 0, 0, &warm.grid, warm);
    Release(warm);
  }
  const LONG entries = BoundEntries();
  const std::int64_t live = hostctl::LiveNodesTotal();
  bool built = false;
  for (std::int64_t n = 1; !built && n < 1000; ++n) {
    Hrun_evaluateparms work;
    StartWork(work);
    const std::int64_t refused = hostctl::GetAllocStats().refused_allocs;
    LONG answer = 0;
    {
      hostctl::AllocFailureGuard failures;
      hostctl::FailAllocationNumber(n);
      answer = grid().Obvious_GetVirtualObjects_A_II_comp_gridarray_newversion2(op_, nullptr, 0, 0, &work.grid, work);
    }
    built = hostctl::GetAllocStats().refused_allocs == refused;
    if (built) {
      EXPECT_EQ(answer, 1) << n;
      EXPECT_EQ(work.grid.input_count, 4) << n;
    }
    Release(work);
    ASSERT_EQ(BoundEntries(), entries) << n;
    ASSERT_EQ(hostctl::LiveNodesTotal(), live) << n;
  }
  EXPECT_TRUE(built);
}

}  // namespace

namespace {

// Grids nested `depth` deep in a document, each over three splines of
// `segments` segments (one build pass per segment) and a null object. The
// null object is no spline: every pass of a grid's build asks the host once
// for the null's current state, so the modeling commands count the passes.
struct NestedDocumentCase {
  const char* name;
  int depth;
  int segments;
};

class NestedGridDocumentTest : public GridInputsTest, public ::testing::WithParamInterface<NestedDocumentCase> {
 protected:
  void SetUp() override {
    GridInputsTest::SetUp();
    BaseObject* parent = nullptr;
    for (int level = 0; level < GetParam().depth; ++level) {
      BaseObject* grid = NewGrid();
      BaseObject* probe = BaseObject::Alloc(HOST_OBJECT_NULL);
      ASSERT_TRUE(grid && probe);
      for (int i = 0; i < 3; ++i) AddSegmentedChild(grid, i, GetParam().segments);
      probe->InsertUnderLast(grid);
      if (parent) {
        grid->InsertUnderLast(parent);
      } else {
        scene_.doc()->InsertObject(grid, nullptr, nullptr);
      }
      grids_.push_back(grid);
      parent = grid;
    }
  }
  hostctl::SceneFixture scene_{{hostctl::Obj("keep")}};
  std::vector<BaseObject*> grids_;
};

// Every nested grid is asked by the host and shows its own output; each grid
// is built once per evaluation, however deep it lies and however many passes
// the grids above it run.
TEST_P(NestedGridDocumentTest, EveryGridShowsAndIsBuiltOncePerEvaluation) {
  const NestedDocumentCase& tc = GetParam();
  ASSERT_TRUE(scene_.ok());
  for (int evaluation = 1; evaluation <= 2; ++evaluation) {
    hostctl::ResetModelingCommands();
    scene_.doc()->ExecutePasses(nullptr, TRUE, TRUE, TRUE, 0);
    EXPECT_EQ(hostctl::ModelingCommandsRun(), tc.depth * tc.segments) << "evaluation " << evaluation;
    for (BaseObject* grid : grids_) {
      EXPECT_FALSE(hostctl::IsConsumed(*grid));
      EXPECT_EQ(hostctl::CacheRecordOf(*grid).requests, evaluation);
      // Three U splines per pass, across the grid's own splines and those
      // of the grid nested in it.
      EXPECT_EQ(hostctl::DescribeOutput(grid->GetCache()), "null children=" + std::to_string(3 * tc.segments));
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Depths, NestedGridDocumentTest,
                         ::testing::Values(NestedDocumentCase{"One", 1, 1}, NestedDocumentCase{"Two", 2, 1},
                                           NestedDocumentCase{"Four", 4, 1}, NestedDocumentCase{"Eight", 8, 1},
                                           NestedDocumentCase{"FourOfTwoPasses", 4, 2}),
                         ParamName());

// --- Rows longer than the count maximum ---

// The points of every spline of a build's output, in tree order.
void CollectOutputPoints(BaseObject* first, std::vector<LVector>& points) {
  for (BaseObject* op = first; op; op = op->GetNext()) {
    const std::vector<LVector> own = PointsOf(grid_test::AsSpline(op));
    points.insert(points.end(), own.begin(), own.end());
    CollectOutputPoints(op->GetDown(), points);
  }
}

// A row of more points than the project's count maximum builds exactly as the
// row of its first that many points: what lies beyond the maximum never
// reaches the grid. The long row's points run on past the cut, so a build
// over all of them would end its row elsewhere.
struct LongRowCase {
  std::string name;
  std::vector<Segment> records;  // of the long row; none: no segment records
  std::vector<Segment> cut;      // of the row of its first points
};

using param_print::PrintTo;

class LongRowTest : public GridInputsTest, public ::testing::WithParamInterface<LongRowCase> {
 protected:
  static constexpr LONG kLongRowPoints = project_count_maximum + 1000;

  static std::vector<LVector> LongRowPoints(LONG count) {
    std::vector<LVector> points;
    for (LONG k = 0; k < count; ++k) points.push_back(LVector(0.01 * k, 30 * std::sin(0.0005 * k), -50));
    return points;
  }
  // The long row (or its first points) and two rows of three runs after it.
  static void AddRows(BaseObject* grid, LONG points, const std::vector<Segment>& records) {
    AddSpline(grid, LongRowPoints(points), records);
    for (int i = 1; i < 3; ++i) AddSegmentedChild(grid, i, 3);
  }
  static std::vector<LVector> BuiltPoints(BaseObject* grid) {
    BaseObject* out = NodeOf(grid).Obvious_GetVirtualObjects_A_II(grid, nullptr);
    std::vector<LVector> points;
    CollectOutputPoints(out, points);
    BaseObject::Free(out);
    return points;
  }
};

TEST_P(LongRowTest, BuildsAsTheRowOfItsFirstPoints) {
  const LongRowCase& tc = GetParam();
  AddRows(op_, kLongRowPoints, tc.records);
  BaseObject* first_points = NewGrid();
  ASSERT_NE(first_points, nullptr);
  AddRows(first_points, project_count_maximum, tc.cut);
  const std::vector<LVector> built = BuiltPoints(op_);
  const std::vector<LVector> expected = BuiltPoints(first_points);
  BaseObject::Free(first_points);
  ASSERT_FALSE(expected.empty());
  EXPECT_TRUE(built == expected) << built.size() << " points against " << expected.size();
  EXPECT_EQ(BoundEntries(), 0) << "the cut went with the build";
}

INSTANTIATE_TEST_SUITE_P(
    Rows, LongRowTest,
    ::testing::Values(LongRowCase{"OneRun", {}, {}},
                      LongRowCase{"CutInTheLastRun", {{40000, FALSE}, {61000, FALSE}}, {{40000, FALSE}, {60000, FALSE}}},
                      LongRowCase{"RunsBeyondTheCutGo",
                                  {{40000, FALSE}, {60000, FALSE}, {1000, FALSE}},
                                  {{40000, FALSE}, {60000, FALSE}}}),
    ParamName());

// A row at the maximum is taken whole: its last point ends the row.
TEST_F(GridInputsTest, ARowAtTheMaximumIsTakenWhole) {
  SplineObject* row = AddSpline(op_, std::vector<LVector>(project_count_maximum, LVector(5, 0, 0)));
  ASSERT_NE(row, nullptr);
  row->GetPointW()[project_count_maximum - 1] = LVector(900, 0, 0);
  AddStraightInputs(op_, 2);
  Hrun_evaluateparms work;
  ASSERT_TRUE(Collect(work.grid));
  ASSERT_NE(work.grid.inputs, nullptr);
  EXPECT_EQ(work.grid.inputs->handle->GetPointCount(), project_count_maximum);
  EXPECT_EQ(work.grid.inputs->handle->GetPointR()[project_count_maximum - 1], LVector(900, 0, 0));
  work.erase_work_memory();
}

}  // namespace
