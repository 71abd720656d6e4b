/*
 * Tests popup menus built from the module's strings: each id is looked up and becomes one menu
 * line, the host shows the menu at the mouse, and its answer is turned into the result. hostctl
 * queues the user's choices ahead of time with PushPopupChoice and records the last menu shown.
 * The list form numbers lines from 1 and the array form from 0.
 */
#include <gtest/gtest.h>

#include "hostctl/popup.h"
#include "support/string_print.h"
#include "unit/object/module/module_folder.h"
#include "unit/object/module/module_state_guard.h"

namespace {

class PopupTest : public ::testing::Test {
 protected:
  void SetUp() override {
    module_.WriteStrings("101 Cut\n102 Copy\n103 Paste\n");
    ASSERT_TRUE(module_.Activate());
  }
  const BaseContainer& LastMenu() const { return hostctl::Popups().last_menu; }

  ModuleStateGuard state_;
  hostctl::PopupGuard popups_;
  ModuleFolder module_;
};

TEST_F(PopupTest, ListedIdsAnswerTheChosenLineFromOne) {
  hostctl::PushPopupChoice(2);
  // Lines are stored under 900001 upward with the module's texts. Choice 2 comes back as 2, and
  // choice 0, a dismissed menu, answers 0.
  EXPECT_EQ(popup(101, 102, 103), 2);
  ASSERT_EQ(LastMenu().GetCount(), 3);
  EXPECT_EQ(LastMenu().GetString(900001), String("Cut"));
  EXPECT_EQ(LastMenu().GetString(900002), String("Copy"));
  EXPECT_EQ(LastMenu().GetString(900003), String("Paste"));
  EXPECT_EQ(hostctl::Popups().last_x, POPUP_AT_MOUSE);
  EXPECT_EQ(hostctl::Popups().last_y, POPUP_AT_MOUSE);
  EXPECT_EQ(hostctl::Popups().last_flags, 3);
  EXPECT_FALSE(hostctl::Popups().last_had_parent);

  hostctl::PushPopupChoice(0);
  EXPECT_EQ(popup(101, 102, 103), 0);
}

TEST_F(PopupTest, ElevenIdsReachTheLastLine) {
  hostctl::PushPopupChoice(11);
  // Eleven ids fill lines up to 900011.
  EXPECT_EQ(popup(101, 102, 103, 101, 102, 103, 101, 102, 103, 101, 103), 11);
  EXPECT_EQ(LastMenu().GetString(900011), String("Paste"));
  hostctl::PushPopupChoice(1);
  EXPECT_EQ(popup(102), 1);
}

TEST_F(PopupTest, ArrayFormCountsFromZeroSoFirstAndDismissedAgree) {
  const LONG ids[] = {101, 103};
  hostctl::PushPopupChoice(1);
  hostctl::PushPopupChoice(2);
  hostctl::PushPopupChoice(0);
  // Lines are stored under 900000 upward, and the answer is the choice minus one, never below 0.
  // So choices 1, 2 and 0 give 0, 1 and 0: the first line and a dismissed menu both answer 0.
  EXPECT_EQ(popup(ids, 2), 0);
  EXPECT_EQ(LastMenu().GetString(900000), String("Cut"));
  EXPECT_EQ(LastMenu().GetString(900001), String("Paste"));
  EXPECT_EQ(popup(ids, 2), 1);
  EXPECT_EQ(popup(ids, 2), 0);
  EXPECT_EQ(hostctl::Popups().shown, 3);
}

TEST_F(PopupTest, ArrayFormWithoutLinesShowsNothing) {
  const LONG ids[] = {101};
  hostctl::PushPopupChoice(1);
  // A count of zero or below, or null ids, answers 0 without showing a menu, so the pushed choice
  // is never taken.
  EXPECT_EQ(popup(ids, 0), 0);
  EXPECT_EQ(popup(ids, -4), 0);
  EXPECT_EQ(popup(nullptr, 3), 0);
  EXPECT_EQ(hostctl::Popups().shown, 0);
}

}  // namespace
