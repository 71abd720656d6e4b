// Materials of copied objects: reading and setting them tag by tag, sharing
// equal materials, placeholders for missing counterparts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "object/framework/gravitation_materials.h"
#include "hostctl/scene_fixture.h"
#include "unit/object/splines/ops/spline_ops_fixture.h"

namespace {

using hostctl::Obj;

// NewMaterial stores its shade under this parameter. Materials in these tests differ only by this
// value, so it alone decides whether two of them compare equal.
constexpr LONG kShade = 2000;  // a material parameter

// With a null document the material is left unattached, and the caller must free it, as the probe
// below is freed.
BaseMaterial* NewMaterial(BaseDocument* doc, Real shade) {
  BaseMaterial* mat = BaseMaterial::Alloc(HOST_MATERIAL_STANDARD);
  mat->GetDataInstance()->SetReal(kShade, shade);
  if (doc) doc->InsertMaterial(mat);
  return mat;
}

// nr counts texture tags only, so with tags texture, texture, point, texture, the index 2 reaches
// the fourth tag. The cast assumes that tag exists.
void Texture(BaseObject* op, LONG nr, BaseMaterial* mat) {
  static_cast<TextureTag*>(op->GetTag(HOST_TAG_TEXTURE, nr))->SetMaterial(mat);
}

BaseMaterial* MaterialOf(BaseObject* op, LONG nr) {
  return static_cast<TextureTag*>(op->GetTag(HOST_TAG_TEXTURE, nr))->GetMaterial();
}

LONG MaterialCount(BaseDocument* doc) {
  LONG n = 0;
  for (BaseMaterial* m = doc->GetFirstMaterial(); m; m = m->GetNext()) ++n;
  return n;
}

class MaterialsTest : public SplineOpsTest {};

TEST_F(MaterialsTest, CursorsWalkTheTextureTags) {
  hostctl::SceneFixture scene(
      {Obj("A").Tags({HOST_TAG_TEXTURE, HOST_TAG_TEXTURE, HOST_TAG_POINT, HOST_TAG_TEXTURE})});
  BaseObject* a = scene["A"];
  BaseMaterial* m1 = NewMaterial(scene.doc(), 1);
  BaseMaterial* m2 = NewMaterial(scene.doc(), 2);
  Texture(a, 1, m1);
  Texture(a, 2, m2);
  BaseTag* cursor = nullptr;
  // Tag 0 has no material, so the walk passes it and leaves the cursor on tag 1. The point tag is
  // never visited. After m2, one more call gives null and resets the cursor. A null cursor pointer
  // restarts the walk every time.
  EXPECT_EQ(getmaterialfromobj(a, &cursor), m1) << "a texture tag without material does not count";
  EXPECT_EQ(cursor, a->GetTag(HOST_TAG_TEXTURE, 1));
  EXPECT_EQ(getmaterialfromobj(a, &cursor), m2);
  EXPECT_EQ(getmaterialfromobj(a, &cursor), nullptr);
  EXPECT_EQ(cursor, nullptr);
  EXPECT_EQ(getmaterialfromobj(a, nullptr), m1);

  cursor = nullptr;
  // Each call writes into the next texture tag after the cursor. Tags 0, 1 and 2 get m2, m2 and
  // m1. The fourth call finds no tag left, returns false and leaves the cursor null.
  EXPECT_TRUE(putmaterialtoobj(a, m2, &cursor));
  EXPECT_EQ(MaterialOf(a, 0), m2);
  EXPECT_TRUE(putmaterialtoobj(a, m2, &cursor));
  EXPECT_TRUE(putmaterialtoobj(a, m1, &cursor));
  EXPECT_EQ(MaterialOf(a, 2), m1);
  EXPECT_FALSE(putmaterialtoobj(a, m1, &cursor));
  EXPECT_EQ(cursor, nullptr);

  BaseMaterial* found = nullptr;
  // The probe sits in no document, and its shade 2 equals m2's. Changing it to 3 matches no
  // material, and a null document gives false whatever the probe.
  BaseMaterial* probe = NewMaterial(nullptr, 2);
  EXPECT_TRUE(materialexist(scene.doc(), probe, found));
  EXPECT_EQ(found, m2);
  probe->GetDataInstance()->SetReal(kShade, 3);
  EXPECT_FALSE(materialexist(scene.doc(), probe, found));
  EXPECT_FALSE(materialexist(nullptr, probe, found));
  BaseMaterial::Free(probe);
}

TEST_F(MaterialsTest, CopiesShareEqualMaterialsAndBringNewOnesAlong) {
  hostctl::SceneFixture from({Obj("A").Tags({HOST_TAG_TEXTURE, HOST_TAG_TEXTURE}).Children({
      Obj("A1").Tags({HOST_TAG_TEXTURE}), Obj("A2").Tags({HOST_TAG_TEXTURE})})});
  hostctl::SceneFixture to({Obj("Z")}, false);
  BaseMaterial* red = NewMaterial(from.doc(), 1);
  BaseMaterial* blue = NewMaterial(from.doc(), 2);
  BaseMaterial* blue_there = NewMaterial(to.doc(), 2);
  Texture(from["A"], 0, red);
  Texture(from["A"], 1, blue);
  Texture(from["A2"], 0, blue);

  // blue has an equal in the target, so blue_there is reused. red has none, so a copy of red is
  // inserted into the target, making two materials there. The copy itself is left outside the
  // document.
  BaseObject* copy = makecopy(from["A"], to.doc());
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->GetDocument(), nullptr);
  EXPECT_EQ(MaterialOf(copy, 1), blue_there) << "an equal material of the document is used";
  BaseMaterial* red_there = MaterialOf(copy, 0);
  ASSERT_NE(red_there, nullptr);
  EXPECT_NE(red_there, red);
  EXPECT_EQ(red_there->GetDocument(), to.doc());
  EXPECT_TRUE(red_there->Compare(red));
  // A2 is the second child, and its blue is also swapped for the target's equal.
  EXPECT_EQ(MaterialOf(copy->GetDown()->GetNext(), 0), blue_there) << "children are covered too";
  EXPECT_EQ(MaterialCount(to.doc()), 2);
  BaseObject::Free(copy);

