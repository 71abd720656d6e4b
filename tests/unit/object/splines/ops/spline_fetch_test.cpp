// Fetching the real spline of a source object into a handle: every kind of
// source, every take-over mode, and the failure paths.
#include <gtest/gtest.h>

#include <string>

#include "object/splines/ops/gravitation_splinefetch.h"
#include "unit/object/splines/ops/spline_sources_fixture.h"
#include "support/param_name.h"

namespace {

using spline_test::PoolBalance;

// One row of the fetch table: the fixture object used as the source, the take-over mode and clone
// choice handed to the fetch, and what the bound handle must show afterwards. The level, place and
// own_spline fields are only checked when result is TRUE, so the failure rows leave them at 0, {}
// and false.
struct FetchCase {
  const char* name;
  const char* source;
  LONG mode;
  Ehelp_parm_cg clone;
  Bool result;
  LONG level;             // owner level of the bound entry
  LVector place;          // offset of the captured matrix
  std::int64_t commands;  // modeling commands run
  bool own_spline;        // the handle holds the source's own real spline
};

class SplineFetchKindsTest : public SplineSourcesTest, public ::testing::WithParamInterface<FetchCase> {};

// The handle lives in an inner scope so that its destruction is part of the test: once it is gone,
// the pool balance and the live node counts must be back to where they started, whatever the row
// bound.
TEST_P(SplineFetchKindsTest, BindsCapturesAndLetsGo) {
  const FetchCase& tc = GetParam();
  BaseObject* source = Named(tc.source);
  ASSERT_NE(source, nullptr);
  // Taken before the handle exists, so SplinesAdded and EntriesAdded after the scope compare
  // against the pool as it stood before this row.
  const PoolBalance balance;
  {
    TSplineObjectHandler handle;
    // G is passed as the asking object in every row. That is why row K, an instance of G, is
    // expected to fail, and to fail without running any modeling command.
    EXPECT_EQ(neu_do_check_and_get_realspline_plus_matrix(source, handle, Named("G"), tc.mode, tc.clone), tc.result);
    // The count separates the paths through the fetch. A spline or a generator is read directly,
    // with 0 commands. An instance, or a null with a spline under it, is baked by one command. A
    // cycle (X, Y) or an instance of the asker (K) is refused with 0 commands. P and E are refused
    // only after their one bake.
    EXPECT_EQ(hostctl::ModelingCommandsRun(), tc.commands);
    if (tc.result) {
      ASSERT_TRUE(handle.IsBound());
      EXPECT_EQ(handle.find_inlist()->owner_level, tc.level);
      EXPECT_TRUE(handle.matrix_flag);
      // For N the expected offset is (5,0,2): N's own (5,0,0) plus the offset (0,0,2) of C, which
      // sits under it.
      EXPECT_EQ(handle.captured_matrix.off, tc.place);
      EXPECT_EQ(handle.GetMg().off, tc.place);
      // True only where the handle points at the source's own real spline. Clones and baked
      // results are separate splines.
      EXPECT_EQ(handle.get_spline() == source->GetRealSpline(), tc.own_spline);
      ASSERT_EQ(handle.GetPointCount(), 2);
      // Deletable mode is the only mode that also sets the entry's deletable mark. Its owner level
      // in the table is unclaimed.
      if (tc.mode == FETCH_MODE_DELETABLE) {
        EXPECT_TRUE(handle.find_inlist()->deletable_mark);
      }
    } else {
      EXPECT_FALSE(handle.IsBound());
    }
  }
  // A net of zero means two things. A pool-owned copy or bake was freed with the handle, and a
  // document spline was never added to the pool count.
  EXPECT_EQ(balance.SplinesAdded(), 0) << "a copy went with its handle, a document spline stayed";
  EXPECT_EQ(balance.EntriesAdded(), 0);
  // The fixture holds exactly one polygon (P) and one null (N). A baked polygon or null left
  // behind by the fetch would raise these counts.
  EXPECT_EQ(hostctl::LiveNodes(HOST_OBJECT_POLYGON), 1);
  EXPECT_EQ(hostctl::LiveNodes(HOST_OBJECT_NULL), 1);
}

constexpr auto kReal = ehelp_cg_real_spline;
constexpr auto kClone = ehelp_cg_clone;

INSTANTIATE_TEST_SUITE_P(
    Sources, SplineFetchKindsTest,
    ::testing::Values(
        FetchCase{"SplineDocumentMode", "S", FETCH_MODE_DOCUMENT, kReal, TRUE, owner_level_document, {1, 0, 0}, 0, true},
        FetchCase{"SplineHandoverStaysWithTheDocument", "S", FETCH_MODE_HANDOVER, kReal, TRUE, owner_level_document,
                  {1, 0, 0}, 0, true},
        FetchCase{"SplineDeletable", "S", FETCH_MODE_DELETABLE, kReal, TRUE, owner_level_unclaimed, {1, 0, 0}, 0, true},
        FetchCase{"SplinePlain", "S", FETCH_MODE_PLAIN, kReal, TRUE, owner_level_unclaimed, {1, 0, 0}, 0, true},
        FetchCase{"SplineCloneDocumentMode", "S", FETCH_MODE_DOCUMENT, kClone, TRUE, owner_level_pool, {1, 0, 0}, 0,
                  false},
        FetchCase{"SplineClonePlainModeStillPool", "S", FETCH_MODE_PLAIN, kClone, TRUE, owner_level_pool, {1, 0, 0},
                  0, false},
        FetchCase{"GeneratorDocumentMode", "G", FETCH_MODE_DOCUMENT, kReal, TRUE, owner_level_document, {0, 2, 0}, 0,
                  true},
        FetchCase{"GeneratorContourNeverToThePool", "G", FETCH_MODE_HANDOVER, kReal, TRUE, owner_level_document,
                  {0, 2, 0}, 0, true},
        FetchCase{"GeneratorClone", "G", FETCH_MODE_HANDOVER, kClone, TRUE, owner_level_pool, {0, 2, 0}, 0, false},
        FetchCase{"InstanceSitsWhereTheInstanceIs", "I", FETCH_MODE_DOCUMENT, kReal, TRUE, owner_level_pool,
                  {0, 0, 3}, 1, false},
        FetchCase{"InstanceOfInstance", "J", FETCH_MODE_PLAIN, kReal, TRUE, owner_level_pool, {0, 4, 0}, 1, false},
        FetchCase{"InstanceCycleRunsNoCommand", "X", FETCH_MODE_DOCUMENT, kReal, FALSE, 0, {}, 0, false},
        FetchCase{"InstanceOfTheAskingGenerator", "K", FETCH_MODE_DOCUMENT, kReal, FALSE, 0, {}, 0, false},
        FetchCase{"NullWithOffsetSplineChild", "N", FETCH_MODE_DOCUMENT, kReal, TRUE, owner_level_pool, {5, 0, 2}, 1,
                  false},
        FetchCase{"PolygonRefused", "P", FETCH_MODE_DOCUMENT, kReal, FALSE, 0, {}, 1, false},
        FetchCase{"EmptyInstanceRefused", "E", FETCH_MODE_DOCUMENT, kReal, FALSE, 0, {}, 1, false}),
    ParamName());

// A current-state command may answer something that is not a spline, even
// for a source that bakes to one: the fetch takes it as no spline, frees it
// and binds nothing. The spline generator's object claims to be a spline
// without being a spline object.
struct NonSplineAnswerCase {
  // Names the generated test.
  const char* name;
  // The object type that the armed current-state command answers with, in place of a real bake.
  LONG answer_type;
};

class SplineFetchNonSplineAnswerTest : public SplineSourcesTest,
                                       public ::testing::WithParamInterface<NonSplineAnswerCase> {};

TEST_P(SplineFetchNonSplineAnswerTest, IsNoSplineAndIsFreed) {
  const PoolBalance balance;
  // The total is taken before the fetch, so equality at the end shows that the wrong answer was
  // freed and no other node stayed behind.
  const std::int64_t nodes = hostctl::LiveNodesTotal();
  hostctl::AnswerNextCurrentStateWith(GetParam().answer_type);
  {
    TSplineObjectHandler handle;
    EXPECT_FALSE(
        neu_do_check_and_get_realspline_plus_matrix(Named("I"), handle, Named("G"), FETCH_MODE_DOCUMENT, kReal));
    EXPECT_EQ(hostctl::ModelingCommandsRun(), 1);
    EXPECT_FALSE(handle.IsBound());
  }
  EXPECT_EQ(balance.SplinesAdded(), 0);
  EXPECT_EQ(balance.EntriesAdded(), 0);
  EXPECT_EQ(hostctl::LiveNodesTotal(), nodes) << "the answer was freed";
}

INSTANTIATE_TEST_SUITE_P(Answers, SplineFetchNonSplineAnswerTest,
                         ::testing::Values(NonSplineAnswerCase{"PolygonObject", HOST_OBJECT_POLYGON},
                                           NonSplineAnswerCase{"EmptyNull", HOST_OBJECT_NULL},
                                           NonSplineAnswerCase{"SplineGeneratorObject", kTestSplineGenerator}),
                         ParamName());

// One bound handle, then three failing fetches: a refused polygon, a failed bake, and a null
// source. None of them may change what the handle already holds.
TEST_F(SplineSourcesTest, AFailedFetchKeepsWhatTheHandleHeld) {
  TSplineObjectHandler handle;
  // nullptr as the asking object: there is no generator for the fetch to guard against.
  ASSERT_TRUE(neu_do_check_and_get_realspline_plus_matrix(Named("S"), handle, nullptr, FETCH_MODE_DOCUMENT, kReal));
  SplineObject* a = handle.get_spline();
  EXPECT_FALSE(neu_do_check_and_get_realspline_plus_matrix(Named("P"), handle, nullptr, FETCH_MODE_DOCUMENT, kReal));
  hostctl::FailModelingCommandNumber(1);
  EXPECT_FALSE(neu_do_check_and_get_realspline_plus_matrix(Named("I"), handle, nullptr, FETCH_MODE_DOCUMENT, kReal));
  EXPECT_FALSE(neu_do_check_and_get_realspline_plus_matrix(nullptr, handle, nullptr, FETCH_MODE_DOCUMENT, kReal));
  EXPECT_EQ(handle.get_spline(), a);
  // The offset (1,0,0) is S's, captured by the first fetch and kept through the three failures.
  EXPECT_EQ(handle.captured_matrix.off, LVector(1, 0, 0));
  // P's bake made a second polygon; a count of 1 means only P itself remains.
  EXPECT_EQ(hostctl::LiveNodes(HOST_OBJECT_POLYGON), 1) << "the baked polygon was freed";
}

// The first scene allocation is the clone of S, and it is refused. The fetch still succeeds by
// running one current-state command, so it binds a pool-owned spline that is not S.
TEST_F(SplineSourcesTest, ACloneThatCannotBeMadeFallsBackOnTheCurrentState) {
  TSplineObjectHandler handle;
  hostctl::FailSceneAllocationNumber(1);
  ASSERT_TRUE(neu_do_check_and_get_realspline_plus_matrix(Named("S"), handle, nullptr, FETCH_MODE_DOCUMENT, kClone));
  EXPECT_EQ(hostctl::ModelingCommandsRun(), 1);
  EXPECT_EQ(handle.find_inlist()->owner_level, owner_level_pool);
  EXPECT_NE(handle.get_spline(), Named("S"));
}

// The first allocation of any kind is the pool's first block, so no entry can be made. The fetch
// fails, binds nothing, and frees the clone it had already made, which leaves the spline count
// unchanged.
TEST_F(SplineSourcesTest, NoPoolMemoryLeavesTheHandleAndFreesTheClone) {
  TSplineObjectHandler handle;
  const PoolBalance balance;
  hostctl::FailAllocationNumber(1);  // the pool's first block
  EXPECT_FALSE(neu_do_check_and_get_realspline_plus_matrix(Named("S"), handle, nullptr, FETCH_MODE_DOCUMENT, kClone));
  EXPECT_FALSE(handle.IsBound());
  EXPECT_EQ(balance.SplinesAdded(), 0);
}

// The spline made here is in no document, so handing it over gives it to the pool. When the handle
// goes, the spline is freed, and the count falls by one, to -1.
TEST_F(SplineSourcesTest, HandedOverSplinesGoWithTheirLastHandle) {
  SplineObject* made = spline_test::MakeSpline({{0, 0, 0}, {1, 1, 1}});
  const PoolBalance balance;
  {
    TSplineObjectHandler handle;
    ASSERT_TRUE(neu_do_check_and_get_realspline_plus_matrix(made, handle, nullptr, FETCH_MODE_HANDOVER, kReal));
    EXPECT_EQ(handle.find_inlist()->owner_level, owner_level_pool);
  }
  EXPECT_EQ(balance.SplinesAdded(), -1);
}

// Of the two wrappers, only _II refuses N, the null with a spline child, and it does so before
// running any command. The first wrapper accepts N. _II then accepts S and binds S's own spline.
TEST_F(SplineSourcesTest, WrappersRefuseNullSourcesAndTheSecondRefusesNulls) {
  TSplineObjectHandler handle;
  EXPECT_FALSE(neu_check_and_get_realspline_plus_matrix(nullptr, handle, nullptr, FETCH_MODE_DOCUMENT, kReal));
  EXPECT_FALSE(neu_check_and_get_realspline_plus_matrix_II(nullptr, handle, nullptr, FETCH_MODE_DOCUMENT));
  EXPECT_FALSE(neu_check_and_get_realspline_plus_matrix_II(Named("N"), handle, nullptr, FETCH_MODE_DOCUMENT));
  EXPECT_EQ(hostctl::ModelingCommandsRun(), 0);
  EXPECT_TRUE(neu_check_and_get_realspline_plus_matrix(Named("N"), handle, nullptr, FETCH_MODE_DOCUMENT, kReal));
  EXPECT_TRUE(neu_check_and_get_realspline_plus_matrix_II(Named("S"), handle, nullptr, FETCH_MODE_DOCUMENT));
  EXPECT_EQ(handle.get_spline(), Named("S"));
}

// Copying from an unbound handle fails. Once G is bound, the copy shares the pool index and the
// captured offset (0,2,0), and the entry's reference count rises to 2. Copying a handle onto
// itself leaves the count at 2.
TEST_F(SplineSourcesTest, HandleCopiesShareTheEntryAndTheMatrix) {
  TSplineObjectHandler source, target;
  EXPECT_FALSE(neu_check_and_get_realspline_plus_matrix_fromHandler(source, target, 0));
  ASSERT_TRUE(neu_do_check_and_get_realspline_plus_matrix(Named("G"), source, nullptr, FETCH_MODE_DOCUMENT, kReal));
  EXPECT_TRUE(neu_check_and_get_realspline_plus_matrix_fromHandler(source, target, 0));
  EXPECT_EQ(target.get_pool_index(), source.get_pool_index());
  EXPECT_EQ(target.captured_matrix.off, LVector(0, 2, 0));
  EXPECT_EQ(source.find_inlist()->reference_count, 2);
  EXPECT_TRUE(neu_do_check_and_get_realspline_plus_matrix_fromHandler(target, target, 0));
  EXPECT_EQ(source.find_inlist()->reference_count, 2);
}

// Current-state results belong to the caller, so the test frees each one itself. With
// CURRENTSTATE_DOC_OF_SOURCE, N's result is a null in no document.
TEST_F(SplineSourcesTest, CurrentStatesBelongToTheCaller) {
  BaseObject* result = nullptr;
  ASSERT_TRUE(do_MCOMMAND_CURRENTSTATETOOBJECT(Named("N"), result, nullptr, CURRENTSTATE_DOC_OF_SOURCE));
  EXPECT_EQ(result->GetType(), HOST_OBJECT_NULL);
  EXPECT_EQ(result->GetDocument(), nullptr);
  BaseObject::Free(result);
  ASSERT_TRUE(do_MCOMMAND_CURRENTSTATETOOBJECT(Named("I"), result, scene_->doc(), CURRENTSTATE_DOC_GIVEN));
  BaseObject::Free(result);
  hostctl::FailModelingCommandNumber(1);
  // A failed command leaves result null; a null source also fails.
  EXPECT_FALSE(do_MCOMMAND_CURRENTSTATETOOBJECT(Named("S"), result, nullptr, 7));
  EXPECT_EQ(result, nullptr);
  EXPECT_FALSE(do_MCOMMAND_CURRENTSTATETOOBJECT(nullptr, result, nullptr, 0));

  // C lies under N. splineconvert2real returns a separate spline whose global offset is (5,0,2),
  // N's offset plus C's, while its points keep C's own coordinates, such as (3,0,0).
  auto* c = static_cast<SplineObject*>(Named("C"));
  GeListNode* real = splineconvert2real(c);
  ASSERT_NE(real, nullptr);
  auto* copy = static_cast<SplineObject*>(real);
  EXPECT_EQ(copy->GetMg().off, LVector(5, 0, 2));
  EXPECT_EQ(copy->GetPointR()[1], LVector(3, 0, 0));
  SplineObject::Free(copy);
  EXPECT_EQ(splineconvert2real(nullptr), nullptr);
  // Once the copy is freed, the count of live splines is back at 3.
  EXPECT_EQ(hostctl::LiveNodes(HOST_OBJECT_SPLINE), 3);
}

// Baking N gives a null with C's spline under it. take_baked_spline detaches that spline (it has
// no parent afterwards) and reports only C's own placement (0,0,2), not N's (5,0,0).
TEST_F(SplineSourcesTest, BakedSplinesComeOutOfTheirNull) {
  BaseObject* baked = nullptr;
  ASSERT_TRUE(do_MCOMMAND_CURRENTSTATETOOBJECT(Named("N"), baked, nullptr, 0));
  LMatrix placement;
  SplineObject* spline = take_baked_spline(baked, &placement);
  ASSERT_NE(spline, nullptr);
  EXPECT_EQ(spline->GetUp(), nullptr);
  EXPECT_EQ(placement.off, LVector(0, 0, 2));
  SplineObject::Free(spline);
  ASSERT_TRUE(do_MCOMMAND_CURRENTSTATETOOBJECT(Named("P"), baked, nullptr, 0));
  // A baked polygon has no spline to take, and a null input gives nullptr too.
  EXPECT_EQ(take_baked_spline(baked, &placement), nullptr);
  EXPECT_EQ(take_baked_spline(nullptr, &placement), nullptr);
  // The test frees neither the baked null nor the baked polygon itself, so counts of 1, for N and
  // P alone, show that both were disposed of.
  EXPECT_EQ(hostctl::LiveNodes(HOST_OBJECT_NULL), 1);
  EXPECT_EQ(hostctl::LiveNodes(HOST_OBJECT_POLYGON), 1);
}

}  // namespace
