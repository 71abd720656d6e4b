/*
 * Tests the scripted popup menu: each choice queued with PushPopupChoice answers one later
 * ShowPopupMenu, in order, as a 1-based line of menu_ (ids 7, 3, 11), and Popups() records the
 * calls.
 */
#include <gtest/gtest.h>

#include "hostctl/popup.h"

namespace {

class PopupTest : public ::testing::Test {
 protected:
  PopupTest() {
    menu_.SetString(7, "first");
    menu_.SetString(3, "second");
    menu_.SetString(11, "third");
  }
  hostctl::PopupGuard guard_;
  BaseContainer menu_;
};

TEST_F(PopupTest, ScriptedLinesAnswerTheirEntryIdsInOrder) {
  hostctl::PushPopupChoice(2);
  hostctl::PushPopupChoice(3);
  LONG chosen = -1;
  EXPECT_EQ(ShowPopupMenu(nullptr, POPUP_AT_MOUSE, POPUP_AT_MOUSE, menu_, 3, &chosen), 3);
  EXPECT_EQ(chosen, 3);
  EXPECT_EQ(ShowPopupMenu(nullptr, 0, 0, menu_, 0, nullptr), 11);
  EXPECT_EQ(hostctl::Popups().shown, 2);
}

TEST_F(PopupTest, DismissalAndMissingLinesAnswerZero) {
  hostctl::PushPopupChoice(0);
  hostctl::PushPopupChoice(4);
  hostctl::PushPopupChoice(-1);
  for (int i = 0; i < 4; ++i) {  // the fourth menu has no scripted answer left
    LONG chosen = -1;
    EXPECT_EQ(ShowPopupMenu(nullptr, 0, 0, menu_, 0, &chosen), 0);
    EXPECT_EQ(chosen, 0);
  }
}

// The record keeps the last call's arguments; a null parent is recorded as no parent.
TEST_F(PopupTest, RecordsWhatWasShown) {
  ShowPopupMenu(nullptr, POPUP_AT_MOUSE, 5, menu_, 3, nullptr);
  const auto& rec = hostctl::Popups();
  EXPECT_EQ(rec.last_menu, menu_);
  EXPECT_EQ(rec.last_x, POPUP_AT_MOUSE);
  EXPECT_EQ(rec.last_y, 5);
  EXPECT_EQ(rec.last_flags, 3);
  EXPECT_FALSE(rec.last_had_parent);
}

}  // namespace
