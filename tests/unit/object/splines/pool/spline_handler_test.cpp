// Binding, copying and releasing spline handles, owner levels and the pool.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "hostctl/scene_fixture.h"
#include "unit/object/module/module_state_guard.h"
#include "unit/object/splines/ops/spline_test_support.h"

namespace {

using spline_test::LiveSplines;
using spline_test::MakeSpline;

// The two points lie 300 apart on x, so a spline made from kLine measures 300 long;
// LengthDataComesWithTheFirstLengthQuery relies on that.
const std::vector<LVector> kLine = {{0, 0, 0}, {300, 0, 0}};

// Each test makes its splines with NewSpline and reads entry state through find_inlist, which
// answers nullptr for an unbound handle, so call LevelOf and CountOf only on bound handles.
class SplineHandlerTest : public ::testing::Test {
 protected:
  SplineObject* NewSpline() { return MakeSpline(kLine); }
  LONG LevelOf(TSplineObjectHandler& h) { return h.find_inlist()->owner_level; }
  LONG CountOf(TSplineObjectHandler& h) { return h.find_inlist()->reference_count; }

  hostctl::SceneGuard scene_guard_;
  spline_test::SplinePoolGuard pool_guard_;
};

// A block holds 256 entries, and binds take pool indices in order. Indices 0 to 255 fill the first
// block, and the 257th bind starts a second block with 255 of its slots still free.
TEST_F(SplineHandlerTest, BindsFillTheFirstBlockThenAppendOne) {
  std::vector<std::unique_ptr<TSplineObjectHandler>> handles;
  for (int k = 0; k < 257; ++k) {
    handles.push_back(std::make_unique<TSplineObjectHandler>());
    handles.back()->set_spline(NewSpline(), owner_level_pool, 0);
    // Owning at pool level makes the last release free the spline, so the fixture's teardown finds
    // no splines left behind.
    handles.back()->set_owner(owner_level_pool, 0, 0);
    EXPECT_EQ(handles.back()->get_pool_index(), static_cast<ULONG>(k));
  }
  ASSERT_NE(firstTSplineObjectHandlerList, nullptr);
  // 256 binds landed here, so no slot is left free; the 257th went to the next block.
  EXPECT_EQ(firstTSplineObjectHandlerList->free_count, 0);
  ASSERT_NE(firstTSplineObjectHandlerList->next, nullptr);
  EXPECT_EQ(firstTSplineObjectHandlerList->next->free_count, 255);

  // A slot freed in the first block is used before the second block's next one.
  handles[3]->delete_spline();
  EXPECT_EQ(firstTSplineObjectHandlerList->free_count, 1);
  TSplineObjectHandler again;
  again.set_spline(NewSpline(), 0, 0);
  again.set_owner(owner_level_pool, 0, 0);
  // Slot 3 is taken rather than index 257 in the second block. The live count of 257 is the 256
  // remaining handles plus this one.
  EXPECT_EQ(again.get_pool_index(), 3u);
  EXPECT_EQ(LiveSplines(), 257);
}

// The copy constructor and the assignment each add a reference to the one entry, giving 1 + 1 + 1
// = 3. Leaving the inner scope brings it back to 1, and the last release at pool level frees the
// spline and empties slot 0.
TEST_F(SplineHandlerTest, CopiesShareTheEntryUntilTheLastGoes) {
  SplineObject* spline = NewSpline();
  {
    TSplineObjectHandler first;
    first.set_spline(spline, 0, 0);
    first.set_owner(owner_level_pool, 0, 0);
    {
      TSplineObjectHandler copy(first);
      TSplineObjectHandler assigned;
      assigned = copy;
      EXPECT_EQ(CountOf(first), 3);
      EXPECT_EQ(copy.get_spline(), spline);
      EXPECT_EQ(assigned.get_pool_index(), first.get_pool_index());
    }
    EXPECT_EQ(CountOf(first), 1);
    EXPECT_EQ(LiveSplines(), 1);
  }
  EXPECT_EQ(LiveSplines(), 0);
  // The only bind of this test landed at index 0, and its slot keeps a count of 0 after release.
  EXPECT_EQ(firstTSplineObjectHandlerList->entries[0].reference_count, 0);
  EXPECT_EQ(firstTSplineObjectHandlerList->free_count, 256);
}

// A bind makes no length data: most splines are passed along unmeasured, and
// a bind of many splines would otherwise hold one for each. The first length
// query makes it and the last release frees it.
TEST_F(SplineHandlerTest, LengthDataComesWithTheFirstLengthQuery) {
  // The test measures against a baseline, not against zero, since the test checks only its own
  // length data.
  const std::int64_t before = hostctl::LiveLengthData();
  {
    TSplineObjectHandler h;
    h.set_spline(NewSpline(), 0, 0);
    h.set_owner(owner_level_pool, 0, 0);
    EXPECT_EQ(hostctl::LiveLengthData(), before);
    EXPECT_EQ(h.find_inlist()->length_data, nullptr);
    // Asking for the length builds the length data, at 300 for kLine, and adds exactly one live
    // record.
    EXPECT_DOUBLE_EQ(h.GetLength(), 300.0);
    EXPECT_EQ(hostctl::LiveLengthData(), before + 1);
  }
  EXPECT_EQ(hostctl::LiveLengthData(), before);
}

// One step of an owner-level sequence: set_owner(level, force) and its answer.
struct OwnerStep {
  LONG level;
  int force;
  int answer;
};

// last_release_frees holds only for cases that end at owner_level_pool. At every other level the
// dropped handle leaves the spline alive.
struct OwnerCase {
  const char* name;
  std::vector<OwnerStep> steps;
  LONG final_level;
  bool last_release_frees;
};

class OwnerLevelTest : public SplineHandlerTest, public ::testing::WithParamInterface<OwnerCase> {};

// From the cases below, an unforced call only raises the level. owner_level_unclaimed lies below
// every level and owner_level_pool below owner_level_document. A forced call may lower the level,
// but setting the same level answers 0 either way.
TEST_P(OwnerLevelTest, LevelsRiseUnlessForcedAndOnlyThePoolLevelFrees) {
  const OwnerCase& tc = GetParam();
  const auto length_data_before = hostctl::LiveLengthData();
  SplineObject* spline = NewSpline();
  {
    TSplineObjectHandler h;
    h.set_spline(spline, 0, 0);
    EXPECT_EQ(LevelOf(h), owner_level_unclaimed);
    for (const OwnerStep& step : tc.steps) EXPECT_EQ(h.set_owner(step.level, 0, step.force), step.answer);
    EXPECT_EQ(LevelOf(h), tc.final_level);
    EXPECT_EQ(h.InfoInitLength(), 1);
  }
  EXPECT_EQ(hostctl::LiveLengthData(), length_data_before);
  EXPECT_EQ(LiveSplines(), tc.last_release_frees ? 0 : 1);
  // At a non-pool level the release lets the spline go without freeing it, so the test frees it
  // itself.
  if (!tc.last_release_frees) SplineObject::Free(spline);
}

INSTANTIATE_TEST_SUITE_P(
    Transitions, OwnerLevelTest,
    ::testing::Values(
        OwnerCase{"bind_starts_unclaimed", {}, owner_level_unclaimed, false},
        OwnerCase{"raise_to_pool", {{owner_level_pool, 0, 1}}, owner_level_pool, true},
        OwnerCase{"raise_to_document", {{owner_level_document, 0, 1}}, owner_level_document, false},
        OwnerCase{"raise_to_free_level", {{owner_level_free, 0, 1}}, owner_level_free, false},
        OwnerCase{"pool_after_document_is_no_raise",
                  {{owner_level_document, 0, 1}, {owner_level_pool, 0, 0}}, owner_level_document, false},
        OwnerCase{"forced_pool_after_document",
                  {{owner_level_document, 0, 1}, {owner_level_pool, 1, 1}}, owner_level_pool, true},
        OwnerCase{"forced_same_level_answers_0", {{owner_level_pool, 0, 1}, {owner_level_pool, 1, 0}},
                  owner_level_pool, true},
        OwnerCase{"unforced_same_level_answers_0", {{owner_level_pool, 0, 1}, {owner_level_pool, 0, 0}},
                  owner_level_pool, true},
        OwnerCase{"unclaimed_lies_below_every_level", {{owner_level_pool, 0, 1}, {owner_level_unclaimed, 0, 0}},
                  owner_level_pool, true},
        OwnerCase{"forced_down_from_pool", {{owner_level_pool, 0, 1}, {owner_level_unclaimed, 1, 1}},
                  owner_level_unclaimed, false}),
    [](const auto& tc) { return std::string(tc.param.name); });

// A document-level entry is released without freeing its spline. The next bind takes slot 0 again
// and must not inherit the old level.
TEST_F(SplineHandlerTest, ReusedEntryStartsUnclaimedAgain) {
  SplineObject* kept = NewSpline();
  {
    TSplineObjectHandler h;
    h.set_spline(kept, 0, 0);
    h.set_owner(owner_level_document, 0, 0);
  }
  TSplineObjectHandler next;
  next.set_spline(NewSpline(), 0, 0);
  EXPECT_EQ(next.get_pool_index(), 0u);
  EXPECT_EQ(LevelOf(next), owner_level_unclaimed);
  // The pool level makes the new spline go with the handle; kept stays the test's to free.
  next.set_owner(owner_level_pool, 0, 0);
  SplineObject::Free(kept);
}

// No call on an unbound handle creates a block. Even the static list helpers given such a handle
// leave firstTSplineObjectHandlerList empty, and set_owner answers 0.
TEST_F(SplineHandlerTest, UnboundHandlesAnswerWithoutEntry) {
  TSplineObjectHandler h;
  EXPECT_EQ(h.get_pool_index(), kUnboundPoolIndex);
  EXPECT_EQ(h.get_spline(), nullptr);
  EXPECT_EQ(h.find_inlist(), nullptr);
  EXPECT_EQ(h.set_owner(owner_level_pool, 0, 1), 0);
  h.set_docspline_deletable_TRUE(0);
  h.delete_spline();
  TSplineObjectHandlerList::new_copy(&h);
  TSplineObjectHandlerList::over_4_copy(&h);
  EXPECT_EQ(firstTSplineObjectHandlerList, nullptr);
}

// Assigning a handle to itself must keep the single reference and the binding.
TEST_F(SplineHandlerTest, SelfAssignmentChangesNothing) {
  TSplineObjectHandler h;
  h.set_spline(NewSpline(), 0, 0);
  h.set_owner(owner_level_pool, 0, 0);
  TSplineObjectHandler& same = h;
  h = same;
  EXPECT_EQ(CountOf(h), 1);
  EXPECT_NE(h.get_spline(), nullptr);
}

// Assigning an unbound handle releases the target's entry, which frees its pool-owned spline. The
// target also takes captured_matrix and matrix_flag, and the source's creation_tag arrives as
// copied_from_tag.
TEST_F(SplineHandlerTest, AssigningAnUnboundHandleReleasesAndTakesItsMatrix) {
  TSplineObjectHandler bound;
  bound.set_spline(NewSpline(), 0, 0);
  bound.set_owner(owner_level_pool, 0, 0);
  TSplineObjectHandler unbound;
  unbound.captured_matrix = MatrixMove({1, 2, 3});
  unbound.matrix_flag = TRUE;
  unbound.creation_tag = 77;
  bound = unbound;
  EXPECT_EQ(bound.get_pool_index(), kUnboundPoolIndex);
  EXPECT_EQ(bound.captured_matrix, MatrixMove({1, 2, 3}));
  EXPECT_EQ(bound.matrix_flag, TRUE);
  EXPECT_EQ(bound.copied_from_tag, 77);
  EXPECT_EQ(LiveSplines(), 0);
}

// A copy's serial is the source's plus one when no other handle is made in between. creation_tag
// restarts at -1 and matrix_getter_choice at 0, while closed_word is copied.
TEST_F(SplineHandlerTest, CopiesTakeANewSerialAndKeepTheirOwnTags) {
  TSplineObjectHandler source;
  source.creation_tag = 5;
  source.matrix_getter_choice = 1;
  source.closed_word = 1;
  TSplineObjectHandler copy(source);
  EXPECT_EQ(copy.serial, source.serial + 1);
  EXPECT_EQ(copy.copied_from_tag, 5);
  EXPECT_EQ(copy.creation_tag, -1);
  EXPECT_EQ(copy.matrix_getter_choice, 0);
  EXPECT_EQ(copy.closed_word, 1);
}

// Rebinding moves the handle's entry to b. a was still unclaimed, so it is let go without being
// freed and the test frees it.
TEST_F(SplineHandlerTest, RebindAnswersTheNewSpline) {
  SplineObject* a = NewSpline();
  SplineObject* b = NewSpline();
  TSplineObjectHandler h;
  h.set_spline(a, 0, 0);
  EXPECT_EQ(h.get_spline(), a);
  h.set_spline(b, 0, 0);
  EXPECT_EQ(h.get_spline(), b);
  EXPECT_EQ(h.find_inlist()->spline, b);
  h.set_owner(owner_level_pool, 0, 0);
  SplineObject::Free(a);
}

// A second bind of the same spline finds the existing entry and adds a reference instead of making
// a new one.
TEST_F(SplineHandlerTest, BindingTheSameSplineTwiceSharesOneEntry) {
  SplineObject* spline = NewSpline();
  {
    TSplineObjectHandler first;
    first.set_spline(spline, 0, 0);
    first.set_owner(owner_level_pool, 0, 0);
    TSplineObjectHandler second;
    second.set_spline(spline, 0, 0);
    EXPECT_EQ(second.get_pool_index(), first.get_pool_index());
    EXPECT_EQ(CountOf(first), 2);
    // debhelp_check_spline_unique_in_handler_list answers 0 while the spline is in the list and 1
    // once no entry holds it.
    EXPECT_EQ(TSplineObjectHandlerList::debhelp_check_spline_unique_in_handler_list(spline), 0);
    // Binding what the handle already holds keeps the spline alive.
    first.set_spline(spline, 0, 0);
    EXPECT_EQ(CountOf(first), 2);
  }
  // Both references are gone and the level is pool, so the spline is freed.
  EXPECT_EQ(LiveSplines(), 0);
  EXPECT_EQ(TSplineObjectHandlerList::debhelp_check_spline_unique_in_handler_list(spline), 1);
}

// A pool-level spline that has a parent or sits in the document is not freed on its last release.
// Both stay live, and child keeps its parent.
TEST_F(SplineHandlerTest, PoolLevelSplineInAHierarchyOrDocumentIsOnlyLetGo) {
  hostctl::SceneFixture scene({hostctl::Obj("parent")});
  SplineObject* child = NewSpline();
  child->InsertUnder(scene["parent"]);
  SplineObject* top = NewSpline();
  scene.doc()->InsertObject(top, nullptr, nullptr);
  for (SplineObject* spline : {child, top}) {
    TSplineObjectHandler h;
    h.set_spline(spline, 0, 0);
    h.set_owner(owner_level_pool, 0, 0);
  }
  EXPECT_EQ(LiveSplines(), 2);
  EXPECT_EQ(child->GetUp(), scene["parent"]);
}

// Binding nullptr releases the held entry like delete_spline does, freeing the pool-owned spline.
TEST_F(SplineHandlerTest, BindingNullLeavesTheHandleUnbound) {
  TSplineObjectHandler h;
  h.set_spline(NewSpline(), 0, 0);
  h.set_owner(owner_level_pool, 0, 0);
  h.set_spline(nullptr, 0, 0);
  EXPECT_EQ(h.get_pool_index(), kUnboundPoolIndex);
  EXPECT_EQ(LiveSplines(), 0);
}

// With the host's first allocation refused, the bind makes no block, leaves the handle unbound and
// does not free the still unclaimed spline.
TEST_F(SplineHandlerTest, NoMemoryForABlockLeavesTheHandleUnboundAndTheSplineAlone) {
  ModuleStateGuard module_guard;
  t_HostOS = hostctl::OsTable();  // the module's blocks come from the host allocator
  SplineObject* spline = NewSpline();
  hostctl::FailAllocationNumber(1);
  TSplineObjectHandler h;
  h.set_spline(spline, 0, 0);
  EXPECT_EQ(h.get_pool_index(), kUnboundPoolIndex);
  EXPECT_EQ(firstTSplineObjectHandlerList, nullptr);
  EXPECT_EQ(LiveSplines(), 1);
  // The next bind gets its block.
  h.set_spline(spline, 0, 0);
  // The retry builds the block the refused bind never kept, so the entry lands at index 0.
  EXPECT_EQ(h.get_pool_index(), 0u);
  h.set_owner(owner_level_pool, 0, 0);
}

// A successful allocation answers 1 and binds a 4-point spline at unclaimed level. A failed one
// answers 0 and keeps the handle on its old spline, which remains the only live one.
TEST_F(SplineHandlerTest, HostSplineAllocationBindsUnclaimed) {
  TSplineObjectHandler h;
  ASSERT_EQ(h.neu_SplineObject_doppelpunkt_Alloc(4, SPLINETYPE_BEZIER, 0), 1);
  EXPECT_EQ(h.GetPointCount(), 4);
  EXPECT_EQ(LevelOf(h), owner_level_unclaimed);
  h.set_owner(owner_level_pool, 0, 0);
  SplineObject* held = h.get_spline();

  hostctl::FailSplineCall(hostctl::SplineCall::kSplineAlloc, 1);
  EXPECT_EQ(h.neu_SplineObject_doppelpunkt_Alloc(9, SPLINETYPE_LINEAR, 0), 0);
  EXPECT_EQ(h.get_spline(), held);
  EXPECT_EQ(LiveSplines(), 1);
}

// The mark lives on the shared entry, and each call with argument 0 sets it as named.
TEST_F(SplineHandlerTest, DeletableMarkIsKeptForCallers) {
  TSplineObjectHandler h;
  h.set_spline(NewSpline(), 0, 0);
  h.set_owner(owner_level_pool, 0, 0);
  h.set_docspline_deletable_TRUE(0);
  EXPECT_EQ(h.find_inlist()->deletable_mark, TRUE);
  h.set_docspline_deletable_FALSE(0);
  EXPECT_EQ(h.find_inlist()->deletable_mark, FALSE);
}

// OnPluginEnd drops the whole chain and every length data. It frees only the pool-owned spline
// that has no parent, so the in-document and unclaimed ones stay live.
TEST_F(SplineHandlerTest, PluginEndReleasesWhatEntriesHoldAndOldHandlesGoQuietly) {
  hostctl::SceneFixture scene({hostctl::Obj("parent")});
  SplineObject* in_document = NewSpline();
  in_document->InsertUnder(scene["parent"]);
  SplineObject* unclaimed = NewSpline();
  auto owned = std::make_unique<TSplineObjectHandler>();
  auto document = std::make_unique<TSplineObjectHandler>();
  auto loose = std::make_unique<TSplineObjectHandler>();
  owned->set_spline(NewSpline(), 0, 0);
  owned->set_owner(owner_level_pool, 0, 0);
  owned->InfoInitLength();
  document->set_spline(in_document, 0, 0);
  document->set_owner(owner_level_pool, 0, 0);
  loose->set_spline(unclaimed, 0, 0);
  TSplineObjectHandler copy(*owned);

  OnPluginEnd();
  EXPECT_EQ(firstTSplineObjectHandlerList, nullptr);
  EXPECT_EQ(hostctl::LiveLengthData(), 0);
  EXPECT_EQ(LiveSplines(), 2);  // the pool-owned one is freed, the others let go
  // A handle that outlives the chain is unbound and gets the fixed answers, such as a length of
  // 100.
  EXPECT_EQ(copy.get_spline(), nullptr);
  EXPECT_EQ(copy.GetLength(), 100.0);
  EXPECT_EQ(copy.get_pool_index(), kUnboundPoolIndex);
  // Destroying the old handles afterwards touches neither splines nor blocks, since their entries
  // are already gone.
  owned.reset();
  document.reset();
  loose.reset();

  // A bind afterwards starts a new chain.
  TSplineObjectHandler fresh;
  fresh.set_spline(unclaimed, 0, 0);
  EXPECT_EQ(fresh.get_pool_index(), 0u);
  // Claiming at pool level lets the handle free unclaimed at the end of the test.
  fresh.set_owner(owner_level_pool, 0, 0);
}

}  // namespace
