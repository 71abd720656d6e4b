// Controls of the system services: a clock tests set.
#pragma once

#include "hostimpl/system_records.h"
#include "hostsdk/hs_types.h"

namespace hostctl {

using hostimpl::LocalTime;
// GeGetCurrentTime answers `t` until ClearCurrentTime; the real clock after.
void SetCurrentTime(const LocalTime& t);
void ClearCurrentTime();

}  // namespace hostctl
