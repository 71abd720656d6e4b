// Running test code on a thread with a small stack, so that code which
// recurses once per element of a long input fails the test instead of passing
// on the main thread's large stack.
#pragma once

#include <pthread.h>

#include <cstddef>
#include <functional>

namespace small_stack {

inline constexpr std::size_t kTestStackBytes = 256 * 1024;

// Runs fn on a new thread with a stack of stack_bytes and waits for it; false
// when the thread cannot be started.
inline bool Run(const std::function<void()>& fn, std::size_t stack_bytes = kTestStackBytes) {
  pthread_attr_t attr;
  if (pthread_attr_init(&attr) != 0) return false;
  pthread_t thread;
  auto body = [](void* arg) -> void* {
    (*static_cast<const std::function<void()>*>(arg))();
    return nullptr;
  };
  const bool started = pthread_attr_setstacksize(&attr, stack_bytes) == 0 &&
                       pthread_create(&thread, &attr, body, const_cast<std::function<void()>*>(&fn)) == 0;
  pthread_attr_destroy(&attr);
  if (started) pthread_join(thread, nullptr);
  return started;
}

}  // namespace small_stack
