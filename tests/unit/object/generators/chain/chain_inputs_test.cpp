// The chaining generator's inputs: which descendants become inputs, which are
// touched, nested generators and grid generator children.
#include <ostream>
#include <string>
#include <vector>

#include "hostctl/description.h"
#include "hostctl/scene.h"
#include "support/param_name.h"
#include "unit/object/generators/chain/chain_fixture.h"

using namespace chain_test;

namespace {

struct TreeCase {
  std::string name;
  std::vector<ObjectSpec> children;
  std::vector<std::string> inputs;
  std::vector<std::string> touched;  // the dependence list with touch inputs on
};
void PrintTo(const TreeCase& c, std::ostream* os) { *os << c.name; }

class ChainTreeTest : public ChainFixture, public ::testing::WithParamInterface<TreeCase> {
 protected:
  std::vector<std::string> TouchedNames() {
    std::vector<std::string> names;
    for (BaseObject* o : hostctl::DependenceList(*op())) names.push_back(o ? o->GetName().str() : "<gone>");
    return names;
  }
};

TEST_P(ChainTreeTest, InputsAndTouchedObjects) {
  const TreeCase& tc = GetParam();
  Build(tc.children);
  settings().SetBool(SIMPADD_TOUCH_INPUTS, TRUE);
  {
    SaEXP_GC_inobjlist inputs;
    ASSERT_TRUE(Simpadd_EXPeriment::create_input_splinelist(op(), TRUE, inputs));
    EXPECT_EQ(InputNames(inputs), tc.inputs);
  }
  hostctl::EvaluateGenerator(op());
  EXPECT_EQ(TouchedNames(), tc.touched);
  for (const std::string& name : tc.touched) EXPECT_TRUE(hostctl::IsConsumed(*(*this)[name])) << name;
}

TEST_P(ChainTreeTest, NothingIsTouchedWithTouchInputsOff) {
  Build(GetParam().children);
  hostctl::EvaluateGenerator(op());
  EXPECT_TRUE(hostctl::DependenceList(*op()).empty());
}

INSTANTIATE_TEST_SUITE_P(
    Trees, ChainTreeTest,
    ::testing::Values(
        TreeCase{"NoChild", {}, {}, {}},
        TreeCase{"OnlySwitchedOffChildren", {Spline("A").Off(), Spline("B").Off()}, {}, {}},
        // The walk starts at the first switched-on child: what lies before it
        // is not looked at; what follows is touched, whether on or off.
        TreeCase{"SwitchedOffBeforeAndAfterTheFirst",
                 {Spline("A").Off(), Spline("B"), Spline("C").Off().Children({Spline("D")})},
                 {"B"},
                 {"B", "C", "D"}},
        TreeCase{"SwitchedOffInsideAGroupDropsItsSubtree",
                 {Obj("G").Children({Spline("A"), Obj("H").Off().Children({Spline("B")}), Spline("C")})},
                 {"A", "C"},
                 {"G", "A", "H", "B", "C"}},
        TreeCase{"NullWithTwoSplines", {Obj("N").Children({Spline("A"), Spline("B")})}, {"A", "B"}, {"N", "A", "B"}},
        TreeCase{"SplineWithChildSpline", {Spline("A").Children({Spline("B")})}, {"A", "B"}, {"A", "B"}},
        TreeCase{"NestedChainingIsOneInput",
                 {Obj("Nested", plugin_ids::chaining_generator).Children({Spline("A"), Spline("B")}), Spline("C")},
                 {"Nested output", "C"},
                 {"Nested", "A", "B", "C"}}),
    ParamName());

// A nested generator that gives no spline hides nothing: its children are
// visited as the outer generator's own.
TEST_F(ChainFixture, NestedGeneratorWithoutOutputLetsItsChildrenIn) {
  Build({Obj("Nested", plugin_ids::chaining_generator).Children({Spline("Z")}), Spline("C")});
  SetPoints((*this)["Z"], {LVector(3, 3, 3), LVector(3, 3, 3)});
  SaEXP_GC_inobjlist inputs;
  ASSERT_TRUE(Simpadd_EXPeriment::create_input_splinelist(op(), FALSE, inputs));
  EXPECT_EQ(InputNames(inputs), (std::vector<std::string>{"Z", "C"}));
}

// Generators nested in generators, none of which gives a spline: each lets
// its children in where it stands, switched-off subtrees among them dropped,
// in the order of the tree.
TEST_F(ChainFixture, NestedGeneratorsWithoutOutputLetTheirChildrenInInTreeOrder) {
  Build({Obj("Outer", plugin_ids::chaining_generator)
             .Children({Obj("Inner", plugin_ids::chaining_generator).Children({Spline("Z")}),
                        Spline("Y").Off().Children({Spline("W")}), Spline("X")}),
         Spline("C")});
  SetPoints((*this)["Z"], {LVector(3, 3, 3), LVector(3, 3, 3)});
  SetPoints((*this)["X"], {LVector(4, 4, 4), LVector(4, 4, 4)});
  SaEXP_GC_inobjlist inputs;
  ASSERT_TRUE(Simpadd_EXPeriment::create_input_splinelist(op(), FALSE, inputs));
  EXPECT_EQ(InputNames(inputs), (std::vector<std::string>{"Z", "X", "C"}));
}

LONG NodesIn(const Hflat_II& list) {
  LONG count = 0;
  for (Hflat_objlist_III* node = list.first_node(); node; node = node->next) ++count;
  return count;
}

// Generators nested each in the one before: the collection lists the one
// below as a single node, so a nest costs each level the same, not the tree
// below it again at every level.
TEST_F(ChainFixture, ANestOfGeneratorsIsOneNodeToTheLevelAbove) {
  constexpr int kDepth = 40;
  ObjectSpec nest = Spline("A");
  for (int k = kDepth; k >= 1; --k) {
    nest = Obj("Nested " + std::to_string(k), plugin_ids::chaining_generator).Children({nest});
  }
  Build({nest});
  SaEXP_GC_inobjlist inputs;
  ASSERT_TRUE(Simpadd_EXPeriment::create_input_splinelist(op(), FALSE, inputs));
  EXPECT_EQ(InputNames(inputs), std::vector<std::string>{"Nested 1 output"});
  EXPECT_EQ(NodesIn(inputs.all), 1);
  EXPECT_EQ(NodesIn(inputs.usable), 1);
}

TEST_F(ChainFixture, NoSwitchedOnChildGivesAnEmptyLinearSpline) {
  Build({Spline("A").Off()});
  SplineObject* result = Evaluate();
  ASSERT_NE(result, nullptr);
  EXPECT_EQ(result->GetPointCount(), 0);
  EXPECT_EQ(result->GetSegmentCount(), 0);
  EXPECT_EQ(result->GetInterpolationType(), SPLINETYPE_LINEAR);
}

TEST_F(ChainFixture, ChildThatGivesNoSplineGivesNoOutput) {
  Build({Obj("Mesh", HOST_OBJECT_POLYGON)});
  EXPECT_EQ(Evaluate(), nullptr);
}

// --- Grid generator children ---

class ChainGridTest : public ChainFixture {
 protected:
  // The generator over a grid generator "Grid" at (0, 0, 500) with three
  // splines, set to output type `type` and setting 800300 = `uv`.
  void BuildGrid(LONG type, LONG uv) {
    Build({Obj("Grid", Gravitation_::grid_plugin_id).Children({Spline("A"), Spline("B"), Spline("C")})});
    BaseObject* grid = (*this)["Grid"];
    grid->GetDataInstance()->SetLong(600200, type);
    grid->GetDataInstance()->SetLong(800300, uv);
    LMatrix at;
    at.off = LVector(0, 0, 500);
    grid->SetMl(at);
  }
  // The first world point of each spline child of the grid generator's own
  // output, placed by its global matrix.
  std::vector<LVector> GridOutputStarts() {
    BaseObject* grid = (*this)["Grid"];
    auto& data = *static_cast<Gravitation_*>(grid->GetNodeData());
    data.process_user_settings(grid);
    BaseObject* out = data.Obvious_GetVirtualObjects_A_II(grid, nullptr);
    std::vector<LVector> starts;
    for (BaseObject* m = out ? out->GetDown() : nullptr; m; m = m->GetNext()) {
      if (m->GetType() != HOST_OBJECT_SPLINE) continue;
      starts.push_back(grid->GetMg() * static_cast<SplineObject*>(m)->GetPointR()[0]);
    }
    BaseObject::Free(out);
    return starts;
  }
  static std::vector<LVector> Starts(SaEXP_GC_inobjlist& inputs) {
    std::vector<LVector> starts;
    for (LONG i = 0; i < inputs.handles.count(); ++i) starts.push_back(inputs.handles[i].InfoEvalSplinePointUTN(0, 2));
    return starts;
  }
};

TEST_F(ChainGridTest, SplineListGridGivesItsOutputSplinesAndNotItsChildren) {
  BuildGrid(0, 2);
  const std::vector<LVector> want = GridOutputStarts();
  ASSERT_GE(want.size(), 2u);
  SaEXP_GC_inobjlist inputs;
  ASSERT_TRUE(Simpadd_EXPeriment::create_input_splinelist(op(), FALSE, inputs));
  EXPECT_EQ(InputNames(inputs), std::vector<std::string>(want.size(), "other"));
  ExpectPoints(Starts(inputs), want);
}

TEST_F(ChainGridTest, GridOfAnotherOutputTypeIsAnOrdinaryObjectAndItsChildrenAreInputs) {
  BuildGrid(2, 2);
  SaEXP_GC_inobjlist inputs;
  ASSERT_TRUE(Simpadd_EXPeriment::create_input_splinelist(op(), FALSE, inputs));
  std::vector<std::string> names = InputNames(inputs);
  ASSERT_GE(names.size(), 3u);
  EXPECT_EQ(std::vector<std::string>(names.end() - 3, names.end()), (std::vector<std::string>{"A", "B", "C"}));
}

// The capacity counted ahead gives such a grid generator a share of 1 - 1 = 0,
// yet it is taken as an ordinary object and its three children as well: the
// handle array must grow (AddressSanitizer reports a write past its end).
TEST_F(ChainGridTest, GridWithUncountedSettingStillFitsEveryInput) {
  BuildGrid(0, 0);
  SaEXP_GC_inobjlist inputs;
  ASSERT_TRUE(Simpadd_EXPeriment::create_input_splinelist(op(), FALSE, inputs));
  EXPECT_EQ(Xyzxyz_EXPeriment_GetContour_get_realsplinecount_max(inputs.usable.first_node(), 1, 0), 3);
  const std::vector<std::string> names = InputNames(inputs);
  ASSERT_GE(names.size(), 3u);
  EXPECT_GT(inputs.handles.count(), 3);
  EXPECT_EQ(std::vector<std::string>(names.end() - 3, names.end()), (std::vector<std::string>{"A", "B", "C"}));
}

TEST_F(ChainGridTest, RepeatedBuildsOverAGridLeaveNoNodeBehind) {
  BuildGrid(0, 2);
  ASSERT_NE(Evaluate(), nullptr);
  SplineObject::Free(result_);
  const std::int64_t nodes = hostctl::LiveNodesTotal();
  for (int i = 0; i < 100; ++i) {
    SplineObject* result = chain().GetContour(op(), op()->GetDocument(), 0.0, nullptr);
    ASSERT_NE(result, nullptr);
    SplineObject::Free(result);
  }
  EXPECT_EQ(hostctl::LiveNodesTotal(), nodes);
}

// --- Generators that lead back to themselves ---

TEST_F(ChainFixture, InstanceOfTheGeneratorIsNoInputAndStartsNoBuild) {
  Build({Spline("A"), Obj("Again", HOST_OBJECT_INSTANCE)});
  (*this)["Again"]->GetDataInstance()->SetLink(INSTANCEOBJECT_LINK, op());
  SaEXP_GC_inobjlist inputs;
  ASSERT_TRUE(Simpadd_EXPeriment::create_input_splinelist(op(), FALSE, inputs));
  EXPECT_EQ(InputNames(inputs), std::vector<std::string>{"A"});
  EXPECT_EQ(hostctl::CacheRecordOf(*op()).requests, 0);
}

// An instance inside a nested generator leads back to the outer one, which
// the nested one cannot see: the outer generator's re-entered build gives
// nothing, so the nested output is made of its own spline alone.
TEST_F(ChainFixture, OuterGeneratorReachedAgainThroughANestedOneGivesNothing) {
  Build({Obj("Nested", plugin_ids::chaining_generator)
             .Children({Spline("A"), Obj("Back", HOST_OBJECT_INSTANCE)})});
  SetPoints((*this)["A"], {LVector(0, 0, 0), LVector(70, 0, 0)});
  (*this)["Back"]->GetDataInstance()->SetLink(INSTANCEOBJECT_LINK, op());
  SplineObject* result = Evaluate();
  ASSERT_NE(result, nullptr);
  std::vector<LVector> want;
  for (int k = 0; k < 8; ++k) want.push_back(LVector(9.99 * 0.999 * k, 0, 0));
  ExpectPoints(spline_test::PointsOf(result), want, 1e-6);
}

// --- Parameters ---

struct AdjustCase {
  std::string name;
  bool has_end;
  Real end;
  bool has_count;
  LONG count;
  Real want_end;
  bool want_count_stored;
  LONG want_count;
};
void PrintTo(const AdjustCase& c, std::ostream* os) { *os << c.name; }

class ChainAdjustTest : public ChainFixture, public ::testing::WithParamInterface<AdjustCase> {};

TEST_P(ChainAdjustTest, MessageTwentyBringsEndAndCountIntoRange) {
  const AdjustCase& tc = GetParam();
  Build({});
  BaseContainer& bc = settings();
  bc.RemoveData(SIMPADD_END);
  bc.RemoveData(SIMPADD_POINTCOUNT);
  if (tc.has_end) bc.SetReal(SIMPADD_END, tc.end);
  if (tc.has_count) bc.SetLong(SIMPADD_POINTCOUNT, tc.count);
  EXPECT_TRUE(op()->Message(chain_adjust_message));
  EXPECT_TRUE(bc.GetDataPointer(SIMPADD_END) != nullptr);
  EXPECT_EQ(bc.GetReal(SIMPADD_END), tc.want_end);
  EXPECT_EQ(bc.GetDataPointer(SIMPADD_POINTCOUNT) != nullptr, tc.want_count_stored);
  if (tc.want_count_stored) {
    EXPECT_EQ(bc.GetLong(SIMPADD_POINTCOUNT), tc.want_count);
  }
}

INSTANTIATE_TEST_SUITE_P(Values, ChainAdjustTest,
                         ::testing::Values(AdjustCase{"EndAboveOne", true, 1.5, true, 8, 1.0, true, 8},
                                           AdjustCase{"EndInsideStays", true, 0.5, true, 5, 0.5, true, 5},
                                           AdjustCase{"MissingEndIsWritten", false, 0, true, 8, 1.0, true, 8},
                                           AdjustCase{"CountZero", true, 1.0, true, 0, 1.0, true, 2},
                                           AdjustCase{"CountOne", true, 1.0, true, 1, 1.0, true, 2},
                                           AdjustCase{"MissingCountStaysMissing", true, 1.0, false, 0, 1.0, false, 0}),
                         ParamName());

TEST_F(ChainFixture, InitWritesTheDefaults) {
  Build({});
  const BaseContainer& bc = settings();
  EXPECT_EQ(bc.GetReal(SIMPADD_START, -1), 0.0);
  EXPECT_EQ(bc.GetReal(SIMPADD_END, -1), 1.0);
  EXPECT_EQ(bc.GetLong(SIMPADD_RESERVED, -1), 0);
  EXPECT_EQ(bc.GetBool(SIMPADD_SEGMENTS, TRUE), FALSE);
  EXPECT_EQ(bc.GetBool(SIMPADD_TRIM_EACH, TRUE), FALSE);
  EXPECT_EQ(bc.GetLong(SIMPADD_POINTCOUNT, -1), 8);
  EXPECT_EQ(bc.GetBool(SIMPADD_TOUCH_INPUTS, TRUE), FALSE);
}

TEST_F(ChainFixture, SettingsReadUsesEndAtMostOneAndStartAsStored) {
  Build({});
  settings().SetReal(SIMPADD_START, -0.2);
  settings().SetReal(SIMPADD_END, 1.7);
  chain().Simpadd_EXPeriment_process_user_settings(op());
  EXPECT_EQ(chain().start, -0.2);
  EXPECT_EQ(chain().end, 1.0);
  settings().SetReal(SIMPADD_END, -0.4);
  chain().Simpadd_EXPeriment_process_user_settings(op());
  EXPECT_EQ(chain().end, -0.4);
}

TEST_F(ChainFixture, ShowsSpareSettingAndPointCountGreyedAndJoinsOnePass) {
  Build({});
  std::vector<LONG> greyed;
  for (const hostctl::ShownParameter& p : hostctl::ShowDescription(op()).parameters) {
    if (!p.enabled) greyed.push_back(p.id);
  }
  EXPECT_EQ(greyed, (std::vector<LONG>{SIMPADD_RESERVED, SIMPADD_POINTCOUNT}));
  EXPECT_EQ(hostctl::JoinedPriorities(op()), std::vector<LONG>{5000});
}

}  // namespace
