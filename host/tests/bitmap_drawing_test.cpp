/*
 * Tests BaseBitmap drawing on a 6 by 4 picture at depth 24. The fixture allocates the bitmap as a
 * member, initialises it in SetUp with a white pen, and frees it in TearDown. Rows renders the
 * picture as text so that whole pictures can be compared. The tests cover Init's refusals of size
 * and depth, pixel and pen values clamped to 0 to 255, Line with clipping and far-out ends, the
 * alpha channel, cloning and a clone that fails for lack of memory. Pixels read back as words with
 * red, green and blue in the top three bytes and alpha in the lowest.
 */
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "hostctl/host.h"
#include "hostsdk/hs_bitmap.h"
#include "support/param_name.h"

namespace {

// Black with full alpha in the lowest byte, and white with full alpha.
constexpr ULONG kBlack = 0x000000FFU;
constexpr ULONG kWhite = 0xFFFFFFFFU;

// A 6 x 4 black picture with a white pen.
class BitmapDrawingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // bmp_ is allocated when the fixture is built, before SetUp runs, so a failed allocation shows
    // up here.
    ASSERT_NE(bmp_, nullptr);
    ASSERT_EQ(bmp_->Init(6, 4, 24, 0), BITMAP_LOADED);
    bmp_->SetPen(255, 255, 255);
  }
  void TearDown() override { BaseBitmap::Free(bmp_); }

  // The picture as rows of text: '#' for white, '.' for black, '?' for anything else.
  std::vector<std::string> Rows() const {
    std::vector<std::string> rows;
    for (LONG y = 0; y < bmp_->GetBh(); ++y) {
      std::string row;
      for (LONG x = 0; x < bmp_->GetBw(); ++x) {
        // Forcing the alpha byte to 0xFF compares colour alone, so pixels with a transparent
        // channel still read as '#' or '.'.
        const ULONG p = bmp_->GetPixel(x, y) | 0xFFU;
        row += p == kWhite ? '#' : p == kBlack ? '.' : '?';
      }
      rows.push_back(row);
    }
    return rows;
  }

  hostctl::AllocFailureGuard failures_;
  BaseBitmap* bmp_ = BaseBitmap::Alloc();
};

TEST_F(BitmapDrawingTest, NewPictureIsBlackAndOpaque) {
  EXPECT_EQ(bmp_->GetBw(), 6);
  EXPECT_EQ(bmp_->GetBh(), 4);
  EXPECT_FALSE(bmp_->HasAlphaChannel());
  for (LONG y = 0; y < 4; ++y) {
    for (LONG x = 0; x < 6; ++x) {
      EXPECT_EQ(bmp_->GetPixel(x, y), kBlack);
      EXPECT_EQ(bmp_->GetAlphaPixel(x, y), 255);
    }
  }
}

struct SizeCase {
  const char* name;
  LONG w, h, depth;
  LONG answer;
};

class BitmapSizeTest : public BitmapDrawingTest, public ::testing::WithParamInterface<SizeCase> {};

TEST_P(BitmapSizeTest, RefusedSizeOrDepthLeavesTheBitmapEmpty) {
  const SizeCase& c = GetParam();
  // A refused Init leaves a 0 by 0 bitmap. Adding a channel then fails, and Line draws nothing.
  EXPECT_EQ(bmp_->Init(c.w, c.h, c.depth, 0), c.answer);
  EXPECT_EQ(bmp_->GetBw(), 0);
  EXPECT_EQ(bmp_->GetBh(), 0);
  EXPECT_FALSE(bmp_->AddAlphaChannel());
  bmp_->Line(0, 0, 5, 5);  // nothing to draw on
}

// Only depth 24 is accepted. A side above BITMAP_MAX_SIDE gives BITMAP_TOO_LARGE rather than
// BITMAP_WRONG_FORMAT.
INSTANTIATE_TEST_SUITE_P(Sizes, BitmapSizeTest,
                         ::testing::Values(SizeCase{"ZeroWide", 0, 4, 24, BITMAP_WRONG_FORMAT},
                                           SizeCase{"NegativeHigh", 4, -1, 24, BITMAP_WRONG_FORMAT},
                                           SizeCase{"Depth32", 4, 4, 32, BITMAP_WRONG_FORMAT},
                                           SizeCase{"Depth8", 4, 4, 8, BITMAP_WRONG_FORMAT},
                                           SizeCase{"TooWide", BITMAP_MAX_SIDE + 1, 1, 24, BITMAP_TOO_LARGE},
                                           SizeCase{"TooHigh", 1, MAXLONGl, 24, BITMAP_TOO_LARGE}),
                         ParamName());

