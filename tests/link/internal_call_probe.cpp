// Module code that declares one of the SDK's internals itself (a failure
// injector the host's controls use) and calls it. Linked as a shared library
// against the SDK library alone, it must fail to link: the internals are the
// host's, not the module's.
#include <cstdint>

namespace hostimpl {
void FailHyperFileWriteAfter(std::int64_t values);
}

extern "C" __attribute__((visibility("default"))) void internal_call_probe() {
  hostimpl::FailHyperFileWriteAfter(0);
}
