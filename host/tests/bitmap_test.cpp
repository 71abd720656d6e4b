/*
 * Loads TIFF files written into a temporary directory through BaseBitmap::Init and checks the
 * answer code, the size and each pixel. A refused load must leave the bitmap at zero by zero, and
 * GetPart copies a region only when it lies wholly inside. Alloc and Free are checked against the
 * host allocator's counts. Each test gets one fixture bitmap, allocated when the fixture is built
 * and freed in TearDown.
 */
#include <gtest/gtest.h>

#include <array>
#include <fstream>
#include <sstream>

#include "hostctl/host.h"
#include "hostsdk/hs_bitmap.h"
#include "support/param_name.h"
#include "support/temp_dir.h"
#include "tiff_fixture.h"

namespace {

class BitmapTest : public ::testing::Test {
 protected:
  // Each file path used below lies in dir_, so a directory that could not be made fails the test
  // before anything is written.
  void SetUp() override { ASSERT_TRUE(dir_.ok()); }
  // Free also sets the pointer to null, as the allocator test shows.
  void TearDown() override { BaseBitmap::Free(bmp_); }
  std::string File(const std::string& name) const { return (dir_.path() / name).string(); }
  // Returns Init's answer code, for example BITMAP_LOADED or BITMAP_MISSING.
  LONG Load(const std::string& name) { return bmp_->Init(Filename(File(name).c_str())); }

