// The host control that counts the custom data alive.
#include "control_access.h"
#include "hostctl/custom_data.h"

namespace hostctl {

std::int64_t LiveCustomData() { return hostimpl::LiveCustomDataCount(); }

}  // namespace hostctl
