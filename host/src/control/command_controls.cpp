// The host controls of the commands modules asked for.
#include "hostctl/commands.h"

#include "command_calls.h"

namespace hostctl {

std::vector<CalledCommand> CalledCommands() {
  std::vector<CalledCommand> out;
  for (const hostimpl::CommandCall& call : hostimpl::CommandCalls()) {
    out.push_back({call.id, static_cast<BaseObject*>(call.active.ForceGetLink())});
  }
  return out;
}

void ClearCalledCommands() { hostimpl::CommandCalls().clear(); }

}  // namespace hostctl
