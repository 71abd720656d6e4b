// Tags, variable tags, texture tags, tracks and parameters.
#include <gtest/gtest.h>

#include <cmath>

#include <vector>

#include "hostctl/scene.h"
#include "hostctl/scene_fixture.h"
#include "support/param_name.h"

namespace {

using hostctl::Obj;
using hostctl::SceneFixture;

// Collects the types of the object's tags by walking from GetFirstTag along GetNext, so the vector
// shows the exact order the tests expect, first tag first.
std::vector<LONG> TagTypes(const BaseObject* op) {
  std::vector<LONG> types;
  for (const BaseTag* t = op->GetFirstTag(); t; t = t->GetNext()) types.push_back(t->GetType());
  return types;
}

// Gives every test in this fixture a SceneGuard that lives for the whole test body.
class SceneTagTest : public ::testing::Test {
 protected:
  hostctl::SceneGuard guard_;
};

// SetPhong is called twice, but the object must end up with a single Phong tag, placed ahead of
// the point tag it already had. The second call's values replace the first call's: the angle limit
// becomes FALSE and the angle 1.25.
TEST_F(SceneTagTest, PhongIsOneTagThatIsUpdatedAndRemoved) {
  SceneFixture scene({Obj("P").Tags({HOST_TAG_POINT})});
  BaseObject* p = scene["P"];
  ASSERT_TRUE(p->SetPhong(TRUE, TRUE, 0.5));
  ASSERT_TRUE(p->SetPhong(TRUE, FALSE, 1.25));
  EXPECT_EQ(TagTypes(p), (std::vector<LONG>{HOST_TAG_PHONG, HOST_TAG_POINT}));
  const BaseContainer* bc = p->GetTag(HOST_TAG_PHONG)->GetDataInstance();
  // TRUE is passed as the fallback, so the check only passes if the tag really stores FALSE.
  EXPECT_FALSE(bc->GetBool(PHONGTAG_PHONG_ANGLELIMIT, TRUE));
  EXPECT_EQ(bc->GetReal(PHONGTAG_PHONG_ANGLE, 0.0), 1.25);
  // Switching Phong off removes the tag again, leaving only the point tag.
  EXPECT_TRUE(p->SetPhong(FALSE, FALSE, 0.0));
  EXPECT_EQ(TagTypes(p), std::vector<LONG>{HOST_TAG_POINT});
}

TEST_F(SceneTagTest, PhongWithoutMemoryForItsTagAnswersFalse) {
  SceneFixture scene({Obj("P")});
  // The first allocation after this call is made to fail, so SetPhong has no memory for its tag.
  // It must answer FALSE and leave the object without tags.
  hostctl::FailSceneAllocationNumber(1);
  EXPECT_FALSE(scene["P"]->SetPhong(TRUE, FALSE, 1.0));
  EXPECT_EQ(scene["P"]->GetFirstTag(), nullptr);
}

TEST_F(SceneTagTest, TagsGoFirstOrAfterTheirPredecessor) {
  SceneFixture scene({Obj("P").Tags({HOST_TAG_POINT, HOST_TAG_SEGMENT})});
  BaseObject* p = scene["P"];
  EXPECT_EQ(TagTypes(p), (std::vector<LONG>{HOST_TAG_POINT, HOST_TAG_SEGMENT}));
  // A null predecessor puts the tag at the front of the list, ahead of POINT.
  p->InsertTag(BaseTag::Alloc(HOST_TAG_TEXTURE), nullptr);
  // MakeTag with a predecessor places the new tag right after it, giving TEXTURE, POINT, UVW,
  // SEGMENT. The new tag's owner is p.
  BaseTag* uvw = p->MakeTag(HOST_TAG_UVW, p->GetTag(HOST_TAG_POINT));
  EXPECT_EQ(TagTypes(p), (std::vector<LONG>{HOST_TAG_TEXTURE, HOST_TAG_POINT, HOST_TAG_UVW, HOST_TAG_SEGMENT}));
  EXPECT_EQ(uvw->GetObject(), p);
  // A second texture tag goes after SEGMENT, at the end. GetTag with index 1 finds the second tag
  // of that type, and index 2 finds none.
  p->MakeTag(HOST_TAG_TEXTURE, p->GetTag(HOST_TAG_SEGMENT));
  EXPECT_EQ(p->GetTag(HOST_TAG_TEXTURE, 1), p->GetTag(HOST_TAG_SEGMENT)->GetNext());
  EXPECT_EQ(p->GetTag(HOST_TAG_TEXTURE, 2), nullptr);
  // Index 0 kills the first texture tag, so the one at the end stays.
  p->KillTag(HOST_TAG_TEXTURE, 0);
  p->KillTag(HOST_TAG_TANGENT, 0);  // none: nothing happens
  EXPECT_EQ(TagTypes(p), (std::vector<LONG>{HOST_TAG_POINT, HOST_TAG_UVW, HOST_TAG_SEGMENT, HOST_TAG_TEXTURE}));
  // An unknown tag type yields no tag.
  EXPECT_EQ(p->MakeTag(12345), nullptr);
}

// A null tag inserts nothing and is counted where tests see it; a tag that
// could not be made (MakeTag) or one inserted after itself is no such call.
TEST_F(SceneTagTest, NullTagInsertsNothingAndIsCounted) {
  SceneFixture scene({Obj("P").Tags({HOST_TAG_POINT, HOST_TAG_SEGMENT})});
  BaseObject* p = scene["P"];
  // The counter is read first and compared by difference, so counts from earlier tests do not
  // matter.
  const std::int64_t before = hostctl::NullTagInsertions();
  p->InsertTag(nullptr);
  p->InsertTag(nullptr, p->GetTag(HOST_TAG_POINT));
  EXPECT_EQ(hostctl::NullTagInsertions(), before + 2);
  // The next allocation fails, so MakeTag returns null. The test checks that this failure does not
  // count as a null insertion.
  hostctl::FailSceneAllocationNumber(1);
  EXPECT_EQ(p->MakeTag(HOST_TAG_UVW), nullptr);
  BaseTag* point = p->GetTag(HOST_TAG_POINT);
  // Inserting a tag after itself leaves the list unchanged. It is not counted either: the counter
  // still shows only the two calls above.
  p->InsertTag(point, point);
  EXPECT_EQ(hostctl::NullTagInsertions(), before + 2);
  EXPECT_EQ(TagTypes(p), (std::vector<LONG>{HOST_TAG_POINT, HOST_TAG_SEGMENT}));
}

TEST_F(SceneTagTest, CopyTagsToAppendsClonesThatPassTheFilters) {
  SceneFixture scene({Obj("P").Tags({HOST_TAG_TEXTURE, HOST_TAG_POINT, HOST_TAG_UVW}),
                      Obj("Q").Tags({HOST_TAG_SEGMENT})});
  BaseObject* q = scene["Q"];
  // With -1 in every filter, all three tags of P are cloned and appended after Q's own SEGMENT
  // tag, in P's order.
  EXPECT_TRUE(scene["P"]->CopyTagsTo(q, -1, -1, -1, nullptr));
  EXPECT_EQ(TagTypes(q), (std::vector<LONG>{HOST_TAG_SEGMENT, HOST_TAG_TEXTURE, HOST_TAG_POINT, HOST_TAG_UVW}));
  // Each pass kills the first tag of the type now in second place: TEXTURE, then POINT, then UVW.
  // Only SEGMENT is left.
  for (LONG i = 0; i < 3; ++i) q->KillTag(q->GetFirstTag()->GetNext()->GetType());
  // With the visibility filter at 1, POINT is not copied while TEXTURE and UVW are.
  EXPECT_TRUE(scene["P"]->CopyTagsTo(q, 1, -1, -1, nullptr));  // visible only
  EXPECT_EQ(TagTypes(q), (std::vector<LONG>{HOST_TAG_SEGMENT, HOST_TAG_TEXTURE, HOST_TAG_UVW}));
  // With the variable filter at 0, only TEXTURE is copied, because POINT and UVW are dropped as
  // variable tags.
  EXPECT_TRUE(scene["P"]->CopyTagsTo(q, -1, 0, -1, nullptr));  // no variable tags
  EXPECT_EQ(TagTypes(q),
            (std::vector<LONG>{HOST_TAG_SEGMENT, HOST_TAG_TEXTURE, HOST_TAG_UVW, HOST_TAG_TEXTURE}));
  EXPECT_FALSE(scene["P"]->CopyTagsTo(nullptr, -1, -1, -1, nullptr));
}

TEST_F(SceneTagTest, VariableTagsHoldZeroFilledRecordsThatSurviveResizeAndClone) {
  // Texture tags are not variable tags, and a negative count is refused, so both allocations yield
  // null.
  EXPECT_EQ(VariableTag::Alloc(HOST_TAG_TEXTURE, 3), nullptr);
  EXPECT_EQ(VariableTag::Alloc(HOST_TAG_POINT, -1), nullptr);
  VariableTag* points = VariableTag::Alloc(HOST_TAG_POINT, 3);
  ASSERT_NE(points, nullptr);
  // The data size is that of one record, here one LVector per point.
  EXPECT_EQ(points->GetDataSize(), static_cast<LONG>(sizeof(LVector)));
  auto* p = static_cast<LVector*>(points->GetDataAddressW());
  for (int i = 0; i < 3; ++i) EXPECT_EQ(p[i], LVector());
  p[0] = LVector(1, 2, 3);
  p[2] = LVector(7, 8, 9);
  // Growing from 3 to 5 keeps the old records and zero-fills the two new ones.
  ASSERT_TRUE(points->Resize(5));
  // The address is read again after Resize rather than reusing the old pointer, since the records
  // may have moved.
  p = static_cast<LVector*>(points->GetDataAddressW());
  EXPECT_EQ(p[0], LVector(1, 2, 3));
  EXPECT_EQ(p[2], LVector(7, 8, 9));
  EXPECT_EQ(p[4], LVector());
  // A negative size is refused and the count stays 5.
  EXPECT_FALSE(points->Resize(-2));
  EXPECT_EQ(points->GetDataCount(), 5);
  {
    hostctl::FailSceneAllocationNumber(1);
    // A resize whose allocation fails answers FALSE and keeps the 5 records.
    EXPECT_FALSE(points->Resize(6));
    EXPECT_EQ(points->GetDataCount(), 5);
  }
  // The clone holds its own copy of the records, which is read back here.
  BaseTag* copy = points->GetClone(COPYFLAGS_0, nullptr);
  auto* cp = static_cast<const LVector*>(static_cast<VariableTag*>(copy)->GetDataAddressR());
  EXPECT_EQ(cp[2], LVector(7, 8, 9));
  // After Resize(0) there are no records, and the read address is null.
  ASSERT_TRUE(points->Resize(0));
  EXPECT_EQ(points->GetDataAddressR(), nullptr);
  BaseTag::Free(copy);
  VariableTag::Free(points);

  VariableTag* segments = VariableTag::Alloc(HOST_TAG_SEGMENT, 2);
  // Segment records are zero-filled too: count 0, not closed.
  auto* seg = static_cast<Segment*>(segments->GetDataAddressW());
  EXPECT_EQ(seg[1].cnt, 0);
  EXPECT_EQ(seg[1].closed, FALSE);
  VariableTag::Free(segments);
}

TEST_F(SceneTagTest, TextureTagMaterialDiesWithTheMaterial) {
  SceneFixture scene({Obj("P").Tags({HOST_TAG_TEXTURE})});
  BaseMaterial* mat = BaseMaterial::Alloc(HOST_MATERIAL_STANDARD);
  scene.doc()->InsertMaterial(mat);
  EXPECT_EQ(scene.doc()->GetFirstMaterial(), mat);
  auto* tag = static_cast<TextureTag*>(scene["P"]->GetFirstTag());
  tag->SetMaterial(mat);
  EXPECT_EQ(tag->GetMaterial(), mat);
  BaseMaterial* second = BaseMaterial::Alloc(HOST_MATERIAL_STANDARD);
  scene.doc()->InsertMaterial(second, mat);
  EXPECT_EQ(mat->GetNext(), second);
  // Freeing the material clears the tag's link to it and unlinks it from the document. The second
  // material then becomes the first.
  BaseMaterial::Free(mat);
  EXPECT_EQ(tag->GetMaterial(), nullptr);
  EXPECT_EQ(scene.doc()->GetFirstMaterial(), second);
}

// One time at which the track is read, and the value expected there. The name labels the case in
// test output.
struct TrackCase {
  const char* name;
  BaseTime time;
  Real want;
};

class TrackValueTest : public ::testing::TestWithParam<TrackCase> {};

TEST_P(TrackValueTest, LinearBetweenKeysAndHeldOutside) {
  // The guard is declared here because TestWithParam gives this test no fixture member to hold it.
  hostctl::SceneGuard guard;
  // The keys (1→2, 0→0, 3→−2) are given out of order, and the track must sort them by time.
  // Between keys the value is linear: at 1/2 it is 1.0, and at 2.5 it is 2 + 0.75·(−4) = −1.0.
  // Outside the keys the nearest value is held.
  SceneFixture scene({Obj("P").Track(DescLevel(5), {{BaseTime(1, 1), 2.0}, {BaseTime(0, 1), 0.0},
                                                    {BaseTime(3, 1), -2.0}})});
  CTrack* track = scene["P"]->GetFirstCTrack();
  ASSERT_NE(track, nullptr);
  EXPECT_EQ(track->GetKeyCount(), 3);
  EXPECT_DOUBLE_EQ(track->GetValue(scene.doc(), GetParam().time, 25), GetParam().want);
}

INSTANTIATE_TEST_SUITE_P(Keys, TrackValueTest,
                         ::testing::Values(TrackCase{"before_first", BaseTime(-1, 1), 0.0},
                                           TrackCase{"on_first", BaseTime(0, 1), 0.0},
                                           TrackCase{"between", BaseTime(1, 2), 1.0},
                                           TrackCase{"on_middle", BaseTime(25, 25), 2.0},
                                           TrackCase{"falling", BaseTime(2.5), -1.0},
                                           TrackCase{"after_last", BaseTime(9, 1), -2.0},
                                           TrackCase{"not_a_number", BaseTime(std::nan(""), 1), 0.0}),
                         ParamName());

TEST_F(SceneTagTest, KeysAtTimesThatAreNoNumberAreIgnored) {
  // The NaN key is dropped. So is the key at 1/1e−320, whose quotient goes past double range to
  // infinity. That leaves one key, whose value 2.0 is held after it.
  SceneFixture scene({Obj("P").Track(DescLevel(5), {{BaseTime(1, 1), 2.0}, {BaseTime(std::nan(""), 1), 7.0},
                                                    {BaseTime(1, 1e-320), 9.0}})});
  CTrack* track = scene["P"]->GetFirstCTrack();
  EXPECT_EQ(track->GetKeyCount(), 1);
  EXPECT_DOUBLE_EQ(track->GetValue(scene.doc(), BaseTime(2, 1), 25), 2.0);
}

TEST_F(SceneTagTest, TracksAreFoundByTheirWholeDescriptionId) {
  SceneFixture scene({Obj("P").Track(DescLevel(5, 19, 0), {{BaseTime(0.0), 4.0}})
                          .Track(DescID(DescLevel(5), DescLevel(1)), {})});
  BaseObject* p = scene["P"];
  // Tracks are matched on the whole description id. DescLevel(5) alone matches neither the
  // three-part level nor the two-level id.
  EXPECT_EQ(p->FindCTrack(DescLevel(5, 19, 0)), p->GetFirstCTrack());
  EXPECT_EQ(p->FindCTrack(DescID(DescLevel(5), DescLevel(1))), p->GetFirstCTrack()->GetNext());
  EXPECT_EQ(p->FindCTrack(DescLevel(5)), nullptr);
  // A track with no keys reads 0.0, even with a null document.
  EXPECT_EQ(p->GetFirstCTrack()->GetNext()->GetValue(nullptr, BaseTime(0.0), 30), 0.0);
  // A track cannot be made without an object.
  EXPECT_EQ(CTrack::Alloc(nullptr, DescLevel(5)), nullptr);
}

TEST_F(SceneTagTest, ParametersOfHostNodesLiveInTheirContainer) {
  SceneFixture scene({Obj("P")});
  BaseObject* p = scene["P"];
  GeData value;
  // The parameter is absent at first, so GetParameter answers FALSE.
  EXPECT_FALSE(p->GetParameter(DescLevel(1000), value, DESCFLAGS_0));
  EXPECT_TRUE(p->SetParameter(DescLevel(1000), GeData(2.5), DESCFLAGS_0));
  ASSERT_TRUE(p->GetParameter(DescLevel(1000), value, DESCFLAGS_0));
  EXPECT_EQ(value.GetReal(), 2.5);
  // The value set through SetParameter lands in the object's own container under the same id.
  EXPECT_EQ(p->GetDataInstance()->GetReal(1000), 2.5);
  // A two-level id and an empty id are both refused.
  EXPECT_FALSE(p->SetParameter(DescID(DescLevel(1000), DescLevel(1)), GeData(1.0), DESCFLAGS_0));
  EXPECT_FALSE(p->SetParameter(DescID(), GeData(1.0), DESCFLAGS_0));
  EXPECT_TRUE(p->Message(5));
}

TEST_F(SceneTagTest, SetDataMergesOrReplaces) {
  SceneFixture scene({Obj("P")});
  BaseObject* p = scene["P"];
  p->GetDataInstance()->SetLong(1, 1);
  BaseContainer bc;
  bc.SetLong(2, 2);
  // SetData merges by default: id 1, set earlier, survives next to id 2.
  p->SetData(bc);
  EXPECT_EQ(p->GetData().GetLong(1), 1);
  EXPECT_EQ(p->GetData().GetLong(2), 2);
  // With FALSE the container is replaced, so id 1 no longer exists (DA_NIL).
  p->SetData(bc, FALSE);
  EXPECT_EQ(p->GetData().GetType(1), DA_NIL);
}

}  // namespace

namespace {

// The headless host counts editor requests per node.
TEST_F(SceneTagTest, EditIsCountedPerNode) {
  SceneFixture scene({Obj("P").Tags({HOST_TAG_POINT}), Obj("Q")});
  BaseTag* tag = scene["P"]->GetFirstTag();
  EXPECT_TRUE(tag->Edit());
  EXPECT_TRUE(tag->Edit());
  EXPECT_TRUE(scene["Q"]->Edit());
  // Counts are kept per node. The tag's two edits do not count toward its object P, which stays at
  // 0.
  EXPECT_EQ(hostctl::EditsOpened(*tag), 2);
  EXPECT_EQ(hostctl::EditsOpened(*scene["Q"]), 1);
  EXPECT_EQ(hostctl::EditsOpened(*scene["P"]), 0);
}

}  // namespace
