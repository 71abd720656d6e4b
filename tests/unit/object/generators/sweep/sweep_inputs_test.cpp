// One sweep evaluation up to its output builder: which children are path,
// rail and parts, what unusable inputs answer, the dependences it registers
// and the builder it chooses.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "object/generators/sweep/supsweep_dispatch.h"
#include "support/case_print.h"
#include "support/param_name.h"
#include "unit/object/generators/sweep/sweep_runtime_fixture.h"

namespace {

using param_print::PrintTo;

using namespace sweep_ids;

// Adds one kept output object to the runtime fixture, so a test can read the sweep's answer and
// leave the freeing to the fixture.
class SweepInputsTest : public sweep_test::SweepRuntimeFixture {
 protected:
  // Frees the kept answer before the base fixture runs its own teardown.
  void TearDown() override {
    BaseObject::Free(output_);
    SweepRuntimeFixture::TearDown();
  }
  // The sweep's answer, kept for the test's end; described in one line.
  std::string Evaluate() {
    // Frees any earlier answer, so that repeated evaluations in one test leave only the newest one
    // to free.
    BaseObject::Free(output_);
    // Goes through the generator's own entry point, so reading the children, the checks on
    // unusable inputs and the builder choice all run.
    output_ = sweep().GetVirtualObjects(op_, nullptr);
    // The one-line description, such as "null children=0", is the string the tests compare.
    return hostctl::DescribeOutput(output_);
  }

