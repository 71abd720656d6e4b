// What stands at the path a save names: the host's writers (scene files, OBJ
// and PNG exports, a sound's WAV file, a file written byte by byte) replace a
// regular file, write through a symbolic link into the file it leads to, and
// refuse anything else by name, leaving it in place: a device node, a FIFO, a
// socket, a link to one or to nothing, a loop of links, a folder, a file no
// one may write. A replaced file keeps its owner; any name the folder takes
// can be written; a write past the file-size limit fails instead of ending
// the process.
#include <gtest/gtest.h>

#include <linux/capability.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <sys/xattr.h>
#include <grp.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <algorithm>
#include <cstdint>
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
    {"Sound", &whole_file_writers::SaveSound, nullptr},
    {"StepByStep", &whole_file_writers::SaveStepByStep, nullptr},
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

// Access ACLs as the kernel keeps them in the file's extended attribute: a
// version, then entries of tag, permissions and id, sorted by tag and id.
constexpr char kAccessAcl[] = "system.posix_acl_access";
constexpr char kDefaultAcl[] = "system.posix_acl_default";
enum AclTag : std::uint16_t { kUserObj = 0x01, kUser = 0x02, kGroupObj = 0x04, kMask = 0x10, kOther = 0x20 };
struct AclEntry {
  AclTag tag;
  std::uint16_t perm;  // 4 read, 2 write, 1 execute
  std::uint32_t id = 0xFFFFFFFF;
};

std::string AclBytes(const std::vector<AclEntry>& entries) {
  std::string bytes;
  const auto put = [&bytes](std::uint32_t v, int size) {
    for (int i = 0; i < size; ++i) bytes.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
  };
  put(2, 4);
  for (const AclEntry& e : entries) {
    put(e.tag, 2);
    put(e.perm, 2);
    put(e.id, 4);
  }
  return bytes;
}

// The access ACL of the file; empty when it has none.
std::string AccessAclOf(const std::string& path) {
  char bytes[1024];
  const ssize_t size = ::getxattr(path.c_str(), kAccessAcl, bytes, sizeof bytes);
  return size < 0 ? std::string() : std::string(bytes, static_cast<std::size_t>(size));
}

constexpr uid_t kNobody = 65534;

// Takes from this process (root) the right to give files to other users.
bool GiveUpChown() {
  __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
  __user_cap_data_struct data[_LINUX_CAPABILITY_U32S_3]{};
  if (::syscall(SYS_capget, &header, data) != 0) return false;
  data[CAP_TO_INDEX(CAP_CHOWN)].effective &= ~static_cast<__u32>(CAP_TO_MASK(CAP_CHOWN));
  return ::syscall(SYS_capset, &header, data) == 0;
}

class SaveTargetTest : public ::testing::TestWithParam<Writer> {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir_.ok());
    std::ofstream(Path("old"), std::ios::binary) << kOldContent;
  }
  std::string Path(const std::string& name) const { return (dir_.path() / name).string(); }
  std::vector<std::string> FolderContent() const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir_.path())) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }

  // Saves to `name`, which must be refused with the line naming it and
  // `why`, and stay what it was. A writer streams into its file as it makes
  // the content, so a target it may not replace is refused before its own
  // content could be.
  void ExpectRefused(const std::string& name, const std::string& why) const {
    const Entry before = EntryOf(Path(name));
    std::string error;
    EXPECT_FALSE(GetParam().save(Path(name), &error));
    EXPECT_EQ(error, Path(name) + " could not be written: " + why);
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

TEST_P(SaveTargetTest, AFifoIsRefusedAndStays) {
  ASSERT_EQ(::mkfifo(Path("fifo").c_str(), 0666), 0) << std::strerror(errno);
  ExpectRefused("fifo", "it is a FIFO, not a regular file");
}

TEST_P(SaveTargetTest, ALinkToAFifoIsRefusedAndStays) {
  ASSERT_EQ(::mkfifo(Path("fifo").c_str(), 0666), 0) << std::strerror(errno);
  fs::create_symlink("fifo", Path("link"));
  ExpectRefused("link", "it is a symbolic link to a FIFO, not to a regular file");
  EXPECT_EQ(EntryOf(Path("fifo")).type, fs::file_type::fifo);
}

TEST_P(SaveTargetTest, ASocketIsRefusedAndStays) {
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  const std::string path = Path("socket");
  if (path.size() >= sizeof address.sun_path) GTEST_SKIP() << "the test folder's path is too long for a socket";
  std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
  const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
  ASSERT_GE(fd, 0) << std::strerror(errno);
  const int bound = ::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address);
  ::close(fd);
  ASSERT_EQ(bound, 0) << std::strerror(errno);
  ExpectRefused("socket", "it is a socket, not a regular file");
}

