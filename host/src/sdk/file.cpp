// BaseFile on the C library's files, the host's start-up folder, and the
// file failures tests inject.
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <new>
#include <system_error>

#include "file_replace.h"
#include "hostctl/files.h"

namespace hostctl {
namespace {

struct FileState {
  FileStats stats;
  FileFailures failures;
  std::int64_t write_budget = -1;  // bytes still allowed before writes fail; -1: no limit
  std::string startup;
  bool startup_set = false;
  LONG byte_order = 0;
};

FileState& State() {
  static FileState state;
  return state;
}

std::string ProgramFolder() {
  std::error_code ec;
  const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  return ec ? std::string("/") : exe.parent_path().string();
}

}  // namespace

FileStats GetFileStats() { return State().stats; }
void SetFileFailures(const FileFailures& failures) {
  State().failures = failures;
  State().write_budget = failures.write_after;
}
void SetStartupPath(const std::string& folder) {
  State().startup = folder;
  State().startup_set = true;
}
void ForceByteOrder(LONG order) { State().byte_order = order; }
void ResetStartupPath() {
  State().startup.clear();
  State().startup_set = false;
}

}  // namespace hostctl

hostctl::ReplaceStep host_files::InjectedReplaceFailure() { return hostctl::State().failures.replace; }

BaseFile* BaseFile::Alloc() {
  if (hostctl::State().failures.alloc) return nullptr;
  BaseFile* file = new (std::nothrow) BaseFile();
  if (file) ++hostctl::State().stats.live_files;
  return file;
}

void BaseFile::Free(BaseFile*& file) {
  if (!file) return;
  delete file;
  --hostctl::State().stats.live_files;
  file = nullptr;
}

BaseFile::~BaseFile() { Close(); }

Bool BaseFile::Open(const Filename& name, LONG mode, LONG, LONG byte_order, LONG, LONG) {
  auto& state = hostctl::State();
  if (file_ || mode != BASEFILE_OPEN_WRITE || state.failures.open || !name.Content()) return FALSE;
  std::string temporary;
  int fd = -1;
  bool named = false;
  try {
    target_ = name.GetString();
    fd = host_files::CreateTemporaryBeside(target_.str(), &temporary);
    temporary_ = String(temporary);
    named = true;
  } catch (const std::bad_alloc&) {
    // A host out of memory answers FALSE, as for any file it cannot open.
  }
  if (named && fd >= 0) file_ = ::fdopen(fd, "wb");
  if (!file_) {
    if (fd >= 0) {
      ::close(fd);
      ::unlink(temporary.c_str());  // the temporary this Open made
    }
    return FALSE;
  }
  big_endian_ = byte_order == BYTEORDER_MOTOROLA;
  write_failed_ = false;
  ++state.stats.opens;
  ++state.stats.open_files;
  return TRUE;
}

Bool BaseFile::WriteChar(CHAR c) {
  auto& state = hostctl::State();
  if (!file_) return FALSE;
  if (state.write_budget == 0 || std::fputc(static_cast<unsigned char>(c), file_) == EOF) {
    write_failed_ = true;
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
  const bool flushed = std::fflush(file_) == 0 && host_files::FlushToDisk(::fileno(file_));
  const bool closed = std::fclose(file_) == 0;
  const bool stored =
      host_files::PutInPlace(temporary_.str(), target_.str(), flushed && closed && !write_failed_);
  file_ = nullptr;
  write_failed_ = false;
  --hostctl::State().stats.open_files;
  return stored ? TRUE : FALSE;
}

LONG GeGetByteOrder() { return hostctl::State().byte_order; }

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
  auto& state = hostctl::State();
  if (!state.startup_set) {
    state.startup = hostctl::ProgramFolder();
    state.startup_set = true;
  }
  return Filename(String(state.startup));
}
