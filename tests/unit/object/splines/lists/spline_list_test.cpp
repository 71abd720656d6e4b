// Lists of spline sources and results: appending, destroying, counting,
// owner levels, and the simple handle list.
#include <gtest/gtest.h>

#include <string>
#include <type_traits>
#include <vector>

#include "object/splines/ops/gravitation_splineedit.h"
#include "object/splines/lists/gravitation_splinelist.h"
#include "support/small_stack.h"
#include "unit/object/splines/ops/spline_ops_fixture.h"

namespace {

using spline_test::BoundEntries;
using spline_test::LiveSplines;
using spline_test::MakeSegmented;
using spline_test::MakeSpline;
using spline_test::PointsOf;

// Nodes and lists own what follows them; a copy would free it twice.
static_assert(!std::is_copy_constructible_v<Tmyobjlist> && !std::is_copy_assignable_v<Tmyobjlist>);
static_assert(!std::is_copy_constructible_v<TmplTsimpleListHdler<TSplineObjectHandler>>);

const std::vector<LVector> kThree = {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}};

class SplineListTest : public SplineOpsTest {
 protected:
  // A handle on a new spline at the pool level: it goes with its last handle.
  static TSplineObjectHandler PoolHandle(SplineObject* spline) {
    TSplineObjectHandler h;
    // The spline is bound before the owner level is set; the level lands on the bound entry, which
    // the owner tests read back through find_inlist.
    h.set_spline(spline, 0, 0);
    h.set_owner(owner_level_pool, 0, 0);
    return h;
  }
  // Reads the shared count of the handle's entry; h must be bound, as the result of find_inlist is
  // used directly.
  static LONG References(TSplineObjectHandler& h) { return h.find_inlist()->reference_count; }
};

TEST_F(SplineListTest, AppendCopiesValuesAndSharesTheHandle) {
  TSplineObjectHandler h = PoolHandle(MakeSpline(kThree));
  Tmyobjlist head;
  // Appending a node after itself is refused: nullptr comes back and head stays unlinked.
  EXPECT_EQ(head.append(head, 1), nullptr);
  EXPECT_EQ(head.next, nullptr);
  // Tmyobjlist_lnum grows with each node constructed, so the difference after one neu_append
  // counts every node it built.
  const LONG serial = Tmyobjlist_lnum;
  Tmyobjlist* node = head.neu_append(7, owner_level_pool, h, HOST_OBJECT_SPLINE, 0);
  ASSERT_NE(node, nullptr);
  EXPECT_EQ(Tmyobjlist_lnum, serial + 2) << "the temporary node counts too";
  EXPECT_EQ(head.next, node);
  EXPECT_EQ(node->prev, &head);
  // heap_copy marks the node neu_append allocated; the head lives on the stack.
  EXPECT_TRUE(node->heap_copy);
  EXPECT_FALSE(head.heap_copy);
  EXPECT_EQ(node->kind, 7);
  EXPECT_EQ(node->owner, owner_level_pool);
  // A node filled by neu_append carries the empty tag, whereas a node constructed from a handle
  // carries TMYOBJLIST_TAG_HANDLE, as the next test shows.
  EXPECT_EQ(node->handle.creation_tag, TMYOBJLIST_TAG_EMPTY);
  EXPECT_EQ(node->handle.get_spline(), h.get_spline());
  // h alone held 1; the node's copy makes it 2, so the temporary node leaves no reference behind.
  EXPECT_EQ(References(h), 2) << "exactly one more reference than before";
  EXPECT_EQ(head.count_by_type(HOST_OBJECT_SPLINE, 0), 1) << "the empty first node is skipped";
  EXPECT_EQ(head.objtype, -1);
}

