// The host controls of the system information and of execution passes run
// on a worker thread.
#include <exception>
#include <thread>

#include "hostctl/threads.h"
#include "main_thread.h"

namespace hostctl {

void SetSystemInfo(LONG bits) { hostimpl::SetSystemInfoBits(bits); }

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
