// The host's main thread, thread records and the system information.
#include <atomic>
#include <thread>

#include "hostsdk/hostsdk.h"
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

void hostimpl::SetSystemInfoBits(LONG bits) { g_system_info.store(bits); }
