// The grid generator's pass loop, the combination of pass results and the
// values every builder starts a work record with.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "object/framework/gravitation.h"
#include "unit/object/module/registered_module.h"
#include "unit/object/splines/ops/spline_test_support.h"
#include "support/param_name.h"
#include "object/framework/grid/gravitation_gridwork.h"

namespace {

using spline_test::LiveSplines;
using spline_test::MakeSegmented;
using spline_test::MakeSpline;

// Reads the name the host stores on the node into a std::string, so names can be compared as
// strings in the assertions below.
std::string NameOf(const BaseList2D* node) { return node->GetName().str(); }

// Lists only the direct children, in sibling order; grandchildren are not visited, so the expected
// lists below hold one level of the combined result.
std::vector<std::string> ChildNames(BaseObject* parent) {
  std::vector<std::string> names;
  for (BaseObject* child = parent->GetDown(); child; child = child->GetNext()) names.push_back(NameOf(child));
  return names;
}

// A pass record of the given kind holding the results in order.
class PassRecord {
 public:
  explicit PassRecord(LONG kind) { record_.kind = kind; }
  // Deletes only the TgridPassResult list nodes, never the objects they point at; those objects
  // are consumed or freed by the combination under test, and the tests check that through the
  // live-node count.
  ~PassRecord() {
    while (record_.results) {
      TgridPassResult* gone = record_.results;
      record_.results = gone->next;
      delete gone;
    }
  }
  // Walks to the tail so that results keep the order they were added in, which the Sg_000, Sg_001
  // numbering of the combination follows; result_count is raised with every node so it always
  // matches the list length.
  void Add(BaseObject* result) {
    TgridPassResult** end = &record_.results;
    while (*end) end = &(*end)->next;
    *end = new TgridPassResult{result, nullptr};
    ++record_.result_count;
  }
  // Hands out the record itself, not a copy, so the combination and the pass loop read and change
  // the same result list.
  TgeneralParmRec& record() { return record_; }

 private:
  TgeneralParmRec record_;
};

class GridPassesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The module must be registered before a grid object can be allocated by its plugin id;
    // without it the allocation below would not give a grid.
    ASSERT_TRUE(module_.ok());
    op_ = BaseObject::Alloc(Gravitation_::grid_plugin_id);
    ASSERT_NE(op_, nullptr);
    // Taken after op_ exists, so every later comparison against it counts only the nodes a test
    // makes and leaves behind, not the generator itself.
    live_before_ = hostctl::LiveNodesTotal();
  }
  void TearDown() override { BaseObject::Free(op_); }

  // Valid only while op_ is the grid plugin object from SetUp, since the node data is cast to
  // Gravitation_ without a check.
  Gravitation_& grid() { return *static_cast<Gravitation_*>(op_->GetNodeData()); }
  BaseObject* Combine(PassRecord& passes) {
    return grid().Obvious_GetVirtualObjects_A_II_get_result_object(passes.record(), 0);
  }
  // A null object holding single splines with the given names.
  static BaseObject* Container(const std::vector<std::string>& names) {
    // Each spline gets two points and the name given, inserted last so the children keep the order
    // of names; the caller owns the returned null.
    BaseObject* null = BaseObject::Alloc(HOST_OBJECT_NULL);
    for (const std::string& name : names) {
      SplineObject* spline = MakeSpline({LVector(0, 0, 0), LVector(1, 0, 0)});
      spline->SetName(name.c_str());
      spline->InsertUnderLast(null);
    }
    return null;
  }

  RegisteredModule module_;
  BaseObject* op_ = nullptr;
  std::int64_t live_before_ = 0;
};

// Each pass result's children are renamed Sg_ plus the three-digit pass number plus their own
// name, pass 0 first: two passes of A and B give four names.
TEST_F(GridPassesTest, SplineListJoinsEveryPassUnderOneNamedNull) {
  PassRecord passes(grid_passes_spline_list);
  passes.Add(Container({"A", "B"}));
  passes.Add(Container({"A", "B"}));
  BaseObject* list = Combine(passes);
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->GetType(), HOST_OBJECT_NULL);
  EXPECT_EQ(NameOf(list), "SpliList");
  EXPECT_EQ(ChildNames(list), (std::vector<std::string>{"Sg_000_A", "Sg_000_B", "Sg_001_A", "Sg_001_B"}));
  BaseObject::Free(list);
  // The emptied pass containers went with the combination.
  EXPECT_EQ(hostctl::LiveNodesTotal(), live_before_);
}

