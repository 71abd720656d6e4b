// The host's API version and the allocation counters the SDK library keeps
// for the host controls (hostctl/host.h).
#pragma once

#include <cstdint>

#include "hostsdk/hs_os.h"

namespace hostimpl {

inline constexpr LONG kDefaultApiVersion = 14025;

struct AllocStats {
  std::int64_t live_blocks = 0;     // table blocks not yet freed
  std::int64_t live_bytes = 0;
  std::int64_t total_allocs = 0;    // successful table allocations
  std::int64_t refused_allocs = 0;  // injected failures and refused sizes
  std::int64_t failed_allocs = 0;   // of those, allocations of a valid size: out of memory, or injected
  std::int64_t foreign_frees = 0;   // Free of heap blocks the table did not hand out
  // Allocations of the host program's own C++ code that found no memory (its
  // new handler counts them), and those a library the host calls reported
  // refused (a picture decoder's): most answer null or FALSE where they fail.
  std::int64_t runtime_refused = 0;
  LONG last_size = 0;
  LONG last_line = 0;
  // Copied when the stats are read (plain bytes: reading never allocates) from
  // the pointer the allocation was given, which must outlive it (see hs_os.h).
  char last_file[256] = {};
  // Where the last refused allocation was asked for: "file:line" of a table
  // allocation, or the kind of value for a value's storage.
  char last_failure[256] = {};
  // The most live_bytes since the process started or ResetPeakLiveBytes.
  std::int64_t peak_live_bytes = 0;
};

struct LiveBlock {
  std::int64_t serial = 0;
  LONG size = 0;
  LONG line = 0;
  const char* file = nullptr;
};

}  // namespace hostimpl
