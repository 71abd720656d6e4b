// Controls of the stand-in host's modeling commands: how many ran, and
// failure injection.
#pragma once

#include <cstdint>

#include "hostsdk/hostsdk.h"

namespace hostctl {

// SendModelingCommand calls since the last reset, refused ones included.
std::int64_t ModelingCommandsRun();
// The n-th SendModelingCommand call from now fails (1 = the next one); 0 turns it off.
void FailModelingCommandNumber(std::int64_t n);
// Clears injected failures and the counter.
void ResetModelingCommands();

// RAII guard for tests: no injected failures and a zero counter, on both ends
// of its scope.
class ModelingGuard {
 public:
  ModelingGuard() { ResetModelingCommands(); }
  ~ModelingGuard() { ResetModelingCommands(); }
  ModelingGuard(const ModelingGuard&) = delete;
  ModelingGuard& operator=(const ModelingGuard&) = delete;
};

}  // namespace hostctl