// Pass numbers are padded to three digits but never cut: pass 7 becomes Sg_007_S and pass 1000
// keeps all four digits.
TEST_F(GridPassesTest, SplineListNumbersPassesBeyondThreeDigitsInFull) {
  PassRecord passes(grid_passes_spline_list);
  for (int p = 0; p <= 1000; ++p) passes.Add(Container({"S"}));
  BaseObject* list = Combine(passes);
  ASSERT_NE(list, nullptr);
  const std::vector<std::string> names = ChildNames(list);
  ASSERT_EQ(names.size(), 1001u);
  EXPECT_EQ(names[7], "Sg_007_S");
  EXPECT_EQ(names[1000], "Sg_1000_S");
  BaseObject::Free(list);
}

// The prefix is added even when there is only one pass, so output names do not depend on the pass
// count.
TEST_F(GridPassesTest, SinglePassSplineListStillNamesItsChildren) {
  PassRecord passes(grid_passes_spline_list);
  passes.Add(Container({"U_00"}));
  BaseObject* list = Combine(passes);
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(ChildNames(list), std::vector<std::string>{"Sg_000_U_00"});
  BaseObject::Free(list);
}

TEST_F(GridPassesTest, SegmentedJoinKeepsEachSegmentsClosedFlag) {
  PassRecord passes(grid_passes_segmented);
  // First result: two runs, the first closed, the second open.
  passes.Add(MakeSegmented({LVector(0, 0, 0), LVector(1, 0, 0), LVector(2, 0, 0), LVector(3, 0, 0), LVector(4, 0, 0)},
                           {{3, TRUE}, {2, FALSE}}));
  // Second: no segment records, closed; one run of all its points.
  passes.Add(MakeSpline({LVector(10, 0, 0), LVector(11, 0, 0)}, SPLINETYPE_LINEAR, true));
  // An empty pass result (no input) adds nothing.
  passes.Add(BaseObject::Alloc(HOST_OBJECT_NULL));
  // Points add up as 5 + 2 = 7; the runs are 3 and 2 from the first result plus one run of 2 for
  // the spline without segment records, and the empty null adds nothing; index 5 is therefore the
  // first point of the second result.
  BaseObject* joined = Combine(passes);
  ASSERT_NE(joined, nullptr);
  ASSERT_EQ(joined->GetType(), HOST_OBJECT_SPLINE);
  auto* spline = static_cast<SplineObject*>(joined);
  ASSERT_EQ(spline->GetPointCount(), 7);
  ASSERT_EQ(spline->GetSegmentCount(), 3);
  const Segment* segments = spline->GetSegmentR();
  EXPECT_EQ(segments[0], (Segment{3, TRUE}));
  EXPECT_EQ(segments[1], (Segment{2, FALSE}));
  EXPECT_EQ(segments[2], (Segment{2, TRUE}));
  EXPECT_EQ(spline->GetPointR()[5], LVector(10, 0, 0));
  // The joined spline gets exactly one update message after it is filled.
  EXPECT_EQ(hostctl::MessagesReceived(*spline, MSG_UPDATE), 1);
  SplineObject::Free(spline);
  EXPECT_EQ(hostctl::LiveNodesTotal(), live_before_);
}

// A join with nothing to take still answers a spline rather than null; it simply has no points.
TEST_F(GridPassesTest, SegmentedJoinOfEmptyResultsIsASplineWithoutPoints) {
  PassRecord passes(grid_passes_segmented);
  passes.Add(BaseObject::Alloc(HOST_OBJECT_NULL));
  BaseObject* joined = Combine(passes);
  ASSERT_NE(joined, nullptr);
  ASSERT_EQ(joined->GetType(), HOST_OBJECT_SPLINE);
  EXPECT_EQ(static_cast<SplineObject*>(joined)->GetPointCount(), 0);
  BaseObject::Free(joined);
}

