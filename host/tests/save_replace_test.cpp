// Saving replaces a file as a whole: a save that fails at any step (a scene
// file, a stream, an OBJ or PNG export) leaves the old file byte for byte as
// it was and no temporary file behind.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <ostream>
#include <set>
#include <string>

#include "hostctl/files.h"
#include "hostctl/scene.h"
#include "support/file_bytes.h"
#include "support/param_name.h"
#include "support/temp_dir.h"
#include "whole_file_writers.h"

namespace {

namespace fs = std::filesystem;
using hostctl::ReplaceStep;
using whole_file_writers::ExportObj;
using whole_file_writers::SavePng;
using whole_file_writers::SaveScene;

const char kOldContent[] = "the previous scene, which must survive";

bool SaveThroughStream(const std::string& path, std::string*) {
  HyperFile* hf = HyperFile::Alloc();
  if (!hf) return false;
  const bool ok = hf->Open(Filename(String(path)), HYPERFILE_WRITE) && hf->WriteString("new content") && hf->Close();
  HyperFile::Free(hf);
  return ok;
}

struct SaveCase {
  const char* name;
  ReplaceStep step;
  bool (*save)(const std::string& path, std::string* error);
};
void PrintTo(const SaveCase& c, std::ostream* os) { *os << c.name; }

class SaveReplaceTest : public ::testing::TestWithParam<SaveCase> {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir_.ok());
    std::ofstream(File(), std::ios::binary) << kOldContent;
  }

  fs::path File() const { return dir_.path() / "scene.vsc"; }
  bool Save() const {
    std::string error;
    return GetParam().save(File().string(), &error);
  }
  std::set<std::string> FolderContent() const {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir_.path())) names.insert(entry.path().filename().string());
    return names;
  }

  TempDir dir_;
  hostctl::FileGuard files_;
  hostctl::SceneGuard scene_;
};

TEST_P(SaveReplaceTest, FailedStepKeepsTheOldFileAndLeavesNoTemporary) {
  hostctl::FileFailures failures;
  failures.replace = GetParam().step;
  hostctl::SetFileFailures(failures);
  EXPECT_FALSE(Save());
  EXPECT_EQ(ReadFileBytes(File()), kOldContent);
  EXPECT_EQ(FolderContent(), std::set<std::string>{"scene.vsc"});
}

TEST_P(SaveReplaceTest, SaveReplacesTheContentAndKeepsThePermissions) {
  ASSERT_EQ(::chmod(File().c_str(), 0640), 0);
  EXPECT_TRUE(Save());
  const std::string now = ReadFileBytes(File());
  EXPECT_FALSE(now.empty());
  EXPECT_NE(now, kOldContent);
  EXPECT_EQ(fs::status(File()).permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  EXPECT_EQ(FolderContent(), std::set<std::string>{"scene.vsc"});
}

TEST_P(SaveReplaceTest, FailedFirstSaveLeavesNoFileAtAll) {
  fs::remove(File());
  hostctl::FileFailures failures;
  failures.replace = GetParam().step;
  hostctl::SetFileFailures(failures);
  EXPECT_FALSE(Save());
  EXPECT_TRUE(FolderContent().empty());
}

INSTANTIATE_TEST_SUITE_P(Steps, SaveReplaceTest,
                         ::testing::Values(SaveCase{"StreamCreateTemporary", ReplaceStep::kCreateTemporary,
                                                    &SaveThroughStream},
                                           SaveCase{"StreamWrite", ReplaceStep::kWrite, &SaveThroughStream},
                                           SaveCase{"StreamFlush", ReplaceStep::kFlush, &SaveThroughStream},
                                           SaveCase{"StreamRename", ReplaceStep::kRename, &SaveThroughStream},
                                           SaveCase{"SceneCreateTemporary", ReplaceStep::kCreateTemporary, &SaveScene},
                                           SaveCase{"SceneWrite", ReplaceStep::kWrite, &SaveScene},
                                           SaveCase{"SceneFlush", ReplaceStep::kFlush, &SaveScene},
                                           SaveCase{"SceneRename", ReplaceStep::kRename, &SaveScene},
                                           SaveCase{"ObjCreateTemporary", ReplaceStep::kCreateTemporary, &ExportObj},
                                           SaveCase{"ObjWrite", ReplaceStep::kWrite, &ExportObj},
                                           SaveCase{"ObjFlush", ReplaceStep::kFlush, &ExportObj},
                                           SaveCase{"ObjRename", ReplaceStep::kRename, &ExportObj},
                                           SaveCase{"PngCreateTemporary", ReplaceStep::kCreateTemporary, &SavePng},
                                           SaveCase{"PngWrite", ReplaceStep::kWrite, &SavePng},
                                           SaveCase{"PngFlush", ReplaceStep::kFlush, &SavePng},
                                           SaveCase{"PngRename", ReplaceStep::kRename, &SavePng}),
                         ParamName());

}  // namespace
