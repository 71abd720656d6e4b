// Module code that declares a host control itself and calls it. Linked as a
// shared library against the SDK library alone, it must fail to link: the
// controls are not there for a module to reach.
#include <cstdint>

namespace hostctl {
std::int64_t LiveNodesTotal();
}

extern "C" __attribute__((visibility("default"))) std::int64_t control_call_probe() {
  return hostctl::LiveNodesTotal();
}
