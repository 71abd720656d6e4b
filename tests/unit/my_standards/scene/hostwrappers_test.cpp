/*
 * Checks the call_* wrappers around host allocation. The Alloc wrappers return what the host
 * returns, including null when the host refuses. The Free wrappers take the caller's pointer by
 * reference, release the object and set the pointer to null. The fixture installs a fresh host OS
 * table in SetUp and guards module, file and scene state, so the live-file and live-node counts
 * start from a known point in each test. The copy_ptr wrappers return their argument.
 */
#include <gtest/gtest.h>

#include "hostctl/files.h"
#include "hostctl/scene.h"
#include "unit/object/module/module_state_guard.h"

namespace {

class HostWrappersTest : public ::testing::Test {
 protected:
  void SetUp() override { t_HostOS = hostctl::OsTable(); }
  ModuleStateGuard state_;
  hostctl::FileGuard files_;
  hostctl::SceneGuard scene_;
};

TEST_F(HostWrappersTest, FreeReleasesAndClearsTheCallersPointer) {
  BaseBitmap* bmp = call_BaseBitmap_Alloc(1);
  ASSERT_NE(bmp, nullptr);
  EXPECT_EQ(bmp->GetBw(), 0);
  call_BaseBitmap_Free(bmp, 1);
  EXPECT_EQ(bmp, nullptr);

  // The live-file count taken before the allocation shows that the wrapper released the file, not
  // only cleared the pointer.
  const auto live_files = hostctl::GetFileStats().live_files;
  BaseFile* file = call_BaseFile_Alloc(2);
  ASSERT_NE(file, nullptr);
  call_BaseFile_Free(file, 2);
  EXPECT_EQ(file, nullptr);
  EXPECT_EQ(hostctl::GetFileStats().live_files, live_files);

  // LiveNodes counts the nodes of a type still alive, so 1 and then 0 shows the free really
  // released the object.
  BaseObject* op = call_BaseObject_Alloc(3, HOST_OBJECT_NULL);
  ASSERT_NE(op, nullptr);
  EXPECT_EQ(op->GetType(), HOST_OBJECT_NULL);
  EXPECT_EQ(hostctl::LiveNodes(HOST_OBJECT_NULL), 1);
  call_BaseObject_Free(op, 3);
  EXPECT_EQ(op, nullptr);
  EXPECT_EQ(hostctl::LiveNodes(HOST_OBJECT_NULL), 0);

  AliasTrans* trans = call_AliasTrans_Alloc(4);
  ASSERT_NE(trans, nullptr);
  call_AliasTrans_Free(trans, 4);
  EXPECT_EQ(trans, nullptr);

  // The tag comes straight from the host; only its release goes through the wrapper.
  VariableTag* tag = VariableTag::Alloc(HOST_TAG_POINT, 3);
  ASSERT_NE(tag, nullptr);
  call_VariableTag_Free(tag, 5);
  EXPECT_EQ(tag, nullptr);
  EXPECT_EQ(hostctl::LiveNodes(HOST_TAG_POINT), 0);

  BaseDocument* doc = BaseDocument::Alloc();
  ASSERT_NE(doc, nullptr);
  call_BaseDocument_Free(doc, 6);
  EXPECT_EQ(doc, nullptr);

  // Both pointers were nulled above, so these calls receive null.
  call_BaseFile_Free(file, 7);  // null: nothing happens
  call_BaseObject_Free(op, 7);
}

TEST_F(HostWrappersTest, GeometryWrappersMakeWhatTheHostMakes) {
  SplineObject* spline = call_SplineObject_Alloc(1, 4, SPLINETYPE_BEZIER);
  ASSERT_NE(spline, nullptr);
  EXPECT_EQ(spline->GetPointCount(), 4);
  EXPECT_EQ(spline->GetInterpolationType(), SPLINETYPE_BEZIER);
  call_SplineObject_Free(spline, 1);
  EXPECT_EQ(spline, nullptr);
  EXPECT_EQ(hostctl::LiveNodes(HOST_OBJECT_SPLINE), 0);

  PolygonObject* poly = call_PolygonObject_Alloc(2, 8, 6);
  ASSERT_NE(poly, nullptr);
  EXPECT_EQ(poly->GetPointCount(), 8);
  EXPECT_EQ(poly->GetPolygonCount(), 6);
  PolygonObject::Free(poly);

  UVWTag* uvw = call_UVWTag_Alloc(3, 6);
  ASSERT_NE(uvw, nullptr);
  EXPECT_EQ(uvw->GetDataCount(), 6);
  UVWTag::Free(uvw);

  Description* desc = call_Description_Alloc(4);
  EXPECT_NE(desc, nullptr);
  Description::Free(desc);

  // The array goes, the object in it stays with its owner.
  AtomArray* arr = AtomArray::Alloc();
  BaseObject* op = BaseObject::Alloc(HOST_OBJECT_NULL);
  ASSERT_TRUE(arr && arr->Append(op));
  // Freeing the array does not free its elements: the null object still counts as live afterwards
  // and is freed by hand.
  call_AtomArray_Free(arr, 5);
  EXPECT_EQ(arr, nullptr);
  EXPECT_EQ(hostctl::LiveNodes(HOST_OBJECT_NULL), 1);
  BaseObject::Free(op);
}

// Each refusal starts on the host side: a file allocation switch, an unknown object type, a
// failing scene allocation or a negative count. FailSceneAllocationNumber is set again before the
// description, so that allocation meets a failure too.
TEST_F(HostWrappersTest, HostRefusalsReachTheCaller) {
  hostctl::SetFileFailures({.alloc = true});
  EXPECT_EQ(call_BaseFile_Alloc(1), nullptr);
  EXPECT_EQ(call_BaseObject_Alloc(1, 999999), nullptr) << "unknown type";
  hostctl::FailSceneAllocationNumber(1);
  EXPECT_EQ(call_AliasTrans_Alloc(1), nullptr);
  EXPECT_EQ(call_SplineObject_Alloc(1, -1, SPLINETYPE_LINEAR), nullptr);
  EXPECT_EQ(call_PolygonObject_Alloc(1, 3, -1), nullptr);
  EXPECT_EQ(call_UVWTag_Alloc(1, -1), nullptr);
  hostctl::FailSceneAllocationNumber(1);
  EXPECT_EQ(call_Description_Alloc(1), nullptr);
}

// copy_ptr hands back exactly the pointer it was given, null included.
TEST_F(HostWrappersTest, CopyPointerMarksAnswerTheirArgument) {
  BaseObject* op = BaseObject::Alloc(HOST_OBJECT_NULL);
  EXPECT_EQ(call_BaseObject_copy_ptr(1, op), op);
  EXPECT_EQ(call_HostAtom_copy_ptr(1, op), op);
  EXPECT_EQ(call_BaseObject_copy_ptr(1, nullptr), nullptr);
  BaseObject::Free(op);
}

}  // namespace
