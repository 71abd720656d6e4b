// BaseFile on the C library's files and the host's start-up folder, with the
// counts and failures its controls read and inject (file_state.h).
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <new>
#include <system_error>

#include "file_replace.h"
#include "file_state.h"

namespace {

// The folder holding the running executable, read through /proc/self/exe; "/" when that link
// cannot be read.
std::string ProgramFolder() {
  std::error_code ec;
  const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  return ec ? std::string("/") : exe.parent_path().string();
}

// The reason the C library left for a call that failed.
int SystemError() { return errno != 0 ? errno : EIO; }

}  // namespace

// One FileState for the whole process, made on first use; the counts and the injected failures
// that tests set all live here.
hostimpl::FileState& hostimpl::FileStateNow() {
  static FileState state;
  return state;
}

hostimpl::ReplaceStep host_files::InjectedReplaceFailure() { return hostimpl::FileStateNow().failures.replace; }

// rename_budget 0 fails every rename; a positive budget counts down once per rename asked, and a
// negative one never runs out. Budget 2: two renames pass, the third fails.
bool host_files::InjectedRenameFailure() {
  auto& state = hostimpl::FileStateNow();
  if (state.failures.replace == hostimpl::ReplaceStep::kRename || state.rename_budget == 0) return true;
  if (state.rename_budget > 0) --state.rename_budget;
  return false;
}

bool host_files::InjectedRenameFlagsUnsupported() { return hostimpl::FileStateNow().failures.rename_flags_unsupported; }

bool host_files::InjectedLinksRefused() { return hostimpl::FileStateNow().failures.links_refused; }

// An injected allocation failure answers null without allocating; live_files counts only files
// actually made, and Free takes each back.
BaseFile* BaseFile::Alloc() {
  if (hostimpl::FileStateNow().failures.alloc) return nullptr;
  BaseFile* file = new (std::nothrow) BaseFile();
  if (file) ++hostimpl::FileStateNow().stats.live_files;
  return file;
}

// Takes null, and nulls the caller's pointer so a second Free does nothing.
void BaseFile::Free(BaseFile*& file) {
  if (!file) return;
  delete file;
  --hostimpl::FileStateNow().stats.live_files;
  file = nullptr;
}

// A file still open is finished through Close: its temporary is renamed over the target or
// removed.
BaseFile::~BaseFile() { Close(); }

void BaseFile::Fail(int error, const char* kind, bool through_link) {
  failed_error_ = error;
  failed_kind_ = kind;
  failed_through_link_ = through_link;
}

struct BaseFileAccess {
  static hostimpl::ReplaceFailure Failure(const BaseFile& file) {
    return {file.failed_error_, file.failed_kind_, file.failed_through_link_};
  }
};

hostimpl::ReplaceFailure hostimpl::SaveFailureOf(const BaseFile& file) { return BaseFileAccess::Failure(file); }

Bool BaseFile::Open(const Filename& name, LONG mode, LONG, LONG byte_order, LONG, LONG) {
  auto& state = hostimpl::FileStateNow();
  // Only writing is supported; a file already open, an injected open failure or a name without
  // content is refused before anything is made.
  if (fd_ >= 0 || mode != BASEFILE_OPEN_WRITE || state.failures.open || !name.Content()) return FALSE;
  host_files::ReplaceFailure failure;
  std::string file;
  std::string temporary;
  int fd = -1;
  try {
    // What stands at the name decides what is replaced, as for every save.
    if (host_files::FileToReplace(name.GetString().str(), &file, failure)) {
      fd = host_files::CreateTemporaryBeside(file, &temporary, failure);
      if (fd >= 0) {
        target_ = String(file);
        temporary_ = String(temporary);
        fd_ = fd;
      }
    }
  } catch (const std::bad_alloc&) {
    // A host out of memory answers FALSE, as for any file it cannot open.
    if (fd >= 0) {
      ::close(fd);
      host_files::PutInPlace(temporary, file, ENOMEM, failure);  // removes the temporary this Open made
    }
    failure = host_files::ReplaceFailure{ENOMEM, nullptr, false};
  }
  // Runs on success too, so each Open overwrites whatever failure the file kept from before.
  Fail(failure.error, failure.kind, failure.through_link);
  if (fd_ < 0) return FALSE;
  big_endian_ = byte_order == BYTEORDER_MOTOROLA;
  write_error_ = 0;
  buffered_ = 0;
  ++state.stats.opens;
  ++state.stats.open_files;
  return TRUE;
}

