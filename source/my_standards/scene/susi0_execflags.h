// Tests on the execution flags the host hands to Execute callbacks.
#pragma once

#include "hostsdk/hs_nodedata.h"

// TRUE when every bit of wanted is set in flags.
Bool check_EXECUTIONFLAG_kannweg(EXECUTIONFLAGS flags, EXECUTIONFLAGS wanted);
