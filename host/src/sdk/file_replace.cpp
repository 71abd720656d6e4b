// Saving by replacement: a temporary file next to the target, flushed, then
// renamed over it, which the file system does in one step.
#include "file_replace.h"

#include <fcntl.h>
#include <pthread.h>
#include <stdio.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <climits>
#include <csignal>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <new>
#include <vector>

#include "live_temporaries.h"
#include "regular_file.h"
#include "signals_held.h"

namespace host_files {
namespace {

bool Injected(hostimpl::ReplaceStep step) { return InjectedReplaceFailure() == step; }

// Sets the system's error of the step that failed; false, the step's answer.
bool Failed(ReplaceFailure& failure, int error) {
  failure = ReplaceFailure{error, nullptr, false};
  return false;
}

int NoDescriptor(ReplaceFailure& failure, int error) {
  Failed(failure, error);
  return -1;
}

bool Refused(ReplaceFailure& failure, const char* kind, bool through_link) {
  failure = ReplaceFailure{0, kind, through_link};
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
// shortened as far as the folder's limit needs, never the part that makes it
// unique: any name the folder takes must be one a save can write.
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

// Tries fresh temporary names beside `path` in `*name` until `make` takes one
// (answers 0) or answers an error other than EEXIST: that answer, or EEXIST
// when every name tried was taken.
template <typename Make>
int UnderFreshName(const std::string& path, std::string* name, Make make) {
  const std::size_t limit = NameLimit(path);
  constexpr unsigned kAttempts = 16;
  for (unsigned attempt = 0; attempt < kAttempts; ++attempt) {
    *name = TemporaryName(path, limit);
    const int error = make(*name);
    if (error != EEXIST) return error;
  }
  return EEXIST;
}

// A file no one may write is kept as its owner marked it, even from root,
// whom the permissions themselves do not stop; anyone else the effective ids
// decide for, as they would for opening it.
bool MayBeReplaced(const std::string& file, const struct stat& info, ReplaceFailure& failure) {
  if ((info.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0) return Failed(failure, EACCES);
  return ::faccessat(AT_FDCWD, file.c_str(), W_OK, AT_EACCESS) == 0 || Failed(failure, errno);
}

// The new file keeps the old one's owner and group where the process may give
// them (root may, others only a group of their own). Its mode with a set-ID
// bit only where the owner or group it names was kept: on a file now the
// process's own it would hand out the process's rights instead.
mode_t TakeOverOwner(int fd, const struct stat& old) {
  struct stat made {};
  const bool known = ::fstat(fd, &made) == 0;
  bool owner_kept = known && made.st_uid == old.st_uid;
  bool group_kept = known && made.st_gid == old.st_gid;
  if (!owner_kept || !group_kept) {
    if (::fchown(fd, old.st_uid, old.st_gid) == 0) {
      owner_kept = group_kept = true;
    } else if (::fchown(fd, static_cast<uid_t>(-1), old.st_gid) == 0) {
      group_kept = true;
    }
  }
  mode_t mode = old.st_mode & 07777;
  if (!owner_kept) mode &= ~static_cast<mode_t>(S_ISUID);
  if (!group_kept) mode &= ~static_cast<mode_t>(S_ISGID);
  return mode;
}

constexpr char kAccessAcl[] = "system.posix_acl_access";

// The old file's access ACL, read whole; empty when it has none or the file
// system keeps none.
bool ReadAccessAcl(const std::string& file, std::vector<char>* acl, ReplaceFailure& failure) {
  for (int attempt = 0; attempt < 4; ++attempt) {
    const ssize_t size = ::getxattr(file.c_str(), kAccessAcl, nullptr, 0);
    if (size < 0) {
      acl->clear();
      return errno == ENODATA || errno == ENOTSUP || Failed(failure, errno);
    }
    try {
      acl->resize(static_cast<std::size_t>(size));
    } catch (const std::bad_alloc&) {
      return Failed(failure, ENOMEM);
    }
    const ssize_t read = ::getxattr(file.c_str(), kAccessAcl, acl->data(), acl->size());
    if (read >= 0) {
      acl->resize(static_cast<std::size_t>(read));
      return true;
    }
    if (errno != ERANGE) return Failed(failure, errno);  // ERANGE: it grew meanwhile
  }
  return Failed(failure, ERANGE);
}

// The temporary gets the rights the old file gave, not those its folder
// hands down to a new file: the old file's access ACL, or none.
bool TakeOverAccessAcl(int fd, const std::string& file, ReplaceFailure& failure) {
  std::vector<char> acl;
  if (!ReadAccessAcl(file, &acl, failure)) return false;
  if (!acl.empty()) return ::fsetxattr(fd, kAccessAcl, acl.data(), acl.size(), 0) == 0 || Failed(failure, errno);
  return ::fremovexattr(fd, kAccessAcl) == 0 || errno == ENODATA || errno == ENOTSUP || Failed(failure, errno);
}

// The old file's owner, ACL and permissions (without the set-ID bits, which
// a write clears) go onto the temporary now; `final_mode`, set-ID bits
// included, is what it takes once its content is complete. Nothing to take
// over when there is no old file (`*replaces` false).
bool TakeOverRights(int fd, const std::string& file, bool* replaces, mode_t* final_mode, ReplaceFailure& failure) {
  struct stat old {};
  *replaces = ::stat(file.c_str(), &old) == 0 && S_ISREG(old.st_mode);
  if (!*replaces) return true;
  *final_mode = TakeOverOwner(fd, old);
  // After the owner: a change of owner clears what the mode gave.
  return TakeOverAccessAcl(fd, file, failure) && (::fchmod(fd, *final_mode & 0777) == 0 || Failed(failure, errno));
}

// Makes the temporary, or -1 with why; EEXIST when every name tried was taken.
int OpenNewTemporary(const std::string& path, std::string* temporary, ReplaceFailure& failure) {
  int fd = -1;
  const int error = UnderFreshName(path, temporary, [&fd](const std::string& name) {
    fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    return fd >= 0 ? 0 : errno;
  });
  return error == 0 ? fd : NoDescriptor(failure, error);
}

// Holds the signal of the file-size limit back from this thread while it
// writes. The signal a write raised as it met the limit (and failed with
// EFBIG) is taken before the signal is let through again, so that the write
// fails with its reason; any other, pending before or sent meanwhile by
// someone else, is left to be delivered.
class FileSizeSignalHeld {
 public:
  FileSizeSignalHeld() {
    sigemptyset(&signal_);
    sigaddset(&signal_, SIGXFSZ);
    held_ = ::pthread_sigmask(SIG_BLOCK, &signal_, &before_) == 0;
    pending_before_ = Pending();
  }
  ~FileSizeSignalHeld() {
    if (!held_) return;
    if (limit_met_ && !pending_before_ && Pending()) {
      const timespec now{0, 0};
      (void)::sigtimedwait(&signal_, nullptr, &now);
    }
    (void)::pthread_sigmask(SIG_SETMASK, &before_, nullptr);
  }
  FileSizeSignalHeld(const FileSizeSignalHeld&) = delete;
  FileSizeSignalHeld& operator=(const FileSizeSignalHeld&) = delete;

  // A write failed with `error`: EFBIG is the one the system raises the signal with.
  void WriteFailed(int error) { limit_met_ = limit_met_ || error == EFBIG; }

 private:
  static bool Pending() {
    sigset_t pending;
    sigemptyset(&pending);
    return ::sigpending(&pending) == 0 && sigismember(&pending, SIGXFSZ) == 1;
  }
  sigset_t signal_{};
  sigset_t before_{};
  bool held_ = false;
  bool pending_before_ = false;
  bool limit_met_ = false;
};

}  // namespace

bool FileToReplace(const std::string& path, std::string* file, ReplaceFailure& failure) {
  if (path.empty()) return Failed(failure, ENOENT);
  struct stat own {};
  if (::lstat(path.c_str(), &own) != 0) {
    // Nothing there yet: the save makes the file, or fails at that with the
    // system's own reason (a missing folder). A name the folder cannot hold
    // is refused now, before any other file of a save is written.
    if (errno != ENOENT) return Failed(failure, errno);
    *file = path;
    return true;
  }
  if (S_ISREG(own.st_mode)) {
    *file = path;
    return MayBeReplaced(path, own, failure);
  }
  if (!S_ISLNK(own.st_mode)) return Refused(failure, hostimpl::KindOfFile(own.st_mode), false);
  struct stat linked {};
  if (::stat(path.c_str(), &linked) != 0) {
    // A link that leads nowhere, or one that cannot be followed, such as a
    // loop of links: the system's reason names that.
    if (errno == ENOENT || errno == ENOTDIR) return Refused(failure, "nothing", true);
    return Failed(failure, errno);
  }
  if (!S_ISREG(linked.st_mode)) return Refused(failure, hostimpl::KindOfFile(linked.st_mode), true);
  char* resolved = ::realpath(path.c_str(), nullptr);
  if (!resolved) return Failed(failure, errno);
  *file = resolved;
  std::free(resolved);
  return MayBeReplaced(*file, linked, failure);
}

// Creates the temporary file with the permissions a fresh file gets, or the
// old file's rights when there is one; -1 when it cannot be made.
int CreateTemporaryBeside(const std::string& path, std::string* temporary, ReplaceFailure& failure) {
  if (Injected(hostimpl::ReplaceStep::kCreateTemporary)) return NoDescriptor(failure, EIO);
  try {
    // From before the temporary is made until it is kept where the handler
    // of an ending signal finds it.
    const SignalsHeld held;
    const int fd = OpenNewTemporary(path, temporary, failure);
    if (fd < 0) return -1;
    bool replaces = false;
    mode_t final_mode = 0;
    const bool given = TakeOverRights(fd, path, &replaces, &final_mode, failure);
    if (given && RememberTemporary(*temporary, fd, final_mode, replaces)) return fd;
    if (given) Failed(failure, EMFILE);  // as many saves under way as can be
    ::close(fd);
    ::unlink(temporary->c_str());
    return -1;
  } catch (const std::bad_alloc&) {
    return NoDescriptor(failure, ENOMEM);
  }
}

bool WriteToTemporary(int fd, std::span<const std::uint8_t> bytes, ReplaceFailure& failure) {
  FileSizeSignalHeld held;
  std::size_t done = 0;
  // An injected failure lets half of the bytes land first, as a full disk would.
  const std::size_t end = Injected(hostimpl::ReplaceStep::kWrite) ? bytes.size() / 2 : bytes.size();
  while (done < end) {
    const ssize_t n = ::write(fd, bytes.data() + done, end - done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) held.WriteFailed(errno);
    if (n <= 0) return Failed(failure, n < 0 ? errno : EIO);
    done += static_cast<std::size_t>(n);
  }
  return end == bytes.size() || Failed(failure, ENOSPC);
}

namespace {

bool Rename(const std::string& from, const std::string& to, ReplaceFailure& failure) {
  if (InjectedRenameFailure()) return Failed(failure, EIO);
  return ::rename(from.c_str(), to.c_str()) == 0 || Failed(failure, errno);
}

// Makes the rename itself durable. The new content is in place already, so a
// failure here does not make the save fail.
// Naming the folder takes memory; without it the flush is left out rather
// than the save, already done, reported as failed.
void FlushFolder(const std::string& path) noexcept {
  std::string folder;
  try {
    folder = FolderOf(path);
  } catch (const std::bad_alloc&) {
    return;
  }
  const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir < 0) return;
  (void)::fsync(dir);
  ::close(dir);
}

// Writes, flushes and closes a whole temporary; the system's reason of the
// first step that failed, or 0.
int WriteWhole(int fd, std::span<const std::uint8_t> bytes, ReplaceFailure& failure) {
  int error = 0;
  if (!WriteToTemporary(fd, bytes, failure) || !FlushToDisk(fd, failure)) error = failure.error;
  if (::close(fd) != 0 && error == 0) error = errno;
  return error;
}

}  // namespace

bool FlushToDisk(int fd, ReplaceFailure& failure) {
  if (Injected(hostimpl::ReplaceStep::kFlush)) return Failed(failure, EIO);
  mode_t mode = 0;
  if (FinalModeOf(fd, &mode) && ::fchmod(fd, mode) != 0) return Failed(failure, errno);
  return ::fsync(fd) == 0 || Failed(failure, errno);
}

bool PutInPlace(const std::string& temporary, const std::string& path, int error, ReplaceFailure& failure) {
  const bool stored = (error == 0 || Failed(failure, error)) && Rename(temporary, path, failure);
  if (!stored) ::unlink(temporary.c_str());
  ForgetTemporary(temporary);
  if (stored) FlushFolder(path);
  return stored;
}

bool PrepareReplacement(const std::string& path, std::span<const std::uint8_t> bytes, PreparedFile* prepared,
                        ReplaceFailure& failure) {
  try {
    prepared->path = path;
    if (!FileToReplace(path, &prepared->file, failure)) return false;
    const int fd = CreateTemporaryBeside(prepared->file, &prepared->temporary, failure);
    if (fd < 0) return false;
    int error = WriteWhole(fd, bytes, failure);
    if (error == 0 && !ReadTargetFrom(prepared->temporary, path)) error = ENOMEM;
    if (error == 0) return true;
    PutInPlace(prepared->temporary, prepared->file, error, failure);  // removes it
    return false;
  } catch (const std::bad_alloc&) {
    return Failed(failure, ENOMEM);
  }
}

namespace {

// A file system that cannot do a step in the form asked: renameat2 answers
// EINVAL for a flag the file system does not take, ENOSYS on a kernel
// without it, and link(2) EPERM or EOPNOTSUPP (ENOTSUP) where the file system
// makes no hard links.
bool Unsupported(int error) { return error == EINVAL || error == ENOSYS || error == EOPNOTSUPP; }
bool LinkRefused(int error) { return error == EPERM || error == EOPNOTSUPP; }

bool RenameWithFlag(const std::string& from, const std::string& to, unsigned flag, ReplaceFailure& failure) {
  if (InjectedRenameFlagsUnsupported()) return Failed(failure, EINVAL);
  return ::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), flag) == 0 || Failed(failure, errno);
}

bool Link(const std::string& from, const std::string& to, ReplaceFailure& failure) {
  if (InjectedLinksRefused()) return Failed(failure, EPERM);
  return ::link(from.c_str(), to.c_str()) == 0 || Failed(failure, errno);
}

// The old file under a second, hidden name beside it, kept so that a signal
// that ends the process puts it back under its own; `*kept` the name.
bool LinkOldUnderTemporaryName(const std::string& file, std::string* kept, ReplaceFailure& failure) {
  const int error = UnderFreshName(file, kept, [&file, &failure](const std::string& name) {
    return Link(file, name, failure) ? 0 : failure.error;
  });
  if (error != 0) return Failed(failure, error);
  if (RememberTemporary(*kept, -1, 0, false) && KeepTargetOf(*kept, file)) {
    UndoOnSignalFor(*kept, UndoOnSignal::kPutBackOld);
    return true;
  }
  ForgetTemporary(*kept);
  ::unlink(kept->c_str());
  return Failed(failure, EMFILE);  // as many saves under way as can be
}

// For a file system that exchanges no files: the old file is kept by a hard
// link, then the new one is renamed over it. Once done it stands as after an
// exchange, the old file waiting under the temporary's name.
bool ReplaceKeepingOldByLink(PreparedFile& prepared, ReplaceFailure& failure) {
  std::string kept;
  if (!LinkOldUnderTemporaryName(prepared.file, &kept, failure)) return false;
  if (::rename(prepared.temporary.c_str(), prepared.file.c_str()) != 0) {
    Failed(failure, errno);
    ::unlink(kept.c_str());
    ForgetTemporary(kept);
    return false;
  }
  ForgetTemporary(prepared.temporary);
  prepared.temporary = std::move(kept);
  prepared.placed = PreparedFile::Placed::kOverOld;
  return true;
}

// The old file exchanged with the new one, kept by a link where the file
// system exchanges none, or, where it takes no link either, replaced as a
// lone save replaces it: the old file goes, and cannot be put back.
bool ReplaceOld(PreparedFile& prepared, ReplaceFailure& failure) {
  if (RenameWithFlag(prepared.temporary, prepared.file, RENAME_EXCHANGE, failure)) {
    prepared.placed = PreparedFile::Placed::kOverOld;
    UndoOnSignalFor(prepared.temporary, UndoOnSignal::kPutBackOld);
    return true;
  }
  if (!Unsupported(failure.error)) return false;
  if (ReplaceKeepingOldByLink(prepared, failure)) return true;
  if (!LinkRefused(failure.error)) return false;
  if (::rename(prepared.temporary.c_str(), prepared.file.c_str()) != 0) return Failed(failure, errno);
  ForgetTemporary(prepared.temporary);
  prepared.placed = PreparedFile::Placed::kForGood;
  return true;
}

// The new file takes a name where there was none, unless one came meanwhile;
// where the file system takes no flag, a hard link refuses a name taken as
// well, and where it takes no link either, the new file is renamed there.
bool MakeWhereNoneWas(PreparedFile& prepared, ReplaceFailure& failure) {
  const char* temporary = prepared.temporary.c_str();
  bool made = RenameWithFlag(prepared.temporary, prepared.file, RENAME_NOREPLACE, failure);
  if (!made && Unsupported(failure.error)) {
    made = Link(prepared.temporary, prepared.file, failure);
    if (!made && LinkRefused(failure.error)) {
      made = ::rename(temporary, prepared.file.c_str()) == 0 || Failed(failure, errno);
    }
  }
  if (!made) return false;
  prepared.placed = PreparedFile::Placed::kWhereNoneWas;
  // Before the temporary goes: a link leaves the new file under both names.
  UndoOnSignalFor(prepared.temporary, UndoOnSignal::kRemoveMade);
  ::unlink(temporary);
  return true;
}

}  // namespace

