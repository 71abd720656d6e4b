// The soundview command's own work (the sound loaded into the tag, the two
// panel pictures asked for, put together and written) with each host
// allocation failing in turn: every run writes the whole picture or names
// memory as the reason it wrote none. A picture the tag does not hand over
// for want of memory must not read as a tag that draws nothing.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>

#include "host_run.h"
#include "hostctl/host.h"
#include "hostctl/scene.h"
#include "hostctl/scene_file.h"
#include "soundview.h"
#include "started_module.h"
#include "support/png_read.h"

namespace {

class SoundViewMemoryTest : public StartedModuleTest {
 protected:
  void SetUp() override {
    StartedModuleTest::SetUp();
    ASSERT_EQ(MakeSampleScenes(dir_.path(), {"sound"}), "");
    std::string error;
    doc_ = hostctl::LoadDocument(Filename(String(Path("sound.scene").c_str())), &error);
    ASSERT_NE(doc_, nullptr) << error;
    hostctl::OpenDocument(doc_);
    hostctl::SetActiveDocument(doc_);
    options_.scene = Path("sound.scene");
    options_.generator = "Sweep";
    options_.sound = Path("sound.wav");
    options_.frame = 45;
  }

  bool View(const std::string& png, std::string& error) {
    options_.png = Path(png);
    std::string problem;
    const bool ok = ViewSound(doc_, options_, error, problem);
    EXPECT_EQ(problem, "");
    return ok;
  }

  BaseDocument* doc_ = nullptr;
  SoundViewOptions options_;
};

TEST_F(SoundViewMemoryTest, EachFailingAllocationWritesTheWholePictureOrNamesMemory) {
  std::string error;
  ASSERT_TRUE(View("true.png", error)) << error;
  const PngPicture truth = ReadPng(Path("true.png"));
  ASSERT_TRUE(truth.ok);
  int refused_runs = 0;
  for (std::int64_t n = 1;; ++n) {
    SCOPED_TRACE("allocation " + std::to_string(n));
    std::filesystem::remove(Path("view.png"));
    const std::int64_t failed_before = hostctl::GetAllocStats().failed_allocs;
    hostctl::AllocFailureGuard guard;
    hostctl::FailAllocationNumber(n);
    error.clear();
    const bool ok = View("view.png", error);
    hostctl::ClearAllocationFailures();
    const bool failure_met = hostctl::GetAllocStats().failed_allocs > failed_before;
    if (ok) {
      const PngPicture view = ReadPng(Path("view.png"));
      EXPECT_TRUE(view.ok && view.width == truth.width && view.height == truth.height && view.pixels == truth.pixels)
          << "a picture other than the true one was written";
    } else {
      ++refused_runs;
      EXPECT_NE(error.find("memory"), std::string::npos) << error;
      EXPECT_FALSE(std::filesystem::exists(Path("view.png")));
    }
    if (!failure_met) {
      EXPECT_TRUE(ok) << "a run without a failing allocation wrote nothing: " << error;
      break;
    }
  }
  EXPECT_GT(refused_runs, 0) << "no failing allocation kept the picture from being written";
}

}  // namespace
