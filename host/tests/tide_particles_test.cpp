// The particle system: the master hook of a document, the library, and the
// groups a particle source lists in both request forms.
#include <gtest/gtest.h>

#include <cstddef>

#include "hostctl/host.h"
#include "hostctl/particle_system.h"
#include "hostctl/scene_fixture.h"
#include "hostsdk/hostsdk.h"

namespace {

class TideSystemTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Two particles are set up: 0 at (1,2,3) and 1 at (4,5,6) with track flag 0; particle 0's flag
    // reads back as 1. Group 0 chains particles 1 then 0, and group 1 is empty.
    ASSERT_TRUE(hostctl::SetTideSystem(scene_.doc(), {{LVector(1, 2, 3)}, {LVector(4, 5, 6), 0}}, {{1, 0}, {}}));
    // The source lists group indices 1, 7 and 0. The array test sees them in that order: the empty
    // group, null for 7 (no such group), and the chain 1,0.
    hostctl::SetTideSourceGroups(scene_["S"], {1, 7, 0});
    master_ = scene_.doc()->FindSceneHook(ID_TIDE_MASTER);
    ASSERT_NE(master_, nullptr);
    lib_ = reinterpret_cast<const TideLibrary*>(
        CheckLib(LIBRARY_TIDE, static_cast<LONG>(offsetof(TideLibrary, GetFirstNode)), nullptr));
    ASSERT_NE(lib_, nullptr);
  }
  // The particle numbers of a group's chain.
  std::vector<LONG> Chain(const TideGroup* group) const {
    std::vector<LONG> numbers;
    // Follows the next links from the group's first node until null, so a group with no particles
    // yields an empty vector.
    for (const TideParticleNode* n = lib_->GetFirstNode(group); n; n = n->next) numbers.push_back(n->particle);
    return numbers;
  }

  // guard_ is declared before scene_, so it is constructed first and destroyed last, around the
  // scene's whole lifetime.
  hostctl::TideGuard guard_;
  hostctl::SceneFixture scene_{{hostctl::Obj("S", HOST_OBJECT_TIDE_SOURCE)}};
  BaseSceneHook* master_ = nullptr;
  const TideLibrary* lib_ = nullptr;
};

// A particle number past the two set up (2) reads back as the zero vector. A document with no tide
// source has no master hook at all.
TEST_F(TideSystemTest, TheMasterKnowsItsParticlesByNumber) {
  EXPECT_EQ(master_->GetType(), ID_TIDE_MASTER);
  EXPECT_EQ(lib_->GetParticleCount(master_), 2);
  EXPECT_EQ(lib_->GetPosition(master_, 1), LVector(4, 5, 6));
  EXPECT_EQ(lib_->GetTrackFlag(master_, 0), 1);
  EXPECT_EQ(lib_->GetTrackFlag(master_, 1), 0);
  EXPECT_EQ(lib_->GetPosition(master_, 2), LVector());
  hostctl::SceneFixture bare({hostctl::Obj("N")});
  EXPECT_EQ(bare.doc()->FindSceneHook(ID_TIDE_MASTER), nullptr);
}

TEST_F(TideSystemTest, TheSourceListsItsGroupsInAnArray) {
  TideGroupArray* array = lib_->AllocGroupArray();
  ASSERT_NE(array, nullptr);
  TideGroupRequest request{TIDE_REQUEST_GROUP_ARRAY, master_, array};
  // In the array form, the source fills a library-allocated array that the caller later releases
  // with FreeGroupArray.
  EXPECT_TRUE(scene_["S"]->Message(MSG_TIDE_GROUPS, &request));
  ASSERT_EQ(lib_->GetGroupArrayCount(array), 3);
  EXPECT_TRUE(Chain(lib_->GetGroupArrayEntry(array, 0)).empty());
  EXPECT_EQ(lib_->GetGroupArrayEntry(array, 1), nullptr);
  EXPECT_EQ(Chain(lib_->GetGroupArrayEntry(array, 2)), (std::vector<LONG>{1, 0}));
  lib_->FreeGroupArray(array);
  // FreeGroupArray clears the caller's pointer, and the live array count dropping to 0 shows the
  // array was released.
  EXPECT_EQ(array, nullptr);
  EXPECT_EQ(hostctl::GetTideStats().live_group_arrays, 0);
}

// In the list form, the source allocates one memory block for list.groups, seen as live_blocks
// rising by one. The sender frees it through the OS table. TideRequests records which request
// forms arrived, here only the list form.
TEST_F(TideSystemTest, TheSourceListsItsGroupsInABlockTheSenderFrees) {
  const std::int64_t blocks = hostctl::GetAllocStats().live_blocks;
  TideGroupList list;
  TideGroupRequest request{TIDE_REQUEST_GROUP_LIST, master_, &list};
  EXPECT_TRUE(scene_["S"]->Message(MSG_TIDE_GROUPS, &request));
  ASSERT_EQ(list.count, 3);
  EXPECT_EQ(Chain(list.groups[2]), (std::vector<LONG>{1, 0}));
  EXPECT_EQ(hostctl::GetAllocStats().live_blocks, blocks + 1);
  hostctl::OsTable()->Free(list.groups);
  EXPECT_EQ(hostctl::TideRequests(), (std::vector<LONG>{TIDE_REQUEST_GROUP_LIST}));
}

struct RefusedCase {
  const char* name;
  LONG request;
  bool other_master;  // the request names no master of the source's document
};
void PrintTo(const RefusedCase& c, std::ostream* os) { *os << c.name; }

class TideRefusedTest : public TideSystemTest, public ::testing::WithParamInterface<RefusedCase> {};

TEST_P(TideRefusedTest, TheSourceListsNothing) {
  TideGroupList list;
  TideGroupRequest request{GetParam().request, GetParam().other_master ? nullptr : master_, &list};
  EXPECT_FALSE(scene_["S"]->Message(MSG_TIDE_GROUPS, &request));
  EXPECT_EQ(list.groups, nullptr);
}

INSTANTIATE_TEST_SUITE_P(Requests, TideRefusedTest,
                         ::testing::Values(RefusedCase{"UnknownRequest", 1000005, false},
                                           RefusedCase{"AnotherMaster", TIDE_REQUEST_GROUP_LIST, true}),
                         [](const auto& param_info) { return std::string(param_info.param.name); });

// Once the library is marked as not installed, CheckLib returns null even when asked with an
// offset of 0.
TEST_F(TideSystemTest, WithoutTheLibraryCheckLibFindsNothing) {
  hostctl::SetTideLibraryInstalled(false);
  EXPECT_EQ(CheckLib(LIBRARY_TIDE, 0, nullptr), nullptr);
}

}  // namespace
