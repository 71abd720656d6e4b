// The host commands modules asked for with CallCommand, as the stand-in host
// recorded them instead of running them.
#pragma once

#include <vector>

#include "hostsdk/hostsdk.h"

namespace hostctl {

struct CalledCommand {
  LONG id;
  // The active object of the active document at the call; null when there
  // was none, or when it is gone since.
  BaseObject* active;
};

// Every call since the program started (or the last clear), in call order.
std::vector<CalledCommand> CalledCommands();
void ClearCalledCommands();

}  // namespace hostctl
