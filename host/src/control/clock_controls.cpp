// The host controls of the clock.
#include "hostctl/system.h"

#include "control_access.h"

namespace hostctl {

void SetCurrentTime(const LocalTime& t) { hostimpl::SetClockOverride(t); }

void ClearCurrentTime() { hostimpl::SetClockOverride(std::nullopt); }

}  // namespace hostctl
