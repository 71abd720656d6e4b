// What the host keeps of its modeling commands for its controls: the calls
// run, the failure injected and the answer scripted for the next one.
#pragma once

#include <cstdint>

#include "hostsdk/hs_types.h"

namespace hostimpl {

struct ModelingState {
  std::int64_t run = 0;
  std::int64_t fail_countdown = 0;  // > 0: the call that brings it to 0 fails
  LONG current_state_answer = 0;    // != 0: the next current-state command answers a new object of this type
};
ModelingState& ModelingStateNow();

}  // namespace hostimpl
