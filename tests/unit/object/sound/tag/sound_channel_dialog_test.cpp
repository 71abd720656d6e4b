// The modal channel question: which layout it loads and what each command
// the user gives answers.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "hostctl/dialogs.h"
#include "object/sound/tag/soundvartag_channeldialog.h"
#include "unit/object/module/module_folder.h"
#include "unit/object/module/module_state_guard.h"

namespace {

class ChannelDialogTest : public ::testing::Test {
 protected:
  // The modal script is reset on both construction and destruction, so steps from one test never
  // reach another.
  ChannelDialogTest() { hostctl::ResetDialogScript(); }
  ~ChannelDialogTest() override { hostctl::ResetDialogScript(); }
  // The layouts are the module's resources: a fresh process has none until
  // the module's folder is bound.
  void SetUp() override { ASSERT_TRUE(ModuleFolder::ActivateBuilt()); }

  ModuleStateGuard module_state_;

  // Opens the dialog modally as the tag does, the user giving `commands`.
  static LONG Ask(LONG channels, const std::vector<LONG>& commands, Bool* opened = nullptr) {
    // Each user command becomes one scripted command step, given to the modal loop in order.
    std::vector<hostctl::ModalStep> steps;
    for (LONG id : commands) steps.push_back({hostctl::ModalStepKind::command, id});
    hostctl::ScriptModal(std::move(steps));
    SoundInput_Ask_Channel_Dialog dialog(channels);
    const Bool was_opened = dialog.Open(DLG_TYPE_MODAL, 0, -1, -1, 0, 0);
    if (opened) *opened = was_opened;
    // A modal dialog must be closed again by the time Open returns.
    EXPECT_FALSE(dialog.IsOpen());
    return dialog.result;
  }
};

struct CommandCase {
  const char* name;
  LONG command;
  LONG expected;
};

class ChannelDialogCommands : public ChannelDialogTest, public ::testing::WithParamInterface<CommandCase> {};

TEST_P(ChannelDialogCommands, EveryCommandClosesWithItsAnswer) {
  // The trailing 500100 would answer 1 if the first command left the dialog open. Every expected
  // value therefore proves that the first command closed it. A three-channel question loads
  // resource 500003.
  EXPECT_EQ(Ask(3, {GetParam().command, 500100}), GetParam().expected);
  EXPECT_EQ(hostctl::LoadedDialogResources(), std::vector<LONG>{500003});
}

// Commands 500100 to 500107 answer channels 1 to 8 (500100 + k gives k + 1), and 500108 cancels
// with 0. Ids outside that range close the dialog with -1.
INSTANTIATE_TEST_SUITE_P(Commands, ChannelDialogCommands,
                         ::testing::Values(CommandCase{"FirstChannel", 500100, 1},
                                           CommandCase{"SecondChannel", 500101, 2},
                                           CommandCase{"EighthChannel", 500107, 8},
                                           CommandCase{"Cancel", 500108, 0},
                                           CommandCase{"BelowTheButtons", 500099, -1},
                                           CommandCase{"AboveTheButtons", 500109, -1}),
                         [](const ::testing::TestParamInfo<CommandCase>& param_info) {
                           return std::string(param_info.param.name);
                         });

TEST_F(ChannelDialogTest, NoAnswerWhenTheScriptEnds) {
  Bool opened = FALSE;
  // With no commands scripted, the dialog opens but closes without an answer, keeping the initial
  // -1. An eight-channel question loads resource 500008.
  EXPECT_EQ(Ask(8, {}, &opened), -1);
  EXPECT_TRUE(opened);
  EXPECT_EQ(hostctl::LoadedDialogResources(), std::vector<LONG>{500008});
}

TEST_F(ChannelDialogTest, CountsWithoutALayoutDoNotOpen) {
  // 0, 1 and 9 channels have no layout, so the dialog does not open, the answer stays -1, and no
  // resource is loaded.
  for (LONG channels : {0, 1, 9}) {
    Bool opened = TRUE;
    EXPECT_EQ(Ask(channels, {500100}), -1);
    Ask(channels, {}, &opened);
    EXPECT_FALSE(opened) << channels;
    // Clears the steps the unopened dialog never consumed before the next count is tried.
    hostctl::ResetDialogScript();
  }
  EXPECT_TRUE(hostctl::LoadedDialogResources().empty());
}

}  // namespace
