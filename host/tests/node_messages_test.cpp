// What the controls count of the messages and edits each node receives.
#include <gtest/gtest.h>

#include <vector>

#include "hostctl/scene.h"
#include "hostctl/scene_fixture.h"

namespace {

using hostctl::Obj;
using hostctl::SceneFixture;

class NodeMessagesTest : public ::testing::Test {
 protected:
  hostctl::SceneGuard guard_;
};

// Message types 1..kTypes, type k sent k times, interleaved so that later
// types arrive while earlier ones are still counting.
constexpr LONG kTypes = 9;

void SendInterleaved(BaseObject* op) {
  for (LONG round = 1; round <= kTypes; ++round) {
    for (LONG type = round; type <= kTypes; ++type) op->Message(type);
  }
}

TEST_F(NodeMessagesTest, EveryTypeKeepsItsOwnCountOnItsOwnNode) {
  SceneFixture scene({Obj("A"), Obj("B")});
  SendInterleaved(scene["A"]);
  scene["B"]->Message(kTypes);
  for (LONG type = 1; type <= kTypes; ++type) EXPECT_EQ(hostctl::MessagesReceived(*scene["A"], type), type) << type;
  EXPECT_EQ(hostctl::MessagesReceived(*scene["A"], kTypes + 1), 0);
  EXPECT_EQ(hostctl::MessagesReceived(*scene["B"], kTypes), 1);
  EXPECT_EQ(hostctl::MessagesReceived(*scene["B"], 1), 0);
}

TEST_F(NodeMessagesTest, EditsAreCountedApartFromMessages) {
  SceneFixture scene({Obj("A"), Obj("B")});
  scene["A"]->Edit();
  scene["A"]->Edit();
  scene["B"]->Message(1);
  EXPECT_EQ(hostctl::EditsOpened(*scene["A"]), 2);
  EXPECT_EQ(hostctl::EditsOpened(*scene["B"]), 0);
  EXPECT_EQ(hostctl::MessagesReceived(*scene["A"], 1), 0);
  EXPECT_EQ(hostctl::MessagesReceived(*scene["B"], 1), 1);
}

}  // namespace