  // Owned by the fixture; it is replaced in Evaluate and freed in TearDown.
  BaseObject* output_ = nullptr;
};

// --- Part kinds ---

struct PartKindCase {
  std::string name;
  LONG type;          // of the first part; 0 for none
  // Whether the part gets a plain child of its own; only the tween cases set it.
  bool with_child;
  // Expected from Prepare, and as 1 or 0 expected in part_ok.
  Bool usable;
  // Expected in the record's part_kind after Prepare.
  LONG part_kind;
};

class SweepPartKindTest : public SweepInputsTest, public ::testing::WithParamInterface<PartKindCase> {};

// Each case puts a path of length 100 first, and the child after it is the part whose type sets
// the part kind.
TEST_P(SweepPartKindTest, TheFirstPartDecidesThePartKind) {
  const PartKindCase& tc = GetParam();
  ASSERT_NE(AddPath({100}), nullptr);
  // A spline part is made as a second spline of length 50, so the first spline is the path and the
  // second is the part.
  if (tc.type == HOST_OBJECT_SPLINE) {
    ASSERT_NE(AddPath({50}), nullptr);
  } else if (tc.type != 0) {
    // Any other nonzero type is added as the part; type 0 adds no part at all.
    BaseObject* part = Add(tc.type);
    ASSERT_NE(part, nullptr);
    if (tc.with_child) {
      // A tween is usable only with a child: without one Prepare fails and the part kind is none.
      ASSERT_NE(Add(HOST_OBJECT_PLAIN, part), nullptr);
    }
  }
  EXPECT_EQ(Prepare(), tc.usable);
  EXPECT_EQ(rt().part_kind, tc.part_kind);
  EXPECT_EQ(rt().part_ok, tc.usable ? 1 : 0);
  // Unusable inputs still answer an empty null object, never no object.
  if (!tc.usable) {
    EXPECT_EQ(Evaluate(), "null children=0");
  }
}

INSTANTIATE_TEST_SUITE_P(
    Parts, SweepPartKindTest,
    ::testing::Values(PartKindCase{"Spline", HOST_OBJECT_SPLINE, false, TRUE, sweep_part_spline},
                      PartKindCase{"Polygon", HOST_OBJECT_POLYGON, false, TRUE, sweep_part_object},
                      PartKindCase{"Selection", HOST_OBJECT_SELECTION, false, TRUE, sweep_part_selection},
                      PartKindCase{"TweenWithChild", plugin_ids::tween_generator, true, TRUE, sweep_part_tween},
                      PartKindCase{"TweenWithoutChild", plugin_ids::tween_generator, false, FALSE, sweep_part_none},
                      PartKindCase{"NoPart", 0, false, FALSE, sweep_part_none}),
    ParamName());

// --- Builder choice ---

struct BuilderCase {
  std::string name;
  LONG object_kind;
  LONG part_kind;
  Esweep_builder builder;
};

// The builder choice depends only on the two kinds, so these cases need no scene.
class SweepBuilderTest : public ::testing::TestWithParam<BuilderCase> {};

TEST_P(SweepBuilderTest, ObjectKindAndPartKindChooseTheBuilder) {
  // For example output_copies with sweep_part_selection_spline gives copies_from_selection,
  // because every selection part kind picks the from-selection builder for its output kind.
  EXPECT_EQ(sweep_builder_for(GetParam().object_kind, GetParam().part_kind), GetParam().builder);
}

// Render instances share the instances builders, and copies are the only kind that gets copy
// builders.
INSTANTIATE_TEST_SUITE_P(
    Kinds, SweepBuilderTest,
    ::testing::Values(
        BuilderCase{"Instances", output_instances, sweep_part_object, Esweep_builder::instances},
        BuilderCase{"Copies", output_copies, sweep_part_spline, Esweep_builder::copies},
        BuilderCase{"RenderInstances", output_render_instances, sweep_part_tween, Esweep_builder::instances},
        BuilderCase{"UnknownKindAsInstances", 300640, sweep_part_object, Esweep_builder::instances},
        BuilderCase{"InstancesFromSelection", output_instances, sweep_part_selection,
                    Esweep_builder::instances_from_selection},
        BuilderCase{"CopiesFromSelection", output_copies, sweep_part_selection, Esweep_builder::copies_from_selection},
        BuilderCase{"CopiesFromSplineSelection", output_copies, sweep_part_selection_spline,
                    Esweep_builder::copies_from_selection},
        BuilderCase{"RenderInstancesFromSelection", output_render_instances, sweep_part_selection,
                    Esweep_builder::instances_from_selection},
        BuilderCase{"UnknownKindFromSelection", 300640, sweep_part_selection,
                    Esweep_builder::instances_from_selection}),
    ParamName());

// --- Inputs ---

TEST_F(SweepInputsTest, WithoutChildrenTheAnswerIsAnEmptyNullObject) {
  EXPECT_EQ(Evaluate(), "null children=0");
  // With no children nothing is registered, and no runtime record is left behind.
  EXPECT_TRUE(hostctl::DependenceList(*op_).empty());
  EXPECT_EQ(sweep().runtime_daten, nullptr);
}

// A path without a part is unusable, yet the path is still registered as a dependence.
TEST_F(SweepInputsTest, APathAloneIsAnEmptyNullObjectThatDependsOnThePath) {
  SplineObject* path = AddPath({100});
  ASSERT_NE(path, nullptr);
  EXPECT_EQ(Evaluate(), "null children=0");
  EXPECT_EQ(hostctl::DependenceList(*op_), std::vector<BaseObject*>{path});
}

// Unusable inputs list every child, switched on or off, with its switched-on
// descendants.
TEST_F(SweepInputsTest, UnusableInputsDependOnEveryChild) {
  BaseObject* off = Add(HOST_OBJECT_PLAIN);
  off->SetDeformMode(FALSE);
  // A holder made by Add() with no type; its children are listed after it only when they are
  // switched on.
  BaseObject* holder = Add();
  BaseObject* inner = Add(HOST_OBJECT_PLAIN, holder);
  BaseObject* hidden = Add(HOST_OBJECT_PLAIN, holder);
  hidden->SetDeformMode(FALSE);
  EXPECT_EQ(Evaluate(), "null children=0");
  // Children appear in order, each one followed by its switched-on descendants: off is kept
  // because it sits at the top, and hidden is dropped because it is below holder.
  EXPECT_EQ(hostctl::DependenceList(*op_), (std::vector<BaseObject*>{off, holder, inner}));
}

// Switched-off children are skipped when the path and the first part are picked, so the second
// spline becomes the path and the polygon becomes the first part.
TEST_F(SweepInputsTest, SwitchedOffChildrenAreNeitherPathNorPart) {
  SplineObject* off_path = AddPath({10});
  off_path->SetDeformMode(FALSE);
  SplineObject* path = AddPath({100});
  BaseObject* off_part = Add(HOST_OBJECT_PLAIN);
  off_part->SetDeformMode(FALSE);
  BaseObject* part = Add(HOST_OBJECT_POLYGON);
  ASSERT_TRUE(Prepare());
  EXPECT_EQ(rt().path_object, path);
  EXPECT_EQ(rt().path_valid, 1);
  EXPECT_EQ(rt().save_firstparticleobj, part);
}

struct PlacementCountCase {
  std::string name;
  LONG mode;
  LONG count;
};

class SweepPlacementCountTest : public SweepInputsTest, public ::testing::WithParamInterface<PlacementCountCase> {};

// Along one segment of length 100, per-segment mode places 10 and the mode in the WholePath case
// places 11.
TEST_P(SweepPlacementCountTest, PerSegmentPlacesTenWholePathEleven) {
  ASSERT_NE(AddPath({100}), nullptr);
  ASSERT_NE(Add(HOST_OBJECT_PLAIN), nullptr);
  bc().SetLong(placement_mode, GetParam().mode);
  // Copies are set so that the test can also check that the record takes its object kind from the
  // container.
  bc().SetLong(output_kind, output_copies);
  ASSERT_TRUE(Prepare());
  EXPECT_EQ(rt().placement_count, GetParam().count);
  EXPECT_EQ(rt().object_kind, output_copies);
}

INSTANTIATE_TEST_SUITE_P(Modes, SweepPlacementCountTest,
                         ::testing::Values(PlacementCountCase{"PerSegment", placements_per_segment, 10},
                                           PlacementCountCase{"WholePath", 3002320, 11}),
                         ParamName());

// --- Rail ---

TEST_F(SweepInputsTest, TheRailIsUsedOnlyWhenOnAndASpline) {
  ASSERT_NE(AddPath({100}), nullptr);
  ASSERT_NE(Add(HOST_OBJECT_PLAIN), nullptr);
  SplineObject* rail = AddPath({40});
  BaseObject* not_a_spline = Add(HOST_OBJECT_PLAIN);
  // Switching the rail on with an empty link still leaves the rail unused.
  bc().SetBool(rail_on, TRUE);
  ASSERT_TRUE(Prepare());
  EXPECT_EQ(rt().rail_valid, 0);  // an empty link
  EXPECT_EQ(rt().rail_object, nullptr);
  bc().SetLink(rail_link, rail);
  ASSERT_TRUE(Prepare());
  EXPECT_EQ(rt().rail_valid, 1);
  EXPECT_EQ(rt().rail_object, rail);
  EXPECT_TRUE(rt().rail.IsBound());
  // A link to an object that is not a spline unbinds the rail again, so each Prepare works out the
  // rail afresh and does not keep the earlier binding.
  bc().SetLink(rail_link, not_a_spline);
  ASSERT_TRUE(Prepare());
  EXPECT_EQ(rt().rail_valid, 0);
  EXPECT_EQ(rt().rail_object, nullptr);
  EXPECT_FALSE(rt().rail.IsBound());
  bc().SetLink(rail_link, rail);
  // A valid spline link with the switch off is not used either.
  bc().SetBool(rail_on, FALSE);
  ASSERT_TRUE(Prepare());
  EXPECT_EQ(rt().rail_valid, 0);
  EXPECT_FALSE(rt().rail.IsBound());
}

// --- Dependences of usable inputs ---

TEST_F(SweepInputsTest, PartsDependWithTheirSwitchedOnDescendants) {
  ASSERT_NE(AddPath({100}), nullptr);
  BaseObject* a = Add();
  BaseObject* inner = Add(HOST_OBJECT_PLAIN, a);
  BaseObject* innermost = Add(HOST_OBJECT_PLAIN, inner);
  BaseObject* hidden = Add(HOST_OBJECT_PLAIN, a);
  hidden->SetDeformMode(FALSE);
  BaseObject* b = Add(HOST_OBJECT_PLAIN);
  ASSERT_TRUE(Prepare());
  // The part table is handed to dependence handling only after this step answers 1.
  ASSERT_EQ(Step(40), 1);
  sweep().SuperSweep_EXPeriment_particle_handle_dependencelist(op_, nullptr, rt().part_table, 0);
  // Expected order: a, then inner and innermost below it, then b; hidden is switched off, so it is
  // left out.
  EXPECT_EQ(hostctl::DependenceList(*op_), (std::vector<BaseObject*>{a, inner, innermost, b}));
}

// --- Evaluation ---

TEST_F(SweepInputsTest, UsableInputsAnswerTheBuildersOutputAndFreeTheRecord) {
  ASSERT_NE(AddPath({100}), nullptr);
  ASSERT_NE(Add(HOST_OBJECT_PLAIN), nullptr);
  // With the defaults, a path of length 100 and one part give ten children, and the record is
  // freed once the answer is built.
  EXPECT_EQ(Evaluate(), "null children=10");
  EXPECT_EQ(sweep().runtime_daten, nullptr);
}

TEST_F(SweepInputsTest, WithoutRecordTheAnswerIsAnEmptyNullObject) {
  ASSERT_NE(AddPath({100}), nullptr);
  ASSERT_NE(Add(HOST_OBJECT_PLAIN), nullptr);
  // Only processes the settings, so no record is built.
  sweep().SuperSweep_EXPeriment_process_user_settings(op_);
  ASSERT_EQ(sweep().runtime_daten, nullptr);
  // Calls the handler directly: without a record it must still answer an empty null object.
  output_ = sweep().SuperSweep_EXPeriment_handle_GetVirtualObjects(op_, nullptr);
  EXPECT_EQ(hostctl::DescribeOutput(output_), "null children=0");
}

// Every allocation failing in turn through one evaluation: no crash, and
// nodes, blocks and pool entries back where they were once the answer is gone.
TEST_F(SweepInputsTest, WithoutMemoryAnEvaluationLeavesNothingBehind) {
  // Two segments with a selection part; the full answer has 20 children.
  ASSERT_NE(AddPath({10, 20}), nullptr);
  BaseObject* a = Add(HOST_OBJECT_PLAIN);
  ASSERT_NE(AddSelection({a}), nullptr);
  Evaluate();  // the pool's first block stays for the process
  // Frees the warm-up answer, so that only the evaluations under test count toward what is left
  // behind.
  BaseObject::Free(output_);
  // Every run must give either the full answer, "null children=20", or nothing, "none", and the
  // record must always be freed.
  ExpectEveryFailingAllocationGivesAllOrNothing(
      [this] {
        const std::string output = Evaluate();
        EXPECT_EQ(sweep().runtime_daten, nullptr);
        // An empty null shows as much as no output.
        return output == "null children=0" ? std::string("none") : output;
      },
      [this] { BaseObject::Free(output_); }, std::string("null children=20"), std::string("none"));
}

}  // namespace
