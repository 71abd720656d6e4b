// Controls of the system services: a clock tests set.
#pragma once

#include "hostsdk/hs_types.h"

namespace hostctl {

struct LocalTime {
  LONG year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
};
// GeGetCurrentTime answers `t` until ClearCurrentTime; the real clock after.
void SetCurrentTime(const LocalTime& t);
void ClearCurrentTime();

}  // namespace hostctl
