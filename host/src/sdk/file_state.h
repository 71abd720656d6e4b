// What the host keeps of its files for its controls: counts, the failures
// tests inject, the start-up folder they set and the byte order they force.
#pragma once

#include <cstdint>
#include <string>

#include "hostimpl/file_records.h"
#include "hostsdk/hs_hyperfile.h"

namespace hostimpl {

struct FileState {
  hostimpl::FileStats stats;
  hostimpl::FileFailures failures;
  std::int64_t write_budget = -1;  // bytes still allowed before writes fail; -1: no limit
  std::int64_t rename_budget = -1;  // renames still allowed before they fail; -1: no limit
  std::string startup;
  bool startup_set = false;
  LONG byte_order = 0;
};
FileState& FileStateNow();

// Why the last Open or Close of `file` failed (nothing when it did not).
ReplaceFailure SaveFailureOf(const BaseFile& file);
// Why the last Close of a writing stream could not replace its file.
ReplaceFailure SaveFailureOf(const HyperFile& hf);

}  // namespace hostimpl