// Neither link can be followed: the save names the system's reason, not a
// link to nothing.
TEST_P(SaveTargetTest, ALoopOfLinksIsRefusedWithTheSystemsReason) {
  fs::create_symlink("b", Path("a"));
  fs::create_symlink("a", Path("b"));
  ExpectRefused("a", std::strerror(ELOOP));
  EXPECT_EQ(EntryOf(Path("b")), (Entry{fs::file_type::symlink, "a"}));
}

// A file no one may write stays, whoever saves: a process the permissions
// stop, and root, whom they do not.
TEST_P(SaveTargetTest, AReadOnlyFileIsRefusedAndKept) {
  ASSERT_EQ(::chmod(Path("old").c_str(), 0444), 0);
  fs::create_symlink("old", Path("link"));
  for (const char* name : {"old", "link"}) {
    SCOPED_TRACE(name);
    ExpectRefused(name, std::strerror(EACCES));
    EXPECT_EQ(fs::status(Path("old")).permissions(), fs::perms::owner_read | fs::perms::group_read |
                                                          fs::perms::others_read);
  }
  EXPECT_EQ(FolderContent(), (std::vector<std::string>{"link", "old"})) << "a temporary left";
}

// Names as long as the folder takes, and nearly so, are written, beside an
// old file of that name as much as on their own.
TEST_P(SaveTargetTest, ANameAsLongAsTheFolderTakesIsWritten) {
  const long limit = ::pathconf(dir_.path().c_str(), _PC_NAME_MAX);
  ASSERT_GT(limit, 230);
  for (const std::size_t size : {std::size_t{230}, static_cast<std::size_t>(limit)}) {
    SCOPED_TRACE(size);
    for (const bool existing : {false, true}) {
      const std::string name(size, existing ? 'e' : 'n');
      if (existing) std::ofstream(Path(name), std::ios::binary) << kOldContent;
      std::string error;
      const bool succeeds = GetParam().refusal == nullptr;
      EXPECT_EQ(GetParam().save(Path(name), &error), succeeds) << error;
      if (succeeds) {
        EXPECT_TRUE(fs::is_regular_file(Path(name)));
        EXPECT_NE(ReadFileBytes(Path(name)), kOldContent);
      }
      fs::remove(Path(name));
      EXPECT_EQ(FolderContent(), std::vector<std::string>{"old"}) << "a temporary left";
    }
  }
}

// Root saves over a file another user owns: the file stays that user's, with
// its permissions and its set-ID bits, which still belong to its owner.
TEST_P(SaveTargetTest, AFileOfAnotherOwnerKeepsItsOwnerAndMode) {
  if (GetParam().refusal) GTEST_SKIP() << "this writer writes nothing";
  if (::geteuid() != 0) GTEST_SKIP() << "only root can give a file to another user";
  constexpr uid_t kOwner = 4242;
  constexpr gid_t kGroup = 4243;
  for (const mode_t mode : {mode_t{0600}, mode_t{06755}}) {
    SCOPED_TRACE(mode);
    if (::chown(Path("old").c_str(), kOwner, kGroup) != 0) GTEST_SKIP() << "root here may not give files away";
    ASSERT_EQ(::chmod(Path("old").c_str(), mode), 0);
    std::string error;
    ASSERT_TRUE(GetParam().save(Path("old"), &error)) << error;
    struct stat now {};
    ASSERT_EQ(::stat(Path("old").c_str(), &now), 0);
    EXPECT_EQ(now.st_uid, kOwner);
    EXPECT_EQ(now.st_gid, kGroup);
    EXPECT_EQ(now.st_mode & 07777, mode);
    EXPECT_NE(ReadFileBytes(Path("old")), kOldContent);
  }
}