class SegmentedJoinFailureTest : public GridPassesTest, public ::testing::WithParamInterface<hostctl::SplineCall> {};

// A join the host cannot make or size answers null, and the pass results go
// all the same.
TEST_P(SegmentedJoinFailureTest, AnswersNullAndFreesThePassResults) {
  PassRecord passes(grid_passes_segmented);
  passes.Add(MakeSpline({LVector(0, 0, 0), LVector(1, 0, 0)}));
  passes.Add(MakeSpline({LVector(2, 0, 0), LVector(3, 0, 0)}));
  const std::int64_t splines_with_results = LiveSplines();
  BaseObject* joined = nullptr;
  {
    hostctl::SplineGuard no_failures_after;
    // The guard's scope closes right after Combine, so only the combination meets the scripted
    // failure and the checks below run with normal spline calls.
    hostctl::FailSplineCall(GetParam(), 1);
    joined = Combine(passes);
  }
  EXPECT_EQ(joined, nullptr);
  BaseObject::Free(joined);
  // Both pass results are freed even though the join failed, so the live spline count drops by
  // exactly two.
  EXPECT_EQ(LiveSplines(), splines_with_results - 2);
  EXPECT_EQ(hostctl::LiveNodesTotal(), live_before_);
}

INSTANTIATE_TEST_SUITE_P(Failures, SegmentedJoinFailureTest,
                         ::testing::Values(hostctl::SplineCall::kSplineAlloc, hostctl::SplineCall::kResizeObject),
                         [](const auto& tc) {
                           // The test name is taken from which host call was made to fail.
                           return tc.param == hostctl::SplineCall::kSplineAlloc ? "Alloc" : "Resize";
                         });

// For both mesh kinds a lone result comes back as the same pointer, with no wrapper, so the test
// itself must free it.
TEST_F(GridPassesTest, SingleMeshIsHandedBackAsItIs) {
  for (LONG kind : {grid_passes_merged_mesh, grid_passes_grouped_mesh}) {
    PassRecord passes(kind);
    BaseObject* mesh = PolygonObject::Alloc(4, 1);
    passes.Add(mesh);
    EXPECT_EQ(Combine(passes), mesh) << kind;
    BaseObject::Free(mesh);
  }
}

TEST_F(GridPassesTest, GroupedMeshesGoUnderOneNullInPassOrder) {
  PassRecord passes(grid_passes_grouped_mesh);
  BaseObject* first = PolygonObject::Alloc(4, 1);
  BaseObject* second = PolygonObject::Alloc(4, 1);
  passes.Add(first);
  passes.Add(second);
  BaseObject* group = Combine(passes);
  ASSERT_NE(group, nullptr);
  EXPECT_EQ(group->GetType(), HOST_OBJECT_NULL);
  EXPECT_EQ(group->GetDown(), first);
  EXPECT_EQ(first->GetNext(), second);
  BaseObject::Free(group);
  EXPECT_EQ(hostctl::LiveNodesTotal(), live_before_);
}

// An unrecognised kind answers null, but the pass results it held are still freed.
TEST_F(GridPassesTest, UnknownKindFreesItsResults) {
  PassRecord passes(0x7777);
  passes.Add(Container({"A"}));
  EXPECT_EQ(Combine(passes), nullptr);
  EXPECT_EQ(hostctl::LiveNodesTotal(), live_before_);
}

// Output types other than 0, 2, 3 and 4 give an empty null object, never null.
class OtherOutputTypeTest : public GridPassesTest, public ::testing::WithParamInterface<LONG> {};

TEST_P(OtherOutputTypeTest, GivesAnEmptyNullObject) {
  // The parameter is written under the same ID that the nested-grid tests set from their
  // output_type field.
  op_->GetDataInstance()->SetLong(600200, GetParam());
  BaseObject* out = grid().Obvious_GetVirtualObjects_A_II(op_, nullptr);
  ASSERT_NE(out, nullptr);
  EXPECT_EQ(out->GetType(), HOST_OBJECT_NULL);
  EXPECT_EQ(out->GetDown(), nullptr);
  EXPECT_EQ(NameOf(out), "");
  BaseObject::Free(out);
}