  // This reuses red_there from the copy above, because red now has an equal in the target.
  BaseObject* first_only = makecopy_alt_aber_tuend(from["A"], to.doc());
  ASSERT_NE(first_only, nullptr);
  EXPECT_EQ(MaterialOf(first_only, 0), red_there);
  EXPECT_EQ(MaterialOf(first_only, 1), blue) << "only the first material is replaced";
  BaseObject::Free(first_only);
  EXPECT_EQ(makecopy(nullptr, to.doc()), nullptr);
}

TEST_F(MaterialsTest, MissingCounterpartsGetPlaceholdersInTheTargetOnly) {
  hostctl::SceneFixture scene({Obj("S").Tags({HOST_TAG_TEXTURE}).Children({Obj("S1").Tags({HOST_TAG_TEXTURE})}),
                               Obj("T").Children({Obj("T1")}), Obj("U")});
  BaseMaterial* m = NewMaterial(scene.doc(), 5);
  Texture(scene["S1"], 0, m);
  // S has the child S1, the target U has none: a placeholder takes its place under U.
  replacematerials(scene["S"], scene["U"], scene.doc(), TRUE);
  BaseObject* placeholder = scene["U"]->GetDown();
  ASSERT_NE(placeholder, nullptr);
  EXPECT_EQ(placeholder->GetName().str(), "Dummy4Mat");
  EXPECT_EQ(placeholder->GetType(), HOST_OBJECT_NULL);
  EXPECT_EQ(scene["S"]->GetDown(), scene["S1"]);
  EXPECT_EQ(scene["S1"]->GetNext(), nullptr) << "the source is never changed";

  // Siblings: S1 gets a sibling S2; its counterpart beside T1 is a placeholder under T.
  BaseObject* s2 = BaseObject::Alloc(HOST_OBJECT_NULL);
  s2->InsertAfter(scene["S1"]);
  // S2 carries no material, yet it still gets a placeholder beside T1. Placeholders follow the
  // shape of the tree, not which objects hold materials.
  replacematerials(scene["S1"], scene["T1"], scene.doc(), FALSE);
  ASSERT_NE(scene["T1"]->GetNext(), nullptr);
  EXPECT_EQ(scene["T1"]->GetNext()->GetName().str(), "Dummy4Mat");
  EXPECT_EQ(scene["T1"]->GetNext()->GetUp(), scene["T"]);
  // Source and target share one document whose only material is m, so no material is copied.
  EXPECT_EQ(MaterialCount(scene.doc()), 1);
}

}  // namespace