bool PutInPlaceRevocably(PreparedFile& prepared, ReplaceFailure& failure) {
  if (!KeepTargetOf(prepared.temporary, prepared.file)) return Failed(failure, ENAMETOOLONG);
  if (InjectedRenameFailure()) return Failed(failure, EIO);
  try {
    if (ReplaceOld(prepared, failure)) return true;
    // No old file to exchange with or to link.
    return failure.error == ENOENT && MakeWhereNoneWas(prepared, failure);
  } catch (const std::bad_alloc&) {
    return Failed(failure, ENOMEM);
  }
}

void Withdraw(PreparedFile& prepared) {
  switch (prepared.placed) {
    case PreparedFile::Placed::kNot:
      ::unlink(prepared.temporary.c_str());
      break;
    case PreparedFile::Placed::kOverOld:
      // An old file that cannot go back stays where it waits rather than be
      // lost.
      (void)::rename(prepared.temporary.c_str(), prepared.file.c_str());
      break;
    case PreparedFile::Placed::kWhereNoneWas:
      ::unlink(prepared.file.c_str());
      break;
    case PreparedFile::Placed::kForGood:
      break;
  }
  ForgetTemporary(prepared.temporary);
  if (prepared.placed != PreparedFile::Placed::kNot) FlushFolder(prepared.file);
  prepared.placed = PreparedFile::Placed::kNot;
}

void LeaveInPlace(PreparedFile& prepared) {
  if (prepared.placed == PreparedFile::Placed::kOverOld) ::unlink(prepared.temporary.c_str());
  ForgetTemporary(prepared.temporary);
  FlushFolder(prepared.file);
  prepared.placed = PreparedFile::Placed::kNot;
}

std::string FileToRead(const std::string& path) {
  std::string temporary = CompleteTemporaryFor(path);
  return temporary.empty() ? path : temporary;
}

bool ReplaceFileContent(const std::string& path, std::span<const std::uint8_t> bytes, ReplaceFailure& failure) {
  try {
    std::string file;
    if (!FileToReplace(path, &file, failure)) return false;
    std::string temporary;
    const int fd = CreateTemporaryBeside(file, &temporary, failure);
    if (fd < 0) return false;
    return PutInPlace(temporary, file, WriteWhole(fd, bytes, failure), failure);
  } catch (const std::bad_alloc&) {
    return Failed(failure, ENOMEM);
  }
}

}  // namespace host_files
