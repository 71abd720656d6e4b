// The file counters and injected file failures the SDK library keeps for the
// host controls (hostctl/files.h).
#pragma once

#include <cstdint>
#include <string>

#include "hostsdk/hs_file.h"

namespace hostimpl {

struct FileStats {
  std::int64_t open_files = 0;  // BaseFile objects holding an open file
  std::int64_t live_files = 0;  // BaseFile objects not yet freed
  std::int64_t opens = 0;       // successful opens
  std::int64_t bytes_written = 0;
};

enum class ReplaceStep {
  kNone,
  kCreateTemporary,  // the temporary file cannot be made
  kWrite,            // the write stops after half of the bytes
  kFlush,            // flushing to disk fails
  kRename,           // the rename over the old file fails
};

// Why a save by replacement failed: the system's error number of the step
// that failed, or, for a path that names no regular file, what it names ("a
// device"; through a symbolic link when `through_link`). Nothing set: nothing
// failed, or a save that failed never reached its file (what it writes is
// made in memory first, and that memory was not there).
struct ReplaceFailure {
  int error = 0;
  const char* kind = nullptr;
  bool through_link = false;
};

struct FileFailures {
  bool alloc = false;               // BaseFile::Alloc answers null
  bool open = false;                // BaseFile::Open answers FALSE
  std::int64_t write_after = -1;  // byte writes fail after this many more bytes (-1: never)
  ReplaceStep replace = ReplaceStep::kNone;  // every save by replacement fails at this step
  // Renames of a new file over its old one that succeed before each later one
  // fails (-1: none fails): the second file of a save of several, say.
  std::int64_t renames_before_failure = -1;
  // The file system takes no flag of renameat2 (EINVAL), as some network and
  // user-space ones do: two files cannot be exchanged in one step.
  bool rename_flags_unsupported = false;
  bool links_refused = false;  // link(2) answers EPERM, as some user-space file systems do
};

}  // namespace hostimpl
