// The commands modules asked for: recorded by CallCommand, read by the host
// controls.
#pragma once

#include <vector>

#include "hostsdk/hostsdk.h"

namespace hostimpl {

struct CommandCall {
  LONG id;
  BaseLink active;  // reads null once the object is gone
};
std::vector<CommandCall>& CommandCalls();

}  // namespace hostimpl
