// System services: the clock. (EventAdd lives in hostsdk/hs_draw.h.)
#pragma once

#include "hostsdk/hs_types.h"

// The local date and time; any output may be null.
void GeGetCurrentTime(LONG* year, LONG* month, LONG* day, LONG* hour, LONG* minute, LONG* second);
