// Limits shared by every generator: counts read from containers or scene
// files are clamped to them before they size an allocation or a loop.
#pragma once

#include "hostsdk/hs_types.h"

// Points, copies or tags one evaluation works on at most.
inline constexpr LONG project_count_maximum = 100000;