// Root without the right to give files away (as on a file system that keeps
// no owners from it) replaces another user's file with one of its own: the
// old owner's set-ID bits do not come along onto root's file.
TEST_P(SaveTargetTest, SetIdBitsStayBehindWhenTheOwnerCannotBeKept) {
  if (GetParam().refusal) GTEST_SKIP() << "this writer writes nothing";
  if (::geteuid() != 0) GTEST_SKIP() << "only root can make a file of another user to save over";
  constexpr uid_t kOwner = 4242;
  constexpr gid_t kGroup = 4243;
  if (::chown(Path("old").c_str(), kOwner, kGroup) != 0) GTEST_SKIP() << "root here may not give files away";
  ASSERT_EQ(::chmod(Path("old").c_str(), 06755), 0);
  EXPECT_EXIT(
      {
        if (!GiveUpChown()) std::_Exit(3);
        std::string error;
        std::_Exit(GetParam().save(Path("old"), &error) ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");
  struct stat now {};
  ASSERT_EQ(::stat(Path("old").c_str(), &now), 0);
  EXPECT_EQ(now.st_uid, ::geteuid());
  EXPECT_EQ(now.st_gid, ::getegid());
  EXPECT_EQ(now.st_mode & 07777, 0755U);
  EXPECT_NE(ReadFileBytes(Path("old")), kOldContent);
}

// In a folder whose default ACL lets another user read and write, a file
// saved over takes its own rights again: none of the folder's when it had no
// ACL, its own ACL entries when it had some.
TEST_P(SaveTargetTest, AReplacedFileKeepsItsOwnAclAndNoneOfItsFolders) {
  if (GetParam().refusal) GTEST_SKIP() << "this writer writes nothing";
  const std::string folder_acl = AclBytes({{kUserObj, 7}, {kUser, 6, kNobody}, {kGroupObj, 5}, {kMask, 7}, {kOther, 5}});
  if (::setxattr(dir_.path().c_str(), kDefaultAcl, folder_acl.data(), folder_acl.size(), 0) != 0) {
    GTEST_SKIP() << "the file system keeps no ACLs (" << std::strerror(errno)
                 << "): could not check that a replaced file keeps its own ACL and none of its folder's";
  }
  ASSERT_EQ(::chmod(Path("old").c_str(), 0640), 0);
  std::string error;
  ASSERT_TRUE(GetParam().save(Path("old"), &error)) << error;
  EXPECT_EQ(AccessAclOf(Path("old")), "") << "the folder's ACL was handed to the file";
  struct stat now {};
  ASSERT_EQ(::stat(Path("old").c_str(), &now), 0);
  EXPECT_EQ(now.st_mode & 07777, 0640U);

  const std::string own_acl = AclBytes({{kUserObj, 6}, {kUser, 4, 4242}, {kGroupObj, 4}, {kMask, 4}, {kOther, 0}});
  ASSERT_EQ(::setxattr(Path("old").c_str(), kAccessAcl, own_acl.data(), own_acl.size(), 0), 0) << std::strerror(errno);
  const std::string before = AccessAclOf(Path("old"));
  ASSERT_FALSE(before.empty());
  ASSERT_TRUE(GetParam().save(Path("old"), &error)) << error;
  EXPECT_EQ(AccessAclOf(Path("old")), before);
  ASSERT_EQ(::stat(Path("old").c_str(), &now), 0);
  EXPECT_EQ(now.st_mode & 07777, 0640U);
  EXPECT_EQ(FolderContent(), std::vector<std::string>{"old"}) << "a temporary left";
}

// Saved by a user who is not root, set-ID bits the writer may keep stay: on
// a file of the writer's own both, on root's file of a group the writer is
// in the group's (the owner's goes, as the file becomes the writer's).
struct SetIdCase {
  const char* name;
  uid_t owner;
  gid_t group;
  mode_t mode;
  mode_t expected;
};

TEST_P(SaveTargetTest, SetIdBitsAWriterMayKeepStay) {
  if (GetParam().refusal) GTEST_SKIP() << "this writer writes nothing";
  if (::geteuid() != 0) {
    GTEST_SKIP() << "only root can run a save as another user: could not check the set-ID bits a user's save keeps";
  }
  constexpr uid_t kWriter = 4242;
  constexpr gid_t kWritersGroup = 4243;
  constexpr gid_t kSharedGroup = 4244;
  const SetIdCase cases[] = {
      {"TheWritersOwn", kWriter, kWritersGroup, 04755, 04755},
      {"RootsOfASharedGroup", 0, kSharedGroup, 06775, 02775},
  };
  ASSERT_EQ(::chmod(dir_.path().c_str(), 0777), 0);
  for (const SetIdCase& c : cases) {
    SCOPED_TRACE(c.name);
    if (::chown(Path("old").c_str(), c.owner, c.group) != 0) GTEST_SKIP() << "root here may not give files away";
    ASSERT_EQ(::chmod(Path("old").c_str(), c.mode), 0);
    EXPECT_EXIT(
        {
          const gid_t groups[] = {kSharedGroup};
          if (::setgroups(1, groups) != 0 || ::setresgid(kWritersGroup, kWritersGroup, kWritersGroup) != 0 ||
              ::setresuid(kWriter, kWriter, kWriter) != 0) {
            std::_Exit(3);
          }
          std::string error;
          std::_Exit(GetParam().save(Path("old"), &error) ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
    struct stat now {};
    ASSERT_EQ(::stat(Path("old").c_str(), &now), 0);
    EXPECT_EQ(now.st_mode & 07777, c.expected);
    EXPECT_EQ(now.st_gid, c.group);
    EXPECT_NE(ReadFileBytes(Path("old")), kOldContent);
    std::ofstream(Path("old"), std::ios::binary | std::ios::trunc) << kOldContent;
  }
}

// A write past the file-size limit, with the limit's signal as the system
// sets it (ending the process), fails with its reason instead; the old file
// stays, no temporary is left, and the signal ends the process afterwards as
// it did before.
TEST_P(SaveTargetTest, AWritePastTheFileSizeLimitFailsWithItsReason) {
  const std::string expected =
      Path("old") + " could not be written: " + (GetParam().refusal ? GetParam().refusal : std::strerror(EFBIG));
  EXPECT_EXIT(
      {
        prctl(PR_SET_DUMPABLE, 0);  // no core file
        std::signal(SIGXFSZ, SIG_DFL);
        rlimit before{};
        getrlimit(RLIMIT_FSIZE, &before);
        rlimit limit = before;
        limit.rlim_cur = 4;
        if (setrlimit(RLIMIT_FSIZE, &limit) != 0) std::_Exit(3);
        std::string error;
        const bool saved = GetParam().save(Path("old"), &error);
        // The death test's own record of this output is a file too.
        setrlimit(RLIMIT_FSIZE, &before);
        std::fprintf(stderr, "[%s]\n", error.c_str());
        if (saved) std::_Exit(1);
        std::raise(SIGXFSZ);
        std::_Exit(2);
      },
      ::testing::KilledBySignal(SIGXFSZ), "\\[" + expected + "\\]");
  EXPECT_EQ(ReadFileBytes(Path("old")), kOldContent);
  EXPECT_EQ(FolderContent(), std::vector<std::string>{"old"}) << "a temporary left";
}

INSTANTIATE_TEST_SUITE_P(Writers, SaveTargetTest, ::testing::ValuesIn(kWriters), ParamName());

}  // namespace
