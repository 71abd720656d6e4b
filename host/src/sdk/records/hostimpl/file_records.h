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

struct FileFailures {
  bool alloc = false;               // BaseFile::Alloc answers null
  bool open = false;                // BaseFile::Open answers FALSE
  std::int64_t write_after = -1;  // byte writes fail after this many more bytes (-1: never)
  ReplaceStep replace = ReplaceStep::kNone;  // every save by replacement fails at this step
};

}  // namespace hostimpl
