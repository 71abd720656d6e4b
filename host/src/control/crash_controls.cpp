// The host's own crash handler, which ends every chain of handlers in its
// function table, and the reports it records.
#include "hostctl/host.h"
#include "os_table.h"

namespace hostctl {

namespace {

std::vector<std::string>& CrashReportList() {
  static std::vector<std::string> reports;
  return reports;
}

// The table starts with the host's handler in its slot.
[[maybe_unused]] const bool g_handler_installed = [] {
  hostimpl::OsTable()->CrashHandler = &HostCrashHandler;
  return true;
}();

}  // namespace

void RaiseCrash(const char* info) {
  HostOSTable* table = hostimpl::OsTable();
  if (!table->CrashHandler) return;
  std::string text(info ? info : "");
  table->CrashHandler(text.data());
}
void HostCrashHandler(char* info) { CrashReportList().emplace_back(info ? info : ""); }
const std::vector<std::string>& CrashReports() { return CrashReportList(); }
void ClearCrashReports() { CrashReportList().clear(); }

}  // namespace hostctl
