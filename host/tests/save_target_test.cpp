// What stands at the path a save names: the host's writers (scene files, OBJ
// and PNG exports) replace a regular file, write through a symbolic link into
// the file it leads to, and refuse anything else by name, leaving it in
// place: a device node, a link to one or to nothing, a folder.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/sysmacros.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>
#include <ostream>
#include <string>
#include <vector>

#include "hostctl/obj_export.h"
#include "hostctl/scene.h"
#include "hostctl/scene_fixture.h"
#include "support/file_bytes.h"
#include "support/param_name.h"
#include "support/temp_dir.h"
#include "whole_file_writers.h"

namespace {

namespace fs = std::filesystem;

const char kOldContent[] = "what was there before, which must survive";

// An export the writer refuses: a point that is no finite number.
bool ExportRefusedObj(const std::string& path, std::string* error) {
  hostctl::SceneFixture scene({hostctl::Obj("Bad", HOST_OBJECT_SPLINE)}, false);
  auto* spline = static_cast<SplineObject*>(scene["Bad"]);
  if (!spline->ResizeObject(1, 0)) return true;  // fails the test: the export must be refused
  spline->GetPointW()[0].x = std::numeric_limits<Real>::infinity();
  return hostctl::ExportObj(scene.doc(), path, error);
}

struct Writer {
  const char* name;
  bool (*save)(const std::string& path, std::string* error);
  // Why it refuses whatever the path: null for a writer that succeeds on a
  // regular file.
  const char* refusal;
};

void PrintTo(const Writer& writer, std::ostream* os) { *os << writer.name; }

const Writer kWriters[] = {
    {"Scene", &whole_file_writers::SaveScene, nullptr},
    {"Obj", &whole_file_writers::ExportObj, nullptr},
    {"RefusedObj", &ExportRefusedObj, "object \"Bad\" has a point in world space that is no finite number"},
    {"Png", &whole_file_writers::SavePng, nullptr},
};

// What a file's own entry is (the link itself, not what it leads to).
struct Entry {
  fs::file_type type = fs::file_type::none;
  fs::path link;  // where a link leads
  bool operator==(const Entry&) const = default;
};

Entry EntryOf(const fs::path& path) {
  std::error_code ec;
  Entry entry{fs::symlink_status(path, ec).type(), {}};
  if (entry.type == fs::file_type::symlink) entry.link = fs::read_symlink(path, ec);
  return entry;
}

class SaveTargetTest : public ::testing::TestWithParam<Writer> {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir_.ok());
    std::ofstream(Path("old"), std::ios::binary) << kOldContent;
  }
  std::string Path(const std::string& name) const { return (dir_.path() / name).string(); }

  // Saves to `name`, which must be refused with the line naming it and
  // `why` (or the writer's own refusal), and stay what it was.
  void ExpectRefused(const std::string& name, const std::string& why) const {
    const Entry before = EntryOf(Path(name));
    std::string error;
    EXPECT_FALSE(GetParam().save(Path(name), &error));
    EXPECT_EQ(error, Path(name) + " could not be written: " + (GetParam().refusal ? GetParam().refusal : why));
    EXPECT_EQ(EntryOf(Path(name)), before);
    EXPECT_EQ(ReadFileBytes(Path("old")), kOldContent);
  }

  TempDir dir_;
  hostctl::SceneGuard scene_;
};

TEST_P(SaveTargetTest, ThroughALinkTheLinkedFileTakesTheContentAndTheLinkStays) {
  fs::create_symlink("old", Path("link"));
  std::string error;
  const bool succeeds = GetParam().refusal == nullptr;
  EXPECT_EQ(GetParam().save(Path("link"), &error), succeeds) << error;
  EXPECT_EQ(EntryOf(Path("link")), (Entry{fs::file_type::symlink, "old"}));
  EXPECT_EQ(EntryOf(Path("old")).type, fs::file_type::regular);
  if (succeeds) {
    EXPECT_NE(ReadFileBytes(Path("old")), kOldContent);
  } else {
    EXPECT_EQ(ReadFileBytes(Path("old")), kOldContent);
  }
  EXPECT_EQ(std::distance(fs::directory_iterator(dir_.path()), fs::directory_iterator()), 2) << "a temporary left";
}

TEST_P(SaveTargetTest, ADeviceNodeIsRefusedAndStays) {
  if (::mknod(Path("device").c_str(), S_IFCHR | 0666, makedev(1, 3)) != 0) {
    GTEST_SKIP() << "no device node can be made here: " << std::strerror(errno);
  }
  ExpectRefused("device", "it is a device, not a regular file");
}

TEST_P(SaveTargetTest, ALinkToADeviceIsRefusedAndStays) {
  fs::create_symlink("/dev/null", Path("link"));
  ExpectRefused("link", "it is a symbolic link to a device, not to a regular file");
  EXPECT_EQ(fs::status("/dev/null").type(), fs::file_type::character);
}

TEST_P(SaveTargetTest, ALinkToNothingIsRefusedAndStays) {
  fs::create_symlink("missing", Path("link"));
  ExpectRefused("link", "it is a symbolic link to nothing, not to a regular file");
  EXPECT_FALSE(fs::exists(Path("missing")));
}

TEST_P(SaveTargetTest, AFolderIsRefusedAndStays) {
  fs::create_directory(Path("folder"));
  ExpectRefused("folder", "it is a directory, not a regular file");
}

INSTANTIATE_TEST_SUITE_P(Writers, SaveTargetTest, ::testing::ValuesIn(kWriters), ParamName());

}  // namespace
