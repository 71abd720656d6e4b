// Saving by replacement: a temporary file next to the target, flushed, then
// renamed over it, which the file system does in one step.
#include "file_replace.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <climits>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <mutex>

#include "regular_file.h"

namespace host_files {
namespace {

bool Injected(hostimpl::ReplaceStep step) { return InjectedReplaceFailure() == step; }

ReplaceFailure& LastFailure() {
  static ReplaceFailure last;
  return last;
}

// Keeps the system's error of the step that failed; false, the step's answer.
bool Failed(int error) {
  LastFailure() = ReplaceFailure{error, nullptr, false};
  return false;
}

int NoDescriptor(int error) {
  Failed(error);
  return -1;
}

bool Refused(const char* kind, bool through_link) {
  LastFailure() = ReplaceFailure{0, kind, through_link};
  return false;
}

std::string FolderOf(const std::string& path) {
  const std::filesystem::path folder = std::filesystem::path(path).parent_path();
  return folder.empty() ? std::string(".") : folder.string();
}

// The longest name the folder of `path` takes.
std::size_t NameLimit(const std::string& path) {
  const long limit = ::pathconf(FolderOf(path).c_str(), _PC_NAME_MAX);
  return limit > 0 ? static_cast<std::size_t>(limit) : NAME_MAX;
}

// A name no other save uses: the process, a running number and the clock;
// O_EXCL makes sure nothing that exists is opened. The file's own name is
// shortened as far as the folder's limit needs: any name the folder takes
// must be one a save can write.
std::string TemporaryName(const std::string& path, std::size_t limit) {
  static std::atomic<std::uint64_t> counter{0};
  const std::filesystem::path target(path);
  const auto ticks = std::chrono::steady_clock::now().time_since_epoch().count();
  const std::string suffix =
      "." + std::to_string(::getpid()) + "." + std::to_string(counter++) + "." + std::to_string(ticks) + ".tmp";
  std::string name = target.filename().string();
  const std::size_t room = limit > suffix.size() + 1 ? limit - suffix.size() - 1 : 0;
  if (name.size() > room) name.resize(room);
  return (target.parent_path() / ("." + name + suffix)).string();
}

// A file no one may write is kept as its owner marked it, even from root,
// whom the permissions themselves do not stop; anyone else the effective ids
// decide for, as they would for opening it.
bool MayBeReplaced(const std::string& file, const struct stat& info) {
  if ((info.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0) return Failed(EACCES);
  return ::faccessat(AT_FDCWD, file.c_str(), W_OK, AT_EACCESS) == 0 || Failed(errno);
}

// The new file keeps the old one's owner and group where the process may give
// them (root may, others only a group of their own), and its permissions. A
// set-ID bit stays only with the owner or group it names: on a file now the
// process's own it would hand out the process's rights instead.
bool TakeOverOwnerAndMode(int fd, const struct stat& old) {
  struct stat made {};
  if (::fstat(fd, &made) != 0) return Failed(errno);
  bool owner_kept = made.st_uid == old.st_uid;
  bool group_kept = made.st_gid == old.st_gid;
  if (!owner_kept || !group_kept) {
    if (::fchown(fd, old.st_uid, old.st_gid) == 0) {
      owner_kept = group_kept = true;
    } else if (!group_kept && ::fchown(fd, static_cast<uid_t>(-1), old.st_gid) == 0) {
      group_kept = true;
    }
  }
  mode_t mode = old.st_mode & 07777;
  if (!owner_kept) mode &= ~static_cast<mode_t>(S_ISUID);
  if (!group_kept) mode &= ~static_cast<mode_t>(S_ISGID);
  // After the owner: a change of owner clears the set-ID bits.
  return ::fchmod(fd, mode) == 0 || Failed(errno);
}

// While any temporary exists the signal of the file-size limit is ignored, so
// that a write past the limit fails with EFBIG; counted, as saves may
// overlap, and the last to end puts back what was there before the first.
std::mutex& FileSizeSignalLock() {
  static std::mutex lock;
  return lock;
}
int& SavesUnderWay() {
  static int saves = 0;
  return saves;
}
struct sigaction& FileSizeSignalBefore() {
  static struct sigaction before {};
  return before;
}

void IgnoreFileSizeSignal() {
  const std::lock_guard<std::mutex> hold(FileSizeSignalLock());
  if (SavesUnderWay()++ > 0) return;
  struct sigaction ignore {};
  ignore.sa_handler = SIG_IGN;
  sigemptyset(&ignore.sa_mask);
  (void)::sigaction(SIGXFSZ, &ignore, &FileSizeSignalBefore());
}

void RestoreFileSizeSignal() {
  const std::lock_guard<std::mutex> hold(FileSizeSignalLock());
  if (SavesUnderWay() == 0 || --SavesUnderWay() > 0) return;
  (void)::sigaction(SIGXFSZ, &FileSizeSignalBefore(), nullptr);
}

}  // namespace

ReplaceFailure LastReplaceFailure() { return LastFailure(); }

bool FileToReplace(const std::string& path, std::string* file) {
  struct stat own {};
  // Nothing there yet, or nothing that can be looked at: the save makes the
  // file, or fails at that with the system's own reason.
  if (::lstat(path.c_str(), &own) != 0) {
    *file = path;
    return true;
  }
  if (S_ISREG(own.st_mode)) {
    *file = path;
    return MayBeReplaced(path, own);
  }
  if (!S_ISLNK(own.st_mode)) return Refused(hostimpl::KindOfFile(own.st_mode), false);
  struct stat linked {};
  if (::stat(path.c_str(), &linked) != 0) {
    // A link that leads nowhere, or one that cannot be followed, such as a
    // loop of links: the system's reason names that.
    if (errno == ENOENT || errno == ENOTDIR) return Refused("nothing", true);
    return Failed(errno);
  }
  if (!S_ISREG(linked.st_mode)) return Refused(hostimpl::KindOfFile(linked.st_mode), true);
  char* resolved = ::realpath(path.c_str(), nullptr);
  if (!resolved) return Failed(errno);
  *file = resolved;
  std::free(resolved);
  return MayBeReplaced(*file, linked);
}

// Creates the temporary file with the permissions a fresh file gets, or the
// old file's own (and its owner) when there is one; -1 when it cannot be made.
int CreateTemporaryBeside(const std::string& path, std::string* temporary) {
  if (Injected(hostimpl::ReplaceStep::kCreateTemporary)) return NoDescriptor(EIO);
  const std::size_t limit = NameLimit(path);
  constexpr unsigned kAttempts = 16;
  for (unsigned attempt = 0; attempt < kAttempts; ++attempt) {
    *temporary = TemporaryName(path, limit);
    const int fd = ::open(temporary->c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd >= 0) {
      struct stat old {};
      if (::stat(path.c_str(), &old) == 0 && S_ISREG(old.st_mode) && !TakeOverOwnerAndMode(fd, old)) {
        ::close(fd);
        ::unlink(temporary->c_str());
        return -1;
      }
      IgnoreFileSizeSignal();
      return fd;
    }
    if (errno != EEXIST) return NoDescriptor(errno);
  }
  return NoDescriptor(EEXIST);
}

namespace {

bool WriteAll(int fd, std::span<const std::uint8_t> bytes) {
  size_t done = 0;
  // An injected failure lets half of the bytes land first, as a full disk would.
  const size_t end = Injected(hostimpl::ReplaceStep::kWrite) ? bytes.size() / 2 : bytes.size();
  while (done < end) {
    const ssize_t n = ::write(fd, bytes.data() + done, end - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return Failed(n < 0 ? errno : EIO);
    done += static_cast<size_t>(n);
  }
  return end == bytes.size() || Failed(ENOSPC);
}

bool Rename(const std::string& from, const std::string& to) {
  if (Injected(hostimpl::ReplaceStep::kRename)) return Failed(EIO);
  return ::rename(from.c_str(), to.c_str()) == 0 || Failed(errno);
}

// Makes the rename itself durable. The new content is in place already, so a
// failure here does not make the save fail.
void FlushFolder(const std::string& path) {
  const int dir = ::open(FolderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir < 0) return;
  (void)::fsync(dir);
  ::close(dir);
}

}  // namespace

bool FlushToDisk(int fd) {
  if (Injected(hostimpl::ReplaceStep::kFlush)) return Failed(EIO);
  return ::fsync(fd) == 0 || Failed(errno);
}

bool PutInPlace(const std::string& temporary, const std::string& path, int error) {
  const bool stored = (error == 0 || Failed(error)) && Rename(temporary, path);
  if (!stored) ::unlink(temporary.c_str());
  RestoreFileSizeSignal();
  if (stored) FlushFolder(path);
  return stored;
}

bool ReplaceFileContent(const std::string& path, std::span<const std::uint8_t> bytes) {
  if (path.empty()) return Failed(ENOENT);
  std::string file;
  if (!FileToReplace(path, &file)) return false;
  std::string temporary;
  const int fd = CreateTemporaryBeside(file, &temporary);
  if (fd < 0) return false;
  int error = 0;
  if (!WriteAll(fd, bytes) || !FlushToDisk(fd)) error = LastFailure().error != 0 ? LastFailure().error : EIO;
  if (::close(fd) != 0 && error == 0) error = errno;
  return PutInPlace(temporary, file, error);
}

}  // namespace host_files
