// The host's record of what it showed and ran: status bar, editor requests
// and execution passes, in order.
#include <gtest/gtest.h>

#include <vector>

#include "hostctl/host_events.h"
#include "hostctl/scene.h"
#include "hostctl/scene_fixture.h"

namespace {

using hostctl::HostEventKind;

// Keeps only the kind of each event, in recorded order, so that a whole sequence can be compared
// in one check.
std::vector<HostEventKind> Kinds(const hostctl::HostEventRecorder& recorder) {
  std::vector<HostEventKind> kinds;
  for (const hostctl::HostEvent& e : recorder.events()) kinds.push_back(e.kind);
  return kinds;
}

class HostEventsTest : public ::testing::Test {
 protected:
  hostctl::SceneGuard scene_guard_;
};

TEST_F(HostEventsTest, KeepsStatusEditsAndPassesInOrder) {
  hostctl::SceneFixture scene({hostctl::Obj("P")});
  ASSERT_TRUE(scene.ok());
  hostctl::HostEventRecorder recorder;
  StatusSetText("Working");
  StatusSetSpin();
  // SetTime records no event of its own; its value shows only in the pass at events[2].
  scene.doc()->SetTime(BaseTime(7, 30));
  scene.doc()->ExecutePasses(nullptr, TRUE, TRUE, FALSE, 0);
  scene["P"]->Edit();
  StatusClear();
  ASSERT_EQ(Kinds(recorder), (std::vector<HostEventKind>{HostEventKind::status_text, HostEventKind::status_spin,
                                                         HostEventKind::execute_passes, HostEventKind::edit,
                                                         HostEventKind::status_clear}));
  // The ASSERT above stops the test if the count differs, so these indexes never read past the
  // end.
  const std::vector<hostctl::HostEvent>& events = recorder.events();
  EXPECT_EQ(events[0].text, "Working");
  EXPECT_EQ(events[2].node, scene.doc());
  EXPECT_EQ(events[2].time, BaseTime(7, 30));
  EXPECT_EQ(events[3].node, scene["P"]);
}

TEST_F(HostEventsTest, AnInnerRecorderTakesOverUntilItGoes) {
  hostctl::HostEventRecorder outer;
  StatusSetText("outer");
  {
    hostctl::HostEventRecorder inner;
    StatusSetSpin();
    // While the inner recorder lives, events go only to it: the outer one never sees the spin.
    EXPECT_EQ(Kinds(inner), std::vector<HostEventKind>{HostEventKind::status_spin});
  }
  StatusClear();
  EXPECT_EQ(Kinds(outer), (std::vector<HostEventKind>{HostEventKind::status_text, HostEventKind::status_clear}));
}

TEST_F(HostEventsTest, NothingIsKeptWithoutARecorder) {
  // A text shown before any recorder exists is not recorded by one made afterwards.
  StatusSetText("unseen");
  hostctl::HostEventRecorder recorder;
  EXPECT_TRUE(recorder.events().empty());
}

}  // namespace
