// The host controls of its files: counts, injected failures, the start-up
// folder and the byte order.
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "file_replace.h"
#include "file_state.h"
#include "hostctl/files.h"
#include "sound_samples.h"
#include "quoted.h"
#include "regular_file.h"

namespace hostctl {

namespace {
hostimpl::FileState& Files() { return hostimpl::FileStateNow(); }
}  // namespace

FileStats GetFileStats() { return Files().stats; }
void SetFileFailures(const FileFailures& failures) {
  Files().failures = failures;
  Files().write_budget = failures.write_after;
  Files().rename_budget = failures.renames_before_failure;
}
void SetStartupPath(const std::string& folder) {
  Files().startup = folder;
  Files().startup_set = true;
}
void ForceByteOrder(LONG order) { Files().byte_order = order; }
void ResetStartupPath() {
  Files().startup.clear();
  Files().startup_set = false;
}

std::string SaveFailureReason(const ReplaceFailure& failure) {
  // Every file step of a save that fails names its cause; a save that failed
  // without one never reached its file: what it writes is made in memory
  // first, and that memory was not there.
  if (!failure.kind && (failure.error == 0 || failure.error == ENOMEM)) return "out of memory";
  if (!failure.kind) return std::strerror(failure.error);
  if (failure.through_link) return std::string("it is a symbolic link to ") + failure.kind + ", not to a regular file";
  return std::string("it is ") + failure.kind + ", not a regular file";
}

std::string SaveFailureOf(const BaseFile& file) { return SaveFailureReason(hostimpl::SaveFailureOf(file)); }

std::string SaveSound(const BaseSound_12000& sound, const std::string& path) {
  ReplaceFailure failure;
  hostimpl::WavEncoding encoding = hostimpl::WavEncoding::kEncoded;
  if (hostimpl::SaveWavFile(path, sound, failure, &encoding)) return "";
  // A sound that made no WAV bytes never reached its file.
  return encoding == hostimpl::WavEncoding::kEncoded ? SaveFailureReason(failure)
                                                     : hostimpl::WavEncodingFailure(encoding, sound);
}

std::string NotWritten(const std::string& file, const std::string& reason) {
  return hostimpl::QuotedFileName(file) + " could not be written: " + reason;
}

std::string UnreadableFile(const std::string& file) {
  int fd = -1;
  std::uint64_t size = 0;
  const hostimpl::FileRead read = hostimpl::OpenRegularFile(file, &fd, &size);
  const hostimpl::Descriptor opened(fd);
  return hostimpl::DescribeFileRead(read);
}

bool SameFile(const std::string& a, const std::string& b) {
  std::error_code ec;
  return std::filesystem::equivalent(a, b, ec) && !ec;
}

}  // namespace hostctl
