// A fixed table of the temporaries under way: the signal handler reads it
// without taking a lock or allocating, which are not safe in a handler.
#include "live_temporaries.h"

#include <unistd.h>

#include <array>
#include <atomic>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstring>
#include <mutex>
#include <new>
#include <string>

namespace host_files {
namespace {

enum : int { kFree, kTaken, kLive };

struct Slot {
  std::atomic<int> state{kFree};
  char path[PATH_MAX] = {};
  pid_t maker = 0;  // a child forked meanwhile shares the table, not the temporary
  int fd = -1;
  mode_t final_mode = 0;
  bool has_final_mode = false;
  std::string target;  // read from this temporary while complete; never touched by the handler
  std::atomic<UndoOnSignal> undo{UndoOnSignal::kRemoveTemporary};
  char placed[PATH_MAX] = {};  // the file it takes the place of revocably
};

constexpr std::size_t kSlots = 64;
std::array<Slot, kSlots> g_slots;
std::mutex g_lock;  // every change and look-up but the handler's

// Whether the system's own action on `signal` ends the process, with or
// without a core file: every signal but those it ignores, stops or continues
// on, and the two no handler can take.
bool EndsByDefault(int signal) {
  switch (signal) {
    case SIGKILL:
    case SIGSTOP:
    case SIGCHLD:
    case SIGCONT:
    case SIGURG:
    case SIGWINCH:
    case SIGTSTP:
    case SIGTTIN:
    case SIGTTOU:
      return false;
    default:
      return true;
  }
}

// Only calls a handler may make.
void Undo(const Slot& slot) {
  switch (slot.undo.load(std::memory_order_acquire)) {
    case UndoOnSignal::kRemoveTemporary: ::unlink(slot.path); break;
    case UndoOnSignal::kPutBackOld:
      // A hard link of the old file put back before the new file took the
      // name: the rename leaves both names, and the link goes.
      if (::rename(slot.path, slot.placed) == 0) ::unlink(slot.path);
      break;
    case UndoOnSignal::kRemoveMade:
      // The new file may stand under both names, made by a link.
      ::unlink(slot.placed);
      ::unlink(slot.path);
      break;
  }
}

extern "C" void RemoveTemporariesAndEnd(int signal) {
  const int saved = errno;
  const pid_t self = ::getpid();
  for (Slot& slot : g_slots) {
    if (slot.state.load(std::memory_order_acquire) == kLive && slot.maker == self) Undo(slot);
  }
  struct sigaction system_default {};
  system_default.sa_handler = SIG_DFL;
  sigemptyset(&system_default.sa_mask);
  ::sigaction(signal, &system_default, nullptr);
  errno = saved;
  // Blocked while this handler runs: delivered, with the system's action,
  // once it returns (a fault's signal: its instruction faults again).
  ::raise(signal);
}

// Asked at each temporary: a program may have put back the system's action
// since the last. Only a signal left to the system's action is taken: a
// program's own handler, and a signal it ignores (as under nohup), stay. The
// signals the C library keeps for itself refuse to be asked.
void SetHandlers() {
  struct sigaction removing {};
  removing.sa_handler = &RemoveTemporariesAndEnd;
  sigfillset(&removing.sa_mask);
  for (int signal = 1; signal <= SIGRTMAX; ++signal) {
    if (!EndsByDefault(signal)) continue;
    struct sigaction now {};
    if (::sigaction(signal, nullptr, &now) != 0 || now.sa_handler != SIG_DFL) continue;
    ::sigaction(signal, &removing, nullptr);
  }
}

Slot* SlotOf(int fd) {
  for (Slot& slot : g_slots) {
    if (slot.state.load(std::memory_order_relaxed) == kLive && slot.fd == fd) return &slot;
  }
  return nullptr;
}

Slot* SlotAt(const std::string& path) {
  for (Slot& slot : g_slots) {
    if (slot.state.load(std::memory_order_relaxed) == kLive && path == slot.path) return &slot;
  }
  return nullptr;
}

}  // namespace

bool RememberTemporary(const std::string& path, int fd, mode_t final_mode, bool has_final_mode) {
  if (path.size() >= PATH_MAX) return false;
  const std::lock_guard<std::mutex> hold(g_lock);
  SetHandlers();
  for (Slot& slot : g_slots) {
    if (slot.state.load(std::memory_order_relaxed) != kFree) continue;
    slot.state.store(kTaken, std::memory_order_relaxed);
    std::memcpy(slot.path, path.c_str(), path.size() + 1);
    slot.maker = ::getpid();
    slot.fd = fd;
    slot.final_mode = final_mode;
    slot.has_final_mode = has_final_mode;
    slot.target.clear();
    slot.state.store(kLive, std::memory_order_release);
    return true;
  }
  return false;
}

bool FinalModeOf(int fd, mode_t* mode) {
  const std::lock_guard<std::mutex> hold(g_lock);
  const Slot* slot = SlotOf(fd);
  if (!slot || !slot->has_final_mode) return false;
  *mode = slot->final_mode;
  return true;
}

bool ReadTargetFrom(const std::string& path, const std::string& target) {
  const std::lock_guard<std::mutex> hold(g_lock);
  for (Slot& slot : g_slots) {
    if (slot.state.load(std::memory_order_relaxed) != kLive || path != slot.path) continue;
    slot.fd = -1;  // closed
    try {
      slot.target = target;
    } catch (const std::bad_alloc&) {
      return false;
    }
    return true;
  }
  return false;
}

std::string CompleteTemporaryFor(const std::string& target) {
  const std::lock_guard<std::mutex> hold(g_lock);
  for (const Slot& slot : g_slots) {
    if (slot.state.load(std::memory_order_relaxed) == kLive && !slot.target.empty() && slot.target == target) {
      return slot.path;
    }
  }
  return std::string();
}

bool KeepTargetOf(const std::string& path, const std::string& target) {
  if (target.size() >= PATH_MAX) return false;
  const std::lock_guard<std::mutex> hold(g_lock);
  Slot* slot = SlotAt(path);
  // Written while the handler still only removes the temporary: it reads the
  // name once the undo that needs it is stored.
  if (slot) std::memcpy(slot->placed, target.c_str(), target.size() + 1);
  return slot != nullptr;
}

void UndoOnSignalFor(const std::string& path, UndoOnSignal undo) {
  const std::lock_guard<std::mutex> hold(g_lock);
  Slot* slot = SlotAt(path);
  if (!slot) return;
  slot->target.clear();
  slot->undo.store(undo, std::memory_order_release);
}

void ForgetTemporary(const std::string& path) {
  const std::lock_guard<std::mutex> hold(g_lock);
  for (Slot& slot : g_slots) {
    if (slot.state.load(std::memory_order_relaxed) == kLive && path == slot.path) {
      slot.state.store(kTaken, std::memory_order_relaxed);
      slot.target.clear();
      slot.fd = -1;
      slot.undo.store(UndoOnSignal::kRemoveTemporary, std::memory_order_relaxed);
      slot.state.store(kFree, std::memory_order_release);
    }
  }
}

}  // namespace host_files
