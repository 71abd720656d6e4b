// Files of the stand-in host: failures tests can inject, what was opened, and
// the host's start-up folder.
#pragma once

#include <cstdint>
#include <string>

#include "hostimpl/file_records.h"
#include "hostsdk/hs_file.h"
#include "hostsdk/hs_sound.h"

namespace hostctl {

using hostimpl::FileStats;
FileStats GetFileStats();

// The steps of saving a file by replacement (a scene file, a HyperFile that
// closes, a sound, an OBJ or PNG export): a temporary file is made next to
// the old one, written, flushed to disk and renamed over the old one.
using hostimpl::ReplaceStep;

using hostimpl::FileFailures;
void SetFileFailures(const FileFailures& failures);

// Why a save by replacement failed, as the end of a sentence: the system's
// reason ("No space left on device"), what stands where the file was to be
// ("it is a device, not a regular file"), or "out of memory" for a save that
// failed before it reached its file (its content is made in memory first).
using hostimpl::ReplaceFailure;
std::string SaveFailureReason(const ReplaceFailure& failure);
// The same for the last Open or Close of a BaseFile, which answer only TRUE
// or FALSE.
std::string SaveFailureOf(const BaseFile& file);

// Saves the sound as BaseSound_12000::Save does; why it could not (for a
// sound that makes no WAV file, why in words: "the sound is empty"), or "".
std::string SaveSound(const BaseSound_12000& sound, const std::string& path);

// The one line a file that could not be written gets, naming it:
// "FILE could not be written: REASON", FILE as QuotedFileName shows it.
std::string NotWritten(const std::string& file, const std::string& reason);

// Why `file` cannot be read as a regular file, as the end of a sentence
// about it ("could not be opened: No such file or directory", "is a FIFO,
// not a regular file"); "" when it can. Nothing of it is read.
std::string UnreadableFile(const std::string& file);

// True when both paths name one existing file (same device and inode),
// whatever links or spellings lead there: an output that is a command's own
// input is refused by this, never by comparing the names.
bool SameFile(const std::string& a, const std::string& b);

// What GeGetByteOrder answers: 0 (this machine, little-endian) unless a test
// forces 1 (big-endian).
void ForceByteOrder(LONG order);

// The start-up folder GeGetStartupPath answers. By default the folder of the
// running program.
void SetStartupPath(const std::string& folder);
void ResetStartupPath();

// RAII guard for tests: no injected failures, the machine's byte order,
// default start-up folder.
class FileGuard {
 public:
  FileGuard() { Reset(); }
  ~FileGuard() { Reset(); }
  FileGuard(const FileGuard&) = delete;
  FileGuard& operator=(const FileGuard&) = delete;
  static void Reset() {
    SetFileFailures(FileFailures());
    ForceByteOrder(0);
    ResetStartupPath();
  }
};

}  // namespace hostctl
