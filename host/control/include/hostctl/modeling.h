// Controls of the stand-in host's modeling commands: how many ran, failure
// injection and scripted answers.
#pragma once

#include <cstdint>

#include "hostsdk/hostsdk.h"

namespace hostctl {

// SendModelingCommand calls since the last reset, refused ones included.
std::int64_t ModelingCommandsRun();
// The n-th SendModelingCommand call from now fails (1 = the next one); 0 turns it off.
void FailModelingCommandNumber(std::int64_t n);
// The next current-state command answers a new loose object of this type
// instead of the source's baked state, whatever the source; 0 turns it off.
void AnswerNextCurrentStateWith(LONG object_type);
// Clears injected failures, a scripted answer and the counter.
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
