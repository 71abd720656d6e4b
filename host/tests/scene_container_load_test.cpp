// Containers read from scene files: the loader makes room for a container's
// entries before it reads them, believing the stored count only as far as the
// rest of the file can hold entries; what it reads is the container written.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "failing_new.h"
#include "hostctl/hyperfile.h"
#include "hostctl/scene.h"
#include "hostctl/scene_file.h"
#include "support/case_print.h"
#include "support/container_scene.h"
#include "support/param_name.h"
#include "support/sparse_file.h"
#include "support/temp_dir.h"

namespace {

using container_scene::ClaimCount;
using container_scene::kFirstNumberId;
using container_scene::kFirstSubNumberId;
using container_scene::kSubContainerId;
using container_scene::SceneWithEntries;
using param_print::PrintTo;

struct LoadResult {
  BaseDocument* doc = nullptr;
  std::string error;
  std::size_t largest_request = 0;
};

// Loads the bytes with every request above `ceiling` refused, noting the
// largest request.
LoadResult Load(const std::vector<std::uint8_t>& bytes, std::size_t ceiling) {
  LoadResult result;
  HyperFile* hf = hostctl::NewReadingHyperFile(bytes);
  if (!hf) return result;
  {
    failing_new::Guard guard;
    failing_new::ResetLargestRequest(ceiling);
    result.doc = hostctl::ReadDocument(hf, &result.error);
    result.largest_request = failing_new::LargestRequest();
  }
  HyperFile::Free(hf);
  return result;
}

struct ClaimCase {
  std::string name;
  LONG outer;  // entries written
  LONG inner;
  LONG first_id;  // the container whose count is rewritten
  LONG claimed;
};

class ContainerCountClaimTest : public ::testing::TestWithParam<ClaimCase> {
 protected:
  hostctl::SceneGuard scene_;
};

// Room beyond what the file can hold would be a request of many times its
// size; the load is refused with an error, and nothing larger is asked for
// than a few times the file.
TEST_P(ContainerCountClaimTest, AClaimBeyondTheFileCostsNoMoreThanTheFile) {
  const ClaimCase& c = GetParam();
  std::vector<std::uint8_t> bytes = SceneWithEntries(c.outer, c.inner);
  ASSERT_FALSE(bytes.empty());
  const LONG stored = c.first_id == kFirstNumberId ? c.outer + 1 : c.inner;
  ASSERT_TRUE(ClaimCount(bytes, c.first_id, stored, c.claimed));
  const std::int64_t nodes_before = hostctl::LiveNodesTotal();

  LoadResult result = Load(bytes, std::size_t{256} << 20);

  EXPECT_EQ(result.doc, nullptr);
  EXPECT_FALSE(result.error.empty());
  EXPECT_LE(result.largest_request, 4 * bytes.size());
  EXPECT_EQ(hostctl::LiveNodesTotal(), nodes_before);
  BaseDocument::Free(result.doc);
}

INSTANTIATE_TEST_SUITE_P(
    Claims, ContainerCountClaimTest,
    ::testing::Values(ClaimCase{"LargestCountOfTheObjectsContainer", 40, 3, kFirstNumberId, MAXLONGl},
                      ClaimCase{"MillionsOfEntriesInTheObjectsContainer", 40, 3, kFirstNumberId, 50000000},
                      ClaimCase{"LargestCountOfASubContainer", 3, 40, kFirstSubNumberId, MAXLONGl}),
    ParamName());

// A container inside one that claims the largest count claims it too: each
// is believed only as far as the file goes.
TEST(ContainerCountClaimBothTest, NestedClaimsCostNoMoreThanTheFile) {
  hostctl::SceneGuard scene;
  std::vector<std::uint8_t> bytes = SceneWithEntries(40, 40);
  ASSERT_TRUE(ClaimCount(bytes, kFirstNumberId, 41, MAXLONGl));
  ASSERT_TRUE(ClaimCount(bytes, kFirstSubNumberId, 40, MAXLONGl));
  LoadResult result = Load(bytes, std::size_t{256} << 20);
  EXPECT_EQ(result.doc, nullptr);
  EXPECT_FALSE(result.error.empty());
  EXPECT_LE(result.largest_request, 4 * bytes.size());
  BaseDocument::Free(result.doc);
}

// A document whose object's container nests `levels` containers deep: each
// level holds `per_level` whole numbers (IDs from LevelFirstId) and then the
// next, the innermost `innermost` numbers (IDs from kInnermostFirstId).
constexpr LONG kInnermostFirstId = 550001;
LONG LevelFirstId(LONG level) { return 440001 + 1000 * level; }

std::vector<std::uint8_t> NestedScene(LONG levels, LONG per_level, LONG innermost) {
  BaseContainer nest;
  for (LONG k = 0; k < innermost; ++k) nest.SetLong(kInnermostFirstId + k, k);
  for (LONG level = levels - 1; level >= 1; --level) {
    BaseContainer outer;
    for (LONG k = 0; k < per_level; ++k) outer.SetLong(LevelFirstId(level) + k, k);
    outer.SetContainer(kSubContainerId, nest);
    nest = outer;
  }
  return container_scene::SceneWithOneObject([per_level, &nest](BaseObject& op) {
    BaseContainer* bc = op.GetDataInstance();
    for (LONG k = 0; k < per_level; ++k) bc->SetLong(LevelFirstId(0) + k, k);
    bc->SetContainer(kSubContainerId, nest);
    return true;
  });
}

// Every level of a deep nest claims the largest count, with the file's bulk
// in the innermost: each level alone may believe the rest of the file, but
// what all of them make room for together stays within it, so the load holds
// no more than a few times the file at once.
TEST(ContainerCountClaimNestTest, ClaimsAtEveryLevelTogetherCostNoMoreThanTheFile) {
  hostctl::SceneGuard scene;
  constexpr LONG kLevels = 10;
  constexpr LONG kPerLevel = 3;
  std::vector<std::uint8_t> bytes = NestedScene(kLevels, kPerLevel, 3000);
  ASSERT_FALSE(bytes.empty());
  for (LONG level = 0; level < kLevels - 1; ++level) {
    ASSERT_TRUE(ClaimCount(bytes, LevelFirstId(level), kPerLevel + 1, MAXLONGl)) << "level " << level;
  }
  ASSERT_TRUE(ClaimCount(bytes, kInnermostFirstId, 3000, MAXLONGl));
  HyperFile* hf = hostctl::NewReadingHyperFile(bytes);
  ASSERT_NE(hf, nullptr);
  std::string error;
  std::size_t held = 0;
  BaseDocument* doc = nullptr;
  {
    failing_new::Guard guard;
    failing_new::ResetPeakLiveBytes();
    const std::size_t before = failing_new::LiveBytes();
    doc = hostctl::ReadDocument(hf, &error);
    held = failing_new::PeakLiveBytes() - before;
  }
  HyperFile::Free(hf);
  EXPECT_EQ(doc, nullptr);
  EXPECT_FALSE(error.empty());
  EXPECT_LE(held, 12 * bytes.size()) << "file of " << bytes.size() << " bytes";
  BaseDocument::Free(doc);
}

// A sparse file of a gigabyte whose document settings claim the largest
// count: the bytes there could hold a hundred million entries, yet the room
// made before the first entry is read is a small fixed block.
TEST(ContainerCountClaimSparseTest, ALargeEmptyFileBuysNoRoom) {
  hostctl::SceneGuard scene;
  const std::vector<std::uint8_t> bytes = container_scene::SceneWithPlaybackClaim(MAXLONGl);
  ASSERT_FALSE(bytes.empty());

  TempDir dir;
  ASSERT_TRUE(dir.ok());
  const std::string path = (dir.path() / "sparse.scene").string();
  ASSERT_TRUE(WriteSparseFile(path, bytes, std::uint64_t{1} << 30));

  std::string error;
  std::size_t largest = 0;
  BaseDocument* doc = nullptr;
  {
    failing_new::Guard guard;
    failing_new::ResetLargestRequest(std::size_t{256} << 20);
    doc = hostctl::LoadDocument(Filename(path.c_str()), &error);
    largest = failing_new::LargestRequest();
  }
  EXPECT_EQ(doc, nullptr);
  EXPECT_FALSE(error.empty());
  EXPECT_LE(largest, std::size_t{1} << 20);
  BaseDocument::Free(doc);
}

// Sizes around the one from which a container keeps an index: every entry
// read back in its place, with its value.
class ContainerLoadTest : public ::testing::TestWithParam<LONG> {
 protected:
  hostctl::SceneGuard scene_;
};

TEST_P(ContainerLoadTest, EveryEntryComesBackInOrder) {
  const LONG outer = GetParam();
  const std::vector<std::uint8_t> bytes = SceneWithEntries(outer, outer / 2);
  ASSERT_FALSE(bytes.empty());
  LoadResult result = Load(bytes, 0);
  ASSERT_NE(result.doc, nullptr) << result.error;
  const BaseContainer* bc = result.doc->GetFirstObject()->GetDataInstance();
  ASSERT_EQ(bc->GetCount(), outer + 1);
  for (LONG k = 0; k < outer; ++k) {
    ASSERT_EQ(bc->GetIndexId(k), kFirstNumberId + k);
    ASSERT_EQ(bc->GetReal(kFirstNumberId + k, -1.0), 0.5 * k);
  }
  const BaseContainer sub = bc->GetContainer(kSubContainerId);
  ASSERT_EQ(sub.GetCount(), outer / 2);
  for (LONG k = 0; k < outer / 2; ++k) ASSERT_EQ(sub.GetLong(kFirstSubNumberId + k, -1), k);
  BaseDocument::Free(result.doc);
}

INSTANTIATE_TEST_SUITE_P(Sizes, ContainerLoadTest, ::testing::Values(1, 31, 32, 33, 64, 65, 5000),
                         [](const ::testing::TestParamInfo<LONG>& entries) {
                           return "Entries" + std::to_string(entries.param);
                         });

}  // namespace
