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

namespace {

using container_scene::kFirstNumberId;
using container_scene::kFirstSubNumberId;
using container_scene::kSubContainerId;
using container_scene::SceneWithEntries;
using param_print::PrintTo;

// The stream's bytes of a LONG: its type tag and its four bytes.
std::vector<std::uint8_t> StoredLong(LONG v) {
  const auto u = static_cast<std::uint32_t>(v);
  return {1, static_cast<std::uint8_t>(u), static_cast<std::uint8_t>(u >> 8), static_cast<std::uint8_t>(u >> 16),
          static_cast<std::uint8_t>(u >> 24)};
}

// Rewrites the count in front of the container whose first entry has ID
// first_id; false when the file holds no such container.
bool ClaimCount(std::vector<std::uint8_t>& bytes, LONG first_id, LONG stored, LONG claimed) {
  std::vector<std::uint8_t> pattern = StoredLong(stored);
  const std::vector<std::uint8_t> id = StoredLong(first_id);
  pattern.insert(pattern.end(), id.begin(), id.end());
  const auto at = std::search(bytes.begin(), bytes.end(), pattern.begin(), pattern.end());
  if (at == bytes.end()) return false;
  const std::vector<std::uint8_t> count = StoredLong(claimed);
  std::copy(count.begin(), count.end(), at);
  return true;
}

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
