// The list generator: the registered object's empty spline, and the
// include-list path that only direct calls reach.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "hostctl/description.h"
#include "hostctl/scene.h"
#include "hostctl/scene_fixture.h"
#include "hostsdk/hs_select.h"
#include "object/generators/list/fromlist.h"
#include "unit/object/module/registered_module.h"
#include "unit/object/splines/ops/spline_test_support.h"

namespace {

using hostctl::Obj;

// Builds a matrix that only moves by off, so an object placed with it keeps the default axes.
LMatrix At(const LVector& off) {
  LMatrix m;
  m.off = off;
  return m;
}

// The count is asserted first, so the loop below never indexes past either vector; each point then
// matches when its distance from the wanted point is at most 1e-9, and a failure prints the actual
// point.
void ExpectPoints(const SplineObject* spline, const std::vector<LVector>& want) {
  const std::vector<LVector> got = spline_test::PointsOf(spline);
  ASSERT_EQ(got.size(), want.size());
  for (std::size_t k = 0; k < want.size(); ++k) {
    EXPECT_LE((got[k] - want[k]).GetLength(), 1e-9)
        << "point " << k << ": (" << got[k].x << ", " << got[k].y << ", " << got[k].z << ")";
  }
}

// A list generator "List" at (0, 0, 100) in a document beside objects "P" at
// (10, 0, 0), "Q" at (0, 20, 0), a selection object "Sel" and a polygon
// object "Mesh" whose four points sit at (0,0,0), (4,0,0), (0,8,0), (4,8,0).
class ListFixture : public ::testing::Test {
 protected:
  // The module must load before the scene can create the list generator; the mesh is built by hand
  // afterwards and inserted into the same document so that the include list can reach it.
  void SetUp() override {
    ASSERT_TRUE(module_.ok());
    scene_ = std::make_unique<hostctl::SceneFixture>(std::vector<hostctl::ObjectSpec>{
        Obj("List", plugin_ids::list_generator).Ml(At(LVector(0, 0, 100))).Children({Obj("Child", HOST_OBJECT_SPLINE)}),
        Obj("P").Ml(At(LVector(10, 0, 0))), Obj("Q").Ml(At(LVector(0, 20, 0))), Obj("Sel", HOST_OBJECT_SELECTION)});
    ASSERT_TRUE(scene_->ok());
    // Four points and one polygon.
    mesh_ = PolygonObject::Alloc(4, 1);
    ASSERT_NE(mesh_, nullptr);
    const LVector corners[] = {LVector(0, 0, 0), LVector(4, 0, 0), LVector(0, 8, 0), LVector(4, 8, 0)};
    for (int i = 0; i < 4; ++i) mesh_->GetPointW()[i] = corners[i];
    // The order 0, 1, 3, 2 walks around the rectangle: (0,0), (4,0), (4,8), (0,8).
    mesh_->GetPolygonW()[0] = CPolygon(0, 1, 3, 2);
    // At x = 50, point 1 lies globally at (54, 0, 0) and point 3 at (54, 8, 0).
    mesh_->SetMl(At(LVector(50, 0, 0)));
    doc()->InsertObject(mesh_, nullptr, nullptr);
  }
  // The last result is freed before the scene goes; it may still be null when no path ran.
  void TearDown() override {
    SplineObject::Free(result_);
    scene_.reset();
  }

  BaseDocument* doc() const { return scene_->doc(); }
  BaseObject* operator[](const char* name) const { return (*scene_)[name]; }
  BaseObject* list() const { return (*this)["List"]; }
  // Valid only while list() is the list generator, whose node data has this class.
  FromList_EXPeriment& data() const { return *static_cast<FromList_EXPeriment*>(list()->GetNodeData()); }

  // The include list stored under `id` of node (made when missing).
  static InExcludeData& ListOf(BaseList2D* node, LONG id) {
    // When nothing is stored under id, an empty include list is stored first, so the writable
    // pointer below is never null and edits land directly in the node's container.
    BaseContainer* bc = node->GetDataInstance();
    if (!bc->GetDataPointer(id)) bc->SetData(id, GeData(InExcludeData()));
    GeData* data = bc->GetDataPointerWritable(id);
    return *static_cast<InExcludeData*>(data->GetCustomDataWritable(CUSTOMDATATYPE_INEXCLUDE_LIST));
  }
  InExcludeData& objects() { return ListOf(list(), FROMLIST_OBJECTS); }

  // Each call frees the previous result before making a new one, so result_ owns at most one
  // spline and TearDown frees the last.
  SplineObject* ListPath() {
    SplineObject::Free(result_);
    result_ = data().FromList_EXPeriment_GetContour(list(), doc(), 0.0, nullptr);
    return result_;
  }

