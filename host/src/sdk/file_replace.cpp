// Saving by replacement: a temporary file next to the target, flushed, then
// renamed over it, which the file system does in one step.
#include "file_replace.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <filesystem>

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

// A name no other save uses: the process, a running number and the clock;
// O_EXCL makes sure nothing that exists is opened.
std::string TemporaryName(const std::string& path) {
  static std::atomic<std::uint64_t> counter{0};
  const std::filesystem::path target(path);
  const auto ticks = std::chrono::steady_clock::now().time_since_epoch().count();
  return (target.parent_path() / ("." + target.filename().string() + "." + std::to_string(::getpid()) + "." +
                                  std::to_string(counter++) + "." + std::to_string(ticks) + ".tmp"))
      .string();
}

}  // namespace

ReplaceFailure LastReplaceFailure() { return LastFailure(); }

bool FileToReplace(const std::string& path, std::string* file) {
  struct stat own {};
  // Nothing there yet, or nothing that can be looked at: the save makes the
  // file, or fails at that with the system's own reason.
  if (::lstat(path.c_str(), &own) != 0 || S_ISREG(own.st_mode)) {
    *file = path;
    return true;
  }
  if (!S_ISLNK(own.st_mode)) return Refused(hostimpl::KindOfFile(own.st_mode), false);
  struct stat linked {};
  if (::stat(path.c_str(), &linked) != 0) return Refused("nothing", true);
  if (!S_ISREG(linked.st_mode)) return Refused(hostimpl::KindOfFile(linked.st_mode), true);
  char* resolved = ::realpath(path.c_str(), nullptr);
  if (!resolved) return Failed(errno);
  *file = resolved;
  std::free(resolved);
  return true;
}

// Creates the temporary file with the permissions a fresh file gets, or the
// old file's own when there is one; -1 when it cannot be made.
int CreateTemporaryBeside(const std::string& path, std::string* temporary) {
  if (Injected(hostimpl::ReplaceStep::kCreateTemporary)) return NoDescriptor(EIO);
  constexpr unsigned kAttempts = 16;
  for (unsigned attempt = 0; attempt < kAttempts; ++attempt) {
    *temporary = TemporaryName(path);
    const int fd = ::open(temporary->c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd >= 0) {
      struct stat old {};
      if (::stat(path.c_str(), &old) == 0 && S_ISREG(old.st_mode) && ::fchmod(fd, old.st_mode & 07777) != 0) {
        Failed(errno);
        ::close(fd);
        ::unlink(temporary->c_str());
        return -1;
      }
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

bool PutInPlace(const std::string& temporary, const std::string& path, bool complete) {
  if (!complete || !Rename(temporary, path)) {
    ::unlink(temporary.c_str());
    return false;
  }
  FlushFolder(path);
  return true;
}

bool ReplaceFileContent(const std::string& path, std::span<const std::uint8_t> bytes) {
  if (path.empty()) return Failed(ENOENT);
  std::string file;
  if (!FileToReplace(path, &file)) return false;
  std::string temporary;
  const int fd = CreateTemporaryBeside(file, &temporary);
  if (fd < 0) return false;
  const bool stored = WriteAll(fd, bytes) && FlushToDisk(fd);
  const bool closed = ::close(fd) == 0;
  if (stored && !closed) Failed(errno);
  return PutInPlace(temporary, file, stored && closed);
}

}  // namespace host_files
