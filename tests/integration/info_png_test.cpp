// `vantrel-host info --png`: the info dialog's picture as the dialog drew it.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "host_run.h"
#include "hostsdk/hs_bitmap.h"
#include "support/png_read.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

class InfoPngTest : public ::testing::Test {
 protected:
  // A temporary folder that could not be made stops the test before any run writes into it.
  void SetUp() override { ASSERT_TRUE(dir_.ok()); }
  std::string Path(const std::string& name) const { return (dir_.path() / name).string(); }
  HostRun Run(const std::string& args) const { return RunHost(dir_.path(), args); }

  TempDir dir_;
};

TEST_F(InfoPngTest, WritesThePictureAtItsNaturalSize) {
  const HostRun run = Run("info --png " + Path("info.png"));
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.err, "");
  const PngPicture png = ReadPng(Path("info.png"));
  ASSERT_TRUE(png.ok);

  BaseBitmap picture;
  // The expected picture is the dialog's background resource in the res folder beside the built
  // module; the PNG must match its size and every pixel.
  const fs::path file = fs::path(VANTREL_MODULE_PATH).parent_path() / "res" / "info_bgd.tif";
  ASSERT_EQ(picture.Init(Filename(file.string().c_str())), BITMAP_LOADED);
  ASSERT_EQ(png.width, static_cast<uint32_t>(picture.GetBw()));
  ASSERT_EQ(png.height, static_cast<uint32_t>(picture.GetBh()));
  // ASSERT stops at the first differing pixel, and the streamed x,y coordinates name it, so one
  // bad row cannot fill the log with thousands of failures.
  for (uint32_t y = 0; y < png.height; ++y) {
    for (uint32_t x = 0; x < png.width; ++x) {
      ASSERT_EQ(png.At(x, y), picture.GetPixel(static_cast<LONG>(x), static_cast<LONG>(y))) << x << "," << y;
    }
  }
}



}  // namespace