INSTANTIATE_TEST_SUITE_P(Types, OtherOutputTypeTest, ::testing::Values(1, 5, -1, 1000),
                         [](const ::testing::TestParamInfo<LONG>& tc) {
                           return "Type" + std::string(tc.param < 0 ? "Minus" : "") +
                                  std::to_string(tc.param < 0 ? -tc.param : tc.param);
                         });

// A grid whose builder is scripted: it records what each pass saw and lowers
// the pass count as the input collection would.
class ScriptedGrid : public Gravitation_ {
 public:
  struct Seen {
    LONG later_pass;
    LONG pass_index;
  };
  // Stands in for the builder that grid_run_passes calls once per pass. Only the pass with
  // pass_index -1 sets pass_count, which is how the loop learns how many more passes to run;
  // passes listed in null_passes answer null, and every other pass answers a null holding one
  // child named P.
  BaseObject* Build(BaseObject*, HierarchyHelp*, LONG, void*) {
    seen.push_back({current_pass->later_pass, current_pass->pass_index});
    if (current_pass->pass_index == -1) current_pass->pass_count = segments;
    // Zero-based count of calls so far, used as the index into null_passes.
    const size_t pass = seen.size() - 1;
    if (pass < null_passes.size() && null_passes[pass]) return nullptr;
    BaseObject* result = BaseObject::Alloc(HOST_OBJECT_NULL);
    BaseObject* child = BaseObject::Alloc(HOST_OBJECT_NULL);
    child->SetName("P");
    child->InsertUnderLast(result);
    return result;
  }
  // The member function is cast to GridBuilder and the spline-list kind is used, so the results
  // are combined into named Sg_ children.
  BaseObject* Run() {
    return grid_run_passes(nullptr, nullptr, 0, nullptr, static_cast<GridBuilder>(&ScriptedGrid::Build),
                           grid_passes_spline_list, 0);
  }
  LONG segments = 1;
  std::vector<bool> null_passes;
  std::vector<Seen> seen;
};

// With segments at 4, the first pass runs with later_pass 0 and pass_index -1; the later passes
// then run with indexes 1 to 3. The null from index 2 is dropped, so three results are numbered
// 000 to 002.
TEST_F(GridPassesTest, PassLoopRunsOnePassPerSegmentAndSkipsEmptyLaterPasses) {
  ScriptedGrid scripted;
  scripted.segments = 4;
  scripted.null_passes = {false, false, true, false};
  BaseObject* list = scripted.Run();
  ASSERT_NE(list, nullptr);
  ASSERT_EQ(scripted.seen.size(), 4u);
  const LONG expected[][2] = {{0, -1}, {1, 1}, {1, 2}, {1, 3}};
  for (size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(scripted.seen[i].later_pass, expected[i][0]) << i;
    EXPECT_EQ(scripted.seen[i].pass_index, expected[i][1]) << i;
  }
  // Three results; the skipped pass leaves no gap in the numbering.
  EXPECT_EQ(ChildNames(list), (std::vector<std::string>{"Sg_000_P", "Sg_001_P", "Sg_002_P"}));
  // The loop clears current_pass once it ends, so no pass record stays pointed at after the build.
  EXPECT_EQ(scripted.current_pass, nullptr);
  BaseObject::Free(list);
}

// A null first pass ends the loop at once: the builder is called a single time even though
// segments asks for three.
TEST_F(GridPassesTest, PassLoopAnswersNullWhenTheFirstPassBuildsNothing) {
  ScriptedGrid scripted;
  scripted.segments = 3;
  scripted.null_passes = {true};
  EXPECT_EQ(scripted.Run(), nullptr);
  EXPECT_EQ(scripted.seen.size(), 1u);
  EXPECT_EQ(scripted.current_pass, nullptr);
}

