// Selections, selection tags and the point-object family, kept by scene files.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "hostctl/hyperfile.h"
#include "hostctl/scene.h"
#include "hostctl/scene_file.h"
#include "hostctl/scene_fixture.h"
#include "support/param_name.h"

namespace {

using hostctl::Obj;
using hostctl::SceneFixture;

// Lets a unique_ptr release a document through BaseDocument::Free. Free gets a local copy, so the
// unique_ptr's own argument is untouched whatever Free does with it.
struct DocDeleter {
  void operator()(BaseDocument* doc) const {
    BaseDocument* d = doc;
    BaseDocument::Free(d);
  }
};
using DocPtr = std::unique_ptr<BaseDocument, DocDeleter>;

// Writes the document into an in-memory HyperFile and returns its bytes. A write failure is
// reported through EXPECT, but the bytes are still returned.
std::vector<std::uint8_t> Save(BaseDocument* doc) {
  HyperFile* hf = hostctl::NewWritingHyperFile();
  std::string error;
  EXPECT_TRUE(hostctl::WriteDocument(doc, hf, &error)) << error;
  std::vector<std::uint8_t> bytes = hostctl::HyperFileBytes(hf);
  HyperFile::Free(hf);
  return bytes;
}

// Reads a document back from bytes. On failure the pointer is null and error holds the reason.
DocPtr Load(const std::vector<std::uint8_t>& bytes, std::string* error) {
  HyperFile* hf = hostctl::NewReadingHyperFile(bytes);
  DocPtr doc(hostctl::ReadDocument(hf, error));
  HyperFile::Free(hf);
  return doc;
}

// Gives the first tag of the given type as a SelectionTag, or null if there is none. The cast
// assumes the type is one of the selection tag types.
SelectionTag* SelectionOf(BaseObject* op, LONG type) { return static_cast<SelectionTag*>(op->GetTag(type)); }

class SelectionTagTest : public ::testing::Test {
 protected:
  hostctl::SceneGuard guard_;
};

TEST_F(SelectionTagTest, SelectionKeepsEachIndexOnceInAscendingOrder) {
  SelectionTag* tag = SelectionTag::Alloc(HOST_TAG_EDGE_SELECTION);
  ASSERT_NE(tag, nullptr);
  BaseSelect* bs = tag->GetBaseSelect();
  // Selecting 2 a second time also answers TRUE but does not add it again. A negative index is
  // refused.
  for (LONG i : {9, 2, 5, 2}) EXPECT_TRUE(bs->Select(i));
  EXPECT_FALSE(bs->Select(-1));
  // The indices come back in ascending order, whatever the order they were selected in.
  EXPECT_EQ(bs->GetSelected(), (std::vector<LONG>{2, 5, 9}));
  EXPECT_EQ(bs->GetCount(), 3);
  EXPECT_TRUE(bs->IsSelected(5));
  EXPECT_FALSE(bs->IsSelected(4));
  bs->DeselectAll();
  EXPECT_EQ(bs->GetCount(), 0);
  SelectionTag::Free(tag);
  // Free writes null back into the caller's pointer.
  EXPECT_EQ(tag, nullptr);
}

TEST_F(SelectionTagTest, OnlyTheThreeSelectionTypesMakeSelectionTags) {
  EXPECT_EQ(SelectionTag::Alloc(HOST_TAG_POINT), nullptr);
  EXPECT_EQ(SelectionTag::Alloc(HOST_TAG_PHONG), nullptr);
  for (LONG type : {HOST_TAG_POLYGON_SELECTION, HOST_TAG_POINT_SELECTION, HOST_TAG_EDGE_SELECTION}) {
    BaseTag* tag = BaseTag::Alloc(type);
    // Each of the three selection types, even when made through BaseTag::Alloc, is a SelectionTag.
    ASSERT_NE(dynamic_cast<SelectionTag*>(tag), nullptr) << type;
    EXPECT_TRUE(tag->IsInstanceOf(HOST_BASE_TAG));
    BaseTag::Free(tag);
  }
}

TEST_F(SelectionTagTest, CopiesCarryTheSelection) {
  SceneFixture scene({Obj("P", HOST_OBJECT_POLYGON).Tags({HOST_TAG_POINT_SELECTION})});
  SelectionOf(scene["P"], HOST_TAG_POINT_SELECTION)->GetBaseSelect()->Select(3);
  BaseObject* copy = scene["P"]->GetClone(COPYFLAGS_0, nullptr);
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(SelectionOf(copy, HOST_TAG_POINT_SELECTION)->GetBaseSelect()->GetSelected(), std::vector<LONG>{3});
  BaseObject::Free(copy);
}

TEST_F(SelectionTagTest, SceneFilesKeepSelections) {
  SceneFixture scene(
      {Obj("P", HOST_OBJECT_POLYGON).Tags({HOST_TAG_POLYGON_SELECTION, HOST_TAG_EDGE_SELECTION, HOST_TAG_POINT})});
  SelectionOf(scene["P"], HOST_TAG_POLYGON_SELECTION)->GetBaseSelect()->Select(1);
  for (LONG edge : {7, 0, 12}) SelectionOf(scene["P"], HOST_TAG_EDGE_SELECTION)->GetBaseSelect()->Select(edge);
  std::string error;
  DocPtr loaded = Load(Save(scene.doc()), &error);
  ASSERT_NE(loaded, nullptr) << error;
  BaseObject* p = loaded->SearchObject(String("P"));
  EXPECT_EQ(SelectionOf(p, HOST_TAG_POLYGON_SELECTION)->GetBaseSelect()->GetSelected(), std::vector<LONG>{1});
  // The edges selected as 7, 0, 12 come back sorted as 0, 7, 12.
  EXPECT_EQ(SelectionOf(p, HOST_TAG_EDGE_SELECTION)->GetBaseSelect()->GetSelected(), (std::vector<LONG>{0, 7, 12}));
}

// A file whose selection repeats or descends, or claims more indices than it
// holds, is refused. The bytes are found by writing a marked selection.
TEST_F(SelectionTagTest, SelectionsOutOfOrderOrCutShortAreRefused) {
  SceneFixture scene({Obj("P", HOST_OBJECT_POLYGON).Tags({HOST_TAG_POINT_SELECTION})});
  BaseSelect* bs = SelectionOf(scene["P"], HOST_TAG_POINT_SELECTION)->GetBaseSelect();
  // The two indices are markers, so their encoded bytes can be found in the file.
  bs->Select(0x5A5A01);
  bs->Select(0x5A5A02);
  const std::vector<std::uint8_t> bytes = Save(scene.doc());
  // LONG values are stored as a type byte and four little-endian bytes.
  const std::vector<std::uint8_t> second = {0x02, 0x5A, 0x5A, 0x00};
  auto at = std::search(bytes.begin(), bytes.end(), second.begin(), second.end());
  ASSERT_NE(at, bytes.end());
  std::vector<std::uint8_t> repeated = bytes;
  // The second index is stored as 02 5A 5A 00. Turning its first byte into 01 makes it equal the
  // first index, 0x5A5A01, so the file repeats an index.
  repeated[static_cast<size_t>(at - bytes.begin())] = 0x01;
  std::string error;
  EXPECT_EQ(Load(repeated, &error), nullptr);
  EXPECT_NE(error.find("out of order"), std::string::npos) << error;
  // The file is cut just before the second index, so it claims two indices but holds one. Loading
  // must then fail with some error.
  const std::vector<std::uint8_t> cut(bytes.begin(), at);
  EXPECT_EQ(Load(cut, &error), nullptr);
  EXPECT_FALSE(error.empty());
}

// One object type and whether it must be an instance of the point object.
struct PointFamilyCase {
  std::string name;
  LONG type;
  bool point_object;
};

// Failure messages name the case rather than dump its bytes.
void PrintTo(const PointFamilyCase& c, std::ostream* os) { *os << c.name; }

class PointFamilyTest : public ::testing::TestWithParam<PointFamilyCase> {
 protected:
  hostctl::SceneGuard guard_;
};

TEST_P(PointFamilyTest, ObjectsWithPointsAreInstancesOfThePointObject) {
  BaseObject* op = BaseObject::Alloc(GetParam().type);
  ASSERT_NE(op, nullptr);
  // IsInstanceOf answers a Bool, so it is compared with FALSE to get a bool for the check.
  EXPECT_EQ(op->IsInstanceOf(HOST_OBJECT_POINT) != FALSE, GetParam().point_object);
  BaseObject::Free(op);
}

INSTANTIATE_TEST_SUITE_P(Types, PointFamilyTest,
                         ::testing::Values(PointFamilyCase{"Polygon", HOST_OBJECT_POLYGON, true},
                                           PointFamilyCase{"Spline", HOST_OBJECT_SPLINE, true},
                                           PointFamilyCase{"Null", HOST_OBJECT_NULL, false},
                                           PointFamilyCase{"Light", HOST_OBJECT_LIGHT, false}),
                         ParamName());

}  // namespace