TEST_F(BitmapDrawingTest, LargestPictureIsMade) {
  EXPECT_EQ(bmp_->Init(BITMAP_MAX_SIDE, 2, 24, 0), BITMAP_LOADED);
  EXPECT_EQ(bmp_->GetPixel(BITMAP_MAX_SIDE - 1, 1), kBlack);
}

struct LineCase {
  const char* name;
  LONG x1, y1, x2, y2;
  std::vector<std::string> rows;
};

class BitmapLineTest : public BitmapDrawingTest, public ::testing::WithParamInterface<LineCase> {};

TEST_P(BitmapLineTest, SetsThePixelsNearestTheLineWithBothEnds) {
  const LineCase& c = GetParam();
  // Both ends are drawn, whichever way the line runs.
  bmp_->Line(c.x1, c.y1, c.x2, c.y2);
  EXPECT_EQ(Rows(), c.rows);
}

INSTANTIATE_TEST_SUITE_P(
    Lines, BitmapLineTest,
    ::testing::Values(
        LineCase{"Horizontal", 1, 1, 4, 1, {"......", ".####.", "......", "......"}},
        LineCase{"HorizontalBackwards", 4, 2, 1, 2, {"......", "......", ".####.", "......"}},
        LineCase{"Vertical", 2, 0, 2, 3, {"..#...", "..#...", "..#...", "..#..."}},
        LineCase{"OnePoint", 3, 2, 3, 2, {"......", "......", "...#..", "......"}},
        LineCase{"Diagonal", 0, 0, 3, 3, {"#.....", ".#....", "..#...", "...#.."}},
        LineCase{"Shallow", 0, 0, 5, 2, {"##....", "..##..", "....##", "......"}},
        LineCase{"Steep", 5, 3, 4, 0, {"....#.", "....#.", ".....#", ".....#"}},
        LineCase{"PartlyOutside", -3, 2, 2, 2, {"......", "......", "###...", "......"}},
        LineCase{"ThroughACorner", -2, 3, 3, -2, {".#....", "#.....", "......", "......"}},
        LineCase{"WhollyOutside", -4, -1, 9, -1, {"......", "......", "......", "......"}},
        LineCase{"BesideTheRight", 6, 0, 6, 3, {"......", "......", "......", "......"}},
        LineCase{"FarEndsAcross", INT_MIN, 3, INT_MAX, 3, {"......", "......", "......", "######"}},
        LineCase{"FarEndsDown", 5, INT_MAX, 5, INT_MIN, {".....#", ".....#", ".....#", ".....#"}},
        LineCase{"FarEndsDiagonal", INT_MIN, INT_MIN, INT_MAX, INT_MAX, {"#.....", ".#....", "..#...", "...#.."}}),
    ParamName());

TEST_F(BitmapDrawingTest, PenPartsAreKeptToTheirRange) {
  // Each part is clamped: 300 becomes 0xFF, -5 becomes 0x00 and 128 becomes 0x80, giving 0xFF0080
  // with opaque alpha.
  bmp_->SetPen(300, -5, 128);
  bmp_->Line(0, 0, 0, 0);
  EXPECT_EQ(bmp_->GetPixel(0, 0), 0xFF0080FFU);
  // 12, 999 and -1 become 0x0C, 0xFF and 0x00.
  EXPECT_TRUE(bmp_->SetPixel(1, 0, 12, 999, -1));
  EXPECT_EQ(bmp_->GetPixel(1, 0), 0x0CFF00FFU);
}

