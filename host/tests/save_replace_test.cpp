// Saving replaces a file as a whole: a save that fails at any step (a scene
// file, a stream, an OBJ or PNG export) leaves the old file byte for byte as
// it was and no temporary file behind.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <ostream>
#include <set>
#include <cerrno>
#include <cstring>
#include <string>

#include "file_replace.h"
#include "hostctl/files.h"
#include "hostctl/scene.h"
#include "support/file_bytes.h"
#include "support/param_name.h"
#include "support/temp_dir.h"
#include "whole_file_writers.h"
#include "hostsdk/hs_sound.h"

namespace {

namespace fs = std::filesystem;
using hostctl::ReplaceStep;
using whole_file_writers::ExportObj;
using whole_file_writers::SavePng;
using whole_file_writers::SaveScene;

const char kOldContent[] = "the previous scene, which must survive";

// Open, write and close are chained with &&, so the first step that fails makes the result false
// and skips the rest; Free runs either way, so the HyperFile is released on failure too. The error
// argument is left unused.
bool SaveThroughStream(const std::string& path, std::string*) {
  HyperFile* hf = HyperFile::Alloc();
  if (!hf) return false;
  const bool ok = hf->Open(Filename(String(path)), HYPERFILE_WRITE) && hf->WriteString("new content") && hf->Close();
  HyperFile::Free(hf);
  return ok;
}

// One test parameter: the replace step to fail, paired with the writer that saves. Four writers
// times four steps give the sixteen instances below.
struct SaveCase {
  const char* name;
  ReplaceStep step;
  bool (*save)(const std::string& path, std::string* error);
};
// Lets gtest print a case by its name in test output.
void PrintTo(const SaveCase& c, std::ostream* os) { *os << c.name; }

class SaveReplaceTest : public ::testing::TestWithParam<SaveCase> {
 protected:
  // If the temporary folder could not be made, the ASSERT ends SetUp before anything is written.
  // The old content is written in binary mode, so the later byte-for-byte comparison sees exactly
  // kOldContent.
  void SetUp() override {
    ASSERT_TRUE(dir_.ok());
    std::ofstream(File(), std::ios::binary) << kOldContent;
  }

  fs::path File() const { return dir_.path() / "scene.vsc"; }
  // The error text is dropped here; these tests judge only the returned bool and what is left on
  // disk.
  bool Save() const {
    std::string error;
    return GetParam().save(File().string(), &error);
  }
  // Only names are collected, so any temporary left beside the file shows up as a second entry in
  // the set.
  std::set<std::string> FolderContent() const {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir_.path())) names.insert(entry.path().filename().string());
    return names;
  }

  // Members are destroyed in reverse order: scene_, then files_, then dir_, so the folder outlives
  // both guards.
  TempDir dir_;
  hostctl::FileGuard files_;
  hostctl::SceneGuard scene_;
};

// The failure is set for the step of this case only. The save must report false, the old bytes
// must be unchanged, and scene.vsc must be the only name in the folder.
TEST_P(SaveReplaceTest, FailedStepKeepsTheOldFileAndLeavesNoTemporary) {
  hostctl::FileFailures failures;
  failures.replace = GetParam().step;
  hostctl::SetFileFailures(failures);
  EXPECT_FALSE(Save());
  EXPECT_EQ(ReadFileBytes(File()), kOldContent);
  EXPECT_EQ(FolderContent(), std::set<std::string>{"scene.vsc"});
}