  RegisteredModule module_;
  spline_test::SplinePoolGuard pool_;
  std::unique_ptr<hostctl::SceneFixture> scene_;
  PolygonObject* mesh_ = nullptr;
  SplineObject* result_ = nullptr;
};

// --- The registered object ---

TEST_F(ListFixture, OutputIsAnEmptyLinearSplineWhateverItsListAndParameters) {
  objects().InsertObject((*this)["P"], 1);
  list()->GetDataInstance()->SetBool(FROMLIST_CLOSED, TRUE);
  list()->GetDataInstance()->SetLong(FROMLIST_TYPE, 1);
  // Although the list holds P and the spline is set closed and typed, the cache checked below is
  // still an empty linear spline.
  hostctl::EvaluateGenerator(list());
  BaseObject* output = list()->GetCache();
  ASSERT_NE(output, nullptr);
  ASSERT_EQ(output->GetType(), HOST_OBJECT_SPLINE);
  auto* spline = static_cast<SplineObject*>(output);
  EXPECT_EQ(spline->GetPointCount(), 0);
  EXPECT_EQ(spline->GetInterpolationType(), SPLINETYPE_LINEAR);
}

TEST_F(ListFixture, InitWritesOpenAndLinear) {
  const BaseContainer& bc = *list()->GetDataInstance();
  // The fallbacks are the opposite of the expected values, so the checks fail when Init wrote
  // nothing.
  EXPECT_EQ(bc.GetBool(FROMLIST_CLOSED, TRUE), FALSE);
  EXPECT_EQ(bc.GetLong(FROMLIST_TYPE, -1), 0);
}

TEST_F(ListFixture, EveryParameterIsGreyedAndSevenPassesAreJoined) {
  const hostctl::ShownDescription shown = hostctl::ShowDescription(list());
  ASSERT_FALSE(shown.parameters.empty());
  for (const hostctl::ShownParameter& p : shown.parameters) EXPECT_FALSE(p.enabled) << p.id;
  // The generator is expected to join exactly these seven priorities, in this order.
  EXPECT_EQ(hostctl::JoinedPriorities(list()), (std::vector<LONG>{900, 1000, 2000, 3000, 4000, 5000, 5100}));
}

// --- The include-list path ---

// Points lie in the generator's space (it sits at z = 100).
TEST_F(ListFixture, ObjectsGiveTheirGlobalPositionsAndOtherFlagsAreSkipped) {
  objects().InsertObject((*this)["P"], 1);
  objects().InsertObject((*this)["Q"], 0);
  // The entries carry flags 1, 0 and 3; only P, flagged 1, comes out: (10, 0, 0) moved into the
  // generator's space at z = 100 gives (10, 0, -100).
  objects().InsertObject(mesh_, 3);
  SplineObject* result = ListPath();
  ASSERT_NE(result, nullptr);
  ExpectPoints(result, {LVector(10, 0, -100)});
  ASSERT_EQ(result->GetSegmentCount(), 1);
  EXPECT_EQ(result->GetSegmentR()[0].cnt, 1);
}

TEST_F(ListFixture, SelectionObjectGivesTheObjectsOfItsOwnList) {
  // Sel's own list holds Q and the mesh; they follow P in the output, the mesh giving its global
  // position (50, 0, 0).
  InExcludeData& selected = ListOf((*this)["Sel"], SELECTIONOBJECT_LIST);
  selected.InsertObject((*this)["Q"], 1);
  selected.InsertObject(mesh_, 1);
  objects().InsertObject((*this)["P"], 1);
  objects().InsertObject((*this)["Sel"], 1);
  SplineObject* result = ListPath();
  ASSERT_NE(result, nullptr);
  ExpectPoints(result, {LVector(10, 0, -100), LVector(0, 20, -100), LVector(50, 0, -100)});
}

TEST_F(ListFixture, PointSelectionGivesTheMeanOfItsPoints) {
  auto* tag = static_cast<SelectionTag*>(mesh_->MakeTag(HOST_TAG_POINT_SELECTION));
  ASSERT_NE(tag, nullptr);
  // Points 1 and 3 are (4,0,0) and (4,8,0): mean (4,4,0), plus the mesh's offset gives (54,4,0),
  // then z - 100.
  tag->GetBaseSelect()->Select(1);
  tag->GetBaseSelect()->Select(3);
  objects().InsertObject(tag, 1);
  SplineObject* result = ListPath();
  ASSERT_NE(result, nullptr);
  ExpectPoints(result, {LVector(54, 4, -100)});
}

TEST_F(ListFixture, SelectionObjectThatHoldsItselfEnds) {
  InExcludeData& selected = ListOf((*this)["Sel"], SELECTIONOBJECT_LIST);
  selected.InsertObject((*this)["Q"], 1);
  // Sel lists itself; the expansion stops there instead of looping, and only Q comes out.
  selected.InsertObject((*this)["Sel"], 1);
  objects().InsertObject((*this)["Sel"], 1);
  SplineObject* result = ListPath();
  ASSERT_NE(result, nullptr);
  ExpectPoints(result, {LVector(0, 20, -100)});
}

TEST_F(ListFixture, ClosedAndTypedSplineInOneSegment) {
  objects().InsertObject((*this)["P"], 1);
  objects().InsertObject((*this)["Q"], 1);
  list()->GetDataInstance()->SetBool(FROMLIST_CLOSED, TRUE);
  // Type 1 gives a cubic spline, and the closed flag is set both on the spline and on its single
  // segment.
  list()->GetDataInstance()->SetLong(FROMLIST_TYPE, 1);
  SplineObject* result = ListPath();
  ASSERT_NE(result, nullptr);
  EXPECT_TRUE(result->IsClosed());
  EXPECT_EQ(result->GetInterpolationType(), SPLINETYPE_CUBIC);
  ASSERT_EQ(result->GetSegmentCount(), 1);
  EXPECT_EQ(result->GetSegmentR()[0].cnt, 2);
  EXPECT_TRUE(result->GetSegmentR()[0].closed);
  EXPECT_EQ(result->GetMl(), LMatrix());
}

TEST_F(ListFixture, EmptyListGivesAPlainSplineAndSwitchedOffAnEmptyOne) {
  SplineObject* plain = ListPath();
  ASSERT_NE(plain, nullptr);
  EXPECT_EQ(plain->GetType(), HOST_OBJECT_SPLINE);
  EXPECT_EQ(plain->GetPointCount(), 0);
  objects().InsertObject((*this)["P"], 1);
  // Switched off, the generator still answers a spline, but one without points even though the
  // list holds P.
  list()->SetDeformMode(FALSE);
  SplineObject* off = ListPath();
  ASSERT_NE(off, nullptr);
  EXPECT_EQ(off->GetPointCount(), 0);
}

// The older form reads every entry as it is and repeats the first point to close.
TEST_F(ListFixture, OlderFormTakesEveryEntryAndRepeatsTheFirstWhenClosed) {
  // P's flag is 0, yet the older form takes it too.
  objects().InsertObject((*this)["P"], 0);
  objects().InsertObject((*this)["Q"], 1);
  list()->GetDataInstance()->SetBool(FROMLIST_CLOSED, TRUE);
  // Assigned straight to result_ so that TearDown frees it.
  result_ = data().FromList_EXPeriment_GetContour_kucken(list(), doc(), 0.0, nullptr);
  ASSERT_NE(result_, nullptr);
  ExpectPoints(result_, {LVector(10, 0, -100), LVector(0, 20, -100), LVector(10, 0, -100)});
  ASSERT_EQ(result_->GetSegmentCount(), 1);
  EXPECT_EQ(result_->GetSegmentR()[0].cnt, 3);
}

TEST(ListObjectsTest, AppendPlacesByModeAndCounts) {
  RegisteredModule module;
  ASSERT_TRUE(module.ok());
  BaseObject* object = BaseObject::Alloc(HOST_OBJECT_NULL);
  // Offset (1,2,3) with first axis (0,1,0): the local point (1,0,0) maps to (1,2,3) + (0,1,0) =
  // (1,3,3).
  object->SetMl(LMatrix(LVector(1, 2, 3), LVector(0, 1, 0), LVector(-1, 0, 0), LVector(0, 0, 1)));
  {
    // Scoped so that the list is gone before the object it points to is freed.
    Tsimple_objectlist_header_neu list;
    Tsimple_objectlist_append_struct how;
    how.mode = objectlist_mode_local_point;
    how.local_point = LVector(1, 0, 0);
    EXPECT_TRUE(list.append(object, how));
    how.mode = objectlist_mode_global_position;
    EXPECT_TRUE(list.append(object, how));
    // A mode outside the named ones is refused, yet still leaves an entry: the count below is 4
    // and entry 2 has no object and filled 0.
    how.mode = 4711;
    EXPECT_FALSE(list.append(object, how));
    // append_alt stores the object but leaves filled at 0.
    EXPECT_TRUE(list.append_alt(object));
    EXPECT_EQ(list.getcount(), 4);
    Tsimple_objectlist_neu* node = nullptr;
    EXPECT_EQ(list.getobj_bynum(0, &node), object);
    EXPECT_EQ(node->position, LVector(1, 3, 3));
    EXPECT_EQ(list.getobj_bynum(1, &node), object);
    EXPECT_EQ(node->position, LVector(1, 2, 3));
    EXPECT_EQ(list.getobj_bynum(2, &node), nullptr);
    EXPECT_EQ(node->filled, 0);
    EXPECT_EQ(list.getobj_bynum(3, &node), object);
    EXPECT_EQ(node->filled, 0);
    // An index past the count answers null, and a null out-pointer is accepted.
    EXPECT_EQ(list.getobj_bynum(4, nullptr), nullptr);
  }
  BaseObject::Free(object);
}

}  // namespace