TEST_F(SplineListTest, DestroyingTheFirstNodeReleasesEveryHandleButNoObject) {
  BaseObject* marker = BaseObject::Alloc(HOST_OBJECT_NULL);
  {
    TSplineObjectHandler a = PoolHandle(MakeSpline(kThree));
    // Constructing the head from a handle takes a reference too: a, head and the appended node
    // bring the count to 3.
    Tmyobjlist head(0, owner_level_pool, a, HOST_OBJECT_SPLINE);
    EXPECT_EQ(head.handle.creation_tag, TMYOBJLIST_TAG_HANDLE);
    head.neu_append(1, owner_level_pool, a, HOST_OBJECT_SPLINE, 0);
    // This node holds marker by plain pointer with type NULL and takes no handle reference.
    head.append(2, owner_level_pool, marker, HOST_OBJECT_NULL, 0);
    EXPECT_EQ(References(a), 3);
    // Dropping a's own binding leaves the spline alive, held only by the two nodes.
    a.delete_spline();
    EXPECT_EQ(LiveSplines(), 1);
  }
  // Leaving the scope destroys head and its chain, so the last reference goes and the pool-level
  // spline is freed, while marker is left for the test to free.
  EXPECT_EQ(LiveSplines(), 0);
  EXPECT_EQ(BoundEntries(), 0);
  EXPECT_EQ(hostctl::LiveNodes(HOST_OBJECT_NULL), 1);
  BaseObject::Free(marker);
}

TEST_F(SplineListTest, DestroyingAMiddleNodeCutsTheListThere) {
  Tmyobjlist head;
  TSplineObjectHandler h = PoolHandle(MakeSpline(kThree));
  Tmyobjlist* second = head.neu_append(1, 0, h, HOST_OBJECT_SPLINE, 0);
  second->neu_append(2, 0, h, HOST_OBJECT_SPLINE, 0);
  EXPECT_EQ(References(h), 3);
  // Deleting the second node also destroys the node after it and unlinks it from head; 3 minus the
  // two nodes leaves 1.
  delete second;
  EXPECT_EQ(head.next, nullptr);
  EXPECT_EQ(References(h), 1);
}

TEST_F(SplineListTest, LongListsAreDestroyedWithoutDeepRecursion) {
  TSplineObjectHandler h = PoolHandle(MakeSpline(kThree));
  // Destroyed on a small stack, so that a destructor recursing once per node overflows.
  const bool ran = RunOnSmallStack([&] {
    Tmyobjlist head;
    Tmyobjlist* tail = &head;
    // Each neu_append returns its new node, so appending at that node builds one chain of 100000
    // nodes after head.
    for (int i = 0; i < 100000; ++i) tail = tail->neu_append(i, 0, h, HOST_OBJECT_SPLINE, 0);
    EXPECT_EQ(References(h), 100001);
  });
  EXPECT_TRUE(ran);
  EXPECT_EQ(References(h), 1);
}

TEST_F(SplineListTest, CountsLookAtSplineNodesOnly) {
  TSplineObjectHandler plain = PoolHandle(MakeSpline(kThree));
  TSplineObjectHandler three = PoolHandle(MakeSegmented(
      {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}, {4, 0, 0}, {5, 0, 0}}, {{2, FALSE}, {2, TRUE}, {2, FALSE}}));
  Tmyobjlist head;
  head.append(0, 0, nullptr, HOST_OBJECT_NULL, 0);
  Tmyobjlist* first_spline = head.neu_append(1, 0, plain, HOST_OBJECT_SPLINE, 0);
  head.neu_append(2, 0, three, HOST_OBJECT_SPLINE, 0);
  head.append(3, 0, nullptr, HOST_OBJECT_SPLINE, 0);  // a spline node without spline adds nothing
  // find_objnum counts only spline-type nodes: index 0 is the plain spline's node, and index 3
  // lies past the three spline-type nodes.
  EXPECT_EQ(head.find_objnum(HOST_OBJECT_SPLINE, 0, 0), first_spline);
  EXPECT_EQ(head.find_objnum(HOST_OBJECT_SPLINE, 3, 0), nullptr);
  // Counted by type alone: the two spline nodes and the node with no spline make 3; head and the
  // NULL node do not.
  EXPECT_EQ(head.count_by_type(HOST_OBJECT_SPLINE, 0), 3);
  // The plain spline adds 1 and the segmented one its 3 segments; with argument 1 nothing is
  // counted for these nodes.
  EXPECT_EQ(head.neu_count_splinesegments(0), 1 + 3);
  EXPECT_EQ(head.neu_count_splinesegments(1), 0);
  // Points: 3 from the plain spline plus 6 from the segmented one.
  EXPECT_EQ(head.neu_count_points_by_type(HOST_OBJECT_SPLINE, 0), 9);
  EXPECT_EQ(head.neu_count_points_by_type(HOST_OBJECT_SPLINE, 1), 0);
  // From first_spline on: itself, the segmented node and the empty spline node make 3.
  EXPECT_EQ(first_spline->count_by_type(HOST_OBJECT_SPLINE, 0), 3) << "walks from the node it is asked";
}