TEST_P(SaveReplaceTest, SaveReplacesTheContentAndKeepsThePermissions) {
  // 0640 is owner read and write plus group read. After the save, the permission bits masked with
  // perms::all must still be exactly those, so the replaced file keeps the old file's mode.
  ASSERT_EQ(::chmod(File().c_str(), 0640), 0);
  EXPECT_TRUE(Save());
  const std::string now = ReadFileBytes(File());
  EXPECT_FALSE(now.empty());
  EXPECT_NE(now, kOldContent);
  EXPECT_EQ(fs::status(File()).permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  EXPECT_EQ(FolderContent(), std::set<std::string>{"scene.vsc"});
}

// With no file before the save, a failed step must leave the folder empty: no partial file and no
// temporary.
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

// Each save names its own cause: a save into a folder, then one that
// succeeds, then one that never reached its file (no sound to save: its
// bytes are made in memory first, and an empty sound makes none, with memory
// to spare) and one whose disk filled.
TEST(SaveReasonTest, EachFailureNamesItsOwnCause) {
  TempDir dir;
  ASSERT_TRUE(dir.ok());
  hostctl::SceneGuard scene;
  hostctl::FileGuard files;
  std::string error;
  fs::create_directory(dir.path() / "folder");
  // Saving onto a directory fails, and the error names both the path and why it could not be
  // written.
  EXPECT_FALSE(SaveScene((dir.path() / "folder").string(), &error));
  EXPECT_EQ(error, (dir.path() / "folder").string() + " could not be written: it is a directory, not a regular file");
  EXPECT_TRUE(SaveScene((dir.path() / "scene.vsc").string(), &error)) << error;

  // The expected reason for an empty sound is "the sound is empty".
  BaseSound_12000* empty = BaseSound_12000::Alloc();
  ASSERT_NE(empty, nullptr);
  EXPECT_EQ(hostctl::SaveSound(*empty, (dir.path() / "sound.wav").string()), "the sound is empty");
  BaseSound_12000::Free(empty);

  BaseFile* file = BaseFile::Alloc();
  ASSERT_NE(file, nullptr);
  // Opening a directory for writing fails, and SaveFailureOf gives the cause without the path.
  EXPECT_FALSE(file->Open(Filename(String((dir.path() / "folder").string())), BASEFILE_OPEN_WRITE));
  EXPECT_EQ(hostctl::SaveFailureOf(*file), "it is a directory, not a regular file");
  ASSERT_TRUE(file->Open(Filename(String((dir.path() / "cut.bin").string())), BASEFILE_OPEN_WRITE));
  hostctl::FileFailures failures;
  // With write_after set to 2, the test expects the single WriteLong to succeed as a call, Close
  // to fail, and the reason to read as the system text for ENOSPC.
  failures.write_after = 2;
  hostctl::SetFileFailures(failures);
  file->WriteLong(1);
  EXPECT_FALSE(file->Close());
  EXPECT_EQ(hostctl::SaveFailureOf(*file), std::strerror(ENOSPC));
  BaseFile::Free(file);
}

// Two temporaries of one name as long as the folder takes are two files:
// the name is shortened, never the part that tells saves apart.
TEST(SaveTemporaryNameTest, TwoTemporariesOfOneLongNameDiffer) {
  TempDir dir;
  ASSERT_TRUE(dir.ok());
  // _PC_NAME_MAX is the longest name this folder accepts. A name of exactly that many 'n'
  // characters leaves no room for any added part, so the temporaries' names must shorten it.
  const long limit = ::pathconf(dir.path().c_str(), _PC_NAME_MAX);
  ASSERT_GT(limit, 0);
  const std::string path = (dir.path() / std::string(static_cast<std::size_t>(limit), 'n')).string();
  host_files::ReplaceFailure failure;
  std::string first;
  std::string second;
  // Both calls use the same path; each must return a descriptor of zero or more, and the two names
  // must differ.
  const int a = host_files::CreateTemporaryBeside(path, &first, failure);
  const int b = host_files::CreateTemporaryBeside(path, &second, failure);
  EXPECT_GE(a, 0);
  EXPECT_GE(b, 0) << std::strerror(failure.error);
  EXPECT_NE(first, second);
  // Descriptors are closed before PutInPlace; a negative one means that temporary was never
  // created.
  for (const int fd : {a, b}) {
    if (fd >= 0) ::close(fd);
  }
  // Given ECANCELED, the test expects PutInPlace to leave nothing behind: the folder must end
  // empty, with no temporary and no file at path.
  if (a >= 0) host_files::PutInPlace(first, path, ECANCELED, failure);
  if (b >= 0) host_files::PutInPlace(second, path, ECANCELED, failure);
  EXPECT_TRUE(fs::is_empty(dir.path()));
}

}  // namespace
