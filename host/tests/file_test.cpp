#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "hostctl/files.h"
#include "support/file_bytes.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

class BaseFileTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(dir_.ok()); }

  Filename Path(const char* name) const { return Filename(String((dir_.path() / name).string())); }
  std::string Read(const char* name) const { return ReadFileBytes(dir_.path() / name); }
  static bool WriteAll(BaseFile* f, const std::string& bytes) {
    for (char c : bytes) {
      if (!f->WriteChar(c)) return false;
    }
    return true;
  }

  hostctl::FileGuard guard_;
  TempDir dir_;
};

TEST_F(BaseFileTest, WritesBytesAndEmptiesAnExistingFile) {
  for (const std::string& text : {std::string("a long first text\r\n"), std::string("x\0y", 3)}) {
    BaseFile* f = BaseFile::Alloc();
    ASSERT_NE(f, nullptr);
    ASSERT_TRUE(f->Open(Path("out.txt"), BASEFILE_OPEN_WRITE, 2, 1, 0x1234, 0x5678));
    EXPECT_FALSE(f->Open(Path("other.txt"), BASEFILE_OPEN_WRITE)) << "one file per object";
    EXPECT_TRUE(WriteAll(f, text));
    EXPECT_TRUE(f->Close());
    EXPECT_FALSE(f->Close());
    BaseFile::Free(f);
    EXPECT_EQ(f, nullptr);
    EXPECT_EQ(Read("out.txt"), text);
  }
}

TEST_F(BaseFileTest, FreeClosesAnOpenFile) {
  const auto before = hostctl::GetFileStats();
  BaseFile* f = BaseFile::Alloc();
  ASSERT_TRUE(f->Open(Path("open.txt"), BASEFILE_OPEN_WRITE));
  EXPECT_TRUE(f->WriteChar('z'));
  EXPECT_EQ(hostctl::GetFileStats().open_files, before.open_files + 1);
  BaseFile::Free(f);
  EXPECT_EQ(hostctl::GetFileStats().open_files, before.open_files);
  EXPECT_EQ(hostctl::GetFileStats().live_files, before.live_files);
  EXPECT_EQ(Read("open.txt"), "z");
  BaseFile* none = nullptr;
  BaseFile::Free(none);
}

TEST_F(BaseFileTest, RefusesWhatItCannotDo) {
  BaseFile* f = BaseFile::Alloc();
  EXPECT_FALSE(f->WriteChar('a')) << "nothing open";
  EXPECT_FALSE(f->Open(Path("read.txt"), 1)) << "no other mode than write";
  EXPECT_FALSE(f->Open(Filename(), BASEFILE_OPEN_WRITE));
  EXPECT_FALSE(f->Open(Path("missing/dir/x.txt"), BASEFILE_OPEN_WRITE));
  BaseFile::Free(f);
}

TEST_F(BaseFileTest, InjectedFailures) {
  hostctl::SetFileFailures({.alloc = true});
  EXPECT_EQ(BaseFile::Alloc(), nullptr);

  hostctl::SetFileFailures({.open = true});
  BaseFile* f = BaseFile::Alloc();
  EXPECT_FALSE(f->Open(Path("a.txt"), BASEFILE_OPEN_WRITE));
  EXPECT_FALSE(fs::exists(dir_.path() / "a.txt"));

  hostctl::SetFileFailures({.write_after = 2});
  ASSERT_TRUE(f->Open(Path("b.txt"), BASEFILE_OPEN_WRITE));
  EXPECT_FALSE(WriteAll(f, "abc"));
  f->Close();
  BaseFile::Free(f);
  EXPECT_EQ(Read("b.txt"), "ab");
}

TEST_F(BaseFileTest, StartupFolderIsTheProgramsUnlessSet) {
  const fs::path program = fs::read_symlink("/proc/self/exe").parent_path();
  EXPECT_EQ(GeGetStartupPath().GetString(), String(program.string()));
  hostctl::SetStartupPath("/opt/host");
  EXPECT_EQ(GeGetStartupPath().GetString(), String("/opt/host"));
}

}  // namespace
