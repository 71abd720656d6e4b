// A container's index under IDs a file chose to crowd one place of a fixed
// hash: the keyed slots spread them, and lookups answer as for any IDs.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "container_index.h"
#include "hostctl/hyperfile.h"
#include "hostctl/scene.h"
#include "hostctl/scene_file.h"
#include "support/container_scene.h"

namespace {

// The longest way an insert walks from its slot to a free one, filling a
// table of 2 * ids.size() slots as the container's index does; a walk past
// kGiveUp answers at once.
constexpr std::size_t kGiveUp = 1000;
std::size_t LongestWalk(const std::vector<LONG>& ids, std::uint64_t key) {
  const std::size_t size = std::bit_ceil(2 * ids.size());
  std::vector<bool> taken(size);
  std::size_t longest = 0;
  for (LONG id : ids) {
    std::size_t at = hostimpl::ContainerIndexSlot(id, key, size - 1);
    std::size_t walked = 0;
    for (; taken[at]; at = (at + 1) & (size - 1)) {
      if (++walked > kGiveUp) return walked;
    }
    taken[at] = true;
    longest = std::max(longest, walked);
  }
  return longest;
}

// Crowded under a fixed hash, every one of them would walk past all before
// it (tens of thousands of slots); spread, the longest walk is a few dozen.
TEST(ContainerIndexSlotTest, IdsCrowdedForAFixedHashAreSpread) {
  const std::vector<LONG> crowded = container_scene::IdsOnNeighbouringSlots(30000);
  for (std::uint64_t key : {std::uint64_t{0}, std::uint64_t{0x5DEECE66D}, hostimpl::ContainerIndexKey()}) {
    EXPECT_LT(LongestWalk(crowded, key), 200u) << "key " << key;
  }
}

// Keys differ: the same ID lands on other slots under another key, so a file
// cannot learn the slots from another process.
TEST(ContainerIndexSlotTest, TheKeyMovesTheSlots) {
  const std::vector<LONG> ids = container_scene::SequentialIds(64);
  std::size_t moved = 0;
  for (LONG id : ids) {
    if (hostimpl::ContainerIndexSlot(id, 1, 0xFFFF) != hostimpl::ContainerIndexSlot(id, 2, 0xFFFF)) ++moved;
  }
  EXPECT_GT(moved, 60u);
}

// Spread IDs cost the index a few slots looked at per lookup or insert;
// crowded ones cost as many as there are IDs before them.
constexpr std::uint64_t kSpreadProbesPerId = 20;

// Every crowded ID reads back its own value after a load, including those
// absent: the index answers as it answers for sequential IDs, and the load
// and the lookups together look at a few slots per ID, not at every ID
// before it.
TEST(ContainerIndexLoadTest, CrowdedIdsReadBackTheirValues) {
  hostctl::SceneGuard scene;
  const std::vector<LONG> ids = container_scene::IdsOnNeighbouringSlots(5000);
  const std::vector<std::uint8_t> bytes = container_scene::SceneWithIds(ids);
  ASSERT_FALSE(bytes.empty());
  std::string error;
  const hostimpl::ContainerIndexProbeCount count;
  const std::uint64_t probes_before = hostimpl::ContainerIndexProbes();
  BaseDocument* doc = container_scene::ReadScene(bytes, &error);
  ASSERT_NE(doc, nullptr) << error;
  const BaseContainer* bc = doc->GetFirstObject()->GetDataInstance();
  ASSERT_EQ(bc->GetCount(), static_cast<LONG>(ids.size()));
  for (std::size_t k = 0; k < ids.size(); ++k) {
    ASSERT_EQ(bc->GetIndexId(static_cast<LONG>(k)), ids[k]);
    ASSERT_EQ(bc->GetReal(ids[k], -1.0), 0.5 * static_cast<Real>(k));
  }
  EXPECT_LT(hostimpl::ContainerIndexProbes() - probes_before, kSpreadProbesPerId * ids.size());
  LONG absent = ids[0];
  while (std::find(ids.begin(), ids.end(), absent) != ids.end()) ++absent;
  EXPECT_EQ(bc->GetDataPointer(absent), nullptr);
  BaseDocument::Free(doc);
}

// `count` positive IDs that the slots of `key` send to slot 0 of every table
// of up to 4096 slots: crowded for an index keyed with `key` alone.
std::vector<LONG> IdsOnSlotZero(std::size_t count, std::uint64_t key) {
  std::vector<LONG> ids;
  for (LONG id = 1; ids.size() < count; ++id) {
    if (hostimpl::ContainerIndexSlot(id, key, 4095) == 0) ids.push_back(id);
  }
  return ids;
}

// Slots a container's index looks at while a real goes in under each ID,
// in order, and each is looked up again.
std::uint64_t ProbesOfAContainerOf(const std::vector<LONG>& ids) {
  const hostimpl::ContainerIndexProbeCount count;
  const std::uint64_t before = hostimpl::ContainerIndexProbes();
  BaseContainer bc;
  for (std::size_t k = 0; k < ids.size(); ++k) bc.SetReal(ids[k], static_cast<Real>(k));
  for (std::size_t k = 0; k < ids.size(); ++k) EXPECT_EQ(bc.GetReal(ids[k], -1.0), static_cast<Real>(k));
  return hostimpl::ContainerIndexProbes() - before;
}

// The container places its IDs with the process's key: IDs chosen to crowd
// one slot under that key meet each other there (each lookup walks past
// those before it), while IDs crowded under any other key, as a file could
// choose them without knowing it, spread.
TEST(ContainerIndexKeyTest, TheContainersSlotsComeFromTheProcesssKey) {
  constexpr std::size_t kIds = 400;
  const std::uint64_t key = hostimpl::ContainerIndexKey();
  EXPECT_GT(ProbesOfAContainerOf(IdsOnSlotZero(kIds, key)), kIds * kIds / 4);
  for (std::uint64_t other : {std::uint64_t{0}, key + 1, ~key}) {
    EXPECT_LT(ProbesOfAContainerOf(IdsOnSlotZero(kIds, other)), kSpreadProbesPerId * kIds) << "key " << other;
  }
}

// The count is the tests' instrument: lookups and inserts count nothing
// unless a test asks, and count again once one does.
TEST(ContainerIndexProbeCountTest, LookupsCountOnlyWhileACountIsAsked) {
  const std::vector<LONG> ids = container_scene::SequentialIds(64);
  const std::uint64_t before = hostimpl::ContainerIndexProbes();
  BaseContainer bc;
  for (std::size_t k = 0; k < ids.size(); ++k) bc.SetReal(ids[k], static_cast<Real>(k));
  for (LONG id : ids) EXPECT_GE(bc.GetReal(id, -1.0), 0.0);
  EXPECT_EQ(hostimpl::ContainerIndexProbes(), before) << "counted while no count was asked for";
  EXPECT_GT(ProbesOfAContainerOf(ids), 0u) << "a count asked for counted nothing";
}

}  // namespace
