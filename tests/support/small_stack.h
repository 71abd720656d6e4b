// Runs a piece of a test on a thread with a small stack, so that code which
// recurses once per element of a long list overflows it instead of passing
// on the default stack.
#pragma once

#include <pthread.h>

#include <cstddef>
#include <functional>

inline constexpr std::size_t kSmallStackBytes = 256 * 1024;

// Answers false when the thread could not be started; the work has then not run.
inline bool RunOnSmallStack(const std::function<void()>& work, std::size_t stack_bytes = kSmallStackBytes) {
  pthread_attr_t attr;
  if (pthread_attr_init(&attr) != 0) return false;
  bool started = pthread_attr_setstacksize(&attr, stack_bytes) == 0;
  pthread_t thread;
  auto body = [](void* arg) -> void* {
    (*static_cast<const std::function<void()>*>(arg))();
    return nullptr;
  };
  started = started && pthread_create(&thread, &attr, body, const_cast<std::function<void()>*>(&work)) == 0;
  pthread_attr_destroy(&attr);
  if (started) pthread_join(thread, nullptr);
  return started;
}
