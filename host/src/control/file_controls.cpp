// The host controls of its files: counts, injected failures, the start-up
// folder and the byte order.
#include "file_state.h"
#include "hostctl/files.h"

namespace hostctl {

namespace {
hostimpl::FileState& Files() { return hostimpl::FileStateNow(); }
}  // namespace

FileStats GetFileStats() { return Files().stats; }
void SetFileFailures(const FileFailures& failures) {
  Files().failures = failures;
  Files().write_budget = failures.write_after;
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

}  // namespace hostctl
