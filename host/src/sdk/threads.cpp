// The host's main thread, thread records, the system information, and
// execution passes run on a worker thread.
#include <atomic>
#include <exception>
#include <thread>

#include "hostctl/threads.h"
#include "main_thread.h"

namespace {

std::atomic<std::thread::id>& MainThreadId() {
  static std::atomic<std::thread::id> id{std::this_thread::get_id()};
  return id;
}

// Taken when the host library is loaded, so that the thread that started the
// host counts as its main thread before any module is loaded.
[[maybe_unused]] const bool g_main_thread_taken = (MainThreadId(), true);

std::atomic<LONG> g_system_info{0};

}  // namespace

bool hostimpl::OnMainThread() { return MainThreadId().load() == std::this_thread::get_id(); }

void hostimpl::BecomeMainThread() { MainThreadId().store(std::this_thread::get_id()); }

Bool GeIsMainThread() { return hostimpl::OnMainThread() ? TRUE : FALSE; }

LONG GeGetSystemInfo() { return g_system_info.load(); }

namespace hostctl {

void SetSystemInfo(LONG bits) { g_system_info.store(bits); }

void RunOnWorkerThread(const std::function<void()>& work) {
  std::exception_ptr failure;
  std::thread worker([&work, &failure] {
    try {
      if (work) work();
    } catch (...) {
      failure = std::current_exception();
    }
  });
  worker.join();
  if (failure) std::rethrow_exception(failure);
}

Bool ExecutePassesOnWorker(BaseDocument* doc, BaseThread* bt, Bool animation, Bool expressions, Bool caches,
                           EXECUTIONFLAGS flags) {
  if (!doc) return FALSE;
  Bool answer = FALSE;
  RunOnWorkerThread([&] { answer = doc->ExecutePasses(bt, animation, expressions, caches, flags); });
  return answer;
}

}  // namespace hostctl
