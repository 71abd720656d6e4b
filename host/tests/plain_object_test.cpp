// The host's plain object type: made, linked and resolved like its other objects.
#include <gtest/gtest.h>

#include "hostctl/scene.h"
#include "hostctl/scene_fixture.h"

namespace {

TEST(PlainObjectTest, IsAnOrdinaryObjectThatInstancesCanShow) {
  hostctl::SceneGuard scene_guard;
  hostctl::SceneFixture scene({hostctl::Obj("Plain", HOST_OBJECT_PLAIN), hostctl::Obj("I", HOST_OBJECT_INSTANCE)});
  ASSERT_TRUE(scene.ok());
  BaseObject* plain = scene["Plain"];
  EXPECT_EQ(plain->GetType(), 5107);
  EXPECT_TRUE(plain->IsInstanceOf(HOST_BASE_OBJECT));
  scene["I"]->GetDataInstance()->SetLink(INSTANCEOBJECT_LINK, plain);
  EXPECT_EQ(scene["I"]->GetDataInstance()->GetObjectLink(INSTANCEOBJECT_LINK, scene.doc()), plain);
}

}  // namespace
