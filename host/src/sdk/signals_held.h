// Holds every signal back from the calling thread for a scope: a save uses it
// where a signal in between would end the process with its files half made or
// half placed. A signal that comes meanwhile is delivered once the scope ends.
#pragma once

#include <pthread.h>

#include <csignal>

namespace host_files {

class SignalsHeld {
 public:
  SignalsHeld() {
    sigset_t every;
    sigfillset(&every);
    held_ = ::pthread_sigmask(SIG_BLOCK, &every, &before_) == 0;
  }
  ~SignalsHeld() {
    if (held_) (void)::pthread_sigmask(SIG_SETMASK, &before_, nullptr);
  }
  SignalsHeld(const SignalsHeld&) = delete;
  SignalsHeld& operator=(const SignalsHeld&) = delete;

 private:
  sigset_t before_{};
  bool held_ = false;
};

}  // namespace host_files
