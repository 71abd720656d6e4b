/*
 * Drives the module's entry point plugin_main through its actions and checks the process-wide
 * state it keeps: the bound table t_HostOS, init_count, the folder in path_storage, the loaded
 * resource and old_handler. A system init comes first. Messages then load resources, and start
 * chains the crash handler. End releases the path and resources only when the count falls to zero.
 * ModuleStateGuard resets this state on both ends of each test.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "object/module/gravitation_entry.h"
#include "support/string_print.h"
#include "unit/object/module/module_state_guard.h"

namespace {

// The folder the build copies the module's res/ into.
const Filename kModuleFolder(VANTREL_RES_PARENT);

class EntryTest : public ::testing::Test {
 protected:
  // The table goes in plugin_main's second argument and the folder in its fourth; the const_cast
  // only fits the folder to the parameter type.
  LONG InitSys(void* table, const Filename* folder) {
    return plugin_main(HOST_ACTION_INIT_SYS, table, nullptr, const_cast<Filename*>(folder));
  }
  LONG InitSys() { return InitSys(hostctl::OsTable(), &kModuleFolder); }
  // The message id travels in the pointer argument, widened through intptr_t so that negative ids
  // such as -7 keep their value.
  LONG Message(LONG id) {
    return plugin_main(HOST_ACTION_MESSAGE, reinterpret_cast<void*>(static_cast<intptr_t>(id)), nullptr,
                       nullptr);
  }
  LONG End() { return plugin_main(HOST_ACTION_END, nullptr, nullptr, nullptr); }

  ModuleStateGuard guard_;
};

struct ActionCase {
  LONG action;
  LONG answer;
};

class EntryActionTest : public EntryTest, public ::testing::WithParamInterface<ActionCase> {};

TEST_P(EntryActionTest, ActionsWithoutMeaningChangeNothing) {
  EXPECT_EQ(plugin_main(GetParam().action, nullptr, nullptr, nullptr), GetParam().answer);
  EXPECT_EQ(init_count, 0);
  EXPECT_EQ(t_HostOS, nullptr);
  EXPECT_EQ(path_storage, nullptr);
}

INSTANTIATE_TEST_SUITE_P(Actions, EntryActionTest,
                         ::testing::Values(ActionCase{0, -1}, ActionCase{4, 5}, ActionCase{5, -1},
                                           ActionCase{7, -1}, ActionCase{100, -1}, ActionCase{-1, -1},
                                           ActionCase{MINLONGl, -1}),
                         [](const auto& tc) {
                           // Test names allow only letters, digits and underscores, so a negative
                           // action is named by its magnitude. The value is widened to LLONG
                           // before negation because negating MINLONGl as a LONG overflows.
                           const LONG a = tc.param.action;
                           return a < 0 ? "minus" + std::to_string(-static_cast<LLONG>(a)) : "action" + std::to_string(a);
                         });

struct VersionCase {
  LONG version;
  LONG answer;
};

class EntryVersionTest : public EntryTest, public ::testing::WithParamInterface<VersionCase> {};

TEST_P(EntryVersionTest, SystemInitChecksTheHostVersion) {
  hostctl::SetApiVersion(GetParam().version);
  EXPECT_EQ(InitSys(), GetParam().answer);
  // The table is bound and the count raised whatever the answer.
  EXPECT_EQ(t_HostOS, hostctl::OsTable());
  EXPECT_EQ(init_count, 1);
  // A path is stored only when the version is accepted: 0 and 11999 are refused, while 12000
  // through 14025 all answer 1.
  EXPECT_EQ(path_storage != nullptr, GetParam().answer == 1);
  EXPECT_EQ(GetHostVersionfromsplinectrl(0), GetParam().version);
}

INSTANTIATE_TEST_SUITE_P(Versions, EntryVersionTest,
                         ::testing::Values(VersionCase{0, HOST_INIT_SYS_VERSION_REFUSED},
                                           VersionCase{11999, HOST_INIT_SYS_VERSION_REFUSED}, VersionCase{12000, 1},
                                           VersionCase{12999, 1}, VersionCase{13000, 1}, VersionCase{14024, 1},
                                           VersionCase{14025, 1}),
                         [](const auto& tc) { return "api" + std::to_string(tc.param.version); });

// Refused, but not as a host version it does not take: the version is one it takes.
TEST_F(EntryTest, SystemInitWithoutModulePathIsRefused) {
  // A null folder answers -1, yet the count is still raised to 1.
  EXPECT_EQ(InitSys(hostctl::OsTable(), nullptr), -1);
  EXPECT_EQ(path_storage, nullptr);
  EXPECT_EQ(init_count, 1);
}

TEST_F(EntryTest, SecondSystemInitNeitherRebindsNorReplacesThePath) {
  ASSERT_EQ(InitSys(), 1);
  HostOSTable other = *hostctl::OsTable();
  other.version = 11000;
  const Filename elsewhere("/elsewhere");
  // This table reports 11000, below any accepted version, yet the answer is 1 and the first init's
  // table and path stay in place.
  EXPECT_EQ(InitSys(&other, &elsewhere), 1);
  EXPECT_EQ(init_count, 2);
  EXPECT_EQ(t_HostOS, hostctl::OsTable());
  ASSERT_NE(path_storage, nullptr);
  EXPECT_EQ(*path_storage, kModuleFolder);
}

TEST_F(EntryTest, PathIsKeptAsTheHostPassedIt) {
  ASSERT_EQ(InitSys(), 1);
  EXPECT_EQ(GeGetPluginPath(), kModuleFolder);
}

TEST_F(EntryTest, PathAllocationFailureStillAnswersOne) {
  hostctl::AllocFailureGuard failures;
  // The first allocation is the path's, so it fails; init still answers 1 without a path, and the
  // end after it brings the count back to 0.
  hostctl::FailAllocationNumber(1);
  EXPECT_EQ(InitSys(), 1);
  EXPECT_EQ(path_storage, nullptr);
  EXPECT_EQ(End(), 1);
  EXPECT_EQ(init_count, 0);
}

TEST_F(EntryTest, EndThatLeavesTheCountAboveZeroReleasesNothing) {
  ASSERT_EQ(InitSys(), 1);
  ASSERT_EQ(InitSys(), 1);
  ASSERT_EQ(Message(HOST_MSG_INIT_RESOURCES), 1);
  // Two inits need two ends: the first end only lowers the count to 1, and the path and resources
  // are released when it reaches 0.
  EXPECT_EQ(End(), 1);
  EXPECT_EQ(init_count, 1);
  EXPECT_NE(path_storage, nullptr);
  EXPECT_TRUE(resource.IsLoaded());

  EXPECT_EQ(End(), 1);
  EXPECT_EQ(init_count, 0);
  EXPECT_EQ(path_storage, nullptr);
  EXPECT_FALSE(resource.IsLoaded());
}

TEST_F(EntryTest, PathIsTakenFromTheHostAllocator) {
  const auto before = hostctl::GetAllocStats();
  ASSERT_EQ(InitSys(), 1);
  EXPECT_EQ(hostctl::GetAllocStats().total_allocs, before.total_allocs + 1);
}

TEST_F(EntryTest, MessagesAnswerAsDocumented) {
  ASSERT_EQ(InitSys(), 1);
  // The start-activity message answers 1 without loading resources; only the init-resources
  // message loads them, and unknown ids answer -1.
  EXPECT_EQ(Message(HOST_MSG_STARTACTIVITY), 1);
  EXPECT_FALSE(resource.IsLoaded());
  EXPECT_EQ(Message(HOST_MSG_INIT_RESOURCES), 1);
  EXPECT_TRUE(resource.IsLoaded());
  EXPECT_EQ(Message(2), -1);
  EXPECT_EQ(Message(-7), -1);
}

TEST_F(EntryTest, ResourcesThatCannotBeLoadedRefuseTheMessage) {
  const Filename nowhere("/nonexistent/vantrel");
  ASSERT_EQ(InitSys(hostctl::OsTable(), &nowhere), 1);
  // With a folder that does not exist, init still answers 1, but loading the resources fails and a
  // string lookup then gives an empty String.
  EXPECT_EQ(Message(HOST_MSG_INIT_RESOURCES), -1);
  EXPECT_EQ(GeLoadString(10000), String());
}

TEST_F(EntryTest, StartChainsTheCrashHandlerAndEndPutsItBack) {
  ASSERT_EQ(InitSys(), 1);
  // Start puts SDKCrashHandler in the host table and keeps the replaced handler in old_handler. A
  // raised crash reaches that handler once with its text unchanged, and end puts it back.
  ASSERT_EQ(plugin_main(HOST_ACTION_START, nullptr, nullptr, nullptr), 1);
  EXPECT_EQ(hostctl::OsTable()->CrashHandler, &SDKCrashHandler);
  EXPECT_EQ(old_handler, &hostctl::HostCrashHandler);

  hostctl::RaiseCrash("segment fault at 0x10");
  ASSERT_EQ(hostctl::CrashReports().size(), 1u);
  EXPECT_EQ(hostctl::CrashReports()[0], "segment fault at 0x10");

  End();
  EXPECT_EQ(hostctl::OsTable()->CrashHandler, &hostctl::HostCrashHandler);
}

TEST_F(EntryTest, RepeatedStartDoesNotChainTheModuleToItself) {
  ASSERT_EQ(InitSys(), 1);
  plugin_main(HOST_ACTION_START, nullptr, nullptr, nullptr);
  plugin_main(HOST_ACTION_START, nullptr, nullptr, nullptr);
  // The second start must not record SDKCrashHandler as the previous handler; old_handler stays
  // the host's, and a crash gives exactly one report.
  EXPECT_EQ(old_handler, &hostctl::HostCrashHandler);
  hostctl::RaiseCrash("once");
  EXPECT_EQ(hostctl::CrashReports().size(), 1u);
}

TEST_F(EntryTest, CrashReportWithoutPreviousHandlerDoesNothing) {
  hostctl::OsTable()->CrashHandler = nullptr;
  ASSERT_EQ(InitSys(), 1);
  plugin_main(HOST_ACTION_START, nullptr, nullptr, nullptr);
  EXPECT_EQ(old_handler, nullptr);
  char text[] = "boom";
  SDKCrashHandler(text);
  EXPECT_TRUE(hostctl::CrashReports().empty());
  End();
  EXPECT_EQ(hostctl::OsTable()->CrashHandler, nullptr);
}

TEST_F(EntryTest, EndLeavesAForeignHandlerInPlace) {
  ASSERT_EQ(InitSys(), 1);
  plugin_main(HOST_ACTION_START, nullptr, nullptr, nullptr);
  // A captureless lambda converts to the handler's function pointer. Since the table no longer
  // holds SDKCrashHandler, end leaves it in place.
  static auto later_handler = [](char*) {};
  hostctl::OsTable()->CrashHandler = later_handler;
  End();
  EXPECT_EQ(hostctl::OsTable()->CrashHandler, later_handler);
}

TEST_F(EntryTest, StartRegistersAndSwitchesCountingOn) {
  ASSERT_EQ(InitSys(), 1);
  ASSERT_EQ(Message(HOST_MSG_INIT_RESOURCES), 1);
  EXPECT_EQ(plugin_main(HOST_ACTION_START, nullptr, nullptr, nullptr), 1);
  EXPECT_EQ(HostOS_punkt_Ge_pfeil_Alloc_enabled, 1);
}

TEST_F(EntryTest, HostVersionIgnoresItsArgument) {
  hostctl::SetApiVersion(13000);
  ASSERT_EQ(InitSys(), 1);
  // Whatever the argument, including the LONG extremes, the answer is the host's API version.
  for (LONG arg : {0, 1, -1, MAXLONGl, MINLONGl}) EXPECT_EQ(GetHostVersionfromsplinectrl(arg), 13000);
}

}  // namespace