// One row: the level both handles start at, the level asked for, the force flag, the expected
// answer and the level both end at.
struct OwnerCase {
  const char* name;
  LONG start;
  LONG level;
  int force;
  Bool changed;
  LONG after;
};

class SplineListOwnerTest : public SplineListTest, public ::testing::WithParamInterface<OwnerCase> {};

TEST_P(SplineListOwnerTest, SetAllOwnerRaisesOrForces) {
  const OwnerCase& tc = GetParam();
  TSplineObjectHandler a, b;
  a.set_spline(MakeSpline(kThree), 0, 0);
  b.set_spline(MakeSpline(kThree), 0, 0);
  a.set_owner(tc.start, 0, 1);
  b.set_owner(tc.start, 0, 1);
  Tmyobjlist head;
  head.neu_append(0, 0, a, HOST_OBJECT_SPLINE, 0);
  head.neu_append(1, 0, b, HOST_OBJECT_SPLINE, 0);
  // set_all_owner sets the level on the entry of each spline node's handle; the answer tells
  // whether the level changed.
  EXPECT_EQ(head.set_all_owner(tc.level, 0, tc.force), tc.changed);
  EXPECT_EQ(a.find_inlist()->owner_level, tc.after);
  EXPECT_EQ(b.find_inlist()->owner_level, tc.after);
  // Splines left unclaimed or at the document level stay when their handles go.
  a.set_owner(owner_level_pool, 0, 1);
  b.set_owner(owner_level_pool, 0, 1);
}

// Without force, unclaimed moves to the pool level but the document level is kept; force moves the
// document level too, and asking for the level already held reports no change even when forced.
INSTANTIATE_TEST_SUITE_P(
    Levels, SplineListOwnerTest,
    ::testing::Values(
        OwnerCase{"RaisesUnclaimed", owner_level_unclaimed, owner_level_pool, 0, TRUE, owner_level_pool},
        OwnerCase{"KeepsDocumentLevel", owner_level_document, owner_level_pool, 0, FALSE, owner_level_document},
        OwnerCase{"ForceLowers", owner_level_document, owner_level_pool, 1, TRUE, owner_level_pool},
        OwnerCase{"SameLevelIsNoChange", owner_level_pool, owner_level_pool, 1, FALSE, owner_level_pool}),
    [](const ::testing::TestParamInfo<OwnerCase>& tc) { return std::string(tc.param.name); });

