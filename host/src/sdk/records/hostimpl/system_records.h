// The clock setting the SDK library keeps for the host controls
// (hostctl/system.h).
#pragma once

#include "hostsdk/hs_types.h"

namespace hostimpl {

struct LocalTime {
  LONG year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
};

}  // namespace hostimpl
