// The host controls of its modeling commands.
#include "hostctl/modeling.h"
#include "modeling_state.h"

namespace hostctl {

namespace {
hostimpl::ModelingState& Modeling() { return hostimpl::ModelingStateNow(); }
}  // namespace

// Read back from the shared modeling state, which ResetModelingCommands sets to 0.
std::int64_t ModelingCommandsRun() { return Modeling().run; }

// Counts below 1 are stored as 0, the same value ResetModelingCommands leaves.
void FailModelingCommandNumber(std::int64_t n) { Modeling().fail_countdown = n > 0 ? n : 0; }

void AnswerNextCurrentStateWith(LONG object_type) { Modeling().current_state_answer = object_type; }

void ResetModelingCommands() {
  Modeling().run = 0;
  Modeling().fail_countdown = 0;
  Modeling().current_state_answer = 0;
}

}  // namespace hostctl