// Hands the buffered bytes to the temporary; false (the first failure kept)
// when they cannot all be written.
bool BaseFile::WriteBuffered() {
  // Nothing buffered: the answer only tells whether an earlier write failed.
  if (buffered_ == 0) return write_error_ == 0;
  host_files::ReplaceFailure failure;
  // Once write_error_ is set, later buffers are dropped unwritten, so the first error is the one
  // Close reports.
  const bool written = write_error_ == 0 && host_files::WriteToTemporary(fd_, {buffer_, buffered_}, failure);
  if (!written && write_error_ == 0) write_error_ = failure.error != 0 ? failure.error : EIO;
  buffered_ = 0;
  return written;
}

Bool BaseFile::WriteChar(CHAR c) {
  auto& state = hostimpl::FileStateNow();
  if (fd_ < 0) return FALSE;
  // A negative budget never limits, since it is only decremented while positive. Budget 3: three
  // chars are taken, and the fourth fails with ENOSPC.
  if (state.write_budget == 0) {
    // A budget spent plays a full disk.
    if (write_error_ == 0) write_error_ = ENOSPC;
    return FALSE;
  }
  // A full buffer goes to the temporary first, before this byte is added.
  if (buffered_ == sizeof buffer_ && !WriteBuffered()) return FALSE;
  buffer_[buffered_++] = static_cast<unsigned char>(c);
  if (state.write_budget > 0) --state.write_budget;
  ++state.stats.bytes_written;
  return TRUE;
}

Bool BaseFile::WriteNumber(std::uint32_t v, int bytes) {
  for (int k = 0; k < bytes; ++k) {
    // For 4 bytes big-endian, k=0 gives shift 24, so the top byte goes first; little-endian starts
    // at shift 0.
    const int shift = 8 * (big_endian_ ? bytes - 1 - k : k);
    if (!WriteChar(static_cast<CHAR>((v >> shift) & 0xFF))) return FALSE;
  }
  return TRUE;
}

Bool BaseFile::WriteLong(LONG v) { return WriteNumber(static_cast<std::uint32_t>(v), 4); }
Bool BaseFile::WriteWord(WORD v) { return WriteNumber(static_cast<std::uint16_t>(v), 2); }

Bool BaseFile::Close() {
  if (fd_ < 0) return FALSE;
  host_files::ReplaceFailure failure;
  // Steps run in order (drain the buffer, fsync, close), and only the first error is kept;
  // PutInPlace then renames the temporary over the target when error is 0, or removes it
  // otherwise.
  int error = WriteBuffered() ? 0 : write_error_;
  if (error == 0 && !host_files::FlushToDisk(fd_, failure)) error = failure.error;
  if (::close(fd_) != 0 && error == 0) error = SystemError();
  fd_ = -1;
  const bool stored = host_files::PutInPlace(temporary_.str(), target_.str(), error, failure);
  Fail(stored ? 0 : failure.error, failure.kind, failure.through_link);
  write_error_ = 0;
  --hostimpl::FileStateNow().stats.open_files;
  return stored ? TRUE : FALSE;
}

LONG GeGetByteOrder() { return hostimpl::FileStateNow().byte_order; }

Bool GeFExist(const Filename& name, Bool is_dir) {
  std::error_code ec;
  const auto status = std::filesystem::status(name.GetString().str(), ec);
  if (ec || !std::filesystem::exists(status)) return FALSE;
  // True only when the thing there is a folder exactly when is_dir asks for one.
  return std::filesystem::is_directory(status) == (is_dir != FALSE) ? TRUE : FALSE;
}

Bool GeFKill(const Filename& name, LONG) {
  std::error_code ec;
  const std::string path = name.GetString().str();
  // symlink_status means a link to a folder is removed as the link itself, while a real folder is
  // refused.
  if (path.empty() || std::filesystem::is_directory(std::filesystem::symlink_status(path, ec))) return FALSE;
  return std::filesystem::remove(path, ec) && !ec ? TRUE : FALSE;
}

Filename GeGetStartupPath() {
  auto& state = hostimpl::FileStateNow();
  // The folder is looked up once and kept for later calls.
  if (!state.startup_set) {
    state.startup = ProgramFolder();
    state.startup_set = true;
  }
  return Filename(String(state.startup));
}