TEST_F(BitmapDrawingTest, PixelOutsideIsRefusedAndChangesNothing) {
  for (auto [x, y] : {std::pair{-1, 0}, {0, -1}, {6, 0}, {0, 4}, {INT_MIN, INT_MAX}}) {
    EXPECT_FALSE(bmp_->SetPixel(x, y, 255, 255, 255)) << x << "," << y;
    EXPECT_FALSE(bmp_->SetAlphaPixel(x, y, 255));
    // Outside the picture the alpha reads 0, while inside a picture without a channel it reads
    // 255.
    EXPECT_EQ(bmp_->GetAlphaPixel(x, y), 0);
  }
  EXPECT_EQ(Rows(), (std::vector<std::string>{"......", "......", "......", "......"}));
}

TEST_F(BitmapDrawingTest, AlphaChannelStartsTransparentAndDrawingKeepsIt) {
  EXPECT_FALSE(bmp_->SetAlphaPixel(1, 1, 128)) << "no channel yet";
  EXPECT_EQ(bmp_->GetAlphaPixel(1, 1), 255);
  ASSERT_TRUE(bmp_->AddAlphaChannel());
  EXPECT_TRUE(bmp_->HasAlphaChannel());
  // A new channel starts fully transparent.
  EXPECT_EQ(bmp_->GetAlphaPixel(1, 1), 0);
  // 300 is clamped to 255.
  EXPECT_TRUE(bmp_->SetAlphaPixel(1, 1, 300));
  EXPECT_EQ(bmp_->GetAlphaPixel(1, 1), 255);
  EXPECT_TRUE(bmp_->SetAlphaPixel(2, 1, 77));
  // Line sets colour only: pixel 0 keeps alpha 0, giving 0xFFFFFF00, and pixel 2 keeps 77, which
  // is 0x4D.
  bmp_->Line(0, 1, 5, 1);
  EXPECT_TRUE(bmp_->SetPixel(2, 1, 1, 2, 3));
  EXPECT_EQ(bmp_->GetPixel(0, 1), 0xFFFFFF00U);
  EXPECT_EQ(bmp_->GetPixel(1, 1), 0xFFFFFFFFU);
  EXPECT_EQ(bmp_->GetPixel(2, 1), 0x0102034DU);
  // A second channel is not asked for twice: the first stays as it is.
  EXPECT_TRUE(bmp_->AddAlphaChannel());
  EXPECT_EQ(bmp_->GetAlphaPixel(2, 1), 77);
  // A new picture has none.
  ASSERT_EQ(bmp_->Init(2, 2, 24, 0), BITMAP_LOADED);
  EXPECT_FALSE(bmp_->HasAlphaChannel());
  EXPECT_EQ(bmp_->GetAlphaPixel(1, 1), 255);
}

TEST_F(BitmapDrawingTest, CloneIsAnIndependentCopyWithChannelAndPen) {
  ASSERT_TRUE(bmp_->AddAlphaChannel());
  ASSERT_TRUE(bmp_->SetAlphaPixel(3, 2, 200));
  bmp_->SetPen(10, 20, 30);
  bmp_->Line(0, 0, 5, 0);
  // The clone copies the pixels, the alpha channel and the pen.
  BaseBitmap* clone = bmp_->GetClone();
  ASSERT_NE(clone, nullptr);
  EXPECT_EQ(clone->GetBw(), 6);
  EXPECT_EQ(clone->GetBh(), 4);
  for (LONG y = 0; y < 4; ++y) {
    for (LONG x = 0; x < 6; ++x) EXPECT_EQ(clone->GetPixel(x, y), bmp_->GetPixel(x, y)) << x << "," << y;
  }
  EXPECT_TRUE(clone->HasAlphaChannel());
  clone->Line(0, 3, 5, 3);  // the pen came along
  // 10, 20 and 30 are 0x0A, 0x14 and 0x1E. Drawing on the clone leaves row 3 of the original
  // black.
  EXPECT_EQ(clone->GetPixel(0, 3) & 0xFFFFFF00U, 0x0A141E00U);
  EXPECT_EQ(bmp_->GetPixel(0, 3) & 0xFFFFFF00U, 0U);
  BaseBitmap::Free(clone);
}

TEST_F(BitmapDrawingTest, CloneWithoutMemoryIsNull) {
  // The first allocation after this call fails, so the clone comes back null.
  hostctl::FailAllocationNumber(1);
  EXPECT_EQ(bmp_->GetClone(), nullptr);
}

}  // namespace