TEST_F(GridPassesTest, PassLoopWithoutMemoryForAResultNodeLeavesNothingBehind) {
  ScriptedGrid scripted;
  scripted.segments = 1;
  hostctl::AllocFailureGuard failures;
  // The builder's two nodes come from the scene graph; the next table
  // allocation is the result node.
  hostctl::FailAllocationNumber(1);
  // The result node cannot be made, the builder's objects are freed anyway, and the live-node
  // count returns to where it started.
  EXPECT_EQ(scripted.Run(), nullptr);
  EXPECT_EQ(hostctl::LiveNodesTotal(), live_before_);
}

// The work record's output_matrix is the inverse of the generator's global matrix: with an offset
// of 100 on x, the point (100, 5, 0) maps to (0, 5, 0).
TEST_F(GridPassesTest, WorkRecordStartsWithTheInverseOfTheGeneratorPlacement) {
  LMatrix moved;
  moved.off = LVector(100, 0, 0);
  op_->SetMg(moved);
  Hrun_evaluateparms work;
  grid().process_user_settings(op_);
  grid().grid_fill_work_common(op_, work);
  EXPECT_EQ(work.output_matrix * LVector(100, 5, 0), LVector(0, 5, 0));

  LMatrix flat;
  // A zero second axis makes the matrix singular; the work record then holds a default LMatrix
  // instead of an inverse.
  flat.v2 = LVector(0, 0, 0);
  op_->SetMg(flat);
  Hrun_evaluateparms flattened;
  grid().grid_fill_work_common(op_, flattened);
  EXPECT_EQ(flattened.output_matrix, LMatrix());
}

struct ClosingCase {
  const char* name;
  Bool u_closed;
  Bool v_closed;
  LONG samples;
  Bool v_only_closed;
};

class WorkRecordClosingTest : public GridPassesTest, public ::testing::WithParamInterface<ClosingCase> {};

// Closing V raises samples from 3 to 4, and v_only_closed holds only when V is closed and U is
// open. Every spliref key starts at -1, a key that erase_splines never selects.
TEST_P(WorkRecordClosingTest, ClosingSettingsGiveSamplesAndFlags) {
  const ClosingCase& c = GetParam();
  op_->GetDataInstance()->SetBool(600600, c.u_closed);
  op_->GetDataInstance()->SetBool(800600, c.v_closed);
  grid().process_user_settings(op_);
  Hrun_evaluateparms work;
  grid().grid_fill_work_common(op_, work);
  EXPECT_EQ(work.samples, c.samples);
  EXPECT_EQ(work.v_only_closed, c.v_only_closed);
  EXPECT_EQ(work.u_closed_a, c.u_closed);
  EXPECT_EQ(work.v_closed_a, c.v_closed);
  EXPECT_EQ(work.v_closed_copy, c.v_closed);
  EXPECT_EQ(work.result_code, grid_result_none);
  for (const Hspliref& ref : work.spliref) EXPECT_EQ(ref.key, -1);
}

INSTANTIATE_TEST_SUITE_P(Closing, WorkRecordClosingTest,
                         ::testing::Values(ClosingCase{"Open", FALSE, FALSE, 3, FALSE},
                                           ClosingCase{"UClosed", TRUE, FALSE, 3, FALSE},
                                           ClosingCase{"VClosed", FALSE, TRUE, 4, TRUE},
                                           ClosingCase{"BothClosed", TRUE, TRUE, 4, FALSE}),
                         ParamName());

// The U setting at 2 sets u_mode2 and hands on the grid's u_table; the V setting at 1 is neither
// mode 0 nor mode 2, so no V table is handed on.
TEST_F(GridPassesTest, DensityTablesAreHandedOnOnlyInTheDensityMode) {
  BaseContainer& bc = *op_->GetDataInstance();
  bc.SetLong(609070, 2);
  bc.SetLong(809070, 1);
  grid().process_user_settings(op_);
  Hrun_evaluateparms work;
  grid().grid_fill_work_common(op_, work);
  EXPECT_FALSE(work.u_mode0);
  EXPECT_TRUE(work.u_mode2);
  EXPECT_EQ(work.u_table_ref, grid().u_table);
  EXPECT_FALSE(work.v_mode0);
  EXPECT_FALSE(work.v_mode2);
  EXPECT_EQ(work.v_table_ref, nullptr);
}

}  // namespace
