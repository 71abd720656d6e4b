/*
 * Tests the host's BaseFile writer, its file existence and deletion calls, the startup folder and
 * the byte order, all inside a temporary folder made for each test. A file is made through
 * BaseFile::Alloc, Open, the Write calls, Close and Free in that order, then read back as raw
 * bytes and compared with what was written. Failures are set with SetFileFailures before the calls
 * they should hit. The tests check both the answer of each call and what is left on disk: a file
 * whose writing failed leaves the old content, or no file at all.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "hostctl/files.h"
#include "support/file_bytes.h"
#include "support/param_name.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

class BaseFileTest : public ::testing::Test {
 protected:
  // A failed ASSERT here stops the test before its body, so no test runs without its folder.
  void SetUp() override { ASSERT_TRUE(dir_.ok()); }

  // Joins the name to the test's folder and wraps it as the host's Filename.
  Filename Path(const char* name) const { return Filename(String((dir_.path() / name).string())); }
  std::string Read(const char* name) const { return ReadFileBytes(dir_.path() / name); }
  // Stops at the first refused byte and answers false; an empty string answers true without
  // writing anything.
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
  // The second text holds a zero byte, built with an explicit length of 3, so the test shows that
  // bytes are written as given and not cut at the zero. Opening the same name again must empty the
  // file, or the end of the longer first text would remain.
  for (const std::string& text : {std::string("a long first text\r\n"), std::string("x\0y", 3)}) {
    BaseFile* f = BaseFile::Alloc();
    ASSERT_NE(f, nullptr);
    ASSERT_TRUE(f->Open(Path("out.txt"), BASEFILE_OPEN_WRITE, 2, 1, 0x1234, 0x5678));
    EXPECT_FALSE(f->Open(Path("other.txt"), BASEFILE_OPEN_WRITE)) << "one file per object";
    EXPECT_TRUE(WriteAll(f, text));
    EXPECT_TRUE(f->Close());
    // Nothing is open any more, so a second Close answers false.
    EXPECT_FALSE(f->Close());
    BaseFile::Free(f);
    // Free takes the pointer by reference and sets it to null.
    EXPECT_EQ(f, nullptr);
    EXPECT_EQ(Read("out.txt"), text);
  }
}

TEST_F(BaseFileTest, FreeClosesAnOpenFile) {
  // Counts are compared with their values before the test rather than with zero.
  const auto before = hostctl::GetFileStats();
  BaseFile* f = BaseFile::Alloc();
  ASSERT_TRUE(f->Open(Path("open.txt"), BASEFILE_OPEN_WRITE));
  EXPECT_TRUE(f->WriteChar('z'));
  EXPECT_EQ(hostctl::GetFileStats().open_files, before.open_files + 1);
  BaseFile::Free(f);
  EXPECT_EQ(hostctl::GetFileStats().open_files, before.open_files);
  EXPECT_EQ(hostctl::GetFileStats().live_files, before.live_files);
  EXPECT_EQ(Read("open.txt"), "z");
  // Freeing a null pointer must be accepted without effect.
  BaseFile* none = nullptr;
  BaseFile::Free(none);
}

TEST_F(BaseFileTest, RefusesWhatItCannotDo) {
  BaseFile* f = BaseFile::Alloc();
  EXPECT_FALSE(f->WriteChar('a')) << "nothing open";
  // Any mode other than BASEFILE_OPEN_WRITE is refused.
  EXPECT_FALSE(f->Open(Path("read.txt"), 1)) << "no other mode than write";
  EXPECT_FALSE(f->Open(Filename(), BASEFILE_OPEN_WRITE));
  EXPECT_FALSE(f->Open(Path("missing/dir/x.txt"), BASEFILE_OPEN_WRITE));
  BaseFile::Free(f);
}

// Each SetFileFailures call replaces the whole set: after the open failure is set, Alloc works
// again, and after the write limit is set, Open works again.
TEST_F(BaseFileTest, InjectedFailures) {
  hostctl::SetFileFailures({.alloc = true});
  EXPECT_EQ(BaseFile::Alloc(), nullptr);

  hostctl::SetFileFailures({.open = true});
  BaseFile* f = BaseFile::Alloc();
  EXPECT_FALSE(f->Open(Path("a.txt"), BASEFILE_OPEN_WRITE));
  EXPECT_FALSE(fs::exists(dir_.path() / "a.txt"));

  hostctl::SetFileFailures({.write_after = 2});
  ASSERT_TRUE(f->Open(Path("b.txt"), BASEFILE_OPEN_WRITE));
  // With write_after 2, 'a' and 'b' are taken and 'c' is refused.
  EXPECT_FALSE(WriteAll(f, "abc"));
  f->Close();
  BaseFile::Free(f);
  EXPECT_FALSE(fs::exists(dir_.path() / "b.txt")) << "a file not written whole is not put in place";
}

TEST_F(BaseFileTest, StartupFolderIsTheProgramsUnlessSet) {
  // The program's folder is read from /proc/self/exe, so this test needs /proc.
  const fs::path program = fs::read_symlink("/proc/self/exe").parent_path();
  EXPECT_EQ(GeGetStartupPath().GetString(), String(program.string()));
  hostctl::SetStartupPath("/opt/host");
  EXPECT_EQ(GeGetStartupPath().GetString(), String("/opt/host"));
}

}  // namespace

namespace {

struct ByteOrderCase {
  const char* name;
  LONG byte_order;
  std::string long_bytes;  // WriteLong(0x01020304)
  std::string word_bytes;  // WriteWord(-2)
};

class BaseFileByteOrderTest : public BaseFileTest, public ::testing::WithParamInterface<ByteOrderCase> {};

// WriteWord(-2) is the 16-bit 0xFFFE, so little-endian gives FE FF and big-endian gives FF FE;
// 0x01020304 puts 04 or 01 first in the same way.
TEST_P(BaseFileByteOrderTest, NumbersFollowTheOrderGivenToOpen) {
  BaseFile* f = BaseFile::Alloc();
  ASSERT_TRUE(f->Open(Path("n.bin"), BASEFILE_OPEN_WRITE, 2, GetParam().byte_order));
  EXPECT_TRUE(f->WriteLong(0x01020304));
  EXPECT_TRUE(f->WriteWord(-2));
  EXPECT_TRUE(f->Close());
  BaseFile::Free(f);
  EXPECT_EQ(Read("n.bin"), GetParam().long_bytes + GetParam().word_bytes);
}

INSTANTIATE_TEST_SUITE_P(
    Orders, BaseFileByteOrderTest,
    ::testing::Values(ByteOrderCase{"LittleEndian", BYTEORDER_INTEL, "\x04\x03\x02\x01", "\xFE\xFF"},
                      ByteOrderCase{"BigEndian", BYTEORDER_MOTOROLA, "\x01\x02\x03\x04", "\xFF\xFE"}),
    ParamName());

TEST_F(BaseFileTest, FailureAfterTenBytesShowsInTheWriteAndTheCloseAndKeepsTheOldFile) {
  // The old content is written first, so the test can show that a failed write leaves it whole.
  std::ofstream(dir_.path() / "cut.bin", std::ios::binary) << "old bytes";
  hostctl::FileFailures failures;
  failures.write_after = 10;
  hostctl::SetFileFailures(failures);
  BaseFile* f = BaseFile::Alloc();
  ASSERT_TRUE(f->Open(Path("cut.bin"), BASEFILE_OPEN_WRITE, 2, BYTEORDER_INTEL));
  EXPECT_TRUE(f->WriteLong(1));
  EXPECT_TRUE(f->WriteLong(2));
  EXPECT_FALSE(f->WriteLong(3)) << "bytes 9 to 12 cross the limit";
  EXPECT_FALSE(f->WriteWord(4));
  // Close answers false because a write failed, and the old file is not replaced.
  EXPECT_FALSE(f->Close());
  BaseFile::Free(f);
  EXPECT_EQ(Read("cut.bin"), "old bytes");
  // Exactly one entry remains in the folder: no temporary is left beside cut.bin.
  EXPECT_EQ(std::distance(fs::directory_iterator(dir_.path()), fs::directory_iterator()), 1);
}

TEST_F(BaseFileTest, CloseAfterAFailedByteWriteAnswersFalseOnlyForThatFile) {
  hostctl::FileFailures failures;
  // A limit of 0 refuses the very first byte.
  failures.write_after = 0;
  hostctl::SetFileFailures(failures);
  BaseFile* f = BaseFile::Alloc();
  ASSERT_TRUE(f->Open(Path("a.bin"), BASEFILE_OPEN_WRITE));
  EXPECT_FALSE(f->WriteChar('a'));
  EXPECT_FALSE(f->Close());
  // A default FileFailures clears every injected failure before the second file.
  hostctl::SetFileFailures(hostctl::FileFailures());
  ASSERT_TRUE(f->Open(Path("b.bin"), BASEFILE_OPEN_WRITE));
  EXPECT_TRUE(f->WriteChar('b'));
  EXPECT_TRUE(f->Close()) << "a reopened file starts without error";
  BaseFile::Free(f);
}

TEST_F(BaseFileTest, ByteOrderIsTheMachinesUnlessATestForcesIt) {
  EXPECT_EQ(GeGetByteOrder(), 0);
  hostctl::ForceByteOrder(1);
  EXPECT_EQ(GeGetByteOrder(), 1);
}

TEST_F(BaseFileTest, ExistenceAndDeletion) {
  BaseFile* f = BaseFile::Alloc();
  ASSERT_TRUE(f->Open(Path("here.txt"), BASEFILE_OPEN_WRITE));
  EXPECT_TRUE(f->Close());
  BaseFile::Free(f);
  fs::create_directory(dir_.path() / "folder");
  // With TRUE, GeFExist asks for a folder, and without it for a file; each form answers false for
  // the other kind.
  EXPECT_TRUE(GeFExist(Path("here.txt")));
  EXPECT_FALSE(GeFExist(Path("here.txt"), TRUE));
  EXPECT_TRUE(GeFExist(Path("folder"), TRUE));
  EXPECT_FALSE(GeFExist(Path("folder")));
  EXPECT_FALSE(GeFExist(Path("missing.txt")));
  // GeFKill refuses a folder and leaves it in place; deleting a file that is already gone answers
  // false.
  EXPECT_FALSE(GeFKill(Path("folder")));
  EXPECT_TRUE(fs::exists(dir_.path() / "folder"));
  EXPECT_TRUE(GeFKill(Path("here.txt")));
  EXPECT_FALSE(GeFExist(Path("here.txt")));
  EXPECT_FALSE(GeFKill(Path("here.txt")));
}

}  // namespace