TEST_F(SplineListTest, CopyDataAndEraseObjectsTouchOnlyTheirFields) {
  BaseObject* op = BaseObject::Alloc(HOST_OBJECT_NULL);
  TSplineObjectHandler h = PoolHandle(MakeSpline(kThree));
  Tmyobjlist source(4, owner_level_pool, h, HOST_OBJECT_SPLINE);
  source.object = op;
  Tmyobjlist head;
  head.append(0, 0, nullptr, HOST_OBJECT_NULL, 0);
  Tmyobjlist* node = head.next;
  const LONG lnum = node->lnum;
  // With 1 as second argument copy_data leaves kind as it was; with 0 it copies kind, object,
  // objtype and the handle but keeps the node's own lnum, heap_copy and links.
  node->copy_data(source, 1);
  EXPECT_EQ(node->kind, 0);
  node->copy_data(source, 0);
  EXPECT_EQ(node->kind, 4);
  EXPECT_EQ(node->object, op);
  EXPECT_EQ(node->objtype, HOST_OBJECT_SPLINE);
  EXPECT_EQ(node->handle.get_spline(), h.get_spline());
  EXPECT_EQ(node->lnum, lnum);
  EXPECT_TRUE(node->heap_copy);
  EXPECT_EQ(node->prev, &head);
  // The value overload with 1 hands back the node itself and leaves kind at -1.
  EXPECT_EQ(head.copy_data(9, 9, op, HOST_OBJECT_SPLINE, 1), &head);
  EXPECT_EQ(head.kind, -1);

  // (1, 0) leaves the node's object and (0, 1) works on head only; (0, 0) clears the object
  // pointer down the chain.
  head.erase_objects(1, 0);
  EXPECT_EQ(node->object, op);
  head.erase_objects(0, 1);
  EXPECT_EQ(node->object, op) << "head only";
  head.erase_objects(0, 0);
  EXPECT_EQ(node->object, nullptr);
  // Clearing the pointer does not free op, which stays live until freed here.
  EXPECT_EQ(hostctl::LiveNodes(HOST_OBJECT_NULL), 1);
  BaseObject::Free(op);
}

TEST_F(SplineListTest, SimpleListReversesItsOrderAndItsSplines) {
  std::vector<SplineObject*> splines;
  {
    TmplTsimpleListHdler<TSplineObjectHandler> list;
    TmplTsimpleListHdler_revert_splineorder(list);
    EXPECT_EQ(list.first, nullptr);
    for (int k = 0; k < 3; ++k) {
      splines.push_back(MakeSpline({{0, 0, 0}, {Real(k + 1), 0, 0}}));
      // The temporary handle is handed to the list, which then holds the spline's reference.
      ASSERT_TRUE(list.append(PoolHandle(splines.back())));
    }
    // Reversal relinks the nodes and resets last, so the old first node becomes the new last.
    EXPECT_TRUE(TmplTsimpleListHdler_revert_splineorder(list));
    std::vector<SplineObject*> order;
    for (auto* n = list.first; n; n = n->next) order.push_back(n->value.get_spline());
    EXPECT_EQ(order, (std::vector<SplineObject*>{splines[2], splines[1], splines[0]}));
    EXPECT_EQ(list.last->value.get_spline(), splines[0]);
    // A fourth spline appended after the reversal shows whether last was moved.
    ASSERT_TRUE(list.append(PoolHandle(MakeSpline(kThree))));
    EXPECT_NE(list.last->value.get_spline(), splines[0]);
    EXPECT_EQ(list.last, list.first->next->next->next) << "appended after the former first";

    // Every spline's points are reversed in place: splines[1], built as (0,0,0), (2,0,0), now
    // starts at (2,0,0).
    EXPECT_TRUE(TmplTsimpleListHdler_revert_pointsorder(list));
    EXPECT_EQ(PointsOf(splines[1]), (std::vector<LVector>{{2, 0, 0}, {0, 0, 0}}));
    EXPECT_EQ(LiveSplines(), 4);
  }
  EXPECT_EQ(LiveSplines(), 0) << "the list released every handle";
  EXPECT_EQ(BoundEntries(), 0);
}

TEST_F(SplineListTest, SimpleListAppendFailsCleanly) {
  TmplTsimpleListHdler<TSplineObjectHandler> list;
  // With the first tracked allocation failing, append reports false and leaves first and last
  // null.
  hostctl::FailAllocationNumber(1);
  EXPECT_FALSE(list.append(TSplineObjectHandler()));
  EXPECT_EQ(list.first, nullptr);
  EXPECT_EQ(list.last, nullptr);
}