  TempDir dir_;
  // Declared before bmp_, so the guard already exists when bmp_ is allocated in its initializer.
  hostctl::AllocFailureGuard failures_;
  BaseBitmap* bmp_ = BaseBitmap::Alloc();
};

TEST_F(BitmapTest, ReadsEveryPixelOfATiff) {
  ASSERT_TRUE(WriteTestTiff(File("a.tif"), 5, 3));
  ASSERT_EQ(Load("a.tif"), BITMAP_LOADED);
  EXPECT_EQ(bmp_->GetBw(), 5);
  EXPECT_EQ(bmp_->GetBh(), 3);
  for (LONG y = 0; y < 3; ++y) {
    for (LONG x = 0; x < 5; ++x) EXPECT_EQ(bmp_->GetPixel(x, y), TestPixel(x, y)) << x << "," << y;
  }
  // Reads outside the image give 0: x == 5 is one past the last column of a width of 5, and x ==
  // -1 is before the first.
  EXPECT_EQ(bmp_->GetPixel(5, 0), 0U);
  EXPECT_EQ(bmp_->GetPixel(-1, 0), 0U);
}

// The host keeps what it decoded of a file; a file written again with other
// pixels of the same size is decoded again, and every later load of it gives
// the new pixels.
TEST_F(BitmapTest, AFileWrittenAgainGivesItsNewPixels) {
  // Flips the bits under 0x00FF0000 in each pixel, so every pixel differs from its first version
  // while the size stays 6 by 4.
  const auto changed = [](uint32_t x, uint32_t y) { return TestPixel(x, y) ^ 0x00FF0000U; };
  ASSERT_TRUE(WriteTestTiff(File("icon.tif"), 6, 4));
  ASSERT_EQ(Load("icon.tif"), BITMAP_LOADED);
  // Makes sure the first pixels were decoded and kept before the file is rewritten.
  ASSERT_EQ(bmp_->GetPixel(2, 1), TestPixel(2, 1));
  ASSERT_TRUE(WriteTiffOf(File("icon.tif"), 6, 4, changed));
  // The second pass shows that the newly decoded pixels stay in place, not only that the first
  // reload after the rewrite sees them.
  for (int load = 0; load < 2; ++load) {
    ASSERT_EQ(Load("icon.tif"), BITMAP_LOADED);
    for (LONG y = 0; y < 4; ++y) {
      for (LONG x = 0; x < 6; ++x) EXPECT_EQ(bmp_->GetPixel(x, y), changed(x, y)) << load << ": " << x << "," << y;
    }
  }
}

// name becomes the test's name; answer is the code Init must return for the file.
struct BadFileCase {
  const char* name;
  const char* content;  // null: write nothing
  LONG answer;
};

class BitmapRefusalTest : public BitmapTest, public ::testing::WithParamInterface<BadFileCase> {};

// A good load comes first so the bitmap is not empty, which shows that the refusal itself clears
// the size.
TEST_P(BitmapRefusalTest, RefusedFileLeavesTheBitmapEmpty) {
  ASSERT_TRUE(WriteTestTiff(File("good.tif"), 4, 4));
  ASSERT_EQ(Load("good.tif"), BITMAP_LOADED);
  // Streaming a const char* stops at its first NUL, so "II*\0" writes three bytes and "" writes an
  // empty file.
  if (GetParam().content) std::ofstream(File("bad.tif"), std::ios::binary) << GetParam().content;
  EXPECT_EQ(Load("bad.tif"), GetParam().answer);
  EXPECT_EQ(bmp_->GetBw(), 0);
  EXPECT_EQ(bmp_->GetBh(), 0);
}

INSTANTIATE_TEST_SUITE_P(Files, BitmapRefusalTest,
                         ::testing::Values(BadFileCase{"Missing", nullptr, BITMAP_MISSING},
                                           BadFileCase{"Empty", "", BITMAP_UNREADABLE},
                                           BadFileCase{"Text", "not an image at all", BITMAP_UNREADABLE},
                                           BadFileCase{"HeaderOnly", "II*\0", BITMAP_UNREADABLE}),
                         ParamName());

TEST_F(BitmapTest, TruncatedTiffIsRefused) {
  ASSERT_TRUE(WriteTestTiff(File("full.tif"), 16, 16));
  std::ostringstream whole;
  // Copies the whole 16 by 16 file so that exactly its first half can be written to cut.tif.
  whole << std::ifstream(File("full.tif"), std::ios::binary).rdbuf();
  const std::string bytes = whole.str();
  std::ofstream(File("cut.tif"), std::ios::binary) << bytes.substr(0, bytes.size() / 2);
  // Any code other than BITMAP_LOADED is accepted for a cut file.
  EXPECT_NE(Load("cut.tif"), BITMAP_LOADED);
  EXPECT_EQ(bmp_->GetBw(), 0);
}

// Both sides of the limit: one column more than BITMAP_MAX_SIDE gives BITMAP_TOO_LARGE, and
// exactly BITMAP_MAX_SIDE loads.
TEST_F(BitmapTest, OversizedImageIsRefusedBeforeReading) {
  ASSERT_TRUE(WriteTestTiff(File("wide.tif"), BITMAP_MAX_SIDE + 1, 1));
  EXPECT_EQ(Load("wide.tif"), BITMAP_TOO_LARGE);
  ASSERT_TRUE(WriteTestTiff(File("edge.tif"), BITMAP_MAX_SIDE, 1));
  EXPECT_EQ(Load("edge.tif"), BITMAP_LOADED);
}

TEST_F(BitmapTest, DirectoryIsNoImage) { EXPECT_NE(bmp_->Init(Filename(dir_.path().string().c_str())), BITMAP_LOADED); }

TEST_F(BitmapTest, PartCopiesARegionOrNothing) {
  ASSERT_TRUE(WriteTestTiff(File("a.tif"), 6, 5));
  ASSERT_EQ(Load("a.tif"), BITMAP_LOADED);
  BaseBitmap part;
  // The region starts at (2,1) and is 3 wide and 4 high, so it covers columns 2 to 4 and rows 1 to
  // 4; part(2,3) is therefore source (4,4).
  ASSERT_TRUE(bmp_->GetPart(2, 1, 3, 4, &part));
  EXPECT_EQ(part.GetBw(), 3);
  EXPECT_EQ(part.GetBh(), 4);
  EXPECT_EQ(part.GetPixel(0, 0), TestPixel(2, 1));
  EXPECT_EQ(part.GetPixel(2, 3), TestPixel(4, 4));
  // Regions reaching outside, or empty, change nothing.
  for (auto [x, y, w, h] : {std::array<LONG, 4>{4, 0, 3, 1}, {0, 2, 1, 4}, {-1, 0, 2, 2}, {0, 0, 0, 1}}) {
    EXPECT_FALSE(bmp_->GetPart(x, y, w, h, &part)) << x << "," << y << "," << w << "," << h;
    // The 3-wide part from the earlier copy is left as it was.
    EXPECT_EQ(part.GetBw(), 3);
  }
  EXPECT_FALSE(bmp_->GetPart(0, 0, 1, 1, nullptr));
}

TEST_F(BitmapTest, AllocGoesThroughTheHostAllocator) {
  const auto before = hostctl::GetAllocStats();
  // Only the next allocation fails, so the first Alloc returns null and the second succeeds.
  hostctl::FailAllocationNumber(1);
  EXPECT_EQ(BaseBitmap::Alloc(), nullptr);
  BaseBitmap* b = BaseBitmap::Alloc();
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(hostctl::GetAllocStats().live_blocks, before.live_blocks + 1);
  BaseBitmap::Free(b);
  EXPECT_EQ(b, nullptr);
  EXPECT_EQ(hostctl::GetAllocStats().live_blocks, before.live_blocks);
  BaseBitmap::Free(b);  // null is harmless
}

}  // namespace
