/*
 * Tests of the host's PNG writer: each test writes a 5 x 3 TIFF with the fixture, loads it into a
 * bitmap, saves it (or a user area's canvas) as PNG through hostctl, and reads the file back to
 * check its size and pixels. Cases cover integer scaling, replacing an earlier file, arguments
 * that are refused and leave no file, the widest picture accepted, and failed writes that must
 * leave a folder, an old file or a device node as they were.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>

#include "hostctl/png.h"
#include "support/param_name.h"
#include "support/png_read.h"
#include "file_size_limit.h"
#include "support/file_bytes.h"
#include "support/temp_dir.h"
#include "tiff_fixture.h"

namespace {

namespace fs = std::filesystem;

// A 5 x 3 test picture loaded from a TIFF, and a folder to write PNG files to.
class PngTest : public ::testing::Test {
 protected:
  // The folder must exist before the TIFF is written into it, and the bitmap must load it, or
  // every test would compare against nothing.
  void SetUp() override {
    ASSERT_TRUE(dir_.ok());
    ASSERT_TRUE(WriteTestTiff(File("a.tif"), 5, 3));
    ASSERT_EQ(bmp_->Init(Filename(File("a.tif").c_str())), BITMAP_LOADED);
  }
  // Frees the bitmap that the member initializer allocated when the fixture was built, which is
  // before SetUp runs.
  void TearDown() override { BaseBitmap::Free(bmp_); }
  std::string File(const std::string& name) const { return (dir_.path() / name).string(); }

  TempDir dir_;
  BaseBitmap* bmp_ = BaseBitmap::Alloc();
};

struct ScaleCase {
  const char* name;
  LONG scale;
};

class PngScaleTest : public PngTest, public ::testing::WithParamInterface<ScaleCase> {};

// Scale s makes the PNG 5s x 3s, and output pixel (x, y) must equal test pixel (x / s, y / s) by
// integer division: at scale 3 the PNG is 15 x 9 and pixel (7, 4) comes from (2, 1).
TEST_P(PngScaleTest, EveryPixelBecomesABlockOfTheScale) {
  const LONG s = GetParam().scale;
  std::string error;
  ASSERT_TRUE(hostctl::SaveBitmapPng(*bmp_, File("a.png"), s, &error)) << error;
  const PngPicture png = ReadPng(File("a.png"));
  ASSERT_TRUE(png.ok);
  ASSERT_EQ(png.width, 5U * static_cast<unsigned>(s));
  ASSERT_EQ(png.height, 3U * static_cast<unsigned>(s));
  for (uint32_t y = 0; y < png.height; ++y) {
    for (uint32_t x = 0; x < png.width; ++x) {
      EXPECT_EQ(png.At(x, y), TestPixel(x / static_cast<uint32_t>(s), y / static_cast<uint32_t>(s))) << x << "," << y;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Scales, PngScaleTest, ::testing::Values(ScaleCase{"Natural", 1}, ScaleCase{"Three", 3}),
                         ParamName());

// Draws the test picture one pixel in from the top left of a 7 x 5 canvas.
class PictureArea : public GeUserArea {
 public:
  explicit PictureArea(const BaseBitmap* picture) : bmp(picture) {}
  // Fills the whole area first, then copies the 5 x 3 picture unscaled to (1, 1), so the 7 x 5
  // canvas keeps a one-pixel frame around it.
  void DrawMsg(LONG x1, LONG y1, LONG x2, LONG y2, const BaseContainer&) override {
    DrawRectangle(x1, y1, x2, y2);
    DrawBitmap(bmp, 1, 1, 5, 3, 0, 0, 5, 3, BMP_NORMALSCALED);
  }
  const BaseBitmap* bmp;
};

// Scale 2 doubles the 7 x 5 canvas to 14 x 10; PNG pixel (2, 2) maps to canvas (1, 1), which holds
// the picture's (0, 0), while (0, 0) lies in the frame.
TEST_F(PngTest, UserAreaIsWrittenAsItsCanvasShowsIt) {
  PictureArea area(bmp_);
  area.ResizeCanvas(7, 5);
  area.DrawMsg(0, 0, 6, 4, BaseContainer());
  ASSERT_TRUE(hostctl::SaveUserAreaPng(area, File("area.png"), 2));
  const PngPicture png = ReadPng(File("area.png"));
  ASSERT_TRUE(png.ok);
  ASSERT_EQ(png.width, 14U);
  ASSERT_EQ(png.height, 10U);
  for (uint32_t y = 0; y < png.height; ++y) {
    for (uint32_t x = 0; x < png.width; ++x) {
      EXPECT_EQ(png.At(x, y), area.CanvasPixel(static_cast<LONG>(x / 2), static_cast<LONG>(y / 2))) << x << "," << y;
    }
  }
  EXPECT_EQ(png.At(0, 0), GeUserArea::background);
  EXPECT_EQ(png.At(2, 2), TestPixel(0, 0));
}

// The first save is 20 pixels wide, so a width of 5 shows that the second save replaced it.
TEST_F(PngTest, ReplacesAnEarlierFile) {
  ASSERT_TRUE(hostctl::SaveBitmapPng(*bmp_, File("a.png"), 4));
  ASSERT_TRUE(hostctl::SaveBitmapPng(*bmp_, File("a.png"), 1));
  const PngPicture png = ReadPng(File("a.png"));
  ASSERT_TRUE(png.ok);
  EXPECT_EQ(png.width, 5U);
}

// A picture that is not written: the bitmap (the test picture or an empty
// one), the scale, and what follows the folder in the file's path.
struct RefusedCase {
  const char* name;
  bool empty_bitmap;
  LONG scale;
  const char* path;
};

class PngRefusalTest : public PngTest, public ::testing::WithParamInterface<RefusedCase> {};

// The empty bitmap is a default-constructed one; a refusal must answer false, give a reason, and
// create nothing at the path.
TEST_P(PngRefusalTest, AnswersFalseWithAReasonAndLeavesNoFile) {
  const RefusedCase& c = GetParam();
  const BaseBitmap empty;
  const std::string file = File(c.path);
  std::string error;
  EXPECT_FALSE(hostctl::SaveBitmapPng(c.empty_bitmap ? empty : *bmp_, file, c.scale, &error));
  EXPECT_FALSE(error.empty());
  EXPECT_FALSE(fs::exists(file));
}

// The 4100-wide case against the 4095-wide one in the next test brackets the width limit; MAXLONGl
// makes the width product far too large to be stored.
INSTANTIATE_TEST_SUITE_P(Refusals, PngRefusalTest,
                         ::testing::Values(RefusedCase{"EmptyBitmap", true, 1, "out.png"},
                                           RefusedCase{"ScaleZero", false, 0, "out.png"},
                                           RefusedCase{"NegativeScale", false, -3, "out.png"},
                                           // 5 x 820 = 4100 pixels wide.
                                           RefusedCase{"LargerThanTheHostWrites", false, 820, "out.png"},
                                           RefusedCase{"HugeScale", false, MAXLONGl, "out.png"},
                                           RefusedCase{"FolderMissing", false, 1, "no/such/folder.png"}),
                         ParamName());

TEST_F(PngTest, LargestPictureTheHostWritesIsWritten) {
  // 5 x 819 = 4095 pixels wide.
  ASSERT_TRUE(hostctl::SaveBitmapPng(*bmp_, File("wide.png"), 819));
  EXPECT_EQ(ReadPng(File("wide.png")).width, 4095U);
}

// A directory already at the target path must make the save fail and must itself survive.
TEST_F(PngTest, AFolderInTheWayIsLeftAlone) {
  fs::create_directory(File("taken.png"));
  std::string error;
  EXPECT_FALSE(hostctl::SaveBitmapPng(*bmp_, File("taken.png"), 1, &error));
  EXPECT_FALSE(error.empty());
  EXPECT_TRUE(fs::is_directory(File("taken.png")));
}

// On a disk that fills up on the way, the picture there before stays whole.
TEST_F(PngTest, AFileThatCannotBeFinishedLeavesTheOldOneAsItWas) {
  ASSERT_TRUE(hostctl::SaveBitmapPng(*bmp_, File("cut.png"), 1));
  const std::string old = ReadFileBytes(File("cut.png"));
  std::string error;
  bool saved = true;
  {
    // The limit lasts only for this block, so the checks below read files without it; at scale 40
    // the picture is 200 x 120 pixels.
    FileSizeLimit limit(100);
    ASSERT_TRUE(limit.ok());
    // Large enough to pass the limit.
    saved = hostctl::SaveBitmapPng(*bmp_, File("cut.png"), 40, &error);
  }
  EXPECT_FALSE(saved);
  EXPECT_EQ(error, File("cut.png") + " could not be written: File too large");
  EXPECT_EQ(ReadFileBytes(File("cut.png")), old);
  // Two entries, a.tif and cut.png, show that no temporary file was left behind.
  EXPECT_EQ(std::distance(fs::directory_iterator(dir_.path()), fs::directory_iterator()), 2) << "a temporary left";
}

// A device that takes no bytes (the full device's node, made in the test's
// own folder) is refused before anything is written to it, and stays.
TEST_F(PngTest, ADeviceThatCannotTakeTheBytesIsLeftInPlace) {
  const dev_t full = makedev(1, 7);
  // Making a device node usually needs privileges, so the test is skipped where mknod fails.
  if (::mknod(File("full").c_str(), S_IFCHR | 0666, full) != 0) {
    GTEST_SKIP() << "no device node can be made here: " << std::strerror(errno);
  }
  std::string error;
  EXPECT_FALSE(hostctl::SaveBitmapPng(*bmp_, File("full"), 1, &error));
  EXPECT_EQ(error, File("full") + " could not be written: it is a device, not a regular file");
  // After the refusal the path must still be a character device with the same device number.
  struct stat after {};
  ASSERT_EQ(::lstat(File("full").c_str(), &after), 0);
  EXPECT_TRUE(S_ISCHR(after.st_mode));
  EXPECT_EQ(after.st_rdev, full);
}

}  // namespace