TEST_F(SplineListTest, AppendFailsCleanly) {
  TSplineObjectHandler h = PoolHandle(MakeSpline(kThree));
  Tmyobjlist head;
  hostctl::FailAllocationNumber(1);
  // neu_append's allocation fails: no node is linked and h's count stays 1, so the failed append
  // leaves no reference behind.
  EXPECT_EQ(head.neu_append(0, 0, h, HOST_OBJECT_SPLINE, 0), nullptr);
  EXPECT_EQ(head.next, nullptr);
  EXPECT_EQ(References(h), 1);
}

TEST_F(SplineListTest, RecordChainsAreFreedWithoutTheirObjects) {
  BaseObject* op = BaseObject::Alloc(HOST_OBJECT_NULL);
  // Records are made with the tracked nothrow new; both will point at the same op.
  auto* first = new (std::nothrow, __LINE__, __FILE__) Tmy_BaseObject_list_rec;
  auto* second = new (std::nothrow, __LINE__, __FILE__) Tmy_BaseObject_list_rec;
  ASSERT_TRUE(first && second);
  first->object = op;
  first->next = second;
  second->object = op;
  // Erasing frees the whole chain and returns nullptr, but op, pointed to twice, is not freed.
  EXPECT_EQ(erase_Tmy_BaseObject_list_rec(first), nullptr);
  EXPECT_EQ(erase_Tmy_BaseObject_list_rec(nullptr), nullptr);
  EXPECT_EQ(hostctl::LiveNodes(HOST_OBJECT_NULL), 1);
  BaseObject::Free(op);
}

// Splicing one simple list into another: where the nodes land, and that the
// receiving list's last node still is its last, so a later append follows them.
struct SpliceCase {
  const char* name;
  std::vector<int> into;
  int after;  // index of the node to splice after; -1: to the front
  std::vector<int> moved;
  std::vector<int> want;  // after the splice and one more append of 99
};

class SimpleListSpliceTest : public ::testing::TestWithParam<SpliceCase> {
 protected:
  // Reads values by walking next from first, so a broken link shows as a short or wrong vector.
  static std::vector<int> Values(const TmplTsimpleListHdler<int>& list) {
    std::vector<int> values;
    for (auto* n = list.first; n; n = n->next) values.push_back(n->value);
    return values;
  }
};

TEST_P(SimpleListSpliceTest, NodesLandAfterThePositionAndTheLastNodeFollows) {
  const SpliceCase& c = GetParam();
  TmplTsimpleListHdler<int> into;
  TmplTsimpleListHdler<int> moved;
  for (int v : c.into) ASSERT_TRUE(into.append(v));
  for (int v : c.moved) ASSERT_TRUE(moved.append(v));
  TmplTsimpleListHdler<int>::Node* position = into.first;
  // Walk after steps from first, stopping early at null; for the empty receiving list position
  // simply stays null.
  for (int i = 0; position && i < c.after; ++i) position = position->next;
  // A negative after passes nullptr, which splices to the front.
  into.splice_after(c.after < 0 ? nullptr : position, moved);
  EXPECT_EQ(moved.first, nullptr);
  EXPECT_EQ(moved.last, nullptr);
  // Appending 99 checks last: in AfterTheLastNode it must be the moved 2, not 6.
  ASSERT_TRUE(into.append(99));
  EXPECT_EQ(Values(into), c.want);
}

INSTANTIATE_TEST_SUITE_P(
    Positions, SimpleListSpliceTest,
    ::testing::Values(SpliceCase{"IntoAnEmptyList", {}, -1, {1, 2}, {1, 2, 99}},
                      SpliceCase{"ToTheFront", {5, 6}, -1, {1, 2}, {1, 2, 5, 6, 99}},
                      SpliceCase{"InTheMiddle", {5, 6}, 0, {1, 2}, {5, 1, 2, 6, 99}},
                      SpliceCase{"AfterTheLastNode", {5, 6}, 1, {1, 2}, {5, 6, 1, 2, 99}},
                      SpliceCase{"NothingToMove", {5, 6}, 1, {}, {5, 6, 99}}),
    [](const ::testing::TestParamInfo<SpliceCase>& splice) { return std::string(splice.param.name); });

}  // namespace
