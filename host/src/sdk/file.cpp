// BaseFile on the C library's files and the host's start-up folder, with the
// counts and failures its controls read and inject (file_state.h).
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <new>
#include <system_error>

#include "file_replace.h"
#include "file_state.h"

namespace {

std::string ProgramFolder() {
  std::error_code ec;
  const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  return ec ? std::string("/") : exe.parent_path().string();
}

// The reason the C library left for a call that failed.
int SystemError() { return errno != 0 ? errno : EIO; }

}  // namespace

hostimpl::FileState& hostimpl::FileStateNow() {
  static FileState state;
  return state;
}

hostimpl::ReplaceStep host_files::InjectedReplaceFailure() { return hostimpl::FileStateNow().failures.replace; }

BaseFile* BaseFile::Alloc() {
  if (hostimpl::FileStateNow().failures.alloc) return nullptr;
  BaseFile* file = new (std::nothrow) BaseFile();
  if (file) ++hostimpl::FileStateNow().stats.live_files;
  return file;
}

void BaseFile::Free(BaseFile*& file) {
  if (!file) return;
  delete file;
  --hostimpl::FileStateNow().stats.live_files;
  file = nullptr;
}

BaseFile::~BaseFile() { Close(); }

Bool BaseFile::Open(const Filename& name, LONG mode, LONG, LONG byte_order, LONG, LONG) {
  auto& state = hostimpl::FileStateNow();
  if (file_ || mode != BASEFILE_OPEN_WRITE || state.failures.open || !name.Content()) return FALSE;
  std::string file;
  std::string temporary;
  int fd = -1;
  bool named = false;
  try {
    // What stands at the name decides what is replaced, as for every save.
    if (!host_files::FileToReplace(name.GetString().str(), &file)) return FALSE;
    fd = host_files::CreateTemporaryBeside(file, &temporary);
    if (fd >= 0) {
      target_ = String(file);
      temporary_ = String(temporary);
      named = true;
    }
  } catch (const std::bad_alloc&) {
    // A host out of memory answers FALSE, as for any file it cannot open.
  }
  if (named) file_ = ::fdopen(fd, "wb");
  if (!file_) {
    if (fd >= 0) {
      const int error = named ? SystemError() : ENOMEM;
      ::close(fd);
      host_files::PutInPlace(temporary, file, error);  // removes the temporary this Open made
    }
    return FALSE;
  }
  big_endian_ = byte_order == BYTEORDER_MOTOROLA;
  write_error_ = 0;
  ++state.stats.opens;
  ++state.stats.open_files;
  return TRUE;
}

Bool BaseFile::WriteChar(CHAR c) {
  auto& state = hostimpl::FileStateNow();
  if (!file_) return FALSE;
  if (state.write_budget == 0 || std::fputc(static_cast<unsigned char>(c), file_) == EOF) {
    // A budget spent plays a full disk.
    if (write_error_ == 0) write_error_ = state.write_budget == 0 ? ENOSPC : SystemError();
    return FALSE;
  }
  if (state.write_budget > 0) --state.write_budget;
  ++state.stats.bytes_written;
  return TRUE;
}

Bool BaseFile::WriteNumber(std::uint32_t v, int bytes) {
  for (int k = 0; k < bytes; ++k) {
    const int shift = 8 * (big_endian_ ? bytes - 1 - k : k);
    if (!WriteChar(static_cast<CHAR>((v >> shift) & 0xFF))) return FALSE;
  }
  return TRUE;
}

Bool BaseFile::WriteLong(LONG v) { return WriteNumber(static_cast<std::uint32_t>(v), 4); }
Bool BaseFile::WriteWord(WORD v) { return WriteNumber(static_cast<std::uint16_t>(v), 2); }

Bool BaseFile::Close() {
  if (!file_) return FALSE;
  int error = write_error_;
  if (std::fflush(file_) != 0) {
    if (error == 0) error = SystemError();
  } else if (!host_files::FlushToDisk(::fileno(file_)) && error == 0) {
    error = host_files::LastReplaceFailure().error;
  }
  if (std::fclose(file_) != 0 && error == 0) error = SystemError();
  const bool stored = host_files::PutInPlace(temporary_.str(), target_.str(), error);
  file_ = nullptr;
  write_error_ = 0;
  --hostimpl::FileStateNow().stats.open_files;
  return stored ? TRUE : FALSE;
}

LONG GeGetByteOrder() { return hostimpl::FileStateNow().byte_order; }

Bool GeFExist(const Filename& name, Bool is_dir) {
  std::error_code ec;
  const auto status = std::filesystem::status(name.GetString().str(), ec);
  if (ec || !std::filesystem::exists(status)) return FALSE;
  return std::filesystem::is_directory(status) == (is_dir != FALSE) ? TRUE : FALSE;
}

Bool GeFKill(const Filename& name, LONG) {
  std::error_code ec;
  const std::string path = name.GetString().str();
  if (path.empty() || std::filesystem::is_directory(std::filesystem::symlink_status(path, ec))) return FALSE;
  return std::filesystem::remove(path, ec) && !ec ? TRUE : FALSE;
}

Filename GeGetStartupPath() {
  auto& state = hostimpl::FileStateNow();
  if (!state.startup_set) {
    state.startup = ProgramFolder();
    state.startup_set = true;
  }
  return Filename(String(state.startup));
}
