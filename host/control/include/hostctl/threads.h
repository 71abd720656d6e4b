// Controls of the host's threads: thread records of a chosen kind, the
// system information the host reports, and execution passes run on a worker
// thread, as the host runs them while it plays an animation.
#pragma once

#include <functional>

#include "hostsdk/hs_document.h"
#include "hostsdk/hs_thread.h"

namespace hostctl {

// A thread record with the given THREADTYPE_* flags, to hand to ExecutePasses.
class HostThread : public BaseThread {
 public:
  explicit HostThread(LONG type_flags = THREADTYPE_NONE) : BaseThread(type_flags) {}
};

// GeGetSystemInfo answers `bits` from now on; 0 at start.
void SetSystemInfo(LONG bits);

// Runs `work` on a new thread (never the main thread) and waits until it is done.
void RunOnWorkerThread(const std::function<void()>& work);
// doc->ExecutePasses with these arguments, run on a new thread; its answer.
Bool ExecutePassesOnWorker(BaseDocument* doc, BaseThread* bt, Bool animation, Bool expressions, Bool caches,
                           EXECUTIONFLAGS flags);

// RAII guard for tests: the system information 0 on both ends of its scope.
class SystemInfoGuard {
 public:
  SystemInfoGuard() { SetSystemInfo(0); }
  ~SystemInfoGuard() { SetSystemInfo(0); }
  SystemInfoGuard(const SystemInfoGuard&) = delete;
  SystemInfoGuard& operator=(const SystemInfoGuard&) = delete;
};

}  // namespace hostctl
